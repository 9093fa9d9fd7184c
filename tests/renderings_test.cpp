// Pictures drawn larger than their size come from the larger renderings the build made of them:
// the canvas picks the narrowest rendering at least as wide as the picture is drawn, and a screen
// that draws an icon large (the studio tab's crown) draws it from its rendering.
#include <gtest/gtest.h>

#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

class RenderingsTest : public StageTest {};

TEST_F(RenderingsTest, TheNarrowestRenderingAtLeastAsWideAsDrawnIsChosen) {
    struct Case {
        const char* picture;
        float drawn;    // content units
        float natural;  // of the picture chosen
    };
    const Case cases[] = {
        {"images/song.png", 20, 28},     // drawn smaller: the picture itself
        {"images/song.png", 28, 28},     // at its size
        {"images/song.png", 36, 40},     // larger: the 40-unit rendering
        {"images/song.png", 60, 40},     // beyond every rendering: the widest
        {"images/star.png", 21, 32},     // two renderings: the narrower that is wide enough
        {"images/star.png", 37.7f, 40},  //   and the wider one
        {"images/cash.png", 16, 20},
        {"images/crown.png", 76, 80},
        {"images/back.png", 50, 36},     // none made: the picture itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " at " + std::to_string(c.drawn));
        const Picture p = canvas().picture(c.picture, false, c.drawn);
        ASSERT_TRUE(p.ok());
        EXPECT_FLOAT_EQ(p.width, c.natural);
        const Picture grey = canvas().picture(c.picture, true, c.drawn);
        ASSERT_TRUE(grey.ok());
        EXPECT_FLOAT_EQ(grey.width, c.natural);
    }
    EXPECT_TRUE(Canvas::missingPictures().empty());
}

TEST_F(RenderingsTest, TheStudioTabDrawsItsCrownFromTheLargerRendering) {
    ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng()), NewGameResult::ok);
    open("studio");
    wait(400);
    render();
    EXPECT_GT(canvas().cachedPictures("images/80/crown.png"), 0u);
}

}  // namespace
}  // namespace versario
