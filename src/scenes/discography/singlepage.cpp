// One single's page, made to look like an audio upload on a video site: the cover in a black band,
// the play bar with its red stretch (drawn anew at each opening), the title and views lines and the
// description with the hashtags.
#include <algorithm>

#include "data/common.h"
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/figure.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/songrows.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

constexpr Color kPlayed = Color::hex(0xff1f2d);
constexpr Color kUnplayed = Color::hex(0x5a5e6b);

class SinglePageScreen : public Scene {
public:
    SinglePageScreen(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const SinglePage page = readSinglePage(db(), slot(), args().song);
        addBackground(*this);
        if (page.exists) upload(page);
        addBackButton(*this, [this] { stage().closeOverlay(kSheetOut); });
    }

private:
    void upload(const SinglePage& page) {
        const float band = std::min(w * 0.62f, between(190, 250, roominess(h)));
        add<Box>(0, 0, w, band, theme::kBlack);
        auto& cover = add<Image>(songCoverPicture(stage().services().documents, page.song.id, page.song.album),
                                 (w - band) / 2, 0, band, band);
        (void)cover;
        // The play bar: grey across the width, red from the left edge.
        const float bar = 3;
        add<Box>(0, band, w, bar, kUnplayed);
        const float played = w * static_cast<float>(drawPlayedPercent(stage().rng())) / 100;
        add<Box>(0, band, played, bar, kPlayed);
        auto& knob = add<Box>(played, band + bar / 2, 11, 11, kPlayed, 5.5f);
        knob.centred();

        const float m = theme::kMargin, width = w - 2 * m;
        auto& scroll = add<ScrollView>(ScrollView::Axis::Vertical, 0, band + bar + 6, w, h - kBackBand - band - bar - 6);
        Node& text = scroll.content();
        Column col(m, 6, width, scroll.h);
        auto& title = text.add<Label>(page.titleLine(), Face::Bold, 16, theme::kText);
        fitLabelInLines(title, width, 3, 12);
        title.x = m;
        auto& views = text.add<Label>(formatThousandsSpace(static_cast<double>(page.song.views)) + page.featLine(),
                                      Face::Text, 11.5f, theme::kMuted);
        fitLabelInLines(views, width - figureIconRoom(views.size), 2, 9.5f);
        views.x = m;
        col.add(title).gap(3).add(views).gap(12);
        // The description in its own sunken box, as a video site sets it apart.
        auto& box = text.add<Box>(m, 0, width, 0, theme::kPanel, theme::kRadius);
        const float pad = 10, inner = width - 2 * pad;
        float y = pad;
        for (const std::string& line : splitLines(page.description(monthName(lang(), page.song.week)))) {
            if (line.empty()) {
                y += 8;
                continue;
            }
            auto& l = box.add<Label>(line, Face::Text, 11.5f, line[0] == '#' ? theme::kCard : theme::kText);
            fitLabelInLines(l, inner, 3, 9.5f);
            l.at(pad, y);
            y += l.h;
        }
        box.h = y + pad;
        col.add(box).gap(12).add(text.add<Node>(0, 0, w, 1));
        col.place();
        addFigureIcon(views, Counted::views);
    }
};

}  // namespace

VERSARIO_SCENE("single", SinglePageScreen);

}  // namespace versario
