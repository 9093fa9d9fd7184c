// The music screens through the headless stage: the music tab's list, actions and label panel,
// the creation menu's ways out, album creation with its picker, field and list, and the remix
// chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/listscreen.h"

namespace versario {
namespace {

// Seeds song, album and contract rows straight into the database, opens a scene by name, then taps
// and compares the visible texts, the button states and the scene line, and for album creation the
// stored rows too. SetUp leaves a career in slot 1, and the seeding helpers write their rows with
// who = 1 to match it. Tests seed or change the tables first and open the scene afterwards, so the
// screen is built from the new rows. Lookups walk the node tree of the current scene, so the
// pointers they return belong to that scene and are fetched again after another open.
class MusicScreensTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        career(Lang::en);
    }
    // Puts slot 1 and the language into a fresh settings row, and starts a career only if slot 1
    // has none. A second call therefore changes the language and keeps the career.
    void career(Lang lang) {
        db().exec("DELETE FROM game");
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES (?, 1, 1, 0)", codeOf(lang));
        // NewGame answers slotTaken for a slot that holds a career, which would fail the assertion
        // below.
        if (db().scalarInt("SELECT count(*) FROM data WHERE who = 1", 0) > 0) return;
        PinnedRng draws;
        NewCareerForm form;
        // NewGame stores the death date it finds in the form, so a fixed one is given here: week
        // 17 of 2067.
        form.death = {2067, 17};
        // ASSERT returns from career alone, which is why this helper must return void. When SetUp
        // is the caller, googletest then skips the test body.
        ASSERT_EQ(NewGame(db(), 1, lang, form, draws), NewGameResult::ok);
    }
    // The id is left NULL for the database to assign, so later calls get higher ids and count as
    // newer songs. A guest of "-" means a free spot, and album 1 is the "Single" row that NewGame
    // writes for each career.
    void addSong(const std::string& title, SongState state, const std::string& feat1 = "-",
                 const std::string& feat2 = "-", int64_t album = 1, int label = 0, int grade = 3) {
        // The values are bound in column order, not parameter order: state comes after the guests,
        // and grade before label. The fixed quality of 20 is what the music tab shows as 20%.
        db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, NULL, ?, 'Trap / Mumble Rap', ?, 100, 0, 1.5, ?, 1, ?, 1, 20, ?, 0, 0, 0, 0, ?, 0, ?, "
                  "1, 0)",
                  title, album, feat1, feat2, codeValue(state), grade, label);
    }
    // Ids are given by the caller and start at 2 in these tests, because NewGame has already taken
    // album 1. An album not yet released is passed with released, year and time all 0.
    void addAlbum(int64_t id, const std::string& name, int released, int year, int time, int type = 1, int label = 1) {
        db().exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, time, "
                  "firstWeek, firstMonth, promo, label) VALUES (1, ?, ?, ?, ?, 1, ?, 0, 0, 0, 0, ?, 0, 0, 0, ?)",
                  id, name, released, type, year, time, label);
    }
    // Collects the nodes of type T, subclasses included, parents before their children. The
    // pointers are borrowed from the scene.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        // A std::function is needed because the lambda calls itself by name.
        std::function<void(Node&)> visit = [&](Node& n) {
            if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
            for (const auto& c : n.children()) visit(*c);
        };
        visit(*stage().current());
        return out;
    }
    // The button with that id ("#id") or showing that line, enabled or not.
    Button* control(const std::string& target) {
        // Returns the first match in tree order, or nullptr. A text target must equal a whole
        // line, shown by the button itself or by a node at any depth inside it.
        for (Button* b : all<Button>()) {
            if (target[0] == '#') {
                if (b->id == target.substr(1)) return b;
                continue;
            }
            std::vector<std::string> lines;
            b->lines(lines);
            std::function<void(Node&)> gather = [&](Node& n) {
                n.lines(lines);
                for (const auto& c : n.children()) gather(*c);
            };
            for (const auto& c : b->children()) gather(*c);
            if (std::find(lines.begin(), lines.end(), target) != lines.end()) return b;
        }
        return nullptr;
    }
    // A missing button gives false, just like a dimmed one.
    bool enabled(const std::string& target) {
        Button* b = control(target);
        return b && b->enabled;
    }
};

TEST_F(MusicScreensTest, TheTabBarLeadsToTheMusicTab) {
    open("home");
    tap("#tab-third");
    EXPECT_EQ(sceneLine(), "third");
}

TEST_F(MusicScreensTest, MusicTabListsUnreleasedSongsWithTheirGuests) {
    addSong("Old One", SongState::unreleased, "Lil Pesto");
    addSong("Out Already", SongState::released);
    addSong("Both", SongState::unreleased, "Lil Pesto", "MC Vento", 1, 0, 6);
    // A guest in the second spot alone is not named: the title is expected without "(ft. ...)".
    addSong("Second Only", SongState::unreleased, "-", "MC Vento");
    open("third");
    for (const char* t : {"UNRELEASED SONGS", "STUDIO", "RATE", "TITLE", "Both (ft. Lil Pesto, MC Vento)",
                          "Old One (ft. Lil Pesto)", "Second Only", "20%", "Independent"})
        EXPECT_TRUE(sees(t)) << t;
    EXPECT_FALSE(sees("Out Already"));
    // Newest first.
    const auto shown = texts();
    // A text that is not shown gets the position past the end, so the order checks lean on the
    // sees checks above.
    const auto at = [&](const std::string& t) { return std::find(shown.begin(), shown.end(), t) - shown.begin(); };
    EXPECT_LT(at("Second Only"), at("Both (ft. Lil Pesto, MC Vento)"));
    EXPECT_LT(at("Both (ft. Lil Pesto, MC Vento)"), at("Old One (ft. Lil Pesto)"));
    // Each row carries the rating picture of its grade.
    std::vector<std::string> pictures;
    for (Image* i : all<Image>())
        if (i->picture.size() == 12 && i->picture.rfind("images/", 0) == 0) pictures.push_back(i->picture);
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "images/6.png"), pictures.end());
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "images/3.png"), pictures.end());
}

TEST_F(MusicScreensTest, MusicTabInEveryLanguage) {
    struct Case {
        Lang lang;
        const char* heading;
        const char* title;
        const char* create;
        const char* independent;
    } cases[] = {
        {Lang::pl, "NIEWYDANE UTWORY", "TYTUŁ", "STWÓRZ", "Niezależny"},
        {Lang::de, "UNVERÖFFENTLICHTE SONGS", "TITEL", "ERSTELLEN", "Unabhängig"},
        {Lang::es, "CANCIONES INÉDITAS", "TÍTULO", "CREAR", "Independiente"},
        {Lang::fr, "TITRES INÉDITS", "TITRE", "CRÉER", "Indépendant"},
    };
    for (const auto& c : cases) {
        // Only the settings row changes; opening the tab again must be enough to switch its texts.
        db().exec("UPDATE game SET language = ?", codeOf(c.lang));
        open("third");
        for (const char* t : {c.heading, c.title, c.create, c.independent, "STUDIO", "RATE"})
            EXPECT_TRUE(sees(t)) << codeOf(c.lang) << ": " << t;
    }
}

TEST_F(MusicScreensTest, ActionsLeadOnOrWaitDimmed) {
    open("third");
    tap("CREATE");
    EXPECT_EQ(sceneLine(), "new");
    tap("#back");
    EXPECT_EQ(sceneLine(), "third");
    // A screen not in the game yet: its button is there, dimmed and untouchable.
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"EDIT", "edit"}, {"RELEASE", "release"}, {"PROMOTE", "promo"}};
    for (const auto& c : cases) {
        Button* b = control(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        // The expected state is read from the registry, so this holds both before and after a
        // scene is registered.
        EXPECT_EQ(b->enabled, sceneRegistry().count(c.scene) > 0) << c.button;
    }
}

TEST_F(MusicScreensTest, LabelPanelShowsTheContract) {
    // Signed with Rico Label: 2 LPs, 1 EP, 5 singles wanted; one LP and one single delivered.
    db().exec("UPDATE data SET label = 2, lp = 2, ep = 1, singles = 5 WHERE who = 1");
    // Released, type 3, label 2: this is the album the panel counts as the delivered LP, 1/2.
    addAlbum(2, "Under Rico", 1, 2020, 1, 3, 2);
    // A released song on album 1 with label 2 counts as the delivered single, 1/5.
    addSong("Rico single", SongState::released, "-", "-", 1, 2);
    open("third");
    EXPECT_TRUE(sees("Rico Label"));
    EXPECT_TRUE(sees("• LP: 1/2      • EP: 0/1      • Singles: 1/5"));
    EXPECT_FALSE(sees("!"));
    EXPECT_FALSE(enabled("#label-panel")) << "the label screen waits for the contract";

    // Targets of nothing: fulfilled from the start, marked with the "!".
    db().exec("UPDATE data SET lp = 0, ep = 0, singles = 0 WHERE who = 1");
    open("third");
    EXPECT_TRUE(sees("!"));
    EXPECT_EQ(enabled("#label-panel"), sceneRegistry().count("labels") > 0);
}

TEST_F(MusicScreensTest, TwoThousandSongsMakeOnlyTheRowsInView) {
    // One transaction spares a commit for each of the 2000 inserts.
    db().transaction([&] {
        for (int i = 1; i <= 2000; ++i) addSong("Demo " + std::to_string(i), SongState::unreleased);
        return true;
    });
    open("third");
    auto lists = all<ListView>();
    ASSERT_EQ(lists.size(), 1u);
    ListView& list = *lists[0];
    EXPECT_EQ(list.count(), 2000u);
    EXPECT_LT(list.madeRows(), 60u);
    EXPECT_TRUE(sees("Demo 2000"));
    // Rows count from 0 with the newest song on top, so row 1999 is the last one and shows "Demo
    // 1".
    list.scrollToRow(1999);
    wait(50);
    EXPECT_TRUE(sees("Demo 1"));
    EXPECT_FALSE(sees("Demo 2000"));
    // The limit still holds after the jump, so rows that left the view do not pile up.
    EXPECT_LT(list.madeRows(), 60u);
}

TEST_F(MusicScreensTest, CreationMenuWaysOut) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {
        {"SONG", "newsong"}, {"REMIX", "remix"}, {"ALBUM", "newalbum"}, {"MUSIC VIDEO", "video1"},
        {"FEAT REQUESTS", "collab"},
    };
    for (const auto& c : cases) {
        // Opened anew on each pass, because the tap at the end leaves the menu.
        open("new");
        Button* b = control(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        const bool built = sceneRegistry().count(c.scene) > 0;
        EXPECT_EQ(b->enabled, built) << c.button;
        if (!built) continue;
        tap(c.button);
        EXPECT_EQ(sceneLine(), c.scene) << c.button;
    }
    open("new");
    tap("#back");
    EXPECT_EQ(sceneLine(), "third");
}

TEST_F(MusicScreensTest, AlbumsAreMadeOneAfterAnother) {
    addAlbum(2, "First Out", 1, 2019, 5);
    addAlbum(3, "Waiting", 0, 0, 0);
    addAlbum(4, "Newest Out", 1, 2020, 1);
    open("newalbum");
    for (const char* t : {"NEW ALBUM", "ALBUM TYPE", "ALBUM TITLE", "YOUR ALBUMS", "EP - Extended Play (2-7♪)",
                          "Untitled"})
        EXPECT_TRUE(sees(t)) << t;
    // Released first, newest release first.
    const auto opened = texts();
    const auto at = [&](const std::vector<std::string>& in, const std::string& t) {
        return std::find(in.begin(), in.end(), t) - in.begin();
    };
    EXPECT_LT(at(opened, "Newest Out (2020)"), at(opened, "First Out (2019)"));
    // An unreleased album shows "-" in place of its year.
    EXPECT_LT(at(opened, "First Out (2019)"), at(opened, "Waiting (-)"));

    // The picker wraps both ways.
    tap("#type-left");
    // The picker starts on EP, its first value, so one step left lands on the last. Two steps
    // right then pass EP again and reach LP.
    EXPECT_TRUE(sees("Double LP (30-50♪)"));
    tap("#type-right");
    tap("#type-right");
    EXPECT_TRUE(sees("LP - Long Play (8-29♪)"));
    stage().findField("#album-title")->setTyped("Second Wind");
    tap("#accept");
    // One query checks id, title and type together, since a missing row would give 0. Ids 1 to 4
    // are taken, so the new album gets 5, and LP is stored as type 2.
    EXPECT_EQ(db().scalarInt("SELECT type FROM albums WHERE who = 1 AND id = 5 AND name = 'Second Wind'", 0), 2);
    EXPECT_EQ(stage().findField("#album-title")->text, "");
    // Now in creation order, the new one last.
    const auto after = texts();
    EXPECT_LT(at(after, "First Out (2019)"), at(after, "Waiting (-)"));
    EXPECT_LT(at(after, "Waiting (-)"), at(after, "Newest Out (2020)"));
    EXPECT_LT(at(after, "Newest Out (2020)"), at(after, "Second Wind (-)"));

    // The field is empty now: accepting stores nothing; a title of blanks is a title.
    tap("#accept");
    // Five rows are the "Single" album, the three seeded above and "Second Wind".
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM albums WHERE who = 1", 0), 5);
    stage().findField("#album-title")->setTyped("  ");
    tap("#accept");
    EXPECT_EQ(db().scalarInt("SELECT max(id) FROM albums", 0), 6);
    EXPECT_EQ(sceneLine(), "newalbum") << "the screen stays for the next album";
    tap("#back");
    EXPECT_EQ(sceneLine(), "third");
}

TEST_F(MusicScreensTest, RemixChooserListsSongsWithAFreeGuestSpot) {
    addAlbum(2, "Night Drive", 1, 2031, 2);
    addSong("Solo Single", SongState::released);
    addSong("Full House", SongState::released, "A", "B");
    addSong("Album Cut", SongState::released, "A", "-", 2);
    addSong("Guest Spot", SongState::feature);
    addSong("Unreleased", SongState::unreleased);
    open("remix");
    EXPECT_TRUE(sees("Album Cut"));
    EXPECT_TRUE(sees("Night Drive (2031)"));
    const auto shown = texts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Solo Single"), 2) << "a single shows its title twice";
    // Each is left out for its own reason: both guest spots taken, a feature on another's song,
    // not released.
    for (const char* t : {"Full House", "Guest Spot", "Unreleased"}) EXPECT_FALSE(sees(t)) << t;
    tap("#back");
    EXPECT_EQ(sceneLine(), "third");

    // Choosing a song records its remix: the song-creation screen slides in with its title.
    open("remix");
    tap("Album Cut");
    // Gives the slide to the next screen time to finish.
    wait(300);
    EXPECT_EQ(sceneLine(), "newsong");
    EXPECT_TRUE(sees("Album Cut (Remix)"));

    // A released remix with a guest spot still free is offered again, and its remix is named
    // with one more " (Remix)".
    addSong("Solo Single (Remix)", SongState::released, "A");
    open("remix");
    tap("Solo Single (Remix)");
    wait(300);
    EXPECT_TRUE(sees("Solo Single (Remix) (Remix)"));
}

TEST_F(MusicScreensTest, EmptyRemixChooserSaysWhy) {
    open("remix");
    std::string note;
    // The note may be wrapped over several lines, so they are joined again with spaces. Any other
    // text on the screen besides the heading would break the comparison.
    for (const std::string& t : texts())
        if (t != "REMIX") note += (note.empty() ? "" : " ") + t;
    EXPECT_EQ(note, "Release a song with a free guest spot to remix it here.");
}

}  // namespace
}  // namespace versario
