// A figure that says what it counts: a small picture of the thing counted (views, followers,
// sales, cash, in the colours the home hub gives them) before the figure's own text, which is
// left exactly as it is written. The song rows, the pages of an album and a single and the
// promotion tiers set their bare figures this way.
#pragma once

#include <string>

#include "ui/geometry.h"
#include "ui/node.h"
#include "ui/text.h"

namespace versario {

enum class Counted { views, followers, sales, cash };

// The picture of what a figure counts and the colour it is drawn in.
struct CountedLook {
    const char* picture;
    Color tint;
};
CountedLook countedLook(Counted what);

// How much room the picture takes before a figure's text set at that size (the picture and the
// gap after it).
float figureIconRoom(float size);

// Puts the picture of what `figure` counts before it: the picture is added to the label's parent
// at the label's place and the label moves right to make room. Call it once the label stands where
// the figure starts, and again (placeFigureIcon) after the label has moved.
Image& addFigureIcon(Label& figure, Counted what);
void placeFigureIcon(Image& icon, const Label& figure);

}  // namespace versario
