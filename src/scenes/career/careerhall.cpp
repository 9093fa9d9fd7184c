// The hall of finished careers: one card per career, in the order they ended, the stage name
// (marked " [*]" when the artist died) over the birth name.
#include "data/readers.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kNone };
const TextTable kTexts("history", {
    {"HALL OF CAREERS", "GALERIA KARIER", "RUHMESHALLE", "SALÓN DE LA FAMA", "PANTHÉON DES CARRIÈRES"},
    {"No finished careers yet.", "Nie ma jeszcze zakończonych karier.", "Noch keine beendeten Karrieren.",
     "Todavía no hay carreras terminadas.", "Aucune carrière terminée pour l'instant."},
});

class CareerHall : public Scene {
public:
    CareerHall(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        careers_ = readHistoryCareers(db());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/history.png",
                              .count = careers_.size(),
                              .row = [this](Node& row, size_t i) {
                                  // A long name is set smaller or on two lines: the marker keeps its room.
                                  const HistoryCareer& c = careers_[i];
                                  addRowButton(row, c.died() ? c.name + " [*]" : c.name, c.fullname,
                                               [this, id = c.id] { stage().open("save", SceneArgs{id}); }, 58);
                              },
                              .rowHeight = [](size_t) { return 58.f; },
                              .emptyPicture = "images/history.png",
                              .emptyText = kTexts.get(lang(), kNone),
                              .back = "welcomeScreen"});
    }

private:
    std::vector<HistoryCareer> careers_;
};

}  // namespace

VERSARIO_SCENE("history", CareerHall);

}  // namespace versario
