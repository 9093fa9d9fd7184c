// How long the week advance takes on a long career, stored in a data.db on disk.
//
// A career with N released songs, N/10 music videos, N/15 albums and 960 weeks (twenty years) of
// statistics is built once per benchmark; then each iteration plays one week. Beside the advance,
// references run in the same program on the same kind of file:
//   - StatementByStatement: the very same steps with the surrounding transaction switched off, so
//     each statement commits (and syncs the file) on its own;
//   - RowWritesFloor: the floor of a week written a row at a time: a bare loop doing as many row
//     writes as one advance does, in one transaction through one prepared statement (bind, step,
//     reset for every row);
//   - StatementFloor: the floor of the week itself: ONE UPDATE statement over every song row of
//     the slot, rewriting the four figures the week rewrites with plain arithmetic, in one
//     transaction. Nothing that rewrites every song can cost less;
//   - WeekAgainstItsFloor: a week and both floors in turn, for their ratios pair by pair.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/db.h"
#include "data/schema.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"

namespace versario {
namespace {

constexpr int kSlot = 1;

// A data.db in a fresh folder under the system's temporary folder, removed afterwards.
class CareerFile {
  public:
    explicit CareerFile(int songs) {
        std::string pattern = (std::filesystem::temp_directory_path() / "versario-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        db_ = std::make_unique<Db>((dir_ / "data.db").string());
        build(songs);
    }
    ~CareerFile() {
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Db& db() { return *db_; }
    int songs() const { return songs_; }

  private:
    void build(int songs) {
        songs_ = songs;
        Db& db = *db_;
        if (!createSchema(db)) throw std::runtime_error("createSchema failed");
        Rng rng(42);
        NewCareerForm form;
        form.year = 2005;
        form.death = {2090, 48};
        if (NewGame(db, kSlot, Lang::en, form, rng) != NewGameResult::ok)
            throw std::runtime_error("NewGame failed");

        const int albums = songs / 15;
        const int videos = songs / 10;
        const bool built = db.transaction([&] {
            // Twenty years behind the artist: 2005 to 2024, now week 1 of 2025.
            db.exec("DELETE FROM stats WHERE who = ?", kSlot);
            SQLite::Statement& stats = db.prepared(
                "INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (int year = 2005; year < 2025; ++year)
                for (int week = 1; week <= 48; ++week) {
                    Db::bindAll(stats, kSlot, week, year, 1000 + week, 50 + week, 40000 + week * 7,
                                12.5 + week, 30.5);
                    stats.exec();
                }
            Db::bindAll(stats, kSlot, 1, 2025, 0, 0, 0, 0, 0);
            stats.exec();
            db.exec(
                "UPDATE data SET week = 1, year = 2025, popularity = 35.5, followers = 250000, level = 2 "
                "WHERE who = ?",
                kSlot);

            SQLite::Statement& album = db.prepared(
                "INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, "
                "sales, time, "
                "firstWeek, firstMonth, promo, label) VALUES (?, ?, ?, 1, 2, 5, 2010, 0, 0, 0, 900, ?, 100, "
                "300, 0, ?)");
            for (int a = 0; a < albums; ++a) {
                Db::bindAll(album, kSlot, a + 2, "Album " + std::to_string(a + 1), a % 7, 1 + a % 22);
                album.exec();
            }
            // Two songs in three sit on albums (ten to an album), the rest are singles; every
            // seventh single was later added to an album too.
            SQLite::Statement& song = db.prepared(
                "INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, "
                "feat2, "
                "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, "
                "album2) "
                "VALUES (?, NULL, ?, 'Trap', ?, ?, 100, ?, 'Guest', 1.3, '-', 1, ?, 1, 5000, 5, 2010, 0, "
                "'4', 6000, "
                "?, 1, ?)");
            for (int i = 0; i < songs; ++i) {
                const bool onAlbum = albums > 0 && i < albums * 10;
                const int albumId = onAlbum ? 2 + i / 10 : 1;
                const int album2 = !onAlbum && albums > 0 && i % 7 == 0 ? 2 + i % albums : 0;
                Db::bindAll(song, kSlot, "Song " + std::to_string(i + 1), albumId, 5 + i % 96,
                            1.0 + (i % 50) * 0.05, 20 + i % 81, 1 + i % 22, album2);
                song.exec();
            }
            SQLite::Statement& video = db.prepared(
                "INSERT INTO videos (who, id, title, power, luck, feat1, feat1power, feat2, feat2power, "
                "quality, views, "
                "year, dir, album, director) SELECT who, id, title || ' (Video)', power + 20, luck, feat1, "
                "feat1power, "
                "feat2, feat2power, quality, 0, 2010, 1.4, CASE WHEN album2 > 1 THEN album2 ELSE album END, "
                "'Dir' "
                "FROM songs WHERE who = ? AND id = ?");
            const int64_t first = db.scalarInt("SELECT min(id) FROM songs WHERE who = ?", 0, kSlot);
            for (int v = 0; v < videos; ++v) {
                Db::bindAll(video, kSlot, static_cast<int64_t>(first + v * 10));
                video.exec();
            }
            return true;
        });
        if (!built || db.errorCount() != 0) throw std::runtime_error("the bench career could not be built");
    }

    std::filesystem::path dir_;
    std::unique_ptr<Db> db_;
    int songs_ = 0;
};

int64_t totalChanges(Db& db) {
    return sqlite3_total_changes64(db.raw().getHandle());
}

void playWeeks(benchmark::State& state, bool oneTransaction) {
    CareerFile career(static_cast<int>(state.range(0)));
    Rng rng(7);
    detail::WeekAdvanceOptions options;
    options.oneTransaction = oneTransaction;
    int64_t rows = 0;
    for (auto _ : state) {
        const int64_t before = totalChanges(career.db());
        const WeekAdvanceResult r = detail::showBlackScreen(career.db(), kSlot, Lang::en, rng, options);
        if (!r.ok()) {
            state.SkipWithError("the week advance failed");
            break;
        }
        rows = totalChanges(career.db()) - before;
    }
    state.counters["rowWrites"] = static_cast<double>(rows);
    state.SetComplexityN(state.range(0));
}

void BM_WeekAdvance(benchmark::State& state) {
    playWeeks(state, true);
}
void BM_WeekAdvanceStatementByStatement(benchmark::State& state) {
    playWeeks(state, false);
}

// As many row writes as one advance of this career makes, in one transaction, through one reused
// prepared statement: the floor under any way of writing the week.
void writeFloor(Db& db, int64_t rows, int64_t first, int64_t count) {
    db.transaction([&] {
        SQLite::Statement& st = db.prepared("UPDATE songs SET views = views + 1 WHERE id = ?");
        for (int64_t i = 0; i < rows; ++i) {
            Db::bindAll(st, first + i % count);
            st.exec();
        }
        return true;
    });
}

// One UPDATE statement over every song row of the slot, in one transaction: the least a rewrite of
// every song's figures can cost.
void writeStatementFloor(Db& db) {
    db.transaction([&] {
        return db.exec("UPDATE songs SET views = views + 1, power = power - 1, newviews = newviews + 1, "
                       "views2 = views2 + 1 WHERE who = ?",
                       kSlot) >= 0;
    });
}

// The floor of a career: the row writes one week of it makes (the week is played once for them)
// and the first of its songs; none, and the benchmark skipped, when the week failed.
struct Floor {
    int64_t rows = 0;
    int64_t first = 0;
};
std::optional<Floor> floorOf(benchmark::State& state, CareerFile& career, Rng& rng) {
    const int64_t before = totalChanges(career.db());
    if (!showBlackScreen(career.db(), kSlot, Lang::en, rng).ok()) {
        state.SkipWithError("the week advance failed");
        return std::nullopt;
    }
    return Floor{totalChanges(career.db()) - before,
                 career.db().scalarInt("SELECT min(id) FROM songs WHERE who = ?", 0, kSlot)};
}

void BM_RowWritesFloor(benchmark::State& state) {
    CareerFile career(static_cast<int>(state.range(0)));
    Db& db = career.db();
    Rng rng(7);
    const std::optional<Floor> setup = floorOf(state, career, rng);
    if (!setup) return;
    const auto [rows, first] = *setup;
    for (auto _ : state) writeFloor(db, rows, first, career.songs());
    state.counters["rowWrites"] = static_cast<double>(rows);
    state.SetComplexityN(state.range(0));
}

void BM_StatementFloor(benchmark::State& state) {
    CareerFile career(static_cast<int>(state.range(0)));
    Db& db = career.db();
    for (auto _ : state) writeStatementFloor(db);
    if (db.errorCount() != 0) state.SkipWithError("the statement failed");
    state.SetComplexityN(state.range(0));
}

// A week and its two floors in turn, on the same file, so that the ratios are taken pair by pair:
// a machine whose speed drifts moves them alike. The time is the week's; `floor_ms` the median of
// the floor written a row at a time and `vs_floor` the median of the week's ratios to it;
// `statement_ms` the median of the one statement over every song row and `vs_statement` the
// median of the week's ratios to that, the real floor.
void BM_WeekAgainstItsFloor(benchmark::State& state) {
    CareerFile career(static_cast<int>(state.range(0)));
    Db& db = career.db();
    Rng rng(7);
    const std::optional<Floor> setup = floorOf(state, career, rng);
    if (!setup) return;
    const auto [rows, first] = *setup;
    std::vector<double> floors, ratios, statements, statementRatios;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!showBlackScreen(db, kSlot, Lang::en, rng).ok()) {
            state.SkipWithError("the week advance failed");
            return;
        }
        const auto weekEnd = Clock::now();
        writeFloor(db, rows, first, career.songs());
        const auto floorEnd = Clock::now();
        writeStatementFloor(db);
        const auto statementEnd = Clock::now();
        const double week = std::chrono::duration<double>(weekEnd - start).count();
        const double floor = std::chrono::duration<double>(floorEnd - weekEnd).count();
        const double statement = std::chrono::duration<double>(statementEnd - floorEnd).count();
        state.SetIterationTime(week);
        floors.push_back(floor * 1000);
        ratios.push_back(week / floor);
        statements.push_back(statement * 1000);
        statementRatios.push_back(week / statement);
    }
    if (db.errorCount() != 0) state.SkipWithError("a floor failed");
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["floor_ms"] = median(floors);
    state.counters["vs_floor"] = median(ratios);
    state.counters["statement_ms"] = median(statements);
    state.counters["vs_statement"] = median(statementRatios);
    state.counters["rowWrites"] = static_cast<double>(rows);
}

BENCHMARK(BM_WeekAdvance)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();
BENCHMARK(BM_WeekAdvanceStatementByStatement)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Complexity();
BENCHMARK(BM_RowWritesFloor)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();
BENCHMARK(BM_StatementFloor)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();
BENCHMARK(BM_WeekAgainstItsFloor)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(21);

}  // namespace
}  // namespace versario

BENCHMARK_MAIN();
