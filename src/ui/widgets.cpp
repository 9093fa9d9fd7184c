// Shared screen pieces.
#include "ui/widgets.h"

#include <algorithm>

#include "data/common.h"
#include "data/db.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/text.h"
#include "ui/textfit.h"

namespace versario {

void addBackground(Scene& scene) {
    const float W = scene.w, H = scene.h;
    scene.add<Box>(0, 0, W, H, theme::kBackground);
    // The gradient ends in the plain background colour, so no edge shows where it stops, at 45% of
    // the height.
    scene.add<Gradient>(0, 0, W, H * 0.45f, theme::kBackgroundTop, theme::kBackground);
}

namespace {
// Cash reads the same whatever its sign ("$-1,234"); a debt is drawn in red.
Color cashColour(int64_t value) { return value < 0 ? theme::kDeny : theme::kMoney; }
}  // namespace

// Only the text and the colour change here. The type size that addHeaderBar settled on stays, and
// the date and cash are not fitted to each other again.
void HeaderBar::setCash(int64_t value) {
    if (!cash) return;
    cash->setText("$" + formatThousands(static_cast<double>(value)));
    cash->color = cashColour(value);
}

void HeaderBar::setEnergy(int64_t value) {
    if (!energy) return;
    energy->setText(std::to_string(value));
}

HeaderBar addHeaderBar(Scene& scene, Lang lang, int week, int year, int64_t cash, int64_t energy, bool showDate,
                       float middleRoom) {
    HeaderBar bar;
    const float W = scene.w;
    auto& root = scene.add<Node>(0, 0, W, kHeaderHeight);
    bar.root = &root;
    root.add<Box>(0, 0, W, kHeaderHeight, Color::hex(0x0d0f16, 0.85f));
    root.add<Box>(0, kHeaderHeight - 1, W, 1, Color{1, 1, 1, 0.06f});
    if (showDate) {
        auto& date = root.add<Label>(dateText(lang, week, year), Face::Bold, 13, theme::kText);
        // The date is placed by its top edge, unlike the right-hand figures, which are anchored by
        // their middle. Its y therefore depends on its height and has to be worked out again after
        // a change of size.
        date.at(theme::kMargin, (kHeaderHeight - date.h) / 2);
        bar.date = &date;
    }
    // Right side, from the right edge: energy figure, energy icon, gap, cash.
    auto& energyText = root.add<Label>(std::to_string(energy), Face::Bold, 13, theme::kEnergy);
    energyText.anchored(1, 0.5f).at(W - theme::kMargin, kHeaderHeight / 2);
    auto& icon = root.add<Image>("images/energy.png", 0, 0, 12, 12);
    icon.color = theme::kEnergy;
    // Distances count from the right margin. On a scene 360 wide the energy figure ends at 348,
    // the icon spans 302 to 314 and the cash ends at 294, which leaves 34 units for the energy
    // figure and 8 between icon and cash.
    icon.anchored(1, 0.5f).at(W - theme::kMargin - 34, kHeaderHeight / 2);
    auto& cashText = root.add<Label>("$" + formatThousands(static_cast<double>(cash)), Face::Bold, 13, cashColour(cash));
    cashText.anchored(1, 0.5f).at(W - theme::kMargin - 54, kHeaderHeight / 2);
    bar.energy = &energyText;
    bar.cash = &cashText;
    // A long month beside a long figure: both are set smaller, until the room asked for between
    // them is free (a figure in the billions and a long month still fit a small phone).
    if (bar.date && middleRoom > 0) {
        // The cash is anchored by its right end, so its x is where the figure stops. At 294, with
        // a margin of 12 and a middleRoom of 60, date and cash may take 222 together.
        const float room = cashText.x - theme::kMargin - middleRoom;
        const float minSize = 10.5f;
        shrinkPairToFit(*bar.date, cashText, room, minSize);
        // The smaller date is less tall, so it is centred again; the cash stays centred through
        // its anchor.
        bar.date->y = (kHeaderHeight - bar.date->h) / 2;
    }
    return bar;
}

const std::array<const char*, 6>& tabScenes() {
    // The order is the order of the tabs from left to right. Each name serves as the scene to
    // open, the picture's file name and the end of the button's id, so renaming one touches all
    // three.
    static const std::array<const char*, 6> tabs = {"home", "settings", "third", "studio", "actions", "options"};
    return tabs;
}

void addTabBar(Scene& scene, const std::string& current) {
    const auto& kTabs = tabScenes();
    const float W = scene.w, H = scene.h;
    auto& bar = scene.add<Node>(0, H - kTabBarHeight, W, kTabBarHeight);
    bar.add<Box>(0, 0, W, kTabBarHeight, Color::hex(0x0d0f16, 0.95f));
    bar.add<Box>(0, 0, W, 1, Color{1, 1, 1, 0.07f});
    Stage& stage = scene.stage();
    for (int i = 0; i < 6; ++i) {
        const std::string tab = kTabs[i];
        // Six centres 50 apart lie evenly about the middle, since 2.5 is the mean of 0 to 5. At a
        // width of 360 they run from 55 to 305, and buttons 46 wide leave 4 between neighbours.
        const float cx = W / 2 + (i - 2.5f) * 50;
        const bool here = tab == current;
        if (here) {
            // The tab shown: its icon drawn a second time under the button, as a glow.
            auto& glow = bar.add<Box>(cx, kTabBarHeight / 2, 42, 36, theme::kCard.withAlpha(0.18f), 12);
            glow.centred();
            // The copy is 30 wide against the icon's 26 and sits one unit lower, so its rim shows
            // around the icon.
            auto& under = bar.add<Image>("images/" + tab + ".png", cx, kTabBarHeight / 2 + 1, 30, 30);
            under.centred();
            under.color = theme::kCard.withAlpha(0.55f);
        }
        auto& b = bar.add<Button>(cx, kTabBarHeight / 2, 46, kTabBarHeight);
        b.centred();
        b.id = "tab-" + tab;
        auto& icon = b.add<Image>("images/" + tab + ".png", 23, kTabBarHeight / 2, 26, 26);
        icon.centred();
        icon.color = here ? theme::kCard : theme::kMuted;
        // A tab whose screen is not in this build yet is shown dimmed and takes no touch.
        b.enabled = here || sceneRegistry().count(tab) > 0;
        // The name and the flag are captured by value because both are gone once the loop moves
        // on. The stage is held by reference and must outlive the button.
        b.onTap = [&stage, tab, here] {
            if (here) return;  // the tab already shown stays as it is
            stage.open(tab);
        };
    }
}

Button& addBackButton(Scene& scene, std::function<void()> onTap, float bottomGap) {
    const float size = 40;
    // bottomGap is measured to the button's lower edge while the position is its centre: in a
    // scene 800 tall, a gap of 20 puts the centre at 760.
    auto& b = scene.add<Button>(scene.w / 2, scene.h - bottomGap - size / 2, size, size);
    b.centred();
    b.id = "back";
    b.add<Box>(0, 0, size, size, theme::kPanelLight, size / 2);
    auto& icon = b.add<Image>("images/back.png", size / 2, size / 2, 26, 26);
    icon.centred();
    b.onTap = std::move(onTap);
    return b;
}

Button& addCornerBackButton(Scene& scene, std::function<void()> onTap, float bottomGap) {
    Button& b = addBackButton(scene, std::move(onTap), bottomGap);
    // The button is placed by its centre, so half its width is added to bring its left edge to the
    // margin.
    b.x = theme::kMargin + b.w / 2;
    return b;
}

Button& addAcceptButton(Scene& scene, std::function<void()> onTap, float bottomGap) {
    const float size = 40;
    // Mirrors the corner back button: at a width of 360 its centre is at 328, as far from the
    // right side as 32 is from the left.
    auto& b = scene.add<Button>(scene.w - theme::kMargin - size / 2, scene.h - bottomGap - size / 2, size, size);
    b.centred();
    b.id = "accept";
    b.add<Box>(0, 0, size, size, theme::kCard, size / 2);
    auto& icon = b.add<Image>("images/accept.png", size / 2, size / 2, 26, 26);
    icon.centred();
    b.onTap = std::move(onTap);
    return b;
}

namespace {

// The fade and the chevron at the foot of a scrolling page, shown only while the page goes on
// below what the view shows: at its end the last row stands clear.
class ScrollCue : public Node {
public:
    ScrollCue(const ScrollView& list, float height, Color ground)
        : Node(list.x, list.y + list.h - height, list.w, height), list_(list) {
        add<Gradient>(0, 0, w, h, ground.withAlpha(0), ground);
        // Astride the view's lower edge in the middle: half of it over the fade, where the rows
        // are faint already, half over the band beneath (above the back button, between tabs).
        const float chip = 22;
        chip_ = &add<Box>(w / 2, h - 2, chip, chip, theme::kPanelLight, chip / 2);
        chip_->anchored(0.5f, 0.5f);
        chip_->border = 1;
        chip_->borderColor = theme::kCard.withAlpha(0.6f);
        auto& chevron = chip_->add<Image>("images/arrowright.png", chip / 2, chip / 2 + 1, 16, 16);
        chevron.centred();
        chevron.rotation = 90;
        chevron.color = theme::kText;
        chip_->visible = height >= chip / 2 + 2;
        update();
    }
    void tick(double) override { update(); }

private:
    void update() {
        const float below = list_.contentLength() - list_.offset() - list_.h;
        opacity = below > 1 ? 1 : 0;
    }
    const ScrollView& list_;
    Box* chip_ = nullptr;
};

}  // namespace

void addListFade(Node& parent, const ScrollView& list, float height, Color ground) {
    parent.add<ScrollCue>(list, height, ground);
}

void addEmptyNote(Node& parent, const std::string& picture, const std::string& text, float cx, float y, float width) {
    // The picture at its own size's 1.1x: a 28-unit picture stays sharp at every scale.
    constexpr float kSide = 31;
    auto& icon = parent.add<Image>(picture, cx, y, kSide, kSide);
    icon.anchored(0.5f, 0);
    icon.color = theme::kFaint;
    auto& note = parent.add<Label>(text, Face::Text, 13, theme::kMuted, Align::Center, width);
    note.anchored(0.5f, 0).at(cx, y + kSide + 10);
}

Box& addPanel(Node& parent, float x, float y, float w, float h, Color color, float radius) {
    return parent.add<Box>(x, y, w, h, color, radius);
}

void drawPriceButton(Button& b, const std::string& caption, bool affordable, float pillHeight, float size,
                     float minSize) {
    const float pillH = std::min(pillHeight, b.h);
    auto& pill = b.add<Box>(0, (b.h - pillH) / 2, b.w, pillH, affordable ? theme::kBuy : theme::kPanelLight, pillH / 2);
    if (!affordable) {
        pill.border = 1;
        pill.borderColor = theme::kWarning.withAlpha(0.55f);
    }
    auto& words = b.add<Label>(caption, Face::Bold, size, affordable ? theme::kOnBuy : theme::kWarning, Align::Center);
    const float inner = b.w - 14;
    fitOneLine(words, inner, minSize);
    words.fixWidth(inner).at(7, (b.h - words.h) / 2);
}

Button& addWideButton(Node& parent, float x, float y, float w, float h, const std::string& caption, Color body,
                      const std::string& subline, Color captionColor) {
    auto& b = parent.add<Button>(x, y, w, h);
    // The corner radius is held to half the height, so a button 20 tall gets 10 rather than 12.
    b.add<Box>(0, 0, w, h, body, std::min(12.f, h / 2));
    auto& top = b.add<Label>(caption, Face::Bold, 15, captionColor, Align::Center, w - 16);
    top.x = 8;
    if (subline.empty()) {
        top.y = (h - top.h) / 2;
    } else {
        auto& sub = b.add<Label>(subline, Face::Text, 11, theme::kMuted, Align::Center, w - 16);
        sub.x = 8;
        // Caption and subline are centred as one block, using their heights after wrapping. In a
        // button 44 tall, heights of 18 and 14 put the caption at 6 and the subline at 24.
        const float total = top.h + sub.h;
        top.y = (h - total) / 2;
        sub.y = top.y + top.h;
    }
    return b;
}

Button& addIconButton(Node& parent, float cx, float cy, float size, const std::string& picture, const std::string& id,
                      Color tint, Color body) {
    auto& b = parent.add<Button>(cx, cy, size, size);
    b.centred();
    b.id = id;
    b.add<Box>(0, 0, size, size, body, size / 2);
    auto& icon = b.add<Image>(picture, size / 2, size / 2, size * 0.6f, size * 0.6f);
    icon.centred();
    icon.color = tint;
    return b;
}

Label& addCentredLabel(Node& parent, const std::string& text, float cx, float y, Face face, float size, Color color,
                       float wrap) {
    auto& l = parent.add<Label>(text, face, size, color, Align::Center, wrap);
    l.anchored(0.5f, 0).at(cx, y);
    return l;
}

// ---------------------------------------------------------------------------------------------

ArrowPicker::ArrowPicker(Stage& stage, const std::string& name, std::vector<std::string> values, size_t index,
                         float x, float y, float w, float h, const ArrowPickerStyle& style)
    : Node(x, y, w, h),
      stage_(stage),
      values_(std::move(values)),
      index_(index < values_.size() ? index : 0),
      size_(style.size),
      minSize_(style.minSize),
      oneSize_(style.oneSize) {
    add<Box>(0, 0, w, h, style.pill, h / 2);
    // Each arrow sits in the pill's rounded end; on a slim picker its button reaches further in
    // towards the value, and above and below the pill, so that it is still big enough for a finger.
    const float touchW = std::max(h, 44.f), touchH = std::max(h, theme::kTouch);
    auto arrow = [&](const std::string& picture, bool left, const std::string& id, int delta) {
        // With a pill 28 tall the button is 44 by 40 and starts at -6, so it reaches 6 units past
        // the pill above and below.
        auto& b = add<Button>(left ? 0 : w - touchW, (h - touchH) / 2, touchW, touchH);
        b.id = name + id;
        // The icon's place is relative to its button. On both sides it comes out h / 2 from the
        // pill's end, however far the button reaches inwards.
        auto& icon = b.add<Image>(picture, left ? h / 2 : touchW - h / 2, touchH / 2, h * 0.5f, h * 0.5f);
        icon.centred();
        icon.color = style.arrows;
        // The handler keeps a pointer to the picker, so the picker must stay at one address; the
        // button is its own child.
        b.onTap = [this, delta] { step(delta); };
    };
    arrow("images/arrowleft.png", true, "-left", -1);
    arrow("images/arrowright.png", false, "-right", +1);
    label_ = &add<Label>("", style.face, style.size, style.text, Align::Center);
    // The value gets what is left between two ends of width h: a pill 200 by 30 leaves 140,
    // starting at 30.
    label_->fixWidth(w - 2 * h);
    label_->x = h;
    // The shared size has to be known first, because show cuts the text at the label's current
    // size.
    shareSize();
    show(false);
}

void ArrowPicker::show(bool fade) {
    const std::string text = values_.empty() ? std::string() : values_[index_];
    // There are three ways to set a value: at the one size shared by the whole set, at a size of
    // its own down to minSize_, or at the style's size with no fitting. The shared size takes
    // precedence when both options are set.
    if (oneSize_) {
        label_->setText(ellipsized(text, label_->face, label_->size, label_->w - 4));
    } else if (minSize_ > 0) {
        fit(text);
    } else {
        label_->setText(text);
    }
    // Done after the text is set, since a smaller size or a second line changes the label's
    // height.
    label_->y = (h - label_->h) / 2;
    // The new value fades in from faint rather than from nothing, so it is on the screen (and
    // readable by the driver) from the very press on.
    if (fade) fadeIn(stage_, *label_, 300, 0.25f);
}

void ArrowPicker::fit(const std::string& text) {
    const float width = label_->w, room = width - 4;
    // Measured at the style's full size, not at the label's present one, which may still be the
    // reduced size of the previous value.
    const float natural = textWidth(text, label_->face, size_);
    label_->size = sizeForWidth(size_, natural, room, minSize_);
    // Wrapping is needed only when minSize_ stopped the shrinking. With size_ 16, natural 200,
    // room 136 and a minimum of 12, the size is 12 and the width about 150, so the text wraps.
    label_->wrap = natural * label_->size / size_ > room ? width : 0;
    label_->setText(text);
    // Size and wrap were assigned directly, and setting an unchanged text would not lay it out
    // again, so the label is measured here before its height is judged.
    label_->measure();
    // More lines than the pill holds: the longest beginning that fits, and an ellipsis.
    limitHeight(*label_, h);
}

void ArrowPicker::step(int delta) {
    if (values_.empty()) return;
    const long n = static_cast<long>(values_.size());
    // The remainder of a negative number is negative in C++, hence the added n: from index 0 of 5,
    // a step of -1 gives -1, then 4. The casts to a signed type keep 0 - 1 from wrapping round.
    index_ = static_cast<size_t>(((static_cast<long>(index_) + delta) % n + n) % n);
    show(true);
    // Called last, so the handler finds the new index and the new label in place. Only the arrows
    // report a change; select and setValues do not.
    if (onChange) onChange(index_);
}

void ArrowPicker::select(size_t index) {
    // An index out of range is ignored, and choosing the current value again does not restart the
    // fade.
    if (index >= values_.size() || index == index_) return;
    index_ = index;
    show(true);
}

void ArrowPicker::setValues(std::vector<std::string> values, size_t index) {
    values_ = std::move(values);
    // An index beyond the new values falls back to the first. The shared size is then worked out
    // again before the value is shown, as its length may differ from the old ones.
    index_ = index < values_.size() ? index : 0;
    shareSize();
    show(true);
}

void ArrowPicker::shareSize() {
    if (!oneSize_) return;
    // Starts from the style's size each time, so shorter new values can bring the type back up.
    // The floor of 1 covers a minSize_ of 0, which would otherwise let the size reach zero.
    label_->size = sharedOneLineSize(values_, label_->face, size_, label_->w - 4, std::max(minSize_, 1.f));
    label_->wrap = 0;
}

// ---------------------------------------------------------------------------------------------

ChooserList addChooserList(Scene& scene, const std::string& headingPicture, std::function<void()> onBack,
                           const std::string& title) {
    ChooserList out;
    // The two row functions below share ownership of the rows, so these live on after the returned
    // ChooserList is gone. A deque keeps references to its elements valid when more are added at
    // the end.
    out.rows = std::make_shared<std::deque<ChooserRow>>();
    ListScreen spec;
    spec.heading = headingPicture;
    spec.title = title;
    spec.row = [rows = out.rows](Node& row, size_t i) {
        const ChooserRow& r = (*rows)[i];
        Button& b = addRowButton(row, r.caption, r.subline, r.onTap, r.subline.empty() ? 46 : 56, r.sublineFace);
        b.id = r.id;
        b.enabled = r.enabled;
        if (!r.enabled) b.opacity = 0.42f;  // a row that cannot be chosen is drawn grey
    };
    // These heights must match the ones given to addRowButton above, or the buttons and the list's
    // spacing would disagree.
    spec.rowHeight = [rows = out.rows](size_t i) { return (*rows)[i].subline.empty() ? 46.f : 56.f; };
    spec.onBack = std::move(onBack);
    out.list = &addListScreen(scene, std::move(spec));
    return out;
}

ChooserRow& addChooserRow(ChooserList& list, const std::string& caption, const std::string& subline,
                          std::function<void()> onTap) {
    // The row starts enabled and with an empty id. The caller sets these and the subline's face
    // through the returned reference, which stays valid as further rows are added.
    list.rows->push_back(ChooserRow{caption, subline, std::move(onTap), "", true});
    // The count is raised only after the row is stored, so the list is never told of an index the
    // deque does not have.
    list.list->setCount(list.rows->size());
    return list.rows->back();
}

// ---------------------------------------------------------------------------------------------

namespace {
// The colours figures had before a shake that is still swinging, so that a second shake begun
// mid-swing does not take a half-red colour for the figure's own.
struct Shaking {
    // Expires with the figure. The node pointer is only compared, never followed, and without this
    // check a new node at the same address could inherit a dead figure's colour.
    std::weak_ptr<int> alive;
    const Node* node;
    Color rest;
    double until;  // when its swing is over
};
std::vector<Shaking>& shaking() {
    static std::vector<Shaking> list;
    return list;
}
}  // namespace

void shakeRefused(Stage& stage, const HeaderBar& header, Refusal refusal) {
    // A refusal over something else, or a header without that figure, leaves nothing to shake.
    Label* figure = refusal == Refusal::cash ? header.cash : refusal == Refusal::energy ? header.energy : nullptr;
    if (figure) denyShake(stage, *figure);
}

void denyShake(Stage& stage, Node& figure) {
    Clock& clock = stage.clock();
    auto& list = shaking();
    const double now = clock.now();
    // Finished swings are dropped before the lookup, so a figure whose colour has changed since
    // its last shake is recorded with its new colour.
    std::erase_if(list, [now](const Shaking& s) { return s.alive.expired() || now >= s.until; });
    auto known = std::find_if(list.begin(), list.end(), [&](const Shaking& s) { return s.node == &figure; });
    // A figure still swinging keeps its first record. A second shake at 200 ms finds it nearly
    // red, yet goes back to the colour from before the first, and its end moves to 620.
    if (known == list.end()) known = list.insert(list.end(), {figure.token(), &figure, figure.color, 0});
    known->until = now + 420;
    const Color base = known->rest;
    clock.stopTweens(figure);
    // Colour and angle are put back before the new tweens start, because the stopped ones may have
    // left them half way. A figure is taken to stand upright at rest.
    figure.color = base;
    figure.rotation = 0;
    // The colour swings to red and back within 420 ms.
    TweenSpec toRed;
    toRed.prop = TweenProp::Color;
    toRed.to[0] = theme::kDeny.r, toRed.to[1] = theme::kDeny.g, toRed.to[2] = theme::kDeny.b, toRed.to[3] = base.a;
    toRed.ms = 210;
    clock.tween(figure, toRed);
    TweenSpec back;
    back.prop = TweenProp::Color;
    back.to[0] = base.r, back.to[1] = base.g, back.to[2] = base.b, back.to[3] = base.a;
    back.ms = 210;
    // Waits for the swing to red to end. The two halves of 210 ms make up the 420 that the
    // record's end time counts on.
    back.delay = 210;
    clock.tween(figure, back);
    // At the same time it wobbles: +5, then -5, then back to 0 degrees, 100 ms each.
    const float angles[3] = {5, -5, 0};
    for (int i = 0; i < 3; ++i) {
        TweenSpec turn;
        turn.prop = TweenProp::Rotation;
        turn.to[0] = angles[i];
        turn.ms = 100;
        // The turns start at 0, 100 and 200 ms and end at 300, well before the colour is back.
        turn.delay = 100.0 * i;
        turn.ease = Ease::Linear;
        clock.tween(figure, turn);
    }
}

void fadeIn(Stage& stage, Node& node, double ms, float from) {
    node.opacity = from;
    TweenSpec fade;
    fade.prop = TweenProp::Opacity;
    fade.to[0] = 1;
    fade.ms = ms;
    // A fade still running on the node would otherwise go on changing the same opacity. The new
    // one ends at 1 whatever the opacity was before.
    stage.clock().stopTweens(node);
    stage.clock().tween(node, fade);
}

void showNotSaved(Stage& stage, Lang lang) {
    // The database is asked only when the stage has one. A missing database, or one that recorded
    // no failure, counts as other, so the alert still has a sentence to show.
    StorageFailure failure = stage.services().db ? stage.db().lastStorageFailure() : StorageFailure::other;
    if (failure == StorageFailure::none) failure = StorageFailure::other;
    stage.alerts().show({kCommon.get(lang, common::kCannotSave), kCommon.get(lang, storageSentence(failure)),
                         {kCommon.get(lang, common::kOk)}},
                        [](int) {});
}

void showInterstitialIfLoaded(Stage& stage) {
    AdService* ads = stage.services().ads;
    // Does nothing when there is no ad service or no ad is ready; it neither waits nor starts a
    // load.
    if (ads && ads->isLoaded(AdUnit::Interstitial)) ads->show(AdUnit::Interstitial);
}

}  // namespace versario
