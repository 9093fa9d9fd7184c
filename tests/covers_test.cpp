// Covers through the photo picker: a chosen picture is written as a new square JPEG under the
// cover's name (cut from the middle, scaled), choosing again replaces it, cancelling or a damaged
// file leaves the earlier cover as it was and the damaged one is told; the cover screen leaves for
// the music tab 800 ms after the touch whatever the picker does, and its chooser shows the
// pictures folder, or the system's own file window where there is one (the browser's).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/photopicker.h"
#include "rules/covers.h"
#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// A w x h picture in three vertical bands (left, middle, right), written as PNG.
void writeBands(const fs::path& path, int w, int h, Uint32 left, Uint32 middle, Uint32 right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const int third = w / 3;
    SDL_Rect a{0, 0, third, h}, b{third, 0, w - 2 * third, h}, c{w - third, 0, third, h};
    SDL_FillRect(s, &a, SDL_MapRGBA(s->format, (left >> 16) & 255, (left >> 8) & 255, left & 255, 255));
    SDL_FillRect(s, &b, SDL_MapRGBA(s->format, (middle >> 16) & 255, (middle >> 8) & 255, middle & 255, 255));
    SDL_FillRect(s, &c, SDL_MapRGBA(s->format, (right >> 16) & 255, (right >> 8) & 255, right & 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
}

struct Rgb {
    int r, g, b;
};
// The colour at (x, y) of a picture file, and its size.
Rgb pixelAt(const fs::path& path, int x, int y, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (w) *w = s->w;
    if (h) *h = s->h;
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    const Rgb out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

bool near(const Rgb& c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CoverPickerTest : public ::testing::Test {
protected:
    TempDir photos, docs;
    fs::path dest() const { return docs.path() / "album2.jpg"; }
};

TEST_F(CoverPickerTest, APictureIsCutToItsMiddleSquareAndWrittenAsANewJpeg) {
    // 300 x 100: red, green, blue bands of 100 each; the middle square is all green.
    const fs::path wide = photos.path() / "wide.png";
    writeBands(wide, 300, 100, 0xff0000, 0x00c000, 0x0000ff);
    FolderPicker picker(photos.path().string());
    PickOutcome heard = PickOutcome::notSaved;
    int calls = 0;
    picker.pick(dest().string(), [&](PickOutcome o) {
        heard = o;
        ++calls;
    });
    ASSERT_TRUE(picker.isOpen());
    ASSERT_TRUE(picker.answer(wide.string()));
    EXPECT_EQ(heard, PickOutcome::saved);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(picker.isOpen());
    int w = 0, h = 0;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{511, 511}, std::pair{256, 256}, std::pair{0, 511}})
        EXPECT_TRUE(near(pixelAt(dest(), x, y, &w, &h), 0, 192, 0)) << x << "," << y;
    EXPECT_EQ(w, kCoverSize);
    EXPECT_EQ(h, kCoverSize);
    EXPECT_EQ(bytesOf(dest()).substr(0, 2), "\xff\xd8") << "a JPEG, not the PNG copied";
    EXPECT_FALSE(fs::exists(dest().string() + ".part"));
    EXPECT_FALSE(picker.answer(wide.string())) << "answered once";
}

TEST_F(CoverPickerTest, ChoosingAgainReplacesCancelAndDamagedFilesKeepTheEarlierCover) {
    const fs::path red = photos.path() / "a-red.png", blue = photos.path() / "b-blue.png";
    writeBands(red, 90, 90, 0xff0000, 0xff0000, 0xff0000);
    writeBands(blue, 90, 120, 0x0000ff, 0x0000ff, 0x0000ff);
    const fs::path damaged = photos.path() / "c-damaged.jpg";
    std::ofstream(damaged, std::ios::binary) << "\xff\xd8\xff\xe0 this is not really a picture";
    const fs::path text = photos.path() / "notes.txt";
    std::ofstream(text) << "not a picture at all";

    FolderPicker picker(photos.path().string());
    const std::vector<std::string> listed = {red.string(), blue.string(), damaged.string()};
    EXPECT_EQ(picker.photos(), listed) << "pictures by name, other files left out";

    struct Step {
        const char* what;
        fs::path answer;  // empty: cancel
        PickOutcome outcome;
        int r, g, b;      // the cover afterwards
    } steps[] = {
        {"first choice", red, PickOutcome::saved, 255, 0, 0},
        {"chosen again: only the second stays", blue, PickOutcome::saved, 0, 0, 255},
        {"cancelled", {}, PickOutcome::cancelled, 0, 0, 255},
        {"a damaged picture", damaged, PickOutcome::unreadable, 0, 0, 255},
        {"a file that is no picture", text, PickOutcome::unreadable, 0, 0, 255},
        {"a file that is not there", photos.path() / "gone.png", PickOutcome::unreadable, 0, 0, 255},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        PickOutcome heard = PickOutcome::notSaved;
        picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
        if (s.answer.empty()) picker.cancel();
        else picker.answer(s.answer.string());
        EXPECT_EQ(heard, s.outcome);
        EXPECT_TRUE(near(pixelAt(dest(), 10, 10), s.r, s.g, s.b));
    }
    // Nothing else was ever written beside the cover.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(docs.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
    // A damaged picture gets no thumbnail; a good one a small square.
    EXPECT_EQ(picker.thumbnail(damaged.string()), "");
    int w = 0;
    pixelAt(picker.thumbnail(red.string()), 0, 0, &w);
    EXPECT_EQ(w, kThumbSize);
}

TEST_F(CoverPickerTest, ANewRequestCancelsTheOneStillOpen) {
    FolderPicker picker;
    std::vector<PickOutcome> heard;
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    picker.cancel();
    EXPECT_EQ(heard, (std::vector<PickOutcome>{PickOutcome::cancelled, PickOutcome::cancelled}));
    EXPECT_TRUE(picker.photos().empty()) << "no folder, no pictures";
}

// The cover screen on the headless stage.
class CoverScreenTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        NewCareerForm form;
        form.death = {2067, 17};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
        db().exec("INSERT INTO albums VALUES (1, 7, 'Blue Period', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, 40, 'On The Album', 'Latin Trap', 7, 100, 0, 1, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, "
                  "0, 0, 1, 0), "
                  "(1, 41, 'Lone Single', 'Latin Trap', 1, 100, 0, 1, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, "
                  "1, 0)");
    }
    std::string file(const std::string& name) { return (documents() / name).string(); }
};

TEST_F(CoverScreenTest, OffersAlbumsAndSinglesAndLeavesAfter800MsWhateverThePickerDoes) {
    open("createcover");
    EXPECT_TRUE(sees("Blue Period"));
    EXPECT_TRUE(sees("Lone Single"));
    EXPECT_FALSE(sees("On The Album")) << "its album's cover serves it";
    EXPECT_TRUE(sees("Album"));
    EXPECT_TRUE(sees("Single"));

    tap("Blue Period");
    ASSERT_TRUE(picker().isOpen());
    wait(790);
    EXPECT_EQ(sceneLine(), "createcover");
    wait(20);
    EXPECT_EQ(sceneLine(), "third") << "the music tab, with the picker still open";
    EXPECT_TRUE(picker().isOpen());

    TempDir photos;
    const fs::path pic = photos.path() / "sunset.png";
    writeBands(pic, 120, 80, 0xff8800, 0xff8800, 0xff8800);
    ASSERT_TRUE(picker().answer(pic.string()));
    wait(0);
    EXPECT_TRUE(fs::exists(file("album7.jpg")));
    EXPECT_EQ(coverPicture(documents().string(), CoverOf::song(SongId{40}, AlbumId{7})), file("album7.jpg"))
        << "a song on the album shows the album's cover";
    EXPECT_EQ(coverPicture(documents().string(), CoverOf::song(SongId{41}, kSinglesAlbum)), kNoPhoto);
    EXPECT_EQ(alerts().shownCount, 0);
}

TEST_F(CoverScreenTest, ADamagedPictureIsToldAndNothingIsWritten) {
    open("createcover");
    tap("Lone Single");
    wait(800);
    TempDir photos;
    const fs::path bad = photos.path() / "broken.jpg";
    std::ofstream(bad, std::ios::binary) << "\xff\xd8\xff garbage";
    ASSERT_TRUE(picker().answer(bad.string()));
    wait(0);
    EXPECT_FALSE(fs::exists(file("single41.jpg")));
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "NOT A PICTURE");
    EXPECT_EQ(alerts().current()->message, "This file is not a picture the game can read. The cover was not changed.");
    EXPECT_TRUE(sees("NOT A PICTURE"));
    ASSERT_TRUE(alerts().press("OK"));
    wait(0);
    EXPECT_EQ(sceneLine(), "third");
}

TEST_F(CoverScreenTest, BackBeforeTheDelayStaysWhereThePlayerWent) {
    open("createcover");
    tap("Lone Single");
    picker().cancel();
    wait(0);
    tap("#back");
    tap("#tab-home");
    wait(900);
    EXPECT_EQ(sceneLine(), "home") << "the cover screen's timer went with it";
}

// A picker with the system's own file chooser, as the browser's is: browse() opens it.
class SystemChooserPicker : public FolderPicker {
public:
    bool browse() override {
        if (!isOpen()) return false;
        ++browsed;
        return true;
    }
    bool hasSystemChooser() const override { return true; }
    int browsed = 0;
};

TEST_F(CoverScreenTest, TheChooserOffersTheSystemFileWindowWhereThereIsOneAndTheFolderElsewhere) {
    SystemChooserPicker browser;
    struct Case {
        PhotoPicker* picker;
        bool system;
    } cases[] = {{&picker(), false}, {&browser, true}};
    const std::vector<std::string> desktopOnly = {"Or drop a picture onto the window.",
                                                  "No pictures folder was found."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system ? "system file chooser" : "pictures folder");
        stage().services().picker = c.picker;
        open("createcover");
        tap("Lone Single");
        ASSERT_TRUE(c.picker->isOpen());
        std::string shown;
        for (const std::string& t : texts()) shown += t + " ";
        for (const std::string& t : desktopOnly) EXPECT_EQ(shown.find(t) != std::string::npos, !c.system) << t;
        EXPECT_EQ(canTap("#choose-file"), c.system);
        EXPECT_EQ(shown.find("file window opens to choose a picture.") != std::string::npos, c.system) << shown;
        EXPECT_TRUE(canTap("CANCEL"));
        if (!c.system) {
            tap("CANCEL");
            EXPECT_FALSE(c.picker->isOpen());
            continue;
        }
        // The button opens the file window again (closed, or a wrong picture taken), and what is
        // chosen there becomes the cover.
        tap("#choose-file");
        tap("#choose-file");
        EXPECT_EQ(browser.browsed, 2);
        EXPECT_TRUE(browser.isOpen());
        TempDir photos;
        const fs::path pic = photos.path() / "beach.png";
        writeBands(pic, 90, 90, 0x2080ff, 0x2080ff, 0x2080ff);
        ASSERT_TRUE(browser.answer(pic.string()));
        wait(0);
        EXPECT_FALSE(canTap("#choose-file")) << "the chooser closes with the answer";
        EXPECT_TRUE(near(pixelAt(file("single41.jpg"), 10, 10), 0x20, 0x80, 0xff));
    }
    stage().services().picker = &picker();
}

}  // namespace
}  // namespace versario
