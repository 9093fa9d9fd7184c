// The released singles, newest first, each with its cover, title and year; pressing one opens its
// upload page. Features on other artists' songs are not the artist's singles and are left out.
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Lists the singles as cover rows that can be pressed. The row ids are read up front and the songs
// come through items_ when a row needs one. A press opens the "single" overlay on top with the
// song's id as its argument. The list itself is a full scene and not an overlay, so its way back
// names the career tab's scene, "settings".
enum { kTitle, kEmpty };
// The enum gives the index, so texts and enum values must be moved together.
const TextTable kTexts("singles", {
    {"Singles", "Single", "Singles", "Sencillos", "Singles"},
    {"No single is out yet.\nRelease a song without an album from the music tab.",
     "Żaden singiel jeszcze nie wyszedł.\nWydaj utwór bez albumu w zakładce muzyki.",
     "Noch ist keine Single erschienen.\nBring im Musik-Tab einen Song ohne Album raus.",
     "Aún no ha salido ningún sencillo.\nLanza una canción sin álbum desde la pestaña de música.",
     "Aucun single n'est encore sorti.\nSors un titre sans album depuis l'onglet musique."},
});

// Sets the cover and, through coverRowHeight(), the height of the row around it.
constexpr float kCover = 56;

class Singles : public Scene {
public:
    // The loader is called with a span of ids from the list, which build() has yet to read at this
    // point.
    Singles(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readSongsAt(db(), slot(), ids);
          })) {}

    void build() override {
        // Read before the list is set up, because the number of rows is fixed from its size there.
        rows_ = readSingleRows(db(), slot());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/song.png",
                              .count = rows_.size(),
                              .row = [this](Node& row, size_t i) {
                                  const SongItem* s = items_.at(i);
                                  // A row without a song gets no content and no press action.
                                  if (!s) return;
                                  addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s->id,
                                                                                s->album),
                                                    .title = s->title,
                                                    .date = std::to_string(s->year),
                                                    .cover = kCover,
                                                    .onTap = [this, id = s->id] {
                                                        // Works with its own copy of the id. The pointer s
                                                        // leads to an item held by items_, and the press
                                                        // comes long after this callback has ended.
                                                        stage().openOverlay("single", {.song = id}, kSheetIn);
                                                    }});
                              },
                              .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                              .emptyPicture = "images/song.png",
                              .emptyText = kTexts.get(lang(), kEmpty),
                              .back = "settings"});
    }

private:
    // Comes before items_ so that it exists when items_ is made from it, and outlives it.
    std::vector<int64_t> rows_;
    PagedItems<SongItem> items_;
};

}  // namespace

// The heading button on the career tab uses this string both to open the scene and as its own id.
VERSARIO_SCENE("singles", Singles);

}  // namespace versario
