// Deleting: the unreleased albums, newest first, then every unreleased song, newest first. Taps on
// any entries add up on the counter at the top right, and the third deletes the entry tapped then:
// an album's songs become singles and its cover goes; a song goes with its single cover.
#include <memory>
#include <string>

#include "rules/editing.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty, kHint };
const TextTable kTexts("delete", {
    {"DELETE", "USUŃ", "LÖSCHEN", "ELIMINAR", "SUPPRIMER"},
    {"Nothing is waiting for release.\nSongs and albums you make with CREATE can be deleted here.",
     "Nic nie czeka na wydanie.\nUtwory i albumy stworzone przez STWÓRZ usuniesz tutaj.",
     "Nichts wartet auf die Veröffentlichung.\nSongs und Alben, die du mit ERSTELLEN machst, löschst du hier.",
     "Nada espera su lanzamiento.\nAquí puedes borrar las canciones y álbumes que hagas con CREAR.",
     "Rien n'attend sa sortie.\nLes titres et albums créés avec CRÉER se suppriment ici."},
    {"TAPS TO DELETE", "STUKNIĘCIA DO USUNIĘCIA", "TIPPER BIS ZUM LÖSCHEN", "TOQUES PARA BORRAR",
     "APPUIS POUR SUPPRIMER"},
});

// The captions under the names, in English in every language.
constexpr const char* kAlbumCaption = "Album";
constexpr const char* kSongCaption = "Song";

class DeleteWork : public Scene {
public:
    DeleteWork(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        ChooserList list = addChooserList(*this, "images/trash.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        // The counter at the top right: taps so far out of three.
        // It says what it counts, on two lines where one is too narrow.
        constexpr float kCounterW = 96;
        auto& caption = add<Label>(kTexts.get(lang(), kHint), Face::Bold, 9, theme::kMuted, Align::Right);
        fitLabelInLines(caption, kCounterW, 2, 9);
        caption.fixWidth(kCounterW).at(w - theme::kMargin - kCounterW, 10);
        counter_ = &add<Label>(counterText(), Face::Display, 26, theme::kAccent, Align::Right);
        counter_->fixWidth(kCounterW).at(w - theme::kMargin - kCounterW, caption.y + caption.h);
        counter_->id = "taps";

        const auto entries = readDeleteChoices(db(), slot());
        for (const WorkEntry& e : entries)
            addChooserRow(list, e.name, e.isAlbum ? kAlbumCaption : kSongCaption, [this, e] { tapped(e); });
        if (entries.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/trash.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }

private:
    std::string counterText() const { return std::to_string(taps_.taps()) + "/" + std::to_string(kDeleteTaps); }

    void tapped(const WorkEntry& e) {
        const bool now = taps_.tap();
        counter_->setText(counterText());
        if (!now) return;
        const std::string& docs = stage().services().documents;
        const Attempt deleted =
            e.isAlbum ? deleteAlbum(db(), slot(), docs, e.album) : deleteSong(db(), slot(), docs, e.song);
        // A deletion the file refuses is told, and the list stays with its counter.
        if (deleted.notSaved()) return showNotSaved(stage(), lang());
        stage().open("third");
    }

    DeleteTaps taps_;
    Label* counter_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("delete", DeleteWork);

}  // namespace versario
