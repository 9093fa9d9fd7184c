// The home studio: the five pieces of equipment at their levels, each with its next upgrade and
// price, and the studio quality they make together.
#include <algorithm>
#include <string>

#include "data/common.h"
#include "rules/studio.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kLevel, kUpgrade, kTop };
const TextTable kTexts("studio2", {
    {"STUDIO: {0}%", "STUDIO: {0}%", "STUDIO: {0} %", "ESTUDIO: {0}%", "STUDIO : {0} %"},
    {"{0} ({1}%)", "{0} ({1}%)", "{0} ({1} %)", "{0} ({1}%)", "{0} ({1} %)"},
    {"Upgrade for ${0}", "Ulepsz za ${0}", "Upgrade für ${0}", "Mejorar por ${0}", "Améliorer pour ${0}"},
    {"TOP OF THE RANGE", "NAJWYŻSZA PÓŁKA", "SPITZENKLASSE", "LO MEJOR DE LO MEJOR", "HAUT DE GAMME"},
});

class HomeStudio : public Scene {
public:
    HomeStudio(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        view_ = readStudioScreen(db(), slot(), lang());
        addBackground(*this);
        if (!view_.exists) {
            addBackButton(*this, [this] { stage().open("studio"); });
            return;
        }
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, format(lang(), kTexts, kTitle, view_.quality),
                                                  "images/mixer.png", kHeaderHeight);
        Column col(*this, title, kBackBand, 420);

        // Five rows of at least a name over a finger's height, sharing what is left.
        const float rowH = std::clamp((col.bottom() - col.top() - 4 * 4) / 5, 62.f, between(62, 84, t));
        for (size_t i = 0; i < view_.rows.size(); ++i) {
            Node& row = addRow(view_.rows[i], col.left(), col.width(), rowH);
            col.add(row);
            if (i + 1 < view_.rows.size()) col.gap(between(4, 10, t), 0.15f);
        }
        col.spring().place();

        header_ = addHeaderBar(*this, lang(), view_.week, view_.year, view_.cash, view_.energy);
        addBackButton(*this, [this] { stage().open("studio"); });
    }

private:
    // One piece of equipment: its picture; its name and value over how far up its range it is,
    // and beside that the upgrade to the next level (none at the top).
    Node& addRow(const EquipmentRow& r, float x, float w, float rh) {
        auto& row = add<Box>(x, 0, w, rh, theme::kPanel, theme::kRadius);
        const float pic = rh - 12;
        auto& frame = row.add<Box>(6, 6, pic, pic, theme::kPanelDark, 8);
        auto& picture = frame.add<Image>(r.picture, 0, 0, pic, pic);
        picture.fit = true;

        const float textX = 6 + pic + 10, textW = w - textX - 10;
        auto& name = row.add<Label>(format(lang(), kTexts, kLevel, r.name, r.value), Face::Bold, 13, theme::kText);
        fitLabel(name, textW, 10, 10);
        // Under the name a line a finger's height tall: the bar of the range and the upgrade.
        const float line = theme::kTouch;
        const float nameY = std::max(4.f, (rh - name.h - line) / 2);
        name.at(textX, nameY);
        const float lineY = nameY + name.h;

        // The range as a bar: how many of the levels above "none" the artist has.
        const float buttonW = r.top ? 0 : std::min(150.f, textW * 0.62f);
        const float barW = r.top ? textW : textW - buttonW - 10;
        const float barH = 5;
        const int levels = topLevel(r.slot) - 1;
        auto& bar = row.add<Box>(textX, lineY + (line - barH) / 2, barW, barH, theme::kPanelLight, barH / 2);
        const float filled = barW * static_cast<float>(r.level - 1) / static_cast<float>(std::max(1, levels));
        if (filled > 0) bar.add<Box>(0, 0, std::max(filled, barH), barH, r.top ? theme::kAccent : theme::kCard, barH / 2);
        if (r.top) {
            auto& top = row.add<Label>(kTexts.get(lang(), kTop), Face::Bold, 9, theme::kAccent);
            top.at(textX, bar.y - top.h - 2);
            bar.y += 4;
            return row;
        }
        // The button is the whole line's height; the pill it shows is slimmer.
        auto& b = row.add<Button>(w - 10 - buttonW, lineY, buttonW, line);
        b.id = "upgrade-" + std::string(equipmentColumn(r.slot));
        drawPriceButton(b, format(lang(), kTexts, kUpgrade, r.nextPrice), r.affordable, std::min(30.f, line - 12));
        const Equipment slot = r.slot;
        b.onTap = [this, slot] { upgrade(slot); };
        return row;
    }

    void upgrade(Equipment slot) {
        switch (upgradeEquipment(db(), this->slot(), slot)) {
            case UpgradeResult::notEnoughCash: denyShake(stage(), *header_.cash); return;
            case UpgradeResult::upgraded:
                stage().audio().play("cash");
                showInterstitialIfLoaded(stage());
                stage().open("studio2");
                return;
            case UpgradeResult::storageFailure:
                showNotSaved(stage(), lang());
                return;
            case UpgradeResult::topLevel:
            case UpgradeResult::noCareer: return;
        }
    }

    StudioScreenView view_;
    HeaderBar header_;
};

}  // namespace

VERSARIO_SCENE("studio2", HomeStudio);

}  // namespace versario
