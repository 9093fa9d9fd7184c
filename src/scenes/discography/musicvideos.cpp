// Every music video of the career as a card, the most viewed first: the cover in a black
// thumbnail under a faint play symbol, the title with its guests (set in one of three sizes by
// its length), the year of the shoot, the views and the director.
#include <algorithm>

#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kViews, kTitle, kEmpty };
const TextTable kTexts("videos", {
    {"views", "wyświetleń", "aufrufe", "vistas", "vues"},
    same("MUSIC VIDEOS"),
    {"No music video yet.\nShoot one for a released song from the music tab.",
     "Nie masz jeszcze teledysku.\nNakręć go do wydanego utworu w zakładce muzyki.",
     "Noch kein Musikvideo.\nDreh im Musik-Tab eins zu einem erschienenen Song.",
     "Aún no hay videoclips.\nGraba uno de una canción lanzada desde la pestaña de música.",
     "Pas encore de clip.\nTournes-en un pour un titre sorti depuis l'onglet musique."},
});

constexpr float kCardHeight = 100;

// The title's size, a part of the screen's width, by its length in bytes.
float titleShare(TitleSize size) {
    switch (size) {
        case TitleSize::large: return 0.048f;
        case TitleSize::medium: return 0.038f;
        case TitleSize::small: break;
    }
    return 0.031f;
}

class MusicVideos : public Scene {
public:
    MusicVideos(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_(pagedRows(rows_, [this](std::span<const int64_t> ids) {
              return readVideosAt(db(), slot(), ids);
          })) {}

    void build() override {
        rows_ = readVideoRows(db(), slot());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/video.png",
                              .count = rows_.size(),
                              .row = [this](Node& row, size_t i) {
                                  if (const VideoItem* v = items_.at(i)) card(row, *v);
                              },
                              .rowHeight = [](size_t) { return kCardHeight; },
                              .emptyPicture = "images/play.png",
                              .emptyText = kTexts.get(lang(), kEmpty),
                              .back = "settings"});
    }

private:
    void card(Node& row, const VideoItem& v) {
        row.h = kCardHeight;
        auto& body = row.add<Box>(0, 0, row.w, kCardHeight, theme::kPanelLight, theme::kRadius);
        body.border = 1;
        body.borderColor = theme::kCard.withAlpha(0.25f);
        // The thumbnail: a black box wider than it is tall, the square cover in its middle.
        const float pad = 10, thumbH = 72, thumbW = 104, thumbY = (kCardHeight - thumbH) / 2;
        auto& thumb = row.add<Box>(8, thumbY, thumbW, thumbH, theme::kBlack, 6);
        thumb.add<Image>(songCoverPicture(stage().services().documents, v.song, v.album), (thumbW - thumbH) / 2, 0,
                         thumbH, thumbH);
        auto& play = thumb.add<Image>("images/play.png", thumbW / 2, thumbH / 2, 30, 30);
        play.centred();
        play.opacity = 0.6f;

        const float textX = 8 + thumbW + 10, textW = row.w - textX - pad;
        auto& year = row.add<Label>(std::to_string(v.year), Face::Bold, 10, theme::kMuted, Align::Right);
        year.fixWidth(textW).at(textX, 7);
        const std::string title = titleWithGuests(v.title, v.feat1, v.feat2);
        const float size = std::max(9.5f, w * titleShare(videoTitleSize(title)));
        auto& t = row.add<Label>(title, Face::Bold, size, theme::kText);
        fitLabelInLines(t, textW, 2, size);
        auto& dir = row.add<Label>("Dir. by " + v.director, Face::Italic, 10, theme::kMuted);
        fitOneLine(dir, textW, 9.5f);
        dir.at(textX, kCardHeight - 8 - dir.h);
        auto& views = row.add<Label>(formatCompact(static_cast<double>(v.views), 1, 'K') + " " +
                                         kTexts.get(lang(), kViews),
                                     Face::Text, 11, theme::kText);
        fitOneLine(views, textW, 9.5f);
        views.at(textX, dir.y - views.h);
        // The title stands between the year and the views, as near the year as it may.
        t.at(textX, std::max(year.y + year.h, std::min(year.y + year.h + 2, views.y - t.h)));
    }

    std::vector<int64_t> rows_;
    PagedItems<VideoItem> items_;
};

}  // namespace

VERSARIO_SCENE("videos", MusicVideos);

}  // namespace versario
