// The page brings the pictures of its first screens with its first frame (web/first-pictures.txt,
// which web/pack.py packs into pictures-S-first.pack) and every other picture after it. Here the
// game runs on an assets folder that holds only those, as the page's does until the rest has
// arrived: the welcome screen, the slot menu and the new-career form, in every picture set, draw
// every frame without waiting for a picture and with the same pictures as when every one is
// there (the larger renderings too), so that PLAY and a slot tapped at once never meet the
// loading bar nor a stretched picture.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/headlessworld.h"
#include "platform/display.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

const std::filesystem::path kAssets = VERSARIO_SOURCE_ASSETS;
const std::filesystem::path kList = std::filesystem::path(VERSARIO_TEST_DIR) / ".." / "web" / "first-pictures.txt";

// The list's pictures (one path under the assets folder a line; blank lines and # comments skipped).
std::vector<std::string> firstPictures() {
    std::vector<std::string> names;
    std::ifstream in(kList);
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

std::string inSet(const std::string& name, const char* suffix) {
    const size_t dot = name.rfind('.');
    return name.substr(0, dot) + suffix + name.substr(dot);
}

// The page's assets before the rest of the pictures: the fonts, and the listed pictures in every set.
class FirstAssets {
public:
    FirstAssets() {
        namespace fs = std::filesystem;
        fs::copy(kAssets / "fonts", dir_.path() / "fonts", fs::copy_options::recursive);
        for (const std::string& name : firstPictures()) {
            for (const PictureSet& set : kPictureSets) {
                const fs::path to = dir_.path() / inSet(name, set.suffix);
                fs::create_directories(to.parent_path());
                fs::copy_file(kAssets / inSet(name, set.suffix), to);
            }
        }
    }
    std::string path() const { return dir_.path().string(); }

private:
    TempDir dir_;
};

TEST(FirstPictures, TheListNamesPicturesMadeInEverySet) {
    const auto names = firstPictures();
    ASSERT_FALSE(names.empty()) << "no pictures listed in " << kList;
    for (const std::string& name : names) {
        for (const PictureSet& set : kPictureSets) {
            EXPECT_TRUE(std::filesystem::is_regular_file(kAssets / inSet(name, set.suffix))) << inSet(name, set.suffix);
        }
    }
}

struct Phone {
    const char* name;
    int width, height;  // pixels
    const char* suffix;
};
void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name << " " << phone.width << "x" << phone.height; }

class FirstScreens : public ::testing::TestWithParam<Phone> {};

// Plays the welcome screen, PLAY, the slot menu, a new slot and the new-career form on a phone,
// every frame of the way (the slides between the screens too), over the assets folder given;
// with pending set, as the page before the rest of its pictures. Returns the pictures the frames
// waited for, and sets loaded to every picture they drew.
std::set<std::string> playFirstScreens(const Phone& phone, const std::string& assets, bool pending,
                                       std::set<std::string>& loaded) {
    TestDb db;
    PinnedRng rng;
    HeadlessWorld world(db.db(), rng, db.dir().string(), phone.width, phone.height, assets);
    EXPECT_TRUE(world.ok()) << world.error();
    if (!world.ok()) return {};
    world.canvas().setPicturesPending(pending);
    std::set<std::string> waited;
    auto play = [&](double ms) {
        for (double t = 0; t < ms; t += 1000.0 / 30) {
            world.frame(1000.0 / 30);
            waited.insert(world.canvas().picturesWaitedFor().begin(), world.canvas().picturesWaitedFor().end());
        }
    };
    auto tap = [&](const std::string& target) {
        std::string why;
        Node* control = world.stage().findControl(target, why);
        EXPECT_NE(control, nullptr) << why;
        if (control) world.stage().tap(*control);
    };
    world.stage().open("welcomeScreen");
    play(600);
    tap("#play");
    play(600);
    EXPECT_EQ(world.stage().sceneLine(), "menu");
    tap("#slot-1");
    play(1000);
    EXPECT_EQ(world.stage().sceneLine(), "newgame");
    loaded = world.canvas().picturesLoaded();
    return waited;
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += " " + n;
    return out;
}

TEST_P(FirstScreens, DrawTheListedPicturesAndNoOther) {
    const Phone phone = GetParam();
    const Letterbox box = letterboxFor(contentAreaFor(phone.width, phone.height), phone.width, phone.height);
    ASSERT_STREQ(pictureSuffixFor(box.scale), phone.suffix);
    const auto list = firstPictures();
    const std::set<std::string> listed(list.begin(), list.end());

    // With every picture there: what the first screens draw (the larger renderings where they
    // draw a picture larger than its size too) is all listed.
    std::set<std::string> drawn, unlisted;
    playFirstScreens(phone, kAssets.string(), false, drawn);
    for (const std::string& name : drawn)
        if (!listed.count(name)) unlisted.insert(name);
    EXPECT_TRUE(unlisted.empty()) << "the first screens draw pictures the page brings later; list them in "
                                  << kList.lexically_normal() << ":" << joined(unlisted);

    // With the listed pictures alone, as the page has them before the others: no frame waits.
    const FirstAssets assets;
    std::set<std::string> alone;
    const auto waited = playFirstScreens(phone, assets.path(), true, alone);
    EXPECT_TRUE(waited.empty()) << "the first screens wait for pictures the page brings later; list them in "
                                << kList.lexically_normal() << ":" << joined(waited);
    EXPECT_EQ(alone, drawn) << "drawn from the listed pictures alone:" << joined(alone);
}

INSTANTIATE_TEST_SUITE_P(EverySet, FirstScreens,
                         ::testing::Values(Phone{"small", 320, 480, ""}, Phone{"ratio2", 720, 1600, "@2"},
                                           Phone{"ratio3", 1170, 2532, "@3"}, Phone{"tablet", 1536, 2048, "@4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace versario
