#pragma once

#include <string>
#include <string_view>

// What a consultation needs from the window it runs in: the two entries, the three result texts,
// a way to have the answer spoken, a modal message box and the secret window. Texts are UTF-8.
class ConsultationWindow {
public:
    virtual ~ConsultationWindow() = default;

    virtual std::string question() const = 0;
    virtual std::string age() const = 0;

    virtual std::string probability() const = 0;
    virtual void setProbability(const std::string& text) = 0;
    virtual std::string verdict() const = 0;
    virtual void setVerdict(const std::string& text) = 0;
    virtual std::string remark() const = 0;
    virtual void setRemark(const std::string& text) = 0;

    // Has a screen reader speak the results as they now stand, leaving the focus where it is.
    virtual void announceAnswer() = 0;
    // Returns when the user has closed the box.
    virtual void showMessageBox(std::string_view title, std::string_view prompt) = 0;
    // Opens the secret window, or raises it when it is open, and returns at once. A screen reader speaks
    // the results as they now stand with the window, after its title and before its text.
    virtual void showSecretWindow() = 0;
};
