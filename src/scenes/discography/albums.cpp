// The released albums, newest first, each with its cover, name and year; pressing one opens its
// page. A long career's albums are read a page at a time as their rows come into view.
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// In the same order as the rows of kTexts.
enum { kTitle, kEmpty };
const TextTable kTexts("albums", {
    {"Albums", "Albumy", "Alben", "Álbumes", "Albums"},
    {"No album is out yet.\nMake one, fill it with songs and release it from the music tab.",
     "Żaden album jeszcze nie wyszedł.\nStwórz go, wypełnij utworami i wydaj w zakładce muzyki.",
     "Noch ist kein Album erschienen.\nLeg eins an, füll es mit Songs und bring es im Musik-Tab raus.",
     "Aún no ha salido ningún álbum.\nCrea uno, llénalo de canciones y lánzalo desde la pestaña de música.",
     "Aucun album n'est encore sorti.\nCrées-en un, remplis-le de titres et sors-le depuis l'onglet musique."},
});

constexpr float kCover = 56;

// build() reads only the ids of the albums, which is enough to know how long the list is. The
// names, years and covers are fetched through items_ as rows are built.
class Albums : public Scene {
public:
    // rows_ is still empty when it is passed here; build() fills it before any row asks for an
    // item.
    Albums(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readAlbumsAt(db(), slot(), ids);
          })) {}

    void build() override {
        rows_ = readAlbumRows(db(), slot());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/album.png",
                              .count = rows_.size(),
                              .row = [this](Node& row, size_t i) {
                                  const AlbumItem* a = items_.at(i);
                                  // An album that could not be had leaves its row empty, with
                                  // nothing to press.
                                  if (!a) return;
                                  // The tap handler copies the id instead of keeping the pointer
                                  // a, since it runs much later, when items_ may hold other
                                  // albums.
                                  addCoverRow(row, {.picture = albumCoverPicture(stage().services().documents, a->id),
                                                    .title = a->name,
                                                    .date = std::to_string(a->year),
                                                    .cover = kCover,
                                                    .onTap = [this, id = a->id] {
                                                        // The page opens as an overlay, so this list stays
                                                        // beneath it and is there again when the page closes
                                                        // itself.
                                                        stage().openOverlay("album", {.album = id}, kSheetIn);
                                                    }});
                              },
                              .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                              .emptyPicture = "images/album.png",
                              .emptyText = kTexts.get(lang(), kEmpty),
                              .back = "settings"});
    }

private:
    // Has to stay above items_: members are initialised in the order they are declared, and items_
    // is made from rows_.
    std::vector<int64_t> rows_;
    PagedItems<AlbumItem> items_;
};

}  // namespace

// The name other screens use to open this one, just as "album" is the name used above for the page
// of one album.
VERSARIO_SCENE("albums", Albums);

}  // namespace versario
