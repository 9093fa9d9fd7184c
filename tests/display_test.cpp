// Content-area, letterbox and picture-variant rules of the display settings.
#include <gtest/gtest.h>

#include "platform/display.h"

namespace versario {
namespace {

// Screens taller than 3:2 keep a width of 320 and the rest a height of 480, with the other side
// rounded up: 2340 * 320 / 1080 = 693.3 gives 694.
TEST(Display, ContentAreaFollowsAspectRatio) {
    struct Case {
        int w, h, cw, ch;
    } cases[] = {
        {1080, 2340, 320, 694},  // tall phone
        {1536, 2048, 360, 480},  // tablet, wider than 3:2
        {640, 960, 320, 480},    // exactly 3:2
        {320, 480, 320, 480},
        {1920, 1080, 854, 480},  // landscape desktop
    };
    for (const auto& c : cases) {
        ContentArea a = contentAreaFor(c.w, c.h);
        EXPECT_EQ(a.width, c.cw) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.ch) << c.w << "x" << c.h;
    }
}

// The limits 1.8 and 3.6 belong to the larger variant.
TEST(Display, PictureVariantByScale) {
    EXPECT_STREQ(pictureSuffixFor(1.0f), "");
    EXPECT_STREQ(pictureSuffixFor(1.79f), "");
    EXPECT_STREQ(pictureSuffixFor(1.8f), "@2");
    EXPECT_STREQ(pictureSuffixFor(3.59f), "@2");
    EXPECT_STREQ(pictureSuffixFor(3.6f), "@4");
}

// The smaller of 800/320 = 2.5 and 960/480 = 2 wins; 640 of 800 pixels are used, leaving 80 on
// each side.
TEST(Display, LetterboxCentresContent) {
    Letterbox b = letterboxFor({320, 480}, 800, 960);
    EXPECT_FLOAT_EQ(b.scale, 2.0f);
    EXPECT_FLOAT_EQ(b.offsetX, 80.0f);
    EXPECT_FLOAT_EQ(b.offsetY, 0.0f);
}

}  // namespace
}  // namespace versario
