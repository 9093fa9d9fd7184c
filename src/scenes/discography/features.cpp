// The songs of other artists the artist sings on as a guest, oldest first: the cover, the title,
// the month and year the request was accepted, and the views with the other artist and the
// artist. With none, only the way back shows.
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

constexpr float kCover = 40;

class Features : public Scene {
public:
    Features(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readSongsAt(db(), slot(), ids);
          })) {}

    void build() override {
        rows_ = readFeatureRows(db(), slot());
        artist_ = readData(db(), slot()).name;
        addBackground(*this);
        addListScreen(*this,
                      {.heading = "images/feat.png",
                       .count = rows_.size(),
                       .row = [this](Node& row, size_t i) {
                           const SongItem* s = items_.at(i);
                           if (!s) return;
                           addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s->id, s->album),
                                             .title = s->title,
                                             .date = dateText(lang(), s->week, s->year),
                                             .line = formatThousandsSpace(static_cast<double>(s->views2)) +
                                                     " \u2219 " + songCredits(s->state, artist_, s->feat1, s->feat2),
                                             .cover = kCover});
                       },
                       .rowHeight = [](size_t) { return coverRowHeight(kCover); },
                       .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    std::vector<int64_t> rows_;
    std::string artist_;
    PagedItems<SongItem> items_;
};

}  // namespace

VERSARIO_SCENE("feat", Features);

}  // namespace versario
