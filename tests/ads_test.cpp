// The local advertising service: loads, shows, the rewarded countdown, and the events the start-up
// handler relies on (one of each unit loaded at a time).
#include <algorithm>
#include <cstdlib>

#include "stagefixture.h"

namespace versario {
namespace {

class AdsTest : public StageTest {};

TEST_F(AdsTest, OneOfEachLoadsAndTheHouseAdvertisementCloses) {
    open("noads");
    EXPECT_FALSE(ads().isLoaded(AdUnit::Interstitial));
    ads().load(AdUnit::Interstitial);
    wait(0);
    EXPECT_TRUE(ads().isLoaded(AdUnit::Interstitial));
    EXPECT_TRUE(ads().show(AdUnit::Interstitial));
    EXPECT_FALSE(ads().isLoaded(AdUnit::Interstitial));
    EXPECT_FALSE(ads().show(AdUnit::Interstitial));  // nothing loaded: nothing shown
    wait(0);
    EXPECT_TRUE(sees("CLOSE"));
    EXPECT_FALSE(sees("No ads - try later"));  // the advertisement covers the screen
    render("/tmp/versario-ad.png");
    tap("#ad-close");
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(sees("No ads - try later"));
}

TEST_F(AdsTest, RewardedVideoCountsDownBeforeItsReward) {
    int rewards = 0, closed = 0;
    AdListener listener;
    listener.onReward = [&](AdUnit) { ++rewards; };
    listener.onClosed = [&](AdUnit) { ++closed; };
    AdSettings settings;
    settings.loadDelayMs = 0;
    ads().initialise(settings, listener, [this](double ms, std::function<void()> fn) { stage().clock().after(ms, fn); });
    wait(0);
    open("noads");
    ads().load(AdUnit::Rewarded);
    wait(0);
    ASSERT_TRUE(ads().show(AdUnit::Rewarded));
    wait(2000);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(sees("Reward in 3 s"));
    // Half-way through the countdown the record has turned half a turn; its rings stay whole.
    render();
    Node* record = nullptr;
    for (const auto& c : stage().activeLayer()->children())
        if (c->rotation != 0) record = c.get();
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->rotation, 180, 1e-3);
    const Rect box = record->worldBounds();
    const int cx = static_cast<int>(2 * (box.x + box.w / 2)), cy = static_cast<int>(2 * (box.y + box.h / 2));
    const float unit = 2 * box.w / 120;  // pixels per unit of the record's box
    SDL_Surface* f = frame();
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(f->pixels) + y * f->pitch)[x] & 0xffffff;
    };
    // Between the label and the rim, above and below the middle, every pixel is the record's own
    // grey-black vinyl: a seam or a cut edge would let the blue of the background through.
    auto vinyl = [](Uint32 p) {
        const int r = static_cast<int>(p >> 16) & 0xff, b = static_cast<int>(p) & 0xff;
        return std::abs(b - r) <= 12 && std::max(r, b) <= 0x60;
    };
    for (int d = static_cast<int>(26 * unit); d < static_cast<int>(52 * unit); ++d)
        for (int x : {cx - 1, cx, cx + 1}) {
            EXPECT_TRUE(vinyl(pixel(x, cy - d))) << "a seam at " << x << "," << cy - d << ": " << std::hex << pixel(x, cy - d);
            EXPECT_TRUE(vinyl(pixel(x, cy + d))) << "a seam at " << x << "," << cy + d << ": " << std::hex << pixel(x, cy + d);
        }
    wait(3100);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(sees("Reward earned!"));
    tap("#ad-close");
    EXPECT_EQ(closed, 1);
    // Closed early, a rewarded video grants nothing.
    ads().load(AdUnit::Rewarded);
    wait(0);
    ASSERT_TRUE(ads().show(AdUnit::Rewarded));
    wait(1000);
    tap("#ad-close");
    EXPECT_EQ(rewards, 1);
    // Switched off, nothing loads.
    ads().setAvailable(false);
    ads().load(AdUnit::Rewarded);
    wait(0);
    EXPECT_FALSE(ads().isLoaded(AdUnit::Rewarded));
}

}  // namespace
}  // namespace versario

#include <sys/stat.h>

#include <fstream>

#include "platform/settings.h"

namespace versario {
namespace {

TEST(AdSettingsFile, ReadsIdentitiesAndTheSwitch) {
    TempDir dir;
    const auto path = (dir.path() / "settings.ini").string();
    EXPECT_TRUE(readAdSettings(path).enabled);  // no file: the defaults
    std::ofstream(path) << "# house ads\nads.enabled = off\nads.app = my-app\nads.rewarded=unit-r\nnonsense\n";
    AdSettings s = readAdSettings(path);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.appId, "my-app");
    EXPECT_EQ(s.rewardedId, "unit-r");
    EXPECT_EQ(s.interstitialId, AdSettings{}.interstitialId);
}

// A file that starts with a UTF-8 byte-order mark (as some editors save it) keeps its first line;
// the mark anywhere else is not skipped.
TEST(AdSettingsFile, AByteOrderMarkDoesNotCostTheFirstLine) {
    TempDir dir;
    const auto path = (dir.path() / "settings.ini").string();
    std::ofstream(path) << "\xEF\xBB\xBF" "ads.enabled = off\r\nads.app = marked\r\n";
    AdSettings s = readAdSettings(path);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.appId, "marked");
    std::ofstream(path) << "ads.app = first\n\xEF\xBB\xBF" "ads.enabled = off\n";
    s = readAdSettings(path);
    EXPECT_EQ(s.appId, "first");
    EXPECT_TRUE(s.enabled) << "a mark inside the file is part of its line";
}

// Only a regular file is read, and only its head: a FIFO would hold start-up until someone wrote
// to it, a link to /dev/zero would be read without end. Each gives the defaults at once.
TEST(AdSettingsFile, ReadsOnlyTheHeadOfARegularFile) {
    TempDir dir;
    const auto path = (dir.path() / "settings.ini").string();
    const AdSettings defaults;

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(readAdSettings(path).appId, defaults.appId);
    std::filesystem::remove(path);

    std::filesystem::create_symlink("/dev/zero", path);
    EXPECT_EQ(readAdSettings(path).appId, defaults.appId);
    std::filesystem::remove(path);

    std::filesystem::create_directory(path);
    EXPECT_EQ(readAdSettings(path).appId, defaults.appId);
    std::filesystem::remove(path);

    // A link to a regular file is that file.
    const auto real = (dir.path() / "real.ini").string();
    std::ofstream(real) << "ads.app = linked\n";
    std::filesystem::create_symlink(real, path);
    EXPECT_EQ(readAdSettings(path).appId, "linked");
    std::filesystem::remove(path);

    // Past the limit nothing more is read, and the line the limit cuts is dropped whole.
    {
        std::ofstream out(path);
        out << "ads.app = early\n";
        const std::string filler = "# " + std::string(98, 'x') + "\n";
        while (static_cast<size_t>(out.tellp()) + filler.size() <= kMaxSettingsBytes - 10) out << filler;
        const size_t pad = kMaxSettingsBytes - 10 - static_cast<size_t>(out.tellp());
        if (pad > 0) out << std::string(pad - 1, '#') << "\n";
        out << "ads.rewarded = cut-in-two-by-the-limit\nads.interstitial = late\n";
    }
    const AdSettings big = readAdSettings(path);
    EXPECT_EQ(big.appId, "early");
    EXPECT_EQ(big.rewardedId, defaults.rewardedId);
    EXPECT_EQ(big.interstitialId, defaults.interstitialId);
}

}  // namespace
}  // namespace versario
