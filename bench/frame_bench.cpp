// CPU time of the heaviest screens (home, stats, wiki, news, history, welcome, menu, the new-career
// form and the appearance editor): building a screen (its reads, its nodes and its first frame)
// and drawing a frame of it once it stands still (every text and picture then comes from the
// caches). The frames are drawn as the headless driver draws them: SDL's software renderer on a
// 640 x 960 surface, content scale 2. The career is a long one: 2,000 released songs, 400 videos,
// 20 albums, 960 weeks (twenty years) of statistics, 300 news items and 40 finished careers in
// the history hall. One more case builds home with a stage name of 10,000 letters. The long-list
// cases open and scroll 30,000 news, a career page with 3,000 news and a hall of 1,000 careers.
//
//   build/release/bench/frame_bench --benchmark_counters_tabular=true
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "../tests/bigcareer.h"
#include "app/headlessworld.h"
#include "data/savefile.h"
#include "platform/ads.h"
#include "platform/scripted.h"
#include "rules/discography.h"
#include "rules/homeview.h"
#include "rules/rng.h"
#include "rules/slots.h"
#include "rules/weekadvance.h"
#include "ui/canvas.h"
#include "ui/listscreen.h"
#include "ui/node.h"
#include "ui/stage.h"

namespace versario {
namespace {

constexpr int kWidth = 640, kHeight = 960;

// The game's stage over a career of its own, in its own documents folder under the system's
// temporary folder, with the scripted device services and a software frame.
class BenchWorld {
public:
    // fill writes the career into the new save file before the stage opens over it.
    BenchWorld(const char* folder, uint64_t seed, const std::function<void(Db&)>& fill) : rng_(seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / folder).string() + "-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        SaveFileResult opened = openSaveFile(dir_);
        if (opened.status != SaveFileStatus::Ok) throw std::runtime_error(opened.message);
        db_ = std::move(opened.db);
        fill(*db_);
        world_ = std::make_unique<HeadlessWorld>(*db_, rng_, dir_.string(), kWidth, kHeight);
        if (!world_->ok()) throw std::runtime_error(world_->error());
    }
    ~BenchWorld() {
        world_.reset();
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Opens the screen as a fresh one and lets its opening animations finish.
    void open(const std::string& scene, SceneArgs args = {}) {
        world_->stage().open(scene, std::move(args));
        world_->stage().tick(0);
        frame();
    }
    void settle() {
        for (int i = 0; i < 60; ++i) world_->stage().tick(1000.0 / 30);
        frame();
    }
    // One frame of the frame loop: the clock moves a thirtieth of a second, then everything is drawn.
    void frame() { world_->frame(1000.0 / 30); }
    Stage& stage() { return world_->stage(); }
    std::string sceneLine() const { return world_->stage().sceneLine(); }
    Db& db() { return *db_; }
    bool shot(const std::string& png) { return world_->savePng(png); }
    // A copy of the career's data.db, for whole-program benchmarks (start-up on a big file).
    bool saveCareer(const std::filesystem::path& to) {
        std::error_code ec;
        std::filesystem::copy_file(dir_ / kSaveFileName, to, std::filesystem::copy_options::overwrite_existing, ec);
        return !ec;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Db> db_;
    Rng rng_;
    std::unique_ptr<HeadlessWorld> world_;
};

// The long career.
BenchWorld& harness() {
    static BenchWorld h("versario-frames", 11, [](Db& db) {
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
    });
    return h;
}

// The list of the screen open now.
ListView* openList(Stage& stage) {
    for (const auto& ch : stage.current()->children())
        if (auto* list = dynamic_cast<ListView*>(ch.get())) return list;
    return nullptr;
}

// What a measure checks once it has run: that the screen open is the one it opened (and, for a
// list screen, that its list shows); moved begins the message that names the screen open instead.
enum class Expect { screen, list };
void check(benchmark::State& state, BenchWorld& h, const std::string& scene, Expect expect, const char* moved) {
    if (expect == Expect::list) {
        if (h.sceneLine() != scene || !openList(h.stage())) state.SkipWithError("the list did not open");
    } else if (h.sceneLine() != scene) {
        state.SkipWithError((moved + h.sceneLine()).c_str());
    }
}

// Building the screen each iteration: its reads, its nodes and its first frame.
void measureOpen(benchmark::State& state, BenchWorld& h, const std::string& scene, const SceneArgs& args = {},
                 Expect expect = Expect::screen) {
    for (auto _ : state) h.open(scene, args);
    check(state, h, scene, expect, "opened ");
}

// A frame of the screen standing still each iteration: every text and picture from the caches.
void measureStill(benchmark::State& state, BenchWorld& h, const std::string& scene, const char* moved) {
    h.open(scene);
    h.settle();
    for (auto _ : state) h.frame();
    check(state, h, scene, Expect::screen, moved);
}

// Opens the screen over its list, then draws a frame each iteration while the list scrolls down 40
// units a frame (back to the top at its end), rows made and dropped and pages read on the way.
// Gives the list (none, and the benchmark skipped, when the screen shows none) and the most rows
// it had made at once.
struct Scrolled {
    ListView* list = nullptr;
    size_t rows = 0;
};
Scrolled measureScroll(benchmark::State& state, BenchWorld& h, const std::string& scene, SceneArgs args = {}) {
    h.open(scene, std::move(args));
    Scrolled out;
    out.list = openList(h.stage());
    if (!out.list) {
        state.SkipWithError("the list did not open");
        return out;
    }
    ListView& list = *out.list;
    for (auto _ : state) {
        list.scrollBy(40);
        if (list.offset() + list.h >= list.contentLength() - 1) list.scrollTo(0);
        h.frame();
        out.rows = std::max(out.rows, list.madeRows());
    }
    return out;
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
    measureOpen(state, harness(), scene);
}

// A frame of the screen standing still: every text and picture comes from the caches.
void BM_StaticFrame(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    if (!sceneRegistry().count(scene)) {
        state.SkipWithError("the screen is not part of the game yet");
        return;
    }
    measureStill(state, harness(), scene, "the screen moved on to ");
}

// Building home when the stage name is 10,000 letters long (a paste the form accepts) and the
// newest news item carries it: every text is laid out cut to a few hundred letters, so it must
// build within one frame (33 ms) like any other home. The name is put back afterwards.
void BM_BuildHomeWithALongName(benchmark::State& state) {
    BenchWorld& h = harness();
    Db& db = h.db();
    const std::string before = db.scalarText("SELECT name FROM data WHERE who = 1", "");
    std::string name;
    while (name.size() < 10000) name += "Lil Long Name ";
    name.resize(10000);
    db.exec("UPDATE data SET name = ? WHERE who = 1", name);
    db.exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2030)", name + " tops the chart");
    const int64_t newsId = db.scalarInt("SELECT last_insert_rowid()", 0);
    measureOpen(state, h, "home");
    db.exec("DELETE FROM news WHERE id = ?", newsId);
    db.exec("UPDATE data SET name = ? WHERE who = 1", before);
}

// ---------------------------------------------------------------------------------------------
// Long lists: a career of decades. Its own documents folder: the news screen with 30,000 items,
// the hall with 1,000 finished careers, the first of them with 3,000 news on its career page, and
// home over the 30,000 news.

BenchWorld& longLists() {
    static BenchWorld h("versario-lists", 11, [](Db& db) {
        BigCareerSize size;
        size.songs = 200;
        size.videos = 20;
        makeBigCareer(db, 1, size);
        storeLanguage(db, Lang::en);
        selectSlot(db, 1);
        // Messages of every length a week writes, the long ones over two or three lines.
        const char* const kinds[] = {
            "Big Career released Track %",
            "Your single Track % entered the charts at number 37 and the critics loved its chorus.",
            "A sold-out night: the crowd of the tour's stop number % sang every word of every song, and "
            "the last encore ran past midnight.",
            "You bought a car.",
        };
        auto message = [&](int i) {
            std::string m = kinds[i % 4];
            if (const size_t at = m.find('%'); at != std::string::npos) m.replace(at, 1, std::to_string(i + 1));
            return m;
        };
        db.transaction([&] {
            for (int i = 0; i < 30000; ++i)
                db.exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, ?, ?)", message(i),
                        i % 48 + 1, 2020 + i / 48);
            for (int c = 1; c <= 1000; ++c) {
                db.exec("INSERT INTO dataHistory VALUES (?, ?, ?, ?, ?, 2040, 45, 2041, 7, 'Age', ?, 12, 3)", c,
                        "Career " + std::to_string(c), "Full Name Number " + std::to_string(c), c * 1000, c * 50,
                        c % 3 == 0 ? 3 : 0);
            }
            for (int n = 0; n < 3000; ++n)
                db.exec("INSERT INTO newsHistory VALUES (1, ?, ?, ?, ?)", n + 1, message(n), n % 48 + 1, 2020 + n / 48);
            return true;
        });
        if (db.errorCount() != 0) throw std::runtime_error("the long lists could not be written: " + db.lastError());
    });
    return h;
}

struct LongListCase {
    const char* label;
    const char* scene;
    int64_t id;
};
const LongListCase kLongLists[] = {
    {"news (30,000 items)", "news", 0},
    {"save (3,000 news)", "save", 1},
    {"history (1,000 careers)", "history", 0},
};

// Heap in use, in bytes (what the game holds, pictures and texts of the software renderer included).
double heapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// Opening the screen over its long list: the reads, the rows near the view, the first frame.
void BM_LongListOpen(benchmark::State& state) {
    const LongListCase& c = kLongLists[state.range(0)];
    state.SetLabel(c.label);
    measureOpen(state, longLists(), c.scene, SceneArgs{c.id}, Expect::list);
}

// A frame while the list scrolls down 40 units a frame, rows made and dropped on the way. At the
// end the counters tell the memory the open screen adds (made rows, their texts and the copies
// the renderer keeps; over the menu before it) and what is left of it once the screen has closed.
void BM_LongListScrollFrame(benchmark::State& state) {
    const LongListCase& c = kLongLists[state.range(0)];
    state.SetLabel(c.label);
    BenchWorld& h = longLists();
    h.open("menu");
    for (int i = 0; i < 200; ++i) h.frame();
    const double before = heapBytes();
    const Scrolled scrolled = measureScroll(state, h, c.scene, SceneArgs{c.id});
    if (!scrolled.list) return;
    const double peak = heapBytes();
    h.open("menu");
    for (int i = 0; i < 200; ++i) h.frame();
    state.counters["open_MB"] = (peak - before) / 1e6;
    state.counters["closed_MB"] = (heapBytes() - before) / 1e6;
    state.counters["rows"] = static_cast<double>(scrolled.rows);
}

// Home over 30,000 news items: it shows the three newest.
void BM_LongListHome(benchmark::State& state) {
    measureOpen(state, longLists(), "home");
}

// Home's reads alone over the 30,000 news (the three newest come from the index, unsorted).
void BM_LongListHomeRead(benchmark::State& state) {
    Db& db = longLists().db();
    for (auto _ : state) benchmark::DoNotOptimize(readHomeView(db, 1, Lang::en));
}

BENCHMARK(BM_LongListOpen)->DenseRange(0, std::size(kLongLists) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongListScrollFrame)->DenseRange(0, std::size(kLongLists) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongListHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongListHomeRead)->Unit(benchmark::kMicrosecond);
// The music screens over a career with 2,000 songs each list could show: the music tab with 2,000
// songs recorded and waiting for release (written for the benchmark and taken away after it), and
// the remix chooser over the career's 2,000 released songs, all with a free guest spot. Both lists
// make only the rows near the view. Range 0 builds the screen; range 1 draws a still frame of it.
class WaitingSongs {
public:
    explicit WaitingSongs(Db& db) : db_(db) {
        first_ = db_.scalarInt("SELECT coalesce(max(id), 0) + 1 FROM songs", 1);
        db_.exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                 "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                 "SELECT who, NULL, 'Demo ' || title, genre, 1, 100, 0, luck, 'Guest One', 1.3, 'Guest Two', 1.2, "
                 "quality, 0, 0, 0, 0, 0, (id % 7) + 1, 0, 0, 1, 0 FROM songs WHERE who = 1 AND released = 1 "
                 "ORDER BY id LIMIT 2000");
    }
    ~WaitingSongs() { db_.exec("DELETE FROM songs WHERE id >= ?", first_); }

private:
    Db& db_;
    int64_t first_ = 0;
};

void musicScreen(benchmark::State& state, const std::string& scene) {
    state.SetLabel(scene + (state.range(0) == 0 ? " build" : " still frame"));
    if (state.range(0) == 0)
        measureOpen(state, harness(), scene);
    else
        measureStill(state, harness(), scene, "opened ");
}

void BM_MusicTabWith2000WaitingSongs(benchmark::State& state) {
    Db& db = harness().db();
    WaitingSongs songs(db);
    if (db.scalarInt("SELECT count(*) FROM songs WHERE who = 1 AND released = 0", 0) != 2000) {
        state.SkipWithError("the waiting songs could not be written");
        return;
    }
    musicScreen(state, "third");
}

void BM_RemixChooserWith2000ReleasedSongs(benchmark::State& state) { musicScreen(state, "remix"); }

BENCHMARK(BM_MusicTabWith2000WaitingSongs)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemixChooserWith2000ReleasedSongs)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The career tab's lists over N rows each (10,000, then 30,000): N released singles (every one
// certified), N features, N released albums, N music videos all on the first album (so that
// album's page lists N rows too), the HOT 100 with own songs in it and the best songs. Every
// list reads its rows' order up front and the items of the rows near the view a page at a time.
// One week played, as a player finds the lists: the connection keeps the orders of the lists
// sorted by the figures the week rewrites. The songs have no luck or power, so the week changes
// no figure but their newviews (to 0); the own songs are put back in the chart after it.
void playDiscographyWeek(Db& db) {
    Rng week(5);
    if (!showBlackScreen(db, 1, Lang::en, week).ok()) throw std::runtime_error("the week could not be played");
    db.exec("DELETE FROM hot WHERE who = 1 AND id > 0");
    for (int i = 0; i < 30; ++i)
        db.exec("INSERT INTO hot (who, id, score) VALUES (1, ?, ?)", 2 * i + 1, 20'000'000 - 100'000 * i);
}

BenchWorld& discographyOf(int rows) {
    static std::map<int, std::unique_ptr<BenchWorld>> worlds;
    auto& h = worlds[rows];
    if (h) return *h;
    h = std::make_unique<BenchWorld>("versario-disco", 13, [rows](Db& db) {
        BigCareerSize size;
        size.songs = 0;
        size.videos = 0;
        size.albums = 0;
        makeBigCareer(db, 1, size);
        storeLanguage(db, Lang::en);
        selectSlot(db, 1);
        const int kRows = rows;
        db.transaction([&] {
            for (int i = 0; i < kRows; ++i) {
                const std::string n = std::to_string(i + 1);
                db.exec("INSERT INTO albums (who, id, name, released, type, month, year, sales, time, firstWeek, "
                        "firstMonth) VALUES (1, ?, ?, 1, 2, ?, ?, ?, ?, ?, ?)",
                        i + 2, "Album " + n, i % 48 + 1, 2000 + i / 48, 1000 * i, i, 10 * i, 100 * i);
                db.exec("INSERT INTO songs (who, title, album, released, views, views2, newviews, feat1, feat2, month, "
                        "year) VALUES (1, ?, 1, 1, ?, ?, ?, 'Quill Marlowe', 'Dusty Almanac', ?, ?)",
                        "Single " + n, 75'000'000LL + 150'000LL * i, 75'000'000LL + 150'000LL * i, i, i % 48 + 1,
                        2000 + i / 48);
                db.exec("INSERT INTO songs (who, title, album, released, views, views2, newviews, feat1, feat2, month, "
                        "year) VALUES (1, ?, 1, 2, ?, ?, ?, 'Oblique Theo', '-', ?, ?)",
                        "Feature " + n, 1000 * i, 1000 * i, i, i % 48 + 1, 2000 + i / 48);
                db.exec("INSERT INTO videos (who, id, title, feat1, feat2, views, year, album, director) "
                        "VALUES (1, ?, ?, 'Quill Marlowe', '-', ?, ?, 2, 'Nadia Frame')",
                        i + 1, "Video " + n + (i % 3 == 0 ? " with a much longer title than most" : ""), 7 * i,
                        2000 + i / 48);
            }
            return true;
        });
        playDiscographyWeek(db);
        if (db.errorCount() != 0) throw std::runtime_error("the discography could not be written: " + db.lastError());
    });
    return *h;
}
// The list sizes measured: each list with 10,000 rows, then with 30,000.
constexpr int kDiscographySizes[] = {10000, 30000};
BenchWorld& discography(benchmark::State& state) {
    const int rows = kDiscographySizes[state.range(1)];
    state.counters["listRows"] = rows;
    return discographyOf(rows);
}

struct DiscographyCase {
    const char* label;
    const char* scene;
    SceneArgs args;
};
const DiscographyCase kDiscographyLists[] = {
    {"albums", "albums", {}},
    {"singles", "singles", {}},
    {"allsongs", "allsongs", {}},
    {"feat", "feat", {}},
    {"videos", "videos", {}},
    {"cert", "cert", {}},
    {"album (N videos on it)", "album", {.album = AlbumId{2}}},
    {"billboard (30 own songs)", "billboard", {}},
    {"top (13 of the songs)", "top", {}},
};

// The career tab over the 2N songs and N albums: the five popular songs, the latest album
// and single.
void BM_DiscographyTabOpen(benchmark::State& state) {
    measureOpen(state, discography(state), "settings");
}

// Opening a list screen: its reads, the rows near the view, the first frame.
void BM_DiscographyListOpen(benchmark::State& state) {
    const DiscographyCase& c = kDiscographyLists[state.range(0)];
    state.SetLabel(c.label);
    measureOpen(state, discography(state), c.scene, c.args, Expect::list);
}

// A frame while the list scrolls down 40 units a frame (back to the top at its end), rows made and
// dropped and pages read on the way.
void BM_DiscographyListScrollFrame(benchmark::State& state) {
    const DiscographyCase& c = kDiscographyLists[state.range(0)];
    state.SetLabel(c.label);
    const Scrolled scrolled = measureScroll(state, discography(state), c.scene, c.args);
    if (!scrolled.list) return;
    state.counters["rows"] = static_cast<double>(scrolled.rows);
    state.counters["count"] = static_cast<double>(scrolled.list->count());
}

// The lists sorted by a figure the week rewrites, opened before any week of this run.
//  - FirstOpenAfterAStart: as the player comes to them after a start: home has opened (where there
//    are no threads it reads the orders beside its frames, headless at once, as here; in the
//    window a worker does) and the list opens on the orders kept.
//  - HomeFirstOpenAfterAStart: that first home, the orders read in it.
//  - FirstOpenWithNoOrderKept: the list opened with no order kept at all (as after a change the
//    kept orders cannot follow): it reads a figure of every song once, in one walk of the songs,
//    and the connection keeps the three orders from then on.
// A week is played afterwards.
const char* const kFirstOpenScenes[] = {"settings", "cert", "top"};
void firstOpens(benchmark::State& state, bool throughHome) {
    const char* scene = kFirstOpenScenes[state.range(0)];
    state.SetLabel(scene);
    BenchWorld& h = discography(state);
    Db& db = h.db();
    for (auto _ : state) {
        state.PauseTiming();
        forgetSongOrders(db);  // the start: a connection keeps nothing
        if (throughHome) h.open("home");
        state.ResumeTiming();
        h.open(scene);
    }
    check(state, h, scene, state.range(0) == 0 ? Expect::screen : Expect::list, "opened ");
    playDiscographyWeek(db);
}
void BM_DiscographyFirstOpenAfterAStart(benchmark::State& state) { firstOpens(state, true); }
void BM_DiscographyFirstOpenWithNoOrderKept(benchmark::State& state) { firstOpens(state, false); }
void BM_DiscographyHomeFirstOpenAfterAStart(benchmark::State& state) {
    BenchWorld& h = discography(state);
    for (auto _ : state) {
        state.PauseTiming();
        forgetSongOrders(h.db());
        state.ResumeTiming();
        h.open("home");
    }
    if (!keepsSongOrders(h.db(), 1)) state.SkipWithError("home kept no orders");
    check(state, h, "home", Expect::screen, "opened ");
}
BENCHMARK(BM_DiscographyFirstOpenAfterAStart)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscographyFirstOpenWithNoOrderKept)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscographyHomeFirstOpenAfterAStart)->ArgsProduct({{0}, {0, 1}})->Unit(benchmark::kMillisecond);

const int64_t kDiscographyCases = static_cast<int64_t>(std::size(kDiscographyLists)) - 1;
BENCHMARK(BM_DiscographyTabOpen)->ArgsProduct({{0}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscographyListOpen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kDiscographyCases, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscographyListScrollFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kDiscographyCases, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// The week advance on a career of 20,000 released songs (2,000 videos, 200 albums) as the window
// plays it: the next-week button pressed on home, then frames paced at 30 a second (each one the
// clock's thirtieth of a second, then everything drawn) until the fresh home has opened. With
// background threads (1) the week runs on a worker with its own connection while the frames only
// animate; without (0) it runs in slices on the event thread, a share of each frame, as in the
// page.
// Each iteration plays one week; the time is the wall time from the press to home, and
// `worst_frame_ms` the longest frame of all the iterations.
BenchWorld& weekCareer() {
    static BenchWorld h("versario-week", 17, [](Db& db) {
        BigCareerSize size;
        size.songs = 20000;
        size.videos = 2000;
        size.albums = 200;
        size.weeksOfStats = 960;
        makeBigCareer(db, 1, size);
        storeLanguage(db, Lang::en);
        selectSlot(db, 1);
    });
    return h;
}

void BM_FramesDuringTheWeek(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchWorld& h = weekCareer();
    h.stage().services().backgroundThreads = state.range(0) == 1;
    h.stage().services().sliceBudgetMs = Stage::kSliceBudgetMs;  // as in the page
    double worst = 0;
    int frames = 0;
    for (auto _ : state) {
        h.open("home");
        h.settle();
        std::string why;
        Node* button = h.stage().findControl("#next-week", why);
        if (!button) {
            state.SkipWithError(why.c_str());
            break;
        }
        const auto start = Clock::now();
        h.stage().tap(*button);
        auto next = Clock::now();
        while (h.sceneLine() != "home" || h.stage().backgroundBusy()) {
            next += std::chrono::microseconds(33333);
            std::this_thread::sleep_until(next);
            const auto before = Clock::now();
            h.frame();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            ++frames;
            if (frames > 100000) break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    h.stage().services().backgroundThreads = false;
    h.stage().services().sliceBudgetMs = 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = frames / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetLabel(state.range(0) == 1 ? "week on a worker" : "week in slices");
}
BENCHMARK(BM_FramesDuringTheWeek)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BuildScreen)->DenseRange(0, std::size(kScenes) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildHomeWithALongName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticFrame)->DenseRange(0, std::size(kScenes) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace versario

// With --shots DIR, writes a still frame of every screen as DIR/NAME.png instead (to look at the
// frames the benchmark draws, or to compare them before and after a change to the drawing code).
// With --career FILE, writes the data.db of the career of 20,000 songs to FILE (bench/startup.sh
// starts on it).
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--career") return versario::weekCareer().saveCareer(argv[2]) ? 0 : 1;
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
