// Arrow pickers through the real binary: the stepped value is on the screen from the press on,
// while it fades in, so a check may expect it straight after the tap.
#include <gtest/gtest.h>

#include "e2e.h"

namespace versario {
namespace {

TEST(PickersE2E, AStepShowsTheNewValueAtOnce) {
    TempDir docs;
    Played r = playScript(docs.path(),
                          "tap #language-left\n"
                          "expect Français\n"
                          "tap #language-right\n"
                          "expect English\n"
                          "tap #play\n"
                          "tap #slot-1\n"
                          "tap #age-left\n"
                          "expect 17\n"
                          "tap #sex-right\n"
                          "expect WOMAN\n"
                          "tap #year-right\n"
                          "expect 2005\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace versario
