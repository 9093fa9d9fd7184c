// The promotion list: the released albums, then the released singles, each marked when it has
// been promoted already; a promoted item is grey and cannot be chosen again.
#include <string>

#include "rules/promotion.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The enumerators are the row numbers of kTexts below, so kPromoted is 2 and picks the third row.
// A text added, removed or moved in one must change in the other at the same place, or a wrong
// sentence is shown.
enum { kTitle, kAlbum, kPromoted, kEmpty };
const TextTable kTexts("promo", {
    {"PROMOTE", "PROMUJ", "BEWERBEN", "PROMOCIONAR", "PROMOUVOIR"},
    {"Album", "Album", "Album", "Álbum", "Album"},
    {"promoted", "wypromowany", "beworben", "promocionado", "promu"},
    {"Release a song or an album to promote it here.", "Wydaj utwór lub album, aby go tu wypromować.",
     "Veröffentliche einen Song oder ein Album, um es hier zu bewerben.",
     "Lanza una canción o un álbum para promocionarlo aquí.",
     "Sors un titre ou un album pour le promouvoir ici."},
});

// build() does all the work and keeps no fields: whatever a tap needs is captured by its row, so
// the items read from the database may go when build() ends.
class PromotionList : public Scene {
public:
    PromotionList(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const auto items = readPromoList(db(), slot());
        ChooserList list = addChooserList(*this, "images/spotlight.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        Stage* stage = &this->stage();
        const std::string promoted = " (" + kTexts.get(lang(), kPromoted) + ")";
        for (const PromoItem& item : items) {
            const bool album = item.target.kind == PromoTarget::Kind::album;
            // An album's subline says what it is, while a single repeats its own name there. Once
            // promoted, an album reads "Album (promoted)" and a single called Rain reads "Rain
            // (promoted)".
            const std::string what = album ? kTexts.get(lang(), kAlbum) : item.name;
            // The next scene gets the bare id and the kind as a number in mode; then exactly one
            // of album and song is set to the same id, to match that kind.
            SceneArgs next{.id = item.target.id, .text = item.name, .mode = static_cast<int>(item.target.kind)};
            if (album) next.album = AlbumId{item.target.id};
            else next.song = SongId{item.target.id};
            // next is captured by value because it belongs to this turn of the loop and the tap
            // comes long after.
            ChooserRow& row = addChooserRow(list, item.name, item.promoted ? what + promoted : what, [stage, next] {
                stage->open("promo2", next, Leave::Discard, {Effect::SlideFromRight, 300});
            });
            row.sublineFace = Face::Italic;
            row.enabled = !item.promoted;
        }
        if (items.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/promote.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }
};

}  // namespace

VERSARIO_SCENE("promo", PromotionList);

}  // namespace versario
