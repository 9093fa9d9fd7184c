// Every screen a screen can lead to exists. Two checks: the names written in the code (the screens
// a tap opens, the tabs) are registered or listed below as coming later; and pressing each control
// of every registered screen, one at a time on a fresh career, opens only registered screens (the
// stage is strict in tests, so an unknown name throws).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/widgets.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// Screens that buttons already name but that are not in the game yet; their buttons are drawn
// dimmed and take no touch. The list shrinks as they land and is empty when the game is whole.
const std::set<std::string> kComingLater = {};

// The scene names the code opens by a written name: open("x"), openOverlay("x") and the buttons
// that leadTo(stage, button, "x"), and the tabs.
std::set<std::string> namedTargets() {
    std::set<std::string> out(tabScenes().begin(), tabScenes().end());
    const std::regex call(R"((?:open(?:Overlay)?\(|leadTo\([^;"]*,)\s*"([A-Za-z0-9_]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VERSARIO_TEST_DIR) / ".." / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) out.insert((*m)[1]);
    }
    return out;
}

TEST(SceneTargetsTest, EveryNamedTargetIsRegisteredOrComingLater) {
    const std::set<std::string> targets = namedTargets();
    EXPECT_TRUE(targets.count("home") && targets.count("welcomeScreen")) << "the source scan found nothing";
    for (const std::string& t : targets) {
        const bool registered = sceneRegistry().count(t) > 0;
        EXPECT_TRUE(registered || kComingLater.count(t)) << "\"" << t << "\" is opened but no scene has that name";
    }
    for (const std::string& t : kComingLater)
        EXPECT_FALSE(sceneRegistry().count(t)) << "\"" << t << "\" is built now: take it off the coming-later list";
}

// Every enabled, visible control under node, in tree order.
void collectControls(Node& node, std::vector<Node*>& out) {
    if (!node.visible) return;
    if (node.isControl() && node.isEnabled()) out.push_back(&node);
    for (const auto& child : node.children()) collectControls(*child, out);
}

// One fresh career in slot 1, in English, with a finished career in the hall.
struct Fresh {
    TestDb db;
    PinnedRng rng;
    std::unique_ptr<HeadlessWorld> world;
    explicit Fresh() {
        db.db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 1)");
        NewCareerForm form;
        form.death = {2067, 17};
        NewGame(db.db(), 1, Lang::en, form, rng);
        db.db().exec("INSERT INTO dataHistory VALUES (1, 'Past Artist', 'Past Name', 1500, 40, 2034, 30, 2070, 12, "
                     "'Age', 3, 4, 2)");
        world = std::make_unique<HeadlessWorld>(db.db(), rng, db.dir().string());
        world->stage().strict = true;
    }
    std::vector<Node*> open(const std::string& scene) {
        world->stage().open(scene, SceneArgs{.id = 1});
        world->stage().tick(0);
        std::vector<Node*> controls;
        if (Node* layer = world->stage().activeLayer()) collectControls(*layer, controls);
        return controls;
    }
};

TEST(SceneTargetsTest, EveryControlOfEveryScreenLeadsToARegisteredScreen) {
    size_t pressed = 0;
    for (const auto& [name, factory] : sceneRegistry()) {
        if (name.rfind("probe", 0) == 0 || name.rfind("test-", 0) == 0 || name == "opens-overlay") continue;
        const size_t count = Fresh().open(name).size();
        pressed += count;
        for (size_t i = 0; i < count; ++i) {
            Fresh f;
            std::vector<Node*> controls = f.open(name);
            if (i >= controls.size()) break;
            EXPECT_NO_THROW({
                f.world->stage().tap(*controls[i]);
                for (int frame = 0; frame < 45; ++frame) f.world->stage().tick(1000.0 / 30);
            }) << name << ": control " << i;
        }
    }
    EXPECT_GT(pressed, 40u) << "the screens should have many controls between them";
}

}  // namespace
}  // namespace versario
