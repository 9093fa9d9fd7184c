// The buttons that lead somewhere wear the picture of where they lead, and different places wear
// different pictures: the hall of finished careers, the saves, and the saves screen's import,
// export and saves kept aside each have their own, and the screen a button opens shows that button's picture over its
// title.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

class IconsTest : public StageTest {
protected:
    // The pictures of a tree of nodes, topmost first.
    static std::vector<std::string> pictures(const Node& node) {
        std::vector<std::pair<float, std::string>> found;
        collect(node, found);
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (auto& [y, picture] : found) out.push_back(picture);
        return out;
    }
    std::string pictureOf(const std::string& control) {
        std::string why;
        Node* node = stage().findControl(control, why);
        EXPECT_NE(node, nullptr) << why;
        if (!node) return "";
        const std::vector<std::string> all = pictures(*node);
        EXPECT_EQ(all.size(), 1u) << control;
        return all.empty() ? "" : all.front();
    }
    std::string titlePicture() {
        stage().visibleLines();  // places every node
        const std::vector<std::string> all = pictures(*stage().current());
        return all.empty() ? "" : all.front();
    }

private:
    static void collect(const Node& node, std::vector<std::pair<float, std::string>>& out) {
        if (!node.visible) return;
        if (const auto* image = dynamic_cast<const Image*>(&node)) out.push_back({image->worldBounds().y, image->picture});
        for (const auto& child : node.children()) collect(*child, out);
    }
};

TEST_F(IconsTest, TheHallTheSavesImportAndExportEachHaveTheirOwnPicture) {
    ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng()), NewGameResult::ok);
    open("welcomeScreen");
    wait(400);
    const std::string hall = pictureOf("#history");
    tap("#history");
    wait(400);
    EXPECT_EQ(sceneLine(), "history");
    EXPECT_EQ(titlePicture(), hall);

    open("menu");
    wait(400);
    const std::string saves = pictureOf("#saves");
    tap("#saves");
    wait(400);
    EXPECT_EQ(sceneLine(), "saves");
    EXPECT_EQ(titlePicture(), saves);
    const std::string exportRow = pictureOf("#export-saves"), importRow = pictureOf("#import-saves");
    const std::string keptRow = pictureOf("#kept-saves");
    tap("#kept-saves");
    wait(400);
    EXPECT_EQ(sceneLine(), "keptSaves");
    EXPECT_EQ(titlePicture(), keptRow);

    const std::set<std::string> distinct{hall, saves, exportRow, importRow, keptRow};
    EXPECT_EQ(distinct.size(), 5u) << hall << " " << saves << " " << exportRow << " " << importRow << " " << keptRow;
    EXPECT_EQ(distinct.count("images/release.png"), 0u) << "releasing music is another thing";
}

}  // namespace
}  // namespace versario
