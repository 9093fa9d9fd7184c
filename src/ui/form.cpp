// The form kit.
#include "ui/form.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "rules/release.h"
#include "rules/songcreation.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The frame around a text field: a sunken pill whose outline lights up while the field has the
// keyboard. It also keeps a long text whole where it can: the field's type is set smaller, down
// to two thirds of its size, before the text is cut at the field's edges.
class FieldFrame : public Box {
public:
    // Takes the field's current size as the full size that later fits start from, so the field's
    // type must be set before its frame is made. The frame keeps a reference to the field and
    // reads it on each tick.
    FieldFrame(float x, float y, float w, float h, TextField& field)
        : Box(x, y, w, h, theme::kPanelDark, std::min(h / 2, 10.f)), field_(field), fullSize_(field.size) {
        border = 1;
    }
    void tick(double) override {
        borderColor = field_.focused ? theme::kCard : Color{1, 1, 1, 0.10f};
        // Text is measured again only when it has changed.
        if (field_.text == fitted_) return;
        fitted_ = field_.text;
        const float room = field_.w - 16;
        // The width is measured at the full size, not at the size now in use, so that the type
        // grows back when the text gets shorter.
        field_.size = sizeForWidth(fullSize_, textWidth(fitted_, field_.face, fullSize_), room, fullSize_ * 0.66f);
    }

private:
    TextField& field_;
    float fullSize_;
    std::string fitted_ = "\x01";  // never a typed text, so the first tick fits
};

}  // namespace

// Centres the text on the middle of the icon and returns the y below the taller of the two, plus
// 6. With a 20 high icon at y = 100 and a 14 high label, the label sits at 103 and the result is
// 126. The label is added last, which FormPanel::heading() relies on.
float addHeading(Node& parent, const std::string& text, const std::string& picture, float x, float y,
                 const HeadingStyle& style) {
    auto& icon = parent.add<Image>(picture, x, y, style.icon, style.icon);
    icon.color = style.color;
    auto& heading = parent.add<Label>(text, style.face, style.size, style.color);
    heading.at(x + style.icon + 5, y + style.icon / 2 - heading.h / 2);
    return y + std::max(style.icon, heading.h) + 6;
}

TextField& addFramedField(Node& parent, float x, float y, float w, const std::string& initial, const std::string& id,
                          const FieldStyle& style) {
    // The field sits at (0, 0) because its parent will be the clip, which carries the position.
    // Its own background is transparent so that the frame's pill shows instead.
    auto field = std::make_unique<TextField>(0, 0, w, style.height, initial);
    field->id = id;
    field->face = style.face;
    field->size = style.size;
    field->background = Color{0, 0, 0, 0};
    field->textColor = style.text;
    parent.add<FieldFrame>(x, y, w, style.height, *field);
    // A text longer than the field is cut at its edges.
    auto& clip = parent.add<Clip>(x, y, w, style.height);
    // The reference is taken before the move empties the pointer. The field itself stays where it
    // is on the heap, so this reference and the frame's remain valid.
    TextField& raw = *field;
    clip.adopt(std::move(field));
    return raw;
}

// ---------------------------------------------------------------------------------------------

FormPanelStyle FormPanelStyle::roomy(float t) {
    // t sets each measure between a tight and a roomy figure; addPickerScreen() passes the
    // roominess of the scene's height.
    FormPanelStyle s;
    s.padTop = between(8, 12, t);
    s.padBottom = between(10, 14, t);
    s.rowGap = between(4, 10, t);
    s.labelSize = between(9.5f, 10.5f, t);
    s.field.height = between(theme::kTouch, 46, t);
    s.field.size = between(15, 17, t);
    s.pickerHeight = between(30, 36, t);
    s.rowLabelSize = between(12, 13, t);
    return s;
}

FormPanelStyle FormPanelStyle::roomyForNames(float t) {
    FormPanelStyle style = roomy(t);
    // The picker takes 0.7 of the inner width up to 260: an inner width of 300 gives 210, one of
    // 400 gives 260. The caption gets what is left.
    style.pickerShare = 0.7f;
    style.pickerWidth = 260;
    style.picker.size = between(13.5f, 14.5f, t);
    style.picker.minSize = 10;
    return style;
}

FormPanel::FormPanel(Stage& stage, float x, float y, float w, Style style)
    : Box(x, y, w, 0, style.color, style.radius), stage_(stage), style_(style), next_(style.padTop) {
    grow();
}

// Opens a row and returns its top. next_ is the bottom of the row before, and the gap is added
// only now, because it depends on both neighbours: slack is the empty touch margin inside a row's
// edge and counts towards the gap. With a gap of 10, a slack of 4 above and 3 below, 3 is added.
// The sum stops at 0, so rows never overlap. The caller must then set next_ to the row's bottom
// and call grow().
float FormPanel::row(float slack) {
    next_ += std::max(0.f, gap_ - slack_ - slack);
    gap_ = style_.rowGap;
    slack_ = slack;
    return next_;
}

// The last row's slack counts as part of the bottom padding: with a padding of 14 and a slack of
// 5, the panel ends 9 below next_.
void FormPanel::grow() { h = next_ + std::max(0.f, style_.padBottom - slack_); }

Label& FormPanel::heading(const std::string& text, const std::string& picture) {
    const float y = next_;
    constexpr float kUnder = 6;  // what addHeading leaves under a heading
    // The space under the heading is taken off again and left pending in gap_, so that row() can
    // offset it against the next row's slack. kUnder must equal the 6 that addHeading() adds, or
    // the following row shifts.
    next_ = addHeading(*this, text, picture, style_.pad, y, style_.heading) - kUnder;
    // The cast holds only while addHeading() adds its label after the icon.
    auto& label = static_cast<Label&>(*children().back());
    gap_ = kUnder;
    slack_ = 0;
    grow();
    return label;
}

TextField& FormPanel::field(const std::string& label, const std::string& initial, const std::string& id) {
    return field(label, initial, id, style_.field);
}

TextField& FormPanel::field(const std::string& label, const std::string& initial, const std::string& id,
                            const FieldStyle& look) {
    return fieldOf(label, initial, id, look, innerWidth());
}

FormPanel::FieldWithButton FormPanel::fieldWithButton(const std::string& label, const std::string& initial,
                                                      const std::string& id, const FieldStyle& look,
                                                      const std::string& picture, const std::string& buttonId) {
    FieldWithButton out;
    const float gap = 6;
    // As wide as the field is tall, but never under a finger's touch.
    const float side = std::max(theme::kTouch, look.height);
    out.field = &fieldOf(label, initial, id, look, innerWidth() - side - gap);
    // fieldOf() has already moved next_ to the field's bottom, so the top is found by going back
    // up. The height comes from the finished field, which may be taller than look.height when its
    // caption needs room.
    const float fieldH = out.field->h, top = next_ - fieldH;
    auto& b = add<Button>(w - style_.pad - side, top, side, std::max(fieldH, theme::kTouch));
    b.id = buttonId;
    b.add<Box>(0, 0, b.w, b.h, theme::kCard, std::min(b.h / 2, 10.f));
    const float icon = std::round(std::min(b.w, b.h) * 0.46f);
    auto& image = b.add<Image>(picture, b.w / 2, b.h / 2, icon, icon);
    image.centred();
    image.color = theme::kWhite;
    // The button may reach below a field that is lower than a finger's touch; the next row must
    // clear both.
    next_ = std::max(next_, b.y + b.h);
    grow();
    out.button = &b;
    return out;
}

TextField& FormPanel::fieldOf(const std::string& label, const std::string& initial, const std::string& id,
                              const FieldStyle& look, float width) {
    // The caption belongs to the field, so that a tap on it gives the field the keyboard.
    auto caption = std::make_unique<Label>(label, Face::Bold, style_.labelSize, style_.labelColor, Align::Left,
                                           width - 20);
    caption->at(10, 3);
    const float top = 3 + caption->h;
    FieldStyle roomy = look;
    // The field grows when caption and type need more than the style's height. With size 17 and a
    // height of 44, a 13 high caption needs 16 + 22.1 + 2 = 40.1 and the field stays at 44; a 26
    // high one needs 53.1 and the field grows to that.
    roomy.height = std::max(look.height, top + look.size * 1.3f + 2);
    const float y = row();
    TextField& f = addFramedField(*this, style_.pad, y, width, initial, id, roomy);
    // Typed text starts below the caption, which lies inside the field.
    f.textTop = top;
    f.adopt(std::move(caption));
    next_ = y + roomy.height;
    grow();
    return f;
}

ArrowPicker& FormPanel::picker(const std::string& label, const std::string& name, std::vector<std::string> values,
                               size_t index) {
    return picker(label, name, std::move(values), index, style_.picker);
}

ArrowPicker& FormPanel::picker(const std::string& label, const std::string& name, std::vector<std::string> values,
                               size_t index, const ArrowPickerStyle& look) {
    const float pw = std::min(style_.pickerWidth, innerWidth() * style_.pickerShare), ph = style_.pickerHeight;
    const float px = w - style_.pad - pw;
    // The caption is made before its position is known, because its measured height, which may
    // span several lines, goes into the row's height.
    auto& caption = add<Label>(label, Face::Bold, style_.rowLabelSize, style_.rowLabelColor, Align::Left,
                               px - style_.pad - 6);
    const float rowH = std::max({ph, caption.h, theme::kTouch});
    // The row is at least a touch high, while the visible parts may be lower; the difference is
    // passed as slack, so the rows do not look too far apart. In a 44 high row, a 30 high pill
    // with a 14 high caption leaves 7 above and below.
    const float y = row((rowH - std::max(ph, caption.h)) / 2);
    caption.at(style_.pad + 2, y + (rowH - caption.h) / 2);
    auto& p = add<ArrowPicker>(stage_, name, std::move(values), index, px, y + (rowH - ph) / 2, pw, ph, look);
    next_ = y + rowH;
    grow();
    return p;
}

ArrowPicker& FormPanel::widePicker(const std::string& label, const std::string& name, std::vector<std::string> values,
                                   size_t index) {
    return widePicker(label, name, std::move(values), index, style_.picker);
}

ArrowPicker& FormPanel::widePicker(const std::string& label, const std::string& name, std::vector<std::string> values,
                                   size_t index, const ArrowPickerStyle& look) {
    float y = row();
    auto& caption = add<Label>(label, Face::Bold, style_.labelSize, style_.labelColor, Align::Left, innerWidth() - 2);
    caption.at(style_.pad + 2, y);
    // The arrows reach above and below a slim pill: it stands clear of its label by that much.
    const float ph = style_.pickerHeight, slack = std::max(0.f, theme::kTouch - ph) / 2;
    y += caption.h + 2 + slack;
    auto& p = add<ArrowPicker>(stage_, name, std::move(values), index, style_.pad, y, innerWidth(), ph, look);
    next_ = y + ph + slack;
    slack_ = slack;
    grow();
    return p;
}

ArrowPicker& FormPanel::widePicker(const std::string& name, std::vector<std::string> values, size_t index) {
    const float ph = style_.pickerHeight, slack = std::max(0.f, theme::kTouch - ph) / 2;
    // With no label there is slack on both sides: row() takes it off the gap, and adding it again
    // puts the pill in the middle of its touch area. The slack_ that row() stored also holds for
    // the lower edge.
    const float y = row(slack) + slack;
    auto& p = add<ArrowPicker>(stage_, name, std::move(values), index, style_.pad, y, innerWidth(), ph, style_.picker);
    next_ = y + ph + slack;
    grow();
    return p;
}

Label& FormPanel::fixed(const std::string& label, const std::string& text, const std::string& id) {
    const float pw = std::min(style_.pickerWidth, innerWidth() * style_.pickerShare), ph = style_.pickerHeight;
    const float px = w - style_.pad - pw;
    auto& caption = add<Label>(label, Face::Bold, style_.rowLabelSize, style_.rowLabelColor, Align::Left,
                               px - style_.pad - 6);
    auto& value = add<Label>(text, style_.picker.face, style_.picker.size, style_.picker.text, Align::Center, pw);
    value.id = id;
    // Uses the same columns as picker(), so that both kinds of row line up, but no touch height is
    // needed because there is nothing to tap.
    const float rowH = std::max({ph, caption.h, value.h});
    const float y = row();
    caption.at(style_.pad + 2, y + (rowH - caption.h) / 2);
    value.at(px, y + (rowH - value.h) / 2);
    next_ = y + rowH;
    grow();
    return value;
}

// ---------------------------------------------------------------------------------------------

GuestsPanel addGuestsPanel(Scene& scene, float x, float w, const FormPanelStyle& style, const std::string& heading,
                           const FeatSlot& first, const FeatSlot& second, const std::vector<std::string>& names,
                           std::function<void(int slot, size_t index)> onChange) {
    GuestsPanel out;
    // Added at y = 0; the height follows from the rows put in below.
    out.panel = &scene.add<FormPanel>(scene.stage(), x, 0, w, style);
    out.panel->heading(heading, "images/feat.png");
    for (int slot : {1, 2}) {
        const FeatSlot& feat = slot == 1 ? first : second;
        const std::string label = slot == 1 ? "FEAT 1" : "FEAT 2";
        const std::string name = slot == 1 ? "feat1" : "feat2";
        // A preset guest is shown as plain text, and no picker is entered in out.pickers for that
        // slot.
        if (feat.preset) {
            out.panel->fixed(label, feat.presetName, name);
            continue;
        }
        ArrowPicker& picker = out.panel->picker(label, name, names, 0);
        // The callback and the slot number are captured by value, because the picker calls them
        // long after this function has returned. Slots count from 1, the pickers array from 0.
        picker.onChange = [onChange, slot](size_t i) { onChange(slot, i); };
        out.pickers[static_cast<size_t>(slot - 1)] = &picker;
    }
    return out;
}

ActionButton addActionButton(Node& parent, float cx, float y, float w, float h, const std::string& caption,
                             const std::string& picture, const std::string& id) {
    ActionButton out;
    auto& row = parent.add<Node>(0, y, parent.w, h + 8);
    auto& glow = row.add<Box>(cx, (h + 8) / 2, w + 8, h + 8, theme::kCard.withAlpha(0.18f), (h + 8) / 2);
    glow.centred();
    auto& button = row.add<Button>(cx, 4, w, h);
    button.anchored(0.5f, 0);
    button.id = id;
    // The deeper card blue: white words on it read at better than 4.5:1.
    button.add<Box>(0, 0, w, h, theme::kCardDark, h / 2);
    auto& text = button.add<Label>(caption, Face::Bold, std::round(h * 0.38f), theme::kWhite);
    const float iconSize = std::round(h / 2), gap = 8;
    const float total = iconSize + gap + text.w;
    auto& icon = button.add<Image>(picture, (w - total) / 2, (h - iconSize) / 2, iconSize, iconSize);
    icon.color = theme::kWhite;
    text.at(icon.x + iconSize + gap, (h - text.h) / 2);
    out.row = &row;
    out.button = &button;
    return out;
}

// ---------------------------------------------------------------------------------------------

CostLine::CostLine(Stage& stage, std::string before, int64_t cost, float cx, float cy, float w, Style style)
    : Node(cx, cy, w, 0), stage_(stage), before_(std::move(before)), cost_(cost), style_(style), rest_(style.rest) {
    centred();
    text_ = &add<Label>(before_ + std::to_string(cost_), style_.face, style_.size, style_.rest, Align::Center);
    text_->fixWidth(w);
    text_->measure();
    h = text_->h;
    // The shake turns the figure about its middle.
    text_->centred().at(w / 2, h / 2);
}

// Flashes a changed figure and fades it back to its resting colour; an unchanged cost returns
// early and causes no flash.
void CostLine::show(int64_t cost) {
    if (cost == cost_) return;
    cost_ = cost;
    text_->setText(before_ + std::to_string(cost_));
    Clock& clock = stage_.clock();
    // Ends an earlier fade or shake, which would otherwise go on writing to the label. A shake
    // stopped midway leaves the text tilted, hence the rotation is set back to 0.
    clock.stopTweens(*text_);
    text_->rotation = 0;
    text_->color = style_.flash;
    TweenSpec back;
    back.prop = TweenProp::Color;
    back.to[0] = style_.rest.r, back.to[1] = style_.rest.g, back.to[2] = style_.rest.b, back.to[3] = style_.rest.a;
    back.ms = style_.flashMs;
    // The tween has no delay and reads its start colour inside this call, so the flash colour must
    // already be set.
    clock.tween(*text_, back);
}

void CostLine::setOutOfReach(bool outOfReach) {
    const Color rest = outOfReach ? theme::kWarning : rest_;
    if (rest == style_.rest) return;
    // At rest the line takes it at once; a flash started after this ends on it.
    if (text_->color == style_.rest) text_->color = rest;
    style_.rest = rest;
}

void CostLine::deny() {
    stage_.clock().stopTweens(*text_);
    // A fade stopped midway would leave the figure in a colour between flash and rest.
    text_->color = style_.rest;
    denyShake(stage_, *text_);
}

CostFooter addCostFooter(Scene& scene, const std::string& costText, int64_t cost, std::function<void()> onBack,
                         const std::string& caption, const std::string& picture, const std::string& id,
                         std::function<void()> onAction) {
    CostFooter out;
    const float cy = scene.h - 32;
    out.back = &addBackButton(scene, std::move(onBack));
    out.back->x = theme::kMargin + out.back->w / 2;
    const float actionW = 92, actionH = 40;
    const float actionX = scene.w - theme::kMargin - actionW / 2;
    // Noted before onAction is moved from, and used for both the layout and the early return.
    const bool hasAction = static_cast<bool>(onAction);
    // Between the two buttons; with no main button, in the middle of the screen.
    const float left = out.back->x + out.back->w / 2 + 6;
    // Without an action the right edge mirrors the left one: in a 360 wide scene with left = 100,
    // right is 260 and the cost is centred at 180.
    const float right = hasAction ? actionX - actionW / 2 - 6 : scene.w - left;
    out.cost = &scene.add<CostLine>(scene.stage(), costText, cost, (left + right) / 2, cy, right - left);
    if (!hasAction) return out;
    // Half the button's height and the 4 above it in its row are taken off, so that the button's
    // middle falls on cy, level with the cost.
    ActionButton action = addActionButton(scene, actionX, cy - actionH / 2 - 4, actionW, actionH, caption, picture, id);
    action.button->onTap = std::move(onAction);
    out.action = action.button;
    return out;
}

std::optional<PickerScreen> addPickerScreen(Scene& scene, const PickerScreenSpec& spec) {
    addBackground(scene);
    Button& back = addBackButton(scene, spec.onBack);
    ScreenTitle& title = addScreenTitle(scene, spec.title, spec.picture);
    if (spec.names.empty()) {
        // The note says what would fill the screen, where an empty list says it.
        const float top = underTitle(title, scene.h), bottom = scene.h - kBackBand;
        addEmptyNote(scene, spec.picture, spec.emptyText, scene.w / 2, top + (bottom - top) * 0.25f,
                     scene.w - 4 * theme::kMargin);
        return std::nullopt;
    }
    const float t = roominess(scene.h);
    Column col(scene, title, kBackBand, 400);
    back.x = col.left() + back.w / 2;
    Button& accept = addAcceptButton(scene, spec.onAccept);
    accept.x = col.left() + col.width() - accept.w / 2;
    FootNote& note = scene.add<FootNote>(scene.w / 2, back.y, accept.x - back.x - back.w - 12);
    auto style = FormPanel::Style::roomy(t);
    style.picker.minSize = 10;
    auto& panel = scene.add<FormPanel>(scene.stage(), col.left(), 0, col.width(), style);
    ArrowPicker& picker = panel.widePicker(spec.name, spec.names, 0);
    return PickerScreen{col, t, &title, &panel, &picker, &note};
}

// Turns the outcome of a release into what the player sees. Only a successful one opens another
// screen; the others leave the player here with a note, a message, the caller's own reaction or,
// for notAvailable, nothing at all.
void answerRelease(Scene& scene, const ReleaseResult& result, FootNote& note,
                   const std::function<void()>& onTrackCount) {
    switch (result.outcome) {
        case ReleaseOutcome::released:
            showInterstitialIfLoaded(scene.stage());
            scene.stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
            return;
        case ReleaseOutcome::contractFull:
            note.show(contractFullText(result.kind));
            return;
        case ReleaseOutcome::trackCount:
            // The callback is optional, and calling an empty std::function would throw.
            if (onTrackCount) onTrackCount();
            return;
        case ReleaseOutcome::failed:
            showNotSaved(scene.stage(), scene.lang());
            return;
        case ReleaseOutcome::notAvailable:
            return;
    }
}

}  // namespace versario
