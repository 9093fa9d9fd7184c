// Choosing covers: the unreleased albums, newest first, then the unreleased singles, newest
// first (a song on an album is shown with its album's cover). Touching one opens the photo picker
// for its cover file; 800 ms later the music tab follows, whatever the picker is doing, and the
// picture lands in the file when the player picks one.
#include "rules/covers.h"
#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/photochooser.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("createcover", {
    {"CHOOSE COVER", "WYBIERZ OKŁADKĘ", "COVER WÄHLEN", "ELEGIR PORTADA", "CHOISIR LA POCHETTE"},
    {"Make an album or record a single to give it a cover.",
     "Stwórz album albo nagraj singiel, aby dać mu okładkę.",
     "Leg ein Album an oder nimm eine Single auf, um ihr ein Cover zu geben.",
     "Crea un álbum o graba un single para darle portada.",
     "Crée un album ou enregistre un single pour lui donner une pochette."},
});

// The captions under the names, in English in every language.
constexpr const char* kAlbumCaption = "Album";
constexpr const char* kSingleCaption = "Single";
// From the touch to the music tab.
constexpr double kLeaveAfterMs = 800;

class ChooseCover : public Scene {
public:
    ChooseCover(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        ChooserList list = addChooserList(*this, "images/photo.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        const auto entries = readCoverChoices(db(), slot());
        for (const WorkEntry& e : entries) {
            const CoverOf of = e.isAlbum ? CoverOf::album(e.album) : CoverOf::song(e.song, kSinglesAlbum);
            addChooserRow(list, e.name, e.isAlbum ? kAlbumCaption : kSingleCaption, [this, of] { chosen(of); });
        }
        if (entries.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/photo.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }

private:
    void chosen(const CoverOf& of) {
        if (leaving_) return;  // one picker per visit
        leaving_ = true;
        pickCover(stage(), lang(), coverPath(stage().services().documents, of));
        Stage* s = &stage();
        stage().clock().after(kLeaveAfterMs, [s] { s->open("third"); }, this);
    }

    bool leaving_ = false;
};

}  // namespace

VERSARIO_SCENE("createcover", ChooseCover);

}  // namespace versario
