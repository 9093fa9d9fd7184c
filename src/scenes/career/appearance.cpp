// The appearance editor: the artist's looks changed at no cost, on working copies shown at once
// in a large preview; accept stores all nine, back leaves the stored looks as they were.
#include <algorithm>
#include <array>

#include "data/common.h"
#include "data/readers.h"
#include "rules/looks.h"
#include "ui/avatar.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kSaveFailedTitle, kFirstCaption };
const TextTable kTexts("look", {
    {"Not saved", "Nie zapisano", "Nicht gespeichert", "No guardado", "Non enregistré"},
    // The controls' captions, in the order of the grid: short, as they stand over a small cell.
    {"SKIN", "SKÓRA", "HAUT", "PIEL", "PEAU"},
    {"CLOTHES", "UBRANIE", "KLEIDUNG", "ROPA", "TENUE"},
    {"HAIR", "WŁOSY", "HAARE", "PELO", "CHEVEUX"},
    {"HAIR COLOUR", "KOLOR WŁOSÓW", "HAARFARBE", "COLOR DE PELO", "COULEUR CHEVEUX"},
    {"EYEBROWS", "BRWI", "BRAUEN", "CEJAS", "SOURCILS"},
    {"BROW COLOUR", "KOLOR BRWI", "BRAUENFARBE", "COLOR DE CEJAS", "COULEUR SOURCILS"},
    {"EYES", "OCZY", "AUGEN", "OJOS", "YEUX"},
    {"MOUTH", "USTA", "MUND", "BOCA", "BOUCHE"},
    {"BEARD", "BRODA", "BART", "BARBA", "BARBE"},
});

// One control of the grid, in the order of the options: which value it steps, its arrows' name,
// its icon, and whether it shows a swatch of a colour table or the number.
enum class Shown { number, skinSwatch, hairSwatch };
struct OptionControl {
    LookOption option;
    const char* name;
    const char* picture;
    Shown shown;
};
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

// A control's cell: the caption across its top, beneath it the arrows' row.
constexpr float kArrowTouch = 40, kArrowDisc = 30, kCaptionTop = 4;

class Appearance : public Scene {
public:
    Appearance(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const DataRow row = readData(db(), slot());
        sex_ = row.sex;
        looks_ = looksOf(row);
        addBackground(*this);
        const float t = roominess(h);

        // The grid: two columns, a fifth row with the beard alone in the middle for a man. Every
        // cell is as tall as the longest caption needs.
        const size_t count = sex_ == Sex::woman ? kControls.size() - 1 : kControls.size();
        Column col(*this, between(12, 24, t), 8);
        const float colGap = 8, cellW = (col.width() - colGap) / 2, rowGap = between(6, 12, t);
        float captionH = 0;
        Node measure;
        for (size_t i = 0; i < count; ++i) captionH = std::max(captionH, caption(measure, i, cellW).h);
        const float cellH = kCaptionTop + captionH + kArrowTouch + between(2, 8, t);
        const size_t rows = (count + 1) / 2;
        auto& grid = add<Node>(col.left(), 0, col.width(), rows * cellH + (rows - 1) * rowGap);
        for (size_t i = 0; i < count; ++i) {
            const bool lone = i + 1 == count && count % 2 == 1;
            const float x = lone ? (col.width() - cellW) / 2 : static_cast<float>(i % 2) * (cellW + colGap);
            addControl(grid.add<Box>(x, (i / 2) * (cellH + rowGap), cellW, cellH, theme::kPanel, theme::kRadius), i,
                       captionH);
        }

        // The preview, as large as fits between the grid and the foot, where the two round
        // buttons stand at its sides.
        const float side = theme::kMargin + 44 + 8;
        col.add(grid).fill(60, 1, [&](Rect r) {
            const float scale = std::min({r.h / kAvatarHeight, (w - 2 * side) / kAvatarWidth, 1.25f});
            preview_ = &addAvatar(*this, avatarOf(sex_, looks_), {w / 2, r.y + r.h / 2}, AvatarAnchor::centre, scale);
            preview_->id = "preview";
        }).place();

        const float foot = h - 8 - 22, edge = theme::kMargin + 22;
        addIconButton(*this, edge, foot, 44, "images/back.png", "back").onTap = [this] { stage().open("home"); };
        addIconButton(*this, w - edge, foot, 44, "images/accept.png", "accept", Color::hex(0x0b2a18), theme::kMoney)
            .onTap = [this] { accept(); };
    }

private:
    // A control's caption, set across its cell.
    Label& caption(Node& parent, size_t i, float cellWidth) const {
        return parent.add<Label>(kTexts.get(lang(), kFirstCaption + i), Face::Bold, theme::kTinySize, theme::kMuted,
                                 Align::Center, cellWidth - 16);
    }
    // An option: its caption, and beneath it an arrow on each side of its icon and its value (a
    // number or a swatch).
    void addControl(Box& cell, size_t i, float captionH) {
        const OptionControl& c = kControls[i];
        auto& text = caption(cell, i, cell.w);
        text.at(8, kCaptionTop + captionH - text.h);
        const float rowTop = kCaptionTop + captionH, rowH = cell.h - rowTop, valueY = rowTop + rowH / 2;
        const float valueW = c.shown == Shown::number ? 22 : 30, iconSize = 14, gap = 4;
        const float left = (cell.w - iconSize - gap - valueW) / 2;
        cell.add<Image>(c.picture, left, valueY - iconSize / 2, iconSize, iconSize).color = theme::kMuted;
        Node* value = nullptr;
        const float vx = left + iconSize + gap + valueW / 2;
        if (c.shown == Shown::number) {
            auto& number = cell.add<Label>("", Face::Bold, 15, theme::kText, Align::Center);
            value = &number.fixWidth(valueW + 8).centred().at(vx, valueY);
        } else {
            // A light outline round the colour, so that black still shows on the dark cell.
            auto& swatch = cell.add<Box>(vx, valueY, valueW, 14, theme::kWhite, 7);
            swatch.centred();
            swatch.border = 2;
            swatch.borderColor = Color{1, 1, 1, 0.75f};
            value = &swatch;
        }
        value->id = std::string(c.name) + "-value";  // for tests: what the control shows
        values_[static_cast<size_t>(c.option)] = value;
        showValue(c.option);

        for (int side = 0; side < 2; ++side) {
            auto& b = cell.add<Button>(side == 0 ? 0 : cell.w - kArrowTouch, rowTop, kArrowTouch, rowH);
            b.id = std::string(c.name) + (side == 0 ? "-left" : "-right");
            b.add<Box>(kArrowTouch / 2, rowH / 2, kArrowDisc, kArrowDisc, theme::kPanelLight, kArrowDisc / 2).centred();
            const float arrow = kArrowDisc * 0.55f;
            b.add<Image>(side == 0 ? "images/arrowleft.png" : "images/arrowright.png", kArrowTouch / 2, rowH / 2, arrow,
                         arrow).centred().color = theme::kCard;
            b.onTap = [this, option = c.option, delta = side == 0 ? -1 : 1] { step(option, delta); };
        }
    }

    // One arrow press: the working value wraps within its range, the control and the preview
    // show it at once.
    void step(LookOption option, int delta) {
        looks_.step(option, delta);
        showValue(option);
        redrawAvatar(*preview_, avatarOf(sex_, looks_));
        fadeIn(stage(), *values_[static_cast<size_t>(option)], 300, 0.2f);
    }

    void showValue(LookOption option) {
        const size_t i = static_cast<size_t>(option);
        const int v = looks_[option];
        switch (kControls[i].shown) {
            case Shown::number: static_cast<Label*>(values_[i])->setText(std::to_string(v)); break;
            case Shown::skinSwatch: values_[i]->color = skinColour(v); break;
            case Shown::hairSwatch: values_[i]->color = hairColour(v); break;
        }
    }

    void accept() {
        if (const Written saved = saveLooks(db(), slot(), looks_); !saved) {
            // Nothing is lost: the editor stays open with the chosen looks.
            stage().alerts().show({kTexts.get(lang(), kSaveFailedTitle),
                                   kCommon.get(lang(), storageSentence(saved.failure)),
                                   {kCommon.get(lang(), common::kOk)}},
                                  [](int) {});
            return;
        }
        stage().open("home");
    }

    Sex sex_ = Sex::man;
    Looks looks_;
    Node* preview_ = nullptr;
    std::array<Node*, kLookOptionCount> values_{};
};

}  // namespace

VERSARIO_SCENE("look", Appearance);

}  // namespace versario
