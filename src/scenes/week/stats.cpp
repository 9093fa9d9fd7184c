// The weekly statistics: one of four figures of every week as a bar chart that scrolls sideways,
// the newest week at the right, with the figure chosen between two arrows.
//
// A long career has hundreds of weeks, so the strip holds only the bars near the part in view:
// as it scrolls, bars that come near are made and those far outside are dropped.
#include <cmath>
#include <map>

#include "data/readers.h"
#include "rules/statsview.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/textfit.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kMoney, kFollowers, kStreams, kSales, kEmpty, kNoMoney, kNoFollowers, kNoStreams, kNoSales };
const TextTable kTexts("stats", {
    {"MONEY", "PIENIĄDZE", "GELD", "DINERO", "ARGENT"},
    {"FOLLOWERS", "OBSERWUJĄCY", "FOLLOWER", "SEGUIDORES", "ABONNÉS"},
    {"STREAMS", "ODTWORZENIA", "STREAMS", "REPRODUCCIONES", "ÉCOUTES"},
    {"SALES", "SPRZEDAŻ", "VERKÄUFE", "VENTAS", "VENTES"},
    {"Play a week to see your figures here.", "Zagraj tydzień, aby zobaczyć tu swoje wyniki.",
     "Spiel eine Woche, um hier deine Zahlen zu sehen.", "Juega una semana para ver aquí tus cifras.",
     "Joue une semaine pour voir tes chiffres ici."},
    // A figure that stayed at nothing through every week played, in the figures' order.
    {"No money earned in these weeks yet.", "W tych tygodniach nie zarobiono jeszcze pieniędzy.",
     "In diesen Wochen wurde noch kein Geld verdient.", "Aún no has ganado dinero en estas semanas.",
     "Aucun argent gagné ces semaines-ci pour l'instant."},
    {"No new followers in these weeks yet.", "W tych tygodniach nie przybyło jeszcze obserwujących.",
     "In diesen Wochen kamen noch keine Follower dazu.", "Aún no hay seguidores nuevos en estas semanas.",
     "Pas encore de nouveaux abonnés ces semaines-ci."},
    {"No streams yet. Release a song and its plays show here.",
     "Brak odtworzeń. Wydaj utwór, a jego odtworzenia pojawią się tutaj.",
     "Noch keine Streams. Bring einen Song raus, dann stehen sie hier.",
     "Aún no hay reproducciones. Lanza una canción y aparecerán aquí.",
     "Pas encore d'écoutes. Sors un titre et elles s'afficheront ici."},
    {"No sales yet. Release an album and its sales show here.",
     "Brak sprzedaży. Wydaj album, a jego sprzedaż pojawi się tutaj.",
     "Noch keine Verkäufe. Bring ein Album raus, dann stehen sie hier.",
     "Aún no hay ventas. Lanza un álbum y sus ventas aparecerán aquí.",
     "Pas encore de ventes. Sors un album et ses ventes s'afficheront ici."},
});

// Each figure keeps its colour across the game: money green, streams blue.
Color figureColour(StatsFigure f) {
    switch (f) {
        case StatsFigure::money: return theme::kMoney;
        case StatsFigure::followers: return theme::kCard;
        case StatsFigure::streams: return theme::kEnergy;
        case StatsFigure::sales: return theme::kAccent;
    }
    return theme::kCard;
}

// The label under a bar: the Roman month, and the year beneath it in the first week of a year.
std::string weekLabel(const StatsWeek& week) {
    std::string s = romanMonth(week.week);
    if (week.week == 1) s += "\n" + std::to_string(week.year);
    return s;
}

// The bars of the chart, made only near the part of the strip in view.
class BarStrip : public Node {
public:
    struct Geometry {
        float spacing = 32;  // one tenth of the screen width
        float barWidth = 18;
        float valueTop = 0;  // top of the value label band
        float barTop = 0;    // top of the full-scale bar
        float barBottom = 0;
        float labelTop = 0;  // week label band
    };

    BarStrip(const StatsView& view, Geometry g, float height) : view_(view), g_(g) {
        h = height;
        w = static_cast<float>(view_.bars.size()) * g_.spacing;
    }

    // Draws the strip for a figure anew.
    void show(StatsFigure figure) {
        figure_ = figure;
        clearChildren();
        built_.clear();
        first_ = last_ = -1;
        refresh();
    }

    // Makes the bars that are near the view and drops the others.
    void refresh() {
        const auto* scroll = dynamic_cast<const ScrollView*>(parent() ? parent()->parent() : nullptr);
        const float offset = (scroll ? scroll->offset() : 0) - x;
        const float view = scroll ? scroll->w : w;
        const int n = static_cast<int>(view_.bars.size());
        const int first = std::max(0, static_cast<int>(std::floor(offset / g_.spacing)) - 2);
        const int last = std::min(n - 1, static_cast<int>(std::ceil((offset + view) / g_.spacing)) + 2);
        if (first == first_ && last == last_) return;
        first_ = first;
        last_ = last;
        for (auto it = built_.begin(); it != built_.end();) {
            if (it->first < first || it->first > last) {
                removeChild(it->second);
                it = built_.erase(it);
            } else {
                ++it;
            }
        }
        for (int i = first; i <= last; ++i)
            if (!built_.count(i)) built_[i] = &makeBar(i);
    }

    void tick(double) override { refresh(); }

private:
    Node& makeBar(int i) {
        const StatsWeek& week = view_.bars[static_cast<size_t>(i)];
        const float cx = (static_cast<float>(i) + 0.5f) * g_.spacing;
        auto& bar = add<Node>(cx - g_.spacing / 2, 0, g_.spacing, h);
        const float mid = g_.spacing / 2;
        const float full = g_.barBottom - g_.barTop;
        const float height = static_cast<float>(view_.fraction(week, figure_)) * full;
        const Color colour = figureColour(figure_);
        // The track shows the full scale; the bar rises from the baseline.
        bar.add<Box>(mid - g_.barWidth / 2, g_.barTop, g_.barWidth, full, Color{1, 1, 1, 0.04f}, 4);
        if (height > 0.5f) {
            const float r = std::min(4.f, height / 2);
            bar.add<Box>(mid - g_.barWidth / 2, g_.barBottom - height, g_.barWidth, height, colour, r);
        }
        auto& value = bar.add<Label>(formatCompact(week.value(figure_), 1, 'K'), Face::Bold, theme::kTinySize, theme::kText,
                                     Align::Center);
        value.fixWidth(g_.spacing + 4).at(-2, g_.barBottom - height - value.h - 2);
        auto& label = bar.add<Label>(weekLabel(week), Face::Bold, 10,
                                     week.week == 1 ? theme::kAccent : theme::kMuted, Align::Center);
        label.fixWidth(g_.spacing).at(0, g_.labelTop);
        return bar;
    }

    const StatsView& view_;
    Geometry g_;
    StatsFigure figure_ = StatsFigure::money;
    std::map<int, Node*> built_;
    int first_ = -1, last_ = -1;
};

class Stats : public Scene {
public:
    Stats(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        view_ = readStatsView(db(), slot());
        addBackground(*this);
        const ScreenTitleLook look = screenTitleLook(h);

        // The screen title's picture over the figure's name, which is the title here: the picker's
        // text stands on the band's line.
        const ScreenTitle& icon = addScreenTitle(*this, "", "images/statistics.png");
        constexpr float kPickerH = 44;
        Column col(*this, icon.y + icon.textTop - (kPickerH - textHeight("Ag", Face::Display, look.size, 0)) / 2);
        std::vector<std::string> names;
        for (int f = 0; f < kStatsFigureCount; ++f) names.push_back(kTexts.get(lang(), static_cast<size_t>(f)));
        auto& picker = add<ArrowPicker>(stage(), "figure", names, 0, col.left(), 0, col.width(), kPickerH,
                                        ArrowPickerStyle{.face = Face::Display, .size = look.size});
        picker.onChange = [this](size_t i) { showFigure(static_cast<StatsFigure>(i)); };

        // The chart takes the height that is left; the heading moves down a little on a tall screen.
        col.add(picker).gap(14);
        col.fill(200, 1, [this](Rect r) { addChart(r); }).place();
        showFigure(StatsFigure::money);
        addBackButton(*this, [this] { stage().open("home"); });
    }

private:
    // The chart panel: the scale on the left, the scrolling strip beside it.
    void addChart(Rect r) {
        const float m = r.x, top = r.y, height = r.h;
        addPanel(*this, r.x, r.y, r.w, r.h);
        // The strip shows a whole number of bars, so that scrolled to the newest week no bar is
        // cut at its left edge; what is left over widens the scale's column. The first weeks of a
        // career, fewer than the strip holds, spread across it on wider bars.
        const float chartW = r.w - 6, step = w / 10;
        const float weeks = static_cast<float>(view_.bars.size());
        float spacing = step, stripW = std::floor((chartW - 40) / step) * step;
        if (weeks > 0 && weeks * step < stripW) {
            stripW = chartW - 40;
            spacing = stripW / weeks;
        }
        const float barWidth = std::min(spacing * 0.6f, std::min(20.f, step * 0.6f) * (spacing > step ? 2.f : 1.f));
        const BarStrip::Geometry g{.spacing = spacing, .barWidth = barWidth, .valueTop = 10,
                                   .barTop = 24, .barBottom = height - 40, .labelTop = height - 34};
        const float gutter = chartW - stripW, stripX = m + gutter;
        const float barTop = top + g.barTop, barBottom = top + g.barBottom;

        // Grid lines at the full scale, half of it and the baseline, with their values; an empty
        // chart shows only its message.
        for (int i = 0; i < 3; ++i) {
            const float y = barTop + (barBottom - barTop) * static_cast<float>(i) / 2;
            auto& line = add<Box>(stripX - 4, y, stripW + 4, 1, Color{1, 1, 1, i == 2 ? 0.18f : 0.07f});
            auto& l = add<Label>("", Face::Bold, 9, theme::kMuted, Align::Right);
            l.fixWidth(gutter - 8).at(m + 2, y - 6);
            line.visible = l.visible = !view_.bars.empty();
            scaleLabels_[i] = &l;
            gridLines_[i] = &line;
        }

        scroll_ = &add<ScrollView>(ScrollView::Axis::Horizontal, stripX, top, stripW, height);
        strip_ = &scroll_->content().add<BarStrip>(view_, g, height);
        // A strip shorter than the view stands at its right end, by the newest week's place.
        strip_->x = std::max(0.f, stripW - strip_->w);
        const std::string none = kTexts.get(lang(), kEmpty);
        if (view_.bars.empty()) addEmptyNote(*this, "images/statistics.png", none, w / 2, r.y + r.h / 2 - 45, r.w - 24);
        nothing_ = &add<Node>(r.x, r.y, r.w, r.h);
    }

    // Clears the chart and draws it for a figure, the newest week at the right edge.
    void showFigure(StatsFigure figure) {
        const double scale = view_.scaleOf(figure);
        const double parts[3] = {scale, scale / 2, 0};
        for (int i = 0; i < 3; ++i) {
            // Half of a small odd scale keeps its half (2.5, not 2); a chart of nothing but zeros
            // is labelled once, at its baseline.
            const bool half = parts[i] < 1000 && parts[i] != std::floor(parts[i]);
            scaleLabels_[i]->setText(half ? formatThousands(std::round(parts[i] * 10) / 10) : formatCompact(parts[i], 1, 'K'));
            scaleLabels_[i]->visible = !view_.bars.empty() && (i == 2 || scale > 0);
        }
        scroll_->scrollTo(1e9f);
        strip_->show(figure);
        // A figure that stayed at nothing through every week says so in place of empty tracks.
        const bool nothing = !view_.bars.empty() && scale <= 0;
        scroll_->visible = !nothing;
        for (int i = 0; i < 3; ++i) {
            gridLines_[i]->visible = !view_.bars.empty() && !nothing;
            if (nothing) scaleLabels_[i]->visible = false;
        }
        nothing_->clearChildren();
        if (nothing)
            addEmptyNote(*nothing_, "images/statistics.png", kTexts.get(lang(), kNoMoney + static_cast<size_t>(figure)),
                         nothing_->w / 2, nothing_->h / 2 - 45, nothing_->w - 24);
    }

    StatsView view_;
    ScrollView* scroll_ = nullptr;
    BarStrip* strip_ = nullptr;
    Label* scaleLabels_[3] = {};
    Box* gridLines_[3] = {};
    Node* nothing_ = nullptr;  // what a figure of nothing but zeros shows
};

}  // namespace

VERSARIO_SCENE("stats", Stats);

}  // namespace versario
