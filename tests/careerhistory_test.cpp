// The hall of finished careers and the page of one career: the list in the order the careers
// ended with the dead marked, the page's facts and death date, its news newest first in numeric
// order, the current language's labels and months, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "stagefixture.h"
#include "ui/listscreen.h"

namespace versario {
namespace {

class CareerHistoryTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 0, 0, 4)");
    }
    void language(const std::string& code) { db().exec("UPDATE game SET language = ?", code); }
    void finished(int id, const std::string& name, const std::string& fullname, int jail) {
        db().exec("INSERT INTO dataHistory (id, name, fullname, cash, followers, year, age, deathyear, deathWeek, "
                  "deathreason, jail, singles, albums) VALUES (?, ?, ?, 1234567, 10, 2034, 32, 2067, 17, 'Age', ?, 5, 2)",
                  id, name, fullname, jail);
    }
    void news(int id, int id2, const std::string& message, int week, int year) {
        db().exec("INSERT INTO newsHistory (id, id2, message, month, year) VALUES (?, ?, ?, ?, ?)", id, id2, message,
                  week, year);
    }
    // Where a text stands in reading order; the end when it is not shown.
    size_t at(const std::string& text) {
        const auto all = texts();
        return static_cast<size_t>(std::find(all.begin(), all.end(), text) - all.begin());
    }
};

TEST_F(CareerHistoryTest, HallListsCareersInTheOrderTheyEndedWithTheDeadMarked) {
    finished(7, "Zed", "Zed Zulu", 3);   // ended first, though its id is higher
    finished(2, "Amy", "Amy Alpha", 0);
    open("history");
    EXPECT_TRUE(sees("Zed [*]"));
    EXPECT_FALSE(sees("Zed"));
    EXPECT_TRUE(sees("Amy"));
    EXPECT_FALSE(sees("Amy [*]"));
    EXPECT_LT(at("Zed [*]"), at("Zed Zulu"));    // the birth name beneath the stage name
    EXPECT_LT(at("Zed Zulu"), at("Amy"));
    EXPECT_LT(at("Amy"), at("Amy Alpha"));
    tap("Amy");
    EXPECT_EQ(sceneLine(), "save");
    EXPECT_TRUE(sees("AMY"));
    EXPECT_FALSE(sees("Death date"));  // alive when the career ended
    tap("#back");
    EXPECT_EQ(sceneLine(), "history");
    tap("#back");
    EXPECT_EQ(sceneLine(), "welcomeScreen");
}

// Forty-letter names with Polish letters: the stage name is set smaller or on two lines with its
// marker whole, and no line of the card comes nearer than its padding to the card's edges.
TEST_F(CareerHistoryTest, HallCardKeepsLongNamesAndTheMarkerInsideItsPadding) {
    const std::string stageName = "Bartłomiej Śmiały z Gęstego Przęsła Wąwóz";
    const std::string birth = "Grzegorz Źdźbło-Świętochowski Grzęźlewicz";
    for (const char* lang : {"en", "pl", "fr"}) {
        SCOPED_TRACE(lang);
        db().exec("DELETE FROM dataHistory");
        language(lang);
        finished(1, stageName, birth, 3);
        finished(2, "Amy", birth + birth, 0);
        open("history");
        const auto lines = texts();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.size() >= 4 && l.compare(l.size() - 4, 4, " [*]") == 0;
        })) << "the marker ends the name, whole";
        ListView* list = nullptr;
        for (const auto& ch : stage().current()->children())
            if (auto* l = dynamic_cast<ListView*>(ch.get())) list = l;
        ASSERT_NE(list, nullptr);
        for (size_t row = 0; row < 2; ++row) {
            ASSERT_NE(list->row(row), nullptr);
            const Node& card = *list->row(row);
            std::function<void(const Node&, float, float)> check = [&](const Node& n, float ox, float oy) {
                if (const auto* label = dynamic_cast<const Label*>(&n)) {
                    EXPECT_GE(oy, 6.f) << label->text();
                    EXPECT_LE(oy + label->h, card.h - 6) << label->text();
                    for (size_t i = 0; i < label->lineCount(); ++i) {
                        const float left = ox + label->lineOrigin(i).x;
                        EXPECT_GE(left, 10.f) << label->lineText(i);
                        EXPECT_LE(left + (label->w - 2 * label->lineOrigin(i).x), card.w - 10) << label->lineText(i);
                        EXPECT_GE(label->size, 9.5f);
                    }
                }
                for (const auto& ch : n.children()) check(*ch, ox + ch->x, oy + ch->y);
            };
            check(card, 0, 0);
        }
    }
}

TEST_F(CareerHistoryTest, CareerPageShowsItsFactsAndItsNewsNewestFirst) {
    finished(3, "Mała Żaba", "Jan Kowalski", 3);
    news(3, 9, "nine", 9, 2021);
    news(3, 10, "ten", 10, 2022);  // 10 is newer than 9 though its text sorts first
    news(3, 2, "two", 2, 2020);
    news(4, 11, "another career", 1, 2030);
    open("save", SceneArgs{3});
    EXPECT_TRUE(sees("MAŁA ŻABA"));
    for (const char* t : {"BACKGROUND INFORMATION", "Birth name", "Jan Kowalski", "Age", "32", "Years active",
                          "2019 - 2034", "Cash", "$1,234,567", "Albums / singles", "2 / 5", "Death date", "May 2067",
                          "HISTORY"})
        EXPECT_TRUE(sees(t)) << t;
    EXPECT_LT(at("ten"), at("nine"));
    EXPECT_LT(at("nine"), at("two"));
    EXPECT_LT(at("ten"), at("March 2022"));
    EXPECT_TRUE(sees("March 2021"));
    EXPECT_FALSE(sees("another career"));
}

TEST_F(CareerHistoryTest, CareerPageFollowsTheLanguageAndShowsTheLastRowOfAnId) {
    finished(5, "First", "Older Row", 3);
    finished(5, "Second", "Newer Row", 3);
    news(5, 1, "Wiadomość", 17, 2050);
    language("pl");
    open("save", SceneArgs{5});
    EXPECT_TRUE(sees("SECOND"));
    EXPECT_FALSE(sees("FIRST"));
    for (const char* t : {"INFORMACJE PODSTAWOWE", "Data śmierci", "Maj 2067", "HISTORIA", "Wiadomość", "Maj 2050"})
        EXPECT_TRUE(sees(t)) << t;
}

}  // namespace
}  // namespace versario
