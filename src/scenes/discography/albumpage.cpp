// One album's page: the month and year it came out, its name and cover, how many tracks and
// videos it holds with its sales, first-week and first-month sales, and its tracks (numbered) and
// music videos (bulleted) with their views and guests.
#include <algorithm>

#include "data/common.h"
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/listscreen.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Reads an album's page once from the database, draws a header from it and lists its tracks
// followed by its videos. The page holds the row ids of both, and two pagers use them to read the
// songs and videos in portions as the list asks for them. One list index covers both kinds: those
// below the number of tracks are tracks, the rest are videos. The page has to be read before the
// list is built, since the count, the header and both pagers depend on it. These values number the
// rows of kTexts.
enum { kRowsAndSales, kFirstWeek, kFirstMonth, kAudio, kVideo };
const TextTable kTexts("album", {
    {"♪ {0} ∙ Sales: {1}", "♪ {0} ∙ Sprzedaż: {1}", "♪ {0} ∙ Verkäufe: {1}", "♪ {0} ∙ Ventas: {1}",
     "♪ {0} ∙ Ventes : {1}"},
    {"First week: {0}", "Pierwszy tydzień: {0}", "Erste Woche: {0}", "Primera semana: {0}",
     "Première semaine : {0}"},
    {"First month: {0}", "Pierwszy miesiąc: {0}", "Erster Monat: {0}", "Primer mes: {0}", "Premier mois : {0}"},
    same("{0} (Audio)"),
    same("{0} (Official Music Video)"),
});

constexpr float kCover = 92;

class AlbumPageScreen : public Scene {
public:
    AlbumPageScreen(Stage& stage, const SceneArgs& args)
        : Scene(stage, args),
          tracks_([this](size_t first, size_t n) {
              // Runs when the list asks for songs, not in the constructor, so page_ is filled by
              // then.
              const auto& rows = page_.trackRows;
              // Cuts the last portion short: with 25 rows, a request for 10 from 20 ends at 25 and
              // reads 5. The start must not lie past the end, or the subtraction below would wrap
              // round.
              const size_t end = std::min(rows.size(), first + n);
              return readSongsAt(db(), slot(), std::span(rows).subspan(first, end - first));
          }),
          videos_([this](size_t first, size_t n) {
              const auto& rows = page_.videoRows;
              const size_t end = std::min(rows.size(), first + n);
              return readVideosAt(db(), slot(), std::span(rows).subspan(first, end - first));
          }) {}

    void build() override {
        page_ = readAlbumPage(db(), slot(), args().album);
        addBackground(*this);
        float top = theme::kGap;
        // An album that is not found gets no header and a count of 0, so the screen opens empty
        // and can still be closed.
        if (page_.exists) top = header();
        // Its height serves for every row, so no song has to be read just to lay out the list.
        const RankRow guess{.rank = "1", .title = "-", .line = "-"};
        addListScreen(*this, {.top = top,
                              .count = page_.exists ? page_.rowCount() : 0,
                              .row = [this](Node& row, size_t i) { this->row(row, i); },
                              .rowHeight = [h = rankRowHeight(guess)](size_t) { return h; },
                              .gap = 6,
                              .onBack = [this] { stage().closeOverlay(kSheetOut); }});
    }

private:
    // The date over the name, then the cover with the three lines beside it; returns where the
    // list starts.
    float header() {
        const AlbumItem& a = page_.album;
        const float m = theme::kMargin, width = w - 2 * m;
        Column col(m, 14 + std::max(0.f, h - 480) * 0.04f, width, h);
        auto& date = add<Label>(dateText(lang(), a.week, a.year), Face::Italic, 12, theme::kMuted, Align::Center);
        // Fitted first and widened afterwards, so that the centred text sits in the middle of the
        // full width.
        fitOneLine(date, width, 10);
        date.fixWidth(width).x = m;
        auto& name = add<Label>(a.name, Face::Display, 30, theme::kText, Align::Center);
        fitLabelLines(name, width);
        name.x = m;
        Node& info = add<Node>(m, 0, width, kCover + 8);
        addFramedCover(info, albumCoverPicture(stage().services().documents, a.id), 0, 0, kCover);
        // The text starts at 92 + 8 + 14 = 114, so a width of 360 leaves it 246.
        const float textX = kCover + 8 + 14, textW = width - textX;
        const std::string lines[] = {
            format(lang(), kTexts, kRowsAndSales, page_.rowCount(), compact(a.sales)),
            format(lang(), kTexts, kFirstWeek, compact(a.firstWeek)),
            format(lang(), kTexts, kFirstMonth, compact(a.firstMonth)),
        };
        float y = 0;
        std::vector<Label*> labels;
        for (const std::string& text : lines) {
            auto& l = info.add<Label>(text, Face::Bold, 12.5f, labels.empty() ? theme::kText : theme::kMuted);
            fitOneLine(l, textW, 9.5f);
            labels.push_back(&l);
            y += l.h + 4;
        }
        // The sum has a spare 4 after the last line, taken off before centring. Three lines of 16
        // add up to 60, so 56 counts, and in a height of 100 they start at 22.
        y = (info.h - (y - 4)) / 2;
        for (Label* l : labels) {
            l->at(textX, y);
            y += l->h + 4;
        }
        col.add(date).gap(2).add(name).gap(10).add(info);
        // The column's end plus a margin is where the list begins.
        return col.place() + 12;
    }

    static void fitLabelLines(Label& label, float width) {
        fitOneLine(label, width, 20);
        label.fixWidth(width);
    }
    static std::string compact(int64_t v) { return formatCompact(static_cast<double>(v), 1, 'K'); }

    void row(Node& row, size_t i) {
        const size_t tracks = page_.trackRows.size();
        if (i < tracks) {
            const SongItem* s = tracks_.at(i);
            // With no item to show, the row is left without content.
            if (!s) return;
            addRankRow(row, {.rank = std::to_string(i + 1),
                             .title = format(lang(), kTexts, kAudio, s->title),
                             .line = withGuests(formatThousandsSpace(static_cast<double>(s->views)), s->feat1, s->feat2),
                             .lineCounts = Counted::views});
            return;
        }
        // Videos count from 0 again: with 10 tracks, list index 12 is video 2.
        const VideoItem* v = videos_.at(i - tracks);
        if (!v) return;
        addRankRow(row, {.rank = "\u2022",
                         .title = format(lang(), kTexts, kVideo, v->title),
                         .line = withGuests(formatThousandsSpace(static_cast<double>(v->views)), v->feat1, v->feat2),
                         .lineCounts = Counted::views,
                         .rankSize = 30,
                         .rankColor = theme::kCard});
    }

    // Both pagers read from this through the captured this, so it must not change while they are
    // in use.
    AlbumPage page_;
    PagedItems<SongItem> tracks_;
    PagedItems<VideoItem> videos_;
};

}  // namespace

VERSARIO_SCENE("album", AlbumPageScreen);

}  // namespace versario
