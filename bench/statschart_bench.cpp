// How much the weekly statistics screen costs on a twenty-year career (960 weeks of bars), drawn
// by the software renderer at 640 x 960 as the headless game does.
//
//   - BM_StatsOpen: building the screen (reading the weeks, making the nodes) and its first frame;
//     BM_AllBarsOpen the same with every one of the 960 bars made up front (the same boxes and
//     labels), as a reference for what making only the bars near the view saves.
//   - BM_StatsScrollFrame: one frame while the player drags the chart: the strip moves, bars that
//     come near are made and far ones dropped, and the frame is drawn.
//   - BM_AllBarsScrollFrame: the same frame over the chart with every bar made up front.
//   - BM_BackgroundFrame: a frame of a screen with hardly anything on it, the renderer's floor.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/headlessworld.h"
#include "data/db.h"
#include "data/schema.h"
#include "platform/ads.h"
#include "platform/scripted.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/statsview.h"
#include "ui/canvas.h"
#include "ui/format.h"
#include "ui/stage.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace versario {
namespace {

constexpr int kWeeks = 960;

// The reference: the same chart with every bar made when the screen is built.
class AllBars : public Scene {
public:
    AllBars(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}
    void build() override {
        const StatsView view = readStatsView(db(), 1);
        addBackground(*this);
        auto& scroll = add<ScrollView>(ScrollView::Axis::Horizontal, 52, 120, w - 70, h - 190);
        const float spacing = w / 10, full = scroll.h - 64;
        for (size_t i = 0; i < view.bars.size(); ++i) {
            auto& bar = scroll.content().add<Node>(static_cast<float>(i) * spacing, 0, spacing, scroll.h);
            const float height = static_cast<float>(view.fraction(view.bars[i], StatsFigure::money)) * full;
            bar.add<Box>(7, 24, 18, full, Color{1, 1, 1, 0.04f}, 4);
            bar.add<Box>(7, 24 + full - height, 18, height, theme::kMoney, 4);
            auto& value = bar.add<Label>(formatCompact(view.bars[i].value(StatsFigure::money), 1, 'K'), Face::Bold, 8,
                                         theme::kText, Align::Center);
            value.fixWidth(spacing).at(0, 24 + full - height - 12);
            auto& label = bar.add<Label>(romanMonth(view.bars[i].week), Face::Bold, 10, theme::kMuted, Align::Center);
            label.fixWidth(spacing).at(0, scroll.h - 34);
        }
        scroll.scrollTo(1e9f);
    }
};
VERSARIO_SCENE("allbars", AllBars);

// A career of 960 weeks in a data.db under the system's temporary folder, and a headless stage
// with the software renderer over it.
class World {
public:
    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "versario-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        db_ = std::make_unique<Db>((dir_ / "data.db").string());
        if (!createSchema(*db_)) throw std::runtime_error("createSchema failed");
        db_->exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        if (NewGame(*db_, 1, Lang::en, NewCareerForm{}, draws) != NewGameResult::ok)
            throw std::runtime_error("NewGame failed");
        db_->transaction([&] {
            for (int i = 0; i < kWeeks; ++i)
                db_->exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                          "VALUES (1, ?, ?, ?, ?, ?, ?, 10)",
                          i % 48 + 1, 2020 + i / 48, i * 37 % 5000, 1 + i % 9, i * 1000, i * 0.37);
            return true;
        });

        world_ = std::make_unique<HeadlessWorld>(*db_, rng_, dir_.string());
        if (!world_->ok()) throw std::runtime_error(world_->error());
    }
    ~World() {
        world_.reset();
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Stage& stage() { return world_->stage(); }
    void frame(double ms) { world_->frame(ms); }
    // The scene's one scroll view.
    ScrollView* scroll() {
        std::function<ScrollView*(Node&)> find = [&](Node& n) -> ScrollView* {
            if (auto* s = dynamic_cast<ScrollView*>(&n)) return s;
            for (const auto& c : n.children())
                if (ScrollView* s = find(*c)) return s;
            return nullptr;
        };
        return find(*world_->stage().current());
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Db> db_;
    Rng rng_{1};
    std::unique_ptr<HeadlessWorld> world_;
};

void BM_StatsOpen(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.stage().open("stats");
        world.frame(0);
    }
}
BENCHMARK(BM_StatsOpen)->Unit(benchmark::kMillisecond);

void BM_AllBarsOpen(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.stage().open("allbars");
        world.frame(0);
    }
}
BENCHMARK(BM_AllBarsOpen)->Unit(benchmark::kMillisecond);

// One dragged frame: 12 content units a frame (a brisk drag), back and forth over the whole strip.
void scrollFrames(benchmark::State& state, const char* scene) {
    World world;
    world.stage().open(scene);
    world.frame(0);
    ScrollView* scroll = world.scroll();
    float step = -12;
    for (auto _ : state) {
        const float before = scroll->offset();
        scroll->scrollBy(step);
        if (scroll->offset() == before) step = -step;
        world.frame(1000.0 / 30);
    }
}
void BM_StatsScrollFrame(benchmark::State& state) { scrollFrames(state, "stats"); }
// The floor: a frame of a screen with only the background, a picture, a text and the back button.
void BM_BackgroundFrame(benchmark::State& state) {
    World world;
    world.stage().open("noads");
    for (auto _ : state) world.frame(1000.0 / 30);
}
BENCHMARK(BM_BackgroundFrame)->Unit(benchmark::kMillisecond);
void BM_AllBarsScrollFrame(benchmark::State& state) { scrollFrames(state, "allbars"); }
BENCHMARK(BM_StatsScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllBarsScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace versario

BENCHMARK_MAIN();
