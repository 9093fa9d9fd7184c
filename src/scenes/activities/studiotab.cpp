// The studio tab: the artist's prestige under a crown, how much of the studio, the vehicles and
// the properties the artist has, and the ways to the three of them.
#include <algorithm>
#include <string>

#include "data/common.h"
#include "rules/studio.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The order is tied to the rows of kTexts, as each name is the index of its row. kYourStudio,
// kVehicles and kProperties must also stay next to each other, because build() reaches them as
// kYourStudio + i.
enum { kPrestige, kYourStudio, kVehicles, kProperties, kShare };
const TextTable kTexts("studio", {
    {"PRESTIGE - {0}%", "PRESTIŻ - {0}%", "PRESTIGE - {0} %", "PRESTIGIO - {0}%", "PRESTIGE - {0} %"},
    {"Your studio", "Twoje studio", "Dein Studio", "Tu estudio", "Ton studio"},
    {"Vehicles", "Pojazdy", "Fahrzeuge", "Vehículos", "Véhicules"},
    {"Properties", "Nieruchomości", "Immobilien", "Propiedades", "Propriétés"},
    {"{0}: {1}%", "{0}: {1}%", "{0}: {1} %", "{0}: {1}%", "{0} : {1} %"},
});

class StudioTab : public Scene {
public:
    StudioTab(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    // Each block is built at y 0 with its own height worked out from its contents; the column then
    // stacks the blocks, so a height must be final before place() runs.
    void build() override {
        const StudioTabView v = readStudioTab(db(), slot());
        addBackground(*this);
        // Without a career there are no figures to show, but the tab bar is still added so that
        // the player can move on to another tab.
        if (!v.exists) {
            addTabBar(*this, "studio");
            return;
        }
        const float t = roominess(h);
        // The studio tab wears no header bar: the prestige's crown stands at the top.
        Column col(*this, between(14, 28, t), kTabBarHeight + between(10, 18, t), 380);

        // The crown over the bar the prestige fills.
        auto& crownBlock = add<Node>(col.left(), 0, col.width(), 0);
        const float crown = between(56, 76, t);
        // The corner radius is half the side (0.625 is half of 1.25), which makes the box a
        // circle.
        auto& glow = crownBlock.add<Box>(col.width() / 2, crown / 2 + 2, crown * 1.25f, crown * 1.25f,
                                         theme::kAccent.withAlpha(0.07f), crown * 0.625f);
        glow.centred();
        auto& picture = crownBlock.add<Image>("images/crown.png", col.width() / 2, 0, crown, crown);
        picture.anchored(0.5f, 0);
        picture.color = theme::kAccent;
        const float barY = crown + 12, barH = 14;
        auto& track = crownBlock.add<Box>(0, barY, col.width(), barH, theme::kPanelLight, barH / 2);
        track.border = 1;
        track.borderColor = theme::kAccent.withAlpha(0.25f);
        // Only the bar is clamped: a prestige of 120 would fill the track exactly, while the title
        // below still prints 120.
        const float fill = col.width() * static_cast<float>(std::clamp(v.prestige, 0, 100)) / 100.f;
        // A small share is widened to the bar's height so that its rounded ends keep their shape:
        // at 1% of a 380 wide column the fill would be 3.8, and 14 is drawn. At zero nothing is
        // drawn, or that minimum would show as progress.
        if (fill > 0)
            crownBlock.add<Box>(0, barY, std::max(fill, barH), barH, theme::kAccent, barH / 2);
        auto& title = crownBlock.add<Label>(format(lang(), kTexts, kPrestige, v.prestige), Face::Display,
                                            between(30, 36, t), theme::kText, Align::Center);
        title.fixWidth(col.width()).at(0, barY + barH + 8);
        // The block was created with no height; it now ends where the title does.
        crownBlock.h = title.y + title.h;

        // What the prestige is made of.
        auto& facts = add<Box>(col.left(), 0, col.width(), 0, theme::kPanel, theme::kRadius);
        // Same order as the labels from kYourStudio on, since one index picks both the label and
        // its figure.
        const std::string figures[3] = {v.quality, std::to_string(v.vehiclesPercent),
                                        std::to_string(v.housesPercent)};
        float y = 10;
        for (int i = 0; i < 3; ++i) {
            auto& line = facts.add<Label>(
                format(lang(), kTexts, kShare, kTexts.get(lang(), static_cast<size_t>(kYourStudio + i)), figures[i]),
                Face::Bold, between(14, 15, t), theme::kText, Align::Center);
            fitLabel(line, col.width() - 24, 11, 11);
            line.fixWidth(col.width() - 24).at(12, y);
            // The height is read after the fitting, which may have changed it.
            y += line.h + 4;
        }
        // The last line has already added its gap of 4, so 6 more makes the bottom padding 10,
        // like the top.
        facts.h = y + 6;

        // The three ways on: the studio, the vehicles and the properties.
        const struct {
            int label;
            const char* picture;
            const char* scene;
            const char* id;
            Color tint;
        } ways[3] = {{kYourStudio, "images/mixer.png", "studio2", "equipment", theme::kCard},
                     {kVehicles, "images/car.png", "vehicles", "vehicles", theme::kMoney},
                     {kProperties, "images/building.png", "houses", "properties", theme::kAccent}};
        const float bh = between(50, 60, t);
        col.gap(between(4, 12, t), 0.5f).add(crownBlock).gap(between(12, 20, t), 0.6f).add(facts);
        col.gap(between(14, 24, t), 0.8f);
        for (const auto& way : ways) {
            MenuButtonStyle look;
            look.tile = way.tint.withAlpha(0.16f);
            look.icon = way.tint;
            Button& b = addMenuButton(*this, col.left(), 0, col.width(), bh,
                                      upperCase(kTexts.get(lang(), static_cast<size_t>(way.label))), way.picture, "", look);
            // The id names the button and is separate from the scene it opens: "equipment" leads
            // to "studio2", as "studio" is this tab itself.
            b.id = way.id;
            leadTo(stage(), b, way.scene);
            col.add(b).gap(between(8, 12, t), 0.2f);
        }
        col.spring(0.6f).place();
        addTabBar(*this, "studio");
    }

};

}  // namespace

// The home studio's back button opens this scene by the same name, so the two must change
// together.
VERSARIO_SCENE("studio", StudioTab);

}  // namespace versario
