// Every screen that writes, against a save file that refuses every write: each writing action
// tells the player (the storage alert, or the new-career form's own message), the screen stays
// where it is, and the file is left exactly as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/common.h"
#include "rules/newgame.h"
#include "rules/possessions.h"
#include "rules/reward.h"
#include "rules/songcreation.h"
#include "stagefixture.h"
#include "ui/showcase.h"

namespace versario {
namespace {

// Plays each screen's writing action on a connection that refuses writes, then checks what the
// player is told and that nothing was stored. SetUp gives slot 1 a career with enough cash, songs
// and offers to reach those actions, and a table of cases supplies the scene and the steps. For
// each case the preparing steps run with writes allowed, a snapshot is taken, the action runs
// refused, and the snapshot is compared once writes are allowed again. All the cases in the table
// share one database, so what their preparing steps store stays for the next.
class RefusedWritesTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        allowDbErrors();  // every write below fails on purpose
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        NewCareerForm form;
        form.nickname = "Refused";
        form.death = {2090, 48};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
        // A rating of 30, cash and energy, a feature request, an old hit, a single and an EP waiting.
        for (const char* sql : {
                 "UPDATE skills SET lyrics = 30, flow = 30, singing = 30, selfconfidence = 30 WHERE who = 1",
                 "UPDATE data SET cash = 10000000, weekpoints = 100, popularity = 10, collab1 = 1, collab2 = 0, "
                 "collab3 = 0 WHERE who = 1",
                 "INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                 "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) VALUES "
                 "(1, 'Old Hit', 'Rap', 1, 100, 0, 1.5, '-', 1, '-', 1, 20, 1, 20000, 1, 2020, 0, 3, 20000, 1, 1, 0),"
                 "(1, 'First Single', 'Rap', 1, 100, 0, 1.5, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0),"
                 "(1, 'EP One', 'Rap', 99, 100, 0, 2, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0),"
                 "(1, 'EP Two', 'Rap', 99, 100, 0, 2, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0)",
                 "INSERT INTO albums VALUES (1, 99, 'Night Tape', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"}) {
            // A failed statement ends SetUp with the database's own message, and the test body is
            // then not run, so a broken literal does not show up later as a missing button.
            ASSERT_GE(db().exec(sql), 0) << db().lastError();
        }
        // The first activities on offer (the adverts and the fast-food job).
        const int64_t first = db().scalarInt("SELECT min(id) FROM actions WHERE who = 1", 0);
        // The comparison yields 1 or 0, so ids from first to first + 4 become selected and the
        // rest do not: with first at 1, those are ids 1 to 5.
        db().exec("UPDATE actions SET selected = (id < ?), used = 0 WHERE who = 1", static_cast<long long>(first + 5));
    }
    // The INSERT names no id, so the song is found again by its title, which must stay unique
    // within the slot.
    SongId song(const std::string& title) {
        return SongId{db().scalarInt("SELECT id FROM songs WHERE who = 1 AND title = ?", 0, title)};
    }
    // Raw bytes are compared as well as the dump, since a write can alter the file and still leave
    // the same rows.
    std::string fileBytes() {
        std::ifstream in(documents() / "data.db", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // SQLite applies query_only to this connection alone and still lets it read, so screens can
    // load their rows while their changes fail. It stays on until switched off, so each
    // refuse(true) needs its refuse(false).
    void refuse(bool on) { db().exec(on ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0"); }
};

// One step of a case: "#id" or a text taps it, "wait N" moves the clock, "type #id TEXT" types.
struct Case {
    const char* name;
    const char* scene;
    SceneArgs args;
    std::vector<std::string> before;  // steps with the file still writable (getting to the action)
    std::vector<std::string> action;  // steps with every write refused
    // A storage alert must contain the read-only text, a song alert must match its fixed sentence
    // exactly, and onScreen expects the text on the scene itself with no alert open.
    enum Told { storageAlert, songAlert, onScreen } told = storageAlert;
    const char* reached = nullptr;  // the scene the steps before lead to, when not the one opened
    const char* toldOn = nullptr;   // the scene that tells, when not the one the action is on
    // Runs with writes allowed and before the scene opens, so the scene is built from the changed
    // rows.
    std::function<void(Db&)> prepare = nullptr;
};

TEST_F(RefusedWritesTest, EveryWritingActionOfEveryScreenIsToldAndChangesNothing) {
    const SongId single = song("First Single"), hit = song("Old Hit");
    // The order matters because the database is shared. The car bought for the selling case stays
    // bought, and the new career case moves the game to slot 2, so it comes last.
    const std::vector<Case> cases = {
        {"language", "welcomeScreen", {}, {}, {"#play"}},
        {"slot", "menu", {}, {}, {"#slot-1"}},
        {"looks", "look", {}, {}, {"#accept"}},
        {"stage name", "options", {}, {}, {"#save-nick"}},
        {"end of career", "options", {}, {}, {"#end-career", "#end-career", "#end-career"}},
        {"week", "home", {}, {}, {"#next-week", "wait 340"}, Case::storageAlert, nullptr, "loading"},
        {"activity", "actions", {}, {"#category-right"}, {"JOB (FAST FOOD)"}},
        {"studio upgrade", "studio2", {}, {}, {"#upgrade-micro"}},
        {"buying a car", "vehicles", {}, {}, {"#buy-1"}},
        {"buying a house", "houses", {}, {}, {"#buy-1"}},
        {"new song", "newsong", {0, "", kNewSongMode}, {}, {"#accept", "wait 340"}, Case::songAlert},
        {"song edit", "editname", {.song = single}, {}, {"#accept", "wait 340"}, Case::songAlert},
        {"new album", "newalbum", {}, {}, {"#accept"}},
        {"album name", "editalbum", {.album = AlbumId{99}}, {}, {"#accept"}},
        {"deleting a song", "delete", {}, {"First Single", "First Single"}, {"First Single"}},
        {"deleting an album", "delete", {}, {"Night Tape", "Night Tape"}, {"Night Tape"}},
        {"moving a song", "movesong2", {.song = single}, {}, {"Night Tape"}},
        {"single to album", "sta2", {.song = hit}, {}, {"Night Tape"}},
        {"releasing a single", "releasesingle", {}, {"wait 400"}, {"#accept", "wait 400"}},
        {"releasing an album", "releasealbum", {}, {"wait 400"}, {"#accept", "wait 400"}},
        {"promotion", "promo", {}, {"Old Hit", "wait 400"}, {"#tier-1", "wait 400"}, Case::storageAlert, "promo2"},
        {"music video", "video1", {}, {"Old Hit", "wait 400"}, {"#accept", "wait 400"}, Case::storageAlert, "video2"},
        {"feature", "collab", {}, {"#accept-1", "wait 400", "type #title Guest Verse"}, {"#accept", "wait 400"},
         Case::storageAlert, "collab2"},
        {"label contract", "labels", {}, {"#label-2", "wait 400", "#sign-here"}, {"#accept", "wait 400"},
         Case::storageAlert, "labelsign"},
        {"selling a car", "vehicles", {}, {}, {"#sell-1"}, Case::storageAlert, nullptr, nullptr,
         [](Db& db) {
             const int64_t first = readPossessions(db, 1, Possession::vehicle).items.at(0).id;
             // A failed ASSERT returns from this lambda only, which is why the lambda returns
             // nothing; the case itself goes on.
             ASSERT_EQ(buyPossession(db, 1, Possession::vehicle, first), PossessionResult::done);
         }},
        {"new career", "newgame", {}, {}, {"#start", "wait 200"}, Case::onScreen, nullptr, nullptr,
         [](Db& db) { db.exec("UPDATE game SET who = 2"); }},
    };
    // SetUp stores English as the game's language, so the text to look for is the English one.
    const std::string readOnly = kCommon.get(Lang::en, common::kStorageReadOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) c.prepare(db());
        open(c.scene, c.args);
        const auto run = [&](const std::vector<std::string>& steps) {
            for (const std::string& step : steps) {
                if (step.rfind("wait ", 0) == 0) {
                    wait(std::stod(step.substr(5)));
                } else if (step.rfind("type ", 0) == 0) {
                    // The search starts after "type ", so "type #title Guest Verse" splits at
                    // position 11 into the field "#title" and the text "Guest Verse", which keeps
                    // its own spaces.
                    const size_t space = step.find(' ', 5);
                    TextField* field = stage().findField(step.substr(5, space - 5));
                    ASSERT_NE(field, nullptr) << step;
                    field->text = step.substr(space + 1);
                } else {
                    tap(step);
                }
            }
        };
        run(c.before);
        const std::string scene = c.reached ? c.reached : c.scene;
        // An action played on the wrong screen would prove nothing, so this stops the whole test,
        // later cases included.
        ASSERT_EQ(sceneLine(), scene) << "the action's screen was not reached";
        // Taken after the preparing steps, which may write, and before the refusal, so only the
        // action can make a difference.
        const std::string dump = dumpDatabase(db()), bytes = fileBytes();
        refuse(true);
        run(c.action);
        switch (c.told) {
            case Case::storageAlert:
            case Case::songAlert: {
                EXPECT_EQ(sceneLine(), c.toldOn ? c.toldOn : scene) << "the screen did not stay";
                // Without an open alert there is no message to read, so the case records the
                // failure and leaves the switch, still reaching the lines that allow writes again.
                if (!alerts().isOpen()) {
                    ADD_FAILURE() << "the player was not told";
                    break;
                }
                const std::string& message = alerts().current()->message;
                if (c.told == Case::songAlert)
                    EXPECT_EQ(message, "The song could not be saved. Nothing was spent.");
                else
                    EXPECT_NE(message.find(readOnly), std::string::npos) << message;
                // The message above is a reference into the open alert, so the button is pressed
                // only after its last use.
                EXPECT_TRUE(alerts().press(alerts().current()->buttons.front()));
                break;
            }
            case Case::onScreen: {
                EXPECT_FALSE(alerts().isOpen());
                std::string shown;  // the message may take several lines
                // Joining the lines with spaces restores the blanks where the message was wrapped,
                // so it can be found as one piece.
                for (const std::string& line : texts()) shown += line + " ";
                EXPECT_NE(shown.find(readOnly), std::string::npos) << "the player was not told: " << shown;
                EXPECT_EQ(sceneLine(), scene);
                break;
            }
        }
        refuse(false);
        // Writes are allowed again before this wait, so a write the screen had merely put off
        // would now go through and show up in the comparisons below.
        wait(1000);
        EXPECT_EQ(dumpDatabase(db()), dump) << "the refused write changed the career";
        EXPECT_EQ(fileBytes(), bytes) << "the refused write changed the file";
    }
}

// The reward of an advert is a write too: refused, it says so and changes nothing.
TEST_F(RefusedWritesTest, ARewardTheFileRefusesIsNotCountedAsGiven) {
    const std::string dump = dumpDatabase(db());
    refuse(true);
    for (int kind : {kRewardCash, kRewardEnergy}) {
        const Written given = grantReward(db(), kind, 500);
        EXPECT_FALSE(given) << kind;
        // The cause is checked too, so a reward that failed for another reason does not pass as a
        // refused write.
        EXPECT_EQ(given.failure, StorageFailure::readOnly);
    }
    refuse(false);
    // One comparison after the loop covers both kinds of reward.
    EXPECT_EQ(dumpDatabase(db()), dump);
}

}  // namespace
}  // namespace versario
