// The window's layout at the user's text size and the display's density.
#include "main_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using nelvane::ControlPlace;

TEST(TextPercent, keepsTheChosenSizeBetweenTheUsualAndTheLargest) {
    const struct {
        int chosen, kept;
    } cases[] = {{100, 100}, {125, 125}, {200, 200},  {225, 225}, // as chosen
                 {90, 100},  {0, 100},   {-150, 100},             // never smaller
                 {226, 225}, {500, 225}}; // no larger than Windows lets it be
    for (const auto& c : cases)
        EXPECT_EQ(nelvane::textPercent(c.chosen), c.kept) << c.chosen;
}

TEST(ScaledLength, isTheLayoutAtTheUsualSizeAndScaledByTextSizeAndDensityTogether) {
    const struct {
        int pixels, percent, dpi, scaled;
    } cases[] = {
        {332, 100, 96, 332},  {29, 100, 96, 29},  // the usual size, to the pixel
        {332, 200, 96, 664},  {29, 200, 96, 58},  // text twice as large
        {332, 100, 192, 664},                     // the same through the density
        {332, 200, 144, 996}, {29, 200, 144, 87}, // both: 2 x 1.5
        {29, 125, 96, 36},    {13, 150, 96, 20},  // 36.25 and 19.5, to the nearest pixel
        {29, 225, 120, 82},   {0, 225, 192, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nelvane::scaledLength(c.pixels, c.percent, c.dpi), c.scaled)
            << c.pixels << " at " << c.percent << " % and " << c.dpi << " dpi";
}

// Rounded each on its own, the scaled places still follow one another in a
// row inside the client area, one line at every size and density.
TEST(ScaledLayout, keepsTheControlsInTheirRowInsideTheClientAreaAtEverySize) {
    constexpr std::array row = {nelvane::label1Place, nelvane::edit1Place, nelvane::bitBtn1Place,
                                nelvane::checkBox1Place};
    for (int percent = nelvane::usualTextPercent; percent <= nelvane::largestTextPercent; ++percent)
        for (const int dpi : {96, 120, 144, 168, 192, 288}) {
            SCOPED_TRACE(std::to_string(percent) + " % at " + std::to_string(dpi) + " dpi");
            const int width = nelvane::scaledLength(nelvane::clientWidth, percent, dpi);
            const int height = nelvane::scaledLength(nelvane::clientHeight, percent, dpi);
            int rightOfLast = 0;
            for (const ControlPlace& unscaled : row) {
                const ControlPlace place = nelvane::scaledPlace(unscaled, percent, dpi);
                EXPECT_GE(place.left, rightOfLast);
                EXPECT_LE(place.top + place.height, height);
                rightOfLast = place.left + place.width;
            }
            EXPECT_LE(rightOfLast, width);
        }
}

// A frame laid out anew about another's middle keeps that middle to within
// half a pixel on each axis, growing or shrinking, at any parity and on a
// monitor left of or above the primary; at the same size it stays put.
TEST(CentredOn, keepsTheMiddleToHalfAPixel) {
    const nelvane::Box arounds[] = {
        {0, 0, 332, 29}, {100, 50, 341, 38}, {-1280, -200, 415, 37}, {-7, 3, 1, 2}};
    for (const nelvane::Box& around : arounds)
        for (const int width : {1, 2, 332, 341, 415, 416})
            for (const int height : {1, 2, 29, 36, 37}) {
                const nelvane::Box place = nelvane::centredOn(around, width, height);
                SCOPED_TRACE(std::to_string(around.left) + "," + std::to_string(around.top) + " " +
                             std::to_string(around.width) + "x" + std::to_string(around.height) +
                             " to " + std::to_string(width) + "x" + std::to_string(height));
                EXPECT_EQ(place.width, width);
                EXPECT_EQ(place.height, height);
                // In half pixels: twice the middle is twice the left plus the width.
                EXPECT_LE(std::abs((2 * place.left + width) - (2 * around.left + around.width)), 1);
                EXPECT_LE(std::abs((2 * place.top + height) - (2 * around.top + around.height)), 1);
            }
    for (const nelvane::Box& around : arounds) {
        const nelvane::Box same = nelvane::centredOn(around, around.width, around.height);
        EXPECT_EQ(same.left, around.left);
        EXPECT_EQ(same.top, around.top);
    }
}

} // namespace
