// The shared helpers screens build texts with, and the scene registry's refusal of a second name.
#include <gtest/gtest.h>

#include "data/common.h"
#include "ui/stage.h"

namespace versario {
namespace {

const TextTable kOrdered("test-ordered", {
    {"{0} of {1}", "{0} z {1}", "{1}: {0}", "{0} de {1}", "{0} sur {1}"},
    same("{0} and {2}"),  // a placeholder without its value
});

TEST(FormatTest, EachLanguageOrdersItsOwnPlaceholders) {
    EXPECT_EQ(format(Lang::en, kOrdered, 0, 3, "Tape"), "3 of Tape");
    EXPECT_EQ(format(Lang::de, kOrdered, 0, 3, "Tape"), "Tape: 3");
    EXPECT_EQ(format(Lang::fr, kOrdered, 0, std::string("a"), 1.5), "a sur 1.5");
    // A broken row is shown as written rather than ending the game.
    EXPECT_EQ(format(Lang::en, kOrdered, 1, 1, 2), "{0} and {2}");
}

TEST(SplitLinesTest, OneRuleForNewlines) {
    const struct {
        std::string_view text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(SceneRegistryTest, ANameRegisteredTwiceIsRefusedAndTheFirstStays) {
    int which = 0;
    auto factory = [&which](int n) {
        return [&which, n](Stage&, const SceneArgs&) -> std::unique_ptr<Scene> {
            which = n;
            return nullptr;
        };
    };
    ASSERT_TRUE(registerScene("test-twice", factory(1)));
    EXPECT_FALSE(registerScene("test-twice", factory(2)));
    Stage stage(ContentArea{}, Services{});
    sceneRegistry().at("test-twice")(stage, {});
    EXPECT_EQ(which, 1);
}

}  // namespace
}  // namespace versario
