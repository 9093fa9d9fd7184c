// Moving a song, second step: where to. The singles (stored as "Single") first, then the
// unreleased albums in the order they were made; the move is stored and the music tab follows.
#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle };
const TextTable kTexts("movesong2", {
    {"MOVE TO", "PRZENIEŚ DO", "VERSCHIEBEN NACH", "MOVER A", "DÉPLACER VERS"},
});

class MoveSongTarget : public Scene {
public:
    MoveSongTarget(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        ChooserList list = addChooserList(*this, "images/target.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        for (const AlbumEntry& a : readMoveTargets(db(), slot())) {
            addChooserRow(list, a.name, "", [this, id = a.id] {
                // A move the file refuses is told, and the list stays.
                if (moveSong(db(), slot(), args().song, id).notSaved()) return showNotSaved(stage(), lang());
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
            });
        }
    }
};

}  // namespace

VERSARIO_SCENE("movesong2", MoveSongTarget);

}  // namespace versario
