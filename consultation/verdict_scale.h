#pragma once

#include "band.h"
#include "consultation_window.h"

#include <array>
#include <string_view>

struct VerdictRow {
    Band probabilities;
    std::string_view verdict;
};

// Read top-down; the bands meet without gaps or overlaps from 0 to 120.
inline constexpr std::array<VerdictRow, 11> VerdictScale{{
    {{0, 10}, "Этого не будет, можете об этом забыть!"},
    {{10, 20}, "Маловероятно, что это произойдёт."},
    {{20, 30}, "Такого не будет..... наверно...."},
    {{30, 40}, "Возможно, но всё таки скорее всего не произойдёт!"},
    {{40, 50}, "Ближе к половине, но всё-равно скорее не будет"},
    {{50, 60}, "Трудно предугадать, решайте сами, фифти\\фифти"},
    {{60, 70}, "Скорее всего будет!"},
    {{70, 80}, "Вам везёт... это наверняка случится!"},
    {{80, 90}, "Мало кто сможет этому помешать, но шанс есть!"},
    {{90, 100}, "Готовьтесь, скоро всё случится!!"},
    {{100, 120}, "Вероятность больше 100 %, без коментариев!"},
}};

// Sets the verdict for the probability as the window shows it, so the verdict always matches what the
// user reads. A probability outside every band (0) leaves the previous verdict in place.
void ApplyVerdict(ConsultationWindow& window);
