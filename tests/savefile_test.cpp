// Opening data.db safely: a fresh folder, a healthy file left byte for byte as it was, damaged
// files (garbage, truncated, a lone journal) reported and kept, moved aside only on request, and
// folders that cannot take a file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "data/readers.h"
#include "data/savefile.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Where two file contents first differ (-1 when equal), so a failure does not print the files.
long firstDifference(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

int filesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// A real save file with one career and enough songs to span many pages.
void writeRealSaveFile(const fs::path& dir) {
    SaveFileResult r = openSaveFile(dir);
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    addCareerRow(*r.db, 1, "Keeper");
    r.db->transaction([&] {
        for (int i = 0; i < 400; ++i)
            r.db->exec("INSERT INTO songs (who, title, views, views2, label, type, album2) VALUES (1, ?, ?, ?, 0, 1, 0)",
                       "Song title number " + std::to_string(i), i, i);
        return true;
    });
    ASSERT_EQ(r.db->errorCount(), 0);
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { errorsBefore_ = Db::totalErrors(); }
    void TearDown() override { EXPECT_EQ(Db::totalErrors(), errorsBefore_) << "a database error was logged"; }
    TempDir tmp_;
    fs::path docs() const { return tmp_.path() / "Documents"; }
    fs::path saveFile() const { return docs() / "data.db"; }

private:
    int errorsBefore_ = 0;
};

TEST_F(SaveFileTest, FirstStartCreatesFolderAndSchema) {
    SaveFileResult r = openSaveFile(docs());
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    ASSERT_TRUE(r.db);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(r.path, saveFile());
    EXPECT_EQ(r.db->scalarInt("SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1), 17);
    r.db.reset();
    EXPECT_EQ(filesIn(docs()), 1);  // data.db and nothing else (the write check cleans up)
}

TEST_F(SaveFileTest, HealthyFileIsLeftUntouched) {
    writeRealSaveFile(docs());
    const std::string before = readFile(saveFile());
    SaveFileResult r = openSaveFile(docs());
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    EXPECT_EQ(readData(*r.db, 1).name, "Keeper");
    r.db.reset();
    EXPECT_EQ(firstDifference(readFile(saveFile()), before), -1);
}

TEST_F(SaveFileTest, DamagedFilesAreReportedAndKept) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path& file);
    } cases[] = {
        {"garbage", [](const fs::path& f) { writeFile(f, std::string(3000, 'x') + "not a database"); }},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"header only", [](const fs::path& f) { fs::resize_file(f, 100); }},
        {"scribbled pages", [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096);  // the header of the first table's page
             io << std::string(16, '\x7f');
         }},
        {"tables that are not the game's", [](const fs::path& f) {
             SQLite::Database other(f.string(), SQLite::OPEN_READWRITE);
             other.exec("DROP TABLE songs");
             other.exec("CREATE TABLE songs (title, artist, length)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const fs::path dir = tmp.path();
        writeRealSaveFile(dir);
        c.damage(dir / "data.db");
        const std::string damaged = readFile(dir / "data.db");

        SaveFileResult r = openSaveFile(dir);
        EXPECT_EQ(r.status, SaveFileStatus::Damaged);
        EXPECT_FALSE(r.db);
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(firstDifference(readFile(dir / "data.db"), damaged), -1);  // never written to
        EXPECT_EQ(openSaveFile(dir).status, SaveFileStatus::Damaged);  // asking again changes nothing
        EXPECT_EQ(filesIn(dir), 1);
    }
}

TEST_F(SaveFileTest, ANewerFileWithMoreColumnsAtTheEndStillOpens) {
    writeRealSaveFile(docs());
    {
        SQLite::Database newer(saveFile().string(), SQLite::OPEN_READWRITE);
        newer.exec("ALTER TABLE data ADD COLUMN fanClub INT");
    }
    SaveFileResult r = openSaveFile(docs());
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    EXPECT_EQ(readData(*r.db, 1).name, "Keeper");
}

TEST_F(SaveFileTest, DamagedFileIsMovedAsideWithItsJournalThenReplaced) {
    fs::create_directories(docs());
    writeFile(saveFile(), "garbage garbage garbage garbage");
    writeFile(docs() / "data.db-journal", "old journal");
    ASSERT_EQ(openSaveFile(docs()).status, SaveFileStatus::Damaged);

    SaveFileResult fresh = replaceDamagedSaveFile(docs(), "20261222-2150");
    ASSERT_EQ(fresh.status, SaveFileStatus::Ok) << fresh.message;
    EXPECT_EQ(fresh.db->scalarInt("SELECT count(*) FROM game", -1), 0);
    fresh.db.reset();
    EXPECT_EQ(readFile(docs() / "data-damaged-20261222-2150.db"), "garbage garbage garbage garbage");
    EXPECT_EQ(readFile(docs() / "data-damaged-20261222-2150.db-journal"), "old journal");
    EXPECT_FALSE(fs::exists(docs() / "data.db-journal"));

    // The same minute again: the earlier copy is not overwritten.
    fresh = {};
    writeFile(saveFile(), "second damaged file");
    MoveAsideResult moved = moveDamagedAside(docs(), "20261222-2150");
    ASSERT_TRUE(moved.ok) << moved.message;
    EXPECT_EQ(moved.movedTo, docs() / "data-damaged-20261222-2150-2.db");
    EXPECT_EQ(readFile(moved.movedTo), "second damaged file");
    EXPECT_EQ(readFile(docs() / "data-damaged-20261222-2150.db"), "garbage garbage garbage garbage");
    EXPECT_FALSE(fs::exists(saveFile()));
}

// The state a write leaves on disk when the game is killed in the middle of it: the main file with
// some of the new pages, and the journal holding the old ones (copied while the write is open).
// Returns where a page the write did not touch starts in the file (the news table's first page).
long writeInterruptedSaveFile(const fs::path& dir) {
    TempDir live;
    writeRealSaveFile(live.path());
    long untouched = 0;
    {
        SQLite::Database db((live.path() / "data.db").string(), SQLite::OPEN_READWRITE);
        const long page = db.execAndGet("PRAGMA page_size").getInt();
        untouched = (db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'news'").getInt() - 1) * page;
        db.exec("PRAGMA cache_size = 2");  // so the new pages spill into the main file at once
        db.exec("BEGIN");
        db.exec("UPDATE songs SET title = 'Half written ' || rowid || ' ' || hex(randomblob(40))");
        db.exec("UPDATE data SET name = 'Half written'");
        fs::create_directories(dir);
        fs::copy_file(live.path() / "data.db", dir / "data.db");
        fs::copy_file(live.path() / "data.db-journal", dir / "data.db-journal");
        db.exec("ROLLBACK");
    }
    return untouched;
}

// The check of a suspected file reads without changing anything beside it: a journal next to a
// damaged file stays exactly where and as it is until the player agrees to keep the file aside.
TEST_F(SaveFileTest, TheCheckOfADamagedFileLeavesItsJournalInPlace) {
    const long page = writeInterruptedSaveFile(docs());
    {
        std::fstream io(saveFile(), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(page);  // the header of a page the journal does not hold
        io << std::string(16, '\x7f');
    }
    const auto journal = docs() / "data.db-journal";
    const std::string file = readFile(saveFile()), kept = readFile(journal);
    ASSERT_FALSE(kept.empty());
    for (int i = 0; i < 2; ++i) {  // declining and starting again changes nothing either
        SaveFileResult r = openSaveFile(docs());
        EXPECT_EQ(r.status, SaveFileStatus::Damaged);
        EXPECT_EQ(readFile(journal), kept) << "the check took the journal";
        EXPECT_EQ(firstDifference(readFile(saveFile()), file), -1);
        EXPECT_EQ(filesIn(docs()), 2);
    }
}

// A healthy file whose last write was interrupted opens with that write undone (SQLite's own
// recovery, once the file is known to be healthy), its career whole.
TEST_F(SaveFileTest, AnInterruptedWriteIsUndoneWhenTheFileOpens) {
    writeInterruptedSaveFile(docs());
    ASSERT_GT(fs::file_size(docs() / "data.db-journal"), 0u);
    SaveFileResult r = openSaveFile(docs());
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    EXPECT_EQ(readData(*r.db, 1).name, "Keeper");
    EXPECT_EQ(r.db->scalarInt("SELECT count(*) FROM songs WHERE title LIKE 'Half written%'", -1), 0);
    EXPECT_EQ(r.db->scalarInt("SELECT count(*) FROM songs", -1), 400);
}

// An index that lost rows its table holds: PRAGMA integrity_check finds it, quick_check does not.
void staleIndex(const fs::path& file) {
    SQLite::Database raw(file.string(), SQLite::OPEN_READWRITE);
    raw.exec("PRAGMA writable_schema = ON");
    raw.exec("UPDATE sqlite_master SET sql = 'CREATE INDEX songsReleasedByDate ON songs (who, year, month)' "
             "WHERE name = 'songsReleasedByDate'");
}

// The quick check is what a clean end allows: it reads every page but leaves the indexes against
// their tables to the full one, which every other start runs. The note of a clean end holds the
// file's size and time of change, so any write to the file after that end asks the full check.
TEST_F(SaveFileTest, TheQuickCheckIsOnlyForAFileAsACleanEndLeftIt) {
    writeRealSaveFile(docs());
    const std::string clean = cleanEndNote(docs());
    EXPECT_FALSE(clean.empty());
    EXPECT_EQ(cleanEndNote(docs()), clean);
    EXPECT_EQ(cleanEndNote(tmp_.path() / "nowhere"), "");

    staleIndex(saveFile());
    EXPECT_NE(cleanEndNote(docs()), clean) << "a write after the clean end changes the note";
    EXPECT_EQ(openSaveFile(docs()).status, SaveFileStatus::Damaged);
    SaveFileResult quick = openSaveFile(docs(), SaveFileCheck::quick);
    EXPECT_EQ(quick.status, SaveFileStatus::Ok) << quick.message;
}

// After a run that did not end cleanly the file opens on its quick check and the game's index
// declarations, with the full check handed over to run beside the game; a journal beside the file
// or a schema that must change still asks the full one first, since a write would come before its
// verdict.
TEST_F(SaveFileTest, TheFullCheckBesideTheGameGivesTheFullChecksVerdict) {
    const struct {
        const char* what;
        void (*damage)(const fs::path& dir);
        SaveFileStatus opens;
        bool beside;  // the full check handed over
        FullCheckBeside::Verdict verdict;
    } cases[] = {
        {"a whole file", [](const fs::path&) {}, SaveFileStatus::Ok, true, FullCheckBeside::Verdict::healthy},
        {"an index that lost its rows", [](const fs::path& dir) { hiddenStaleIndex(dir / "data.db"); },
         SaveFileStatus::Ok, true, FullCheckBeside::Verdict::damaged},
        {"an index declared otherwise", [](const fs::path& dir) { staleIndex(dir / "data.db"); },
         SaveFileStatus::Damaged, false, {}},
        {"an index that lost its rows, and a schema to bring up to date",
         [](const fs::path& dir) {
             hiddenStaleIndex(dir / "data.db");
             SQLite::Database raw((dir / "data.db").string(), SQLite::OPEN_READWRITE);
             raw.exec("DROP INDEX videosOnAlbum");
         },
         SaveFileStatus::Damaged, false, {}},
        {"a whole file with a schema to bring up to date",
         [](const fs::path& dir) {
             SQLite::Database raw((dir / "data.db").string(), SQLite::OPEN_READWRITE);
             raw.exec("DROP INDEX videosOnAlbum");
         },
         SaveFileStatus::Ok, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(docs());
        writeRealSaveFile(docs());
        c.damage(docs());
        const std::string before = readFile(saveFile());
        SaveFileResult r = openSaveFile(docs(), SaveFileCheck::fullBeside);
        ASSERT_EQ(r.status, c.opens) << r.message;
        ASSERT_EQ(r.fullCheck != nullptr, c.beside);
        if (r.fullCheck) {
            EXPECT_EQ(r.fullCheck->verdict(), FullCheckBeside::Verdict::pending) << "not begun by the opening";
            r.fullCheck->start();
            EXPECT_EQ(r.fullCheck->wait(), c.verdict);
            EXPECT_EQ(firstDifference(readFile(saveFile()), before), -1) << "nothing written before the verdict";
        }
        if (c.opens == SaveFileStatus::Ok && !c.beside) {
            EXPECT_TRUE(r.db->scalarInt("SELECT count(*) FROM sqlite_master WHERE name = 'videosOnAlbum'", 0))
                << "brought up to date once checked";
        }
    }
    // Where there are no threads the check runs on the caller's, when it is waited for; one
    // stopped before its verdict (the game closing) tells nothing.
    fs::remove_all(docs());
    writeRealSaveFile(docs());
    hiddenStaleIndex(saveFile());
    SaveFileResult r = openSaveFile(docs(), SaveFileCheck::fullBeside);
    ASSERT_TRUE(r.fullCheck);
    EXPECT_EQ(r.fullCheck->wait(), FullCheckBeside::Verdict::damaged);
    auto stopped = std::make_unique<FullCheckBeside>(saveFile());
    stopped->start();
    stopped.reset();
    // A journal beside the file: checked in full on a copy before it opens, as at any start.
    writeFile(docs() / "data.db-journal", "");
    EXPECT_EQ(openSaveFile(docs(), SaveFileCheck::fullBeside).status, SaveFileStatus::Damaged);
}

TEST_F(SaveFileTest, StampCannotLeaveTheFolder) {
    EXPECT_EQ(damagedFileName("../../x/2026"), "data-damaged-x2026.db");
    EXPECT_EQ(damagedFileName(""), "data-damaged-unknown.db");
}

TEST_F(SaveFileTest, LoneJournalIsKeptNotAdopted) {
    fs::create_directories(docs());
    writeFile(docs() / "data.db-journal", "journal of a lost file");
    EXPECT_EQ(openSaveFile(docs()).status, SaveFileStatus::Damaged);
    EXPECT_FALSE(fs::exists(saveFile()));
    SaveFileResult r = replaceDamagedSaveFile(docs(), "1");
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    EXPECT_EQ(readFile(docs() / "data-damaged-1.db-journal"), "journal of a lost file");
}

TEST_F(SaveFileTest, FolderThatCannotBeMade) {
    writeFile(tmp_.path() / "afile", "x");
    SaveFileResult r = openSaveFile(tmp_.path() / "afile" / "Documents");
    EXPECT_EQ(r.status, SaveFileStatus::Unwritable);
    EXPECT_FALSE(r.db);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(r.message.find('\n'), std::string::npos);
}

// A folder made read-only for the length of a test: by its permissions for a user, and for root
// (whom permissions do not bind) by mounting it over itself read-only, as a read-only card is.
class ReadOnly {
public:
    explicit ReadOnly(const fs::path& dir) : dir_(dir) {
        if (geteuid() != 0) {
            fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
            done_ = true;
            return;
        }
        if (mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        done_ = mount(nullptr, dir_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnly() { undo(); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    // False when the folder could not be made read-only here (root without the right to mount).
    bool done() const { return done_; }
    void undo() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        else if (done_) fs::permissions(dir_, fs::perms::owner_all);
        mounted_ = done_ = false;
    }

private:
    fs::path dir_;
    bool mounted_ = false;
    bool done_ = false;
};

TEST_F(SaveFileTest, ReadOnlyFolder) {
    writeRealSaveFile(docs());
    const std::string before = readFile(saveFile());
    const int filesBefore = filesIn(docs());
    SaveFileResult r;
    {
        ReadOnly readOnly(docs());
        if (!readOnly.done()) GTEST_SKIP() << "the folder cannot be made read-only here (no right to mount)";
        r = openSaveFile(docs());
        r.db.reset();
    }
    EXPECT_EQ(r.status, SaveFileStatus::Unwritable) << r.message;
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(firstDifference(readFile(saveFile()), before), -1);
    EXPECT_EQ(filesIn(docs()), filesBefore) << "nothing is left beside the save file";
}

}  // namespace
}  // namespace versario
