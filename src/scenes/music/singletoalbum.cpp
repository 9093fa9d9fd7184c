// Adding a single to an album, first step: the released singles not yet on an album, newest
// first, each with the year it came out; the single chosen is carried on to the choice of album.
#include <string>

#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("sta", {
    same("SINGLE TO ALBUM"),
    {"Release a single to add it to an album here.", "Wydaj singiel, aby dodać go tu do albumu.",
     "Veröffentliche eine Single, um sie hier einem Album hinzuzufügen.",
     "Lanza un single para añadirlo aquí a un álbum.", "Sors un single pour l'ajouter ici à un album."},
});

class SingleToAlbum : public Scene {
public:
    SingleToAlbum(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        ChooserList list = addChooserList(*this, "images/addtrack.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        const auto singles = readAddableSingles(db(), slot());
        Stage* stage = &this->stage();
        for (const SingleEntry& s : singles) {
            ChooserRow& row = addChooserRow(list, s.title, std::to_string(s.year), [stage, id = s.id] {
                stage->open("sta2", SceneArgs{.song = id}, Leave::Discard, {Effect::SlideFromRight, 300});
            });
            row.sublineFace = Face::Italic;
        }
        if (singles.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/addtrack.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }
};

}  // namespace

VERSARIO_SCENE("sta", SingleToAlbum);

}  // namespace versario
