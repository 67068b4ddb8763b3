/*
 * Sets the verdict by parsing the displayed text: 10 picks the first row, 10.5 the second, and
 * unreadable text changes nothing.
 */
#include "verdict_scale.h"

#include "number_text.h"

#include <string>

void ApplyVerdict(ConsultationWindow& window)
{
    const auto probability = ParseNumber(window.probability());
    if (!probability)
        return;
    for (const auto& row : VerdictScale) {
        if (row.probabilities.contains(*probability))
            window.setVerdict(std::string(row.verdict));
    }
}
