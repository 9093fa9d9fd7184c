// A new player's whole first journey, in each of the five languages, through the real binary:
// welcome screen, slot menu, form, introduction, appearance editor, home hub, one week played.
#include <gtest/gtest.h>

#include "e2e.h"

namespace versario {
namespace {

TEST(Journey, FromTheWelcomeScreenToTheSecondWeekInEveryLanguage) {
    struct Case {
        int rightPresses;  // from English on the welcome screen's selector
        const char* followers;
        const char* january;
    } cases[] = {
        {0, "followers", "January 2020"}, {1, "obserwujących", "Styczeń 2020"}, {2, "Follower", "Januar 2020"},
        {3, "seguidores", "Enero 2020"},  {4, "abonnés", "Janvier 2020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followers);
        TempDir docs;
        std::string script;
        for (int i = 0; i < c.rightPresses; ++i) script += "tap #language-right\n";
        script +=
            "tap #play\n"
            "tap #slot-3\n"
            "type #1 Ziomek Łódź\n"
            "tap #start\n"
            "tap #continue\n"
            "tap #hair-right\n"
            "tap #accept\n"
            "wait 400\n"
            "scene\n"
            "expect Ziomek Łódź\n"
            "expect " + std::string(c.followers) + "\n"
            "expect " + std::string(c.january) + "\n"
            "tap #next-week\n"
            "wait 900\n"
            "scene\n"
            "expect Ziomek Łódź\n";
        Played r = playScript(docs.path(), script);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "home\nhome\n");
    }
}

}  // namespace
}  // namespace versario
