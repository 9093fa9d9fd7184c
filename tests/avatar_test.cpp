// The artist's portrait: which pictures are stacked in which order, and how each is tinted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/avatar.h"

namespace versario {
namespace {

// Builds portraits from one fixed set of looks and checks the node tree that comes back, not
// pixels. The group's children are flattened, in child order, into plain records of picture, tint
// and greyscale flag. A position in that vector therefore stands for a position in the stack, and
// the tests address layers by index. Placement is checked apart from this, through the group's own
// transform, and colour numbers are also looked up directly.
struct Layer {
    std::string picture;
    Color tint;
    bool greyscale;
};

// A child that is not an Image fails the test but is then skipped, so the layers after it move
// down one index.
std::vector<Layer> layersOf(const Node& group) {
    std::vector<Layer> out;
    for (const auto& child : group.children()) {
        const auto* image = dynamic_cast<const Image*>(child.get());
        EXPECT_NE(image, nullptr) << "every layer of the portrait is a picture";
        if (image) out.push_back({image->picture, image->color, image->greyscale});
    }
    return out;
}

std::vector<std::string> picturesOf(const std::vector<Layer>& layers) {
    std::vector<std::string> out;
    for (const Layer& l : layers) out.push_back(l.picture);
    return out;
}

// Plain mean of the three channels with alpha left out: 0 for black, 1 for white.
float lightness(Color c) { return (c.r + c.g + c.b) / 3; }

// All the numbers differ, so a part drawn with another part's number shows up in the file name.
// The beard is set for both sexes, which makes its absence from the woman's layers depend on sex
// alone.
AvatarLooks sample(Sex sex) {
    AvatarLooks a;
    a.sex = sex;
    a.faceCol = 5;
    a.mouth = 3;
    a.eyes = 7;
    a.eyeb = 12;
    a.eyebCol = 31;
    a.hair = 19;
    a.hairCol = 1;
    a.beard = 4;
    a.top = 23;
    return a;
}

TEST(Avatar, ManHasSevenLayersWithTheBeardInTheEyebrowColour) {
    auto group = drawAvatar(sample(Sex::man), {0, 0}, AvatarAnchor::centre, 1);
    const auto layers = layersOf(*group);
    EXPECT_EQ(picturesOf(layers), (std::vector<std::string>{"m/face.png", "m/m3.png", "m/e7.png", "m/b12.png",
                                                             "m/h19.png", "m/f4.png", "m/t23.png"}));
    // Stops the test here if a layer is missing, because the lines below index up to 6.
    ASSERT_EQ(layers.size(), 7u);
    EXPECT_EQ(layers[0].tint, kSkinColours[4]);  // face: skin colour 5
    EXPECT_EQ(layers[1].tint, (Color{1, 1, 1, 1}));
    EXPECT_EQ(layers[2].tint, (Color{1, 1, 1, 1}));
    // Colour 31 on the brows and the beard, near-white; colour 1 on the hair, near-black.
    EXPECT_EQ(layers[3].tint, kHairColours[30]);
    // Colour numbers count from 1 and the tables from 0, so eyebCol 31 is entry 30.
    EXPECT_EQ(layers[5].tint, kHairColours[30]);
    EXPECT_GT(lightness(layers[3].tint), 0.9f);
    EXPECT_EQ(layers[4].tint, kHairColours[0]);
    EXPECT_LT(lightness(layers[4].tint), 0.1f);
    EXPECT_EQ(layers[6].tint, (Color{1, 1, 1, 1}));
}

TEST(Avatar, WomanHasSixLayersFromHerFolderAndNoBeard) {
    auto group = drawAvatar(sample(Sex::woman), {0, 0}, AvatarAnchor::centre, 1);
    const auto layers = layersOf(*group);
    EXPECT_EQ(picturesOf(layers), (std::vector<std::string>{"w/face.png", "w/m3.png", "w/e7.png", "w/b12.png",
                                                             "w/h19.png", "w/t23.png"}));
    // With no beard the top moves down to index 5, while brows and hair keep 3 and 4.
    ASSERT_EQ(layers.size(), 6u);
    EXPECT_EQ(layers[3].tint, kHairColours[30]);
    EXPECT_EQ(layers[4].tint, kHairColours[0]);
}

TEST(Avatar, AnchorModesAndScalePlaceTheWholeGroup) {
    auto bottom = drawAvatar(sample(Sex::man), {100, 300}, AvatarAnchor::bottomCentre, 0.5f);
    // The group's position is the anchor point itself; the shift to the picture's corner comes
    // from the transform.
    EXPECT_EQ(bottom->x, 100);
    EXPECT_EQ(bottom->y, 300);
    // The bottom centre of the scaled canvas sits on the anchor point.
    const Vec2 foot = bottom->local().apply({kAvatarWidth / 2, kAvatarHeight});
    EXPECT_FLOAT_EQ(foot.x, 100);
    EXPECT_FLOAT_EQ(foot.y, 300);
    const Vec2 topLeft = bottom->local().apply({0, 0});
    // Half the canvas width at scale 0.5 is a quarter of the full width, left of x = 100.
    EXPECT_FLOAT_EQ(topLeft.x, 100 - kAvatarWidth / 4);
    EXPECT_FLOAT_EQ(topLeft.y, 300 - kAvatarHeight / 2);

    auto centre = drawAvatar(sample(Sex::woman), {160, 240}, AvatarAnchor::centre, 2);
    const Vec2 middle = centre->local().apply({kAvatarWidth / 2, kAvatarHeight / 2});
    EXPECT_FLOAT_EQ(middle.x, 160);
    EXPECT_FLOAT_EQ(middle.y, 240);
    // Every layer fills the common canvas, so they lie exactly on one another.
    for (const auto& child : centre->children()) {
        EXPECT_EQ(child->x, 0);
        // Layer sizes are in the group's own units: at scale 2 they still equal the canvas size.
        EXPECT_EQ(child->w, kAvatarWidth);
        EXPECT_EQ(child->h, kAvatarHeight);
    }
}

TEST(Avatar, GreyscaleGreysEveryLayerAndItsTint) {
    auto group = drawAvatar(sample(Sex::man), {0, 0}, AvatarAnchor::bottomCentre, 1, true);
    for (const Layer& l : layersOf(*group)) {
        EXPECT_TRUE(l.greyscale) << l.picture;
        EXPECT_FLOAT_EQ(l.tint.r, l.tint.g) << l.picture;
        EXPECT_FLOAT_EQ(l.tint.g, l.tint.b) << l.picture;
    }
    // Light brows stay lighter than dark hair.
    const auto layers = layersOf(*group);
    // The channels are equal once grey, so red alone gives the brightness.
    EXPECT_GT(layers[3].tint.r, layers[4].tint.r);
}

TEST(Avatar, RedrawKeepsTheOrderAndEveryColourNumberResolves) {
    auto group = drawAvatar(sample(Sex::man), {10, 20}, AvatarAnchor::centre, 1.5f);
    AvatarLooks changed = sample(Sex::man);
    changed.mouth = 9;
    changed.hairCol = 9;
    // Changes the existing group in place: still seven layers afterwards, with scale and position
    // kept.
    redrawAvatar(*group, changed);
    const auto layers = layersOf(*group);
    ASSERT_EQ(layers.size(), 7u);
    EXPECT_EQ(layers[1].picture, "m/m9.png");
    EXPECT_EQ(layers[4].tint, kHairColours[8]);
    EXPECT_EQ(layers[6].picture, "m/t23.png");  // the top still above the new mouth
    EXPECT_EQ(group->scaleX, 1.5f);
    EXPECT_EQ(group->x, 10);

    for (int i = 1; i <= 15; ++i) EXPECT_EQ(skinColour(i), kSkinColours[i - 1]);
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(hairColour(i), kHairColours[i - 1]);
    // A damaged row never reads past a table.
    EXPECT_EQ(skinColour(0), kSkinColours[0]);
    // 33 is one past the last hair colour and falls back to the first entry.
    EXPECT_EQ(hairColour(33), kHairColours[0]);
}

}  // namespace
}  // namespace versario
