// Our own local advertising service: an interstitial unit and a rewarded-video unit that show the
// game's own full-screen house advertisements. It speaks the same small protocol a phone
// advertising SDK does (initialise, load, is-loaded, show; events initialised, closed, reward), so
// the start-up handler and the screens are written once. Presenting the advertisement is the
// stage's job; this class only keeps the state.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace versario {

enum class AdUnit { Interstitial = 0, Rewarded = 1 };

struct AdSettings {
    bool enabled = true;  // whether advertisements are shown at all
    std::string appId = "versario-house-app";
    std::string interstitialId = "versario-house-interstitial";
    std::string rewardedId = "versario-house-rewarded";
    double loadDelayMs = 1500;  // how long a load takes in the window; 0 headless
};

struct AdListener {
    std::function<void()> onInitialised;
    std::function<void(AdUnit)> onClosed;
    std::function<void(AdUnit)> onReward;
};

class AdService {
public:
    // post runs a function later on the event thread (events never fire inside a call).
    using Post = std::function<void(double delayMs, std::function<void()>)>;

    void initialise(AdSettings settings, AdListener listener, Post post);
    void load(AdUnit unit);
    bool isLoaded(AdUnit unit) const { return loaded_[index(unit)]; }
    // Shows a loaded unit; false (and nothing shown) when it is not loaded or one is showing.
    bool show(AdUnit unit);

    // What is on screen, for the stage to draw.
    std::optional<AdUnit> showing() const { return showing_; }
    double shownAtMs() const { return shownAt_; }
    bool rewardGranted() const { return rewardGranted_; }
    static constexpr double kRewardCountdownMs = 5000;

    // The player closes the advertisement (a rewarded video closed early grants nothing).
    void close();
    // The rewarded video plays to its end: the reward event fires once.
    void finishVideo();
    // Headless "ad reward": plays to the end, grants, and closes.
    void playToEndAndClose();

    // Whether loads succeed from now on (headless "ads ready" / "ads off").
    void setAvailable(bool available);
    bool available() const { return available_; }
    void setClock(std::function<double()> now) { now_ = std::move(now); }

private:
    static int index(AdUnit u) { return static_cast<int>(u); }
    void completeLoad(AdUnit unit);

    AdSettings settings_;
    AdListener listener_;
    Post post_;
    std::function<double()> now_;
    bool initialised_ = false;
    bool available_ = true;
    bool requested_[2] = {false, false};
    bool loaded_[2] = {false, false};
    std::optional<AdUnit> showing_;
    double shownAt_ = 0;
    bool rewardGranted_ = false;
};

}  // namespace versario
