// The appearance editor: the artist's looks changed at no cost, on working copies shown at once
// in a large preview; accept stores all nine, back leaves the stored looks as they were.
#include <algorithm>
#include <array>

#include "data/readers.h"
#include "rules/looks.h"
#include "ui/avatar.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kSaveFailedTitle, kSaveFailed, kOk };
const TextTable kTexts("look", {
    {"Not saved", "Nie zapisano", "Nicht gespeichert", "No guardado", "Non enregistré"},
    {"The new look could not be saved. Free some storage on the device and try again.",
     "Nie udało się zapisać nowego wyglądu. Zwolnij trochę miejsca w urządzeniu i spróbuj ponownie.",
     "Der neue Look konnte nicht gespeichert werden. Schaffe etwas Speicherplatz auf dem Gerät und versuche es "
     "noch einmal.",
     "No se pudo guardar el nuevo look. Libera espacio en el dispositivo y vuelve a intentarlo.",
     "Le nouveau look n'a pas pu être enregistré. Libère de l'espace sur l'appareil et réessaie."},
    {"OK", "OK", "OK", "OK", "OK"},
});

// One control of the grid: which value it steps, its arrows' name, its icon, and whether it
// shows a swatch of a colour table or the number.
enum class Shown { number, skinSwatch, hairSwatch };
// Ties a looks option to its cell. The name also begins the ids of the cell's parts: "skin" gives
// skin-value, skin-left and skin-right.
struct OptionControl {
    LookOption option;
    const char* name;
    const char* picture;
    Shown shown;
};
// The order here is the order on screen, left to right and then down. The beard has to stay last,
// since build drops the last entry for a woman.
constexpr std::array<OptionControl, kLookOptionCount> kControls = {{
    {LookOption::faceCol, "skin", "images/color.png", Shown::skinSwatch},
    {LookOption::top, "clothes", "images/look.png", Shown::number},
    {LookOption::hair, "hair", "images/hair.png", Shown::number},
    {LookOption::hairCol, "hair-colour", "images/dye.png", Shown::hairSwatch},
    {LookOption::eyeb, "eyebrows", "images/eyebrows.png", Shown::number},
    {LookOption::eyebCol, "eyebrow-colour", "images/eyebcol.png", Shown::hairSwatch},
    {LookOption::eyes, "eyes", "images/eye.png", Shown::number},
    {LookOption::mouth, "mouth", "images/mouth.png", Shown::number},
    {LookOption::beard, "beard", "images/beard.png", Shown::number},
}};

class Look : public Scene {
public:
    Look(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const DataRow row = readData(db(), slot());
        sex_ = row.sex;
        looks_ = looksOf(row);
        addBackground(*this);
        const float W = w, H = h;

        // The grid: two columns, a fifth row with the beard for a man.
        const bool man = sex_ != Sex::woman;
        // Nine controls take five rows, the fifth with only its left cell; without the beard eight
        // fill four.
        const size_t count = man ? kControls.size() : kControls.size() - 1;
        const float margin = theme::kMargin, colGap = 8;
        const float cellW = (W - 2 * margin - colGap) / 2;
        // Height above 480 loosens the grid up to fixed limits. With H at 640 extra is 160, which
        // gives cells of 52, row gaps of 10.8 and a top of 24.8; the cells and gaps stop growing
        // at 680, the top at 730.
        const float extra = std::max(0.f, H - 480);
        const float cellH = 44 + std::min(10.f, extra * 0.05f), rowGap = 6 + std::min(6.f, extra * 0.03f);
        const float gridTop = 12 + std::min(20.f, extra * 0.08f);
        float gridBottom = gridTop;
        for (size_t i = 0; i < count; ++i) {
            // The remainder picks the column and the quotient the row: i = 5 lands in the right
            // column of the third row.
            const float cx = margin + static_cast<float>(i % 2) * (cellW + colGap);
            const float cy = gridTop + static_cast<float>(i / 2) * (cellH + rowGap);
            addControl(kControls[i], cx, cy, cellW, cellH);
            gridBottom = cy + cellH;
        }

        // The preview, centred in the room between the grid and the buttons, as large as fits.
        const float barH = 64;
        const float roomTop = gridBottom + 8, roomBottom = H - barH;
        // The tightest of three limits wins: the room's height, the width less 20 on each side,
        // and 1.25, which caps the figure on a tall screen.
        const float scale = std::min({(roomBottom - roomTop) / kAvatarHeight, (W - 40) / kAvatarWidth, 1.25f});
        preview_ = &addAvatar(*this, avatarOf(sex_, looks_), {W / 2, (roomTop + roomBottom) / 2}, AvatarAnchor::centre,
                              scale);
        preview_->id = "preview";

        addRoundButton("back", "images/back.png", margin + 22, H - barH / 2, theme::kPanelLight, theme::kText,
                       [this] { stage().open("home"); });
        addRoundButton("accept", "images/accept.png", W - margin - 22, H - barH / 2, theme::kMoney,
                       Color::hex(0x0b2a18), [this] { accept(); });
    }

private:
    // An option: its icon, the value (number or swatch) beneath, an arrow on each side.
    void addControl(const OptionControl& c, float x, float y, float cw, float ch) {
        auto& cell = add<Node>(x, y, cw, ch);
        cell.add<Box>(0, 0, cw, ch, theme::kPanel, theme::kRadius);
        auto& icon = cell.add<Image>(c.picture, cw / 2, 5, 18, 18);
        icon.anchored(0.5f, 0);
        icon.color = theme::kMuted;
        const float valueY = ch - 12;
        Node* value = nullptr;
        if (c.shown == Shown::number) {
            auto& number = cell.add<Label>("", Face::Bold, 15, theme::kText, Align::Center);
            number.fixWidth(60).anchored(0.5f, 0.5f).at(cw / 2, valueY);
            value = &number;
        } else {
            auto& swatch = cell.add<Box>(cw / 2, valueY, 40, 14, theme::kWhite, 7);
            swatch.centred();
            swatch.border = 1.5f;
            swatch.borderColor = Color{1, 1, 1, 0.35f};
            value = &swatch;
        }
        value->id = std::string(c.name) + "-value";  // for tests: what the control shows
        // Both arrays are indexed by the option's enum value, not by its place in the grid. They
        // must be filled before showValue, which reads them to find what to update.
        values_[static_cast<size_t>(c.option)] = value;
        shown_[static_cast<size_t>(c.option)] = c.shown;
        showValue(c.option);

        const float arrow = std::min(36.f, ch - 6);
        for (int side = 0; side < 2; ++side) {
            const int delta = side == 0 ? -1 : +1;
            // The buttons are placed by their centres and stand 4 in from the cell's edges: with
            // an arrow of 36 the left centre is at 22.
            auto& b = cell.add<Button>(side == 0 ? 4 + arrow / 2 : cw - 4 - arrow / 2, ch / 2, arrow, arrow);
            b.centred();
            b.id = std::string(c.name) + (side == 0 ? "-left" : "-right");
            b.add<Box>(0, 0, arrow, arrow, theme::kPanelLight, arrow / 2);
            auto& pic = b.add<Image>(side == 0 ? "images/arrowleft.png" : "images/arrowright.png", arrow / 2, arrow / 2,
                                     arrow * 0.55f, arrow * 0.55f);
            pic.centred();
            pic.color = theme::kCard;
            const LookOption option = c.option;
            b.onTap = [this, option, delta] { step(option, delta); };
        }
    }

    // One arrow press: the working value wraps within its range, the control and the preview
    // show it at once.
    void step(LookOption option, int delta) {
        // The value changes first, since showValue and the redraw both read looks_.
        looks_.step(option, delta);
        showValue(option);
        redrawAvatar(*preview_, avatarOf(sex_, looks_));
        Node* value = values_[static_cast<size_t>(option)];
        // A blink marks the press: the value drops to 0.2 and fades back to 1 in 300 ms. Tweens
        // still running from an earlier press are stopped first, so quick taps don't leave two
        // fades working on the same opacity.
        value->opacity = 0.2f;
        TweenSpec fade;
        fade.prop = TweenProp::Opacity;
        fade.to[0] = 1;
        fade.ms = 300;
        stage().clock().stopTweens(*value);
        stage().clock().tween(*value, fade);
    }

    // Needs an option whose control was built: for a woman the beard has no node, and its slot in
    // values_ is still null.
    void showValue(LookOption option) {
        const size_t i = static_cast<size_t>(option);
        const int v = looks_[option];
        switch (shown_[i]) {
            // The cast holds because addControl stores a Label in values_ exactly when it stores
            // Shown::number.
            case Shown::number: static_cast<Label*>(values_[i])->setText(std::to_string(v)); break;
            case Shown::skinSwatch: values_[i]->color = skinColour(v); break;
            case Shown::hairSwatch: values_[i]->color = hairColour(v); break;
        }
    }

    // Leaves for the home screen only once saveLooks reports success; otherwise it shows one alert
    // and returns.
    void accept() {
        if (!saveLooks(db(), slot(), looks_)) {
            // Nothing is lost: the editor stays open with the chosen looks.
            stage().alerts().show(
                {kTexts.get(lang(), kSaveFailedTitle), kTexts.get(lang(), kSaveFailed), {kTexts.get(lang(), kOk)}},
                [](int) {});
            return;
        }
        stage().open("home");
    }

    // cx and cy are the button's centre. The body's corner radius is half its size, which makes
    // the square box a circle.
    void addRoundButton(const char* id, const char* picture, float cx, float cy, Color body, Color tint,
                        std::function<void()> onTap) {
        const float size = 44;
        auto& b = add<Button>(cx, cy, size, size);
        b.centred();
        b.id = id;
        b.add<Box>(0, 0, size, size, body, size / 2);
        auto& icon = b.add<Image>(picture, size / 2, size / 2, 28, 28);
        icon.centred();
        icon.color = tint;
        b.onTap = std::move(onTap);
    }

    Sex sex_ = Sex::man;
    // The copy the arrows work on. For a woman no control is built for its beard value.
    Looks looks_;
    // The nodes pointed to here and in values_ sit in the scene's tree; the pointers let step and
    // showValue find them again. build sets preview_ after the arrows but before it returns, so a
    // tap finds it in place.
    Node* preview_ = nullptr;
    std::array<Node*, kLookOptionCount> values_{};
    std::array<Shown, kLookOptionCount> shown_{};
};

}  // namespace

VERSARIO_SCENE("look", Look);

}  // namespace versario
