// The six records: the artist's personal bests against the world's, one panel each, the artist's
// value and holder on the left, the world's on the right, "vs" between them, under the title.
#include <algorithm>

#include "rules/discography.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Reads all the records at once and stacks one panel for each in a scrolling column below the
// title. The record at index i takes its label from entry i of kTexts, so the labels must stand in
// the order readRecords returns; the two texts that belong to no record come after them. Each
// panel measures its own texts and sets its height from them before the column places it.
const TextTable kTexts("achievments", {
    {"VIEWS", "WYŚWIETLENIA", "AUFRUFE", "VISTAS", "VUES"},
    {"VIEWS IN A WEEK", "WYŚWIETLENIA W TYDZIEŃ", "AUFRUFE IN EINER WOCHE", "VISTAS EN UNA SEMANA",
     "VUES EN UNE SEMAINE"},
    {"ALBUM SALES", "SPRZEDAŻ ALBUMU", "ALBUMVERKÄUFE", "VENTAS DE UN ÁLBUM", "VENTES D'UN ALBUM"},
    {"SALES FIRST WEEK", "SPRZEDAŻ W PIERWSZYM TYGODNIU", "VERKÄUFE IN DER ERSTEN WOCHE",
     "VENTAS EN LA PRIMERA SEMANA", "VENTES LA PREMIÈRE SEMAINE"},
    {"SONGS ON HOT 100 IN A WEEK", "UTWORY NA HOT 100 W TYGODNIU", "SONGS IN DEN HOT 100 IN EINER WOCHE",
     "CANCIONES EN EL HOT 100 EN UNA SEMANA", "TITRES DANS LE HOT 100 EN UNE SEMAINE"},
    {"SOCIAL MEDIA FOLLOWERS", "OBSERWUJĄCY W MEDIACH SPOŁECZNOŚCIOWYCH", "FOLLOWER IN SOZIALEN MEDIEN",
     "SEGUIDORES EN REDES SOCIALES", "ABONNÉS SUR LES RÉSEAUX SOCIAUX"},
    same("vs"),
    {"WORLD RECORDS", "REKORDY ŚWIATA", "WELTREKORDE", "RÉCORDS MUNDIALES", "RECORDS DU MONDE"},
});
// The first entry after the record labels: with six records "vs" is entry 6 and the title entry 7.
// A new record needs its label put in before these two.
constexpr size_t kVs = kRecordCount;
constexpr size_t kTitle = kRecordCount + 1;

class WorldRecords : public Scene {
public:
    WorldRecords(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const auto records = readRecords(db(), slot());
        addBackground(*this);
        const float m = theme::kMargin, width = w - 2 * m;
        // The list starts where the title ends, so a title of another height moves the scroll view
        // and shortens it by the same amount.
        const float top = underTitle(addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/globe.png"), h);
        auto& scroll = add<ScrollView>(ScrollView::Axis::Vertical, 0, top, w, h - kBackBand - top);
        Column col(m, 0, width, scroll.h);
        for (size_t i = 0; i < records.size(); ++i) {
            // The local variable hides the method of the same name, hence the this->.
            Node& panel = this->panel(scroll.content(), records[i], kTexts.get(lang(), i), width);
            col.add(panel, 1, 14);
        }
        // A thin empty node closes the column and leaves a gap under the last panel.
        col.gap(theme::kGap).add(scroll.content().add<Node>(0, 0, w, 1));
        col.place();
        addListFade(*this, scroll);
        addBackButton(*this, [this] { stage().closeOverlay(kSheetOut); });
    }

private:
    // Builds the box with height 0, works downwards from the label to the values and holders, and
    // sets the height last, when the lower end of both sides is known.
    Node& panel(Node& parent, const RecordLine& r, const std::string& label, float width) {
        auto& box = parent.add<Box>(theme::kMargin, 0, width, 0, theme::kPanel, theme::kRadius);
        // Two equal halves with the "vs" strip between them. At a width of 340 each half is (340 -
        // 20 - 28) / 2 = 146: the left runs from 10 to 156, "vs" to 184, and the right to 330.
        const float pad = 10, vsW = 28, half = (width - 2 * pad - vsW) / 2;
        auto& title = box.add<Label>(label, Face::Bold, 11, theme::kAccent, Align::Center);
        fitOneLine(title, width - 2 * pad, 9);
        title.fixWidth(width - 2 * pad).at(pad, 8);
        const float valuesY = title.y + title.h + 4;
        // The artist's value can be absent. A plain record then shows 0, while the compact form is
        // handed the optional itself; mineAfter follows in either case.
        const std::string mine =
            (r.plain ? formatWhole(r.mine.value_or(0)) : formatCompact(r.mine, 2, 'K')) + r.mineAfter;
        const std::string world = r.plain ? formatWhole(r.world) : formatCompact(r.world, 2, 'K');
        // Draws one value with its holder beneath and returns the lower edge. Each text is fitted
        // first and then widened to the whole half, so that it is centred there.
        auto side = [&](const std::string& value, const std::string& holder, float x, Color colour) {
            auto& v = box.add<Label>(value, Face::Display, 26, colour, Align::Center);
            fitOneLine(v, half, 16);
            v.fixWidth(half).at(x, valuesY);
            auto& who = box.add<Label>(holder, Face::Italic, 11, theme::kMuted, Align::Center);
            fitOneLine(who, half, 9.5f);
            who.fixWidth(half).at(x, v.y + v.h);
            return who.y + who.h;
        };
        const float endMine = side(mine, r.mineHolder, pad, theme::kText);
        const float endWorld = side(world, r.worldHolder, width - pad - half, theme::kCard);
        auto& vs = box.add<Label>(kTexts.get(lang(), kVs), Face::Bold, 12, theme::kMuted, Align::Center);
        // Set 8 lower than the values because its letters are much smaller than theirs.
        vs.fixWidth(vsW).at(pad + half, valuesY + 8);
        // The two sides can end at different heights when their texts are shrunk differently, so
        // the lower one decides.
        box.h = std::max(endMine, endWorld) + 8;
        return box;
    }
};

}  // namespace

// Spelled as in the career tab's table; the two strings must stay the same or the button there is
// disabled.
VERSARIO_SCENE("achievments", WorldRecords);

}  // namespace versario
