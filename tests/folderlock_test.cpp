// One game per documents folder: the folder's lock, a second game started on a folder that is
// open (the real binary, twice), and new careers started on one slot by several games at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "data/readers.h"
#include "e2e.h"
#include "platform/folderlock.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/slots.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    auto first = std::make_unique<FolderLock>(dir.path().string());
    EXPECT_EQ(first->status(), FolderLock::Status::held);
    EXPECT_EQ(FolderLock(dir.path().string()).status(), FolderLock::Status::inUse);
    first.reset();
    EXPECT_EQ(FolderLock(dir.path().string()).status(), FolderLock::Status::held);
    // A folder that cannot exist gives no lock; the save file's checks then report the folder.
    std::ofstream(dir.path() / "plain-file") << "x";
    EXPECT_EQ(FolderLock((dir.path() / "plain-file" / "saves").string()).status(), FolderLock::Status::noLock);
}

// The lock file deleted, or deleted and made again, while a game holds the folder: a second game
// is still kept out, and the folder opens once the first one ends.
TEST(FolderLock, DeletingTheLockFileLetsNoSecondGameIn) {
    for (const bool madeAgain : {false, true}) {
        SCOPED_TRACE(madeAgain ? "made again" : "deleted");
        TempDir dir;
        auto first = std::make_unique<FolderLock>(dir.path().string());
        ASSERT_EQ(first->status(), FolderLock::Status::held);
        ASSERT_TRUE(fs::remove(dir.path() / kLockFileName));
        if (madeAgain) std::ofstream(dir.path() / kLockFileName) << "";
        EXPECT_EQ(FolderLock(dir.path().string()).status(), FolderLock::Status::inUse);
        first.reset();
        EXPECT_EQ(FolderLock(dir.path().string()).status(), FolderLock::Status::held);
    }
}

// Every file of the folder with its contents.
std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        out[e.path().filename().string()] = ss.str();
    }
    return out;
}

// A game that keeps running, headless, reading its commands as they are sent.
class RunningGame {
public:
    RunningGame(const fs::path& docs, const fs::path& out) : out_(out) {
        const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + VERSARIO_BINARY +
                                " --headless --data-dir '" + docs.string() + "' > '" + out.string() + "' 2>&1";
        pipe_ = popen(cmd.c_str(), "w");
    }
    ~RunningGame() { finish(); }
    void send(const std::string& commands) {
        std::fputs(commands.c_str(), pipe_);
        std::fflush(pipe_);
    }
    // Waits until the game has printed text (a scene line), so it surely holds the folder.
    bool printed(const std::string& text) {
        for (int i = 0; i < 400; ++i) {
            std::ifstream f(out_);
            std::stringstream ss;
            ss << f.rdbuf();
            if (ss.str().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    int finish() {
        if (!pipe_) return code_;
        const int status = pclose(pipe_);
        pipe_ = nullptr;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }

private:
    fs::path out_;
    FILE* pipe_ = nullptr;
    int code_ = -1;
};

TEST(FolderLockE2E, ASecondGameOnAnOpenFolderSaysSoAndTouchesNothing) {
    TempDir docs, scratch;
    // A career in slot 1, made by an earlier run.
    Played made = playScript(docs.path(), "tap #play\ntap #slot-1\ntype #1 First Window\ntap #start\n");
    ASSERT_EQ(made.code, 0) << made.err;

    RunningGame first(docs.path(), scratch.path() / "first.txt");
    first.send("tap #play\ntap #slot-1\nscene\n");
    ASSERT_TRUE(first.printed("home")) << "the first game did not reach its home screen";
    const auto before = folderContents(docs.path());

    // The second start on the same folder: one sentence, exit code 2, nothing run or written.
    Played second = playScript(docs.path(), "scene\ntap #play\ntap #slot-1\nexpect NEW CAREER\n");
    EXPECT_EQ(second.code, 2) << second.err;
    EXPECT_NE(second.err.find("already open"), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(folderContents(docs.path()), before);

    // The first game plays on; once it has ended, the folder opens again.
    first.send("tap #next-week\nwait 1200\nscene\n");
    EXPECT_EQ(first.finish(), 0);
    Played third = playScript(docs.path(), "tap #play\ntap #slot-1\nexpect First Window\n");
    EXPECT_EQ(third.code, 0) << third.err;
    Db db((docs.path() / "data.db").string());
    EXPECT_EQ(readData(db, 1).week, 2) << "the first game's week is on disk";
}

// Several games (not through the folder's lock: straight on the file) start a career on one slot
// at the same moment: the slot is checked inside each one's transaction, so one career is made.
TEST(NewGameTogether, GamesStartingOnOneSlotAtOnceMakeOneCareer) {
    TestDb t;
    ensureFirstStartRow(t.db());
    t.close();
    constexpr int kGames = 8;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kGames; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            int result = 9;
            try {
                Db db(t.dbPath().string());
                Rng rng(static_cast<uint64_t>(40 + i));
                char c;
                if (read(go[0], &c, 1) != 1) _exit(8);
                result = static_cast<int>(NewGame(db, 1, Lang::en, NewCareerForm{}, rng).result);
            } catch (...) {
            }
            _exit(result);
        }
        children.push_back(pid);
    }
    close(go[0]);
    const std::string start(kGames, 'x');
    ASSERT_EQ(write(go[1], start.data(), start.size()), static_cast<ssize_t>(start.size()));
    close(go[1]);
    std::map<int, int> results;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ++results[WIFEXITED(status) ? WEXITSTATUS(status) : -1];
    }
    EXPECT_EQ(results[static_cast<int>(NewGameResult::ok)], 1);
    EXPECT_EQ(results[static_cast<int>(NewGameResult::ok)] + results[static_cast<int>(NewGameResult::slotTaken)] +
                  results[static_cast<int>(NewGameResult::storageFailure)],
              kGames);

    Db db(t.dbPath().string());
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM data WHERE who = 1", -1), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM skills WHERE who = 1", -1), 1);
    EXPECT_EQ(readGame(db).id, 1) << "the career counter counts one career";
}

}  // namespace
}  // namespace versario
