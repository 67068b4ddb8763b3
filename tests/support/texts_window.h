#pragma once

#include "consultation_window.h"

#include <string>

// A window that only keeps the consultation's texts, starting as the main window's do; boxes, the
// announcement and the secret window go nowhere. Fakes for tests, benchmarks and fuzzing build on it.
struct TextsWindow : ConsultationWindow {
    std::string questionText;
    std::string ageText = "0";
    std::string probabilityText = "Вероятность";
    std::string verdictText = " " + std::string(67, '_');
    std::string remarkText = " " + std::string(67, '_');

    std::string question() const override { return questionText; }
    std::string age() const override { return ageText; }
    std::string probability() const override { return probabilityText; }
    std::string verdict() const override { return verdictText; }
    std::string remark() const override { return remarkText; }
    void setProbability(const std::string& text) override { probabilityText = text; }
    void setVerdict(const std::string& text) override { verdictText = text; }
    void setRemark(const std::string& text) override { remarkText = text; }
    void announceAnswer() override {}
    void showMessageBox(std::string_view, std::string_view) override {}
    void showSecretWindow() override {}
};
