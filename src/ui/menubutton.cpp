// Menu buttons and where they lead.
#include "ui/menubutton.h"

#include <algorithm>

#include "ui/textfit.h"

namespace versario {

namespace {

// A menu button's body and its icon tile, with nothing written on it yet.
Button& addMenuBody(Node& parent, float x, float y, float w, float h, const std::string& picture,
                    const MenuButtonStyle& style) {
    auto& b = parent.add<Button>(x, y, w, h);
    b.add<Box>(0, 0, w, h, style.body, std::min(12.f, h / 2));
    // The icon tile: square, inset as far from the edges as from the top and bottom.
    const float tile = std::min(h - 12, 40.f);
    // The inset is half of what the tile leaves free: height 46 gives a tile of 34 and an inset of
    // 6, height 60 a tile of 40 and an inset of 10.
    const float inset = (h - tile) / 2;
    b.add<Box>(inset, inset, tile, tile, style.tile, std::min(9.f, tile / 2));
    // The position given is the middle of the tile, which is why the icon is centred on it.
    auto& icon = b.add<Image>(picture, inset + tile / 2, h / 2, tile * 0.62f, tile * 0.62f);
    icon.centred();
    icon.color = style.icon;
    return b;
}

}  // namespace

// The order of the children matters: the body is the first box, the caption the first label and
// the subline the second. The functions that change a button later find them by that order.
Button& addMenuButton(Node& parent, float x, float y, float w, float h, const std::string& caption,
                      const std::string& picture, const std::string& subline, const MenuButtonStyle& style) {
    Button& b = addMenuBody(parent, x, y, w, h, picture, style);
    const float tile = std::min(h - 12, 40.f);
    const float inset = (h - tile) / 2;
    // The text starts one inset right of the tile and ends one inset before the edge. At 200 by 46
    // that is x 46 and a width of 200 - 46 - 6 = 148.
    const float textX = inset * 2 + tile;
    const float textW = w - textX - inset;
    auto& top = b.add<Label>(caption, Face::Bold, style.captionSize, theme::kText);
    // Shrinking stops at three quarters of the style's size; ellipsize then deals with a caption
    // still too wide.
    shrinkToFit(top, textW, style.captionSize * 0.75f);
    ellipsize(top, textW);
    if (subline.empty()) {
        top.at(textX, (h - top.h) / 2);
        return b;
    }
    auto& sub = b.add<Label>(subline, Face::Text, style.sublineSize, theme::kMuted);
    shrinkToFit(sub, textW, style.sublineSize * 0.85f);
    ellipsize(sub, textW);
    // The two lines are centred as one block, the second directly under the first.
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
    // The same width addMenuButton gave the text: three insets and the tile taken off the button.
    const float textW = button.w - inset * 3 - tile;
    // The old foot has to be read before the new text is measured, as that changes the label's
    // height.
    const float bottom = top->y + top->h;
    // Starts again from the full size, so that a short caption does not keep the smaller type a
    // long one before it needed.
    top->size = style.captionSize;
    top->setText(caption);
    top->measure();
    shrinkToFit(*top, textW, style.captionSize * 0.75f);
    ellipsize(*top, textW);
    // Alone on the button it stays centred; over a second line it keeps its foot where it was.
    const bool alone = std::count_if(button.children().begin(), button.children().end(), [](const auto& c) {
                           return dynamic_cast<Label*>(c.get()) != nullptr;
                       }) == 1;
    // Over a second line, a foot at 24 and a new height of 14 put the caption at 10, still
    // touching the line below.
    top->y = alone ? (h - top->h) / 2 : bottom - top->h;
}

void setMenuButtonConfirming(Button& button, const std::string& question, const std::string& subline,
                             const MenuButtonStyle& style) {
    // The body is the button's first box and the second line its second label, as addMenuButton
    // made them.
    Box* body = nullptr;
    std::vector<Label*> labels;
    for (const auto& child : button.children()) {
        if (auto* box = dynamic_cast<Box*>(child.get()); box && !body) body = box;
        if (auto* label = dynamic_cast<Label*>(child.get())) labels.push_back(label);
    }
    // A button without a second line has nowhere to put the question and is left unchanged.
    if (!body || labels.size() < 2) return;
    // An empty question is how the caller ends the confirming state: colours, border, face and
    // text all go back to the style and the subline.
    const bool asking = !question.empty();
    body->color = asking ? Color::lerp(style.body, theme::kDeny, 0.16f) : style.body;
    body->border = asking ? 1.5f : 0;
    body->borderColor = theme::kDeny;
    Label& line = *labels[1];
    const float h = button.h, tile = std::min(h - 12, 40.f), inset = (h - tile) / 2;
    const float textW = button.w - inset * 3 - tile;
    // Face and size are set before measuring, since the fitting below depends on the width they
    // give.
    line.face = asking ? Face::Bold : Face::Text;
    // A light red: on the red-tinted body it still reads at 4.5:1.
    line.color = asking ? Color::hex(0xffa8b0) : theme::kMuted;
    line.size = style.sublineSize;
    line.setText(asking ? question : subline);
    line.measure();
    shrinkToFit(line, textW, style.sublineSize * 0.85f);
    ellipsize(line, textW);
}

namespace {

// The switch of a menu switch: a rounded track with a round knob.
class Switch : public Node {
public:
    static constexpr float kWidth = 44, kHeight = 26;
    Switch(float x, float y) : Node(x, y, kWidth, kHeight) {
        // The track is added before the knob.
        track_ = &add<Box>(0, 0, kWidth, kHeight, theme::kPanelDark, kHeight / 2);
        track_->border = 1;
        knob_ = &add<Box>(0, 3, kHeight - 6, kHeight - 6, theme::kMuted, (kHeight - 6) / 2);
    }
    bool on() const { return on_; }
    // Changes the state and the look together but tells nobody; only the tap handler in
    // addMenuSwitch calls onChange.
    void set(bool on) {
        on_ = on;
        track_->color = on ? theme::kCard : theme::kPanelDark;
        track_->borderColor = on ? theme::kCard : Color{1, 1, 1, 0.15f};
        knob_->color = on ? theme::kWhite : theme::kMuted;
        // On, the knob starts at 44 - 26 + 3 = 21 and, being 20 wide, ends at 41, the same 3 units
        // from the edge as when off.
        knob_->x = on ? kWidth - kHeight + 3 : 3;
    }

private:
    Box* track_ = nullptr;
    Box* knob_ = nullptr;
    bool on_ = false;
};

Switch* switchOf(const Button& button) {
    for (const auto& child : button.children())
        if (auto* s = dynamic_cast<Switch*>(child.get())) return s;
    return nullptr;
}

}  // namespace

Button& addMenuSwitch(Node& parent, float x, float y, float w, float h, const std::string& caption, bool on,
                      std::function<void(bool)> onChange, const MenuButtonStyle& style) {
    auto& b = parent.add<Button>(x, y, w, h);
    b.add<Box>(0, 0, w, h, style.body, std::min(12.f, h / 2));
    // The switch stands where a menu button's icon tile stands, as far from the left edge.
    const float inset = (h - std::min(h - 12, 40.f)) / 2;
    auto& sw = b.add<Switch>(inset + 2, (h - Switch::kHeight) / 2);
    // Also needed for a switch that starts off, because the constructor leaves the track's border
    // colour to set.
    sw.set(on);
    // At 200 by 46 the inset is 6, so the switch starts at 8 and the text at 8 + 44 + 6 + 2 = 60,
    // leaving it 134.
    const float textX = sw.x + Switch::kWidth + inset + 2, textW = w - textX - inset;
    auto& top = b.add<Label>(caption, Face::Bold, style.captionSize, theme::kText);
    shrinkToFit(top, textW, style.captionSize * 0.75f);
    ellipsize(top, textW);
    top.at(textX, (h - top.h) / 2);
    // The switch is held by reference, which works because it is a child of the button that owns
    // this handler. It flips before onChange runs, so the callback gets the new state and sees it
    // on the button too.
    b.onTap = [&sw, onChange = std::move(onChange)] {
        sw.set(!sw.on());
        if (onChange) onChange(sw.on());
    };
    return b;
}

// Sets the switch without calling onChange, so a caller can bring it in line with a value from
// elsewhere. A button without a switch is left alone.
void setSwitch(Button& menuSwitch, bool on) {
    if (Switch* s = switchOf(menuSwitch)) s->set(on);
}

bool switchIsOn(const Button& menuSwitch) {
    // A button without a switch counts as off.
    const Switch* s = switchOf(menuSwitch);
    return s && s->on();
}

// Works in two passes: the first sets each text at full size and finds the narrowest room, the
// second recentres captions once the common fit has settled their heights. Rooms of 148 and 120
// make all captions fit 120.
void fitMenuCaptionsAlike(const std::vector<Button*>& buttons, const std::vector<std::string>& captions,
                          float minShare, const MenuButtonStyle& style) {
    std::vector<Label*> labels;
    std::vector<const Button*> owners;
    float room = 0;
    for (size_t i = 0; i < buttons.size() && i < captions.size(); ++i) {
        Label* top = nullptr;
        // Each failed cast puts null back into top, so it is null after the loop if the button has
        // no label, and such a button is skipped along with its caption.
        for (const auto& child : buttons[i]->children())
            if ((top = dynamic_cast<Label*>(child.get()))) break;
        if (!top) continue;
        top->setText(captions[i]);
        resizeLabel(*top, style.captionSize);
        labels.push_back(top);
        owners.push_back(buttons[i]);
        const float h = buttons[i]->h, tile = std::min(h - 12, 40.f), inset = (h - tile) / 2;
        const float textW = buttons[i]->w - inset * 3 - tile;
        // The first label found sets the room rather than being compared with the initial 0, which
        // would otherwise win every time.
        room = labels.size() == 1 ? textW : std::min(room, textW);
    }
    fitOneLineAlike(labels, room, style.captionSize * minShare);
    // A caption alone on its button stays centred on it.
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& kids = owners[i]->children();
        const bool alone = std::count_if(kids.begin(), kids.end(), [](const auto& c) {
                               return dynamic_cast<Label*>(c.get()) != nullptr;
                           }) == 1;
        // Captions over a second line keep their y.
        if (alone) labels[i]->y = (owners[i]->h - labels[i]->h) / 2;
    }
}

// The button is enabled only when the scene is registered at the time of this call. The handler
// keeps its own copy of the name and arguments, so repeated taps open the scene with the same
// ones, but it refers to the stage, which must outlive the button.
bool leadTo(Stage& stage, Button& button, const std::string& scene, SceneArgs args, Transition t) {
    const bool exists = sceneRegistry().count(scene) > 0;
    button.enabled = exists;
    button.onTap = [&stage, scene, args = std::move(args), t] { stage.open(scene, args, Leave::Discard, t); };
    return exists;
}

}  // namespace versario
