// The local advertising service: loads, shows, the rewarded countdown, and the events the start-up
// handler relies on (one of each unit loaded at a time).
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

}  // namespace
}  // namespace versario
