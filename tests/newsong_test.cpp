// The song-creation screen: what it shows in both modes, the pickers and the running cost, the
// figure that shakes for each refusal, the genre picker's reset, and the messages of prison and
// death; a recorded song holds what the screen showed.
#include <string>

#include "data/readers.h"
#include "rules/newgame.h"
#include "rules/slots.h"
#include "rules/songcreation.h"
#include "stagefixture.h"
#include "ui/node.h"
#include "ui/theme.h"

namespace versario {
namespace {

// Drives the song form through taps on a staged screen and checks the figures shown against the
// rows it leaves in the database. SetUp starts a career in slot 1 with known cash and week points,
// and the helpers write to or count that slot. A test may change the career with setData, then
// opens the form in one of its two modes, taps the pickers and calls press. It then compares
// labels, the songs table and the data row. Changes to the data row belong before the opening, as
// the tests set them before the form is built.
class NewSongScreen : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        ensureFirstStartRow(db());
        storeLanguage(db(), Lang::en);
        NewCareerForm form;
        form.nickname = "Kay Test";
        form.death = drawDeathDate(rng());
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, rng()), NewGameResult::ok);
        selectSlot(db(), 1);
        // Has to follow NewGame: an UPDATE that matches no row changes nothing and raises no
        // error. Later checks count from these amounts, such as 25000 - 700.
        setData("cash = 25000, weekpoints = 100");
        // The screen leads on to the music tab once it exists.
        stage().strict = sceneRegistry().count("third") > 0;
    }
    // Sets just the columns named, so the others keep their values from SetUp or from an earlier
    // call in the same test.
    void setData(const std::string& assignments) {
        // Test-only: the assignments are literals written in this file.
        db().exec("UPDATE data SET " + assignments + " WHERE who = 1");
    }
    int64_t songs() { return db().scalarInt("SELECT count(*) FROM songs WHERE who = 1", -1); }
    // Adds a released song for a remix to start from and returns its row id for openRemix. The
    // second guest is '-', the empty slot that a remix can fill.
    int64_t addReleased(const std::string& title, const std::string& genre, const std::string& feat1) {
        db().exec(
            "INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
            "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
            "VALUES (1, ?, ?, 1, 80, 5, 2.5, ?, 1.5, '-', 1, 20, 1, 900, 3, 2020, 0, 4, 900, 1, 1, 0)",
            title, genre, feat1);
        return db().raw().getLastInsertRowid();
    }
    void openNewSong() { open("newsong", SceneArgs{0, "", kNewSongMode}); }
    void openRemix(int64_t id) {
        SceneArgs a;
        a.mode = kRemixMode;
        a.song = SongId{id};
        open("newsong", a);
    }
    // The label showing text exactly, anywhere on the screen.
    Label* labelShowing(const std::string& text) { return find(*stage().current(), text); }
    // Searches depth first, a node before its children, and returns the first exact match. If two
    // labels show the same text, the later one is not reached, so the figures looked up should be
    // unique on the screen.
    static Label* find(Node& n, const std::string& text) {
        if (auto* l = dynamic_cast<Label*>(&n); l && l->text() == text) return l;
        for (const auto& c : n.children())
            if (Label* l = find(*c, text)) return l;
        return nullptr;
    }
    // Whether the figure is in its deny shake (red, turning) a little after the press.
    bool shaking(const std::string& figure) {
        // A missing label gives false, just like a figure at rest, so callers first assert that
        // the label exists.
        Label* l = labelShowing(figure);
        return l && l->rotation != 0;
    }
    // The short wait lets a shake begin and samples it while the figure is still turned; a much
    // longer one could find it back at rest.
    void press() {
        tap("#accept");
        wait(60);
    }
};

TEST_F(NewSongScreen, ANewSongHoldsWhatThePickersShowed) {
    openNewSong();
    for (const char* text : {"NEW SONG", "TITLE", "Untitled", "GENRE", "Rap / Alternative Hip Hop", "ALBUM",
                             "FEAT 1", "FEAT 2", "STUDIO", "Your Studio (1%)", "COST: $0", "10"})
        EXPECT_TRUE(sees(text)) << text;
    EXPECT_EQ(texts().front(), "January 2020");

    tap("#genre-right");
    EXPECT_TRUE(sees("Trap / Mumble Rap"));
    tap("#feat1-right");
    EXPECT_TRUE(sees("Lil Pocketlint"));
    tap("#feat2-left");  // wraps to the dearest
    EXPECT_TRUE(sees("Lil Infinity"));
    // The left tap wrapped past the start, so the first of these three steps wraps back and the
    // other two move on to Yung Gravel.
    tap("#feat2-right");
    tap("#feat2-right");
    tap("#feat2-right");
    EXPECT_TRUE(sees("Yung Gravel"));
    tap("#studio-right");
    EXPECT_TRUE(sees("Rent Studio (20%)"));
    EXPECT_TRUE(sees("COST: $700"));
    tap("#album-left");
    EXPECT_TRUE(sees("-")) << "the singles are the only choice";
    stage().findField("#title")->setTyped("Late Bus");
    press();

    // Stops the test unless there is exactly one row: the callback below overwrites its variables
    // for each row, and the query has no slot filter or order.
    ASSERT_EQ(songs(), 1);
    std::string title, genre, feat1, feat2;
    double quality = 0;
    db().query("SELECT title, genre, feat1, feat2, quality FROM songs", [&](SQLite::Statement& st) {
        title = st.getColumn(0).getString();
        genre = st.getColumn(1).getString();
        feat1 = st.getColumn(2).getString();
        feat2 = st.getColumn(3).getString();
        quality = st.getColumn(4).getDouble();
    });
    EXPECT_EQ(title, "Late Bus");
    EXPECT_EQ(genre, "Trap / Mumble Rap");
    EXPECT_EQ(feat1, "Lil Pocketlint");
    EXPECT_EQ(feat2, "Yung Gravel");
    // The 20 is the rented studio's percentage, not the 1 of the artist's own studio.
    EXPECT_DOUBLE_EQ(quality, 20);
    EXPECT_EQ(readData(db(), 1).cash, 25000 - 700);
    // The song takes the 10 points shown on the form: 100 - 10 = 90.
    EXPECT_EQ(readData(db(), 1).weekpoints, 90);
    if (stage().strict) {
        EXPECT_EQ(sceneLine(), "third");
    }
}

// In the first case both are short, 5 points against 10 and $50 against the rent, yet just the
// cash shakes, so cost is judged before energy. The second costs $0 and lacks one point. The third
// can pay for everything and is refused with no shake.
TEST_F(NewSongScreen, EachRefusalShakesItsFigureOrNothing) {
    struct Case {
        const char* what;
        const char* data;
        const char* taps[2];
        const char *cashFigure, *energyFigure;
        bool cashShakes, energyShakes;
    } cases[] = {
        {"cost above the cash",
         "cash = 50, weekpoints = 5",
         {"#studio-right", nullptr},
         "$50",
         "5",
         true,
         false},
        {"too little energy", "cash = 50, weekpoints = 9", {nullptr, nullptr}, "$50", "9", false, true},
        {"a second guest without a first",
         "cash = 50000, weekpoints = 100",
         {"#feat2-right", nullptr},
         "$50,000",
         "100",
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setData(c.data);
        openNewSong();
        for (const char* t : c.taps)
            if (t) tap(t);
        // Read after the taps and before the press, so the comparison below covers what the press
        // itself changes.
        const DataRow before = readData(db(), 1);
        press();
        EXPECT_EQ(sceneLine(), "newsong");
        ASSERT_NE(labelShowing(c.cashFigure), nullptr);
        ASSERT_NE(labelShowing(c.energyFigure), nullptr);
        EXPECT_EQ(shaking(c.cashFigure), c.cashShakes);
        EXPECT_EQ(shaking(c.energyFigure), c.energyShakes);
        EXPECT_EQ(songs(), 0);
        EXPECT_EQ(readData(db(), 1).cash, before.cash);
        EXPECT_EQ(readData(db(), 1).weekpoints, before.weekpoints);
    }
}

TEST_F(NewSongScreen, ADamagedStudioQualityIsShownHeldToAThousandPerCent) {
    // The product overflows a double inside SQLite, which stores infinity without the literal
    // having to spell it.
    db().exec("UPDATE studio SET quality = 1e308 * 10 WHERE who = 1");  // infinity
    openNewSong();
    EXPECT_TRUE(sees("Your Studio (1000%)"));
}

TEST_F(NewSongScreen, TheGenrePickerEmptiesTheGuestsAndLeavesTheLabelStudio) {
    setData("label = 5");
    openNewSong();
    EXPECT_TRUE(sees("Label Studio (45%)")) << "a signed artist starts in the label's studio";
    tap("#feat1-right");
    tap("#feat2-right");
    tap("#feat2-right");
    EXPECT_FALSE(sees("COST: $0"));
    tap("#genre-left");
    EXPECT_TRUE(sees("Latin Trap"));
    // Changing genre drops the label's studio for the artist's own, although the artist is still
    // signed.
    EXPECT_TRUE(sees("Your Studio (1%)"));
    EXPECT_TRUE(sees("COST: $0"));
    EXPECT_FALSE(sees("Quill Marlowe"));
    tap("#feat1-right");
    EXPECT_TRUE(sees("Nené Fuego")) << "the pickers step through the new genre's roster";
}

TEST_F(NewSongScreen, PrisonAndDeathReplaceTheFormOfANewSongOnly) {
    // Added once, before the loop, so both jail states try to remix the same song.
    const int64_t source = addReleased("Cold Open", "Latin Trap", "-");
    struct Case {
        int jail;
        const char* message;
    } cases[] = {{2, "Kay Test is in prison"}, {3, "Kay Test is dead"}};
    for (const Case& c : cases) {
        setData("jail = " + std::to_string(c.jail));
        openNewSong();
        EXPECT_TRUE(sees(c.message));
        EXPECT_TRUE(sees("COST: $0"));
        EXPECT_FALSE(sees("TITLE"));
        EXPECT_FALSE(canTap("#accept"));
        EXPECT_TRUE(canTap("#back"));
        // Opened under the same jail value as the form just refused, which shows that the block
        // depends on the mode as well as the state.
        openRemix(source);
        EXPECT_FALSE(sees(c.message));
        EXPECT_TRUE(sees("Cold Open (Remix)"));
        EXPECT_TRUE(canTap("#accept"));
    }
}

TEST_F(NewSongScreen, ARemixKeepsItsTitleGenreAndGuestAndFillsTheEmptySlot) {
    openRemix(addReleased("Glow", "Trap / Mumble Rap", "Lil Ferrari Fresh"));
    for (const char* text : {"REMIX", "Glow (Remix)", "Trap / Mumble Rap", "Lil Ferrari Fresh", "COST: $0"})
        EXPECT_TRUE(sees(text)) << text;
    EXPECT_FALSE(canTap("#genre-right"));
    EXPECT_FALSE(canTap("#feat1-right"));
    EXPECT_EQ(stage().findField("#title"), nullptr) << "a remix's title is fixed";
    tap("#feat2-right");
    EXPECT_TRUE(sees("Lil Pocketlint"));
    EXPECT_TRUE(sees("COST: $200")) << "the kept guest is not paid again";
    press();
    // Two rows, the source and its remix; the queries below take the highest id to read the remix.
    ASSERT_EQ(songs(), 2);
    EXPECT_EQ(db().scalarText("SELECT title FROM songs ORDER BY id DESC LIMIT 1", ""), "Glow (Remix)");
    EXPECT_EQ(db().scalarText("SELECT feat2 FROM songs ORDER BY id DESC LIMIT 1", ""), "Lil Pocketlint");
}

TEST_F(NewSongScreen, BackLeavesWithoutRecording) {
    openNewSong();
    // Picks a guest first, so that leaving has a pending cost it must not charge.
    tap("#feat1-right");
    tap("#back");
    EXPECT_EQ(songs(), 0);
    EXPECT_EQ(readData(db(), 1).cash, 25000);
    if (stage().strict) {
        EXPECT_EQ(sceneLine(), "third");
    }
}

}  // namespace
}  // namespace versario
