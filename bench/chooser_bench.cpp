// The photo chooser over a folder of 1,000 phone photos (4000 x 3000 JPEGs, made once into
// ~/.cache/versario-bench, see photos.h), drawn as the headless driver draws: SDL's software
// renderer on a 640 x 960 surface, content scale 2.
//
// - BM_ChooserOpen: the picker opens and the chooser's first frame is drawn (its layer is built,
//   the folder listed, placeholders drawn); then it closes again, outside the timing.
// - BM_ChooserScrollFrame: one frame while the chooser scrolls 40 units a frame from the top to the
//   end of the 334 rows (one iteration a frame, 1,000 frames), thumbnails decoded on their thread
//   meanwhile. Counters: the slowest frame, the thumbnails made, the textures kept at most, and
//   the process's peak memory.
// - BM_ChooserWaitedScroll: the same, but each frame waits (outside the timing) until the
//   thumbnails wished are made, so every row is decoded and made a texture as it passes.
// - BM_ChooserFirstRows/camera/threads: over 300 camera photos (each with its EXIF preview; 1) or
//   plain ones (0), the chooser opens and frames are drawn at 60 a second until every tile in view
//   shows its picture; `first_rows_ms` is how long after the opening that frame ended (the mean
//   over the runs, `worst_ms` the longest), `slowest_ms` the longest frame, on `threads` thumbnail
//   threads (0: the game's own choice, the cores less one and at most 8). The chooser closes between runs and forgets every
//   thumbnail; the files stay in the system's cache.
// - BM_ChooserAnswer: the frame in which a photo is chosen, the answer given and the frame drawn,
//   with the cover saved at once (0, as headless) or on a thread (1, as the window); `told_ms` is
//   how long after the choice the answer was told (the window asks every frame).
//
//   build/release/bench/chooser_bench --benchmark_counters_tabular=true
//   build/release/bench/chooser_bench --photos-only   # makes the photos and prints their folder
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/headlessworld.h"
#include "data/savefile.h"
#include "photos.h"
#include "platform/photopicker.h"
#include "rules/rng.h"
#include "rules/slots.h"
#include "ui/canvas.h"
#include "ui/listscreen.h"
#include "ui/photochooser.h"
#include "ui/stage.h"

namespace versario {
namespace {

constexpr int kPhotos = 1000, kCameraPhotos = 300, kPhotoW = 4000, kPhotoH = 3000;

class ChooserWorld {
public:
    explicit ChooserWorld(const std::string& folder) : rng_(5), picker_(folder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "versario-chooser-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        SaveFileResult opened = openSaveFile(dir_);
        if (opened.status != SaveFileStatus::Ok) throw std::runtime_error(opened.message);
        db_ = std::move(opened.db);
        storeLanguage(*db_, Lang::en);
        world_ = std::make_unique<HeadlessWorld>(*db_, rng_, dir_.string(), 640, 960);
        if (!world_->ok()) throw std::runtime_error(world_->error());
        world_->stage().services().picker = &picker_;
        world_->stage().open("welcomeScreen");
        for (int i = 0; i < 30; ++i) frame();
    }
    ~ChooserWorld() {
        world_.reset();
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void frame() { world_->frame(1000.0 / 30); }
    void open() { picker_.pick((dir_ / "album2.jpg").string(), [](PickOutcome) {}); }
    void close() { picker_.cancel(); }
    FolderPicker& picker() { return picker_; }
    Canvas& canvas() { return world_->canvas(); }
    // The chooser's list (while it is open).
    Stage& stage() { return world_->stage(); }
    ListView* list() {
        std::string why;
        Node* cell = world_->stage().findControl("#photo-1", why);
        for (Node* p = cell; p; p = p->parent())
            if (auto* l = dynamic_cast<ListView*>(p)) return l;
        return nullptr;
    }

private:
    std::filesystem::path dir_;
    Rng rng_;
    std::unique_ptr<Db> db_;
    FolderPicker picker_;
    std::unique_ptr<HeadlessWorld> world_;
};

ChooserWorld& world() {
    static ChooserWorld w(bench::photoFolder(kPhotos, kPhotoW, kPhotoH));
    return w;
}

ChooserWorld& cameraWorld() {
    static ChooserWorld w(bench::photoFolder(kCameraPhotos, kPhotoW, kPhotoH, true));
    return w;
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void BM_ChooserOpen(benchmark::State& state) {
    ChooserWorld& w = world();
    double slowest = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.open();
        w.frame();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        if (!w.list()) state.SkipWithError("the chooser shows no photos");
        w.close();
        w.frame();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}

void scroll(benchmark::State& state, bool waited) {
    ChooserWorld& w = world();
    w.open();
    w.frame();
    ListView* list = w.list();
    if (!list) {
        state.SkipWithError("the chooser shows no photos");
        return;
    }
    double slowest = 0;
    size_t kept = 0;
    for (auto _ : state) {
        if (waited) {
            state.PauseTiming();
            w.picker().awaitThumbnails(1000);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        list->scrollBy(40);
        w.frame();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        kept = std::max(kept, w.canvas().cachedPictures("thumb:"));
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["kept_most"] = static_cast<double>(kept);
    state.counters["at_end"] = list->offset() + list->h >= list->contentLength() - 1 ? 1 : 0;
    state.counters["peak_mb"] = peakMb();
    w.close();
    w.frame();
}

void BM_ChooserAnswer(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ChooserWorld& w = world();
    FolderPicker& picker = w.picker();
    picker.saveAwayFromFrames = state.range(0) == 1;
    const std::vector<std::string> photos = picker.photos();
    if (photos.empty()) {
        state.SkipWithError("no photos");
        return;
    }
    double slowest = 0, told = 0;
    for (auto _ : state) {
        w.open();
        w.frame();
        const auto t0 = Clock::now();
        picker.answer(photos.front());
        w.frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        slowest = std::max(slowest, ms);
        while (picker.saving() && !picker.tellSaved()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        told += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
    }
    picker.saveAwayFromFrames = false;
    state.counters["slowest_ms"] = slowest;
    state.counters["told_ms"] = told / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetLabel(state.range(0) == 1 ? "saved on a thread" : "saved in the frame");
}

void BM_ChooserFirstRows(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ChooserWorld& w = state.range(0) == 1 ? cameraWorld() : world();
    const int threads = static_cast<int>(state.range(1));
    w.picker().thumbnailThreads = threads > 0 ? threads : ThumbnailMaker::defaultThreads();
    double slowest = 0, total = 0, worst = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w.open();
        double shownAt = -1;
        for (int f = 0; f < 300 && shownAt < 0; ++f) {
            const auto f0 = Clock::now();
            w.frame();
            const auto f1 = Clock::now();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(f1 - f0).count());
            ++frames;
            ListView* list = w.list();
            const ChooserTiles tiles = list && list->parent() ? chooserTiles(*list->parent()) : ChooserTiles{};
            if (tiles.inView > 0 && tiles.shown == tiles.inView)
                shownAt = std::chrono::duration<double, std::milli>(f1 - t0).count();
            // The next frame at the display's next sixtieth of a second.
            std::this_thread::sleep_until(f0 + std::chrono::microseconds(16667));
        }
        if (shownAt < 0) {
            state.SkipWithError("the first rows never showed their pictures");
            break;
        }
        total += shownAt;
        worst = std::max(worst, shownAt);
        state.SetIterationTime(shownAt / 1000.0);
        state.PauseTiming();
        w.close();
        w.frame();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["first_rows_ms"] = total / runs;
    state.counters["worst_ms"] = worst;
    state.counters["slowest_ms"] = slowest;
    state.counters["frames"] = frames / runs;
    state.counters["threads"] = w.picker().thumbnailThreads;
    state.SetLabel(state.range(0) == 1 ? "camera photos, EXIF previews" : "photos without previews");
}

void BM_ChooserScrollFrame(benchmark::State& state) { scroll(state, false); }
void BM_ChooserWaitedScroll(benchmark::State& state) { scroll(state, true); }

BENCHMARK(BM_ChooserOpen)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ChooserFirstRows)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 4})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooserAnswer)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooserScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_ChooserWaitedScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
}  // namespace versario

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--photos-only") == 0) {
        std::cout << versario::bench::photoFolder(versario::kPhotos, versario::kPhotoW, versario::kPhotoH) << "\n";
        std::cout << versario::bench::photoFolder(versario::kCameraPhotos, versario::kPhotoW, versario::kPhotoH, true)
                  << "\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
