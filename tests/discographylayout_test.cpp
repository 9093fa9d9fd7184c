// The career tab and its screens laid out over a career as hard as a faithful player makes one:
// 40-letter names with Polish letters, the longest titles, guests with long names, figures in the
// billions, every kind of row (singles, album tracks, a single on an album, features, videos,
// chart entries, every certification). Each screen is checked in every language at four sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/headlessworld.h"
#include "data/codes.h"
#include "layoutcheck.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/slots.h"
#include "testdb.h"

namespace versario {
namespace {

// Fills one save slot with extreme career data, then checks what the screens make of it.
// longCareer starts a game through the rules code and adds its rows with plain SQL, and both tests
// call it first on a fresh TestDb. The first test walks each size, language and screen and gathers
// problems into one list; the second compares the captions of a single screen. The constants
// supply the extremes: accented letters, very wide letters and long numbers.
constexpr const char* kName = "Żółć Łęgowska-Ścibor Wąchocka Źdźbłowicz";
constexpr const char* kHandle = "żółć_łęgowska_ścibor_wąchocka_źdźbłowicz";
constexpr const char* kTitle = "Wszystko Co Najlepsze Źdźbło Łąka Żółw W";  // 40 letters
constexpr const char* kWideTitle = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
constexpr const char* kGuest = "Paperkite Poet";
constexpr const char* kLongGuest = "Loam & Lantern";
// Past the 32-bit range (4,294,967,295), so a figure narrowed on its way to a label would also
// show up wrong.
constexpr int64_t kHuge = 9'876'543'210;

// Returns void because ASSERT_EQ leaves the function with a bare return. NewGame must come before
// the SQL: the UPDATE statements change existing rows and create none.
void longCareer(Db& db) {
    Rng rng(5);
    ensureFirstStartRow(db);
    NewCareerForm form;
    form.nickname = kName;
    form.socialName = kHandle;
    form.death = {2090, 48};
    ASSERT_EQ(NewGame(db, 1, Lang::en, form, rng), NewGameResult::ok);
    selectSlot(db, 1);
    db.exec("UPDATE data SET cash = ?, followers = ?, week = 36, year = 2047 WHERE who = 1", kHuge, kHuge);
    db.exec("INSERT INTO albums (who, id, name, released, type, month, year, sales, time, firstWeek, firstMonth) "
            "VALUES (1, 2, ?, 1, 3, 36, 2047, ?, 0, ?, ?)",
            kWideTitle, kHuge, kHuge, kHuge);
    // Returns the new row's id, which the videos and hot rows below use to point at the song. A
    // guest of "-" fills the place where there is none.
    auto song = [&](const char* title, int released, int album, int album2, const char* f1, const char* f2) {
        db.exec("INSERT INTO songs (who, title, album, album2, released, views, views2, newviews, feat1, feat2, month, "
                "year) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 36, 2047)",
                title, album, album2, released, kHuge, kHuge, kHuge, f1, f2);
        return db.raw().getLastInsertRowid();
    };
    // Album 2 gets two songs by different columns: this one through album2, the third through
    // album. Keep the order of these four calls, since the screen list opens songs 1 and 4 by
    // number.
    const int64_t single = song(kWideTitle, 1, 1, 2, kLongGuest, kGuest);
    song(kTitle, 1, 1, 0, kGuest, "-");
    song(kTitle, 1, 2, 0, kLongGuest, kGuest);
    song(kWideTitle, 2, 1, 0, kLongGuest, "-");
    // Every certification.
    for (const int64_t views : {75'000'000LL, 300'000'000LL, 1'494'000'000LL})
        db.exec("INSERT INTO songs (who, title, album, album2, released, views, views2, newviews, feat1, feat2, "
                "month, year) VALUES (1, ?, 1, 0, 1, ?, ?, 0, ?, ?, 12, 2046)",
                kWideTitle, views, views, kLongGuest, kGuest);
    db.exec("INSERT INTO videos (who, id, title, feat1, feat2, views, year, album, director) "
            "VALUES (1, ?, ?, ?, ?, ?, 2047, 2, 'Anastazja Wróblewska-Kołodziej')",
            single, kWideTitle, kLongGuest, kGuest, kHuge);
    // A second video of the same song at the other extreme: short title, no guests, zero views.
    db.exec("INSERT INTO videos (who, id, title, feat1, feat2, views, year, album, director) "
            "VALUES (1, ?, 'Short', '-', '-', 0, 2047, 1, 'Nadia Frame')",
            single);
    db.exec("INSERT INTO hot (who, id, score) VALUES (1, ?, ?)", single, kHuge);
    db.exec("UPDATE records SET views = ?, viewst = ?, on100 = 100 WHERE who = 1", kHuge, kWideTitle);
}

// One screen to open. The name alone does not identify an entry, as "single" is listed twice with
// different songs.
struct Screen {
    const char* name;
    SceneArgs args;
};

TEST(DiscographyLayout, EveryScreenFitsALongCareerInEveryLanguageAtEverySize) {
    TestDb t;
    longCareer(t.db());
    // The helper does not look at the result of each exec, so a refused statement would only leave
    // a thinner career that fits too easily. The error count catches that here.
    ASSERT_EQ(t.db().errorCount(), 0) << t.db().lastError();
    const std::vector<Screen> screens = {
        {"settings", {}},  {"albums", {}},    {"singles", {}}, {"videos", {}},   {"album", {.album = AlbumId{2}}},
        {"single", {.song = SongId{1}}},      {"single", {.song = SongId{4}}},   {"allsongs", {}},
        {"feat", {}},      {"billboard", {}}, {"top", {}},     {"cert", {}},     {"achievments", {}},
    };
    constexpr struct {
        int w, h;
    } kSizes[] = {{320, 480}, {640, 960}, {1080, 2340}, {1536, 2048}};
    // VERSARIO_LAYOUT_SHOTS=DIR also draws every screen checked into DIR, to look at them.
    const char* shots = std::getenv("VERSARIO_LAYOUT_SHOTS");
    // Problems are collected rather than asserted on the spot, so one run reports all 4 sizes x 5
    // languages x 13 screens, 260 checks.
    std::vector<std::string> failures;
    for (const auto size : kSizes) {
        Rng rng(3);
        // Each size gets a new world over the same database, with the generator seeded alike.
        HeadlessWorld world(t.db(), rng, t.dir().string(), size.w, size.h);
        ASSERT_TRUE(world.ok()) << world.error();
        Stage& stage = world.stage();
        stage.strict = true;
        // Taken from the stage's own width and height, not from the pixels in size.
        const Rect area{0, 0, stage.width(), stage.height()};
        for (const Lang lang : {Lang::en, Lang::pl, Lang::de, Lang::es, Lang::fr}) {
            // Stored before the screen is opened. The database outlives each world, so a new size
            // would otherwise begin with the last language used.
            storeLanguage(t.db(), lang);
            for (const Screen& s : screens) {
                stage.open(s.name, s.args);
                // Ten steps of 50 move the screen on by 500 before it is measured, so it is not
                // judged at the instant of opening.
                for (int i = 0; i < 10; ++i) stage.tick(50);
                ASSERT_NE(stage.current(), nullptr);
                // The comma keeps both calls under the one if. The song number in the file name
                // keeps the two "single" pictures apart.
                if (shots)
                    world.render(), world.savePng(fmt::format("{}/{}-{}-{}-{}x{}.png", shots, s.name,
                                                              static_cast<int64_t>(s.args.song), codeOf(lang), size.w,
                                                              size.h));
                for (const std::string& p : layoutcheck::check(*stage.current(), area))
                    if (!layoutcheck::isKnownFault(s.name, p))
                        failures.push_back(fmt::format("{} {} {}x{}: {}", s.name, codeOf(lang), size.w, size.h, p));
            }
        }
    }
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " layout problems:" << all;
}

// The career tab's seven ways read at one size: the features caption, long with the artist's name
// in it, is cut with "…" rather than set smaller than the six beside it.
TEST(DiscographyLayout, TheCareerTabsWaysShareOneSizeAndALongNameIsCut) {
    TestDb t;
    longCareer(t.db());
    Rng rng(3);
    HeadlessWorld world(t.db(), rng, t.dir().string(), 320, 480);
    ASSERT_TRUE(world.ok()) << world.error();
    world.stage().open("settings");
    std::vector<const Label*> captions;
    // The order matters: "features" is fourth, and the last check reads it as captions[3].
    for (const char* id : {"all-songs", "best-songs", "music-videos", "features", "hot-100", "certifications",
                           "world-records"}) {
        std::string why;
        Node* b = world.stage().findControl(std::string("#") + id, why);
        ASSERT_NE(b, nullptr) << why;
        // Takes the first Label child and stops, so a button adds at most one caption and the
        // count of seven below proves that each had one.
        for (const auto& child : b->children())
            if (const auto* l = dynamic_cast<const Label*>(child.get())) {
                captions.push_back(l);
                break;
            }
    }
    ASSERT_EQ(captions.size(), 7u);
    for (const Label* l : captions) EXPECT_EQ(l->size, captions.front()->size) << l->text();
    // The three bytes are "…" in UTF-8, so this passes only if the caption's text itself was
    // shortened.
    EXPECT_TRUE(captions[3]->text().ends_with("\xE2\x80\xA6")) << captions[3]->text();
}

}  // namespace
}  // namespace versario
