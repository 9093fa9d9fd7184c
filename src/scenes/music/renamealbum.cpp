// Renaming albums: the unreleased albums, newest first; an album chosen turns the screen into a
// field with its name and the accept button, which stores the name as typed, even empty.
#include <string>

#include "rules/editing.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kAlbumTitles, kEmpty, kRename, kNewTitle };
const TextTable kTexts("editalbum", {
    {"ALBUM TITLES", "TYTUŁY ALBUMÓW", "ALBUMTITEL", "TÍTULOS DE ÁLBUMES", "TITRES DES ALBUMS"},
    {"No albums are waiting for release.\nMake one with CREATE.",
     "Żaden album nie czeka na wydanie.\nStwórz go przez STWÓRZ.",
     "Kein Album wartet auf die Veröffentlichung.\nLeg eins mit ERSTELLEN an.",
     "Ningún álbum espera su lanzamiento.\nCrea uno con CREAR.",
     "Aucun album n'attend sa sortie.\nCrées-en un avec CRÉER."},
    {"RENAME ALBUM", "ZMIEŃ NAZWĘ ALBUMU", "ALBUM UMBENENNEN", "RENOMBRAR ÁLBUM", "RENOMMER L'ALBUM"},
    {"NEW TITLE", "NOWY TYTUŁ", "NEUER TITEL", "NUEVO TÍTULO", "NOUVEAU TITRE"},
});

class RenameAlbum : public Scene {
public:
    RenameAlbum(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const auto albums = readUnreleasedAlbums(db(), slot());
        for (const AlbumEntry& a : albums)
            if (a.id == args().album) {
                buildForm(a);
                return;
            }
        ChooserList list = addChooserList(*this, "images/albumtitle.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kAlbumTitles));
        Stage* stage = &this->stage();
        for (const AlbumEntry& a : albums)
            addChooserRow(list, a.name, "", [stage, id = a.id] { stage->open("editalbum", SceneArgs{.album = id}); });
        if (albums.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/album.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }

private:
    // The form has no back button: accepting is the way out.
    void buildForm(const AlbumEntry& album) {
        const float t = roominess(h);
        Column col(*this, theme::kGap, kBackBand, 360);
        auto& panel = add<FormPanel>(stage(), col.left(), 0, col.width(), FormPanel::Style::roomy(t));
        panel.heading(kTexts.get(lang(), kRename), "images/album.png");
        TextField& field = panel.field(kTexts.get(lang(), kNewTitle), album.name, "title");
        col.spring(0.4f).add(panel);
        col.spring(0.6f).place();
        addAcceptButton(*this, [this, &field, id = album.id] {
            // A name the file refuses is told, and the form stays.
            if (renameAlbum(db(), slot(), id, field.text).notSaved()) return showNotSaved(stage(), lang());
            stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
        });
    }
};

}  // namespace

VERSARIO_SCENE("editalbum", RenameAlbum);

}  // namespace versario
