#pragma once

#include "chance_source.h"
#include "consultation_window.h"

#include <string>
#include <string_view>

// The question that opens the secret window.
inline constexpr std::string_view Keyword = "Фурбаник";

// The consultation behind the Start button: checks the entries, remembers the last accepted question,
// and fills the probability, verdict and remark of the window it works on.
class Module1 {
public:
    Module1(ConsultationWindow& window, ChanceSource& chance);

    // Either refuses with an error box and changes nothing, or answers the question.
    void RunConsultation();

    const std::string& LastQuestion() const { return lastQuestion_; }

private:
    ConsultationWindow& window_;
    ChanceSource& chance_;
    std::string lastQuestion_;
};
