// Adding a single to an album, second step: the unreleased albums in the order they were made;
// the single becomes an extra track of the one chosen and the music tab follows.
#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("sta2", {
    {"ADD TO ALBUM", "DODAJ DO ALBUMU", "ZUM ALBUM HINZUFÜGEN", "AÑADIR AL ÁLBUM", "AJOUTER À L'ALBUM"},
    {"No album is waiting for release.\nMake one with CREATE to add this single to it.",
     "Żaden album nie czeka na wydanie.\nStwórz go przez STWÓRZ, by dodać do niego ten singiel.",
     "Kein Album wartet auf die Veröffentlichung.\nLeg eins mit ERSTELLEN an, um diese Single hinzuzufügen.",
     "Ningún álbum espera su lanzamiento.\nCrea uno con CREAR para añadirle este sencillo.",
     "Aucun album n'attend sa sortie.\nCrées-en un avec CRÉER pour y ajouter ce single."},
});

class SingleToAlbumTarget : public Scene {
public:
    SingleToAlbumTarget(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        // With no unreleased album a note says how to make one.
        ChooserList list = addChooserList(*this, "images/target.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        const auto targets = readSingleTargets(db(), slot());
        for (const AlbumEntry& a : targets) {
            addChooserRow(list, a.name, "", [this, id = a.id] {
                // An addition the file refuses is told, and the list stays.
                if (addSingleToAlbum(db(), slot(), args().song, id).notSaved()) return showNotSaved(stage(), lang());
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
            });
        }
        if (targets.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/album.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }
};

}  // namespace

VERSARIO_SCENE("sta2", SingleToAlbumTarget);

}  // namespace versario
