#pragma once

#include "consultation_window.h"

#include <functional>

class Announcer;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// The consultation's fields on real widgets: two text fields for the entries, three labels for the results,
// and a notification that reads the results out.
class WidgetConsultationWindow final : public ConsultationWindow {
public:
    struct Fields {
        QLineEdit* question;
        QLineEdit* age;
        // What the probability is, shown before it.
        QLabel* probabilityCaption;
        QLabel* probability;
        QLabel* verdict;
        QLabel* remark;
        Announcer* announcer;
    };

    // Message boxes open over boxParent; openSecretWindow shows the secret window, which a screen reader
    // reads with the answer it is given.
    WidgetConsultationWindow(Fields fields, QWidget* boxParent, std::function<void(const QString& answer)> openSecretWindow);

    std::string question() const override;
    std::string age() const override;
    std::string probability() const override;
    void setProbability(const std::string& text) override;
    std::string verdict() const override;
    void setVerdict(const std::string& text) override;
    std::string remark() const override;
    void setRemark(const std::string& text) override;
    void announceAnswer() override;
    void showMessageBox(std::string_view title, std::string_view prompt) override;
    void showSecretWindow() override;

private:
    QString spokenAnswer() const;

    Fields fields_;
    QWidget* boxParent_;
    std::function<void(const QString& answer)> openSecretWindow_;
};
