// The welcome screen: first start, the language selector, play, history and the exit dialog.
#include "data/readers.h"
#include "rules/slots.h"
#include "stagefixture.h"

namespace versario {
namespace {

class WelcomeTest : public StageTest {};

TEST_F(WelcomeTest, FirstStartAddsOneGameRowAndSelectsEnglish) {
    open("welcomeScreen");
    EXPECT_EQ(countGameRows(db()), 1);
    EXPECT_TRUE(sees("English"));
    EXPECT_TRUE(sees("What's new (20.8.22)"));
    // Built again (as when coming back from the slot menu): no second row.
    open("welcomeScreen");
    EXPECT_EQ(countGameRows(db()), 1);
    EXPECT_EQ(readGame(db()).language, "0");
}

TEST_F(WelcomeTest, SelectorWrapsAndOnlyPlayStoresTheChoice) {
    open("welcomeScreen");
    tap("#language-left");
    wait(300);
    EXPECT_TRUE(sees("Français"));
    EXPECT_EQ(readGame(db()).language, "0");
    tap("#language-right");
    wait(300);
    EXPECT_TRUE(sees("English"));
    tap("#language-right");
    tap("#play");
    EXPECT_EQ(readGame(db()).language, "pl");
    EXPECT_EQ(sceneLine(), "menu");
}

TEST_F(WelcomeTest, StoredLanguageIsSelectedAndUnknownCodesMeanEnglish) {
    ensureFirstStartRow(db());
    storeLanguage(db(), Lang::de);
    open("welcomeScreen");
    EXPECT_TRUE(sees("Deutsch"));
    db().exec("UPDATE game SET language = 'xx'");
    open("welcomeScreen");
    EXPECT_TRUE(sees("English"));
}

TEST_F(WelcomeTest, HistoryKeepsTheWelcomeScreenAsItWas) {
    open("welcomeScreen");
    tap("#language-left");
    tap("#history");
    wait(300);
    EXPECT_EQ(sceneLine(), "history");
    tap("#back");
    EXPECT_EQ(sceneLine(), "welcomeScreen");
    EXPECT_TRUE(sees("Français"));  // the same screen, not a rebuilt one
}

TEST_F(WelcomeTest, BackKeyAsksBeforeEndingTheApp) {
    open("welcomeScreen");
    stage().backKey();
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "EXIT");
    EXPECT_EQ(alerts().current()->message, "Are you sure?");
    EXPECT_TRUE(alerts().press("NO"));
    wait(0);
    EXPECT_FALSE(exitRequested());
    EXPECT_EQ(sceneLine(), "welcomeScreen");
    // A second press opens a new dialog; YES ends the app.
    stage().backKey();
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().shownCount, 2);
    alerts().press("YES");
    wait(0);
    EXPECT_TRUE(exitRequested());
}

}  // namespace
}  // namespace versario
