// The saves carried as one file: an export brought into an empty folder gives back the same
// careers and covers, the saves it replaces are kept aside, and a file that is not whole (damaged,
// another database, a cover that is not a picture or has a path for a name) changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/savecarry.h"
#include "data/savefile.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the comparisons are of exact bytes. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Truncating leaves no tail of a longer earlier file, and the stream closes on return, so the next
// step finds the file complete.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}
// FF D8 FF is how JPEG data begins, which is enough here for a cover to be accepted. The tests
// append a number to tell one cover from another.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "not really a picture, but it starts as one";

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

// A documents folder with two careers, songs and two covers, exported to a file beside it.
struct Exported {
    // The export goes to a second folder so that it never appears in a listing of docs.
    TempDir docs, elsewhere;
    std::string dump;
    fs::path file;
    Exported() {
        SaveFileResult r = openSaveFile(docs.path());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(r.status, SaveFileStatus::Ok) << r.message;
        addCareerRow(*r.db, 1, "Keeper");
        addCareerRow(*r.db, 2, "Żaneta Łódź");
        r.db->exec("INSERT INTO songs (who, title, views, views2, label, type, album2) VALUES (1, 'First', 5, 5, 0, 1, 0)");
        writeFile(docs.path() / "album7.jpg", kJpeg + "7");
        writeFile(docs.path() / "single12.jpg", kJpeg + "12");
        writeFile(docs.path() / "notes.txt", "not a cover: stays out of the file");
        // Taken before the export, so it can show both that exporting left the saves alone and,
        // later, that an import brings the same content back.
        dump = dumpDatabase(*r.db);
        file = elsewhere.path() / savesFileName("20261226-0100");
        const Written w = exportSaves(*r.db, docs.path(), file);
        EXPECT_TRUE(w.ok);
        EXPECT_EQ(dumpDatabase(*r.db), dump) << "exporting changed the saves";
        EXPECT_EQ(r.db->errorCount(), 0);
    }
};

TEST(SaveCarry, AnExportImportedIntoAFreshFolderBringsBackTheSameCareersAndCovers) {
    Exported e;
    ASSERT_TRUE(isWholeSavesFile(e.file));
    TempDir fresh;
    const ImportResult r = importSaves(fresh.path(), e.file, "20261226-0105");
    ASSERT_EQ(r.status, ImportResult::Status::Ok);
    EXPECT_EQ(readFile(fresh.path() / "album7.jpg"), kJpeg + "7");
    EXPECT_EQ(readFile(fresh.path() / "single12.jpg"), kJpeg + "12");
    EXPECT_FALSE(fs::exists(fresh.path() / "notes.txt"));
    // Opening the result the usual way also puts the imported file through the save file's own
    // check before its content is compared.
    SaveFileResult opened = openSaveFile(fresh.path());
    ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
    EXPECT_EQ(dumpDatabase(*opened.db), e.dump);
}

TEST(SaveCarry, TheSavesAnImportReplacesAreKeptAside) {
    Exported e;
    // The folder being replaced has a career and a cover of its own.
    TempDir live;
    {
        // The inner block closes the database before the folder is listed and replaced, so the
        // listing holds the finished file.
        SaveFileResult r = openSaveFile(live.path());
        ASSERT_EQ(r.status, SaveFileStatus::Ok);
        addCareerRow(*r.db, 3, "Before");
    }
    writeFile(live.path() / "album99.jpg", kJpeg + "99");
    const auto before = folder(live.path());
    const ImportResult r = importSaves(live.path(), e.file, "20261226-0110");
    ASSERT_EQ(r.status, ImportResult::Status::Ok);
    EXPECT_EQ(r.keptAt, live.path() / "saves-before-import-20261226-0110");
    EXPECT_EQ(folder(r.keptAt), before);
    // A cover the export does not hold must go, or the imported careers would be mixed with
    // pictures from the old saves.
    EXPECT_FALSE(fs::exists(live.path() / "album99.jpg"));
    // A second import on the same minute keeps the first one's folder too.
    EXPECT_EQ(importSaves(live.path(), e.file, "20261226-0110").keptAt,
              live.path() / "saves-before-import-20261226-0110-2");
    // The second import sets aside what the first one brought in, under the name ending in -2, so
    // the first folder must still hold the original saves.
    EXPECT_EQ(folder(r.keptAt), before);
}

TEST(SaveCarry, AFileThatIsNotWholeIsRefusedAndNothingChanges) {
    Exported e;
    // Kept in memory so that each case that needs a sound export starts from the same bytes and
    // e.file is never altered.
    const std::string good = readFile(e.file);
    struct Case {
        const char* what;
        // Receives a path where no file exists yet and has to create one. It is a std::function
        // because the lambdas capture good.
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"cut short", [&](const fs::path& f) { writeFile(f, good.substr(0, good.size() / 2)); }},
        {"a page of it overwritten",
         [&](const fs::path& f) {
             std::string bad = good;
             // Bytes 4096 to 4895 are overwritten. The SQLite header at the start stays intact, so
             // the damage has to be found further in.
             for (size_t i = 4096; i < 4096 + 800 && i < bad.size(); ++i) bad[i] = '\x5a';
             writeFile(f, bad);
         }},
        {"words, not a database", [&](const fs::path& f) { writeFile(f, std::string(5000, 'w')); }},
        {"another program's database",
         [&](const fs::path& f) {
             // A sound SQLite file with none of the game's tables, so being a readable database is
             // not enough.
             SQLite::Database other(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             other.exec("CREATE TABLE notes (text TEXT)");
         }},
        {"a cover that is not a picture",
         [&](const fs::path& f) {
             writeFile(f, good);
             SQLite::Database db(f.string(), SQLite::OPEN_READWRITE);
             // The database itself stays valid, so only a look at the picture's first bytes can
             // refuse it.
             db.exec("UPDATE carried_covers SET picture = x'00112233' WHERE name = 'album7.jpg'");
         }},
        {"a cover named as a path",
         [&](const fs::path& f) {
             writeFile(f, good);
             SQLite::Database db(f.string(), SQLite::OPEN_READWRITE);
             // Joined to the documents folder, this name would put the picture in the folder above
             // it.
             db.exec("UPDATE carried_covers SET name = '../album7.jpg' WHERE name = 'album7.jpg'");
         }},
        {"a table of the game missing",
         [&](const fs::path& f) {
             writeFile(f, good);
             SQLite::Database db(f.string(), SQLite::OPEN_READWRITE);
             db.exec("DROP TABLE songs");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, outside docs, so that the spoilt file does not count as a
        // change there.
        TempDir work;
        const fs::path spoilt = work.path() / "spoilt.versario";
        c.spoil(spoilt);
        EXPECT_FALSE(isWholeSavesFile(spoilt));
        const auto before = folder(e.docs.path());
        // The import has to refuse by itself, whether or not its caller asked isWholeSavesFile
        // first.
        EXPECT_EQ(importSaves(e.docs.path(), spoilt, "20261226-0120").status, ImportResult::Status::Refused);
        // The listing goes into subfolders, so saves copied aside before the refusal would show up
        // here too.
        EXPECT_EQ(folder(e.docs.path()), before);
    }
}

}  // namespace
}  // namespace versario
