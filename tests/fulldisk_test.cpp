// A full disk: a week advance or a new career that cannot be written fails as a whole, says it
// was storage, leaves everything already saved exactly as it was, and once there is room again the
// game goes on. The disk is made full two ways: SQLite's own page-count limit (always available) and
// a small tmpfs mounted by the test (when it runs as root; otherwise that part is skipped).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bigcareer.h"
#include "data/readers.h"
#include "data/savefile.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "rules/slots.h"
#include "rules/songcreation.h"
#include "stagefixture.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// A career already saved in slot 1: what a full disk must never cost.
BigCareerSize savedCareer() {
    BigCareerSize size;
    size.songs = 600;
    size.videos = 100;
    size.albums = 10;
    return size;
}

// The two writes that must fail as a whole: the week advance of slot 1 and a new career in slot 2.
// run returns whether it succeeded (false must mean a storage failure); done tells it took effect.
struct Operation {
    const char* name;
    std::function<bool(Db&)> run;
    std::function<bool(Db&)> done;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"week advance",
         [](Db& db) {
             Rng rng(4);
             const WeekAdvanceResult r = showBlackScreen(db, 1, Lang::en, rng);
             EXPECT_NE(r.status, WeekAdvanceResult::Status::noCareer);
             return r.ok();
         },
         [](Db& db) { return readData(db, 1).week == 2; }},
        {"new career",
         [](Db& db) {
             Rng rng(6);
             NewCareerForm form;
             form.nickname = "Second";
             const NewGameResult r = NewGame(db, 2, Lang::de, form, rng);
             EXPECT_NE(r, NewGameResult::slotTaken);
             return r == NewGameResult::ok;
         },
         [](Db& db) { return readSlots(db)[1].hasCareer; }},
    };
    return ops;
}

// The file as it is on disk, through a connection of its own.
std::string dumpOnDisk(const fs::path& file) {
    Db fresh(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(fresh.scalarText("PRAGMA integrity_check", ""), "ok");
    return dumpDatabase(fresh);
}

// Checks that op fails as a whole on db (a storage failure, the file unchanged on disk and in
// the connection), with the statement errors it takes to find that out.
void expectFailsWhole(Db& db, const fs::path& file, const Operation& op) {
    const std::string before = dumpDatabase(db);
    std::fprintf(stderr, "(a full-disk error is expected below: %s)\n", op.name);
    EXPECT_FALSE(op.run(db)) << op.name << " succeeded on a full disk";
    EXPECT_TRUE(db.lastErrorWasStorage()) << op.name << ": " << db.lastError();
    EXPECT_EQ(db.lastStorageFailure(), StorageFailure::full) << op.name << ": " << db.lastError();
    EXPECT_FALSE(op.done(db));
    EXPECT_EQ(dumpDatabase(db), before) << op.name << " left part of itself behind";
    EXPECT_EQ(dumpOnDisk(file), before) << op.name << " changed the file on disk";
    db.clearStorageError();
}

TEST(FullDisk, PageLimitFailsAsAWholeAndTheGameGoesOnOnceThereIsRoom) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        TestDb t;
        makeBigCareer(t.db(), 1, savedCareer());
        // A packed file of small pages (so that even the few rows of a new career need new ones)
        // that may not grow by a single page.
        t.db().exec("PRAGMA page_size = 512");
        ASSERT_GE(t.db().exec("VACUUM"), 0);
        ASSERT_EQ(t.db().scalarInt("PRAGMA page_size", 0), 512);
        const int64_t pages = t.db().scalarInt("PRAGMA page_count", 0);
        ASSERT_EQ(t.db().scalarInt("PRAGMA max_page_count = " + std::to_string(pages), 0), pages);
        expectFailsWhole(t.db(), t.dbPath(), op);
        // Failing again changes nothing either: the first failure left no state behind.
        expectFailsWhole(t.db(), t.dbPath(), op);

        const int errors = t.db().errorCount();
        t.db().scalarInt("PRAGMA max_page_count = 1000000", 0);
        EXPECT_TRUE(op.run(t.db())) << t.db().lastError();
        EXPECT_TRUE(op.done(t.db()));
        EXPECT_EQ(t.db().errorCount(), errors);
    }
}

// A tmpfs of a few megabytes mounted over a temporary folder, unmounted again at the end.
class SmallDisk {
public:
    explicit SmallDisk(size_t bytes) {
        std::string pattern = (fs::temp_directory_path() / "versario-disk-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        if (geteuid() != 0) return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (filler_ >= 0) close(filler_);
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const fs::path& path() const { return path_; }

    // Fills the disk to the last byte with a filler file, then frees `room` bytes of it.
    void fill(off_t room) {
        if (filler_ < 0) filler_ = open((path_ / "filler").c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(filler_, 0);
        std::vector<char> block(64 * 1024, 'x');
        size_t chunk = block.size();
        lseek(filler_, 0, SEEK_END);
        // Big blocks first, then ever smaller ones, until not a byte more fits.
        while (chunk > 0) {
            const ssize_t n = write(filler_, block.data(), chunk);
            if (n > 0) continue;
            ASSERT_EQ(errno, ENOSPC);
            chunk /= 2;
        }
        const off_t size = lseek(filler_, 0, SEEK_END);
        ASSERT_EQ(ftruncate(filler_, size > room ? size - room : 0), 0);
    }
    // Gives all the filler's room back.
    void empty() {
        if (filler_ >= 0) {
            ASSERT_EQ(ftruncate(filler_, 0), 0);
        }
    }

private:
    fs::path path_;
    bool mounted_ = false;
    int filler_ = -1;
};

TEST(FullDisk, FullFileSystemFailsAsAWholeAndTheGameGoesOnOnceThereIsRoom) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        SmallDisk disk(4 * 1024 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
        const fs::path docs = disk.path() / "documents";
        SaveFileResult opened = openSaveFile(docs);
        ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
        Db& db = *opened.db;
        makeBigCareer(db, 1, savedCareer());

        // Not a byte left, then more and more room: too little for the whole operation lets some
        // of its writes land before the disk runs out; at the end there is room enough.
        bool wentThrough = false;
        for (off_t room : {0, 4096, 16384, 65536, 262144, 1048576}) {
            SCOPED_TRACE(room);
            disk.fill(room);
            const std::string before = dumpDatabase(db);
            std::fprintf(stderr, "(a full-disk error may be expected below: %s)\n", op.name);
            if (op.run(db)) {
                // It fitted: then it is there as a whole.
                EXPECT_TRUE(op.done(db));
                EXPECT_EQ(dumpOnDisk(opened.path), dumpDatabase(db));
                wentThrough = true;
                break;
            }
            EXPECT_TRUE(db.lastErrorWasStorage()) << db.lastError();
            EXPECT_FALSE(op.done(db));
            EXPECT_EQ(dumpDatabase(db), before);
            EXPECT_EQ(dumpOnDisk(opened.path), before);
            db.clearStorageError();
            if (room == 0) {
                // A game started now is told the disk is full, and its file is left alone.
                SaveFileResult again = openSaveFile(docs);
                EXPECT_EQ(again.status, SaveFileStatus::Unwritable);
                EXPECT_EQ(dumpOnDisk(opened.path), before);
            }
        }
        EXPECT_TRUE(wentThrough) << "a megabyte of room was not enough";
        disk.empty();
        opened.db.reset();
        // The next start finds the career whole.
        SaveFileResult next = openSaveFile(docs);
        ASSERT_EQ(next.status, SaveFileStatus::Ok) << next.message;
        EXPECT_TRUE(op.done(*next.db));
        EXPECT_EQ(readData(*next.db, 1).name, "Big Career");
    }
}

// On the screen, with a real full disk (the new-career form's own tests do the same for the form):
// the next-week button tells the player that the week could not be saved, keeps everything as it
// was, and plays the week once there is room again.
class FullDiskOnScreen : public StageTest {
protected:
    // A packed file of small pages that may not grow by a single page.
    void fillTheDisk() {
        db().exec("PRAGMA page_size = 512");
        ASSERT_GE(db().exec("VACUUM"), 0);
        const int64_t pages = db().scalarInt("PRAGMA page_count", 0);
        ASSERT_EQ(db().scalarInt("PRAGMA max_page_count = " + std::to_string(pages), 0), pages);
    }
    void makeRoom() { db().scalarInt("PRAGMA max_page_count = 1000000", 0); }
};

TEST_F(FullDiskOnScreen, TheWeekIsToldNotPlayedAndIsPlayedOnceThereIsRoom) {
    allowDbErrors();
    makeBigCareer(db(), 1, savedCareer());
    selectSlot(db(), 1);
    fillTheDisk();
    const std::string before = dumpDatabase(db());
    open("home");
    tap("#next-week");
    wait(340);
    ASSERT_TRUE(alerts().isOpen()) << "the player was not told";
    EXPECT_FALSE(alerts().current()->message.empty());
    EXPECT_EQ(alerts().current()->message.find('\n'), std::string::npos);
    ASSERT_TRUE(alerts().press(alerts().current()->buttons.front()));
    wait(1000);
    EXPECT_EQ(sceneLine(), "home");
    EXPECT_TRUE(sees("January 2020"));
    EXPECT_EQ(dumpDatabase(db()), before);

    makeRoom();
    tap("#next-week");
    wait(1000);
    EXPECT_FALSE(alerts().isOpen());
    EXPECT_EQ(readData(db(), 1).week, 2);
}

// A song recorded or edited on a full disk: the player is told the song could not be saved, and
// nothing is spent or written.
TEST_F(FullDiskOnScreen, ASongThatCannotBeSavedIsToldAndCostsNothing) {
    allowDbErrors();
    makeBigCareer(db(), 1, savedCareer());
    selectSlot(db(), 1);
    db().exec("UPDATE data SET cash = 50000, weekpoints = 100 WHERE who = 1");
    db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
              "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
              "VALUES (1, 90001, 'Waiting Song', 'Rap / Alternative Hip Hop', 1, 100, 0, 1, '-', 1, '-', 1, 20, 0, "
              "0, 0, 2031, 0, 3, 0, 0, 1, 0)");
    fillTheDisk();
    const std::string before = dumpDatabase(db());
    const std::pair<const char*, SceneArgs> forms[] = {
        {"newsong", SceneArgs{0, "", kNewSongMode}},
        {"editname", SceneArgs{.song = SongId{90001}}},
    };
    for (const auto& [scene, args] : forms) {
        SCOPED_TRACE(scene);
        open(scene, args);
        // A title longer than the room left in any page of the file.
        stage().findField("#title")->text = std::string(600, 'x');
        tap("#accept");
        wait(340);
        ASSERT_TRUE(alerts().isOpen()) << "the player was not told";
        EXPECT_EQ(alerts().current()->message, "The song could not be saved. Nothing was spent.");
        ASSERT_TRUE(alerts().press(alerts().current()->buttons.front()));
        EXPECT_EQ(sceneLine(), scene);
        EXPECT_EQ(dumpDatabase(db()), before);
    }
}

}  // namespace
}  // namespace versario
