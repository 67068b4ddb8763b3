// Runs of presses of Start with any question, any age and any draws, checked against what a consultation
// promises: a refusal changes nothing, an answer is a probability in [0, 112) with its verdict and a
// remark from the table.
#include "age_remarks.h"
#include "error_box.h"
#include "module1.h"
#include "number_text.h"
#include "texts_window.h"
#include "verdict_scale.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Aborts because libFuzzer keeps an input as failing when the process dies; the texts are printed
// first so the case can be read without decoding the input.
[[noreturn]] void fail(const char* what, const std::string& question, const std::string& age)
{
    std::fprintf(stderr, "%s (question '%s', age '%s')\n", what, question.c_str(), age.c_str());
    std::abort();
}

// Counts the boxes, announcements and secret windows; every box must be the error box.
struct RecordingWindow final : TextsWindow {
    int boxes = 0;
    int announcements = 0;
    int secretWindowShows = 0;

    void announceAnswer() override { ++announcements; }
    void showMessageBox(std::string_view title, std::string_view) override
    {
        if (title != ErrorBoxTitle)
            std::abort();
        ++boxes;
    }
    void showSecretWindow() override { ++secretWindowShows; }
};

// Draws taken from the input while it lasts, each in [0, 1).
struct ProvidedChance final : ChanceSource {
    explicit ProvidedChance(FuzzedDataProvider& input) : input(input) {}
    FuzzedDataProvider& input;
    int reseeds = 0;
    int draws = 0;

    void reseed() override { ++reseeds; }
    float next() override
    {
        // The range includes its upper end, so nextafter lowers that end to the largest float
        // below 1. Once the input is used up the draw is 0, which makes the matching remark rows
        // fire.
        ++draws;
        return input.ConsumeFloatingPointInRange(0.0f, std::nextafter(1.0f, 0.0f));
    }
};

// Texts that random bytes seldom form: "0" and "00" meet different refusals, "120" is refused
// where "119,9" is not, "10" sits on the upper edge of a band, and "025" and "75" reach remarks
// that repeat the age as typed.
const std::array<const char*, 12> interestingAges{"0", "00", "-3", "120", "119,9", "025", "25", "10", "75", "100,5", "", "abc"};

// Compares with every row whatever its band, so a match shows that the remark comes from the
// table, not that its row suits the age.
bool isTableRemark(const std::string& remark, const std::string& age)
{
    if (remark == RemarkResetLine)
        return true;
    for (const auto& pass : AgeRemarkTable) {
        for (const auto& row : pass) {
            if (remark == (row.afterAgeText ? age : std::string()) + std::string(row.remark))
                return true;
        }
    }
    return false;
}

void checkAnswer(const RecordingWindow& before, const RecordingWindow& after, const std::string& age)
{
    const std::string& question = after.questionText;
    // The range test below is negated as a whole so that a NaN, for which both comparisons are
    // false, fails too.
    const auto probability = ParseNumber(after.probabilityText);
    if (!probability || !(*probability >= 0.0 && *probability < 112.0))
        fail("the probability is not in [0, 112)", question, age);
    // Starts from the verdict before the press, because a probability of 0 lies in no band and
    // leaves that verdict standing.
    std::string verdict = before.verdictText;
    for (const auto& row : VerdictScale) {
        if (row.probabilities.contains(*probability))
            verdict = row.verdict;
    }
    if (after.verdictText != verdict)
        fail("the verdict does not match the probability shown", question, age);
    if (!isTableRemark(after.remarkText, age))
        fail("the remark is not from the table", question, age);
    // The answer is spoken once: announced, or read with the secret window that the keyword opens.
    const int opened = question == Keyword ? 1 : 0;
    if (after.secretWindowShows != before.secretWindowShows + opened)
        fail("the secret window and the keyword disagree", question, age);
    // For the keyword opened is 1, so the count must stay as it was; for other questions it must
    // grow by one.
    if (after.announcements != before.announcements + 1 - opened)
        fail("the answer was not spoken once", question, age);
}

} // namespace

// Presses Start up to twelve times on one window and one module, so the last question and the
// earlier results carry over from press to press. Each press is judged against a snapshot taken
// just before it, as either a refusal or an answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    RecordingWindow window;
    ProvidedChance chance(input);
    Module1 module(window, chance);

    for (int press = 0; press < 12 && input.remaining_bytes() > 0; ++press) {
        // When the first bool is true the previous question stays, which lets an accepted question
        // be asked again and reach the refusal for repeats.
        if (!input.ConsumeBool())
            window.questionText = input.ConsumeBool() ? std::string(Keyword) : input.ConsumeRandomLengthString(40);
        window.ageText = input.ConsumeBool() ? interestingAges[input.ConsumeIntegralInRange<std::size_t>(0, interestingAges.size() - 1)]
                                             : input.ConsumeRandomLengthString(12);
        const RecordingWindow before = window;
        // Copied, since LastQuestion returns a reference to the member that the press may
        // overwrite.
        const std::string lastQuestion = module.LastQuestion();
        const int reseeds = chance.reseeds;
        const int draws = chance.draws;

        module.RunConsultation();

        // A new box marks a refusal. The reseed and draw counts must stand still as well, so the
        // entries have to be checked before the chance source is touched.
        if (window.boxes > before.boxes) {
            if (window.boxes != before.boxes + 1 || window.probabilityText != before.probabilityText ||
                window.verdictText != before.verdictText || window.remarkText != before.remarkText ||
                module.LastQuestion() != lastQuestion || chance.reseeds != reseeds || chance.draws != draws ||
                window.announcements != before.announcements || window.secretWindowShows != before.secretWindowShows)
                fail("a refusal changed something", window.questionText, window.ageText);
            continue;
        }
        if (module.LastQuestion() != window.questionText || window.questionText == lastQuestion)
            fail("an answer did not remember its new question", window.questionText, window.ageText);
        // Three draws make the probability and each of the two remark passes takes one: an
        // accepted age lies between 0 and 120, where exactly one band of a pass contains it.
        if (chance.reseeds != reseeds + 1 || chance.draws != draws + 5)
            fail("an answer did not reseed once and draw five values", window.questionText, window.ageText);
        checkAnswer(before, window, window.ageText);
    }
    return 0;
}
