// The appearance editor: wrap-around arrows, the preview following every step, accept storing
// the nine looks in one go, and back storing nothing.
#include "data/readers.h"
#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/avatar.h"

namespace versario {
namespace {

// Searches depth first and tests a node before its children, so of two nodes with one id the outer
// or earlier one is returned; null when the tree holds none.
Node* findId(Node& n, const std::string& id) {
    if (n.id == id) return &n;
    for (const auto& c : n.children())
        if (Node* f = findId(*c, id)) return f;
    return nullptr;
}

// Drives the editor through node ids built from a look's name: "-left" and "-right" are its
// arrows, "-value" the node showing the choice. The helpers look nodes up afresh at each call, so
// they follow whatever the last tap changed.
class LookTest : public StageTest {
protected:
    // Puts the career in slot 1, the row the tests read back. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    void startCareer(Sex sex) {
        NewCareerForm form;
        form.sex = sex;
        form.death = {2060, 10};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, rng()), NewGameResult::ok);
        open("look");
    }
    // Throws instead of returning null, so a missing control ends the test with its id in the
    // message. Only the current scene's tree is searched.
    Node& node(const std::string& id) {
        Node* n = findId(*stage().current(), id);
        if (!n) throw std::runtime_error("no node " + id);
        return *n;
    }
    // The cast is unchecked: use this only for looks whose value is a text, and swatch() for those
    // shown as a colour.
    std::string number(const std::string& name) { return static_cast<Label&>(node(name + "-value")).text(); }
    Color swatch(const std::string& name) { return node(name + "-value").color; }
    // The preview's layers, bottom to top.
    std::vector<const Image*> layers() {
        // A child that is no Image becomes a null entry and keeps its place, so the indexes still
        // match the drawing order.
        std::vector<const Image*> out;
        for (const auto& c : node("preview").children()) out.push_back(dynamic_cast<const Image*>(c.get()));
        return out;
    }
};

TEST_F(LookTest, ArrowsWrapAndThePreviewFollowsAtOnce) {
    startCareer(Sex::man);
    EXPECT_EQ(swatch("skin"), skinColour(1));
    tap("#skin-left");
    EXPECT_EQ(swatch("skin"), skinColour(15));
    EXPECT_EQ(layers()[0]->color, skinColour(15));
    // From 1, 22 presses reach 23, the last value; the next press wraps to 1.
    for (int i = 0; i < 22; ++i) tap("#clothes-right");
    EXPECT_EQ(number("clothes"), "23");
    tap("#clothes-right");
    EXPECT_EQ(number("clothes"), "1");

    // Eyebrow colour retints the brows and the beard; the hair keeps its own colour.
    tap("#eyebrow-colour-left");
    EXPECT_EQ(swatch("eyebrow-colour"), hairColour(32));
    // The indexes used below: 0 face, 1 mouth, 3 eyebrows, 4 hair, 5 beard, 6 top.
    auto l = layers();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[3]->color, hairColour(32));
    EXPECT_EQ(l[5]->color, hairColour(32));
    EXPECT_EQ(l[4]->color, hairColour(1));
    // A new mouth is still drawn under the hair and the top.
    tap("#mouth-right");
    l = layers();
    EXPECT_EQ(l[1]->picture, "m/m2.png");
    EXPECT_EQ(l[4]->picture, "m/h1.png");
    EXPECT_EQ(l[6]->picture, "m/t1.png");
    tap("#beard-left");
    EXPECT_EQ(number("beard"), "7");
    EXPECT_EQ(layers()[5]->picture, "m/f7.png");
}

TEST_F(LookTest, AcceptStoresTheNineLooksAndOpensHome) {
    startCareer(Sex::man);
    const DataRow before = readData(db(), 1);
    const char* rights[] = {"skin", "clothes", "hair", "hair-colour", "eyebrows", "eyebrow-colour", "eyes", "mouth",
                            "beard"};
    // The presses grow by one per look, so the first eight end on different values, 3 (skin, 1 +
    // 2) to 10 (mouth, 1 + 9), and two swapped columns among them would show.
    int presses = 2;
    for (const char* name : rights) {
        for (int i = 0; i < presses; ++i) tap(std::string("#") + name + "-right");
        ++presses;
    }
    tap("#accept");
    EXPECT_EQ(sceneLine(), "home");
    const DataRow after = readData(db(), 1);
    EXPECT_EQ(after.faceCol, 3);
    EXPECT_EQ(after.top, 4);
    EXPECT_EQ(after.hair, 5);
    EXPECT_EQ(after.hairCol, 6);
    EXPECT_EQ(after.eyeb, 7);
    EXPECT_EQ(after.eyebCol, 8);
    EXPECT_EQ(after.eyes, 9);
    EXPECT_EQ(after.mouth, 10);
    EXPECT_EQ(after.beard, 4);  // 1 + 10 presses, wrapping at 7
    EXPECT_EQ(after.sex, before.sex);
    EXPECT_EQ(after.cash, before.cash);
    EXPECT_EQ(after.name, before.name);
}

TEST_F(LookTest, BackStoresNothingAndTheNextVisitStartsFromTheStoredLooks) {
    startCareer(Sex::man);
    tap("#hair-colour-right");
    tap("#skin-right");
    tap("#back");
    EXPECT_EQ(sceneLine(), "home");
    const DataRow row = readData(db(), 1);
    EXPECT_EQ(row.hairCol, 1);
    EXPECT_EQ(row.faceCol, 1);
    open("look");
    EXPECT_EQ(swatch("hair-colour"), hairColour(1));
}

TEST_F(LookTest, LooksThatCannotBeSavedAreReportedAndKeptInTheEditor) {
    allowDbErrors();
    startCareer(Sex::man);
    // Made only after the career exists, since it aborts every UPDATE of a row in data. Reads
    // still work, and being TEMP it belongs to this connection alone.
    db().exec("CREATE TEMP TRIGGER full_disk BEFORE UPDATE ON data BEGIN SELECT RAISE(ABORT, 'database or disk is "
              "full'); END");
    tap("#hair-right");
    tap("#accept");
    wait(0);
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "Not saved");
    alerts().press("OK");
    wait(0);
    EXPECT_EQ(sceneLine(), "look");
    EXPECT_EQ(number("hair"), "2");
    db().exec("DROP TRIGGER full_disk");
    // The arrow is not pressed again: the 2 stored now is the choice the editor kept through the
    // failed save.
    tap("#accept");
    EXPECT_EQ(sceneLine(), "home");
    EXPECT_EQ(readData(db(), 1).hair, 2);
}

TEST_F(LookTest, EveryControlIsCaptionedAndALoneLastOneStandsInTheMiddle) {
    startCareer(Sex::man);
    for (const char* caption : {"SKIN", "CLOTHES", "HAIR", "HAIR COLOUR", "EYEBROWS", "BROW COLOUR", "EYES", "MOUTH",
                                "BEARD"})
        EXPECT_TRUE(sees(caption)) << caption;
    // The beard, alone in the last row, is centred under the two columns; the arrows of the
    // others are where a finger finds them, at least 40 units each way.
    render();
    // The arrow's parent is the whole control, so its bounds are what must be centred.
    const Rect beard = node("beard-left").parent()->worldBounds();
    EXPECT_NEAR(beard.x + beard.w / 2, stage().width() / 2, 0.5f);
    for (const char* name : {"skin-left", "mouth-right", "beard-right"}) {
        const Rect r = node(name).worldBounds();
        EXPECT_GE(r.w, 40.f) << name;
        EXPECT_GE(r.h, 40.f) << name;
    }
    // Each control's caption stands above its own arrows and value.
    const Rect skin = node("skin-left").parent()->worldBounds();
    EXPECT_LT(skin.y, node("skin-left").worldBounds().y);
}

TEST_F(LookTest, AWomanHasNoBeardAndKeepsHerStoredBeardValue) {
    startCareer(Sex::woman);
    db().exec("UPDATE data SET beard = 5 WHERE who = 1");
    // Opened again because the stored beard changed after startCareer had already built the
    // editor.
    open("look");
    EXPECT_FALSE(canTap("#beard-left"));
    EXPECT_FALSE(canTap("#beard-right"));
    EXPECT_FALSE(sees("BEARD"));
    tap("#eyebrow-colour-right");
    const auto l = layers();
    // One layer fewer than a man's. The beard lies above the hair, so eyebrows and hair keep
    // indexes 3 and 4.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0]->picture, "w/face.png");
    EXPECT_EQ(l[3]->color, hairColour(2));
    EXPECT_EQ(l[4]->color, hairColour(1));
    tap("#accept");
    EXPECT_EQ(readData(db(), 1).beard, 5);
    EXPECT_EQ(readData(db(), 1).eyebCol, 2);
}

}  // namespace
}  // namespace versario
