// Every released song, oldest first: its cover, title, month and year of release, and its views
// with the featured artists. Features on other artists' songs are left out.
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Builds a list screen from row ids alone. When the scene is built, the ids are read into rows_
// and the list gets a count and a callback that fills one row by its index. The callback asks
// items_ for the song, and items_ gets its songs through readSongsAt, which takes a span of ids.
// The enum holds indices into kTexts, so its order must follow the table's.
enum { kTitle, kEmpty };
const TextTable kTexts("allsongs", {
    {"ALL SONGS", "WSZYSTKIE UTWORY", "ALLE SONGS", "TODAS LAS CANCIONES", "TOUS LES TITRES"},
    {"No song is out yet.\nRelease one from the music tab.",
     "Żaden utwór jeszcze nie wyszedł.\nWydaj go w zakładce muzyki.",
     "Noch ist kein Song erschienen.\nBring einen im Musik-Tab raus.",
     "Aún no ha salido ninguna canción.\nLanza una desde la pestaña de música.",
     "Aucun titre n'est encore sorti.\nSors-en un depuis l'onglet musique."},
});

// Both the cover and the row height are worked out from this value, so a change here keeps the two
// in step.
constexpr float kCover = 40;

class AllSongs : public Scene {
public:
    // rows_ is still empty when items_ is set up on it; build fills it before the list can ask for
    // a row.
    AllSongs(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readSongsAt(db(), slot(), ids);
          })) {}

    void build() override {
        rows_ = readSongRows(db(), slot());
        addBackground(*this);
        addListScreen(*this,
                      {.title = kTexts.get(lang(), kTitle),
                       .heading = "images/song.png",
                       .count = rows_.size(),
                       .row = [this](Node& row, size_t i) {
                           // With a null the row stays blank but keeps its height, because
                           // rowHeight doesn't depend on the song.
                           const SongItem* s = items_.at(i);
                           if (!s) return;
                           addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s->id, s->album),
                                             .title = s->title,
                                             .date = dateText(lang(), s->week, s->year),
                                             .line = withGuests(formatThousandsSpace(static_cast<double>(s->views2)),
                                                                s->feat1, s->feat2),
                                             .lineCounts = Counted::views,
                                             .cover = kCover});
                       },
                       .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                       .emptyPicture = "images/song.png",
                       .emptyText = kTexts.get(lang(), kEmpty),
                       .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    // Must stay declared before items_: members are constructed in order of declaration, and the
    // initializer of items_ uses rows_.
    std::vector<int64_t> rows_;
    PagedItems<SongItem> items_;
};

}  // namespace

// The career tab opens this scene by this string, and as an overlay, which is why onBack closes an
// overlay instead of opening a scene.
VERSARIO_SCENE("allsongs", AllSongs);

}  // namespace versario
