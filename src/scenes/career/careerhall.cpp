// The hall of finished careers: one card per career, in the order they ended, the stage name
// (marked " [*]" when the artist died) over the birth name, every card as tall as the others.
#include "data/readers.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kNone };
const TextTable kTexts("history", {
    {"HALL OF CAREERS", "GALERIA KARIER", "RUHMESHALLE", "SALÓN DE LA FAMA", "PANTHÉON DES CARRIÈRES"},
    {"No finished careers yet.\nA career you end in options comes to rest here.",
     "Nie ma jeszcze zakończonych karier.\nKariera zakończona w opcjach trafi tutaj.",
     "Noch keine beendeten Karrieren.\nEine Karriere, die du in den Optionen beendest, kommt hierher.",
     "Todavía no hay carreras terminadas.\nUna carrera que termines en opciones vendrá aquí.",
     "Aucune carrière terminée pour l'instant.\nUne carrière que tu termines dans les options viendra ici."},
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
                                  const HistoryCareer& c = careers_[i];
                                  addRowButton(row, oneLine(c.name, c.died() ? " [*]" : "", Face::Bold, 12, row.w),
                                               oneLine(c.fullname, "", Face::Text, 9.5f, row.w),
                                               [this, id = c.id] { stage().open("save", SceneArgs{id}); }, kRow);
                              },
                              .rowHeight = [](size_t) { return kRow; },
                              .emptyPicture = "images/history.png",
                              .emptyText = kTexts.get(lang(), kNone),
                              .back = "welcomeScreen"});
    }

private:
    static constexpr float kRow = 58;

    // A name as it fits on one line of a row at the smallest size the row sets it in: cut with
    // "…" when even that is too long, so that no card takes a second line; the marker stays.
    static std::string oneLine(const std::string& name, const std::string& marker, Face face, float size, float rowW) {
        const float inner = rowW - 2 * 14;  // the row button's padding
        const float markerW = marker.empty() ? 0 : textWidth(marker, face, size);
        return ellipsized(name, face, size, inner - markerW - 1) + marker;
    }

    std::vector<HistoryCareer> careers_;
};

}  // namespace

VERSARIO_SCENE("history", CareerHall);

}  // namespace versario
