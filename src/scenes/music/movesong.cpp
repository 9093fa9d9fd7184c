// Moving a song, first step: the unreleased songs, newest first, each with the album it sits on
// (a single names itself again); the song chosen is carried on to the choice of its target.
#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("movesong", {
    {"MOVE SONG", "PRZENIEŚ UTWÓR", "SONG VERSCHIEBEN", "MOVER CANCIÓN", "DÉPLACER UN TITRE"},
    {"No songs are waiting for release.\nRecord one with CREATE.",
     "Żaden utwór nie czeka na wydanie.\nNagraj jeden przez STWÓRZ.",
     "Kein Song wartet auf die Veröffentlichung.\nNimm einen mit ERSTELLEN auf.",
     "Ninguna canción espera su lanzamiento.\nGraba una con CREAR.",
     "Aucun titre n'attend sa sortie.\nEnregistres-en un avec CRÉER."},
});

class MoveSong : public Scene {
public:
    MoveSong(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        ChooserList list = addChooserList(*this, "images/move.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        const auto songs = readUnreleasedSongs(db(), slot());
        Stage* stage = &this->stage();
        for (const SongEntry& s : songs) {
            ChooserRow& row = addChooserRow(list, s.title, s.whereLine(), [stage, id = s.id] {
                stage->open("movesong2", SceneArgs{.song = id}, Leave::Discard, {Effect::SlideFromRight, 300});
            });
            row.sublineFace = Face::Italic;
        }
        if (songs.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/move.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }
};

}  // namespace

VERSARIO_SCENE("movesong", MoveSong);

}  // namespace versario
