// The help overlay: a mock-up of the home hub with example content, each part captioned in
// English, in a scrolling column; the back button closes it by sliding it up.
#include <algorithm>

#include "ui/avatar.h"
#include "ui/hubpanels.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum {
    kBuzz, kProfile, kSkills, kStatus, kProfit, kNews, kFittingRoom, kFittingRoomLine, kStatistics,
    kStatisticsLine, kWiki, kWikiLine, kNextWeek,
    // The example content.
    kName, kHandle, kFollowerCount, kFollowers, kOvr, kSkillNames, kPrison, kUntil, kProfitTitle, kNewsTitle,
    kNews1, kNews2, kNews3, kSkillValue, kCash, kFollowerGain, kViews
};
const TextTable kTexts("help1", {
    same("Buzz (fame) level"),
    same("Social Media profile"),
    same("Skills and OVR (overall)"),
    same("Information about your rapper"),
    same("Cash, followers and views earned last week"),
    same("News about your rapper, click to see all news"),
    same("Fitting room"),
    same("Change your rapper's look"),
    same("Statistics"),
    same("Money, followers, streams and sales"),
    same("Wikipedia"),
    same("Your rapper's page"),
    same("Next week"),
    same("Young Rapper"),
    same("@rapperofficial"),
    same("7,591,064"),
    same("followers"),
    same("OVR"),
    same("Lyrics\nFlow\nSinging\nConfidence"),
    same("IN PRISON"),
    same("until February 2025"),
    same("LAST WEEK PROFIT"),
    same("LAST NEWS"),
    same("Young Rapper sentenced to 5 years in prison"),
    same("Young Rapper - Sunny Day, listen now"),
    same("Young Rapper drops new song Bad Boy"),
    same("85"),
    same("9.51k"),
    same("5.36k"),
    same("1.45M"),
});

constexpr double kExampleBuzz = 0.41;
// The example artist on the profile card: a young man with a fade, a short beard and a chain.
constexpr AvatarLooks kExampleLooks{.sex = Sex::man, .faceCol = 7, .mouth = 2, .eyes = 3, .eyeb = 2, .eyebCol = 1,
                                    .hair = 2, .hairCol = 1, .beard = 3, .top = 6};

class HelpOverlay : public Scene {
public:
    HelpOverlay(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const float W = w, H = h;
        const float margin = theme::kMargin, innerW = W - 2 * margin;
        const float barH = 64;
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, 0, 0, W, H - barH);
        Node& c = list.content();
        auto t = [](int row) { return kTexts.get(Lang::en, static_cast<size_t>(row)); };

        float y = 18;
        hub::addBuzzBar(c, margin, y, innerW, kExampleBuzz);
        y = caption(c, t(kBuzz), margin, y + hub::kBuzzHeight + 6, innerW);

        hub::addProfileCard(c, {margin, y, innerW, 108}, &kExampleLooks, t(kName), t(kHandle), t(kFollowerCount),
                            t(kFollowers));
        y = caption(c, t(kProfile), margin, y + 108 + 6, innerW);

        // Skills and status side by side, as on the hub.
        const float statusW = std::max(110.f, innerW * 0.38f), skillsW = innerW - statusW - 8;
        std::vector<std::string> names;
        {
            const std::string all = t(kSkillNames);
            size_t start = 0;
            for (size_t nl; (nl = all.find('\n', start)) != std::string::npos; start = nl + 1)
                names.push_back(all.substr(start, nl - start));
            names.push_back(all.substr(start));
        }
        hub::addSkillsPanel(c, {margin, y, skillsW, 64}, t(kSkillValue), t(kOvr), names,
                            {t(kSkillValue), t(kSkillValue), t(kSkillValue), t(kSkillValue)});
        hub::addStatusPanel(c, {margin + skillsW + 8, y, statusW, 64}, t(kPrison), t(kUntil));
        const float left = caption(c, t(kSkills), margin, y + 64 + 6, skillsW);
        const float right = caption(c, t(kStatus), margin + skillsW + 8, y + 64 + 6, statusW);
        y = std::max(left, right);

        hub::addProfitPanel(c, {margin, y, innerW, 50}, t(kProfitTitle), {t(kCash), t(kFollowerGain), t(kViews)});
        y = caption(c, t(kProfit), margin, y + 50 + 6, innerW);

        auto& news = c.add<Node>(margin, y, innerW, 66);
        hub::drawNewsCard(news, innerW, 66, t(kNewsTitle), {t(kNews1), t(kNews2), t(kNews3)});
        y = caption(c, t(kNews), margin, y + 66 + 6, innerW);

        // The hub's buttons, each with what it does beside it.
        y += 4;
        y = buttonRow(c, "images/look.png", t(kFittingRoom), t(kFittingRoomLine), y);
        y = buttonRow(c, "images/statistics.png", t(kStatistics), t(kStatisticsLine), y);
        y = buttonRow(c, "images/wiki.png", t(kWiki), t(kWikiLine), y);
        auto& next = c.add<Node>(margin, y, 120, 42);
        Image& arrow = hub::drawNextWeek(next, 120, 42);
        hub::driftArrow(stage().clock(), arrow);
        auto& nextLabel = c.add<Label>(t(kNextWeek), Face::Bold, 14, theme::kText);
        nextLabel.anchored(0, 0.5f).at(margin + 120 + 14, y + 21);
        // Room at the end, so the last part scrolls clear of the fade above the back button.
        y += 42 + 30;
        c.add<Node>(0, y, 1, 1);
        c.h = y;

        // The bar at the bottom: the list fades out under it, and the back button reacts as soon
        // as a finger touches it.
        add<Box>(0, H - barH, W, barH, theme::kBackground);
        addListFade(*this, list, 34);
        Button& back = addBackButton(*this, [this] { stage().closeOverlay({Effect::SlideUp, 300}); });
        back.actOnPress = true;
    }

private:
    // A caption under a part of the mock-up; returns where the next part starts.
    float caption(Node& into, const std::string& text, float x, float y, float width) {
        auto& label = into.add<Label>(text, Face::Text, 12, theme::kAccent, Align::Center, width);
        label.at(x, y);
        return y + label.h + 18;
    }

    // One of the hub's buttons with its name and what it does.
    float buttonRow(Node& into, const std::string& picture, const std::string& title, const std::string& line,
                    float y) {
        const float size = 42, x = theme::kMargin;
        auto& icon = into.add<Node>(x, y, size, size);
        hub::drawRoundIcon(icon, size, picture);
        auto& name = into.add<Label>(title, Face::Bold, 14, theme::kText);
        auto& what = into.add<Label>(line, Face::Text, 12, theme::kAccent);
        const float block = name.h + what.h;
        name.at(x + size + 14, y + (size - block) / 2);
        what.at(x + size + 14, name.y + name.h);
        return y + size + 14;
    }
};

}  // namespace

VERSARIO_SCENE("help1", HelpOverlay);

}  // namespace versario
