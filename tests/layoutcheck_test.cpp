// The layout check over every registered screen: each is built in every language at four screen
// sizes (a small phone, the reference phone, a tall modern phone, a tablet) over the careers it
// can meet, made as hard as a faithful player makes them: 40-letter names with Polish letters,
// figures in the billions, a full hall of careers, prison with debts, death. A screen that lands
// later is checked from the day it is registered; what it needs that the careers here lack goes
// into the table of scene arguments. The check itself is tested first, on small trees with one
// fault each.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/headlessworld.h"
#include "data/codes.h"
#include "data/db.h"
#include "data/lang.h"
#include "layoutcheck.h"
#include "platform/display.h"
#include "platform/photopicker.h"
#include "rules/newgame.h"
#include "rules/promotion.h"
#include "rules/rng.h"
#include "rules/slots.h"
#include "testdb.h"
#include "ui/screentitle.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {
namespace {

// --- the check itself -------------------------------------------------------------------------

class LayoutCheckRules : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<HeadlessWorld>(db_.db(), rng_, db_.dir().string(), 640, 960);
        ASSERT_TRUE(world_->ok()) << world_->error();
    }
    // Pictures are judged as at scale 2, where the news picture comes as its 56-pixel variant.
    std::vector<std::string> problems(const Node& layer) {
        layoutcheck::Rules rules;
        rules.pixelsPerUnit = 2;
        rules.picturePixels = [](const std::string& name, float, float, bool) -> std::optional<std::pair<int, int>> {
            if (name == "images/news.png") return std::pair{56, 56};
            return std::nullopt;
        };
        rules.privateTexts = {"Secret Documents"};
        return layoutcheck::check(layer, {0, 0, 320, 480}, rules);
    }

    TestDb db_;
    Rng rng_{1};
    std::unique_ptr<HeadlessWorld> world_;
};

TEST_F(LayoutCheckRules, EachFaultIsFoundAndASoundLayoutPasses) {
    struct Case {
        const char* name;
        std::function<void(Node&)> build;
        std::string expected;  // a part of the one sentence expected; empty: no problem at all
    };
    const std::vector<Case> cases = {
        {"a panel with its text inside", [](Node& root) {
             auto& panel = root.add<Box>(10, 10, 200, 60, theme::kPanel);
             panel.add<Label>("Fits well", Face::Bold, 14, theme::kText).at(8, 8);
         }, ""},
        {"a text wider than its panel", [](Node& root) {
             auto& panel = root.add<Box>(10, 10, 120, 60, theme::kPanel);
             panel.add<Label>("A caption far too wide for this card", Face::Bold, 14, theme::kText).at(8, 8);
         }, "runs outside its panel, the box"},
        {"a text laid over a box it is no child of", [](Node& root) {
             root.add<Box>(10, 10, 120, 60, theme::kPanel);
             root.add<Label>("A caption far too wide for this card", Face::Bold, 14, theme::kText).at(18, 18);
         }, "runs outside its panel, the box"},
        {"a text off the screen's right edge", [](Node& root) {
             root.add<Label>("Beyond the edge", Face::Bold, 14, theme::kText).at(280, 100);
         }, "runs outside the screen"},
        {"two texts on top of each other", [](Node& root) {
             root.add<Label>("First words", Face::Bold, 14, theme::kText).at(20, 100);
             root.add<Label>("Second words", Face::Bold, 14, theme::kText).at(40, 104);
         }, "overlap"},
        {"two texts one above the other", [](Node& root) {
             auto& a = root.add<Label>("First words", Face::Bold, 14, theme::kText);
             a.at(20, 100);
             root.add<Label>("Second words", Face::Bold, 14, theme::kText).at(20, 100 + a.h);
         }, ""},
        {"a tiny text", [](Node& root) {
             root.add<Label>("Small print", Face::Text, 7, theme::kText).at(20, 100);
         }, "under the smallest readable size"},
        {"a text made small by its parent's scale", [](Node& root) {
             auto& group = root.add<Node>(20, 100, 100, 20);
             group.scaleX = group.scaleY = 0.5f;
             group.add<Label>("Small print", Face::Text, 13, theme::kText);
         }, "set at 6.5 units"},
        {"a small button", [](Node& root) {
             auto& b = root.add<Button>(20, 100, 30, 30);
             b.id = "tiny";
         }, "button #tiny (20,100 30x30) has a touch area of 30x30 units"},
        {"a button over a text", [](Node& root) {
             root.add<Label>("$-1,234,567,890", Face::Bold, 14, theme::kMoney).at(150, 10);
             root.add<Button>(140, 0, 44, 44).id = "help";
         }, "the button #help (140,0 44x44) lies over \"$-1,234,567,890\""},
        {"a text of a list cut by the view's lower edge", [](Node& root) {
             auto& view = root.add<ScrollView>(ScrollView::Axis::Vertical, 0, 0, 320, 100);
             for (int i = 0; i < 10; ++i)
                 view.content().add<Label>("Row " + std::to_string(i), Face::Text, 13, theme::kText).at(10, i * 30.f);
         }, ""},
        {"a row of a list too wide for the view", [](Node& root) {
             auto& view = root.add<ScrollView>(ScrollView::Axis::Vertical, 0, 0, 200, 100);
             view.content().add<Label>("A row far wider than the list it stands in", Face::Text, 13, theme::kText).at(10, 300);
         }, "runs outside its panel, the scroll view"},
        {"a word too long for its line", [](Node& root) {
             root.add<Label>("@a_handle_without_any_space_at_all", Face::Text, 13, theme::kText, Align::Left, 120)
                 .at(20, 100);
         }, "ends inside a word"},
        {"a text wrapped between its words", [](Node& root) {
             root.add<Label>("Words that wrap between one another", Face::Text, 13, theme::kText, Align::Left, 120)
                 .at(20, 100);
         }, ""},
        {"a title on the band's line", [](Node& root) {
             const ScreenTitleLook look = screenTitleLook(480);
             auto& title = root.add<ScreenTitle>(12, look.top, 296);
             title.add<Image>("images/news.png", 148, 0, look.picture, look.picture).anchored(0.5f, 0);
             title.textTop = look.picture + look.gap;
             title.add<Label>("NEWS", Face::Display, look.size, theme::kText, Align::Center).fixWidth(296).at(0, title.textTop);
         }, ""},
        {"a title a screen placed lower", [](Node& root) {
             auto& title = root.add<ScreenTitle>(12, 200, 296);
             title.add<Image>("images/news.png", 148, 0, 28, 28).anchored(0.5f, 0);
             title.textTop = 30;
             title.add<Label>("NEWS", Face::Display, 24, theme::kText, Align::Center).fixWidth(296).at(0, 30);
         }, "off the title band's line"},
        {"faint type on a panel", [](Node& root) {
             auto& panel = root.add<Box>(10, 10, 200, 60, theme::kPanel);
             panel.add<Label>("vs", Face::Bold, 12, theme::kFaint).at(8, 8);
         }, "reads at 2.49:1 against what is beneath it, under 4.5:1"},
        {"muted type on a panel", [](Node& root) {
             auto& panel = root.add<Box>(10, 10, 200, 60, theme::kPanel);
             panel.add<Label>("vs", Face::Bold, 12, theme::kMuted).at(8, 8);
         }, ""},
        {"quiet white type on the card blue, small", [](Node& root) {
             auto& card = root.add<Box>(10, 10, 200, 60, Color::hex(0x2f5fb3));
             card.add<Label>("Slot 1", Face::Text, 12, Color{1, 1, 1, 0.55f}).at(8, 8);
         }, "under 4.5:1"},
        {"quiet white type on the card blue, large", [](Node& root) {
             auto& card = root.add<Box>(10, 10, 200, 60, Color::hex(0x2f5fb3));
             card.add<Label>("1", Face::Display, 44, Color{1, 1, 1, 0.55f}).at(8, 8);
         }, ""},
        {"type under a veil", [](Node& root) {
             root.add<Label>("Behind", Face::Bold, 14, theme::kText).at(20, 100);
             root.add<Box>(0, 0, 320, 480, Color{0.01f, 0.01f, 0.03f, 0.9f});
             root.add<Label>("In front", Face::Bold, 14, theme::kMuted).at(20, 300);
         }, ""},
        {"a centred note whose last word cannot join the line above", [](Node& root) {
             const float width = textWidth("bbbb WWWWWWWWWWWWWW", Face::Text, 13) - 2;
             root.add<Label>("aaaa bbbb WWWWWWWWWWWWWW", Face::Text, 13, theme::kText, Align::Center, width).at(20, 100);
         }, "is a lone word on the last line of a centred text"},
        {"a centred note that wraps", [](Node& root) {
             root.add<Label>("None of your songs is on the chart this week.", Face::Text, 13, theme::kText,
                             Align::Center, 160)
                 .at(20, 100);
         }, ""},
        {"a picture at its pixels", [](Node& root) { root.add<Image>("images/news.png", 20, 100, 28, 28); }, ""},
        {"a picture drawn beyond its pixels", [](Node& root) {
             root.add<Image>("images/news.png", 20, 100, 40, 40);
         }, "the picture images/news.png (20,100 40x40) is drawn at 1.43x its 56x56 pixels"},
        {"a picture fitted into a wide box", [](Node& root) {
             auto& image = root.add<Image>("images/news.png", 20, 100, 120, 30);
             image.fit = true;
         }, ""},
        {"a folder's path", [](Node& root) {
             root.add<Label>("Saved in ~/Music/Versario", Face::Text, 11, theme::kMuted).at(20, 100);
         }, "reads like a path of the file system"},
        {"a folder's path from a drive", [](Node& root) {
             root.add<Label>("C:\\Users\\Ann\\Music", Face::Text, 11, theme::kMuted).at(20, 100);
         }, "reads like a path of the file system"},
        {"the documents folder's name", [](Node& root) {
             root.add<Label>("In Secret Documents", Face::Text, 11, theme::kMuted).at(20, 100);
         }, "reads like a path of the file system"},
        {"slashes that are no path", [](Node& root) {
             root.add<Label>("1/5 ∙ 24/7 ∙ either/or ∙ EP (2-7)", Face::Text, 11, theme::kMuted).at(20, 100);
         }, ""},
        {"a hidden text", [](Node& root) {
             auto& l = root.add<Label>("Never shown", Face::Text, 6, theme::kText);
             l.at(300, 100);
             l.opacity = 0;
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node root(0, 0, 320, 480);
        c.build(root);
        const auto found = problems(root);
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            ASSERT_EQ(found.size(), 1u) << (found.empty() ? "nothing found" : found.back());
            EXPECT_NE(found.front().find(c.expected), std::string::npos) << found.front();
        }
    }
}

// A screen opened without what it shows draws no text; the count says so.
TEST_F(LayoutCheckRules, ALayerWithNothingToReadCountsNoText) {
    Node bare(0, 0, 320, 480);
    bare.add<Box>(0, 0, 320, 480, theme::kBackground);
    bare.add<Button>(140, 420, 44, 44).id = "back";
    EXPECT_EQ(layoutcheck::textCount(bare, {0, 0, 320, 480}), 0u);
    bare.add<Label>("An album", Face::Bold, 14, theme::kText).at(20, 100);
    EXPECT_EQ(layoutcheck::textCount(bare, {0, 0, 320, 480}), 1u);
}

// --- every screen -----------------------------------------------------------------------------

// Names as long as the form lets a player type and wider: Polish letters, then capitals.
struct Names {
    const char* stage;
    const char* full;
    const char* handle;
    const char* signature;
};
constexpr Names kLong = {"Żółć Łęgowska-Ścibor Wąchocka Źdźbłowicz", "Źdźbło Łęgowska-Ścibor Żółćkiewicz Ńąęśó",
                         "żółć_łęgowska_ścibor_wąchocka_źdźbłowicz", "Żółć Łęgowska-Ścibor Wąchocka Źdźbłowicz"};
constexpr Names kWide = {"WOJCIECH MŁYŃSKI-WĄSOWICZ ŻUŁAWSKI ŚWIĘS", "MAŁGORZATA WĄSOWICZ-MŁYŃSKA ŻUŁAWSKA ŚWI",
                         "MWMWMW_ŁĘGOWSKA_ŚCIBOR_WĄCHOCKA_ŹDŹBŁOWI", "WOJCIECH MŁYŃSKI-WĄSOWICZ ŻUŁAWSKI ŚWIĘS"};
constexpr const char* kLongName = kLong.stage;
constexpr const char* kLongFullName = kLong.full;
constexpr int64_t kHugeCash = 9'999'999'999;
constexpr int64_t kHugeDebt = -1'234'567'890;
constexpr int kLongMonthWeek = 36;  // September: a long month's name in most languages

void career(Db& db, Rng& rng, int slot, const Names& names, Sex sex = Sex::man) {
    NewCareerForm form;
    form.nickname = names.stage;
    form.fullName = names.full;
    form.socialName = names.handle;
    form.signature = names.signature;
    form.sex = sex;
    form.death = {2090, 48};
    ASSERT_EQ(NewGame(db, slot, Lang::en, form, rng), NewGameResult::ok);
    db.exec("UPDATE data SET cash = ?, followers = ?, popularity = 100, weekpoints = 100, week = ?, year = 2047 "
            "WHERE who = ?",
            kHugeCash, kHugeCash, kLongMonthWeek, slot);
}

// A week of statistics in the billions for each of the last weeks, and long news.
void history(Db& db, int slot, int weeks) {
    db.transaction([&] {
        for (int n = 1; n <= weeks; ++n) {
            const int week = 1 + (kLongMonthWeek - 1 - n + 48 * 4) % 48;
            const int year = 2047 - (n + 48 - kLongMonthWeek) / 48;
            db.exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 100)",
                    slot, week, year, kHugeCash - n, kHugeCash - 2 * n, kHugeCash - 3 * n, kHugeCash - 4 * n);
        }
        for (int n = 0; n < 12; ++n)
            db.exec("INSERT INTO news (who, message, month, year) VALUES (?, ?, ?, 2047)", slot,
                    std::string(kLongName) + " podpisuje rekordowy kontrakt z wytwórnią Źdźbło Records za $" +
                        "9,999,999,999 i rusza w trasę po czterdziestu miastach",
                    kLongMonthWeek);
        return true;
    });
}

// The hall of careers, full: long names, the dead marked, figures in the billions, long news.
void hall(Db& db, int careers) {
    db.transaction([&] {
        for (int id = 1; id <= careers; ++id) {
            db.exec("INSERT INTO dataHistory (id, name, fullname, cash, followers, year, age, deathyear, deathWeek, "
                    "deathreason, jail, singles, albums) VALUES (?, ?, ?, ?, ?, 2047, 88, 2090, ?, 'Age', ?, 9999, 999)",
                    id, kLongName, kLongFullName, id % 2 ? kHugeCash : kHugeDebt, kHugeCash, kLongMonthWeek,
                    codeValue(id % 2 ? Career::dead : Career::free));
            for (int n = 0; n < 4; ++n)
                db.exec("INSERT INTO newsHistory (id, id2, message, month, year) VALUES (?, ?, ?, ?, 2047)", id, n + 1,
                        std::string(kLongName) + " zdobywa platynową płytę za album Źdźbło i wyprzedaje halę",
                        kLongMonthWeek);
        }
        return true;
    });
}

// What a career has made, so that no screen that shows an item is looked at blank: a released
// album of two tracks (an album page with little on it), an EP of two tracks waiting for its
// release, a single waiting and one released with a video, long titles with Polish letters, views
// in the billions, and a feat request waiting. The ids of what the screens are opened with.
struct Catalogue {
    int64_t releasedAlbum = 0, waitingAlbum = 0;
    int64_t releasedSingle = 0, waitingSingle = 0;
};
Catalogue gCatalogue;

void catalogue(Db& db, int slot) {
    db.transaction([&] {
        const int64_t first = db.scalarInt("SELECT coalesce(max(id), 1) + 1 FROM albums", 2);
        const std::string album = "Źdźbło Wąchockie: Ballady Łęgowskie o Ściborze";
        db.exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, time, "
                "firstWeek, firstMonth, promo, label) VALUES (?, ?, ?, 1, ?, ?, 2047, 0, 0, 2, ?, 3, 0, 0, 0, 1)",
                slot, first, album, codeValue(AlbumType::ep), kLongMonthWeek - 2, kHugeCash);
        db.exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, time, "
                "firstWeek, firstMonth, promo, label) VALUES (?, ?, ?, 0, ?, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1)",
                slot, first + 1, "Młyńskie Wąsowicze Żuławskie Świętojańskie", codeValue(AlbumType::ep));
        auto song = [&](const std::string& title, int64_t onAlbum, SongState state) {
            db.exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                    "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                    "VALUES (?, NULL, ?, 'Trap', ?, 500, ?, 2.5, 'Young Rapper', 1.2, '-', 1, 60, ?, ?, ?, 2047, 0, "
                    "'7', ?, 1, 1, 0)",
                    slot, title, onAlbum, kHugeCash, codeValue(state), kHugeCash, kLongMonthWeek - 1, kHugeCash);
            return db.scalarInt("SELECT max(id) FROM songs", 0);
        };
        song("Łęgowska Ścibor Wąchocka: Źdźbłowicz Intro", first, SongState::released);
        song("Żółćkiewicz Ńąęśó i Młyński Wąsowicz Outro", first, SongState::released);
        song("Wąchocka Noc Źdźbłowicza", first + 1, SongState::unreleased);
        song("Świętojańska Żuławska Młyńska Ballada", first + 1, SongState::unreleased);
        gCatalogue.releasedAlbum = first;
        gCatalogue.waitingAlbum = first + 1;
        gCatalogue.releasedSingle = song("Młyński Wąsowicz Żuławski Świętojański Hit", 1, SongState::released);
        gCatalogue.waitingSingle = song("Źdźbło Łęgowska-Ścibor Żółćkiewicz Demo", 1, SongState::unreleased);
        db.exec("INSERT INTO videos (who, id, title, power, luck, feat1, feat1power, feat2, feat2power, quality, views, "
                "year, dir, album, director) SELECT who, id, title, 500, luck, feat1, feat1power, feat2, feat2power, "
                "quality, ?, 2047, 1.3, album, 'Director' FROM songs WHERE id = ?",
                kHugeCash, gCatalogue.releasedSingle);
        db.exec("UPDATE data SET collab1 = 3, collab2 = 7 WHERE who = ?", slot);
        return true;
    });
}

// The careers a screen can meet.
struct CareerState {
    const char* name;
    std::function<void(Db&, Rng&)> make;
    bool catalogue = false;  // the career has made songs, albums and videos
};

const std::vector<CareerState>& careerStates() {
    static const std::vector<CareerState> states = {
        // The first start: no career, an empty hall, no slot chosen.
        {"first start", [](Db& db, Rng&) { ensureFirstStartRow(db); }},
        // Three careers with long names and huge figures, a long past and a full hall.
        {"careers", [](Db& db, Rng& rng) {
             ensureFirstStartRow(db);
             for (int slot : {1, 2, 3}) career(db, rng, slot, slot == 2 ? kWide : kLong);
             history(db, 1, 60);
             catalogue(db, 1);
             hall(db, 40);
             selectSlot(db, 1);
         }, true},
        // In prison until a long month's week, with a long debt, one week played.
        {"prison", [](Db& db, Rng& rng) {
             ensureFirstStartRow(db);
             career(db, rng, 2, kWide, Sex::woman);
             db.exec("UPDATE data SET jail = ?, out = 2049, outWeek = ?, cash = ? WHERE who = 2", codeValue(Career::prison),
                     kLongMonthWeek, kHugeDebt);
             history(db, 2, 1);
             selectSlot(db, 2);
         }},
        // Dead this very week (the death overlay opens over home), with one career in the hall.
        {"dead", [](Db& db, Rng& rng) {
             ensureFirstStartRow(db);
             career(db, rng, 3, kLong, Sex::woman);
             db.exec("UPDATE data SET jail = ?, deathyear = 2047, deathWeek = ? WHERE who = 3", codeValue(Career::dead),
                     kLongMonthWeek);
             history(db, 3, 3);
             hall(db, 1);
             selectSlot(db, 3);
         }},
    };
    return states;
}

// What a screen is opened with when it needs more than the career: the item it shows or acts on
// from the catalogue (over a career without one it shows what it shows for a missing item), the
// hall's first career for a finished career's page.
SceneArgs argsFor(const std::string& scene) {
    const Catalogue& c = gCatalogue;
    const SongId single{c.releasedSingle};
    const std::map<std::string, SceneArgs> table = {
        {"save", {.id = 1}},
        {"album", {.album = AlbumId{c.releasedAlbum}}},
        {"single", {.song = single}},
        {"labelsign", {.id = 2}},
        {"video2", {.song = single}},
        {"promo2", {.text = "Młyński Wąsowicz Żuławski Świętojański Hit",
                    .mode = static_cast<int>(PromoTarget::Kind::single), .song = single}},
        {"collab2", {.text = kLongName, .mode = 1}},
        {"editname", {.song = SongId{c.waitingSingle}}},
        {"movesong2", {.song = SongId{c.waitingSingle}}},
        {"sta2", {.song = SongId{c.waitingSingle}}},
        {"editalbum", {.album = AlbumId{c.waitingAlbum}}},
        {"jail", {.id = 12}},
    };
    const auto it = table.find(scene);
    return it == table.end() ? SceneArgs{} : it->second;
}

// Deliberate cases the check would report: each one with the reason it is right as it is.
struct Allowed {
    const char* scene;
    const char* problem;  // a part of the sentence
    const char* why;
};
const std::vector<Allowed> kAllowed = {
    {"saves", "reads like a path of the file system",
     "on the desktop the saves screen names its folder in small type under a plain sentence; a phone and the page "
     "show no path"},
};

bool allowed(const std::string& scene, const std::string& problem) {
    for (const Allowed& a : kAllowed)
        if (scene == a.scene && problem.find(a.problem) != std::string::npos) return true;
    return false;
}

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{320, 480}, {640, 960}, {1080, 2340}, {1536, 2048}};
constexpr Lang kLangs[] = {Lang::en, Lang::pl, Lang::de, Lang::es, Lang::fr};

// Opens a screen and lets its entrance play (fades, tweens), up to a second of the stage clock,
// but never past the moment it hands over to another screen on its own (the next-week screen
// opens home): then it is opened afresh and looked at just before that.
void openSettled(Stage& stage, const std::string& name) {
    auto openIt = [&] {
        stage.open(name, argsFor(name));
        stage.tick(0);
    };
    openIt();
    constexpr double kStep = 50;
    int steps = 0;
    for (; steps < 20; ++steps) {
        const Scene* scene = stage.current();
        const Scene* overlay = stage.topOverlay();
        stage.tick(kStep);
        if (stage.current() != scene || stage.topOverlay() != overlay) break;
    }
    if (steps == 20) return;
    openIt();
    for (int i = 0; i < steps; ++i) stage.tick(kStep);
}

// A picker with the system's own file chooser, as the browser's is.
class BrowserPicker : public FolderPicker {
public:
    bool browse() override { return isOpen(); }
    bool hasSystemChooser() const override { return true; }
};

// Scenes the tests register for themselves are named as probes; they are no screens of the game.
bool isTestProbe(const std::string& name) {
    return name.find("probe") != std::string::npos || name.rfind("test-", 0) == 0;
}

// Checks every registered screen in every language at every size over one career state, and
// reports each problem with where it was seen.
void checkEveryScreen(const CareerState& state, std::vector<std::string>& failures, std::set<std::string>& seen) {
    TestDb t;
    Rng rng(7);
    state.make(t.db(), rng);
    ASSERT_EQ(t.db().errorCount(), 0) << t.db().lastError();
    // VERSARIO_LAYOUT_SHOTS=DIR also draws every screen checked into DIR, to look at them.
    const char* shotsDir = std::getenv("VERSARIO_LAYOUT_SHOTS");
    const std::string shots = shotsDir ? shotsDir : "";
    for (const ScreenSize size : kSizes) {
        BrowserPicker browser;
        HeadlessWorld world(t.db(), rng, t.dir().string(), size.width, size.height);
        ASSERT_TRUE(world.ok()) << world.error();
        Stage& stage = world.stage();
        const Rect screen{0, 0, stage.width(), stage.height()};
        // Pictures are judged at the screen's scale, by the pixels of the variant the canvas draws.
        world.render();  // the canvas takes the screen's scale with its first frame
        layoutcheck::Rules rules;
        rules.pixelsPerUnit = world.canvas().scale();
        rules.picturePixels = [&world](const std::string& name, float w, float h,
                                       bool fit) -> std::optional<std::pair<int, int>> {
            // As an image draws it: a picture drawn larger than its size from its larger rendering.
            Picture p = world.canvas().picture(name);
            if (p.ok() && p.width > 0 && p.height > 0)
                p = world.canvas().picture(name, false, fit ? p.width * std::min(w / p.width, h / p.height) : w);
            int pw = 0, ph = 0;
            if (!p.ok() || SDL_QueryTexture(p.texture, nullptr, nullptr, &pw, &ph) != 0) return std::nullopt;
            return std::pair{pw, ph};
        };
        rules.privateTexts = {t.dir().string()};
        for (const Lang lang : kLangs) {
            storeLanguage(t.db(), lang);
            auto report = [&](const std::string& where, const Node& layer) {
                for (const std::string& p : layoutcheck::check(layer, screen, rules)) {
                    const std::string line = fmt::format("{} [{}] {} {}x{}: {}", where, state.name, codeOf(lang),
                                                         size.width, size.height, p);
                    if (!allowed(where, p) && !layoutcheck::isKnownFault(where, p) && seen.insert(where + p).second)
                        failures.push_back(line);
                }
            };
            for (const auto& [name, factory] : sceneRegistry()) {
                if (isTestProbe(name)) continue;
                openSettled(stage, name);
                if (!shots.empty())
                    world.render(), world.savePng(fmt::format("{}/{}-{}-{}-{}x{}.png", shots, name, state.name,
                                                              codeOf(lang), size.width, size.height));
                const Scene* current = stage.current();
                if (current && current->name() == name) report(name, *current);
                // Over a career that has made something, every screen shows what it is about.
                if (state.catalogue && current && current->name() == name && !stage.topOverlay() &&
                    layoutcheck::textCount(*current, screen) == 0 && seen.insert(name + " blank").second)
                    failures.push_back(fmt::format("{} [{}] {} {}x{}: shows no text at all, as if opened blank", name,
                                                   state.name, codeOf(lang), size.width, size.height));
                // What the screen opened over itself as it appeared (the death overlay over home).
                const Scene* overlay = stage.topOverlay();
                if (overlay && overlay->name() != name) report(name + " > " + overlay->name(), *overlay);
                else if (overlay) report(name, *overlay);
                if (Node* top = stage.activeLayer(); top && top != current && top != overlay) report(name + " > dialog", *top);
                while (stage.topOverlay()) stage.closeOverlay();
                // An alert the screen raised is answered, so that it does not stay over the next one.
                while (const AlertSpec* alert = world.alerts().current()) {
                    if (alert->buttons.empty() || !world.alerts().press(alert->buttons.back())) break;
                    stage.tick(0);
                }
            }
            // The advertisement, shown over the next-week screen.
            world.ads().load(AdUnit::Interstitial);
            stage.tick(0);
            if (world.ads().show(AdUnit::Interstitial)) {
                stage.tick(0);
                if (Node* ad = stage.activeLayer()) report("advertisement", *ad);
                if (!shots.empty()) {
                    stage.tick(700);  // the record a quarter of the way round
                    world.render();
                    world.savePng(fmt::format("{}/advertisement-{}-{}-{}x{}.png", shots, state.name, codeOf(lang),
                                              size.width, size.height));
                }
                world.ads().close();
                stage.tick(0);
            }
            // The photo chooser over the screen, in both its forms: a pictures folder (here one
            // that was not found) and the browser's, which offers the browser's own file window.
            for (PhotoPicker* picker : {static_cast<PhotoPicker*>(&world.picker()), static_cast<PhotoPicker*>(&browser)}) {
                const std::string where = picker == &browser ? "photo chooser (browser)" : "photo chooser";
                stage.services().picker = picker;
                picker->pick((t.dir() / "cover.jpg").string(), [](PickOutcome) {});
                stage.tick(0);
                if (Node* layer = stage.activeLayer()) report(where, *layer);
                if (!shots.empty())
                    world.render(), world.savePng(fmt::format("{}/{}-{}-{}-{}x{}.png", shots, where, state.name,
                                                              codeOf(lang), size.width, size.height));
                picker->cancel();
                stage.tick(0);
                stage.services().picker = &world.picker();
            }
        }
    }
}

class LayoutCheck : public ::testing::TestWithParam<size_t> {};

TEST_P(LayoutCheck, EveryScreenFitsInEveryLanguageAtEverySize) {
    const CareerState& state = careerStates()[GetParam()];
    std::vector<std::string> failures;
    std::set<std::string> seen;
    checkEveryScreen(state, failures, seen);
    std::string all;
    for (size_t i = 0; i < failures.size() && i < 100000; ++i) all += "\n  " + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " layout problems:" << all;
}

INSTANTIATE_TEST_SUITE_P(Careers, LayoutCheck, ::testing::Range<size_t>(0, 4), [](const auto& info) {
    std::string n = careerStates()[info.param].name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

}  // namespace
}  // namespace versario
