// The new-career form and the introduction on the headless stage: the starting values, the
// pickers' wrap-around, texts stored exactly as typed (quotes, diacritics, empty), emoji refused,
// the death date drawn when the form opens, a full disk, and the greeting of each new career
// before the appearance editor.
#include "data/common.h"
#include "data/readers.h"
#include "rules/newgame.h"
#include "rules/slots.h"
#include "stagefixture.h"

namespace versario {
namespace {

class NewCareerTest : public StageTest {
protected:
    // The form for slot, as the slot menu leaves it: the slot stored, the language chosen.
    void openForm(int slot = 1, Lang lang = Lang::en) {
        ensureFirstStartRow(db());
        storeLanguage(db(), lang);
        selectSlot(db(), slot);
        open("newgame");
        ASSERT_EQ(sceneLine(), "newgame");
    }
    TextField& field(int n) {
        TextField* f = stage().findField("#" + std::to_string(n));
        if (!f) throw std::runtime_error("no text field #" + std::to_string(n));
        return *f;
    }
    void tapTimes(const std::string& target, int times) {
        for (int i = 0; i < times; ++i) tap(target);
        wait(300);
    }
};

TEST_F(NewCareerTest, UntouchedFormStartsTheDefaultCareerAndGreetsIt) {
    openForm();
    for (const char* text : {"Young Rapper", "John Rap", "rapper", "Rapper", "18", "MAN", "2020"})
        EXPECT_TRUE(sees(text)) << text;
    // The death date is drawn as the form opens, before the start draws anything.
    rng().pushInt(5);   // crime limit
    rng().pushInt(10);  // lyrics
    tap("#start");
    EXPECT_EQ(sceneLine(), "hello");
    const DataRow d = readData(db(), 1);
    ASSERT_TRUE(d.exists);
    EXPECT_EQ(d.name, "Young Rapper");
    EXPECT_EQ(d.fullname, "John Rap");
    EXPECT_EQ(d.nick, "rapper");
    EXPECT_EQ(d.signature, "Rapper");
    EXPECT_EQ(d.year, 2020);
    EXPECT_EQ(d.birth, 2002);
    EXPECT_EQ(d.sex, Sex::man);
    EXPECT_EQ(d.week, 1);
    EXPECT_EQ(d.weekpoints, 100);
    EXPECT_EQ(d.crimeLimit, 5);
    EXPECT_EQ(readSkills(db(), 1).lyrics, 10);
    EXPECT_TRUE(sees("Hello Young Rapper!"));
    EXPECT_TRUE(sees("You have 100 energy points per week"));
    EXPECT_TRUE(sees("Conquer Hot 100"));
    // On to the appearance editor; the introduction is not kept.
    tap("#continue");
    EXPECT_EQ(sceneLine(), "look");
}

TEST_F(NewCareerTest, DeathDateIsDrawnAgainEachTimeTheFormOpens) {
    rng().pushInt(70);  // 2090
    rng().pushInt(48);
    openForm();
    open("welcomeScreen");
    rng().pushInt(2);  // 2022
    rng().pushInt(1);
    open("newgame");
    tap("#start");
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.deathyear, 2022);
    EXPECT_EQ(d.deathWeek, 1);
}

TEST_F(NewCareerTest, PickersWrapAtBothEndsAndFeedTheCareer) {
    openForm();
    // Age: 18 down to 14, then past the first value to the last.
    tapTimes("#age-left", 4);
    EXPECT_TRUE(sees("14"));
    tapTimes("#age-left", 1);
    EXPECT_TRUE(sees("50"));
    tapTimes("#age-right", 1);
    EXPECT_TRUE(sees("14"));
    // Year: 2020 is the last, so one step right wraps to 2005, and back.
    tapTimes("#year-right", 1);
    EXPECT_TRUE(sees("2005"));
    tapTimes("#year-left", 1);
    EXPECT_TRUE(sees("2020"));
    tapTimes("#year-left", 15);
    EXPECT_TRUE(sees("2005"));
    // Sex: two values, either arrow swaps them.
    tapTimes("#sex-right", 1);
    EXPECT_TRUE(sees("WOMAN"));
    tapTimes("#sex-right", 1);
    EXPECT_TRUE(sees("MAN"));
    tapTimes("#sex-left", 1);
    EXPECT_TRUE(sees("WOMAN"));
    tap("#start");
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.year, 2005);
    EXPECT_EQ(d.birth, 1991);
    EXPECT_EQ(d.sex, Sex::woman);
    EXPECT_GE(d.deathyear, 2022);
    EXPECT_LE(d.deathyear, 2090);
}

TEST_F(NewCareerTest, TextsAreStoredExactlyAsTyped) {
    openForm(2, Lang::pl);
    // The four fields in reading order, as the headless driver's type #N fills them.
    field(1).setTyped("O'Brien \"Big\" Żółć");
    field(2).setTyped("Robert'); DROP TABLE data; --");
    field(3).setTyped("");
    field(4).setTyped("  spaced  ");
    EXPECT_TRUE(sees("O'Brien \"Big\" Żółć"));
    tap("#start");
    ASSERT_EQ(sceneLine(), "hello");
    const DataRow d = readData(db(), 2);
    EXPECT_EQ(d.name, "O'Brien \"Big\" Żółć");
    EXPECT_EQ(d.fullname, "Robert'); DROP TABLE data; --");
    EXPECT_EQ(d.nick, "");
    EXPECT_EQ(d.signature, "  spaced  ");
    EXPECT_TRUE(sees("Cześć O'Brien \"Big\" Żółć!"));
}

TEST_F(NewCareerTest, KeyboardTypingGoesToTheTappedFieldAndEmojiAreRefused) {
    openForm();
    render();  // places the nodes, as the first frame does
    TextField& nickname = field(1);
    const Rect r = nickname.worldBounds();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    stage().pointerDown(centre);
    stage().pointerUp(centre);
    EXPECT_TRUE(nickname.focused);
    for (int i = 0; i < 6; ++i) stage().backspace();  // "Young Rapper" -> "Young "
    stage().textInput("MC🔥");
    stage().textInput("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8E\xA4");  // a joined emoji sequence
    stage().textInput("ż");
    EXPECT_EQ(nickname.text, "Young MCż");
    // Return hands the keyboard back; typing then goes nowhere.
    stage().submitText();
    EXPECT_FALSE(nickname.focused);
    stage().textInput("x");
    EXPECT_EQ(nickname.text, "Young MCż");
    // The driver's type obeys the same rule.
    field(2).setTyped("J\xE2\x9C\xA8hn 👑Rap");
    EXPECT_EQ(field(2).text, "Jhn Rap");
    tap("#start");
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.name, "Young MCż");
    EXPECT_EQ(d.fullname, "Jhn Rap");
}

TEST_F(NewCareerTest, FullDiskIsToldAndTheFormKeepsItsValues) {
    allowDbErrors();
    openForm(1, Lang::de);
    field(1).setTyped("Kein Platz");
    tapTimes("#age-right", 2);
    // Small pages, and a file that may not grow by a single one: the career cannot be written.
    db().exec("PRAGMA page_size = 512");
    db().exec("VACUUM");
    const int64_t pages = db().scalarInt("PRAGMA page_count", 0);
    db().scalarInt("PRAGMA max_page_count = " + std::to_string(pages), 0);
    tap("#start");
    wait(200);
    EXPECT_EQ(sceneLine(), "newgame");
    // One sentence, wrapped over the lines the banner needs.
    std::string shown;
    for (const std::string& line : texts()) shown += line + " ";
    EXPECT_NE(shown.find(kCommon.get(Lang::de, common::kStorageFull)), std::string::npos)
        << shown;
    EXPECT_TRUE(sees("Kein Platz"));
    EXPECT_TRUE(sees("20"));
    EXPECT_FALSE(readData(db(), 1).exists);
    // Once there is room again the same form starts the career as it stands.
    db().scalarInt("PRAGMA max_page_count = 1000000", 0);
    tap("#start");
    EXPECT_EQ(sceneLine(), "hello");
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.name, "Kein Platz");
    EXPECT_EQ(d.birth, 2000);
    EXPECT_TRUE(sees("Hallo Kein Platz!"));
}

TEST_F(NewCareerTest, ASecondCareerIsGreetedByItsOwnName) {
    openForm(1);
    field(1).setTyped("First Star");
    tap("#start");
    EXPECT_TRUE(sees("Hello First Star!"));
    // Back through the slot menu to slot 2, in the same run.
    open("menu");
    tap("#slot-2");
    ASSERT_EQ(sceneLine(), "newgame");
    field(1).setTyped("Second Star");
    tap("#start");
    EXPECT_TRUE(sees("Hello Second Star!"));
    EXPECT_FALSE(sees("Hello First Star!"));
    EXPECT_EQ(readGame(db()).id, 2);
}

TEST_F(NewCareerTest, ASlotFilledBehindTheMenusBackIsNotOverwritten) {
    openForm(1);
    NewCareerForm other;
    other.nickname = "Already Here";
    ASSERT_EQ(NewGame(db(), 1, Lang::en, other, rng()), NewGameResult::ok);
    field(1).setTyped("Newcomer");
    tap("#start");
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->message, "This slot already holds a career.");
    alerts().press("OK");
    wait(0);
    EXPECT_EQ(sceneLine(), "menu");
    EXPECT_EQ(readData(db(), 1).name, "Already Here");
}

}  // namespace
}  // namespace versario
