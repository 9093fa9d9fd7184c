// Figures with the picture of what they count.
#include "ui/figure.h"

#include <algorithm>

#include "ui/theme.h"

namespace versario {

namespace {

// The picture is a little larger than the type's cap height, so that it reads beside small type.
float iconSide(float size) { return size * 1.1f; }
float iconGap(float size) { return size * 0.35f; }

}  // namespace

CountedLook countedLook(Counted what) {
    switch (what) {
        case Counted::views: return {"images/views.png", theme::kAccent};
        case Counted::followers: return {"images/followers.png", theme::kCard};
        case Counted::sales: return {"images/album.png", theme::kCard};
        case Counted::cash: return {"images/cash.png", theme::kMoney};
    }
    return {"images/views.png", theme::kAccent};
}

float figureIconRoom(float size) { return iconSide(size) + iconGap(size); }

void placeFigureIcon(Image& icon, const Label& figure) {
    const float side = iconSide(figure.size);
    icon.w = icon.h = side;
    // On the figure's first line, centred on its type.
    const float lineH = figure.lineHeight() > 0 ? figure.lineHeight() : figure.h;
    icon.at(figure.x - figureIconRoom(figure.size), figure.y + (lineH - side) / 2);
}

Image& addFigureIcon(Label& figure, Counted what) {
    Node& parent = *figure.parent();
    const CountedLook look = countedLook(what);
    auto& icon = parent.add<Image>(look.picture);
    icon.color = look.tint;
    figure.x += figureIconRoom(figure.size);
    placeFigureIcon(icon, figure);
    return icon;
}

}  // namespace versario
