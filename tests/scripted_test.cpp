// The scripted device services the headless driver and the tests run on.
#include <gtest/gtest.h>

#include "platform/scripted.h"

namespace versario {
namespace {

// A script of millions of taps must not grow the sound log without end: the newest entries stay.
TEST(ScriptedAudio, KeepsOnlyTheNewestSounds) {
    ScriptedAudio audio;
    const size_t total = 3 * ScriptedAudio::kKept + 17;
    for (size_t i = 0; i < total; ++i) {
        audio.play("click" + std::to_string(i), 1, false);
        audio.stop(static_cast<int>(i));
    }
    ASSERT_EQ(audio.played.size(), ScriptedAudio::kKept);
    ASSERT_EQ(audio.stopped.size(), ScriptedAudio::kKept);
    EXPECT_EQ(audio.played.back().name, "click" + std::to_string(total - 1));
    EXPECT_EQ(audio.played.front().name, "click" + std::to_string(total - ScriptedAudio::kKept));
    EXPECT_EQ(audio.stopped.front(), static_cast<int>(total - ScriptedAudio::kKept));
}

}  // namespace
}  // namespace versario
