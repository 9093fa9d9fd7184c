// The creation menu: a new song, a remix, an album, a music video or an answer to the feature
// requests, each a button with its icon, and back to the music tab.
#include "rules/songcreation.h"
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Builds a menu of five buttons, each leading to another scene by its name. The scene keeps no
// state of its own: build() creates the buttons at height 0, ties each to its target, then lets a
// Column stack them under the title. These enumerators are row numbers into kTexts, so both lists
// must keep the same order; kRemix is 3 and finds the fourth row, its line the fifth.
enum { kTitle, kSong, kSongLine, kRemix, kRemixLine, kAlbum, kAlbumLine, kVideo, kVideoLine, kFeat, kFeatLine };
// Within a row the languages come in one fixed order, English first; same() gives one text for all
// of them.
const TextTable kTexts("new", {
    {"CREATE", "STWÓRZ", "ERSTELLEN", "CREAR", "CRÉER"},
    {"SONG", "UTWÓR", "SONG", "CANCIÓN", "CHANSON"},
    {"Record a new track", "Nagraj nowy utwór", "Nimm einen neuen Track auf", "Graba una canción nueva",
     "Enregistre un nouveau titre"},
    {"REMIX", "REMIKS", "REMIX", "REMIX", "REMIX"},
    {"A released song with new guests", "Wydany utwór z nowymi gośćmi", "Dein Song mit neuen Gästen",
     "Una canción lanzada con invitados nuevos", "Un titre sorti avec de nouveaux invités"},
    {"ALBUM", "ALBUM", "ALBUM", "ÁLBUM", "ALBUM"},
    {"Start an EP or an LP", "Zacznij EP lub LP", "Beginne eine EP oder ein Album", "Empieza un EP o un LP",
     "Commence un EP ou un album"},
    same("MUSIC VIDEO"),
    {"Shoot a video for a song", "Nakręć teledysk do utworu", "Dreh ein Video zu einem Song",
     "Graba un videoclip para una canción", "Tourne un clip pour un titre"},
    {"FEAT REQUESTS", "PROŚBY O FEAT", "FEATURE-ANFRAGEN", "PETICIONES DE FEAT", "DEMANDES DE FEAT"},
    {"Artists who want you on their song", "Artyści, którzy chcą cię na swoim utworze",
     "Artists, die dich auf ihrem Song wollen", "Artistas que te quieren en su canción",
     "Des artistes qui te veulent sur leur titre"},
});

class CreationMenu : public Scene {
public:
    CreationMenu(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/create.png");
        Column col(*this, title, kBackBand, 420);

        const float bh = between(54, 64, t);
        // Makes one button from its two text rows. The y of 0 is a placeholder that col.place()
        // replaces, while the left edge and width are already the column's.
        auto button = [&](size_t caption, size_t line, const char* picture, const char* id) -> Button& {
            Button& b = addMenuButton(*this, col.left(), 0, col.width(), bh, kTexts.get(lang(), caption), picture,
                                      kTexts.get(lang(), line));
            b.id = id;
            return b;
        };
        Button& song = button(kSong, kSongLine, "images/song.png", "song");
        Button& remix = button(kRemix, kRemixLine, "images/remix.png", "remix");
        Button& album = button(kAlbum, kAlbumLine, "images/album.png", "album");
        Button& video = button(kVideo, kVideoLine, "images/video.png", "music-video");
        Button& feat = button(kFeat, kFeatLine, "images/feat.png", "feat-requests");
        // A new song starts with no featured artists.
        leadTo(stage(), song, "newsong", SceneArgs{.mode = kNewSongMode});
        // The other targets need no arguments; only a new song has to say which mode it opens in.
        leadTo(stage(), remix, "remix");
        leadTo(stage(), album, "newalbum");
        leadTo(stage(), video, "video1");
        leadTo(stage(), feat, "collab");

        // The order of this list is the order on screen. At the low ends, five buttons of 54 with
        // a gap of 8 after each take 310.
        for (Button* b : {&song, &remix, &album, &video, &feat}) col.add(*b).gap(between(8, 12, t));
        // place() comes last, since it lays out only what the column has been given by then.
        col.spring().place();
        addBackButton(*this, [this] { stage().open("third"); });
    }
};

}  // namespace

VERSARIO_SCENE("new", CreationMenu);

}  // namespace versario
