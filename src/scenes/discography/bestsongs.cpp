// The artist's thirteen most viewed released songs of all time, each with its cover standing on a
// record, its title and its views with the featured artists.
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Reads the complete songs in one call when the scene is built, keeps them in songs_, and gives
// the list screen a callback that turns the song at an index into a cover row. The order shown is
// the order readBestSongs returns; nothing is sorted here. The enum values pick the title and the
// empty-list sentence out of kTexts and must follow its order.
enum { kTitle, kEmpty };
const TextTable kTexts("top", {
    {"THE BEST SONGS", "NAJLEPSZE UTWORY", "DIE BESTEN SONGS", "LAS MEJORES CANCIONES", "LES MEILLEURS TITRES"},
    {"Release a song and your most viewed songs will stand here.",
     "Wydaj utwór, a tu staną twoje najczęściej oglądane utwory.",
     "Bring einen Song raus, dann stehen hier deine meistgesehenen Songs.",
     "Lanza una canción y aquí estarán tus canciones más vistas.",
     "Sors un titre et tes titres les plus vus s'afficheront ici."},
});

// Used for the cover and again in rowHeight, so that the row is always measured for the cover it
// holds.
constexpr float kCover = 48;

class BestSongs : public Scene {
public:
    BestSongs(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // Has to come before addListScreen, because songs_.size() is taken while the arguments for
        // that call are put together.
        songs_ = readBestSongs(db(), slot());
        addBackground(*this);
        addListScreen(*this,
                      {.title = kTexts.get(lang(), kTitle),
                       .heading = "images/star.png",
                       .count = songs_.size(),
                       .row = [this](Node& row, size_t i) {
                           // No null check is needed as in the paged lists: the songs are already
                           // in memory and i stays below the count given above.
                           const SongItem& s = songs_[i];
                           addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s.id, s.album),
                                             .title = s.title,
                                             .line = withGuests(formatThousandsSpace(static_cast<double>(s.views2)),
                                                                s.feat1, s.feat2),
                                             .lineCounts = Counted::views,
                                             .cover = kCover,
                                             .onRecord = true});
                       },
                       .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                       .gap = 6,
                       .emptyPicture = "images/song.png",
                       .emptyText = kTexts.get(lang(), kEmpty),
                       .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    // A member and not a local of build, since the row callback captures this and reads the songs
    // through it.
    std::vector<SongItem> songs_;
};

}  // namespace

// The career tab finds the scene under this string and opens it as an overlay, so the way back is
// closeOverlay.
VERSARIO_SCENE("top", BestSongs);

}  // namespace versario
