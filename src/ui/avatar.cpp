// The artist's portrait, stacked from the pictures of the sex folder.
#include "ui/avatar.h"

#include "data/readers.h"
#include "rules/looks.h"

namespace versario {

namespace {

// Grey of the same lightness as a tint, so a greyscale portrait keeps its light and dark parts
// (a black-haired artist stays darker than a blond one) without any colour.
Color greyOf(Color c) {
    const float l = c.r * 0.30f + c.g * 0.59f + c.b * 0.11f;
    return {l, l, l, c.a};
}

void addLayer(Node& group, const std::string& picture, Color tint, bool greyscale) {
    auto& layer = group.add<Image>(picture, 0, 0, kAvatarWidth, kAvatarHeight);
    layer.greyscale = greyscale;
    layer.color = greyscale ? greyOf(tint) : tint;
}

}  // namespace

const char* avatarFolder(Sex sex) { return sex == Sex::woman ? "w" : "m"; }

AvatarLooks avatarOf(const DataRow& row) {
    AvatarLooks a;
    a.sex = row.sex;
    a.faceCol = row.faceCol;
    a.mouth = row.mouth;
    a.eyes = row.eyes;
    a.eyeb = row.eyeb;
    a.eyebCol = row.eyebCol;
    a.hair = row.hair;
    a.hairCol = row.hairCol;
    a.beard = row.beard;
    a.top = row.top;
    return a;
}

AvatarLooks avatarOf(Sex sex, const Looks& looks) {
    AvatarLooks a;
    a.sex = sex;
    a.faceCol = looks.faceCol;
    a.mouth = looks.mouth;
    a.eyes = looks.eyes;
    a.eyeb = looks.eyeb;
    a.eyebCol = looks.eyebCol;
    a.hair = looks.hair;
    a.hairCol = looks.hairCol;
    a.beard = looks.beard;
    a.top = looks.top;
    return a;
}

void redrawAvatar(Node& group, const AvatarLooks& looks, bool greyscale) {
    group.clearChildren();
    const std::string f = std::string(avatarFolder(looks.sex)) + "/";
    const Color plain{1, 1, 1, 1};
    addLayer(group, f + "face.png", skinColour(looks.faceCol), greyscale);
    addLayer(group, f + "m" + std::to_string(looks.mouth) + ".png", plain, greyscale);
    addLayer(group, f + "e" + std::to_string(looks.eyes) + ".png", plain, greyscale);
    addLayer(group, f + "b" + std::to_string(looks.eyeb) + ".png", hairColour(looks.eyebCol), greyscale);
    addLayer(group, f + "h" + std::to_string(looks.hair) + ".png", hairColour(looks.hairCol), greyscale);
    // The beard takes the eyebrow colour; a woman's stored beard value is never drawn.
    if (looks.sex != Sex::woman)
        addLayer(group, f + "f" + std::to_string(looks.beard) + ".png", hairColour(looks.eyebCol), greyscale);
    addLayer(group, f + "t" + std::to_string(looks.top) + ".png", plain, greyscale);
}

std::unique_ptr<Node> drawAvatar(const AvatarLooks& looks, Vec2 anchor, AvatarAnchor mode, float scale,
                                 bool greyscale) {
    auto group = std::make_unique<Node>(anchor.x, anchor.y, kAvatarWidth, kAvatarHeight);
    group->anchored(0.5f, mode == AvatarAnchor::bottomCentre ? 1.0f : 0.5f);
    group->scaleX = scale;
    group->scaleY = scale;
    redrawAvatar(*group, looks, greyscale);
    return group;
}

Node& addAvatar(Node& parent, const AvatarLooks& looks, Vec2 anchor, AvatarAnchor mode, float scale,
                bool greyscale) {
    std::unique_ptr<Node> group = drawAvatar(looks, anchor, mode, scale, greyscale);
    Node& ref = *group;
    parent.adopt(std::move(group));
    return ref;
}

}  // namespace versario
