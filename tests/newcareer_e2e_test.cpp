// A new career played through the real binary, headless, from the welcome screen: play, the
// first slot, the form filled with type and the arrow pickers, start, the introduction, and on to
// the appearance editor; in English on a small screen and in French on a tall one. What the
// player typed must arrive in data.db exactly as typed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "data/db.h"
#include "data/readers.h"
#include "e2e.h"

namespace versario {
namespace {


// Feeds a script of taps, typing and expectations to the game in a fresh document folder, then
// opens the data.db left there and compares the stored career. The expect lines check the screen
// during the run, while scene and screen lines print to the output, whose exact text shows which
// scenes were passed and in what order. The exit code is asserted first, because the output and
// the database only mean something after a complete run.
TEST(NewCareerE2E, EnglishCareerWithEveryPickerMovedAndAwkwardTexts) {
    TempDir docs;
    // Fields #1 to #4 are stage name, full name, nick and signature, and the rest of each type
    // line is the text, so #3 is emptied. Four steps left take the age from 18 to 14; one step
    // right from 2020, the last year, wraps to 2005.
    const Played r = playScript(docs.path(),
                             "tap #play\n"
                             "tap #slot-1\n"
                             "scene\n"
                             "expect NEW CAREER\n"
                             "expect Young Rapper\n"
                             "expect 18\n"
                             "expect MAN\n"
                             "expect 2020\n"
                             "type #1 Lil \"Quote\" O'Neil\n"
                             "type #2 Robert'); DROP TABLE data; --\n"
                             "type #3 \n"
                             "type #4 L.Q.\n"
                             "tap #age-left\n"
                             "tap #age-left\n"
                             "tap #age-left\n"
                             "tap #age-left\n"
                             "tap #year-right\n"
                             "tap #sex-right\n"
                             "wait 300\n"
                             "expect 14\n"
                             "expect 2005\n"
                             "expect WOMAN\n"
                             "expect-no rapper\n"
                             // The form has no way back: the back key offers to end the app.
                             "key back\n"
                             "expect EXIT\n"
                             "alert NO\n"
                             "wait 50\n"
                             "scene\n"
                             "expect Lil \"Quote\" O'Neil\n"
                             "tap #start\n"
                             "scene\n"
                             "expect Hello Lil \"Quote\" O'Neil!\n"
                             "expect You are just about to start your rapper career\n"
                             "expect Control posthumous career\n"
                             "expect You have 100 energy points per week\n"
                             "expect Good luck!\n"
                             "tap CONTINUE\n"
                             "scene\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The form is printed twice because declining the EXIT alert must leave the player on it, with
    // the typed name still there.
    EXPECT_EQ(r.out, "newgame\nnewgame\nhello\nlook\n");

    // Declared after docs and so destroyed before it, which closes the database before the folder
    // object goes.
    Db db((docs.path() / "data.db").string());
    EXPECT_EQ(readGame(db).who, 1);
    const DataRow d = readData(db, 1);
    ASSERT_TRUE(d.exists);
    EXPECT_EQ(d.name, "Lil \"Quote\" O'Neil");
    // The SQL inside the name must be stored as plain text; the table it names is the one being
    // read here.
    EXPECT_EQ(d.fullname, "Robert'); DROP TABLE data; --");
    // An emptied field stays empty and does not fall back to the default "rapper".
    EXPECT_EQ(d.nick, "");
    EXPECT_EQ(d.signature, "L.Q.");
    EXPECT_EQ(d.year, 2005);
    // The birth year is the starting year less the age: 2005 - 14 = 1991.
    EXPECT_EQ(d.birth, 1991);
    EXPECT_EQ(d.sex, Sex::woman);
    // The death date is drawn at random in the real game, so only its range can be checked: years
    // 2022 to 2090, weeks 1 to 48.
    EXPECT_GE(d.deathyear, 2022);
    EXPECT_LE(d.deathyear, 2090);
    EXPECT_GE(d.deathWeek, 1);
    EXPECT_LE(d.deathWeek, 48);
    EXPECT_EQ(db.errorCount(), 0);
}

TEST(NewCareerE2E, FrenchCareerOnATallScreenRefusesEmojiAndGreetsInFrench) {
    TempDir docs;
    const Played r = playScript(docs.path(),
                             "tap #language-left\n"
                             "wait 300\n"
                             "expect Français\n"
                             "tap #play\n"
                             "tap #slot-1\n"
                             "screen\n"
                             "scene\n"
                             "expect NOUVELLE CARRIÈRE\n"
                             "expect NOM DE SCÈNE\n"
                             "expect HOMME\n"
                             "type #1 MC 🔥Flamme👑\n"
                             "expect MC Flamme\n"
                             "tap #start\n"
                             "scene\n"
                             "expect Salut MC Flamme !\n"
                             "expect Tu as 100 points d'énergie par semaine\n"
                             "expect Bonne chance !\n"
                             "tap CONTINUER\n"
                             "scene\n",
                             "--size 1080x2340");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The content is 320 units wide: 1080 / 320 = 3.375 pixels per unit, and 2340 / 3.375 = 693.3,
    // which is reported as 694.
    EXPECT_EQ(r.out, "content 320x694\nnewgame\nhello\nlook\n");

    Db db((docs.path() / "data.db").string());
    const DataRow d = readData(db, 1);
    // The emoji are dropped one by one and the text around them is kept.
    EXPECT_EQ(d.name, "MC Flamme");
    // Fields and pickers the script never touched keep their defaults, so age 18 in 2020 gives the
    // birth year 2002 below.
    EXPECT_EQ(d.fullname, "John Rap");
    EXPECT_EQ(d.year, 2020);
    EXPECT_EQ(d.birth, 2002);
    EXPECT_EQ(d.sex, Sex::man);
    EXPECT_EQ(readGame(db).language, "fr");
    EXPECT_EQ(db.errorCount(), 0);
}

}  // namespace
}  // namespace versario
