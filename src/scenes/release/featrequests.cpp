// Feature requests: this week's three request slots. A slot whose artist the player's rating and
// popularity reach is a lit panel with the artist's name and a button to accept; the others are
// pale panels that say there is no request yet and what brings one.
#include <string>

#include "rules/featrequests.h"
#include "ui/format.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The enumerators pick rows of kTexts, so both must keep the same order: a row added in the middle
// needs its name at the same place here.
enum { kTitle, kAccept, kWants, kNoRequest, kWhatBrings };
const TextTable kTexts("collab", {
    {"FEAT REQUESTS", "PROŚBY O FEAT", "FEATURE-ANFRAGEN", "PETICIONES DE FEAT", "DEMANDES DE FEAT"},
    {"ACCEPT", "AKCEPTUJ", "ANNEHMEN", "ACEPTAR", "ACCEPTER"},
    {"wants you on a song", "chce cię na utworze", "will dich auf einem Song", "te quiere en una canción",
     "te veut sur un titre"},
    {"No request yet", "Nie ma jeszcze prośby", "Noch keine Anfrage", "Aún no hay petición", "Pas encore de demande"},
    {"Artists ask for you as your skills and popularity grow.",
     "Artyści zaproszą cię, gdy urosną twoje umiejętności i popularność.",
     "Artists fragen dich an, wenn deine Skills und deine Beliebtheit wachsen.",
     "Los artistas te llamarán cuando crezcan tus habilidades y tu popularidad.",
     "Les artistes te solliciteront quand tes compétences et ta popularité grandiront."},
});

// The slots are read once, when the screen is built. Accepting a request stores nothing here: the
// tap only hands the request on to the scene "collab2".
class FeatRequestsScreen : public Scene {
public:
    FeatRequestsScreen(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const FeatRequests requests = readFeatRequests(db(), slot());
        addBackground(*this);
        addBackButton(*this, [this] { stage().open("third"); });
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/duet.png");
        Column col(*this, title, kBackBand, 420);
        // Open and empty slots share one height, so the spacing of the column doesn't depend on
        // which requests are open.
        const float ph = between(96, 118, t);
        // Slots are numbered from 1 but stored from 0, so number 1 reads slots[0]. The number also
        // ends up in the accept button's id and in the arguments of the next scene.
        for (int nr = 1; nr <= kRequestSlots; ++nr) {
            Node& panel = addSlot(requests.slots[static_cast<size_t>(nr - 1)], nr, col.left(), col.width(), ph);
            col.add(panel).gap(between(8, 14, t));
        }
        col.spring().place();
    }

private:
    // Children are placed relative to the slot, which starts at y 0 and gets its height on the
    // screen from the column in build().
    Node& addSlot(const FeatRequest& q, int nr, float x, float width, float ph) {
        auto& slot = add<Node>(x, 0, width, ph);
        if (!q.open) {
            // No request: a pale, translucent panel with a faint mark, saying so and what brings one.
            auto& empty = slot.add<Box>(0, 0, width, ph, Color{1, 1, 1, 0.04f}, theme::kRadius);
            empty.border = 1;
            empty.borderColor = Color{1, 1, 1, 0.08f};
            auto& mark = slot.add<Image>("images/duet.png", 30, ph / 2, 30, 30);
            mark.centred();
            mark.color = theme::kFaint.withAlpha(0.6f);
            // The text starts at 52, right of the mark, and keeps 14 free at the right edge: a
            // width of 420 leaves 354.
            const float textW = width - 52 - 14;
            auto& none = slot.add<Label>(kTexts.get(lang(), kNoRequest), Face::Bold, 15, theme::kMuted);
            fitLabel(none, textW, 12, 12);
            auto& brings = slot.add<Label>(kTexts.get(lang(), kWhatBrings), Face::Text, theme::kSmallSize, theme::kMuted);
            fitLabelInLines(brings, textW, 2, 9.5f);
            // Both labels must be fitted before this sum, as fitting can change their heights.
            // With heights of 18 and 24 the block is 45; in a panel of 96 it starts at 25.5 and
            // the second label at 46.5.
            const float block = none.h + 3 + brings.h;
            none.at(52, (ph - block) / 2);
            brings.at(52, none.y + none.h + 3);
            return slot;
        }

        // The open request: a raised panel ringed in the card blue, its accept button solid.
        auto& lit = slot.add<Box>(0, 0, width, ph, theme::kPanelLight, theme::kRadius);
        lit.border = 1.5f;
        lit.borderColor = theme::kCard;
        auto& icon = slot.add<Image>("images/feat.png", 30, ph * 0.32f, 26, 26);
        icon.centred();
        icon.color = theme::kAccent;
        auto& name = slot.add<Label>(upperCase(q.name), Face::Display, 22, theme::kText);
        // Shrinking comes first, so a long name loses letters only when the smaller size is still
        // too wide.
        shrinkToFit(name, width - 70, 14);
        ellipsize(name, width - 70);
        name.at(52, ph * 0.32f - name.h / 2 - 6);
        auto& wants = slot.add<Label>(kTexts.get(lang(), kWants), Face::Italic, theme::kSmallSize, theme::kMuted);
        ellipsize(wants, width - 70);
        wants.at(52, name.y + name.h - 2);
        // The button is 160 wide unless the panel is narrower than 200: a width of 180 gives 140.
        const float bw = std::min(160.f, width - 40), bh = 34;
        ActionButton accept = addActionButton(slot, width / 2, ph - bh - 14, bw, bh, kTexts.get(lang(), kAccept),
                                              "images/accept.png", "accept-" + std::to_string(nr));
        accept.row->w = width;
        Stage* stage = &this->stage();
        // q refers into the local requests of build(), which is gone by the time of a tap, so the
        // handler captures these arguments by value instead. The name goes on as stored, not in
        // the capitals shown.
        SceneArgs next{.id = q.tier, .text = q.name, .mode = nr};
        accept.button->onTap = [stage, next] {
            stage->open("collab2", next, Leave::Discard, {Effect::SlideFromRight, 300});
        };
        return slot;
    }
};

}  // namespace

VERSARIO_SCENE("collab", FeatRequestsScreen);

}  // namespace versario
