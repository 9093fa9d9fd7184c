// The form kit: panels with a heading, labelled text fields, labelled arrow-picker rows and fixed
// rows, the running-cost line that flashes when its figure changes, the foot of a form that costs
// something and the shell of a screen that picks one of the things waiting. A panel stacks its
// rows itself and grows to hold them:
//
//   auto& panel = add<FormPanel>(stage(), col.left(), 0, col.width());
//   panel.heading(kTexts.get(lang(), kArtist), "images/star.png");
//   TextField& nick = panel.field(kTexts.get(lang(), kNickname), "Nick", "nickname");
//   ArrowPicker& age = panel.picker(kTexts.get(lang(), kAge), "age", ages, 0);
//
// Looks are set through the style structs, never by reaching into the parts afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/layout.h"
#include "ui/node.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace versario {

class FootNote;
class Scene;
class ScreenTitle;
class Stage;
struct FeatSlot;
struct ReleaseResult;

// A small accent heading with its icon at (x, y); returns the y beneath it.
struct HeadingStyle {
    Face face = Face::Bold;
    float size = 11;
    Color color = theme::kAccent;
    float icon = 12;  // the icon's side
};
float addHeading(Node& parent, const std::string& text, const std::string& picture, float x, float y,
                 const HeadingStyle& style = {});

// A text field's look: its type, colour and height.
struct FieldStyle {
    Face face = Face::Bold;
    float size = 15;
    Color text = theme::kText;
    float height = theme::kTouch;
};

// A one-line text field in a sunken frame whose outline lights up while it has the keyboard; a
// text longer than the field is set smaller (down to two thirds) before it is cut at its edges.
// Returns the field; the frame and the clip around it belong to parent.
TextField& addFramedField(Node& parent, float x, float y, float w, const std::string& initial, const std::string& id,
                          const FieldStyle& style = {});

// A form panel's look.
struct FormPanelStyle {
    Color color = theme::kPanel;
    float radius = theme::kRadius;
    float pad = theme::kPad;     // panel edge to the rows, at the sides
    float padTop = 8, padBottom = 10;
    float rowGap = 6;            // between two rows
    float labelSize = 10.5f;     // a row's label (bold)
    Color labelColor = theme::kMuted;
    HeadingStyle heading;
    FieldStyle field;
    float pickerHeight = 32;
    float pickerWidth = 176;     // at most; never more than pickerShare of the panel's inside
    float pickerShare = 0.58f;
    ArrowPickerStyle picker{theme::kPanelDark};
    Color rowLabelColor = theme::kText;  // the label beside a picker or fixed value
    float rowLabelSize = 12;
    // The look for a screen's roominess (0 on the smallest screen, 1 on a tall one, see
    // roominess() in layout.h): taller fields and rows, more room between them.
    static FormPanelStyle roomy(float t);
    // The roomy look for rows of long names (artists, typed album titles): the pickers take most
    // of the row.
    static FormPanelStyle roomyForNames(float t);
};

// A panel of form rows. Rows stack down from the top with the panel's padding around them; the
// panel's height follows (it is a Box, so a layout column may also make it taller).
class FormPanel : public Box {
public:
    using Style = FormPanelStyle;

    FormPanel(Stage& stage, float x, float y, float w, Style style = {});
    const Style& style() const { return style_; }
    // The inside: from the padding to the padding.
    float innerLeft() const { return style_.pad; }
    float innerWidth() const { return w - 2 * style_.pad; }

    // The accent heading with its icon.
    Label& heading(const std::string& text, const std::string& picture);
    // A framed text field with its label inside the frame, above the text (id names the field for
    // the driver).
    TextField& field(const std::string& label, const std::string& initial, const std::string& id);
    TextField& field(const std::string& label, const std::string& initial, const std::string& id,
                     const FieldStyle& look);
    // A labelled field as field() makes it, narrowed to leave room at its right for a square
    // button of the field's height with its icon (the field's own save button, say).
    struct FieldWithButton {
        TextField* field = nullptr;
        Button* button = nullptr;
    };
    FieldWithButton fieldWithButton(const std::string& label, const std::string& initial, const std::string& id,
                                    const FieldStyle& look, const std::string& picture, const std::string& buttonId);
    // A label on the left, an arrow picker on the right (arrow ids NAME-left, NAME-right). The row
    // is at least a finger's touch tall; a slimmer pill stands in its middle.
    ArrowPicker& picker(const std::string& label, const std::string& name, std::vector<std::string> values,
                        size_t index);
    // The same with its own look for the picker (a fixed list set at one size, say).
    ArrowPicker& picker(const std::string& label, const std::string& name, std::vector<std::string> values,
                        size_t index, const ArrowPickerStyle& look);
    // A label, and beneath it an arrow picker across the panel's width, for values too long to
    // stand beside their label.
    ArrowPicker& widePicker(const std::string& label, const std::string& name, std::vector<std::string> values,
                            size_t index);
    // The same with its own look for the picker.
    ArrowPicker& widePicker(const std::string& label, const std::string& name, std::vector<std::string> values,
                            size_t index, const ArrowPickerStyle& look);
    // An arrow picker across the panel's width with no label: the panel's heading names it.
    ArrowPicker& widePicker(const std::string& name, std::vector<std::string> values, size_t index);
    // A label on the left and, where a picker would stand, a fixed text (a value that cannot change).
    Label& fixed(const std::string& label, const std::string& text, const std::string& id = "");
    // Extra room before the next row.
    void space(float units) { next_ += units; }
    // Where the next row starts, in the panel's box.
    float cursor() const { return next_; }

private:
    TextField& fieldOf(const std::string& label, const std::string& initial, const std::string& id,
                       const FieldStyle& look, float width);
    // The y of a new row, after the gap; slack is the empty room at the row's top and bottom (a
    // pill in a taller touch row), which counts towards the gaps on either side of it.
    float row(float slack = 0);
    void grow();  // the height to hold every row and the padding under them
    Stage& stage_;
    Style style_;
    float next_;
    float gap_ = 0;    // before the next row: none before the first, the heading's or the row gap
    float slack_ = 0;  // of the last row
};

// A song's guests: a panel under its heading with a row for each of the two guest slots (ids
// feat1 and feat2): the artist a slot keeps as a fixed text, or a picker over names. onChange gets
// the slot (1 or 2) and the index picked. pickers holds the two pickers, none where a slot keeps
// its artist.
struct GuestsPanel {
    FormPanel* panel = nullptr;
    std::array<ArrowPicker*, 2> pickers{};
};
GuestsPanel addGuestsPanel(Scene& scene, float x, float w, const FormPanelStyle& style, const std::string& heading,
                           const FeatSlot& first, const FeatSlot& second, const std::vector<std::string>& names,
                           std::function<void(int slot, size_t index)> onChange);

// The form's main button: a card-blue pill with its icon before the caption, in a soft glow. It
// stands in a row of its own, as wide as parent and 8 units taller than the button, centred on
// cx; a layout column places the row.
struct ActionButton {
    Node* row = nullptr;
    Button* button = nullptr;
};
ActionButton addActionButton(Node& parent, float cx, float y, float w, float h, const std::string& caption,
                             const std::string& picture, const std::string& id);

// The running-cost line's look: its type, its resting colour and the colour it flashes.
struct CostLineStyle {
    Face face = Face::Bold;
    float size = 15;
    Color rest = theme::kText;
    Color flash = theme::kMoney;
    double flashMs = 500;
};
// The running-cost line: a text before the figure ("COST: $") and the figure. When the figure
// changes it turns to the flash colour and back over 500 ms; deny() gives it the deny shake.
class CostLine : public Node {
public:
    using Style = CostLineStyle;
    // Centred on (cx, cy), at most w wide.
    CostLine(Stage& stage, std::string before, int64_t cost, float cx, float cy, float w, Style style = {});
    int64_t cost() const { return cost_; }
    // Shows a new cost; a cost that differs from the one shown flashes.
    void show(int64_t cost);
    // The deny shake on the line (back to its resting colour, even mid-flash).
    void deny();
    // A cost the cash does not cover rests in the warning tone instead of the style's colour
    // (called before show(), the flash of the new cost ends on it).
    void setOutOfReach(bool outOfReach);
    const Label& text() const { return *text_; }

private:
    Stage& stage_;
    std::string before_;
    int64_t cost_;
    Style style_;
    Color rest_;  // the style's resting colour, as given
    Label* text_;
};

// The foot of a form that costs something: the back button at the left, the running-cost line in
// the middle and the form's main button at the right, its caption a figure (the energy it takes)
// beside its picture. Without onAction there is no main button and the cost line stands in the
// middle of the screen.
struct CostFooter {
    Button* back = nullptr;
    CostLine* cost = nullptr;
    Button* action = nullptr;
};
CostFooter addCostFooter(Scene& scene, const std::string& costText, int64_t cost, std::function<void()> onBack,
                         const std::string& caption = "", const std::string& picture = "",
                         const std::string& id = "", std::function<void()> onAction = nullptr);

// The shell of a screen that shows what is waiting one at a time, to act on the one shown: the
// back button at the foot's left, the accept button at its right and a foot note between them
// (for why the action was refused); above, the screen title and a form panel holding a wide
// picker of the names (its arrows NAME-left and NAME-right). With no names there are only the
// title, the empty note and the back button.
struct PickerScreenSpec {
    std::string title;
    std::string picture;  // the title's icon and the empty note's picture
    std::string emptyText;
    std::string name;     // the picker's
    std::vector<std::string> names;
    std::function<void()> onBack;
    std::function<void()> onAccept;
};
// What a screen adds under the panel goes into col, which starts under the title and holds
// nothing yet; t is the screen's roominess.
struct PickerScreen {
    Column col;
    float t = 0;
    ScreenTitle* title = nullptr;
    FormPanel* panel = nullptr;
    ArrowPicker* picker = nullptr;
    FootNote* note = nullptr;
};
// Nothing when there are no names.
std::optional<PickerScreen> addPickerScreen(Scene& scene, const PickerScreenSpec& spec);
// What such a screen shows once the one shown was put out: the music tab (after the interstitial
// advertisement when one is loaded), the contract's message in the foot note when its quota is
// full, or the alert that nothing could be saved. A track count outside the album type's range
// calls onTrackCount.
void answerRelease(Scene& scene, const ReleaseResult& result, FootNote& note,
                   const std::function<void()>& onTrackCount = nullptr);

}  // namespace versario
