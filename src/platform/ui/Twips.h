#pragma once

#include <QPoint>
#include <QSize>

// The windows' design sizes and positions are in twips, 1440 to the inch. Qt lays out in device-independent
// pixels of 1/96 inch, so 15 twips make a pixel on every screen; this is the one conversion.
namespace vesk::ui {

inline constexpr int twipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
constexpr int twipsToPixels(int twips)
{
    return (twips >= 0 ? twips + twipsPerPixel / 2 : twips - twipsPerPixel / 2) / twipsPerPixel;
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

constexpr QSize twipsToPixels(int widthTwips, int heightTwips)
{
    return {twipsToPixels(widthTwips), twipsToPixels(heightTwips)};
}

constexpr QPoint twipsToPixelPoint(int leftTwips, int topTwips)
{
    return {twipsToPixels(leftTwips), twipsToPixels(topTwips)};
}

} // namespace vesk::ui
