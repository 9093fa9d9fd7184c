// Damaged save files: arbitrary bytes are written as data.db, opened and brought up to date the
// way the game starts (openSaveFile), and every screen's reads then run on whatever opened, with a
// week played in each slot (absurd figures in a readable file must not crash the week either).
// None of it may crash or hang, and a file reported as damaged must be left exactly as it was.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/savefile_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
//       /tmp/corpus fuzz/corpus
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/news.h"
#include "data/readers.h"
#include "data/savefile.h"
#include "rules/homeview.h"
#include "rules/rating.h"
#include "rules/showblackscreen.h"
#include "rules/slots.h"
#include "rules/statsview.h"
#include "rules/wikiview.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;

// A folder of its own for the file, in memory where the machine has /dev/shm: every input is
// written and synced, and a disk would make that the slow part.
void makeFolder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "versario-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    gDir = pattern;
    std::atexit([] {
        std::error_code e;
        fs::remove_all(gDir, e);
    });
}

void clearFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(gDir, ec)) fs::remove_all(entry.path(), ec);
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the start-up, the slot menu, the home hub, the news, the statistics, the wiki page and the
// history hall read, with the figures they work out from it.
void readLikeEveryScreen(versario::Db& db) {
    using namespace versario;
    ensureFirstStartRow(db);
    const GameRow game = readGame(db);
    repairSlots(db);
    (void)countGameRows(db);
    for (const SlotSummary& s : readSlots(db)) (void)s.name.size();
    for (int slot : {game.who, 1, 2, 3}) {
        (void)readData(db, slot);
        (void)readSkills(db, slot);
        (void)readStudio(db, slot);
        (void)readOverallRating(db, slot);
        for (int i = 0; i < kLanguageCount; ++i) (void)readHomeView(db, slot, static_cast<Lang>(i));
        (void)readNews(db, slot);
        const StatsView stats = readStatsView(db, slot);
        for (const StatsWeek& week : stats.bars)
            for (int f = 0; f < kStatsFigureCount; ++f) (void)stats.fraction(week, static_cast<StatsFigure>(f));
        (void)readWikiView(db, slot);
    }
    (void)currentSlot(db);
    (void)readHomeView(db);
    // The next-week button, then the fresh home screen.
    for (int slot : {1, 2, 3}) {
        Rng rng(static_cast<uint64_t>(slot));
        (void)showBlackScreen(db, slot, Lang::en, rng);
        (void)readHomeView(db, slot, Lang::en);
    }
    for (const HistoryCareer& c : readHistoryCareers(db)) {
        (void)readHistoryCareer(db, c.id);
        (void)readHistoryNews(db, c.id);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace versario;
    if (gDir.empty()) makeFolder();
    clearFolder();
    const fs::path file = gDir / kSaveFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveFileResult opened = openSaveFile(gDir);
    if (opened.status == SaveFileStatus::Ok) {
        readLikeEveryScreen(*opened.db);
    } else if (opened.status == SaveFileStatus::Damaged) {
        // A damaged file is kept for the player to recover: not a byte of it may change.
        const std::string now = readFile(file);
        if (now.size() != size || !std::equal(now.begin(), now.end(), reinterpret_cast<const char*>(data))) {
            std::fprintf(stderr, "a damaged save file was changed\n");
            std::abort();
        }
    }
    return 0;
}
