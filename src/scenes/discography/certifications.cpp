// The singles certified for their views, the most viewed first: the cover standing on a record,
// the title with its guests, and the level reached in its colour (gold, platinum with its
// multiple, diamond). A long career's certified singles are read a page at a time.
#include <algorithm>

#include "data/common.h"
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Lists certified songs as cover rows with a coloured badge. The reader picks which rows belong
// here, and certify() works out the level again from the views when a row is drawn, so no level is
// stored in the scene. badge() and colour() turn that result into text and tint. Songs come
// through items_ by row id, so build() needs only the ids before it sets up the list.
enum { kDiamond, kPlatinum, kGold, kMultiple, kTitle, kEmpty };
// The order follows the enum, with the level names first. The multiple's text takes a number and
// the platinum word, and the empty text takes the views needed for gold.
const TextTable kTexts("cert", {
    {"DIAMOND", "DIAMENT", "DIAMANT", "DIAMANTE", "DIAMANT"},
    {"PLATINUM", "PLATYNA", "PLATIN", "PLATINO", "PLATINE"},
    {"GOLD", "ZŁOTO", "GOLD", "ORO", "OR"},
    same("{0}x {1}"),  // a platinum multiple: "3x PLATINUM"
    {"CERTIFICATIONS", "CERTYFIKATY", "AUSZEICHNUNGEN", "CERTIFICACIONES", "CERTIFICATIONS"},
    {"No certified single yet.\nA single goes gold once its views reach {0}.",
     "Nie masz jeszcze certyfikowanego singla.\nSingiel zdobywa złoto, gdy jego wyświetlenia sięgną {0}.",
     "Noch keine ausgezeichnete Single.\nEine Single geht auf Gold, sobald sie {0} Aufrufe erreicht.",
     "Aún no hay sencillos certificados.\nUn sencillo es disco de oro cuando sus vistas llegan a {0}.",
     "Pas encore de single certifié.\nUn single est disque d'or dès que ses vues atteignent {0}."},
});

constexpr Color kDiamondColour{0.6f, 0.77f, 0.95f, 1};
constexpr Color kPlatinumColour{0.72f, 0.89f, 0.87f, 1};
constexpr Color kGoldColour{0.85f, 0.66f, 0.08f, 1};

// Larger than in the plain song lists; the row height is worked out from it too.
constexpr float kCover = 72;

class Certifications : public Scene {
public:
    // The loader only captures this, and rows_ gets its ids later, in build().
    Certifications(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readSongsAt(db(), slot(), ids);
          })) {}

    void build() override {
        // Fill this before the list is set up, as the count below is read from it once.
        rows_ = readCertifiedRows(db(), slot());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/certificate.png",
                              .count = rows_.size(),
                              .row = [this](Node& row, size_t i) {
                                  const SongItem* s = items_.at(i);
                                  // Without a song there are no views to certify, so the row stays
                                  // empty at its usual height.
                                  if (!s) return;
                                  // Uses views2, the same figure the other song lists print.
                                  const Certification c = certify(s->views2);
                                  addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s->id,
                                                                                s->album),
                                                    .title = titleWithGuests(s->title, s->feat1, s->feat2),
                                                    .badge = badge(c),
                                                    .badgeColor = colour(c.level),
                                                    .cover = kCover,
                                                    .onRecord = true});
                              },
                              .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                              .gap = 6,
                              .emptyPicture = "images/certificate.png",
                              .emptyText = format(lang(), kTexts, kEmpty,
                                                  formatThousands(static_cast<double>(kGoldViews))),
                              .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    // Only platinum carries a number. A multiple of 2 reads "2x PLATINUM" in English and "2x
    // PLATINO" in Spanish, and a multiple of 1 would be written out as "1x" as well.
    std::string badge(const Certification& c) const {
        switch (c.level) {
            case CertLevel::diamond: return kTexts.get(lang(), kDiamond);
            case CertLevel::platinum: return format(lang(), kTexts, kMultiple, c.multiple, kTexts.get(lang(), kPlatinum));
            case CertLevel::gold: return kTexts.get(lang(), kGold);
            // Listed by name and without a default, so that a compiler with switch warnings on
            // points here when a level is added. It ends in the empty text below.
            case CertLevel::none: break;
        }
        return "";
    }
    // Whatever is neither diamond nor platinum gets the gold colour. That includes none, whose
    // badge text is empty, so a new level needs its own branch here.
    static Color colour(CertLevel level) {
        return level == CertLevel::diamond ? kDiamondColour : level == CertLevel::platinum ? kPlatinumColour : kGoldColour;
    }

    // Must stay above items_, which is initialised from it.
    std::vector<int64_t> rows_;
    PagedItems<SongItem> items_;
};

}  // namespace

// The career tab's certifications button looks the scene up under this name.
VERSARIO_SCENE("cert", Certifications);

}  // namespace versario
