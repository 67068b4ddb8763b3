/*
 * Returns the message of the first check that fails, so a repeated question is reported only once
 * the age is acceptable.
 */
#include "refusal.h"

#include "number_text.h"

std::optional<std::string_view> RefusalFor(std::string_view question, std::string_view age, std::string_view lastQuestion)
{
    if (question.empty())
        return "Введите свой вопрос";
    if (age.empty())
        return "Введите свой возраст";
    // A comparison of texts: "00" is not caught here but by the value check below.
    if (age == "0")
        return "Введите свой возраст, 0 лет вам быть не может";
    const auto ageValue = ParseNumber(age);
    if (!ageValue)
        return "Введите свой возраст числом";
    if (*ageValue <= 0)
        return "Введите свой возраст, отрицательным он быть не может";
    // The bound itself is refused: 120 fails, 119.9 passes.
    if (*ageValue >= 120)
        return "Введите свой возраст! Сколько вы написали - столько не живут";
    // An empty last question, as before the first answer, cannot match here, since empty questions
    // have already returned.
    if (question == lastQuestion)
        return "Вы уже задавали этот вопрос больше 1 раза";
    return std::nullopt;
}
