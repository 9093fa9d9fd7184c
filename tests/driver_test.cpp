// The headless driver as outside checks use it: the real binary, a script on standard input or in
// a file, the output of scene, dump and screen, and the exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e.h"

namespace versario {
namespace {


TEST(Driver, PlaysToTheSlotMenuAndReportsScenesAndTexts) {
    TempDir docs;
    Played r = playScript(docs.path(),
                 "# comments and blank lines are skipped\n\n"
                 "scene\n"
                 "screen\n"
                 "expect \"Versario\"\n"
                 "expect-no Nothing like this\n"
                 "tap #language-right\n"
                 "wait 300\n"
                 "tap #play\n"
                 "scene\n"
                 "dump\n",
                 "", true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("welcomeScreen\ncontent 320x480\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("menu\n"), std::string::npos);
    // A text of a control with an id is printed with the id; Polish was chosen.
    EXPECT_NE(r.out.find("WYBIERZ SLOT"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("#slot-1 New Game"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(docs.path() / "data.db"));
}

// After a week home slides back in over "NEXT WEEK.." (from 500 ms, for 300 ms): a tap on the
// music tab at any moment of the slide lands it and opens the tab, as a finger there would.
TEST(Driver, ATapDuringASlideFindsTheControlOfTheScreenComingIn) {
    for (const int into : {10, 60, 150, 280}) {
        SCOPED_TRACE(testing::Message() << into << " ms into the slide");
        TempDir docs;
        Played r = playScript(docs.path(), kNewCareerScript + "wait 400\ntap #next-week\nwait " +
                                               std::to_string(500 + into) +
                                               "\nscene\nexpect NEXT WEEK..\ntap #tab-third\nscene\nexpect-no NEXT WEEK..\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("home\nthird\n"), std::string::npos) << r.out;
    }
}

TEST(Driver, TheFirstFailingCommandStopsWithItsLine) {
    TempDir docs;
    Played r = playScript(docs.path(), "scene\n\ntap #no-such-button\nscene\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("error: line 3: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "welcomeScreen\n");  // nothing after the failure ran
    for (const char* bad : {"expect Nope\n", "alert YES\n", "frobnicate\n", "wait soon\n", "ad close\n"}) {
        Played b = playScript(docs.path(), bad);
        EXPECT_EQ(b.code, 1) << bad;
        EXPECT_NE(b.err.find("error: line 1: "), std::string::npos) << bad << b.err;
    }
    // A wait must be a finite number of milliseconds under a day: infinity would never return.
    for (const char* bad : {"inf", "-inf", "nan", "1e300", "86400000", "-1", "0x10"}) {
        Played b = playScript(docs.path(), std::string("wait 10\nwait ") + bad + "\nscene\n");
        EXPECT_EQ(b.code, 1) << bad;
        EXPECT_NE(b.err.find("error: line 2: wait needs"), std::string::npos) << bad << b.err;
        EXPECT_EQ(b.out, "") << bad;
    }
}

TEST(Driver, ExitDialogAndSizes) {
    TempDir docs;
    Played r = playScript(docs.path(), "key back\nexpect EXIT\nalert NO\nscene\nkey back\nalert YES\nscene\n",
                 "--size 1080x2340 --seed 7");
    EXPECT_EQ(r.code, 0) << r.err;
    // YES ends the app: the last scene command never ran.
    EXPECT_EQ(r.out, "welcomeScreen\n");
    Played s = playScript(docs.path(), "screen\n", "--size 1536x2048");
    EXPECT_EQ(s.out, "content 360x480\n");
}

TEST(Driver, ShotWritesAPngOfTheFrame) {
    TempDir docs;
    const auto png = docs.path() / "welcome.png";
    Played r = playScript(docs.path(), "shot " + png.string() + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream f(png, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(Driver, BadOptionsAreRefusedWithUsage) {
    TempDir docs;
    Played r = playScript(docs.path(), "", "--size huge");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--size"), std::string::npos);
}

}  // namespace
}  // namespace versario

namespace versario {
namespace {

// A file only the full check finds damaged, after a run that did not end cleanly: the check runs
// beside the game, and a script's next command after the first screen sees its verdict whatever
// the machine's speed: the same question, nothing written.
TEST(Driver, AScriptSeesTheVerdictOfTheFullCheckBesideTheGame) {
    TempDir docs;
    Played made = playScript(docs.path(), "tap #play\ntap #slot-1\ntype #1 Checked Later\ntap #start\n");
    ASSERT_EQ(made.code, 0) << made.err;
    hiddenStaleIndex(docs.path() / "data.db");
    std::ofstream(docs.path() / "versario.lock", std::ios::trunc).flush();  // no note of a clean end
    std::ifstream in(docs.path() / "data.db", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    Played seen = playScript(docs.path(), "scene\nexpect SAVE FILE DAMAGED\nalert QUIT\n");
    EXPECT_EQ(seen.code, 0) << seen.err;
    EXPECT_EQ(seen.out, "welcomeScreen\n") << "the first screen did not wait for the check";
    std::ifstream after(docs.path() / "data.db", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), before);
}

TEST(Driver, DamagedSaveIsKeptAsideOnlyWhenThePlayerAgrees) {
    TempDir docs;
    const std::string garbage = "this is not a database, it is a half-copied file";
    std::ofstream(docs.path() / "data.db") << garbage;
    // Declining quits and changes nothing.
    Played no = playScript(docs.path(), "expect SAVE FILE DAMAGED\nalert QUIT\nscene\n");
    EXPECT_EQ(no.code, 0) << no.err;
    EXPECT_EQ(no.out, "");
    std::ifstream same(docs.path() / "data.db");
    std::string kept((std::istreambuf_iterator<char>(same)), {});
    EXPECT_EQ(kept, garbage);
    // Agreeing keeps it under a dated name and starts a fresh file.
    Played yes = playScript(docs.path(), "alert NEW SAVE\nscene\n");
    EXPECT_EQ(yes.code, 0) << yes.err;
    EXPECT_EQ(yes.out, "welcomeScreen\n");
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(docs.path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("data-damaged-", 0) == 0) {
            ++aside;
            std::ifstream f(e.path());
            std::string content((std::istreambuf_iterator<char>(f)), {});
            EXPECT_EQ(content, garbage);
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST(Driver, AFolderThatCannotBeWrittenIsSaidInOneSentence) {
    TempDir docs;
    std::ofstream(docs.path() / "plain-file") << "x";
    const auto impossible = docs.path() / "plain-file" / "saves";
    Played r = playScript(impossible, "expect CANNOT SAVE\nalert OK\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace versario
