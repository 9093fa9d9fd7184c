// The start-up sequence and the advertising event handler: the welcome screen opens, one unit of
// each kind is loaded, and a finished rewarded video credits cash or energy and rebuilds the
// weekly-activities screen.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/game.h"
#include "data/savefile.h"
#include "data/readers.h"
#include "platform/scripted.h"
#include "rules/newgame.h"
#include "rules/slots.h"
#include "testdb.h"
#include "ui/canvas.h"
#include "ui/widgets.h"

namespace versario {
namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        canvas = std::make_unique<Canvas>(renderer, VERSARIO_SOURCE_ASSETS);
        textContext().canvas = canvas.get();
        textContext().scale = 2;
        options.headless = true;
        options.dataDir = docs.path().string();
        options.adsReady = true;
        game = std::make_unique<Game>(options, ContentArea{320, 480}, audio, alerts, picker, true);
        ASSERT_TRUE(game->start());
        game->stage().tick(0);
    }
    void TearDown() override {
        game.reset();
        textContext().canvas = nullptr;
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    TempDir docs;
    Options options;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Canvas> canvas;
    ScriptedAudio audio;
    ScriptedAlerts alerts{[this](std::function<void()> fn) { game->stage().clock().after(0, std::move(fn)); }};
    ScriptedPicker picker;
    std::unique_ptr<Game> game;
};

TEST_F(StartupTest, OpensTheWelcomeScreenWithOneOfEachAdvertisementLoaded) {
    EXPECT_EQ(game->stage().sceneLine(), "welcomeScreen");
    EXPECT_TRUE(game->ads().isLoaded(AdUnit::Interstitial));
    EXPECT_TRUE(game->ads().isLoaded(AdUnit::Rewarded));
    // A closed interstitial is followed by the next one.
    ASSERT_TRUE(game->ads().show(AdUnit::Interstitial));
    EXPECT_FALSE(game->ads().isLoaded(AdUnit::Interstitial));
    game->ads().close();
    game->stage().tick(0);
    EXPECT_TRUE(game->ads().isLoaded(AdUnit::Interstitial));
}

// A clean end leaves its note for the next start; a file changed after it (here an index that lost
// its rows, which only the full check finds) is checked in full and told as damaged, as is a file
// whose last run left no note.
TEST_F(StartupTest, AFileChangedAfterACleanEndGetsTheFullCheck) {
    game.reset();
    const auto docsPath = docs.path();
    {
        std::ifstream lock(docsPath / kLockFileName);
        std::string note((std::istreambuf_iterator<char>(lock)), std::istreambuf_iterator<char>());
        EXPECT_EQ(note, cleanEndNote(docsPath));
    }
    {
        SQLite::Database raw((docsPath / kSaveFileName).string(), SQLite::OPEN_READWRITE);
        raw.exec("INSERT INTO songs (who, title, released, year, month) VALUES (1, 'a', 1, 2020, 1)");
        raw.exec("PRAGMA writable_schema = ON");
        raw.exec("UPDATE sqlite_master SET sql = 'CREATE INDEX songsReleasedByDate ON songs (who, title)' "
                 "WHERE name = 'songsReleasedByDate'");
    }
    game = std::make_unique<Game>(options, ContentArea{320, 480}, audio, alerts, picker, true);
    ASSERT_TRUE(game->start());
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->title, "SAVE FILE DAMAGED");
}

// After a run that did not end cleanly the first screen does not wait for the full check: it runs
// beside the game, the first write waits for its verdict, and a file it finds damaged is told as
// at the start with nothing written to it. A game that ends before the verdict leaves no note of
// a clean end, so the next start checks in full again.
TEST_F(StartupTest, AfterAnUncleanEndTheFullCheckRunsBesideTheGame) {
    const auto docsPath = docs.path();
    const auto file = docsPath / kSaveFileName;
    const auto readAll = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto startUnclean = [&] {
        game.reset();
        std::ofstream(docsPath / kLockFileName, std::ios::trunc).flush();  // as a kill leaves it
        game = std::make_unique<Game>(options, ContentArea{320, 480}, audio, alerts, picker, true);
        EXPECT_TRUE(game->start());
        game->stage().tick(0);
    };
    const auto note = [&] {
        std::ifstream lock(docsPath / kLockFileName);
        return std::string((std::istreambuf_iterator<char>(lock)), std::istreambuf_iterator<char>());
    };

    // A whole file: the welcome screen at once, writes once the verdict is in, and a clean end.
    startUnclean();
    EXPECT_EQ(game->stage().sceneLine(), "welcomeScreen");
    EXPECT_FALSE(alerts.current());
    ASSERT_TRUE(game->stage().services().db);
    EXPECT_EQ(selectSlot(game->stage().db(), 1).ok, true) << "the first write waits for the verdict";
    game->settleSaveCheck();
    EXPECT_FALSE(alerts.current());
    EXPECT_EQ(game->stage().sceneLine(), "welcomeScreen");
    game.reset();
    EXPECT_EQ(note(), cleanEndNote(docsPath));

    // Ended before its verdict: no note of a clean end.
    startUnclean();
    game.reset();
    EXPECT_EQ(note(), "");

    // A file only the full check finds damaged: nothing written before or after the verdict, and
    // the same question as at the start, over the screen the player was on.
    {
        Db db(file.string());
        addCareerRow(db, 1, "Kept");
    }
    hiddenStaleIndex(file);
    const std::string before = readAll();
    startUnclean();
    EXPECT_EQ(game->stage().sceneLine(), "welcomeScreen");
    ASSERT_TRUE(game->stage().services().db);
    EXPECT_FALSE(selectSlot(game->stage().db(), 2).ok) << "a write the verdict refuses";
    game->settleSaveCheck();
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->title, "SAVE FILE DAMAGED");
    EXPECT_EQ(game->stage().sceneLine(), "welcomeScreen");
    EXPECT_FALSE(selectSlot(game->stage().db(), 1).ok) << "nor after it";
    EXPECT_EQ(readAll(), before);
    // Keeping it aside starts a fresh file, and the welcome screen opens on it.
    ASSERT_TRUE(alerts.press("NEW SAVE"));
    game->stage().tick(0);
    EXPECT_EQ(game->stage().sceneLine(), "welcomeScreen");
    ASSERT_TRUE(game->stage().services().db);
    EXPECT_EQ(readData(game->stage().db(), 1).exists, false);
}

TEST_F(StartupTest, RewardCreditsCashOrEnergyAndRebuildsTheActivities) {
    Stage& stage = game->stage();
    Db& db = stage.db();
    ensureFirstStartRow(db);
    NewCareerForm form;
    Rng rng(3);
    form.death = drawDeathDate(rng);
    ASSERT_EQ(NewGame(db, 1, Lang::en, form, rng), NewGameResult::ok);
    selectSlot(db, 1);
    stage.open("actions");
    ASSERT_EQ(stage.sceneLine(), "actions");
    auto shows = [&stage](const std::string& text) {
        for (const auto& l : stage.visibleLines())
            if (l.text == text) return true;
        return false;
    };
    EXPECT_TRUE(shows("$0"));

    stage.rewardType = 1;
    stage.rewardAmount = 150;
    ASSERT_TRUE(game->ads().show(AdUnit::Rewarded));
    game->ads().playToEndAndClose();
    stage.tick(0);
    EXPECT_EQ(readData(db, 1).cash, 150);
    EXPECT_EQ(stage.sceneLine(), "actions");
    EXPECT_TRUE(shows("$150")) << "the activities screen is built anew and shows the reward";

    stage.rewardType = 2;
    ASSERT_TRUE(game->ads().show(AdUnit::Rewarded));
    game->ads().playToEndAndClose();
    stage.tick(0);
    EXPECT_EQ(readData(db, 1).weekpoints, 110) << "energy rises by 10, even above 100";
    EXPECT_TRUE(shows("110"));
    EXPECT_EQ(readData(db, 1).cash, 150);

    stage.rewardType = 9;  // anything else grants nothing
    ASSERT_TRUE(game->ads().show(AdUnit::Rewarded));
    game->ads().playToEndAndClose();
    stage.tick(0);
    EXPECT_EQ(readData(db, 1).weekpoints, 110);
    EXPECT_EQ(db.errorCount(), 0);
}

}  // namespace
}  // namespace versario
