// CPU time of the heaviest screens (home, stats, wiki, news, history, welcome, menu, the new-career
// form and the appearance editor): building a screen (its reads, its nodes and its first frame)
// and drawing a frame of it once it stands still (every text and picture then comes from the
// caches). The frames are drawn as the headless driver draws them: SDL's software renderer on a
// 640 x 960 surface, content scale 2. The career is a long one: 2,000 released songs, 400 videos,
// 20 albums, 960 weeks (twenty years) of statistics, 300 news items and 40 finished careers in
// the history hall. One more case builds home with a stage name of 10,000 letters.
//
//   build/release/bench/frame_bench --benchmark_counters_tabular=true
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../tests/bigcareer.h"
#include "app/headlessworld.h"
#include "data/savefile.h"
#include "platform/ads.h"
#include "platform/scripted.h"
#include "rules/rng.h"
#include "rules/slots.h"
#include "ui/canvas.h"
#include "ui/node.h"
#include "ui/stage.h"

namespace versario {
namespace {

constexpr int kWidth = 640, kHeight = 960;

// The game's stage over the long career, with the scripted device services and a software frame.
class Harness {
public:
    Harness() {
        std::string pattern = (std::filesystem::temp_directory_path() / "versario-frames-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        SaveFileResult opened = openSaveFile(dir_);
        if (opened.status != SaveFileStatus::Ok) throw std::runtime_error(opened.message);
        db_ = std::move(opened.db);
        fillCareer();

        world_ = std::make_unique<HeadlessWorld>(*db_, rng_, dir_.string(), kWidth, kHeight);
        if (!world_->ok()) throw std::runtime_error(world_->error());
    }
    ~Harness() {
        world_.reset();
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Opens the screen as a fresh one and lets its opening animations finish.
    void open(const std::string& scene) {
        world_->stage().open(scene);
        world_->stage().tick(0);
        frame();
    }
    void settle() {
        for (int i = 0; i < 60; ++i) world_->stage().tick(1000.0 / 30);
        frame();
    }
    // One frame of the frame loop: the clock moves a thirtieth of a second, then everything is drawn.
    void frame() { world_->frame(1000.0 / 30); }
    std::string sceneLine() const { return world_->stage().sceneLine(); }
    Db& db() { return *db_; }
    bool shot(const std::string& png) { return world_->savePng(png); }
    // A copy of the long career's data.db, for whole-program benchmarks (start-up on a big file).
    bool saveCareer(const std::filesystem::path& to) {
        std::error_code ec;
        std::filesystem::copy_file(dir_ / kSaveFileName, to, std::filesystem::copy_options::overwrite_existing, ec);
        return !ec;
    }

private:
    void fillCareer() {
        Db& db = *db_;
        BigCareerSize size;
        size.weeksOfStats = 960;
        makeBigCareer(db, 1, size);
        storeLanguage(db, Lang::en);
        selectSlot(db, 1);
        db.transaction([&] {
            for (int i = 0; i < 300; ++i)
                db.exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, ?, ?)",
                        "Big Career released Track " + std::to_string(i + 1), i % 48 + 1, 2000 + i / 48);
            for (int c = 1; c <= 40; ++c) {
                db.exec("INSERT INTO dataHistory VALUES (?, ?, 'Full Name', ?, ?, 2040, 45, 2041, 7, 'Age', 0, 12, 3)",
                        c, "Career " + std::to_string(c), c * 100000, c * 5000);
                for (int n = 0; n < 20; ++n)
                    db.exec("INSERT INTO newsHistory VALUES (?, ?, ?, ?, 2039)", c, n + 1,
                            "Career " + std::to_string(c) + " news " + std::to_string(n + 1), n % 48 + 1);
            }
            return true;
        });
        if (db.errorCount() != 0) throw std::runtime_error("the bench career could not be written: " + db.lastError());
    }

    std::filesystem::path dir_;
    std::unique_ptr<Db> db_;
    Rng rng_{11};
    std::unique_ptr<HeadlessWorld> world_;

};

Harness& harness() {
    static Harness h;
    return h;
}

const char* const kScenes[] = {"home", "stats", "wiki", "news", "history", "welcomeScreen", "menu", "newgame", "look"};

// Building the screen from the database: its reads, its nodes, and its first frame.
void BM_BuildScreen(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    if (!sceneRegistry().count(scene)) {
        state.SkipWithError("the screen is not part of the game yet");
        return;
    }
    Harness& h = harness();
    for (auto _ : state) h.open(scene);
    if (h.sceneLine() != scene) state.SkipWithError(("opened " + h.sceneLine()).c_str());
}

// A frame of the screen standing still: every text and picture comes from the caches.
void BM_StaticFrame(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    if (!sceneRegistry().count(scene)) {
        state.SkipWithError("the screen is not part of the game yet");
        return;
    }
    Harness& h = harness();
    h.open(scene);
    h.settle();
    for (auto _ : state) h.frame();
    if (h.sceneLine() != scene) state.SkipWithError(("the screen moved on to " + h.sceneLine()).c_str());
}

// Building home when the stage name is 10,000 letters long (a paste the form accepts) and the
// newest news item carries it: every text is laid out cut to a few hundred letters, so it must
// build within one frame (33 ms) like any other home. The name is put back afterwards.
void BM_BuildHomeWithALongName(benchmark::State& state) {
    Harness& h = harness();
    Db& db = h.db();
    const std::string before = db.scalarText("SELECT name FROM data WHERE who = 1", "");
    std::string name;
    while (name.size() < 10000) name += "Lil Long Name ";
    name.resize(10000);
    db.exec("UPDATE data SET name = ? WHERE who = 1", name);
    db.exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2030)", name + " tops the chart");
    const int64_t newsId = db.scalarInt("SELECT last_insert_rowid()", 0);
    for (auto _ : state) h.open("home");
    db.exec("DELETE FROM news WHERE id = ?", newsId);
    db.exec("UPDATE data SET name = ? WHERE who = 1", before);
    if (h.sceneLine() != "home") state.SkipWithError(("opened " + h.sceneLine()).c_str());
}

BENCHMARK(BM_BuildScreen)->DenseRange(0, std::size(kScenes) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildHomeWithALongName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticFrame)->DenseRange(0, std::size(kScenes) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace versario

// With --shots DIR, writes a still frame of every screen as DIR/NAME.png instead (to look at the
// frames the benchmark draws, or to compare them before and after a change to the drawing code).
// With --career FILE, writes the long career's data.db to FILE (bench/startup.sh starts on it).
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--career") return versario::harness().saveCareer(argv[2]) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "--shots") {
        auto& h = versario::harness();
        for (const char* scene : versario::kScenes) {
            if (!versario::sceneRegistry().count(scene)) continue;
            h.open(scene);
            h.settle();
            if (!h.shot(std::string(argv[2]) + "/" + scene + ".png")) return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
