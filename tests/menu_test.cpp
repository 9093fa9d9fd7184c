// The save-slot menu on the headless stage: "New Game" in English for empty slots whatever the
// language, a career's stage name, where each slot leads and which slot it stores, the repairs
// made as the menu opens, and the way back.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/readers.h"
#include "rules/newgame.h"
#include "rules/slots.h"
#include "stagefixture.h"

namespace versario {
namespace {

class MenuTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ensureFirstStartRow(db());
    }
    void career(int slot, const std::string& name) {
        NewCareerForm form;
        form.nickname = name;
        ASSERT_EQ(NewGame(db(), slot, Lang::en, form, rng()), NewGameResult::ok);
    }
    long count(const std::string& sql, int slot) { return static_cast<long>(db().scalarInt(sql, 0, slot)); }
};

// A stage name of a megabyte written into the file: the menu reads only its head and shows it cut,
// and the name stays in the file as it was.
TEST_F(MenuTest, AHugeNameIsReadOnlyAsFarAsItIsShown) {
    career(2, "Short");
    const std::string huge = "Mega" + std::string(1 << 20, 'a');
    db().exec("UPDATE data SET name = ? WHERE who = 2", huge);
    EXPECT_EQ(readSlots(db())[1].name.size(), static_cast<size_t>(kSlotNameRead));
    open("menu");
    int nameLines = 0;
    bool cut = false;
    for (const std::string& line : texts()) {
        if (line.find("aaaa") == std::string::npos) continue;
        ++nameLines;
        cut = cut || line.ends_with("…");
    }
    EXPECT_TRUE(cut);
    EXPECT_LE(nameLines, 2) << "the name stays within its slot";
    EXPECT_EQ(readData(db(), 2).name, huge);
}

TEST_F(MenuTest, EmptySlotsReadNewGameInEnglishAndLeadToTheForm) {
    storeLanguage(db(), Lang::pl);
    open("menu");
    const auto all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "New Game"), 3);
    tap("#slot-2");
    EXPECT_EQ(sceneLine(), "newgame");
    EXPECT_EQ(readGame(db()).who, 2);
    EXPECT_EQ(count("SELECT count(*) FROM actions WHERE who = ?", 2), 0) << "an empty slot gets no repair rows";
}

TEST_F(MenuTest, ACareerShowsItsStageNameAndLeadsHome) {
    career(3, "Trzecia \"Gwiazda\"");
    storeLanguage(db(), Lang::en);
    open("menu");
    EXPECT_TRUE(sees("Trzecia \"Gwiazda\""));
    const auto all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "New Game"), 2);
    tap("#slot-3");
    EXPECT_EQ(sceneLine(), "home");
    EXPECT_EQ(readGame(db()).who, 3);
}

TEST_F(MenuTest, OpeningTheMenuRepairsOldCareersOnceAndBackLeadsToTheWelcomeScreen) {
    career(1, "Old Timer");
    db().exec("DELETE FROM actions WHERE who = 1 AND category = 7");
    db().exec("DELETE FROM jail WHERE who = 1");
    db().exec("DELETE FROM albums WHERE who = 1 AND id = 1");
    open("menu");
    EXPECT_EQ(count("SELECT count(*) FROM actions WHERE who = ? AND category = 7 AND name = 'BAIL'", 1), 1);
    EXPECT_EQ(count("SELECT count(*) FROM jail WHERE who = ?", 1), 1);
    EXPECT_EQ(count("SELECT count(*) FROM albums WHERE who = ? AND id = 1 AND name = 'Single' AND label = 0", 1), 1);
    tap("#back");
    EXPECT_EQ(sceneLine(), "welcomeScreen");
    tap("#play");
    EXPECT_EQ(sceneLine(), "menu");
    EXPECT_EQ(count("SELECT count(*) FROM actions WHERE who = ? AND category = 7", 1), 1) << "repaired once only";
    EXPECT_EQ(count("SELECT count(*) FROM jail WHERE who = ?", 1), 1);
}

}  // namespace
}  // namespace versario
