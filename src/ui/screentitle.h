// The title every screen wears: its picture in the card blue over the title in the display face,
// centred, set at one size on every screen of a height, so that the list screens, the forms, the
// menus and the overlays read as one game.
//
//   Node& title = addScreenTitle(*this, col.left(), col.width(), kTexts.get(lang(), kTitle), "images/news.png");
//   col.add(title);
#pragma once

#include <string>

#include "ui/node.h"

namespace versario {

// The sizes of the title on a screen of a height: the picture's side, the title's type, the gap
// between them and where a screen without a column puts the title's top.
struct ScreenTitleLook {
    float picture;
    float size;
    float gap;
    float top;
};
ScreenTitleLook screenTitleLook(float screenHeight);

// The title at x, w wide (its top at 0 until a column places it): the picture (none when picture
// is empty) over the text (none when it is empty). A long title is set smaller, then on two lines
// broken between words. The node is as tall as both; its first child is the picture when there is one.
Node& addScreenTitle(Node& parent, float x, float w, const std::string& text, const std::string& picture,
                     float screenHeight);

}  // namespace versario
