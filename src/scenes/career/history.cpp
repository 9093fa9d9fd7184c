// The hall of finished careers: one button per career, in the order they ended.
#include "data/readers.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Each name is the row of kTexts it fetches, so the two orders must stay the same.
enum { kTitle, kNone };
const TextTable kTexts("history", {
    {"HALL OF CAREERS", "GALERIA KARIER", "RUHMESHALLE", "SALÓN DE LA FAMA", "PANTHÉON DES CARRIÈRES"},
    {"No finished careers yet.", "Nie ma jeszcze zakończonych karier.", "Noch keine beendeten Karrieren.",
     "Todavía no hay carreras terminadas.", "Aucune carrière terminée pour l'instant."},
});

class History : public Scene {
public:
    History(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const Lang lang = this->lang();
        const auto careers = readHistoryCareers(db());
        addBackground(*this);
        const float W = w, H = h;
        auto& icon = add<Image>("images/history.png", W / 2, 40, 44, 44);
        icon.centred();
        icon.color = theme::kCard;
        auto& title = add<Label>(kTexts.get(lang, kTitle), Face::Display, 26, theme::kText, Align::Center);
        title.fixWidth(W).at(0, 66);

        // The list takes the height between the title and the back button: with H at 640 it runs
        // from 104 to 570, so it is 466 high.
        const float top = 104, bottom = H - 70;
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, theme::kMargin, top, W - 2 * theme::kMargin,
                                     bottom - top);
        const float bw = list.w;
        float y = 0;
        for (const HistoryCareer& c : careers) {
            const std::string name = c.died() ? c.name + " [*]" : c.name;
            Button& b = addWideButton(list.content(), 0, y, bw, 58, name, theme::kPanelLight, c.fullname);
            // The tap runs after build has returned and careers is gone, so it carries a copy of
            // the id, not a reference to c.
            const int id = c.id;
            b.onTap = [this, id] { stage().open("save", SceneArgs{id}); };
            // 58 for the button and 8 of gap: the buttons start at 0, 66, 132 and so on.
            y += 66;
        }
        // The note goes on the scene, not into the empty list, a quarter of the way down the
        // list's area.
        if (careers.empty()) {
            addEmptyNote(*this, "images/history.png", kTexts.get(lang, kNone), W / 2, top + (bottom - top) * 0.25f,
                         W - 4 * theme::kMargin);
        }
        addListFade(*this, list);
        addBackButton(*this, [this] { stage().open("welcomeScreen"); });
    }
};

}  // namespace

VERSARIO_SCENE("history", History);

}  // namespace versario
