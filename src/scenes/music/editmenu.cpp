// The edit menu: six tools for work not yet released (editing songs, album titles, moving a song,
// covers, deleting, adding a released single to an album), each sliding in from the right, and
// back to the music tab.
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Builds a menu of six tools from a table: each entry of tools supplies a button's two texts,
// picture, id and target scene, and one loop turns it into a button, links it and adds it to the
// column. The enumerators are row numbers into kTexts, a caption directly followed by its line, so
// a row added or moved in one list must be added or moved in the other. Nothing is kept after
// build() except the buttons and their links.
enum {
    kTitle,
    kSongs,
    kSongsLine,
    kAlbums,
    kAlbumsLine,
    kMove,
    kMoveLine,
    kCover,
    kCoverLine,
    kDelete,
    kDeleteLine,
    kSingle,
    kSingleLine,
};
const TextTable kTexts("edit", {
    {"EDIT", "EDYTUJ", "BEARBEITEN", "EDITAR", "MODIFIER"},
    {"EDIT SONGS", "EDYTUJ UTWORY", "SONGS BEARBEITEN", "EDITAR CANCIONES", "MODIFIER LES TITRES"},
    {"A new title, guests in empty slots", "Nowy tytuł, goście na wolnych miejscach",
     "Neuer Titel, Gäste auf freien Plätzen", "Nuevo título, invitados en huecos libres",
     "Nouveau titre, invités aux places libres"},
    {"ALBUM TITLES", "TYTUŁY ALBUMÓW", "ALBUMTITEL", "TÍTULOS DE ÁLBUMES", "TITRES DES ALBUMS"},
    {"Rename an album not yet out", "Zmień nazwę niewydanego albumu", "Ein unveröffentlichtes Album umbenennen",
     "Renombra un álbum aún sin lanzar", "Renomme un album pas encore sorti"},
    {"MOVE SONG", "PRZENIEŚ UTWÓR", "SONG VERSCHIEBEN", "MOVER CANCIÓN", "DÉPLACER UN TITRE"},
    {"Onto another album, or off it", "Na inny album albo poza album", "Auf ein anderes Album oder herunter",
     "A otro álbum, o fuera de él", "Sur un autre album, ou hors de l'album"},
    {"CHOOSE COVER", "WYBIERZ OKŁADKĘ", "COVER WÄHLEN", "ELEGIR PORTADA", "CHOISIR LA POCHETTE"},
    {"A photo for an album or a single", "Zdjęcie na album lub singiel", "Ein Foto für ein Album oder eine Single",
     "Una foto para un álbum o un single", "Une photo pour un album ou un single"},
    {"DELETE", "USUŃ", "LÖSCHEN", "ELIMINAR", "SUPPRIMER"},
    {"Songs and albums not yet out", "Niewydane utwory i albumy", "Unveröffentlichte Songs und Alben",
     "Canciones y álbumes sin lanzar", "Titres et albums pas encore sortis"},
    same("SINGLE TO ALBUM"),
    {"A released single as an extra track", "Wydany singiel jako dodatkowy utwór",
     "Eine erschienene Single als Bonustrack", "Un single lanzado como pista extra",
     "Un single sorti en titre bonus"},
});

class EditMenu : public Scene {
public:
    EditMenu(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/edit.png");
        Column col(*this, title, kBackBand, 420);

        // Six tools: a little slimmer than the creation menu's five, so all fit the smallest screen.
        const float bh = between(46, 62, t);
        // id names the button and scene names the screen it opens; the two are independent, as
        // "choose-cover" leading to "createcover" shows.
        struct Tool {
            size_t caption, line;
            const char* picture;
            const char* id;
            const char* scene;
        };
        // The order here is the order on screen. A new tool needs a caption and a line in kTexts,
        // their two enumerators and one entry here; the loop does the rest. The strings are
        // literals, so they outlive this local array.
        const Tool tools[] = {
            {kSongs, kSongsLine, "images/songedit.png", "edit-songs", "editname"},
            {kAlbums, kAlbumsLine, "images/albumtitle.png", "album-titles", "editalbum"},
            {kMove, kMoveLine, "images/move.png", "move-song", "movesong"},
            {kCover, kCoverLine, "images/photo.png", "choose-cover", "createcover"},
            {kDelete, kDeleteLine, "images/trash.png", "delete", "delete"},
            {kSingle, kSingleLine, "images/addtrack.png", "single-to-album", "sta"},
        };
        for (const Tool& tool : tools) {
            Button& b = addMenuButton(*this, col.left(), 0, col.width(), bh, kTexts.get(lang(), tool.caption),
                                      tool.picture, kTexts.get(lang(), tool.line));
            b.id = tool.id;
            // The empty braces hold the place of the scene arguments so that the transition can
            // follow. With no song named in them, "editname" opens on its list of songs rather
            // than on the form for one.
            leadTo(stage(), b, tool.scene, {}, {Effect::SlideFromRight, 300});
            col.add(b).gap(between(6, 12, t));
        }
        // The buttons were created at y 0 and get their real heights on the screen only here, so
        // this must follow the loop.
        col.spring().place();
        addBackButton(*this, [this] { stage().open("third"); });
    }
};

}  // namespace

// Scenes are opened by this string, so changing it means changing each place that opens the menu.
VERSARIO_SCENE("edit", EditMenu);

}  // namespace versario
