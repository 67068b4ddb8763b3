#include "module1.h"

#include "age_remarks.h"
#include "error_box.h"
#include "number_text.h"
#include "probability.h"
#include "refusal.h"
#include "verdict_scale.h"

Module1::Module1(ConsultationWindow& window, ChanceSource& chance)
    : window_(window)
    , chance_(chance)
{
}

void Module1::RunConsultation()
{
    const std::string question = window_.question();
    const std::string age = window_.age();
    if (const auto refusal = RefusalFor(question, age, lastQuestion_)) {
        ShowErrorBox(window_, *refusal);
        return;
    }

    lastQuestion_ = question;
    chance_.reseed();
    window_.setProbability(FormatNumber(DrawProbability(chance_)));
    ApplyVerdict(window_);
    ApplyAgeRemarks(window_, chance_, age);
    // A screen reader speaks a window that opens at once, before or over what it was told to speak just
    // before it; so the answer to the keyword is spoken with the secret window, as one.
    if (question == Keyword)
        window_.showSecretWindow();
    else
        window_.announceAnswer();
}
