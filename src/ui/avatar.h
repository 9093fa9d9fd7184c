// The artist's portrait: the skin and hair colour tables and `drawAvatar`, which stacks the face,
// mouth, eyes, eyebrows, hair, beard (men only) and top pictures of the sex folder, tinting the
// face with the skin colour, the hair with the hair colour and the eyebrows and beard with the
// eyebrow colour. The home card, the wiki page and the appearance editor all draw it this way.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/codes.h"
#include "ui/geometry.h"
#include "ui/node.h"

namespace versario {

struct DataRow;
struct Looks;

// Every avatar picture is drawn on this one canvas (content units at scale 1), so the layers lie
// exactly on top of each other.
inline constexpr float kAvatarWidth = 200;
inline constexpr float kAvatarHeight = 240;

// Skin colours (faceCol 1..15).
inline constexpr std::array<Color, 15> kSkinColours = {{
    {0.77f, 0.55f, 0.52f, 1}, {0.93f, 0.74f, 0.713f, 1}, {0.82f, 0.64f, 0.64f, 1}, {0.63f, 0.4f, 0.37f, 1},
    {0.31f, 0.2f, 0.21f, 1},  {0.35f, 0.18f, 0.16f, 1},  {0.55f, 0.33f, 0.14f, 1}, {0.78f, 0.53f, 0.26f, 1},
    {0.88f, 0.67f, 0.41f, 1}, {0.95f, 0.76f, 0.49f, 1},  {1, 0.86f, 0.67f, 1},      {1, 0.8f, 0.58f, 1},
    {0.92f, 0.75f, 0.53f, 1}, {1, 0.68f, 0.38f, 1},      {1, 0.89f, 0.62f, 1},
}};

// Hair colours (hairCol for the hair, eyebCol for the eyebrows and the beard; 1..32).
inline constexpr std::array<Color, 32> kHairColours = {{
    {0.06f, 0.05f, 0.03f, 1}, {0.14f, 0.07f, 0.04f, 1}, {0.24f, 0.14f, 0.08f, 1}, {0.35f, 0.22f, 0.15f, 1},
    {0.8f, 0.6f, 0.4f, 1},    {0.17f, 0.09f, 0.03f, 1}, {0.9f, 0.75f, 0.54f, 1},  {0.37f, 0.2f, 0.12f, 1},
    {1, 0.8f, 0.28f, 1},      {0.6f, 0.4f, 0.08f, 1},   {0.46f, 0.25f, 0.16f, 1}, {0.59f, 0.31f, 0.18f, 1},
    {0.82f, 0.53f, 0.21f, 1}, {0.72f, 0.48f, 0.21f, 1}, {0.44f, 0.27f, 0.16f, 1}, {0.49f, 0.04f, 0.01f, 1},
    {0.07f, 0.07f, 0.07f, 1}, {0.19f, 0.01f, 0.02f, 1}, {0.35f, 0.15f, 0.04f, 1}, {0.35f, 0.01f, 0.44f, 1},
    {0.86f, 0.01f, 0.76f, 1}, {0.59f, 0.02f, 0.45f, 1}, {1, 0.58f, 0.13f, 1},     {0.85f, 0.41f, 0.06f, 1},
    {0, 0.4f, 0.2f, 1},       {0.05f, 0.31f, 0.55f, 1}, {0, 0.55f, 0.27f, 1},     {0.49f, 0.5f, 0.58f, 1},
    {0.65f, 0.16f, 0.16f, 1}, {0.8f, 0.59f, 0.8f, 1},   {0.94f, 0.94f, 0.94f, 1}, {1, 1, 0.88f, 1},
}};

// A colour of a table by its number (1-based). A number outside the table (a damaged row) gives
// the first colour rather than reading past the end.
constexpr Color skinColour(int number) {
    return number >= 1 && number <= static_cast<int>(kSkinColours.size()) ? kSkinColours[number - 1]
                                                                          : kSkinColours[0];
}
constexpr Color hairColour(int number) {
    return number >= 1 && number <= static_cast<int>(kHairColours.size()) ? kHairColours[number - 1]
                                                                          : kHairColours[0];
}

// The ten avatar values of a career row.
struct AvatarLooks {
    Sex sex = Sex::man;  // the "m" or the "w" folder
    int faceCol = 1, mouth = 1, eyes = 1, eyeb = 1, eyebCol = 1, hair = 1, hairCol = 1, beard = 1, top = 1;
};
AvatarLooks avatarOf(const DataRow& row);
// The editor's working copies with the fixed sex.
AvatarLooks avatarOf(Sex sex, const Looks& looks);

// Where the anchor point sits on the portrait.
enum class AvatarAnchor { bottomCentre, centre };

// Builds the portrait as a group of pictures, bottom to top: face (skin colour), mouth, eyes,
// eyebrows (eyebrow colour), hair (hair colour), beard (men only, eyebrow colour), top. The group's
// anchor point is at `anchor` in the parent's box and it is drawn at `scale` times the canvas size.
// greyscale draws every layer (and its tint) in grey: the wiki page's dead artist.
std::unique_ptr<Node> drawAvatar(const AvatarLooks& looks, Vec2 anchor, AvatarAnchor mode, float scale,
                                 bool greyscale = false);
// The same, added to parent; returns the group.
Node& addAvatar(Node& parent, const AvatarLooks& looks, Vec2 anchor, AvatarAnchor mode, float scale,
                bool greyscale = false);
// Replaces the layers of a group made by drawAvatar with those of new looks (the editor's preview
// after every step), keeping its place, anchor and scale.
void redrawAvatar(Node& group, const AvatarLooks& looks, bool greyscale = false);

// The picture folder of a sex: "w" for women, "m" otherwise.
const char* avatarFolder(Sex sex);

}  // namespace versario
