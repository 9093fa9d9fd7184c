// Damaged save files: arbitrary bytes are written as data.db, opened and brought up to date the
// way the game starts (openSaveFile), and every screen's reads then run on whatever opened, with a
// week played in each slot (absurd figures in a readable file must not crash the week either).
// None of it may crash or hang, and a file reported as damaged must be left exactly as it was.
//
// An input that starts with 'R' is not a file but a list of values to write into a healthy save
// file with two careers, news and a history hall: each names a table, a column, a row (or every
// row) and a value, most of them at the edges of what a file can hold (NULL, text and blobs where
// numbers belong, the ends of the 32- and 64-bit ranges, week 49, 1e300), or the largest or the
// smallest 64-bit whole number into every number column of a table at once (but the slot). Weeks are then played
// and every screen of the game is opened on the result, under the sanitizers.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/savefile_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
//       /tmp/corpus fuzz/corpus
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/bigcareer.h"
#include "app/headlessworld.h"
#include "data/news.h"
#include "data/readers.h"
#include "data/savefile.h"
#include "rules/homeview.h"
#include "rules/rating.h"
#include "rules/weekadvance.h"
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

// The healthy file the row mutations start from, and its tables with their columns.
struct Template {
    std::string bytes;
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    std::vector<std::vector<std::string>> numberColumns;  // per table: the columns declared INT but `who`
};

const Template& healthyFile() {
    using namespace versario;
    static const Template t = [] {
        Template out;
        const fs::path dir = gDir / "template";
        fs::create_directories(dir);
        {
            SaveFileResult made = openSaveFile(dir);
            if (made.status != SaveFileStatus::Ok) std::abort();
            Db& db = *made.db;
            db.exec("PRAGMA page_size = 512");
            db.exec("VACUUM");
            BigCareerSize size;
            size.songs = 8;
            size.videos = 3;
            size.albums = 2;
            size.weeksOfStats = 4;
            makeBigCareer(db, 2, size, Lang::pl);
            makeBigCareer(db, 1, size, Lang::en, 9);
            storeLanguage(db, Lang::en);
            selectSlot(db, 1);
            db.exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, 'Big Career signs', 3, 2020)");
            db.exec("INSERT INTO dataHistory VALUES (4, 'Gone', 'Gone Full', 900, 12, 2031, 40, 2031, 7, 'Age', 3, "
                    "4, 1)");
            db.exec("INSERT INTO newsHistory VALUES (4, 1, 'Gone dead at 40 years', 7, 2031)");
            db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                     [&](SQLite::Statement& st) { out.tables.push_back({st.getColumn(0).getString(), {}}); });
            for (auto& entry : out.tables) {
                std::vector<std::string>& columns = entry.second;
                db.query("SELECT name FROM pragma_table_info(?) ORDER BY cid",
                         [&](SQLite::Statement& st) { columns.push_back(st.getColumn(0).getString()); }, entry.first);
                // The row ids (INTEGER PRIMARY KEY) are left out: they must stay distinct.
                std::vector<std::string>& numbers = out.numberColumns.emplace_back();
                db.query("SELECT name FROM pragma_table_info(?) WHERE type = 'INT' AND name <> 'who' ORDER BY cid",
                         [&](SQLite::Statement& st) { numbers.push_back(st.getColumn(0).getString()); }, entry.first);
            }
        }
        out.bytes = readFile(dir / kSaveFileName);
        fs::remove_all(dir);
        return out;
    }();
    return t;
}

// "name" with its quotes doubled: the names come from the game's own schema.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Reads the next n bytes of the input as a number (missing bytes are 0).
uint64_t take(const uint8_t*& p, const uint8_t* end, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | (p < end ? *p++ : 0);
    return v;
}

// Writes the input's values into the open file: per value a table, a column, a row (255: every
// row) and a kind, some kinds followed by eight bytes of payload. Kinds 24 and 25 write the
// largest and the smallest 64-bit whole number into every number column of the table but the
// slot (the column byte is then not used), so that the careers stay where they are.
void mutateRows(versario::Db& db, const Template& t, const uint8_t* p, const uint8_t* end) {
    using namespace versario;
    for (int n = 0; n < 64 && p < end; ++n) {
        const size_t tableIndex = take(p, end, 1) % t.tables.size();
        const auto& entry = t.tables[tableIndex];
        const std::string& table = entry.first;
        const std::vector<std::string>& columns = entry.second;
        if (columns.empty()) continue;
        const std::string& column = columns[take(p, end, 1) % columns.size()];
        const uint64_t row = take(p, end, 1);
        const uint64_t kind = take(p, end, 1) % 26;
        std::string sql = "UPDATE " + quoted(table) + " SET " + quoted(column) + " = ";
        const std::string where =
            row == 255 ? "" : " WHERE rowid = (SELECT rowid FROM " + quoted(table) + " ORDER BY rowid LIMIT 1 OFFSET " +
                                  std::to_string(row % 16) + ")";
        if (kind >= 24) {
            const std::vector<std::string>& numbers = t.numberColumns[tableIndex];
            if (numbers.empty()) continue;
            std::string set;
            for (const std::string& c : numbers) set += (set.empty() ? "" : ", ") + quoted(c) + " = ?1";
            db.exec("UPDATE " + quoted(table) + " SET " + set + where,
                    static_cast<long long>(kind == 24 ? INT64_MAX : INT64_MIN));
            continue;
        }
        switch (kind) {
            case 0: db.exec(sql + "NULL" + where); break;
            case 1: db.exec(sql + "?" + where, static_cast<long long>(INT64_MIN)); break;
            case 2: db.exec(sql + "?" + where, static_cast<long long>(INT64_MAX)); break;
            case 3: db.exec(sql + "?" + where, INT32_MIN); break;
            case 4: db.exec(sql + "?" + where, INT32_MAX); break;
            case 5: db.exec(sql + "?" + where, -1); break;
            case 6: db.exec(sql + "?" + where, 0); break;
            case 7: db.exec(sql + "?" + where, 1); break;
            case 8: db.exec(sql + "?" + where, 48); break;
            case 9: db.exec(sql + "?" + where, 49); break;
            case 10: db.exec(sql + "?" + where, 1e300); break;
            case 11: db.exec(sql + "?" + where, -1e300); break;
            case 12: db.exec(sql + "?" + where, "x"); break;
            case 13: db.exec(sql + "?" + where, ""); break;
            case 14: db.exec(sql + "x'00ff10'" + where); break;
            case 15: db.exec(sql + "?" + where, static_cast<long long>(take(p, end, 8))); break;
            case 16: {
                const uint64_t bits = take(p, end, 8);
                double v;
                std::memcpy(&v, &bits, sizeof v);
                db.exec(sql + "?" + where, v);  // NaN is stored as NULL
                break;
            }
            case 17: {
                std::string text;
                for (int i = 0; i < 8 && p < end; ++i) text += static_cast<char>(*p++);
                db.exec(sql + "?" + where, text);
                break;
            }
            case 18: db.exec(sql + "?" + where, 2147483648LL); break;
            case 19: db.exec(sql + "?" + where, -2147483649LL); break;
            case 20: db.exec(sql + "?" + where, 0.5); break;
            case 21: db.exec(sql + "?" + where, 1000000000000LL); break;
            case 22: db.exec(sql + "?" + where, "12abc"); break;
            default: db.exec(sql + "?" + where, std::string(2000, 'W')); break;  // a long name
        }
    }
}

// Opens every screen of the game on the file, as the player would reach it: each one built and
// drawn once. One stage for the whole run; it is given each input's connection.
void openEveryScreen(versario::Db& db) {
    using namespace versario;
    static Rng rng(7);
    static HeadlessWorld* world = [&] {
        auto* w = new HeadlessWorld(db, rng, gDir.string(), 320, 480);
        if (!w->ok()) {
            std::fprintf(stderr, "fuzz: no headless stage: %s\n", w->error().c_str());
            std::abort();
        }
        w->stage().strict = false;
        return w;
    }();
    world->stage().services().db = &db;
    for (const auto& [name, factory] : sceneRegistry()) {
        world->stage().open(name);
        world->frame(1000.0 / 30);
    }
    // The next-week button as the player presses it, and what follows.
    world->stage().open("home");
    world->frame(0);
    world->frame(400);
    world->frame(400);
    while (world->alerts().isOpen()) {
        const auto buttons = world->alerts().current()->buttons;
        if (buttons.empty() || !world->alerts().press(buttons.front())) break;
        world->frame(0);
    }
    world->stage().open("welcomeScreen");
    world->frame(0);
    world->stage().services().db = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace versario;
    if (gDir.empty()) makeFolder();
    clearFolder();
    if (size >= 1 && data[0] == 'R') {
        const Template& t = healthyFile();
        {
            std::ofstream out(gDir / kSaveFileName, std::ios::binary);
            out.write(t.bytes.data(), static_cast<std::streamsize>(t.bytes.size()));
        }
        SaveFileResult opened = openSaveFile(gDir);
        if (opened.status != SaveFileStatus::Ok) std::abort();  // the healthy file must open
        mutateRows(*opened.db, t, data + 1, data + size);
        readLikeEveryScreen(*opened.db);
        openEveryScreen(*opened.db);
        return 0;
    }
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
