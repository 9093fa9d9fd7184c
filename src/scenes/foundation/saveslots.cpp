// The save-slot menu: three slots, a career's stage name or "New Game"; repairs careers that lack
// rows later features need before it draws them.
#include <algorithm>

#include "data/common.h"
#include "data/readers.h"
#include "rules/slots.h"
#include "ui/savesbutton.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kNewGame, kChoose, kSlot, kEmpty, kContinue };
const TextTable kTexts("menu", {
    same("New Game"),
    {"CHOOSE A SLOT", "WYBIERZ SLOT", "WÄHLE EINEN SLOT", "ELIGE UNA RANURA", "CHOISIS UN EMPLACEMENT"},
    {"SLOT", "SLOT", "SLOT", "RANURA", "EMPLACEMENT"},
    {"Start a new career", "Zacznij nową karierę", "Starte eine neue Karriere", "Empieza una nueva carrera",
     "Commence une nouvelle carrière"},
    {"Continue the career", "Kontynuuj karierę", "Karriere fortsetzen", "Continuar la carrera",
     "Continuer la carrière"},
});

class SaveSlots : public Scene {
public:
    SaveSlots(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // When loaded: repair the careers, then read the three slots.
        repairSlots(db());
        const auto slots = readSlots(db());
        const Lang lang = this->lang();

        addBackground(*this);
        const float W = w, H = h;
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang, kChoose), "images/play.png");

        // Taller screens get taller slots, stacked from under the title.
        const float extra = std::max(0.f, H - 480);
        const float bw = W - 2 * 24, bh = std::min(120.f, 86 + extra * 0.14f), gap = 16 + extra * 0.05f;
        const float top = underTitle(title, H) + 6;
        for (size_t i = 0; i < slots.size(); ++i) {
            const SlotSummary& s = slots[i];
            const float y = top + static_cast<float>(i) * (bh + gap);
            auto& b = add<Button>(24, y, bw, bh);
            b.id = "slot-" + std::to_string(s.slot);
            // Two tones: a career's card in the blue, an empty slot darker, outlined in the blue
            // with a plus that invites a new career.
            auto& body = b.add<Box>(0, 0, bw, bh, s.hasCareer ? Color::hex(0x2f5fb3) : theme::kPanel, 16);
            if (s.hasCareer) {
                b.add<Box>(8, 20, 4, bh - 40, theme::kCard, 2);
                // The slot's digit, large and quiet.
                auto& number = b.add<Label>(std::to_string(s.slot), Face::Display, 44, Color{1, 1, 1, 0.55f});
                number.anchored(0, 0.5f).at(18, bh / 2);
            } else {
                body.border = 1.5f;
                body.borderColor = theme::kCard.withAlpha(0.7f);
                auto& plus = b.add<Image>("images/create.png", 36, bh / 2, 31, 31);
                plus.centred();
                plus.color = theme::kCard;
            }
            // The stage name on one line where it fits, else on two broken between words; under
            // it the slot and what a tap does, on two lines where one would have to be set small.
            const float textX = 62, textW = bw - textX - 12;
            auto& name = b.add<Label>(s.hasCareer ? s.name : kTexts.get(lang, kNewGame), Face::Bold, 18, theme::kText);
            // Every slot's name at the one size: a long one takes two lines, then is cut with "…".
            fitLabelInLines(name, textW, 2, name.size);
            const std::string slotWord = kTexts.get(lang, kSlot) + " " + std::to_string(s.slot);
            const std::string what = kTexts.get(lang, s.hasCareer ? kContinue : kEmpty);
            auto& sub = b.add<Label>(slotWord + "  ∙  " + what, Face::Text, 11,
                                     s.hasCareer ? Color{1, 1, 1, 0.85f} : theme::kCard, Align::Left);
            if (breakIfWide(sub, textW, slotWord + "\n" + what)) {
                shrinkToFit(sub, textW, 9);
                ellipsize(sub, textW);
            }
            // The two centred together on the card.
            const float gap = 4, block = name.h + gap + sub.h;
            name.at(textX, std::max(6.f, (bh - block) / 2));
            sub.at(textX, name.y + name.h + gap);
            const int slot = s.slot;
            const bool career = s.hasCareer;
            b.onTap = [this, slot, career, lang] {
                const Written opened = selectSlot(db(), slot);
                if (!opened) {
                    // The menu stays: nothing was opened, and the slot can be tried again.
                    stage().alerts().show({kCommon.get(lang, common::kCannotOpen),
                                           kCommon.get(lang, storageSentence(opened.failure)),
                                           {kCommon.get(lang, common::kOk)}},
                                          [](int) {});
                    return;
                }
                stage().open(career ? "home" : "newgame");
            };
        }
        addBackButton(*this, [this] { stage().open("welcomeScreen"); });
        // Exporting the saves, or bringing them from another device before any career is here.
        addSavesCornerButton(*this, "menu");
    }
};

}  // namespace

VERSARIO_SCENE("menu", SaveSlots);

}  // namespace versario
