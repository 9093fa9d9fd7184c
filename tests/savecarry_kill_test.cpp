// Imports and exports killed at any moment. A child process imports a saves file (or exports the
// saves) and is killed with SIGKILL: at each call that changes the folder in turn (every rename,
// unlink, mkdir, rmdir, fsync, fdatasync and write, one kill a run), then at random moments. After
// every kill a start-up's recovery must leave the old saves or the new ones, each with its own
// covers and nothing else, and the kept-aside saves whole; a recovery killed in its turn must too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "data/folderswap.h"
#include "data/readers.h"
#include "data/savecarry.h"
#include "data/savefile.h"
#include "platform/picturefile.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "carryfiles.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using carryfiles::jpeg;
using carryfiles::readFile;
using carryfiles::writeFile;

// The child stops itself at the n-th call that changes the folder, before making it.
int gKillAt = 0;
int gCalls = 0;
void tick() {
    if (++gCalls == gKillAt) raise(SIGKILL);
}
int killingRename(const char* a, const char* b) { return tick(), ::rename(a, b); }
int killingUnlink(const char* p) { return tick(), ::unlink(p); }
int killingMkdir(const char* p, mode_t m) { return tick(), ::mkdir(p, m); }
int killingRmdir(const char* p) { return tick(), ::rmdir(p); }
int killingFsync(int fd) { return tick(), ::fsync(fd); }
int killingFdatasync(int fd) { return tick(), ::fdatasync(fd); }
ssize_t killingWrite(int fd, const void* d, size_t n) { return tick(), ::write(fd, d, n); }
void killAtCall(int n) {
    gKillAt = n;
    gCalls = 0;
    folderCalls() = {killingRename, killingUnlink, killingMkdir, killingRmdir, killingFsync, killingFdatasync, killingWrite,
                     ::statvfs};
}

enum class Ended { killed, finished };
// Runs body in a child: killed by its own hand (or the parent's), or run to its end.
Ended inChild(const std::function<void()>& body, int64_t killAfterUs = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    if (killAfterUs >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ended::killed;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";
    return Ended::finished;
}

// A folder's files, name by name, with their bytes (folders as a name ending in '/').
std::map<std::string, std::string> top(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        out[e.is_directory() ? name + "/" : name] = e.is_directory() ? "" : readFile(e.path());
    }
    return out;
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The saves on one device (the old ones: "Old", album7 and album8) and the file from another
// ("New": album7 in another picture and single12).
struct Scene {
    TempDir old, other, work;
    fs::path file;
    std::map<std::string, std::string> oldFiles;
    std::string newAlbum7 = jpeg(40, 220), newSingle12 = jpeg(32, 30);
    Scene() {
        {
            SaveFileResult r = openSaveFile(old.path());
            Rng rng(1);
            EXPECT_EQ(NewGame(*r.db, 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
            r.db->exec("UPDATE data SET name = 'Old'");
            r.db->exec("INSERT INTO albums (who, id, name) VALUES (1, 7, 'a'), (1, 8, 'b')");
        }
        writeFile(old.path() / "album7.jpg", jpeg(40, 10));
        writeFile(old.path() / "album8.jpg", jpeg(40, 90));
        oldFiles = top(old.path());
        {
            SaveFileResult r = openSaveFile(other.path());
            Rng rng(2);
            EXPECT_EQ(NewGame(*r.db, 2, Lang::de, NewCareerForm{}, rng), NewGameResult::ok);
            r.db->exec("UPDATE data SET name = 'New'");
            r.db->exec("INSERT INTO albums (who, id, name) VALUES (2, 7, 'c')");
            r.db->exec("INSERT INTO songs (who, id, title, album, released) VALUES (2, 12, 's', 1, 0)");
            writeFile(other.path() / "album7.jpg", newAlbum7);
            writeFile(other.path() / "single12.jpg", newSingle12);
            file = other.path() / "carried.versario";
            EXPECT_TRUE(exportSaves(*r.db, other.path(), file).ok);
        }
    }
    // A fresh copy of the old saves to import into.
    fs::path fresh(int round) {
        const fs::path dir = work.path() / std::to_string(round);
        fs::create_directory(dir);
        copyFolder(old.path(), dir);
        return dir;
    }

    // What a start finds after the kill: it recovers, clears the temporaries, and the folder
    // holds the old saves or the new ones with their covers and nothing else. Gives which.
    bool newOnesAfterStart(const fs::path& dir, const std::string& when, bool playAWeek = true) {
        SCOPED_TRACE(when);
        EXPECT_NE(recoverHalfDoneSwap(dir), Recovery::failed);
        removeGameTemporaries(dir);
        std::map<std::string, std::string> files = top(dir);
        std::string aside;
        for (const auto& [name, bytes] : files)
            if (name.rfind("saves-before-import-", 0) == 0) aside = name;
        if (!aside.empty()) files.erase(aside);
        const bool isNew = files.count("single12.jpg") == 1;
        if (isNew) {
            EXPECT_EQ(files.size(), 3u) << "more than the new saves: " << files.begin()->first;
            EXPECT_EQ(files["album7.jpg"], newAlbum7);
            EXPECT_EQ(files["single12.jpg"], newSingle12);
            EXPECT_FALSE(aside.empty()) << "the old saves are gone";
            if (!aside.empty()) {
                EXPECT_EQ(top(dir / aside.substr(0, aside.size() - 1)), oldFiles) << "the kept saves are not whole";
            }
        } else {
            EXPECT_EQ(files, oldFiles) << "neither the old saves nor the new ones";
            EXPECT_TRUE(aside.empty());
        }
        SaveFileResult opened = openSaveFile(dir);
        EXPECT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
        if (opened.status != SaveFileStatus::Ok) return isNew;
        const int slot = isNew ? 2 : 1;
        EXPECT_EQ(readData(*opened.db, slot).name, isNew ? "New" : "Old");
        if (!playAWeek) return isNew;
        Rng rng(3);
        EXPECT_TRUE(showBlackScreen(*opened.db, slot, Lang::en, rng).ok());
        return isNew;
    }
};

TEST(CarryKills, AnImportKilledAtAnyCallLeavesTheOldSavesOrTheNewOnes) {
    Scene s;
    int calls = 0;
    int olds = 0;
    int news = 0;
    int recoveryKills = 0;
    int journals = 0;
    for (int n = 1;; ++n) {
        const fs::path dir = s.fresh(n);
        const Ended ended = inChild([&] {
            killAtCall(n);
            importSaves(dir, s.file, "20261226-0200");
        });
        if (ended == Ended::finished) {
            calls = n - 1;
            EXPECT_TRUE(s.newOnesAfterStart(dir, "ran to its end"));
            break;
        }
        // A start killed in its turn, at each of its own calls, from the same folder (for every
        // third kill that left a swap half done: the others leave the same folders again).
        if (fs::exists(dir / kSwapJournal) && journals++ % 3 == 0) {
            for (int m = 1;; ++m) {
                const fs::path again = s.work.path() / (std::to_string(n) + "-" + std::to_string(m));
                fs::create_directory(again);
                copyFolder(dir, again);
                const Ended recovered = inChild([&] {
                    killAtCall(m);
                    recoverHalfDoneSwap(again);
                    removeGameTemporaries(again);
                });
                EXPECT_TRUE(s.newOnesAfterStart(again, "import killed at call " + std::to_string(n) +
                                                           ", its recovery at call " + std::to_string(m),
                                                false));
                fs::remove_all(again);
                if (recovered == Ended::finished) break;
                ++recoveryKills;
            }
        }
        (s.newOnesAfterStart(dir, "killed at call " + std::to_string(n)) ? news : olds) += 1;
        fs::remove_all(dir);
        ASSERT_LT(n, 10000) << "the import never ended";
    }
    std::printf("import: %d calls that change the folder, %d kills left the old saves, %d the new; %d recoveries killed\n",
                calls, olds, news, recoveryKills);
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
    EXPECT_GT(recoveryKills, 0);
}

TEST(CarryKills, AnImportKilledAtRandomMomentsLeavesTheOldSavesOrTheNewOnes) {
    Scene s;
    int64_t importUs = 0;
    {
        const fs::path dir = s.fresh(0);
        const auto start = Clock::now();
        ASSERT_EQ(importSaves(dir, s.file, "20261226-0200").status, ImportResult::Status::Ok);
        importUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    }
    Rng timing(12);
    int killed = 0;
    for (int round = 1; round <= 24; ++round) {
        const fs::path dir = s.fresh(round);
        if (inChild([&] { importSaves(dir, s.file, "20261226-0200"); }, timing.between(0, importUs * 2)) ==
            Ended::killed)
            ++killed;
        s.newOnesAfterStart(dir, "random kill " + std::to_string(round));
        fs::remove_all(dir);
    }
    std::printf("import: %d of 24 random kills came before its end (one import takes %lld us here)\n", killed,
                static_cast<long long>(importUs));
}

TEST(CarryKills, AnExportKilledAtAnyCallLeavesNoTemporaryAfterAStart) {
    Scene s;
    const fs::path out = s.old.path() / savesFileName("20261226-0300");
    auto exportOnce = [&] {
        SaveFileResult r = openSaveFile(s.old.path());
        exportSaves(*r.db, s.old.path(), out);
    };
    auto afterStart = [&](const std::string& when) {
        SCOPED_TRACE(when);
        removeGameTemporaries(s.old.path());
        std::map<std::string, std::string> files = top(s.old.path());
        const bool exported = files.erase(out.filename().string()) == 1;
        if (exported) {
            EXPECT_TRUE(isWholeSavesFile(out));
        }
        EXPECT_EQ(files, s.oldFiles);
        fs::remove(out);
    };
    int calls = 0;
    for (int n = 1;; ++n) {
        const Ended ended = inChild([&] {
            killAtCall(n);
            exportOnce();
        });
        afterStart("killed at call " + std::to_string(n));
        if (ended == Ended::finished) {
            calls = n - 1;
            break;
        }
        ASSERT_LT(n, 10000);
    }
    int64_t exportUs = 0;
    {
        const auto start = Clock::now();
        exportOnce();
        exportUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        fs::remove(out);
    }
    Rng timing(5);
    for (int round = 1; round <= 16; ++round) {
        inChild(exportOnce, timing.between(0, exportUs * 2));
        afterStart("random kill " + std::to_string(round));
    }
    std::printf("export: %d calls that change the folder, one export takes %lld us here\n", calls,
                static_cast<long long>(exportUs));
}

}  // namespace
}  // namespace versario
