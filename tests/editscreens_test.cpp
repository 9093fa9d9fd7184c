// The edit tools on the headless stage: the menu's ways in, the song edit form with its pickers,
// cost and refusals, album renaming, the deletion counter across entries and visits, moving a song
// and adding a released single to an album, each ending on the music tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "data/genres.h"
#include "layoutcheck.h"
#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

// Every test starts from a fresh career in slot 1 with one unreleased album and three songs, each
// in a different state. The tests tap through the screens, then read the rows back with SQL, so
// what they prove is what was stored and not only what was shown.
class EditScreensTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // NewGame is called with the game row already present, and later tests switch language by
        // updating this same row.
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        NewCareerForm form;
        form.death = {2067, 17};
        // A fatal failure here makes gtest skip the test body, so no test runs on a half-made
        // career.
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
        // Fixed amounts that the tests count from: the form shows this cash as "$50,000", and a
        // saved edit takes the 100 energy points down to 95.
        db().exec("UPDATE data SET cash = 50000, weekpoints = 100 WHERE who = 1");
        db().exec("INSERT INTO albums VALUES (1, 7, 'Blue Period', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        // Song 40 is unreleased and on album 7, song 41 is unreleased with album 1, which the move
        // screens show as "Single", and song 42 is a released single. The lists are told apart by
        // which of the three they offer.
        song(40, "On The Album", 7, 0);
        song(41, "Lone Single", 1, 0);
        song(42, "Old Hit", 1, 1);
    }
    // Only id, title, album and released vary. The fixed values matter too: '-' in feat1 and feat2
    // means no guest, 2031 is the year the single-to-album list shows, and type 1 with album2 0 is
    // the state that adding to an album changes.
    void song(int64_t id, const std::string& title, int64_t album, int released) {
        db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, ?, ?, 'Rap / Alternative Hip Hop', ?, 100, 0, 1, '-', 1, '-', 1, 20, ?, 0, 0, 2031, 0, "
                  "3, 0, 0, 1, 0)",
                  id, title, album, released);
    }
    // Binds id to the single placeholder in sql. A query that finds no row gives -1, which can't
    // be mistaken for a count of 0 or an album id.
    int64_t column(const std::string& sql, int64_t id) { return db().scalarInt(sql, -1, id); }
    int64_t energy() { return db().scalarInt("SELECT weekpoints FROM data WHERE who = 1", -1); }
};

// The pictures drawn in a tree of nodes, with where they stand on the screen.
void collectPictures(const Node& node, std::vector<std::pair<float, std::string>>& out) {
    // Returning here leaves out the whole subtree, so a picture under a hidden parent is not
    // collected.
    if (!node.visible) return;
    // The y position comes first in the pair because pairs compare by their first member, which
    // lets min_element find the topmost picture.
    if (const auto* image = dynamic_cast<const Image*>(&node)) out.push_back({image->worldBounds().y, image->picture});
    for (const auto& child : node.children()) collectPictures(*child, out);
}

// Every tool of the edit menu opens (and the creation menu's remix chooser), and wears the
// picture of the row that opened it over its title.
TEST_F(EditScreensTest, TheMenuLeadsToEveryToolUnderTheRowsPicture) {
    struct Tool {
        const char *menu, *button, *scene;
    };
    const Tool tools[] = {
        {"edit", "#edit-songs", "editname"}, {"edit", "#album-titles", "editalbum"},
        {"edit", "#move-song", "movesong"},  {"edit", "#choose-cover", "createcover"},
        {"edit", "#delete", "delete"},       {"edit", "#single-to-album", "sta"},
        {"new", "#remix", "remix"},
    };
    std::set<std::string> rowPictures;
    for (const auto& [menu, button, scene] : tools) {
        SCOPED_TRACE(button);
        open(menu);
        std::string why;
        // The row is looked up before the tap, while the menu is still on stage, since its picture
        // has to be noted for comparison with the next screen.
        Node* row = stage().findControl(button, why);
        ASSERT_NE(row, nullptr) << why;
        std::vector<std::pair<float, std::string>> inRow;
        collectPictures(*row, inRow);
        // Exactly one picture is required, so inRow[0] below is both valid and unambiguous.
        ASSERT_EQ(inRow.size(), 1u);
        rowPictures.insert(inRow[0].second);
        tap(button);
        wait(300);
        EXPECT_EQ(sceneLine(), scene);
        stage().visibleLines();  // places every node
        std::vector<std::pair<float, std::string>> shown;
        collectPictures(*stage().current(), shown);
        // min_element on an empty list would return the end iterator, which must not be
        // dereferenced.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(std::min_element(shown.begin(), shown.end())->second, inRow[0].second) << "the topmost picture";
        tap("#back");
        EXPECT_EQ(sceneLine(), "third");
    }
    // The set drops duplicates, so two rows sharing a picture would leave fewer than the seven
    // entries of tools.
    EXPECT_EQ(rowPictures.size(), std::size(tools)) << "each row a picture of its own";
}

TEST_F(EditScreensTest, EditingASongAddsAGuestForItsPrice) {
    open("editname");
    EXPECT_TRUE(sees("On The Album"));
    EXPECT_TRUE(sees("Lone Single"));
    EXPECT_FALSE(sees("Old Hit")) << "released songs are not offered";
    tap("Lone Single");
    EXPECT_TRUE(sees("COST: $0"));
    EXPECT_TRUE(sees("$50,000"));
    tap("#feat1-right");
    // One step right from '-' is expected to land on roster entry 1, so both the name and the
    // price are read from the roster instead of being written out here.
    const std::string first(genreAt(1).roster[1].name);
    EXPECT_TRUE(sees(first));
    EXPECT_TRUE(sees("COST: $" + std::to_string(genreAt(1).roster[1].price)));
    stage().findField("#title")->text = "Lone Single (Deluxe)";
    tap("#accept");
    wait(300);
    EXPECT_EQ(sceneLine(), "third");
    EXPECT_EQ(db().scalarText("SELECT title FROM songs WHERE id = 41", ""), "Lone Single (Deluxe)");
    EXPECT_EQ(db().scalarText("SELECT feat1 FROM songs WHERE id = 41", ""), first);
    // Saving costs 5 energy points: 100 - 5 = 95.
    EXPECT_EQ(energy(), 95);
}

TEST_F(EditScreensTest, ARefusedSaveStaysOnTheForm) {
    // Passing the song opens its form directly, without the list of songs.
    open("editname", SceneArgs{.song = SongId{41}});
    tap("#feat1-right");
    tap("#feat2-right");  // the same artist in both slots
    tap("#accept");
    wait(300);
    EXPECT_EQ(sceneLine(), "editname");
    // Moves the second slot on to another artist, so the duplicate no longer explains a refusal
    // and the energy is what gets tested next.
    tap("#feat2-right");
    db().exec("UPDATE data SET weekpoints = 4 WHERE who = 1");
    tap("#accept");
    wait(300);
    EXPECT_EQ(sceneLine(), "editname") << "four energy points are not enough";
    EXPECT_EQ(db().scalarText("SELECT feat1 FROM songs WHERE id = 41", ""), "-");
    // Five points are exactly enough, as a save costs 5, which leaves the missing cash as the only
    // reason to refuse.
    db().exec("UPDATE data SET weekpoints = 5, cash = 0 WHERE who = 1");
    tap("#accept");
    wait(300);
    EXPECT_EQ(sceneLine(), "editname") << "the guests cost more than the cash";
    // A refused save must not take the energy either.
    EXPECT_EQ(energy(), 5);
}

TEST_F(EditScreensTest, AnAlbumRenamedToNothingIsStoredEmpty) {
    open("editalbum");
    tap("Blue Period");
    EXPECT_TRUE(sees("NEW TITLE"));
    EXPECT_FALSE(canTap("#back")) << "the form has no back button";
    stage().findField("#title")->text = "";
    tap("#accept");
    wait(300);
    EXPECT_EQ(sceneLine(), "third");
    // The fallback "?" tells a missing album row apart from one whose name is really empty.
    EXPECT_EQ(db().scalarText("SELECT name FROM albums WHERE id = 7", "?"), "");
}

// The counter belongs to the screen and not to an entry: taps on different entries add up, and the
// third one alone decides what is deleted.
TEST_F(EditScreensTest, TheThirdTapDeletesWhateverWasTappedThen) {
    open("delete");
    EXPECT_TRUE(sees("0/3"));
    tap("Blue Period");
    EXPECT_TRUE(sees("1/3"));
    tap("#back");
    open("delete");
    EXPECT_TRUE(sees("0/3")) << "the count starts again on every visit";
    tap("Blue Period");
    tap("On The Album");
    EXPECT_TRUE(sees("2/3"));
    EXPECT_EQ(sceneLine(), "delete");
    // Third tap of this visit, after one on the album and one on this song, so the song goes
    // although it was tapped only twice.
    tap("On The Album");
    EXPECT_EQ(sceneLine(), "third");
    EXPECT_EQ(column("SELECT COUNT(*) FROM songs WHERE id = ?", 40), 0) << "the song went";
    EXPECT_EQ(column("SELECT COUNT(*) FROM albums WHERE id = ?", 7), 1) << "not the album";

    // The same rule the other way round: album, song, album. Album 7 has no songs left by now,
    // because song 40 was its only one.
    open("delete");
    tap("Blue Period");
    tap("Lone Single");
    tap("Blue Period");
    EXPECT_EQ(column("SELECT COUNT(*) FROM albums WHERE id = ?", 7), 0);
    EXPECT_EQ(column("SELECT COUNT(*) FROM songs WHERE id = ?", 41), 1);
}

TEST_F(EditScreensTest, MovingASongAndAddingASingleGoThroughTwoChoosers) {
    open("movesong");
    EXPECT_TRUE(sees("Blue Period")) << "the album the song sits on, under its title";
    tap("Lone Single");
    wait(300);
    EXPECT_EQ(sceneLine(), "movesong2");
    EXPECT_TRUE(sees("Single"));
    tap("Blue Period");
    wait(300);
    EXPECT_EQ(sceneLine(), "third");
    // The song had album 1 before the move.
    EXPECT_EQ(column("SELECT album FROM songs WHERE id = ?", 41), 7);

    open("sta");
    EXPECT_TRUE(sees("Old Hit"));
    EXPECT_TRUE(sees("2031"));
    tap("Old Hit");
    wait(300);
    EXPECT_EQ(sceneLine(), "sta2");
    tap("Blue Period");
    wait(300);
    EXPECT_EQ(sceneLine(), "third");
    // For a released single the album goes into album2, which was 0, and type turns from 1 to 2;
    // an unreleased song has its album column changed instead.
    EXPECT_EQ(column("SELECT album2 FROM songs WHERE id = ?", 42), 7);
    EXPECT_EQ(column("SELECT type FROM songs WHERE id = ?", 42), 2);
    open("sta");
    EXPECT_FALSE(sees("Old Hit")) << "added once only";
}

// The states the layout check of every registered screen does not reach (its careers have no
// unreleased work): the forms, full lists with long names, the counter and the photo chooser,
// in every language.
TEST_F(EditScreensTest, FormsListsAndTheChooserFitInEveryLanguage) {
    // Many short words try the line breaking, while longWord below has no space to break at and
    // tries the handling of a single overlong word.
    const std::string longName = "Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż Ż";
    const std::string longWord = "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww";
    db().exec("UPDATE albums SET name = ? WHERE id = 7", longName);
    db().exec("UPDATE songs SET title = ?, feat1 = ? WHERE id = 41", longWord, std::string(genreAt(1).roster[146].name));
    // A twelve-digit balance makes the cash text wide.
    db().exec("UPDATE data SET cash = 999999999999, weekpoints = 100 WHERE who = 1");
    // Ids 100 to 111 stay clear of songs 40 to 42. With song 40 they make thirteen unreleased
    // songs on album 7, enough for a long list.
    for (int i = 0; i < 12; ++i) song(100 + i, longName, 7, 0);
    // The cover screen is tapped by this name further down, as album 7 now carries the long one.
    db().exec("INSERT INTO albums VALUES (1, 8, 'Short', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    TempDir photos;
    for (const char* name : {"a-very-long-file-name-of-a-holiday-picture-2031.png", "b.png"})
        std::ofstream(photos.path() / name) << "not read until shown";
    const Rect screen{0, 0, stage().width(), stage().height()};
    struct State {
        const char* scene;
        SceneArgs args;
        const char* then;  // a tap after opening, or ""
    } states[] = {
        {"edit", {}, ""},
        {"editname", {}, ""},
        {"editname", SceneArgs{.song = SongId{41}}, "#feat2-right"},
        {"editname", SceneArgs{.song = SongId{40}}, "#feat1-left"},
        {"editalbum", {}, ""},
        {"editalbum", SceneArgs{.album = AlbumId{7}}, ""},
        {"movesong", {}, ""},
        {"movesong2", SceneArgs{.song = SongId{41}}, ""},
        {"createcover", {}, ""},
        {"delete", {}, ""},
        {"sta", {}, ""},
        {"sta2", SceneArgs{.song = SongId{42}}, ""},
    };
    // Five languages times twelve states gives sixty checks, before the photo chooser is tried
    // twice in each language.
    for (const Lang lang : {Lang::en, Lang::pl, Lang::de, Lang::es, Lang::fr}) {
        // The language is stored before the screens are opened, so that each is built with its
        // texts.
        db().exec("UPDATE game SET language = ?", codeOf(lang));
        for (const State& st : states) {
            open(st.scene, st.args);
            if (*st.then) tap(st.then);
            wait(400);
            // The active layer is checked and not the scene, so an overlay on top, such as the
            // photo chooser below, is what gets measured.
            for (const std::string& p : layoutcheck::check(*stage().activeLayer(), screen))
                if (!layoutcheck::isKnownFault(st.scene, p)) ADD_FAILURE() << st.scene << " " << codeOf(lang) << ": " << p;
        }
        // The photo chooser over the cover screen, with a folder and without one.
        for (const std::string& folder : {photos.path().string(), std::string()}) {
            FolderPicker picker(folder);
            // this-> is needed because the local picker hides the fixture's method of the same
            // name.
            ScriptedPicker* saved = &this->picker();
            stage().services().picker = &picker;
            open("createcover");
            tap("Short");
            wait(100);
            // EXPECT and not ASSERT: a fatal failure would return from the test before the
            // fixture's picker is put back.
            EXPECT_TRUE(picker.isOpen());
            for (const std::string& p : layoutcheck::check(*stage().activeLayer(), screen))
                if (!layoutcheck::isKnownFault("photo chooser", p)) ADD_FAILURE() << "photo chooser " << codeOf(lang) << (folder.empty() ? " (no folder)" : "") << ": "
                              << p;
            picker.cancel();
            wait(900);
            // The services hold a plain pointer to the local picker, which is destroyed at the end
            // of this pass, so the saved one must be back before then.
            stage().services().picker = saved;
        }
    }
}

}  // namespace
}  // namespace versario
