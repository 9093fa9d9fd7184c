// The screen title and its band.
#include "ui/screentitle.h"

#include <algorithm>

#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {

ScreenTitleLook screenTitleLook(float screenHeight) {
    const float t = roominess(screenHeight);
    return {.picture = between(28, 31, t),
            .size = between(24, 30, t),
            .gap = between(2, 4, t),
            .top = between(12, 26, t),
            .below = between(8, 14, t)};
}

ScreenTitle& addScreenTitle(Scene& scene, const std::string& text, const std::string& picture, float clear) {
    const ScreenTitleLook look = screenTitleLook(scene.h);
    const float m = theme::kMargin, w = scene.w - 2 * m, line = look.textTop();
    // Beneath a bar the picture takes the room between the bar and the band's line, never more
    // than its own size; a picture too small to read is left out.
    const float room = std::min(look.picture, line - look.gap - std::max(clear + 2, look.top));
    const bool withPicture = !picture.empty() && room >= 20;
    // A title asked without a picture (a form that needs every unit of a short screen) stands at
    // the band's top instead.
    const float top = withPicture ? line - look.gap - room : picture.empty() ? std::max(look.top, clear + 2) : line;
    auto& block = scene.add<ScreenTitle>(m, top, w);
    block.textTop = withPicture ? room + look.gap : 0;
    if (withPicture) {
        auto& icon = block.add<Image>(picture, w / 2, 0, room, room);
        icon.anchored(0.5f, 0);
        icon.color = theme::kCard;
    }
    float foot = block.textTop;
    if (!text.empty()) {
        auto& words = block.add<Label>(text, Face::Display, look.size, theme::kText, Align::Center);
        fitLabel(words, w, look.size * 0.75f, look.size * 0.6f);
        limitLines(words, 2);
        words.fixWidth(w).at(0, block.textTop);
        foot = words.y + words.h;
    }
    block.h = foot;
    return block;
}

float underTitle(const ScreenTitle& title, float screenHeight) {
    return title.y + title.h + screenTitleLook(screenHeight).below;
}

}  // namespace versario
