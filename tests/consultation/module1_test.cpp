/*
 * Runs Module1's consultation against a fake window and scripted draws, and checks what the user
 * would see. A press of Start either shows one error box and changes nothing else, or writes
 * probability, verdict and remark in that order and ends with an announcement or the secret
 * window. An accepted press reseeds once and takes five draws, three for the probability and two
 * for the remark, so every script here comes in fives. The module remembers the last accepted
 * question between presses, so tests of repeats must keep one module alive.
 */
#include "module1.h"

#include "consultation_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each refusal has its own text, so the message a test expects also tells which check refused the
// entry.
const std::string askQuestion = "Введите свой вопрос";
const std::string askAge = "Введите свой возраст";
const std::string ageZero = "Введите свой возраст, 0 лет вам быть не может";
const std::string ageNotPositive = "Введите свой возраст, отрицательным он быть не может";
const std::string ageTooLarge = "Введите свой возраст! Сколько вы написали - столько не живут";
const std::string ageNotNumber = "Введите свой возраст числом";
const std::string alreadyAsked = "Вы уже задавали этот вопрос больше 1 раза";
// No refusal text is empty, so an empty string can stand for an answered question.
const std::string accepted = "";

// Draws that answer any consultation without a remark.
ScriptedChance quietChance() { return {0.5f, 0.5f, 0.5f, 0.99f, 0.99f}; }

// One window, one chance source and one module that live through several presses. The module is
// declared last because members are built in order of declaration and it is given the other two.
struct Consultation {
    FakeWindow window;
    ScriptedChance chance;
    Module1 module{window, chance};

    // Asks once and tells which message the user got, or "" when the question was answered.
    std::string ask(const std::string& question, const std::string& age)
    {
        window.questionText = question;
        window.ageText = age;
        // Boxes pile up over the presses of a scenario, so only a growth in their number shows
        // that this press was refused.
        const auto boxesBefore = window.boxes.size();
        const auto quiet = quietChance();
        // A refused press draws nothing and leaves its five values in the queue. The next accepted
        // press then takes those first, and since every batch is the same five values, the draws
        // still line up with their uses.
        chance.values.insert(chance.values.end(), quiet.values.begin(), quiet.values.end());
        module.RunConsultation();
        if (window.boxes.size() == boxesBefore)
            return accepted;
        // An ASSERT would not compile here, because it returns without a value and this method
        // returns a string.
        EXPECT_EQ(window.boxes.size(), boxesBefore + 1);
        EXPECT_EQ(window.boxes.back().title, "Ошибка!!");
        return window.boxes.back().prompt;
    }
};

TEST(RunConsultation, RefusesBadEntriesInOrderAndChangesNothing)
{
    // The rows fix the order of the checks: an empty question wins over any age, and only the
    // exact text "0" gets the message about zero, while "00" and " 0" count as not positive. A 1
    // with 400 zeros is beyond the range of a double, yet must be called too large and not "not a
    // number". The last row shows that the keyword does not get past the age checks.
    const struct {
        std::string question;
        std::string age;
        std::string message;
    } cases[] = {
        {"", "", askQuestion},
        {"", "25", askQuestion},
        {"", "abc", askQuestion},
        {"Сбудется?", "", askAge},
        {"Сбудется?", "0", ageZero},
        {"Сбудется?", "00", ageNotPositive},
        {"Сбудется?", " 0", ageNotPositive},
        {"Сбудется?", "-3", ageNotPositive},
        {"Сбудется?", "-0,5", ageNotPositive},
        {"Сбудется?", "120", ageTooLarge},
        {"Сбудется?", "120,0", ageTooLarge},
        {"Сбудется?", "1" + std::string(400, '0'), ageTooLarge},
        {"Сбудется?", "abc", ageNotNumber},
        {"Сбудется?", "12abc", ageNotNumber},
        {"Сбудется?", "nan", ageNotNumber},
        {"Сбудется?", "-", ageNotNumber},
        {"Фурбаник", "-3", ageNotPositive},
    };
    // Each case gets its own window and module, so no remembered question or old box can reach the
    // next one.
    for (const auto& c : cases) {
        SCOPED_TRACE("question '" + c.question + "', age '" + c.age + "'");
        FakeWindow window;
        window.questionText = c.question;
        window.ageText = c.age;
        const FakeWindow untouched = window;
        ScriptedChance chance = quietChance();
        Module1 module(window, chance);

        module.RunConsultation();

        ASSERT_EQ(window.boxes, (std::vector<FakeWindow::Box>{{"Ошибка!!", c.message}}));
        EXPECT_EQ(window.events, std::vector<std::string>{"box"});
        // The events record only calls of the setters; comparing the texts also catches a direct
        // write to the window's fields.
        EXPECT_EQ(window.probabilityText, untouched.probabilityText);
        EXPECT_EQ(window.verdictText, untouched.verdictText);
        EXPECT_EQ(window.remarkText, untouched.remarkText);
        EXPECT_EQ(window.secretWindowShows, 0);
        // A refusal comes before the reseed as well as before the draws.
        EXPECT_TRUE(chance.calls.empty());
        EXPECT_EQ(module.LastQuestion(), "");
    }
}

TEST(RunConsultation, AcceptsAgesJustInsideTheLimits)
{
    // The upper limit is 120 itself, so 119,9 still passes, and an age need only be above zero, so
    // 0,5 passes too. Spaces around the number are ignored.
    for (const char* age : {"119", "119,9", "119.9", "0,5", "1", " 25 ", "025"}) {
        SCOPED_TRACE(age);
        Consultation consultation;
        EXPECT_EQ(consultation.ask("Сбудется?", age), accepted);
        EXPECT_EQ(consultation.module.LastQuestion(), "Сбудется?");
    }
}

// Each scenario is a run of presses of Start on one window; the last accepted question is remembered.
TEST(RunConsultation, RefusesOnlyTheQuestionJustAnswered)
{
    // The message at each position answers the press at the same position. In "A, B, A" the
    // accepted B replaces A in memory, so A may be asked again; when B is refused for its age, A
    // is still the last accepted question and is refused as a repeat.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> presses;
        std::vector<std::string> messages;
    } scenarios[] = {
        {"same question twice and again", {{"A", "25"}, {"A", "25"}, {"A", "30"}}, {accepted, alreadyAsked, alreadyAsked}},
        {"letter case makes a new question", {{"Дождь", "25"}, {"дождь", "25"}}, {accepted, accepted}},
        {"a trailing space makes a new question", {{"A", "25"}, {"A ", "25"}}, {accepted, accepted}},
        {"A, B, A", {{"A", "25"}, {"B", "25"}, {"A", "25"}}, {accepted, accepted, accepted}},
        {"a refused B is not remembered", {{"A", "25"}, {"B", "0"}, {"A", "25"}}, {accepted, ageZero, alreadyAsked}},
        {"age checks come before the repeat", {{"A", "25"}, {"A", ""}, {"A", "200"}}, {accepted, askAge, ageTooLarge}},
        {"a question refused for its age can be asked at once", {{"A", "0"}, {"A", "25"}}, {ageZero, accepted}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Consultation consultation;
        std::vector<std::string> messages;
        for (const auto& [question, age] : scenario.presses)
            messages.push_back(consultation.ask(question, age));
        EXPECT_EQ(messages, scenario.messages);
    }
}

TEST(RunConsultation, ARepeatLeavesTheResultsOfTheFirstAnswer)
{
    Consultation consultation;
    consultation.ask("A", "25");
    // This has to be a copy, since the second press works on the same window.
    const FakeWindow answered = consultation.window;
    ASSERT_EQ(consultation.ask("A", "25"), alreadyAsked);
    EXPECT_EQ(consultation.window.probabilityText, answered.probabilityText);
    EXPECT_EQ(consultation.window.verdictText, answered.verdictText);
    EXPECT_EQ(consultation.window.remarkText, answered.remarkText);
}

TEST(RunConsultation, ReseedsThenDrawsThreeForTheProbabilityThenOnePerRemarkPass)
{
    FakeWindow window;
    window.questionText = "Сбудется?";
    window.ageText = "25";
    // Drawn in the other order, the zero would make the first remark pass fire.
    ScriptedChance chance{0.99f, 0.99f, 0.99f, 0.0f, 0.99f};
    Module1 module(window, chance);

    module.RunConsultation();

    // The reseed must come first, or the first draws would not depend on it.
    EXPECT_EQ(chance.calls, (std::vector<std::string>{"reseed", "next", "next", "next", "next", "next"}));
    // The three draws are weighted 111, 112 and 113 and the sum is divided by 3: 0.99 * 336 / 3 =
    // 110.88. The trailing 0005 comes from single precision.
    EXPECT_EQ(window.probabilityText, "110,880005");
    // The fourth draw, 0, fires the first pass, and the fifth, 0.99, keeps the second from
    // overwriting its remark.
    EXPECT_EQ(window.remarkText, "25 лет, а всё в такие программы веришь!!");
}

// Draws whose probability differs in its last digit when the arithmetic is done in double.
TEST(RunConsultation, ComputesTheProbabilityInSinglePrecision)
{
    // The last row gives 111 / 3 = 37 times 2 to the power of -24, about 0.0000022, which must be
    // written out in full and not with an exponent.
    const struct {
        float draws[3];
        const char* text;
    } cases[] = {
        {{0.41702199f, 0.997184753f, 0.720324457f}, "79,79026"},
        {{0.30233252f, 0.999040484f, 0.146755874f}, "54,011623"},
        {{0.236088932f, 0.092338562f, 0.396580696f}, "27,120468"},
        {{0.0f, 0.0f, 0.0f}, "0"},
        {{0x1p-24f, 0.0f, 0.0f}, "0,0000022053719"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeWindow window;
        window.questionText = "Сбудется?";
        window.ageText = "25";
        ScriptedChance chance{c.draws[0], c.draws[1], c.draws[2], 0.99f, 0.99f};
        Module1 module(window, chance);
        module.RunConsultation();
        EXPECT_EQ(window.probabilityText, c.text);
    }
}

TEST(RunConsultation, TheVerdictFollowsTheProbabilityAsTheWindowShowsIt)
{
    FakeWindow window;
    window.questionText = "Сбудется?";
    window.ageText = "25";
    // This window shows only the part before the comma, so the verdict has to be chosen from the
    // text read back after it is written, not from the computed number.
    window.probabilityShownAs = [](const std::string& written) { return written.substr(0, written.find(',')); };
    // (0.091 * 111 + 0.09 * 112 + 0.09 * 113) / 3 = 10.110..., shown as "10": the verdict of the lowest band.
    ScriptedChance chance{0.091f, 0.09f, 0.09f, 0.99f, 0.99f};
    Module1 module(window, chance);

    module.RunConsultation();

    EXPECT_EQ(window.probabilityText, "10");
    EXPECT_EQ(window.verdictText, "Этого не будет, можете об этом забыть!");
}

TEST(RunConsultation, TheKeywordOpensTheSecretWindowAfterTheResults)
{
    Consultation consultation;
    ASSERT_EQ(consultation.ask("Фурбаник", "25"), accepted);
    // The secret window takes the place of the announcement that ends other answers.
    EXPECT_EQ(consultation.window.events, (std::vector<std::string>{"probability", "verdict", "remark", "secret window"}));

    // The keyword is remembered like any question, so a repeat is refused and the window does not
    // open again.
    ASSERT_EQ(consultation.ask("Фурбаник", "25"), alreadyAsked);
    EXPECT_EQ(consultation.window.secretWindowShows, 1);

    // The keyword must match exactly: another letter case, a trailing space, an extra letter or
    // Latin spelling makes an ordinary question.
    for (const char* question : {"фурбаник", "Фурбаник ", "Фурбаники", "Furbanik"}) {
        SCOPED_TRACE(question);
        Consultation other;
        ASSERT_EQ(other.ask(question, "25"), accepted);
        EXPECT_EQ(other.window.secretWindowShows, 0);
        EXPECT_EQ(other.window.events.back(), "announce");
    }
}

} // namespace
