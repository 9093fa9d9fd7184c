// Content-area, letterbox and picture-variant rules of the display settings.
#include <gtest/gtest.h>

#include <iterator>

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

TEST(Display, PictureSetForPhonesAndTablets) {
    // Screens in pixels, through the content area and letterbox the game draws with.
    struct Case {
        int w, h;
        const char* suffix;
    } cases[] = {
        {320, 480, ""},      // scale 1
        {400, 600, ""},      // 1.25: stretched exactly as far as allowed
        {640, 960, "@2"},    // 2
        {720, 1600, "@2"},   // 360 x 800 at pixel ratio 2: 2.25
        {1080, 2340, "@3"},  // 3.375
        {1170, 2532, "@3"},  // 390 x 844 at pixel ratio 3: 3.66
        {1290, 2796, "@4"},  // 430 x 932 at pixel ratio 3: 4.03
        {1536, 2048, "@4"},  // tablet: 4.27
        {2048, 2732, "@4"},  // past @4's reach (5.69): the largest set there is
    };
    for (const auto& c : cases) {
        const Letterbox box = letterboxFor(contentAreaFor(c.w, c.h), c.w, c.h);
        EXPECT_STREQ(pictureSuffixFor(box.scale), c.suffix) << c.w << "x" << c.h << " at scale " << box.scale;
    }
}

TEST(Display, PictureSetIsTheSmallestNotStretchedPastTheLimit) {
    // Every scale a screen may have: the set chosen is stretched at most 1.25 times (while any set
    // reaches that far), and the next smaller one would be stretched past it.
    const int largest = std::end(kPictureSets)[-1].factor;
    for (float scale = 0.5f; scale < 7.f; scale += 0.01f) {
        const PictureSet& set = pictureSetFor(scale);
        SCOPED_TRACE(testing::Message() << "scale " << scale << " draws '" << set.suffix << "'");
        if (scale <= largest * kPictureStretchLimit) {
            EXPECT_LE(scale / set.factor, kPictureStretchLimit);
        } else {
            EXPECT_EQ(set.factor, largest);
        }
        if (&set != &kPictureSets[0]) {
            EXPECT_GT(scale / (&set)[-1].factor, kPictureStretchLimit);
        }
    }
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
