#pragma once

#include "consultation_window.h"

#include <string_view>

inline constexpr std::string_view ErrorBoxTitle = "Ошибка!!";

// The one way a consultation tells the user it was refused.
inline void ShowErrorBox(ConsultationWindow& window, std::string_view message)
{
    window.showMessageBox(ErrorBoxTitle, message);
}
