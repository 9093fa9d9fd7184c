// The record labels: every label of the catalogue with its LP advance, its studio and the split
// of the earnings, leading to its contract; and a last, grey button for a label of one's own, not
// in the game yet.
#include <memory>
#include <string>

#include "data/common.h"
#include "data/labels.h"
#include "ui/format.h"
#include "ui/labellines.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Row numbers of kTexts, kept in the same order as its entries.
enum { kTitle, kCreateOwn, kComingSoon };
const TextTable kTexts("labels-list", {
    {"RECORD LABELS", "WYTWÓRNIE", "PLATTENLABELS", "DISCOGRÁFICAS", "LABELS"},
    same("Create new record label"),
    same("Coming soon..."),
});

// The button, its background, the row node and the height reported through spec.rowHeight all use
// this one value. If they differed, the rows would no longer match the places the list works out
// for them.
constexpr float kRowHeight = 84;

class RecordLabels : public Scene {
public:
    RecordLabels(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        ListScreen spec;
        spec.heading = "images/contract.png";
        spec.title = kTexts.get(lang(), kTitle);
        // The extra row is the button for a label of one's own. It comes last, so the indices
        // before it match kLabels directly.
        spec.count = kLabelCount + 1;
        Stage* stage = &this->stage();
        const Lang lang = this->lang();
        // spec is moved into the list screen at the end, so this callback holds copies of the
        // stage pointer and the language rather than references to locals of build().
        spec.row = [stage, lang](Node& row, size_t i) {
            const bool own = i == static_cast<size_t>(kLabelCount);
            auto& b = row.add<Button>(0, 0, row.w, kRowHeight);
            row.h = kRowHeight;
            b.add<Box>(0, 0, row.w, kRowHeight, theme::kPanelLight, 12);
            const float pad = 14, inner = row.w - 2 * pad;
            // Adds one centred line to the button and returns its bottom edge, from which the
            // caller places the next. A text that wraps to a second line therefore pushes the
            // later ones down instead of being overlapped.
            auto line = [&](const std::string& text, Face face, float size, Color color, float y) {
                auto& l = b.add<Label>(text, face, size, color, Align::Center);
                l.fixWidth(inner).at(pad, y);
                return l.y + l.h;
            };
            // This branch must return before kLabels[i] is read: here i equals kLabelCount, one
            // past the last label.
            if (own) {
                const float y = line(kTexts.get(lang, kCreateOwn), Face::Bold, 15, theme::kText, 22);
                line(kTexts.get(lang, kComingSoon), Face::Italic, theme::kSmallSize, theme::kMuted, y + 2);
                b.enabled = false;
                b.opacity = 0.42f;
                return;
            }
            // Labels are numbered from 1 but stored from 0. Row 0 reads kLabels[0], carries the id
            // "label-1" and opens the contract with id 1.
            const int number = static_cast<int>(i) + 1;
            const RecordLabel& terms = kLabels[i];
            b.id = "label-" + std::to_string(number);
            float y = line(labelName(number, lang), Face::Bold, 15, theme::kText, 8);
            y = line("$" + formatThousands(static_cast<double>(terms.lpAdvance)) + " / LP", Face::Bold, 12,
                     theme::kMoney, y + 1);
            y = line(labellines::studioLine(lang, number), Face::Text, theme::kSmallSize, theme::kMuted, y + 1);
            line(labellines::earningsLine(lang, terms.artistShare), Face::Text, theme::kSmallSize, theme::kMuted, y);
            b.onTap = [stage, number] { stage->open("labelsign", SceneArgs{.id = number}); };
        };
        spec.rowHeight = [](size_t) { return kRowHeight; };
        spec.back = "third";
        addListScreen(*this, std::move(spec));
    }
};

}  // namespace

VERSARIO_SCENE("labels", RecordLabels);

}  // namespace versario
