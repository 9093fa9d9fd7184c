// Menu buttons and where they lead.
#include "ui/menubutton.h"

#include <algorithm>

#include "ui/textfit.h"

namespace versario {

Button& addMenuButton(Node& parent, float x, float y, float w, float h, const std::string& caption,
                      const std::string& picture, const std::string& subline, const MenuButtonStyle& style) {
    auto& b = parent.add<Button>(x, y, w, h);
    b.add<Box>(0, 0, w, h, style.body, std::min(12.f, h / 2));
    // The icon tile: square, inset as far from the edges as from the top and bottom.
    const float tile = std::min(h - 12, 40.f);
    const float inset = (h - tile) / 2;
    b.add<Box>(inset, inset, tile, tile, style.tile, std::min(9.f, tile / 2));
    auto& icon = b.add<Image>(picture, inset + tile / 2, h / 2, tile * 0.62f, tile * 0.62f);
    icon.centred();
    icon.color = style.icon;

    const float textX = inset * 2 + tile;
    const float textW = w - textX - inset;
    auto& top = b.add<Label>(caption, Face::Bold, style.captionSize, theme::kText);
    shrinkToFit(top, textW, style.captionSize * 0.75f);
    ellipsize(top, textW);
    if (subline.empty()) {
        top.at(textX, (h - top.h) / 2);
        return b;
    }
    auto& sub = b.add<Label>(subline, Face::Text, style.sublineSize, theme::kMuted);
    shrinkToFit(sub, textW, style.sublineSize * 0.85f);
    ellipsize(sub, textW);
    const float total = top.h + sub.h;
    top.at(textX, (h - total) / 2);
    sub.at(textX, top.y + top.h);
    return b;
}

void setMenuButtonCaption(Button& button, const std::string& caption, const MenuButtonStyle& style) {
    // The caption is the button's first label; the icon tile stands before it as addMenuButton
    // put it.
    Label* top = nullptr;
    for (const auto& child : button.children())
        if (auto* label = dynamic_cast<Label*>(child.get())) {
            top = label;
            break;
        }
    if (!top) return;
    const float h = button.h, tile = std::min(h - 12, 40.f), inset = (h - tile) / 2;
    const float textW = button.w - inset * 3 - tile;
    const float bottom = top->y + top->h;
    top->size = style.captionSize;
    top->setText(caption);
    top->measure();
    shrinkToFit(*top, textW, style.captionSize * 0.75f);
    ellipsize(*top, textW);
    // Alone on the button it stays centred; over a second line it keeps its foot where it was.
    const bool alone = std::count_if(button.children().begin(), button.children().end(), [](const auto& c) {
                           return dynamic_cast<Label*>(c.get()) != nullptr;
                       }) == 1;
    top->y = alone ? (h - top->h) / 2 : bottom - top->h;
}

bool leadTo(Stage& stage, Button& button, const std::string& scene, SceneArgs args, Transition t) {
    const bool exists = sceneRegistry().count(scene) > 0;
    button.enabled = exists;
    button.onTap = [&stage, scene, args = std::move(args), t] { stage.open(scene, args, Leave::Discard, t); };
    return exists;
}

}  // namespace versario
