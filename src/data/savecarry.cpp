// The saves as one file (see savecarry.h). The checks and copies run on connections of their own,
// never on the game's, so a file that is refused leaves no failed statement behind.
#include "data/savecarry.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>
#include <vector>

#include "data/savefile.h"
#include "data/schema.h"

namespace versario {

namespace fs = std::filesystem;

namespace {

// Exists only in an exported file: exportSaves adds it to the copy, and importSaves drops it
// before the copy becomes the save.
constexpr const char* kCoversTable = "carried_covers";
constexpr std::array<const char*, 3> kCompanions = {"-journal", "-wal", "-shm"};

// The names covers have in the documents folder (rules/covers.h): album7.jpg, single12.jpg.
bool isCoverName(const std::string& name) {
    // The whole name must match, so one with a folder separator or a further suffix
    // (album7.jpg.tmp) is no cover. importSaves relies on this when it joins names from the file
    // to the documents folder.
    static const std::regex pattern("(album|single)[0-9]{1,18}\\.jpg");
    return std::regex_match(name, pattern);
}

std::vector<fs::path> coversIn(const fs::path& documents) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && isCoverName(it->path().filename().string())) out.push_back(it->path());
    // Directory order is unspecified; sorting makes covers get stored and moved in a steady order.
    std::sort(out.begin(), out.end());
    return out;
}

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes bytes to path through a temporary file beside it.
StorageFailure writeFile(const fs::path& path, const void* data, size_t size) {
    // Being in the same folder, the finished file can be renamed over path in one step, so path
    // never holds half a picture.
    const fs::path tmp = path.string() + ".tmp";
    std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
    if (!f) return errno == ENOSPC ? StorageFailure::full : StorageFailure::readOnly;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // The call stands before && ok, here and for fclose, so the file is flushed and closed even
    // when the write has failed.
    ok = std::fflush(f) == 0 && ok;
    // Kept now because fclose, rename and remove may change errno before it is examined.
    const int err = errno;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return err == ENOSPC ? StorageFailure::full : StorageFailure::ioError;
    }
    return StorageFailure::none;
}

bool isJpeg(const void* data, int size) {
    // The size is tested before any byte is read, so an empty picture, whose pointer may be null,
    // is simply refused.
    const auto* b = static_cast<const unsigned char*>(data);
    return size >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool startsAsDatabase(const fs::path& file) {
    // The 16 bytes every SQLite 3 file begins with, the closing zero included. An empty file has
    // to be caught here, since SQLite would open it as a new, empty database.
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == sizeof head && std::equal(head, head + 16, kMagic);
}

fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

// Keeps ASCII letters, digits, - and _, so the stamp can be part of a file name: "12:30 b" becomes
// "1230b". Different stamps can therefore end up equal.
std::string cleanStamp(const std::string& stamp) {
    std::string clean;
    for (char c : stamp)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')
            clean += c;
    return clean.empty() ? "unknown" : clean;
}

// The moves made so far, undone in reverse order when a later step fails.
struct Moves {
    std::vector<std::pair<fs::path, fs::path>> done;
    bool move(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) return false;
        done.emplace_back(from, to);
        return true;
    }
    void undo() {
        std::error_code ec;
        // Going backwards frees each place before an earlier move needs it; a rename that fails
        // does not stop the remaining ones.
        for (auto it = done.rbegin(); it != done.rend(); ++it) fs::rename(it->second, it->first, ec);
        done.clear();
    }
};

}  // namespace

std::string savesFileName(const std::string& stamp) { return "versario-saves-" + cleanStamp(stamp) + ".versario"; }

Written exportSaves(Db& db, const fs::path& documents, const fs::path& out) {
    const fs::path tmp = out.string() + ".tmp";
    std::error_code ec;
    // VACUUM INTO refuses a target that already has content, so a leftover of an interrupted
    // export has to go first.
    fs::remove(tmp, ec);
    Written w;
    try {
        SQLite::Statement vacuum(db.raw(), "VACUUM INTO ?");
        vacuum.bind(1, tmp.string());
        vacuum.exec();
        {
            // The inner block closes this connection before the rename below, so the file is
            // complete and no longer open when it takes its final name.
            SQLite::Database copy(tmp.string(), SQLite::OPEN_READWRITE);
            SQLite::Transaction tx(copy);
            copy.exec(std::string("CREATE TABLE ") + kCoversTable + " (name TEXT PRIMARY KEY, picture BLOB NOT NULL)");
            SQLite::Statement add(copy, std::string("INSERT INTO ") + kCoversTable + " (name, picture) VALUES (?, ?)");
            for (const fs::path& cover : coversIn(documents)) {
                std::string bytes;
                if (!readFile(cover, bytes)) continue;  // a cover that cannot be read is shown as the stand-in anyway
                // SQLite accepts new bindings only on a statement that has been reset since its
                // last run.
                add.reset();
                add.bind(1, cover.filename().string());
                add.bind(2, bytes.data(), static_cast<int>(bytes.size()));
                add.exec();
            }
            tx.commit();
        }
        fs::rename(tmp, out, ec);
        if (ec) {
            w.failure = StorageFailure::readOnly;
            fs::remove(tmp, ec);
            return w;
        }
        w.ok = true;
        w.failure = StorageFailure::none;
    } catch (const SQLite::Exception& e) {
        w.failure = storageFailureOf(e.getErrorCode());
        // An exception is a failure even when its code maps to none, so the caller is never given
        // ok = false without a cause.
        if (w.failure == StorageFailure::none) w.failure = StorageFailure::other;
        fs::remove(tmp, ec);
    }
    return w;
}

bool isWholeSavesFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || !startsAsDatabase(file)) return false;
    try {
        Db check(file.string(), SQLite::OPEN_READONLY);
        SQLite::Database& raw = check.raw();
        {
            // SQLite answers with the single row "ok" when it finds nothing wrong, and otherwise
            // with rows describing the problems.
            SQLite::Statement st(raw, "PRAGMA integrity_check");
            std::vector<std::string> lines;
            while (st.executeStep()) lines.push_back(st.getColumn(0).getString());
            if (lines.size() != 1 || lines[0] != "ok") return false;
        }
        for (const TableDef& t : schemaTables())
            if (!raw.tableExists(std::string(t.name))) return false;
        if (!schemaShapeMatches(check)) return false;
        if (!raw.tableExists(kCoversTable)) return true;  // a file with no covers
        // One bad name or picture refuses the whole file, so importSaves can copy the rows without
        // checking them again.
        SQLite::Statement covers(raw, std::string("SELECT name, picture FROM ") + kCoversTable);
        while (covers.executeStep()) {
            const SQLite::Column picture = covers.getColumn(1);
            if (!isCoverName(covers.getColumn(0).getString()) || !isJpeg(picture.getBlob(), picture.getBytes()))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

ImportResult importSaves(const fs::path& documents, const fs::path& file, const std::string& stamp) {
    ImportResult r;
    if (!isWholeSavesFile(file)) return r;
    // Set ahead for the early returns below, which then report an unwritable folder unless a more
    // exact failure replaces it; only the end of the function turns it into Ok.
    r.status = ImportResult::Status::Unwritable;
    r.failure = StorageFailure::readOnly;

    // The file's saves, made ready beside the old ones before anything is moved.
    const fs::path ready = documents / "data-import.db.tmp";
    std::error_code ec;
    // copy_file fails when its target exists, so a leftover copy is removed first.
    fs::remove(ready, ec);
    fs::copy_file(file, ready, ec);
    if (ec) {
        r.failure = ec == std::errc::no_space_on_device ? StorageFailure::full : StorageFailure::readOnly;
        fs::remove(ready, ec);
        return r;
    }
    struct Cover {
        std::string name;
        std::string bytes;
    };
    // The pictures are held in memory because their table is dropped from the copy before they are
    // written out as files.
    std::vector<Cover> covers;
    try {
        SQLite::Database db(ready.string(), SQLite::OPEN_READWRITE);
        if (db.tableExists(kCoversTable)) {
            SQLite::Statement st(db, std::string("SELECT name, picture FROM ") + kCoversTable);
            while (st.executeStep()) {
                const SQLite::Column picture = st.getColumn(1);
                covers.push_back({st.getColumn(0).getString(),
                                  std::string(static_cast<const char*>(picture.getBlob()), picture.getBytes())});
            }
            db.exec(std::string("DROP TABLE ") + kCoversTable);
        }
    } catch (const SQLite::Exception& e) {
        r.failure = storageFailureOf(e.getErrorCode());
        fs::remove(ready, ec);
        return r;
    }

    // The old saves aside, in a folder of their own.
    fs::path aside = documents / ("saves-before-import-" + cleanStamp(stamp));
    // With stamp "a1" the folder is saves-before-import-a1, then saves-before-import-a1-2, then
    // -3, so an earlier import's old saves are not mixed with these.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = documents / ("saves-before-import-" + cleanStamp(stamp) + "-" + std::to_string(n));
    fs::create_directories(aside, ec);
    if (ec) {
        fs::remove(ready, ec);
        return r;
    }
    Moves moves;
    bool ok = true;
    const fs::path save = documents / kSaveFileName;
    // The companions must leave too: SQLite would take a journal or -wal left here as belonging to
    // the new save. They keep their names beside the old save, which may still need them.
    for (const char* suffix : kCompanions)
        if (ok && fs::exists(withSuffix(save, suffix), ec))
            ok = moves.move(withSuffix(save, suffix), withSuffix(aside / kSaveFileName, suffix));
    if (ok && fs::exists(save, ec)) ok = moves.move(save, aside / kSaveFileName);
    // The list is taken before any new cover is written, so it holds old ones only. After one
    // failed move the rest stay where they are.
    for (const fs::path& cover : coversIn(documents))
        if (ok) ok = moves.move(cover, aside / cover.filename());

    // The file's in their place.
    std::vector<fs::path> written;
    for (const Cover& c : covers) {
        if (!ok) break;
        const StorageFailure f = writeFile(documents / c.name, c.bytes.data(), c.bytes.size());
        if (f != StorageFailure::none) {
            r.failure = f;
            ok = false;
        } else {
            written.push_back(documents / c.name);
        }
    }
    if (ok) {
        // The save goes in last, once each cover is written, so a failure before this point never
        // leaves the new save in place.
        fs::rename(ready, save, ec);
        ok = !ec;
    }
    if (!ok) {
        // New covers go before the undo: an old cover may come back under the same name, and
        // removing afterwards would delete it.
        for (const fs::path& p : written) fs::remove(p, ec);
        moves.undo();
        fs::remove(ready, ec);
        fs::remove(aside, ec);  // only when empty again
        return r;
    }
    r.status = ImportResult::Status::Ok;
    r.failure = StorageFailure::none;
    r.keptAt = aside;
    return r;
}

}  // namespace versario
