// The swap of the saves as one step (see folderswap.h). The journal is a few lines of text:
//
//   versario swap 1
//   aside saves-before-import-20261226-0110
//   old data.db
//   old album7.jpg
//   new data.db
//   new album3.jpg
//   end
//
// It is written under a temporary name, synced and only then renamed into place, so a journal
// that is there is whole; a start that finds it moves what is not moved yet. Each step looks at
// where a name is before it moves it, so running the journal again after a kill at any call
// comes to the same end.
#include "data/folderswap.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace versario {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalTemporary = "data-import.journal.tmp";
constexpr const char* kJournalHead = "versario swap 1";
constexpr const char* kAsidePrefix = "saves-before-import-";
constexpr size_t kMaxJournalBytes = size_t{4} << 20;  // far more than the names of every cover

bool isStampChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool isAsideName(const std::string& name) {
    const std::string_view prefix = kAsidePrefix;
    if (name.size() <= prefix.size() || name.size() > 120 || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), isStampChar);
}

// What lstat says is at path: nothing, a folder, or anything else (a file, a link, a pipe).
enum class There { nothing, folder, other };
There whatIsAt(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? There::nothing : There::other;
    return S_ISDIR(st.st_mode) ? There::folder : There::other;
}
bool isThere(const fs::path& path) { return whatIsAt(path) != There::nothing; }

bool moveName(const fs::path& from, const fs::path& to) {
    return folderCalls().rename(from.c_str(), to.c_str()) == 0;
}

bool removeName(const fs::path& path) {
    return folderCalls().unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string journalText(const SwapPlan& plan) {
    std::string text = std::string(kJournalHead) + "\naside " + plan.aside + "\n";
    for (const std::string& name : plan.old) text += "old " + name + "\n";
    for (const std::string& name : plan.fresh) text += "new " + name + "\n";
    return text + "end\n";
}

bool validPlan(const SwapPlan& plan) {
    if (!isAsideName(plan.aside)) return false;
    for (const std::string& name : plan.old)
        if (!isSwappableName(name)) return false;
    for (const std::string& name : plan.fresh)
        if (!isSwappableName(name)) return false;
    return true;
}

// The plan a journal holds; false when it is not one the game wrote.
bool parseJournal(const std::string& text, SwapPlan& plan) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) return false;  // every line, the last too, ends with a newline
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 3 || lines.front() != kJournalHead || lines.back() != "end") return false;
    if (lines[1].rfind("aside ", 0) != 0) return false;
    plan = SwapPlan{};
    plan.aside = lines[1].substr(6);
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("old ", 0) == 0 && plan.fresh.empty()) {
            plan.old.push_back(line.substr(4));
        } else if (line.rfind("new ", 0) == 0) {
            plan.fresh.push_back(line.substr(4));
        } else {
            return false;
        }
    }
    return validPlan(plan);
}

bool readJournal(const fs::path& path, std::string& text) {
    int64_t size = 0;
    const int fd = openExistingForReading(path, size);
    if (fd < 0) return false;
    bool ok = size >= 0 && static_cast<uint64_t>(size) <= kMaxJournalBytes;
    if (ok) {
        text.assign(static_cast<size_t>(size), '\0');
        size_t done = 0;
        while (ok && done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// Carries the plan out from wherever a kill left it.
bool applySwap(const fs::path& documents, const SwapPlan& plan) {
    const fs::path aside = documents / plan.aside;
    const fs::path staging = documents / kStagingFolder;
    switch (whatIsAt(aside)) {
        case There::folder: break;
        case There::nothing:
            if (folderCalls().mkdir(aside.c_str(), 0755) != 0) return false;
            break;
        case There::other: return false;
    }
    if (!syncFolder(documents)) return false;
    for (const std::string& name : plan.old) {
        if (isThere(aside / name) || !isThere(documents / name)) continue;  // moved already, or never there
        if (!moveName(documents / name, aside / name)) return false;
    }
    // The saves kept aside are whole on the storage before anything new takes their names.
    if (!syncFolder(aside) || !syncFolder(documents)) return false;
    for (const std::string& name : plan.fresh) {
        if (!isThere(staging / name)) continue;  // in place already
        if (!moveName(staging / name, documents / name)) return false;
    }
    if (!syncFolder(documents)) return false;
    if (!removeName(documents / kSwapJournal) || !syncFolder(documents)) return false;
    removeOwnFolder(staging);
    return true;
}

// Puts back what a failed (not killed) swap moved, so the old saves are where they were.
bool undoSwap(const fs::path& documents, const SwapPlan& plan) {
    const fs::path aside = documents / plan.aside;
    const fs::path staging = documents / kStagingFolder;
    bool ok = true;
    for (auto it = plan.fresh.rbegin(); it != plan.fresh.rend(); ++it) {
        const std::string& name = *it;
        const bool wasOld = std::find(plan.old.begin(), plan.old.end(), name) != plan.old.end();
        if (isThere(staging / name) || !isThere(documents / name)) continue;
        if (wasOld && !isThere(aside / name)) continue;  // the old one, never moved
        ok = moveName(documents / name, staging / name) && ok;
    }
    for (auto it = plan.old.rbegin(); it != plan.old.rend(); ++it)
        if (isThere(aside / *it) && !isThere(documents / *it)) ok = moveName(aside / *it, documents / *it) && ok;
    ok = syncFolder(documents) && ok;
    folderCalls().rmdir(aside.c_str());  // only when empty again
    return ok;
}

bool isCoverTemporary(const std::string& name) {
    // album7.jpg.tmp: the name an older version wrote a cover under.
    return endsWith(name, ".tmp") && isCoverFileName(name.substr(0, name.size() - 4));
}

bool isCoverPart(const std::string& name) {
    // album7.jpg.part, album7.jpg.0123456789abcdef.part
    if (!endsWith(name, ".part")) return false;
    const size_t jpg = name.find(".jpg");
    if (jpg == std::string::npos || !isCoverFileName(name.substr(0, jpg + 4))) return false;
    const std::string_view rest = std::string_view(name).substr(jpg + 4);
    if (rest == ".part") return true;
    if (rest.size() != 1 + 16 + 5 || rest[0] != '.') return false;
    return std::all_of(rest.begin() + 1, rest.begin() + 17,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// versario-saves-STAMP.versario.tmp, with the journal files SQLite kept beside it.
bool isExportTemporary(const std::string& name) {
    constexpr std::string_view prefix = "versario-saves-";
    std::string_view rest = name;
    if (rest.substr(0, prefix.size()) != prefix) return false;
    rest.remove_prefix(prefix.size());
    for (std::string_view companion : {"-journal", "-wal", "-shm"})
        if (endsWith(rest, companion)) rest.remove_suffix(companion.size());
    constexpr std::string_view tail = ".versario.tmp";
    if (!endsWith(rest, tail) || rest.size() == tail.size()) return false;
    rest.remove_suffix(tail.size());
    return std::all_of(rest.begin(), rest.end(), isStampChar);
}

bool isSaveFileName(const std::string& name) {
    return name == "data.db" || name == "data.db-journal" || name == "data.db-wal" || name == "data.db-shm";
}

}  // namespace

FolderCalls& folderCalls() {
    static FolderCalls calls{::rename, ::unlink, ::mkdir, ::rmdir, ::fsync, ::fdatasync, ::write, ::statvfs};
    return calls;
}

bool isCoverFileName(const std::string& name) {
    std::string_view rest = name;
    if (rest.substr(0, 5) == "album") {
        rest.remove_prefix(5);
    } else if (rest.substr(0, 6) == "single") {
        rest.remove_prefix(6);
    } else {
        return false;
    }
    if (!endsWith(rest, ".jpg")) return false;
    rest.remove_suffix(4);
    if (rest.empty() || rest.size() > 18 || (rest.size() > 1 && rest[0] == '0')) return false;
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isSwappableName(const std::string& name) { return isSaveFileName(name) || isCoverFileName(name); }

int openExistingForReading(const fs::path& path, int64_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    size = static_cast<int64_t>(st.st_size);
    return fd;
}

FreshFile::~FreshFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool FreshFile::create(const fs::path& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    error_ = fd_ < 0 ? errno : 0;
    return fd_ >= 0;
}

bool FreshFile::write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = folderCalls().write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    written_ += static_cast<int64_t>(size);
    return true;
}

bool FreshFile::finish() {
    if (fd_ < 0) return false;
    bool ok = folderCalls().fsync(fd_) == 0;
    if (!ok) error_ = errno;
    if (::close(fd_) != 0 && ok) {
        error_ = errno;
        ok = false;
    }
    fd_ = -1;
    return ok;
}

bool syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // A storage that cannot sync a folder (it says EINVAL) keeps its names by other means.
    const bool ok = folderCalls().fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

bool syncFile(const fs::path& path) {
    int64_t size = 0;
    const int fd = openExistingForReading(path, size);
    if (fd < 0) return false;
    const bool ok = folderCalls().fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool commitSwap(const fs::path& documents, const SwapPlan& plan) {
    if (!validPlan(plan) || isThere(documents / plan.aside)) return false;
    const fs::path temporary = documents / kJournalTemporary;
    const fs::path journal = documents / kSwapJournal;
    if (!removeName(temporary)) return false;
    {
        FreshFile file;
        const std::string text = journalText(plan);
        const bool written = file.create(temporary) && file.write(text.data(), text.size()) && file.finish();
        if (!written) {
            removeName(temporary);
            return false;
        }
    }
    if (!moveName(temporary, journal)) {
        removeName(temporary);
        return false;
    }
    if (!syncFolder(documents)) {
        removeName(journal);
        return false;
    }
    if (applySwap(documents, plan)) return true;
    // Nothing killed the game, a move failed: the old saves go back where they were.
    if (undoSwap(documents, plan) && removeName(journal) && syncFolder(documents))
        removeOwnFolder(documents / kStagingFolder);
    return false;
}

Recovery recoverHalfDoneSwap(const fs::path& documents) {
    const fs::path journal = documents / kSwapJournal;
    const fs::path staging = documents / kStagingFolder;
    // A folder under the journal's name is none the game wrote, and not one it may remove: it is
    // left as it is, and stands for no swap.
    if (whatIsAt(journal) == There::other) {
        std::string text;
        SwapPlan plan;
        if (readJournal(journal, text) && parseJournal(text, plan))
            return applySwap(documents, plan) ? Recovery::finished : Recovery::failed;
        // Not a journal the game wrote (it renames only whole ones into place): nothing had moved.
        if (!removeName(journal)) return Recovery::failed;
        syncFolder(documents);
        removeOwnFolder(staging);
        return Recovery::thrownAway;
    }
    if (!isThere(staging)) return Recovery::none;
    removeOwnFolder(staging);
    return Recovery::thrownAway;
}

void removeOwnFolder(const fs::path& dir) {
    switch (whatIsAt(dir)) {
        case There::nothing: return;
        case There::other: removeName(dir); return;  // a link or a file under the folder's name: only the name goes
        case There::folder: break;
    }
    std::vector<fs::path> doomed;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isSwappableName(name) || isCoverTemporary(name) || isCoverPart(name)) doomed.push_back(it->path());
    }
    for (const fs::path& p : doomed)
        if (whatIsAt(p) != There::folder) removeName(p);
    folderCalls().rmdir(dir.c_str());  // only when nothing else is in it
}

size_t removeGameTemporaries(const fs::path& documents) {
    // A swap still to finish: its files are not temporaries yet.
    if (whatIsAt(documents / kSwapJournal) == There::other) return 0;
    std::vector<fs::path> doomed;
    std::vector<fs::path> folders;
    std::error_code ec;
    for (fs::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == kStagingFolder || name == kCheckFolder) {
            folders.push_back(it->path());
        } else if (name == kJournalTemporary || name == "data-import.db.tmp" || name == ".data-write-check" ||
                   isExportTemporary(name) || isCoverTemporary(name)) {
            doomed.push_back(it->path());
        }
    }
    size_t removed = 0;
    for (const fs::path& p : folders) {
        removeOwnFolder(p);
        removed += isThere(p) ? 0 : 1;
    }
    for (const fs::path& p : doomed)
        if (whatIsAt(p) != There::folder && folderCalls().unlink(p.c_str()) == 0) ++removed;
    return removed;
}

}  // namespace versario
