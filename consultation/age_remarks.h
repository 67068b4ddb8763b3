#pragma once

#include "band.h"
#include "chance_source.h"
#include "consultation_window.h"

#include <array>
#include <string_view>

struct AgeRemarkRow {
    Band ages;
    // The row fires with a chance of 1 in this.
    int chanceDivisor;
    std::string_view remark;
    // The remark follows the age exactly as the user typed it ("025 лет, ...").
    bool afterAgeText = false;
};

using AgeRemarkPass = std::array<AgeRemarkRow, 12>;

// Two passes over the same bands; a remark of the second pass replaces one of the first.
inline constexpr std::array<AgeRemarkPass, 2> AgeRemarkTable{{
    {{
        {{0, 10}, 17, "Ты ещё совсем маленький, хватит у компа сидеть!!"},
        {{10, 15}, 13, "Иди учись, хорош глаза у монитора ломать!"},
        {{15, 20}, 18, "Сейчас самое время о будущем задуматься, а не здесь сидеть!"},
        {{20, 30}, 12, " лет, а всё в такие программы веришь!!", true},
        {{30, 40}, 14, "Иди работай, много гадать Вредно для здоровья!!"},
        {{40, 50}, 20, "Тебе практически полвека,пора уже своими мозгами думать!!"},
        {{50, 60}, 12, "Столько лет, а всё за компом..!!"},
        {{60, 70}, 13, "Эй, там Поле Чудес, отдай комп внуку!!"},
        {{70, 80}, 16, " лет.. Радикулит не беспокоит??", true},
        {{80, 90}, 18, "и чем дальше, тем тупее!"},
        {{90, 100}, 7, "Тебе правда столько лет? врёшь наверно!!"},
        {{100, 120}, 5, "Столько не живут!!"},
    }},
    {{
        {{0, 10}, 17, "Ты ещё совсем малыш, иди спи!!"},
        {{10, 15}, 13, "Тебе надо в школе напрягаться, а не фигнёй здесь страдать!"},
        {{15, 20}, 18, "Иди учись!! Станешь классным программистом!"},
        {{20, 30}, 12, "Столько лет, а всё в такие программы веришь!!"},
        {{30, 40}, 14, "Иди работай, много гадать Вредно!!"},
        {{40, 50}, 20, "Тебе практически полвека, иди сделай что-нибудь полезное!!"},
        {{50, 60}, 12, "Столько лет, а всё в такие программы веришь!!"},
        {{60, 70}, 13, "Эй, там Играй гармонь началась, отдай комп внуку!!"},
        {{70, 80}, 16, "Наверное трудно в такие года за компом сидеть!"},
        {{80, 90}, 18, "В эти года приходит понимание, что нужно уважать старость!"},
        {{90, 100}, 7, "Тебе правда столько лет? врёшь наверно!!!"},
        {{100, 120}, 5, "Столько не живут!!"},
    }},
}};

// What the remark shows when no pass fires: 67 underscores.
inline constexpr std::string_view RemarkResetLine = "___________________________________________________________________";

// Resets the remark, then lets each pass draw once for the row of the age and, by chance, write its remark.
void ApplyAgeRemarks(ConsultationWindow& window, ChanceSource& chance, std::string_view ageText);
