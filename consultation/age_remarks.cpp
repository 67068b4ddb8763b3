/*
 * Clears the old remark even when the age cannot be read, then lets a later pass overwrite what an
 * earlier one wrote.
 */
#include "age_remarks.h"

#include "number_text.h"

#include <string>

namespace {

bool fires(const AgeRemarkRow& row, ChanceSource& chance)
{
    // With a divisor of 20, a draw of 0.04 gives 0.8 and fires; 0.06 gives 1.2 and does not.
    const float scaled = chance.next() * static_cast<float>(row.chanceDivisor);
    return scaled < 1.0f;
}

std::string remarkText(const AgeRemarkRow& row, std::string_view ageText)
{
    std::string text = row.afterAgeText ? std::string(ageText) : std::string();
    text += row.remark;
    return text;
}

} // namespace

void ApplyAgeRemarks(ConsultationWindow& window, ChanceSource& chance, std::string_view ageText)
{
    static_assert(RemarkResetLine.size() == 67);
    window.setRemark(std::string(RemarkResetLine));
    const auto age = ParseNumber(ageText);
    if (!age)
        return;
    // The band is tested before the chance, so only the matching row of a pass uses up a draw.
    for (const auto& pass : AgeRemarkTable) {
        for (const auto& row : pass) {
            if (row.ages.contains(*age) && fires(row, chance))
                window.setRemark(remarkText(row, ageText));
        }
    }
}
