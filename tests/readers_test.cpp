// Row readers: the game row, a slot's career read in isolation from the other slots, empty
// columns, and the history hall's order of careers and news.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/codes.h"
#include "data/lang.h"
#include "data/lookcounts.h"
#include "data/readers.h"
#include "rules/slots.h"
#include "testdb.h"

namespace versario {
namespace {

class ReadersTest : public DbTest {};

TEST_F(ReadersTest, GameRowAndFirstStart) {
    EXPECT_FALSE(readGame(db()).exists);
    EXPECT_EQ(currentSlot(db()), 0);
    ensureFirstStartRow(db());
    GameRow g = readGame(db());
    ASSERT_TRUE(g.exists);
    EXPECT_EQ(g.language, "0");  // the number 0 of a first start, which counts as English
    EXPECT_EQ(langFromCode(g.language), Lang::en);
    EXPECT_EQ(g.who, 0);
    EXPECT_EQ(g.id, 0);
    EXPECT_EQ(db().scalarText("SELECT typeof(language) FROM game", ""), "integer");
}

TEST_F(ReadersTest, CareerOfOneSlotOnly) {
    addCareerRow(db(), 1, "Ace");
    addCareerRow(db(), 3, "Zed");
    db().exec("UPDATE data SET cash = 9000000000, followers = 123, popularity = 4.7, label = 5 WHERE who = 3");
    db().exec("UPDATE data SET lp = NULL, collab2 = NULL, nick = NULL WHERE who = 3");

    DataRow d = readData(db(), 3);
    ASSERT_TRUE(d.exists);
    EXPECT_EQ(d.who, 3);
    EXPECT_EQ(d.name, "Zed");
    EXPECT_EQ(d.cash, 9000000000);  // beyond 32 bits
    EXPECT_EQ(d.followers, 123);
    EXPECT_DOUBLE_EQ(d.popularity, 4.7);
    EXPECT_EQ(d.label, 5);
    EXPECT_EQ(d.lp, 0);  // empty columns read as 0 and ""
    EXPECT_EQ(d.collab2, 0);
    EXPECT_EQ(d.nick, "");
    EXPECT_EQ(d.age(), 20);
    EXPECT_EQ(d.level, 2);
    EXPECT_EQ(d.collab3, 0);

    EXPECT_EQ(readData(db(), 1).name, "Ace");
    EXPECT_EQ(readData(db(), 1).cash, 0);
    EXPECT_FALSE(readData(db(), 2).exists);
}

// A save file can hold anything in a column: out of its range, a figure is held to it where it is
// read (the calendar, the looks' catalogues, the status codes), and no value can overflow an int.
TEST_F(ReadersTest, FiguresOutOfTheirRangesAreHeldToThem) {
    const struct {
        const char* assignment;  // test-only literals
        int (*field)(const DataRow&);
        int expected;
    } cases[] = {
        {"week = 49", [](const DataRow& d) { return d.week; }, 48},
        {"week = 0", [](const DataRow& d) { return d.week; }, 1},
        {"week = 2147483647", [](const DataRow& d) { return d.week; }, 48},
        {"week = 9223372036854775807", [](const DataRow& d) { return d.week; }, 48},
        {"week = 12.7", [](const DataRow& d) { return d.week; }, 12},
        {"year = -2147483648", [](const DataRow& d) { return d.year; }, kFirstYear},
        {"year = 2147483648", [](const DataRow& d) { return d.year; }, kLastYear},
        {"year = 1e300", [](const DataRow& d) { return d.year; }, kLastYear},
        {"year = '2031'", [](const DataRow& d) { return d.year; }, 2031},  // a number stored as text
        {"birth = -9223372036854775808", [](const DataRow& d) { return d.birth; }, kFirstYear},
        {"birth = 2147483647, year = -2147483648", [](const DataRow& d) { return d.age(); }, kFirstYear - kLastYear},
        {"deathWeek = -5", [](const DataRow& d) { return d.deathWeek; }, 1},
        {"faceCol = -2147483648", [](const DataRow& d) { return d.faceCol; }, 1},
        {"top = 999", [](const DataRow& d) { return d.top; }, kTopCount},
        {"hairCol = 2147483647", [](const DataRow& d) { return d.hairCol; }, kHairColourCount},
        {"beard = 0", [](const DataRow& d) { return d.beard; }, 1},
        {"jail = 7", [](const DataRow& d) { return codeValue(d.jail); }, codeValue(Career::free)},
        {"jail = -2147483648", [](const DataRow& d) { return codeValue(d.jail); }, codeValue(Career::free)},
        {"sex = 9", [](const DataRow& d) { return codeValue(d.sex); }, codeValue(Sex::man)},
        {"out = 5", [](const DataRow& d) { return d.out; }, kFirstYear},
        {"out = 0, outWeek = 99", [](const DataRow& d) { return d.out + d.outWeek; }, 48},
    };
    for (const auto& c : cases) {
        db().exec("DELETE FROM data");
        addCareerRow(db(), 1, "Range");
        db().exec(std::string("UPDATE data SET ") + c.assignment + " WHERE who = 1");
        const DataRow d = readData(db(), 1);
        ASSERT_TRUE(d.exists) << c.assignment;
        EXPECT_FALSE(d.damaged) << c.assignment;
        EXPECT_EQ(c.field(d), c.expected) << c.assignment;
    }
    // Money, followers, energy and crime points keep their 64 bits: never their low bits, nor
    // held to an int (energy 4294967297 is not 1, nor 2147483647).
    db().exec("UPDATE data SET cash = 9223372036854775807, followers = -9223372036854775808, "
              "weekpoints = 4294967297, crimePoints = -9223372036854775808, crimeLimit = 2147483747 WHERE who = 1");
    const DataRow wide = readData(db(), 1);
    EXPECT_EQ(wide.cash, INT64_MAX);
    EXPECT_EQ(wide.followers, INT64_MIN);
    EXPECT_EQ(wide.weekpoints, 4294967297);
    EXPECT_EQ(wide.crimePoints, INT64_MIN);
    EXPECT_EQ(wide.crimeLimit, 2147483747);
}

// A row whose key figures (the calendar and the death date) are missing is damaged, whatever the
// rest holds; it must never be taken for a career of week 0, year 0 that dies at once.
TEST_F(ReadersTest, ARowWithoutItsKeyFiguresIsDamaged) {
    const char* missing[] = {
        "week = NULL",
        "year = 'twenty twenty'",
        "birth = x'00ff'",
        "deathyear = NULL, deathWeek = NULL",
        "deathWeek = ''",
    };
    for (const char* assignment : missing) {
        db().exec("DELETE FROM data");
        addCareerRow(db(), 1, "Broken");
        db().exec(std::string("UPDATE data SET ") + assignment + " WHERE who = 1");
        const DataRow d = readData(db(), 1);
        EXPECT_TRUE(d.exists) << assignment;
        EXPECT_TRUE(d.damaged) << assignment;
    }
    db().exec("INSERT INTO data (who) VALUES (2)");  // a row of NULLs
    EXPECT_TRUE(readData(db(), 2).damaged);
    addCareerRow(db(), 3, "Whole");
    EXPECT_FALSE(readData(db(), 3).damaged);
}

TEST_F(ReadersTest, SkillsAndStudio) {
    db().exec("INSERT INTO skills VALUES (1, 10, 11, 12, 14)");
    db().exec("INSERT INTO skills VALUES (2, 99, 99, 99, 99)");
    db().exec("INSERT INTO skills VALUES (3, 2147483647, 2147483647, -2147483648, 100)");
    db().exec("INSERT INTO studio VALUES (1, 2, 3, 4, 5, 6, 7.4)");
    SkillsRow s = readSkills(db(), 1);
    ASSERT_TRUE(s.exists);
    EXPECT_EQ(s.selfconfidence, 14);
    EXPECT_DOUBLE_EQ(s.overall(), 11.75);
    StudioRow st = readStudio(db(), 1);
    ASSERT_TRUE(st.exists);
    EXPECT_EQ(st.laptop, 6);
    EXPECT_DOUBLE_EQ(st.quality, 7.4);
    EXPECT_FALSE(readStudio(db(), 2).exists);
    const SkillsRow held = readSkills(db(), 3);  // each held to 0..99, so their sum cannot overflow
    EXPECT_EQ(held.lyrics, kMaxSkill);
    EXPECT_EQ(held.singing, 0);
    EXPECT_EQ(held.selfconfidence, kMaxSkill);
    EXPECT_DOUBLE_EQ(held.overall(), 74.25);
}

TEST_F(ReadersTest, HistoryHall) {
    auto addCareer = [&](int id, const char* name, int jail) {
        db().exec("INSERT INTO dataHistory VALUES (?, ?, 'Birth Name', 1500, 40, 2034, 30, 2070, 12, 'Age', ?, 4, 2)",
                  id, name, jail);
    };
    addCareer(5, "Later id first", 0);
    addCareer(2, "Dead one", 3);
    addCareer(5, "Same id again", 0);

    std::vector<std::string> names;
    for (const auto& h : readHistoryCareers(db())) names.push_back(h.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Later id first", "Dead one", "Same id again"}));

    auto dead = readHistoryCareer(db(), 2);
    ASSERT_TRUE(dead.has_value());
    EXPECT_TRUE(dead->died());
    EXPECT_EQ(dead->cash, 1500);
    EXPECT_EQ(dead->deathWeek, 12);
    EXPECT_EQ(readHistoryCareer(db(), 5)->name, "Same id again");
    EXPECT_FALSE(readHistoryCareer(db(), 9).has_value());
    addCareer(7, "Ended in prison", 2);
    EXPECT_FALSE(readHistoryCareer(db(), 7)->died()) << "prison is not death";
    EXPECT_FALSE(readHistoryCareer(db(), 5)->died());

    // News: id2 in numeric text order, descending; month comes as text or as a number.
    db().exec("INSERT INTO newsHistory VALUES (5, 9, 'nine', '3', 2030)");
    db().exec("INSERT INTO newsHistory VALUES (5, 100, 'hundred', 48, 2033)");
    db().exec("INSERT INTO newsHistory VALUES (5, 10, 'ten', 7, 2031)");
    db().exec("INSERT INTO newsHistory VALUES (2, 500, 'other career', 1, 2020)");
    std::vector<std::string> messages;
    std::vector<int> months;
    for (const auto& n : readHistoryNews(db(), 5)) {
        messages.push_back(n.message);
        months.push_back(n.month);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"hundred", "ten", "nine"}));
    EXPECT_EQ(months, (std::vector<int>{48, 7, 3}));
    EXPECT_TRUE(readHistoryNews(db(), 7).empty());

    // A long list reads where the rows are, in the same order, then the news of some of them.
    const std::vector<int64_t> rows = readHistoryNewsRows(db(), 5);
    ASSERT_EQ(rows.size(), 3u);
    const auto page = readHistoryNewsAt(db(), std::span(rows).subspan(1));
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].message, "ten");
    EXPECT_EQ(page[0].month, 7);
    EXPECT_EQ(page[1].message, "nine");
    EXPECT_TRUE(readHistoryNewsRows(db(), 7).empty());
}

// Every stored number reads as one of its codes; anything else is the harmless first code.
TEST(CodesTest, StoredNumbersReadAsTheirCodes) {
    const struct {
        int64_t stored;
        Career career;
        Sex sex;
        SongState song;
    } cases[] = {
        {0, Career::free, Sex::man, SongState::unreleased},
        {1, Career::free, Sex::man, SongState::released},
        {2, Career::prison, Sex::woman, SongState::feature},
        {3, Career::dead, Sex::man, SongState::unreleased},
        {4, Career::free, Sex::man, SongState::unreleased},
        {-2147483648LL, Career::free, Sex::man, SongState::unreleased},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(careerFromCode(c.stored), c.career) << c.stored;
        EXPECT_EQ(sexFromCode(c.stored), c.sex) << c.stored;
        EXPECT_EQ(songStateFromCode(c.stored), c.song) << c.stored;
    }
}

}  // namespace
}  // namespace versario
