// Adding a single to an album, second step: the unreleased albums in the order they were made;
// the single becomes an extra track of the one chosen and the music tab follows.
#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle };
const TextTable kTexts("sta2", {
    {"ADD TO ALBUM", "DODAJ DO ALBUMU", "ZUM ALBUM HINZUFÜGEN", "AÑADIR AL ÁLBUM", "AJOUTER À L'ALBUM"},
});

class SingleToAlbumTarget : public Scene {
public:
    SingleToAlbumTarget(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        // With no unreleased album only the heading and the back button are shown.
        ChooserList list = addChooserList(*this, "images/target.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        for (const AlbumEntry& a : readSingleTargets(db(), slot())) {
            addChooserRow(list, a.name, "", [this, id = a.id] {
                // An addition the file refuses is told, and the list stays.
                if (addSingleToAlbum(db(), slot(), args().song, id).notSaved()) return showNotSaved(stage(), lang());
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
            });
        }
    }
};

}  // namespace

VERSARIO_SCENE("sta2", SingleToAlbumTarget);

}  // namespace versario
