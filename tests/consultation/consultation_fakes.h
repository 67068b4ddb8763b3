#pragma once

#include "chance_source.h"
#include "texts_window.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A window that keeps its texts in strings and writes down every box and every change in order.
struct FakeWindow final : TextsWindow {
    struct Box {
        std::string title;
        std::string prompt;
        bool operator==(const Box&) const = default;
    };

    // How the probability label shows what is written to it; the text as written when unset.
    std::function<std::string(const std::string&)> probabilityShownAs;

    std::vector<Box> boxes;
    std::vector<std::string> events;
    int secretWindowShows = 0;

    void setProbability(const std::string& text) override
    {
        probabilityText = probabilityShownAs ? probabilityShownAs(text) : text;
        events.push_back("probability");
    }
    void setVerdict(const std::string& text) override
    {
        verdictText = text;
        events.push_back("verdict");
    }
    void setRemark(const std::string& text) override
    {
        remarkText = text;
        events.push_back("remark");
    }
    void announceAnswer() override { events.push_back("announce"); }
    void showMessageBox(std::string_view title, std::string_view prompt) override
    {
        boxes.push_back({std::string(title), std::string(prompt)});
        events.push_back("box");
    }
    void showSecretWindow() override
    {
        ++secretWindowShows;
        events.push_back("secret window");
    }
};

// Hands out the values it was given, in order, and writes down each reseed and draw.
struct ScriptedChance final : ChanceSource {
    std::deque<float> values;
    std::vector<std::string> calls;

    ScriptedChance() = default;
    ScriptedChance(std::initializer_list<float> script) : values(script) {}

    void reseed() override { calls.push_back("reseed"); }
    float next() override
    {
        calls.push_back("next");
        if (values.empty()) {
            ADD_FAILURE() << "the consultation drew more values than the test scripted";
            return 0.0f;
        }
        const float value = values.front();
        values.pop_front();
        return value;
    }
};
