// Two careers ended one after the other through the real binary, with no new career started
// between them: the hall lists both, and each page shows only its own news.
#include <gtest/gtest.h>

#include <string>

#include "data/db.h"
#include "data/readers.h"
#include "e2e.h"

namespace versario {
namespace {

// Plays scripts against one temporary documents folder and checks both what they print and what
// they leave in data.db. Two runs create the careers, news rows are then written straight into the
// database, and a single further run ends both careers and opens their pages in the hall. The
// helpers return script text, and each "scene" line in it prints the current screen's name, so the
// output can be compared as a trace of screens.
std::string newCareer(int slot, const std::string& name) {
    return "tap #play\ntap #slot-" + std::to_string(slot) + "\ntype #1 " + name +
           "\ntap #start\ntap #continue\ntap #accept\nscene\n";
}

// The first two taps on end-career bring up the numbered questions and the third one ends the
// career. The text finishes on the welcome screen, where the next fragment's "tap #play" can
// start, so two of these can be joined.
std::string endCareerIn(int slot) {
    return "tap #play\ntap #slot-" + std::to_string(slot) +
           "\ntap #tab-options\nscene\ntap #end-career\nexpect Are you sure? (1/3)\ntap #end-career\n"
           "expect Are you sure? (2/3)\ntap #end-career\nwait 1100\nscene\n";
}

TEST(CareerEndE2E, TwoCareersEndedInARowEachKeepTheirOwnNewsInTheHall) {
    TempDir docs;
    for (const auto& [slot, name] : {std::pair{2, "Second Star"}, std::pair{1, "First Star"}}) {
        const Played made = playScript(docs.path(), newCareer(slot, name));
        ASSERT_EQ(made.code, 0) << made.err;
        ASSERT_EQ(made.out, "home\n");
    }
    {
        // The inner block destroys this Db before the next run opens the same file.
        Db db((docs.path() / "data.db").string());
        db.exec("INSERT INTO news (who, message, month, year) VALUES (2, 'Second Star drops a hit', 3, 2020)");
        db.exec("INSERT INTO news (who, message, month, year) VALUES (1, 'First Star signs a deal', 5, 2020)");
        // One check covers both inserts, since their return values are not looked at.
        ASSERT_EQ(db.errorCount(), 0) << db.lastError();
    }

    const Played r = playScript(docs.path(), endCareerIn(2) + endCareerIn(1) +
                                                 "tap #history\n"
                                                 "scene\n"
                                                 "expect Second Star\n"
                                                 "expect First Star\n"
                                                 "tap Second Star\n"
                                                 "scene\n"
                                                 "expect SECOND STAR\n"
                                                 "expect Second Star drops a hit\n"
                                                 "expect-no First Star signs a deal\n"
                                                 "tap #back\n"
                                                 "tap First Star\n"
                                                 "expect FIRST STAR\n"
                                                 "expect First Star signs a deal\n"
                                                 "expect-no Second Star drops a hit\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // Each ending prints options and welcomeScreen, then the hall prints history. Only the first
    // career page is followed by "scene", so save appears once.
    EXPECT_EQ(r.out, "options\nwelcomeScreen\noptions\nwelcomeScreen\nhistory\nsave\n");

    Db db((docs.path() / "data.db").string());
    const auto hall = readHistoryCareers(db);
    ASSERT_EQ(hall.size(), 2u);
    EXPECT_NE(hall[0].id, hall[1].id);
    // Both slots must be empty after the endings, and the news table too, although a row was added
    // for each career above.
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM data", -1), 0);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM news", -1), 0);
    EXPECT_EQ(db.errorCount(), 0);
}

}  // namespace
}  // namespace versario
