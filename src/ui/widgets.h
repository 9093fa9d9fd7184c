// The shared pieces of every screen: background, header bar, tab bar, back button, panels and
// buttons, the arrow picker, the chooser list, the deny shake and the interstitial hook.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/lang.h"
#include "rules/refusal.h"
#include "ui/node.h"
#include "ui/stage.h"
#include "ui/theme.h"

namespace versario {

class ListView;

// The dark screen background with its soft top glow, filling the scene.
void addBackground(Scene& scene);

// Header bar: the date on the left; cash (green, red below zero) and energy (blue) on the right.
struct HeaderBar {
    Node* root = nullptr;
    Label* date = nullptr;
    Label* cash = nullptr;
    Label* energy = nullptr;
    void setCash(int64_t cash);
    void setEnergy(int64_t energy);
};
// showDate false leaves only cash and energy (the music-video screen). middleRoom keeps that much
// free between the date and the cash (for a button there), setting both smaller when they are long.
// Cash is green, and red when negative.
HeaderBar addHeaderBar(Scene& scene, Lang lang, int week, int year, int64_t cash, int64_t energy,
                       bool showDate = true, float middleRoom = 0);
constexpr float kHeaderHeight = 36;

// The six tabs across the bottom; current is the scene name of the tab shown.
void addTabBar(Scene& scene, const std::string& current);
// The scenes of the six tabs, left to right.
const std::array<const char*, 6>& tabScenes();
constexpr float kTabBarHeight = 52;

// The back button at the bottom centre (id "back").
Button& addBackButton(Scene& scene, std::function<void()> onTap, float bottomGap = 12);
// The back button at the bottom left, for a screen that shows something of its own at the foot's
// middle or right.
Button& addCornerBackButton(Scene& scene, std::function<void()> onTap, float bottomGap = 12);
// The accept button (id "accept"): the back button's twin in the card blue, at the bottom right of
// a form whose back button stands at the left.
Button& addAcceptButton(Scene& scene, std::function<void()> onTap, float bottomGap = 12);
// The band at the foot of a screen that the back button stands in: content ends above it.
constexpr float kBackBand = 68;

// The cue that a scrolling page goes on below: while there is more under the view's lower edge, a
// soft fade over its last units (rows cut by the edge fade into the ground instead of ending in a
// hard line) and a small round chevron astride the middle of its lower edge; at the page's end
// neither shows. Add it after the page's content, over the view, in a parent that shares the view's
// coordinates.
void addListFade(Node& parent, const ScrollView& list, float height = 30, Color ground = theme::kBackground);

// What an empty list shows: a faint picture over a muted sentence, centred on cx from y down.
void addEmptyNote(Node& parent, const std::string& picture, const std::string& text, float cx, float y, float width);

// A rounded panel.
Box& addPanel(Node& parent, float x, float y, float w, float h, Color color = theme::kPanel,
              float radius = theme::kRadius);

// A wide button with a centred caption (and an optional second, smaller line beneath).
Button& addWideButton(Node& parent, float x, float y, float w, float h, const std::string& caption,
                      Color body = theme::kPanelLight, const std::string& subline = "",
                      Color captionColor = theme::kText);

// The look of a button that pays a price, filling the button: what the artist can pay is a solid
// green pill with dark words; what they cannot is a muted pill with the words in the warning
// tone. Both take the tap, so that a refusal still shakes the figure it names. The caption is
// set at most `size`, down to minSize, on one line.
void drawPriceButton(Button& button, const std::string& caption, bool affordable, float pillHeight, float size = 11,
                     float minSize = 9);

// A round picture button (icons); id names what it does.
Button& addIconButton(Node& parent, float cx, float cy, float size, const std::string& picture, const std::string& id,
                      Color tint = theme::kText, Color body = theme::kPanelLight);

// A label centred on a point.
Label& addCentredLabel(Node& parent, const std::string& text, float cx, float y, Face face, float size, Color color,
                       float wrap = 0);

// Arrow picker: a value between a left and a right arrow, stepping through a fixed list with
// wrap-around; the new value fades in over 300 ms. Arrow ids are NAME-left and NAME-right.
struct ArrowPickerStyle {
    Color pill = theme::kPanel;  // the rounded body behind the arrows and the value
    Color arrows = theme::kCard;
    Face face = Face::Bold;      // the value's type
    float size = 15;
    Color text = theme::kText;
    // Above 0: a value too wide for the picker is set smaller, down to this size, and one still too
    // wide at it runs onto a second line (names of any length: artists, typed album titles).
    float minSize = 0;
    // A fixed list (the genres): every value is set at one size, the largest at which all of them
    // fit on one line, down to minSize; a value still too wide at it is cut with "…". No value then
    // reads smaller than the others, nor runs onto a second line.
    bool oneSize = false;
};
class ArrowPicker : public Node {
public:
    ArrowPicker(Stage& stage, const std::string& name, std::vector<std::string> values, size_t index, float x,
                float y, float w, float h = 40, const ArrowPickerStyle& style = {});
    size_t index() const { return index_; }
    const std::string& value() const { return values_[index_]; }
    size_t size() const { return values_.size(); }
    // One arrow press: the next or previous value, wrapping; onChange hears of it.
    void step(int delta);
    // Shows another value (or a new list of values) without a press: onChange is not called.
    void select(size_t index);
    void setValues(std::vector<std::string> values, size_t index);
    std::function<void(size_t)> onChange;
    const Label& label() const { return *label_; }

private:
    void show(bool fade);
    void fit(const std::string& text);  // see ArrowPickerStyle::minSize
    Stage& stage_;
    std::vector<std::string> values_;
    size_t index_;
    Label* label_;
    float size_;     // the value's full size
    float minSize_;  // see ArrowPickerStyle::minSize
    bool oneSize_;   // see ArrowPickerStyle::oneSize
    void shareSize();
};

// Chooser list: a heading picture, a vertically scrolling column of wide buttons (a caption and
// an optional second line) and a back button; a list screen whose rows are made near the view.
// addChooserRow adds a row and returns what the row will be made from, so a screen can still give
// it an id or disable it before the next frame.
struct ChooserRow {
    std::string caption, subline;
    std::function<void()> onTap;
    std::string id;
    bool enabled = true;
    Face sublineFace = Face::Text;  // Face::Italic where the second line names where the first is from
};
struct ChooserList {
    ListView* list = nullptr;
    std::shared_ptr<std::deque<ChooserRow>> rows;
};
// A title, when given, stands under the heading picture.
ChooserList addChooserList(Scene& scene, const std::string& headingPicture, std::function<void()> onBack,
                           const std::string& title = "");
ChooserRow& addChooserRow(ChooserList& list, const std::string& caption, const std::string& subline,
                          std::function<void()> onTap);

// Deny shake on a figure: red and back in one 420 ms swing, wobbling +5, -5, 0 degrees. A shake
// begun while the last one still swings returns to the colour the figure had before either.
void denyShake(Stage& stage, Node& figure);

// A refused press answered on the header: the cash figure shakes for the cash, the energy figure
// for the energy; refused guests get no word.
void shakeRefused(Stage& stage, const HeaderBar& header, Refusal refusal);

// Fades a node in from the given opacity to full over ms (what was fading it before stops).
void fadeIn(Stage& stage, Node& node, double ms = 300, float from = 0);

// Shows an interstitial if one is loaded; never waits, never says anything when none is.
void showInterstitialIfLoaded(Stage& stage);

// Tells the player that what they just did was not saved, and why: the sentence of the kind of
// the connection's last failure (a refusal without one reads as "something went wrong").
void showNotSaved(Stage& stage, Lang lang);

}  // namespace versario
