// State machine of the local advertising service.
#include "platform/ads.h"

namespace versario {

void AdService::initialise(AdSettings settings, AdListener listener, Post post) {
    settings_ = std::move(settings);
    listener_ = std::move(listener);
    post_ = std::move(post);
    if (!settings_.enabled) available_ = false;
    // Posted even with no delay, so the listener never runs inside initialise. Until it has run,
    // load() returns without recording anything.
    post_(0, [this] {
        initialised_ = true;
        if (listener_.onInitialised) listener_.onInitialised();
    });
}

void AdService::load(AdUnit unit) {
    if (!initialised_) return;
    // Recorded before the availability check, so that a later setAvailable(true) can fulfil the
    // request.
    requested_[index(unit)] = true;
    if (!available_) return;
    post_(settings_.loadDelayMs, [this, unit] { completeLoad(unit); });
}

void AdService::completeLoad(AdUnit unit) {
    // Checked again because the delay leaves time for advertisements to be switched off or for
    // show() to use up the request.
    if (available_ && requested_[index(unit)]) loaded_[index(unit)] = true;
}

bool AdService::show(AdUnit unit) {
    if (!loaded_[index(unit)] || showing_) return false;
    loaded_[index(unit)] = false;
    requested_[index(unit)] = false;
    showing_ = unit;
    shownAt_ = now_ ? now_() : 0;
    rewardGranted_ = false;
    return true;
}

void AdService::finishVideo() {
    if (showing_ != AdUnit::Rewarded || rewardGranted_) return;
    rewardGranted_ = true;
    if (listener_.onReward) listener_.onReward(AdUnit::Rewarded);
}

void AdService::close() {
    if (!showing_) return;
    AdUnit unit = *showing_;
    // Cleared before the event, so a listener may show the next loaded unit from inside onClosed.
    showing_.reset();
    if (listener_.onClosed) listener_.onClosed(unit);
}

void AdService::playToEndAndClose() {
    finishVideo();
    close();
}

void AdService::setAvailable(bool available) {
    if (!settings_.enabled) available = false;
    available_ = available;
    for (int i = 0; i < 2; ++i) {
        // Requests survive being switched off; switching on again marks them loaded at once,
        // without the load delay.
        if (!available_) loaded_[i] = false;
        else if (requested_[i]) loaded_[i] = true;
    }
}

}  // namespace versario
