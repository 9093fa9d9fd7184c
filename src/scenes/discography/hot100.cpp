// The artist's songs on this week's HOT 100, in chart order, each with its position counted among
// the rivals' entries, its title and its artists.
#include "rules/discography.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Shows the chart entries that readChart() returns as rank rows without covers. The entries are
// read whole when the scene is built and stay in chart_ for the row callback. One constant row,
// kLook, sets the style and the height, and each row is a copy of it with the entry's own texts
// put in.
enum { kTitle, kEmpty };
// Kept in the enum's order, since the enum values are the indexes.
const TextTable kTexts("billboard", {
    same("HOT 100"),
    {"None of your songs is on the chart this week.\nRelease songs and promote them to climb in.",
     "Żaden twój utwór nie jest w tym tygodniu na liście.\nWydawaj i promuj utwory, by się na nią dostać.",
     "Diese Woche ist keiner deiner Songs in den Charts.\nBring Songs raus und promote sie, um einzusteigen.",
     "Esta semana ninguna de tus canciones está en la lista.\nLanza canciones y promociónalas para entrar.",
     "Aucun de tes titres n'est classé cette semaine.\nSors des titres et fais leur promo pour y entrer."},
});

// Rows are measured from this and not from their own texts, so the height is the same for each.
// The texts here are only for measuring; the row callback replaces all three.
const RankRow kLook{.rank = "100", .title = "-", .line = "-", .rankSize = 30, .rankWidth = 46};

class Hot100 : public Scene {
public:
    Hot100(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // A member, as the row callback reads it through this. Its size is the list's count, so it
        // is filled first.
        chart_ = readChart(db(), slot());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/chart.png",
                              .count = chart_.size(),
                              .row = [this](Node& row, size_t i) {
                                  const ChartEntry& e = chart_[i];
                                  // A copy, because kLook is constant and shared by the rows and
                                  // the height.
                                  RankRow look = kLook;
                                  // The chart position and not the index: a first row whose song
                                  // stands at 37 shows "37", not "1".
                                  look.rank = std::to_string(e.position);
                                  look.title = e.song.title;
                                  look.line = e.artists;
                                  addRankRow(row, look);
                              },
                              .rowHeight = [](size_t) { return rankRowHeight(kLook); },
                              .gap = 6,
                              .emptyPicture = "images/chart.png",
                              .emptyText = kTexts.get(lang(), kEmpty),
                              .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    std::vector<ChartEntry> chart_;
};

}  // namespace

// The career tab's HOT 100 button finds the scene by this name.
VERSARIO_SCENE("billboard", Hot100);

}  // namespace versario
