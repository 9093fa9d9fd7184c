// The songs of other artists the artist sings on as a guest, oldest first: the cover, the title,
// the month and year the request was accepted, and the views with the other artist and the
// artist. With none, a sentence says how a feature comes.
#include "data/readers.h"
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Takes the list of row ids and the artist's name when the scene is built, then lets the list
// screen ask for one row at a time. Each row gets its song from items_, which loads by id through
// readSongsAt, and joins the views with a credits line made from the song and the stored name. The
// enum's order must match the entries of kTexts.
enum { kTitle, kEmpty };
const TextTable kTexts("feat", {
    {"FEATURES", "FEATY", "FEATURES", "COLABORACIONES", "FEATURINGS"},
    {"No feature yet.\nAccept a feat request from the music tab to sing on another artist's song.",
     "Nie masz jeszcze featów.\nPrzyjmij prośbę o feat w zakładce muzyki, by zaśpiewać na utworze innego artysty.",
     "Noch kein Feature.\nNimm im Musik-Tab eine Feature-Anfrage an, um auf dem Song eines anderen Artists zu singen.",
     "Aún no hay colaboraciones.\nAcepta una petición de feat en la pestaña de música para cantar en la canción de "
     "otro artista.",
     "Pas encore de featuring.\nAccepte une demande de feat dans l'onglet musique pour chanter sur le titre d'un "
     "autre artiste."},
});

// Sets the cover's size and, through coverRowHeight, the height of the row around it.
constexpr float kCover = 40;

class Features : public Scene {
public:
    // Only ties items_ to rows_ and to the reader; no song is read until build has filled the ids.
    Features(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readSongsAt(db(), slot(), ids);
          })) {}

    void build() override {
        rows_ = readFeatureRows(db(), slot());
        // Read once here and kept, so that the rows don't have to fetch the name again. It must be
        // set before the list is added, as the row callback puts it into the credits.
        artist_ = readData(db(), slot()).name;
        addBackground(*this);
        addListScreen(*this,
                      {.title = kTexts.get(lang(), kTitle),
                       .heading = "images/feat.png",
                       .count = rows_.size(),
                       .row = [this](Node& row, size_t i) {
                           // May be null, and then the row is left empty at its normal height.
                           const SongItem* s = items_.at(i);
                           if (!s) return;
                           addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s->id, s->album),
                                             .title = s->title,
                                             .date = dateText(lang(), s->week, s->year),
                                             .line = formatThousandsSpace(static_cast<double>(s->views2)) +
                                                     " \u2219 " + songCredits(s->state, artist_, s->feat1, s->feat2),
                                             .lineCounts = Counted::views,
                                             .cover = kCover});
                       },
                       .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                       .emptyPicture = "images/duet.png",
                       .emptyText = kTexts.get(lang(), kEmpty),
                       .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    // Declared ahead of items_ so that it exists when items_ is initialized with it, and is
    // destroyed after it.
    std::vector<int64_t> rows_;
    std::string artist_;
    PagedItems<SongItem> items_;
};

}  // namespace

// The name must match the one in the career tab's table, which opens this scene as an overlay.
VERSARIO_SCENE("feat", Features);

}  // namespace versario
