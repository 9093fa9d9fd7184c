// The saves carried as one file: an export brought into an empty folder gives back the same
// careers and covers, the saves it replaces are kept aside (and come back, or go, at the player's
// word), and a file from elsewhere can reach no further than its own plain rows and pictures: a
// file that is not whole, or holds what no game writes, changes nothing; one with SQL of its own
// comes in as plain rows only, and a week then plays; links and pipes planted in the folder are
// never written through and never block.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "carryfiles.h"
#include "data/folderswap.h"
#include "data/readers.h"
#include "data/savecarry.h"
#include "data/savefile.h"
#include "platform/picturefile.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

using carryfiles::jpeg;
using carryfiles::readFile;
using carryfiles::writeFile;

// The same JPEG with its frame header claiming width x height.
std::string claiming(std::string bytes, int width, int height) {
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && static_cast<unsigned char>(bytes[i + 1]) == 0xC0) {
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height & 0xFF);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width & 0xFF);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

// Everything a folder holds, name by name, with each file's bytes.
std::map<std::string, std::string> folder(const fs::path& dir) {
    // Keys are paths relative to dir, so two folders in different places compare equal when their
    // files match. The map sorts them, so the order of the directory walk does not matter; empty
    // subfolders do not show.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = readFile(e.path());
    return out;
}

// The names of the top of a folder.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// What a save file's schema is when the game made it: every table, index, and nothing else.
std::string schemaOf(Db& db) {
    std::string out;
    db.query("SELECT type, name, sql FROM sqlite_schema ORDER BY type, name", [&](SQLite::Statement& st) {
        out += st.getColumn(0).getString() + " " + st.getColumn(1).getString() + ": " + st.getColumn(2).getString() + "\n";
    });
    return out;
}

const std::string kAlbumCover = jpeg(64, 40);
const std::string kSingleCover = jpeg(48, 200);

// A documents folder with two careers (one made by the rules, so that a week plays), an album and
// a single with covers, exported to a file beside it.
struct Exported {
    TempDir docs, elsewhere;
    std::string dump;
    fs::path file;
    Exported() {
        SaveFileResult r = openSaveFile(docs.path());
        EXPECT_EQ(r.status, SaveFileStatus::Ok) << r.message;
        Rng rng(4);
        EXPECT_EQ(NewGame(*r.db, 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
        addCareerRow(*r.db, 2, "Żaneta Łódź");
        r.db->exec("INSERT INTO albums (who, id, name, released, type) VALUES (1, 7, 'Seventh', 0, 1)");
        r.db->exec("INSERT INTO songs (who, id, title, views, views2, label, type, album, album2, released, luck) "
                   "VALUES (1, 12, 'First', 5, 5, 0, 1, 1, 0, 0, 1.25)");
        writeFile(docs.path() / "album7.jpg", kAlbumCover);
        writeFile(docs.path() / "single12.jpg", kSingleCover);
        writeFile(docs.path() / "notes.txt", "not a cover: stays out of the file");
        // A cover whose song is gone (left for the start-up sweep) and one that is not a picture:
        // neither travels, and neither makes the file be refused where it is imported.
        writeFile(docs.path() / "single99.jpg", kSingleCover);
        r.db->exec("INSERT INTO albums (who, id, name, released, type) VALUES (1, 8, 'Eighth', 0, 1)");
        writeFile(docs.path() / "album8.jpg", "\xFF\xD8\xFF not a picture after all");
        dump = dumpDatabase(*r.db);
        file = elsewhere.path() / savesFileName("20261226-0100");
        const Written w = exportSaves(*r.db, docs.path(), file);
        EXPECT_TRUE(w.ok);
        EXPECT_EQ(dumpDatabase(*r.db), dump) << "exporting changed the saves";
        EXPECT_EQ(r.db->errorCount(), 0);
    }
};

// A save file the game has just made, for its schema.
std::string freshSchema() {
    TempDir dir;
    SaveFileResult r = openSaveFile(dir.path());
    return schemaOf(*r.db);
}

TEST(SaveCarry, AnExportImportedIntoAFreshFolderBringsBackTheSameCareersAndCovers) {
    Exported e;
    EXPECT_EQ(names(e.elsewhere.path()), std::vector<std::string>{e.file.filename().string()}) << "a temporary was left";
    ASSERT_TRUE(isWholeSavesFile(e.file));
    TempDir fresh;
    const ImportResult r = importSaves(fresh.path(), e.file, "20261226-0105");
    ASSERT_EQ(r.status, ImportResult::Status::Ok);
    EXPECT_EQ(readFile(fresh.path() / "album7.jpg"), kAlbumCover);
    EXPECT_EQ(readFile(fresh.path() / "single12.jpg"), kSingleCover);
    EXPECT_FALSE(fs::exists(fresh.path() / "notes.txt"));
    EXPECT_FALSE(fs::exists(fresh.path() / "single99.jpg"));
    EXPECT_FALSE(fs::exists(fresh.path() / "album8.jpg"));
    EXPECT_FALSE(fs::exists(fresh.path() / kStagingFolder));
    EXPECT_FALSE(fs::exists(fresh.path() / kSwapJournal));
    SaveFileResult opened = openSaveFile(fresh.path());
    ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
    // The same rows, each value of the same type, in a file whose schema is the game's own.
    EXPECT_EQ(dumpDatabase(*opened.db), e.dump);
    EXPECT_EQ(schemaOf(*opened.db), freshSchema());
}

TEST(SaveCarry, AFileFromBeforeTheColumnAdditionsComesInThroughTheGamesOwnMigrations) {
    TempDir old;
    {
        Db db((old.path() / "data.db").string());
        buildPreMigrationFile(db);
    }
    TempDir fresh;
    ASSERT_EQ(importSaves(fresh.path(), old.path() / "data.db", "20261226-0106").status, ImportResult::Status::Ok);
    SaveFileResult opened = openSaveFile(fresh.path());
    ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
    // The backfills ran: views2 from views, the label of the time before labels.
    EXPECT_EQ(opened.db->scalarInt("SELECT views2 FROM songs WHERE title = 'Second'", -1), 70);
    EXPECT_EQ(opened.db->scalarInt("SELECT label FROM data WHERE who = 1", -1), 1);
    EXPECT_EQ(schemaOf(*opened.db), freshSchema());
}

TEST(SaveCarry, TheSavesAnImportReplacesAreKeptAsideAndCanBeBroughtBackOrDeleted) {
    Exported e;
    // The folder being replaced has a career and a cover of its own.
    TempDir live;
    {
        SaveFileResult r = openSaveFile(live.path());
        ASSERT_EQ(r.status, SaveFileStatus::Ok);
        addCareerRow(*r.db, 3, "Before");
        r.db->exec("INSERT INTO albums (who, id, name) VALUES (3, 99, 'Ninety-nine')");
    }
    writeFile(live.path() / "album99.jpg", kAlbumCover);
    const auto before = folder(live.path());
    const ImportResult r = importSaves(live.path(), e.file, "20261226-0110");
    ASSERT_EQ(r.status, ImportResult::Status::Ok);
    EXPECT_EQ(r.keptAt, live.path() / "saves-before-import-20261226-0110");
    EXPECT_EQ(folder(r.keptAt), before);
    EXPECT_FALSE(fs::exists(live.path() / "album99.jpg"));
    // A second import on the same minute keeps the first one's folder too.
    const ImportResult second = importSaves(live.path(), e.file, "20261226-0110");
    EXPECT_EQ(second.keptAt, live.path() / "saves-before-import-20261226-0110-2");
    EXPECT_EQ(folder(r.keptAt), before);

    // Listed newest first; the first one brought back is the folder as it was, and the saves it
    // replaces are kept aside in turn.
    fs::last_write_time(r.keptAt / "data.db", fs::file_time_type::clock::now() - std::chrono::hours(2));
    const std::vector<KeptSaves> kept = listKeptSaves(live.path());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, "saves-before-import-20261226-0110-2");
    EXPECT_EQ(kept[1].name, "saves-before-import-20261226-0110");
    EXPECT_EQ(kept[1].careers, 1);
    EXPECT_EQ(kept[0].careers, 2);
    const ImportResult back = restoreKeptSaves(live.path(), kept[1].name, "20261226-0120");
    ASSERT_EQ(back.status, ImportResult::Status::Ok);
    EXPECT_FALSE(fs::exists(r.keptAt));
    EXPECT_EQ(readFile(live.path() / "album99.jpg"), kAlbumCover);
    EXPECT_FALSE(fs::exists(live.path() / "album7.jpg"));
    {
        SaveFileResult opened = openSaveFile(live.path());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok);
        EXPECT_EQ(opened.db->scalarText("SELECT name FROM data", ""), "Before");
    }
    EXPECT_EQ(readFile(back.keptAt / "album7.jpg"), kAlbumCover);
    // Deleting takes the folder and nothing else; a name that is not a kept folder is refused.
    ASSERT_TRUE(deleteKeptSaves(live.path(), kept[0].name));
    EXPECT_FALSE(fs::exists(live.path() / kept[0].name));
    EXPECT_FALSE(deleteKeptSaves(live.path(), "../" + kept[0].name));
    EXPECT_EQ(restoreKeptSaves(live.path(), "..", "x").status, ImportResult::Status::Refused);
    EXPECT_EQ(listKeptSaves(live.path()).size(), 1u);
}

// How a spoilt copy of the export is made, and what the import may do with it.
enum class Expect { refused, plainRows };
struct Hostile {
    const char* what;
    Expect expect;
    std::function<void(const fs::path& file, const std::string& good)> spoil;
};

void onFile(const fs::path& f, const std::string& good, const std::function<void(SQLite::Database&)>& change) {
    writeFile(f, good);
    SQLite::Database db(f.string(), SQLite::OPEN_READWRITE);
    change(db);
}

// Rebuilds a table of the file with the given declaration, keeping its rows.
void redeclare(SQLite::Database& db, const std::string& table, const std::string& columns) {
    db.exec("ALTER TABLE " + table + " RENAME TO spoilt_old");
    db.exec("CREATE TABLE " + table + " (" + columns + ")");
    db.exec("INSERT INTO " + table + " SELECT * FROM spoilt_old");
    db.exec("DROP TABLE spoilt_old");
}

constexpr const char* kStatsColumns =
    "who INT, week INT, year INT, money INT, followers INT, views INT, sales INT, popularity INT";

TEST(SaveCarry, AStrangersFileComesInAsPlainRowsOrNotAtAll) {
    Exported e;
    const std::string good = readFile(e.file);
    const std::vector<Hostile> cases = {
        {"cut short", Expect::refused, [](const fs::path& f, const std::string& g) { writeFile(f, g.substr(0, g.size() / 2)); }},
        {"a page of it overwritten", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             std::string bad = g;
             for (size_t i = 4096; i < 4096 + 800 && i < bad.size(); ++i) bad[i] = '\x5a';
             writeFile(f, bad);
         }},
        {"words, not a database", Expect::refused, [](const fs::path& f, const std::string&) { writeFile(f, std::string(5000, 'w')); }},
        {"another program's database", Expect::refused,
         [](const fs::path& f, const std::string&) {
             SQLite::Database other(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             other.exec("CREATE TABLE notes (text TEXT)");
         }},
        {"a table of the game missing", Expect::refused,
         [](const fs::path& f, const std::string& g) { onFile(f, g, [](SQLite::Database& db) { db.exec("DROP TABLE songs"); }); }},
        {"a trigger that renames the artist", Expect::plainRows,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("CREATE TRIGGER rename AFTER UPDATE ON data BEGIN UPDATE data SET name = 'Owned'; END");
             });
         }},
        {"a trigger that deletes every song with the week's statistics", Expect::plainRows,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("CREATE TRIGGER wipe AFTER INSERT ON stats BEGIN DELETE FROM songs; END");
             });
         }},
        {"a CHECK that refuses every later week", Expect::plainRows,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 redeclare(db, "stats", std::string(kStatsColumns) + ", CHECK (week < 2)");
             });
         }},
        {"NOT NULL where the game leaves a column empty", Expect::plainRows,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 redeclare(db, "stats", "who INT NOT NULL, week INT, year INT, money INT NOT NULL DEFAULT 0, followers INT, "
                                        "views INT, sales INT, popularity INT NOT NULL DEFAULT 0");
             });
         }},
        {"a view over the covers", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("ALTER TABLE carried_covers RENAME TO hidden");
                 db.exec("CREATE VIEW carried_covers AS SELECT name, picture FROM hidden");
             });
         }},
        {"a view named like a table of the game", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("ALTER TABLE news RENAME TO hidden");
                 db.exec("CREATE VIEW NEWS AS SELECT * FROM hidden");
             });
         }},
        {"a generated column in place of a figure", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("ALTER TABLE stats RENAME TO spoilt_old");
                 db.exec("CREATE TABLE stats (who INT, week INT, year INT, money INT GENERATED ALWAYS AS (-1) VIRTUAL, "
                         "followers INT, views INT, sales INT, popularity INT)");
                 db.exec("DROP TABLE spoilt_old");
             });
         }},
        {"text where a figure belongs", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) { db.exec("UPDATE data SET cash = 'lots' WHERE who = 1"); });
         }},
        {"bytes where words belong", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) { db.exec("UPDATE data SET name = x'00ff' WHERE who = 1"); });
         }},
        {"a negative slot", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) { db.exec("UPDATE songs SET who = -1"); });
         }},
        {"a fourth slot", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) { db.exec("UPDATE data SET who = 4 WHERE who = 2"); });
         }},
        {"a negative song id", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) { db.exec("UPDATE songs SET id = -5 WHERE id = 12"); });
         }},
        {"two game rows", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) { db.exec("INSERT INTO game SELECT * FROM game"); });
         }},
        {"a cover that is not a picture", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("UPDATE carried_covers SET picture = x'FFD8FF00112233' WHERE name = 'album7.jpg'");
             });
         }},
        {"a cover cut short", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 SQLite::Statement st(db, "UPDATE carried_covers SET picture = ? WHERE name = 'album7.jpg'");
                 const std::string half = kAlbumCover.substr(0, kAlbumCover.size() / 2);
                 st.bind(1, half.data(), static_cast<int>(half.size()));
                 st.exec();
             });
         }},
        {"a cover named as a path", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("UPDATE carried_covers SET name = '../album7.jpg' WHERE name = 'album7.jpg'");
             });
         }},
        {"a cover for an album the file lacks", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 db.exec("UPDATE carried_covers SET name = 'album999.jpg' WHERE name = 'album7.jpg'");
             });
         }},
        {"a cover claiming 65000 x 65000", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             onFile(f, g, [](SQLite::Database& db) {
                 SQLite::Statement st(db, "UPDATE carried_covers SET picture = ? WHERE name = 'album7.jpg'");
                 const std::string huge = claiming(kAlbumCover, 65000, 65000);
                 st.bind(1, huge.data(), static_cast<int>(huge.size()));
                 st.exec();
             });
         }},
        {"a page count far beyond the file", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             std::string bad = g;
             bad[28] = '\x7f';
             writeFile(f, bad);
         }},
        {"stretched to 2 GB of nothing", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             writeFile(f, g);
             ASSERT_EQ(::truncate(f.c_str(), int64_t{2} << 30), 0);
         }},
        {"in WAL mode with its rows in a log beside it", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             writeFile(f, g);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             int was = 0;
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &was);
             sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                              "UPDATE data SET name = 'In the log'", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             ASSERT_TRUE(fs::exists(f.string() + "-wal"));
         }},
        {"in WAL mode, carried without its log", Expect::refused,
         [](const fs::path& f, const std::string& g) {
             writeFile(f, g);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             int was = 0;
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &was);
             sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; DELETE FROM data", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
             fs::remove(f.string() + "-wal");
             fs::remove(f.string() + "-shm");
         }},
        {"a link to the real file", Expect::refused,
         [&](const fs::path& f, const std::string&) { fs::create_symlink(e.file, f); }},
        {"a pipe", Expect::refused, [](const fs::path& f, const std::string&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    };
    const std::string gameSchema = freshSchema();
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir work;
        const fs::path spoilt = work.path() / "spoilt.versario";
        c.spoil(spoilt, good);
        // The folder it comes into holds a career of its own.
        TempDir live;
        {
            SaveFileResult r = openSaveFile(live.path());
            addCareerRow(*r.db, 3, "Stays");
        }
        const auto before = folder(live.path());
        const ImportResult r = importSaves(live.path(), spoilt, "20261226-0120");
        if (c.expect == Expect::refused) {
            EXPECT_NE(r.status, ImportResult::Status::Ok);
            EXPECT_FALSE(isWholeSavesFile(spoilt));
            EXPECT_EQ(folder(live.path()), before);
            EXPECT_EQ(names(live.path()), std::vector<std::string>{"data.db"});
            continue;
        }
        ASSERT_EQ(r.status, ImportResult::Status::Ok);
        SaveFileResult opened = openSaveFile(live.path());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
        Db& db = *opened.db;
        EXPECT_EQ(schemaOf(db), gameSchema) << "something of the file's own schema came in";
        const int64_t songs = db.scalarInt("SELECT count(*) FROM songs", -1);
        Rng rng(9);
        for (int week = 0; week < 2; ++week) EXPECT_TRUE(showBlackScreen(db, 1, Lang::en, rng).ok());
        EXPECT_EQ(db.scalarInt("SELECT count(*) FROM songs", -1), songs);
        EXPECT_EQ(readData(db, 2).name, "Żaneta Łódź");
        EXPECT_EQ(db.errorCount(), 0) << db.lastError();
    }
}

// A file larger than the room left in the folder is refused before anything is written.
TEST(SaveCarry, AFileLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsWritten) {
    Exported e;
    TempDir live;
    {
        SaveFileResult r = openSaveFile(live.path());
        addCareerRow(*r.db, 3, "Stays");
    }
    const auto before = folder(live.path());
    const FolderCalls system = folderCalls();
    folderCalls().statvfs = [](const char* path, struct statvfs* out) {
        const int rc = ::statvfs(path, out);
        out->f_bavail = 1;  // one block: less than the file
        return rc;
    };
    const ImportResult r = importSaves(live.path(), e.file, "20261226-0125");
    folderCalls() = system;
    EXPECT_EQ(r.status, ImportResult::Status::Unwritable);
    EXPECT_EQ(r.failure, StorageFailure::full);
    EXPECT_EQ(folder(live.path()), before);
    EXPECT_EQ(names(live.path()), std::vector<std::string>{"data.db"});
}

// Renames that fail (a storage giving out in the middle of the swap, not a kill): one that fails
// once is put back and the old saves stay; ones that keep failing leave the journal for the next
// start, which finishes the swap, and the game plays nothing on half of it meanwhile.
int gRenames = 0;
int gFailFrom = 0;
bool gFailOnce = false;
int failingRename(const char* from, const char* to) {
    ++gRenames;
    if (gRenames == gFailFrom || (!gFailOnce && gFailFrom > 0 && gRenames > gFailFrom)) {
        errno = EIO;
        return -1;
    }
    return ::rename(from, to);
}

TEST(SaveCarry, ASwapWhoseMovesFailIsPutBackOrFinishedByTheNextStart) {
    Exported e;
    auto liveFolder = [](TempDir& live) {
        SaveFileResult r = openSaveFile(live.path());
        addCareerRow(*r.db, 3, "Stays");
        r.db->exec("INSERT INTO albums (who, id, name) VALUES (3, 7, 'Old seven')");
        r.db.reset();
        writeFile(live.path() / "album7.jpg", jpeg(20, 5));
    };
    const FolderCalls system = folderCalls();
    int renames = 0;
    {
        TempDir live;
        liveFolder(live);
        gFailFrom = 0;
        gRenames = 0;
        folderCalls().rename = failingRename;
        EXPECT_EQ(importSaves(live.path(), e.file, "20261226-0140").status, ImportResult::Status::Ok);
        folderCalls() = system;
        renames = gRenames;
    }
    ASSERT_GE(renames, 4);
    int putBack = 0;
    int leftForTheStart = 0;
    for (const bool once : {true, false})
        for (int k = 1; k <= renames; ++k) {
            SCOPED_TRACE(std::string(once ? "rename " : "renames from ") + std::to_string(k) + " fail");
            TempDir live;
            liveFolder(live);
            const auto before = folder(live.path());
            gRenames = 0;
            gFailFrom = k;
            gFailOnce = once;
            folderCalls().rename = failingRename;
            const ImportResult r = importSaves(live.path(), e.file, "20261226-0140");
            folderCalls() = system;
            if (r.status == ImportResult::Status::Ok) continue;  // failed where one more try got it through
            EXPECT_EQ(r.status, ImportResult::Status::Unwritable);
            if (!fs::exists(live.path() / kSwapJournal)) {
                EXPECT_EQ(folder(live.path()), before) << "not put back";
                EXPECT_EQ(names(live.path()), std::vector<std::string>({"album7.jpg", "data.db"}));
                ++putBack;
                continue;
            }
            EXPECT_FALSE(once) << "a single failed move left the swap half done";
            ++leftForTheStart;
            ASSERT_EQ(recoverHalfDoneSwap(live.path()), Recovery::finished);
            EXPECT_EQ(readFile(live.path() / "album7.jpg"), kAlbumCover);
            EXPECT_EQ(readFile(live.path() / "single12.jpg"), kSingleCover);
            SaveFileResult opened = openSaveFile(live.path());
            ASSERT_EQ(opened.status, SaveFileStatus::Ok);
            EXPECT_EQ(readData(*opened.db, 2).name, "Żaneta Łódź");
        }
    EXPECT_GT(putBack, 0);
    EXPECT_GT(leftForTheStart, 0);
}

// Links and pipes planted under every name the import and the export make in the folder: nothing
// outside the folder is written, and nothing waits on a pipe.
TEST(SaveCarry, LinksAndPipesUnderTheGamesTemporaryNamesAreNeverWrittenThrough) {
    Exported e;
    TempDir outside;
    const fs::path target = outside.path() / "victim";
    writeFile(target, "keep me");
    fs::create_directory(outside.path() / "dir");
    const std::string exportName = savesFileName("20261226-0130");
    const std::vector<std::string> planted = {kStagingFolder, std::string(kSwapJournal) + ".tmp", kSwapJournal,
                                              exportName + ".tmp", "data-check.tmp", ".data-write-check"};
    for (const bool pipes : {false, true}) {
        SCOPED_TRACE(pipes ? "pipes" : "links");
        TempDir live;
        {
            SaveFileResult r = openSaveFile(live.path());
            addCareerRow(*r.db, 3, "Stays");
        }
        for (const std::string& name : planted) {
            const fs::path at = live.path() / name;
            if (pipes) {
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            } else {
                fs::create_symlink(name == kStagingFolder ? outside.path() / "dir" : target, at);
            }
        }
        // A start finds the planted journal (not one the game wrote) and throws it away, then the
        // other temporaries go; the import and the export work beside whatever is left.
        EXPECT_NE(recoverHalfDoneSwap(live.path()), Recovery::failed);
        removeGameTemporaries(live.path());
        EXPECT_EQ(names(live.path()), std::vector<std::string>{"data.db"});
        for (const std::string& name : planted) {
            const fs::path at = live.path() / name;
            if (pipes) ::mkfifo(at.c_str(), 0600);
            else fs::create_symlink(name == kStagingFolder ? outside.path() / "dir" : target, at);
        }
        fs::remove(live.path() / kSwapJournal);  // a journal there would be finished first
        ASSERT_EQ(importSaves(live.path(), e.file, "20261226-0130").status, ImportResult::Status::Ok);
        SaveFileResult opened = openSaveFile(live.path());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
        EXPECT_TRUE(exportSaves(*opened.db, live.path(), live.path() / exportName).ok);
        EXPECT_TRUE(isWholeSavesFile(live.path() / exportName));
        EXPECT_EQ(readFile(target), "keep me");
        EXPECT_TRUE(fs::is_empty(outside.path() / "dir"));
    }
    // A folder under the journal's name stands for no swap, and the start goes on.
    TempDir live;
    fs::create_directory(live.path() / kSwapJournal);
    fs::create_directory(live.path() / kStagingFolder);
    EXPECT_EQ(recoverHalfDoneSwap(live.path()), Recovery::thrownAway);
    EXPECT_EQ(removeGameTemporaries(live.path()), 0u);
    EXPECT_EQ(names(live.path()), std::vector<std::string>{kSwapJournal});
}

// A kill in the middle of a write leaves a journal beside the save file: the start-up check makes
// its copy inside the documents folder, so a device with no temporary folder starts all the same.
TEST(SaveCarry, AStaleJournalIsCheckedWithNoTemporaryFolderOfTheSystem) {
    TempDir dir;
    {
        SaveFileResult r = openSaveFile(dir.path());
        ASSERT_EQ(r.status, SaveFileStatus::Ok);
        addCareerRow(*r.db, 1, "Kept");
    }
    carryfiles::leaveStaleJournal(dir.path());
    ASSERT_TRUE(fs::exists(dir.path() / "data.db-journal"));
    const char* was = getenv("TMPDIR");
    const std::string saved = was ? was : "";
    setenv("TMPDIR", "/nonexistent/versario-no-tmp", 1);
    SaveFileResult r = openSaveFile(dir.path());
    if (was) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    ASSERT_EQ(r.status, SaveFileStatus::Ok) << r.message;
    EXPECT_EQ(r.db->scalarText("SELECT name FROM data WHERE who = 1", ""), "Kept");
    EXPECT_EQ(r.db->scalarInt("SELECT count(*) FROM news", -1), 0);
    EXPECT_FALSE(fs::exists(dir.path() / kCheckFolder));
}

}  // namespace
}  // namespace versario
