// The screen title.
#include "ui/screentitle.h"

#include "ui/layout.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {

// A single roominess value drives all four sizes, so picture, type and gaps grow together between
// their two limits.
ScreenTitleLook screenTitleLook(float screenHeight) {
    const float t = roominess(screenHeight);
    return {.picture = between(28, 38, t),
            .size = between(24, 30, t),
            .gap = between(2, 4, t),
            .top = between(12, 26, t)};
}

Node& addScreenTitle(Node& parent, float x, float w, const std::string& text, const std::string& picture,
                     float screenHeight) {
    const ScreenTitleLook look = screenTitleLook(screenHeight);
    auto& block = parent.add<Node>(x, 0, w, 0);
    float y = 0;
    if (!picture.empty()) {
        auto& icon = block.add<Image>(picture, w / 2, 0, look.picture, look.picture);
        icon.anchored(0.5f, 0);
        icon.color = theme::kCard;
        y = look.picture + look.gap;
    }
    if (!text.empty()) {
        auto& words = block.add<Label>(text, Face::Display, look.size, theme::kText, Align::Center);
        // The limits follow the type size: at 24 they are 18 and 14.4. Fitting and the two-line
        // limit come before the height is read, as both can change it.
        fitLabel(words, w, look.size * 0.75f, look.size * 0.6f);
        limitLines(words, 2);
        words.fixWidth(w).at(0, y);
        y = words.y + words.h;
    }
    // Only the parts present count, so with neither picture nor text the block has no height.
    block.h = y;
    return block;
}

}  // namespace versario
