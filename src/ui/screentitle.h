// The title every screen wears: its picture in the card blue over the title in the display face,
// centred, set at one size on every screen of a height, so that the list screens, the forms, the
// menus and the overlays read as one game. The title stands in the title band: its text's top is
// at the same height on every screen of a height, whatever the screen holds beneath it, and the
// screen's parts start under it (a Column made from the title).
//
//   ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/news.png");
//   Column col(*this, title);
//   col.add(panel);
#pragma once

#include <string>

#include "ui/node.h"

namespace versario {

class Scene;

// The sizes of the title on a screen of a height: the picture's side, the title's type, the gap
// between them, where the picture's top stands and the room between the title and what follows.
struct ScreenTitleLook {
    float picture;
    float size;
    float gap;
    float top;
    float below;
    // The title band's line: where the text's top stands.
    float textTop() const { return top + picture + gap; }
};
ScreenTitleLook screenTitleLook(float screenHeight);

// The title's node: its own kind, so that a check can find every screen's title.
class ScreenTitle : public Node {
public:
    ScreenTitle(float x, float y, float w) : Node(x, y, w, 0) {}
    // Where the band's line (the text's top) stands in the node.
    float textTop = 0;
};

// The screen's title in the title band, across the screen from margin to margin: the picture
// over the text (none when it is empty; the band's line is kept for what the screen sets there
// instead). Without a picture (picture empty) the text stands at the band's top. A long title is set smaller, then on two lines broken
// between words. clear is the foot of a bar along the screen's top (the header bar's): the
// picture is set smaller to stand beneath it, or left out where there is no room for it. The
// node's y and h are set; its first child is the picture when there is one.
ScreenTitle& addScreenTitle(Scene& scene, const std::string& text, const std::string& picture, float clear = 0);

// Where the parts under a title start.
float underTitle(const ScreenTitle& title, float screenHeight);

}  // namespace versario
