// The game killed at any moment: a child process plays week after week (or starts career after
// career) and is killed with SIGKILL at a random moment, many times over. After every kill the
// file must pass its integrity check and hold whole weeks and whole careers only: the calendar,
// the statistics rows, the songs' powers and the cash all tell the same number of weeks, and a
// slot holds every row of a career or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "bigcareer.h"
#include "data/readers.h"
#include "data/savefile.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "rules/slots.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 40;

// The per-career tables, whose rows carry the slot in `who`.
constexpr const char* kCareerTables[] = {"data",  "skills", "studio", "songs",  "albums",   "actions", "hot",
                                         "stats", "records", "news",  "houses", "vehicles", "jail",    "videos"};

// A child process running body until it is killed. Progress goes to the parent through a pipe,
// one byte for each operation the child saw committed.
class Child {
public:
    template <class Body>
    explicit Child(Body body) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            close(fds[0]);
            int code = 0;
            try {
                body(fds[1]);
            } catch (...) {
                code = 3;
            }
            _exit(code == 0 ? 4 : code);  // the body never ends on its own: any exit is a fault
        }
        close(fds[1]);
        readFd_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (readFd_ >= 0) close(readFd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Waits for the first byte: the child has its connection open and is at work.
    bool waitUntilWorking() {
        char c;
        return read(readFd_, &c, 1) == 1;
    }
    // Kills the child, and returns whether SIGKILL is what ended it (not a fault of its own).
    bool killNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // The bytes the child wrote after the first, once it is dead.
    int progress() {
        int n = 0;
        char buf[256];
        ssize_t got;
        while ((got = read(readFd_, buf, sizeof buf)) > 0) n += static_cast<int>(got);
        return n;
    }

    static void report(int fd) {
        const char c = 1;
        if (write(fd, &c, 1) != 1) _exit(5);
    }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
};

// A journal the killed process left behind: a write was interrupted and SQLite must roll it back.
bool hotJournal(const fs::path& db) {
    std::error_code ec;
    const fs::path journal = db.string() + "-journal";
    return fs::exists(journal, ec) && fs::file_size(journal, ec) > 0;
}

// Sleeps a random time of up to spanUs microseconds.
void sleepRandom(Rng& rng, int64_t spanUs) {
    std::this_thread::sleep_for(std::chrono::microseconds(rng.between(0, spanUs)));
}

// Opens the file after a kill as the game does, and checks it in full.
std::unique_ptr<Db> reopenChecked(const fs::path& dir) {
    SaveFileResult opened = openSaveFile(dir);
    EXPECT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
    if (opened.status != SaveFileStatus::Ok) return nullptr;
    EXPECT_EQ(opened.db->scalarText("PRAGMA integrity_check", ""), "ok");
    return std::move(opened.db);
}

// The number of weeks played since week 1 of 2020, checked against everything else that counts
// weeks: -1 (with a test failure) when they disagree.
int weeksPlayed(Db& db, int slot) {
    const DataRow d = readData(db, slot);
    const int n = (d.year - 2020) * 48 + (d.week - 1);
    bool whole = true;
    auto agree = [&](int64_t got, int64_t want, const char* what) {
        EXPECT_EQ(got, want) << what << " after " << n << " weeks";
        whole = whole && got == want;
    };
    agree(db.scalarInt("SELECT count(*) FROM stats WHERE who = ?", -1, slot), n + 1, "statistics rows");
    agree(db.scalarInt("SELECT count(*) FROM stats WHERE who = ? AND week = ? AND year = ?", -1, slot, d.week, d.year),
          1, "a statistics row for the current week");
    const int64_t power = kBigCareerPower - 2 * n;
    agree(db.scalarInt("SELECT count(*) FROM songs WHERE who = ? AND released = 1 AND power <> ?", -1, slot, power), 0,
          "songs whose power tells another week");
    agree(db.scalarInt("SELECT count(*) FROM videos WHERE who = ? AND power <> ?", -1, slot, power), 0,
          "videos whose power tells another week");
    agree(db.scalarInt("SELECT count(*) FROM albums WHERE who = ? AND id > 1 AND time <> ?", -1, slot, n), 0,
          "albums whose age tells another week");
    agree(d.cash, db.scalarInt("SELECT coalesce(sum(money), 0) FROM stats WHERE who = ?", -1, slot),
          "cash against the statistics' earnings");
    agree(d.followers - 250000, db.scalarInt("SELECT coalesce(sum(followers), 0) FROM stats WHERE who = ?", -1, slot),
          "followers against the statistics' growth");
    if (n > 0) agree(db.scalarInt("SELECT count(*) FROM songs WHERE who = ? AND views = 0", -1, slot), 0,
                     "released songs never scored");
    return whole ? n : -1;
}

// The rows of each per-career table in slot.
std::map<std::string, int64_t> rowCounts(Db& db, int slot) {
    std::map<std::string, int64_t> out;
    for (const char* table : kCareerTables)
        out[table] = db.scalarInt(std::string("SELECT count(*) FROM ") + table + " WHERE who = ?", -1, slot);
    return out;
}

TEST(CrashSafety, AKilledWeekAdvanceLeavesWholeWeeksOnly) {
    TempDir dir;
    const fs::path file = dir.path() / kSaveFileName;
    {
        SaveFileResult opened = openSaveFile(dir.path());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok);
        makeBigCareer(*opened.db, 1, BigCareerSize{});
        // A second career that no week of the first one may touch.
        Rng other(8);
        ASSERT_EQ(NewGame(*opened.db, 2, Lang::pl, NewCareerForm{}, other), NewGameResult::ok);
        selectSlot(*opened.db, 1);
    }
    int64_t advanceUs = 0;
    {
        // How long one week takes here, on a copy, to spread the kills over it.
        const fs::path copy = dir.path() / "calibrate.db";
        fs::copy_file(file, copy);
        Db scratch(copy.string());
        Rng rng(1);
        const auto start = Clock::now();
        ASSERT_TRUE(showBlackScreen(scratch, 1, Lang::en, rng).ok());
        advanceUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    }
    fs::remove(dir.path() / "calibrate.db");
    const std::map<std::string, int64_t> secondRows = [&] {
        Db db(file.string());
        return rowCounts(db, 2);
    }();

    Rng timing(77);
    int weeks = 0;
    int interrupted = 0;
    for (int round = 0; round < kKills; ++round) {
        Child child([&](int fd) {
            Db db(file.string());
            Rng rng(1000 + static_cast<uint64_t>(round));
            Child::report(fd);
            for (;;) {
                if (!showBlackScreen(db, 1, Lang::en, rng).ok()) _exit(6);
                Child::report(fd);
            }
        });
        ASSERT_TRUE(child.waitUntilWorking());
        sleepRandom(timing, advanceUs * 3);
        ASSERT_TRUE(child.killNow()) << "the week advance ended on its own instead of being killed";
        const int reported = child.progress();
        interrupted += hotJournal(file) ? 1 : 0;

        std::unique_ptr<Db> db = reopenChecked(dir.path());
        ASSERT_TRUE(db);
        const int n = weeksPlayed(*db, 1);
        ASSERT_GE(n, 0) << "kill " << round << " left a week half-played";
        // Every week the child saw committed is there, and at most the one it was finishing.
        EXPECT_GE(n, weeks + reported) << "a committed week was lost at kill " << round;
        EXPECT_LE(n, weeks + reported + 1);
        weeks = n;
        EXPECT_EQ(rowCounts(*db, 2), secondRows) << "the other slot changed";
        EXPECT_EQ(db->errorCount(), 0) << db->lastError();
    }
    std::printf("week advance: %d kills, %d while writing, %d weeks played, one week takes %lld us here\n", kKills,
                interrupted, weeks, static_cast<long long>(advanceUs));
    EXPECT_GT(interrupted, 0) << "no kill came in the middle of a write: the test did not test anything";
}

TEST(CrashSafety, AKilledNewCareerLeavesAWholeCareerOrNothing) {
    TempDir dir;
    const fs::path file = dir.path() / kSaveFileName;
    std::map<std::string, int64_t> whole;
    std::map<std::string, int64_t> none;
    for (const char* table : kCareerTables) none[table] = 0;
    int64_t cycleUs = 0;
    {
        SaveFileResult opened = openSaveFile(dir.path());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok);
        ensureFirstStartRow(*opened.db);
        // What one whole new career holds, from a career made in a scratch file.
        TestDb scratch;
        ensureFirstStartRow(scratch.db());
        Rng rng(3);
        const auto start = Clock::now();
        ASSERT_EQ(NewGame(scratch.db(), 1, Lang::fr, NewCareerForm{}, rng), NewGameResult::ok);
        cycleUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        whole = rowCounts(scratch.db(), 1);
    }

    // The child starts careers in slots 1, 2, 3, 1 ... and clears a slot (in one transaction)
    // before starting a new career in it.
    auto clearSlot = [](Db& db, int slot) {
        return db.transaction([&] {
            for (const char* table : kCareerTables)
                if (db.exec(std::string("DELETE FROM ") + table + " WHERE who = ?", slot) < 0) return false;
            return true;
        });
    };

    Rng timing(91);
    int interrupted = 0;
    int careers = 0;
    for (int round = 0; round < kKills; ++round) {
        Child child([&](int fd) {
            Db db(file.string());
            Rng rng(500 + static_cast<uint64_t>(round));
            Child::report(fd);
            for (int slot = 1 + round % 3;; slot = slot % 3 + 1) {
                if (readSlots(db)[static_cast<size_t>(slot - 1)].hasCareer && !clearSlot(db, slot)) _exit(6);
                if (NewGame(db, slot, Lang::fr, NewCareerForm{}, rng) != NewGameResult::ok) _exit(7);
                Child::report(fd);
            }
        });
        ASSERT_TRUE(child.waitUntilWorking());
        sleepRandom(timing, cycleUs * 4);
        ASSERT_TRUE(child.killNow()) << "the new careers ended on their own instead of being killed";
        careers += child.progress();
        interrupted += hotJournal(file) ? 1 : 0;

        std::unique_ptr<Db> db = reopenChecked(dir.path());
        ASSERT_TRUE(db);
        for (int slot = 1; slot <= 3; ++slot) {
            const auto rows = rowCounts(*db, slot);
            EXPECT_TRUE(rows == whole || rows == none) << "kill " << round << " left slot " << slot << " half-made";
        }
        EXPECT_EQ(countGameRows(*db), 1);
        EXPECT_EQ(db->errorCount(), 0) << db->lastError();
    }
    std::printf("new career: %d kills, %d while writing, %d careers started, one takes %lld us here\n", kKills,
                interrupted, careers, static_cast<long long>(cycleUs));
    EXPECT_GT(interrupted, 0) << "no kill came in the middle of a write: the test did not test anything";
}

}  // namespace
}  // namespace versario
