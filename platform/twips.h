#pragma once

#include <QRect>
#include <QSize>

// The layouts are measured in twips, 15 to a pixel at 96 dots per inch; Qt scales pixels on denser screens.
constexpr int pixelsFromTwips(int twips)
{
    return twips / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height)};
}

constexpr QSize twipsSize(int width, int height)
{
    return {pixelsFromTwips(width), pixelsFromTwips(height)};
}
