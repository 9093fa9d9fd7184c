// Naming the feature and accepting it: the song's title, prefilled, and the accept button that
// acts at the first touch, once. Accepting costs 10 energy points: with fewer left the energy
// figure shakes and nothing happens, and the back button leads to the requests.
#include <string>

#include "data/common.h"
#include "data/readers.h"
#include "rules/featrequests.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kHeading, kCredit };
const TextTable kTexts("collab2", {
    {"FEATURE", "FEAT", "FEATURE", "COLABORACIÓN", "FEAT"},
    {"TITLE", "TYTUŁ", "TITEL", "TÍTULO", "TITRE"},
    // {0} the requesting artist, {1} the player's stage name
    same("{0} ft. {1}"),
});

class FeatureName : public Scene {
public:
    FeatureName(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const DataRow d = readData(db(), slot());
        addBackground(*this);
        header_ = addHeaderBar(*this, lang(), d.week, d.year, d.cash, d.weekpoints);
        Button& back = addBackButton(*this, [this] { stage().open("collab"); });
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/feat.png", kHeaderHeight);
        Column col(*this, title, kBackBand, 400);
        back.x = col.left() + back.w / 2;
        auto style = FormPanel::Style::roomy(t);
        auto& panel = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        panel.heading(kTexts.get(lang(), kHeading), "images/song.png");
        // The prefill puts args().text before the stage name from the data row: "Nova" and "Kai"
        // give "Nova ft. Kai". Whatever the field holds when the button is pressed is what gets
        // sent.
        field_ = &panel.field(format(lang(), kTexts, kCredit, args().text, d.name), std::string(kFeatUntitled),
                              "title");

        const float acceptW = 92, acceptH = 40;
        // Measured from the back button so that the two share a row: with a width of 92 and a
        // height of 40, x is 46 inside the column's right edge and y is 24 above back.y.
        ActionButton accept = addActionButton(*this, col.left() + col.width() - acceptW / 2, back.y - acceptH / 2 - 4,
                                              acceptW, acceptH, std::to_string(kFeatEnergy), "images/energy.png",
                                              "accept");
        accept.button->actOnPress = true;
        accept.button->onTap = [this] { acceptNow(); };

        col.add(panel).spring().place();
    }

private:
    void acceptNow() {
        // A further press after success stops here, before a second request can reach the
        // database.
        if (done_) return;
        const FeatResult r = acceptFeatRequest(db(), slot(), args().mode, field_->text, stage().rng());
        switch (r.outcome) {
            case FeatOutcome::accepted:
                done_ = true;
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                return;
            case FeatOutcome::notEnoughEnergy:
                shakeRefused(stage(), header_, refusalOf(r.outcome));
                return;
            case FeatOutcome::failed:
                showNotSaved(stage(), lang());
                return;
            case FeatOutcome::notOpen:
                return;
        }
    }

    HeaderBar header_;
    TextField* field_ = nullptr;
    bool done_ = false;
};

}  // namespace

VERSARIO_SCENE("collab2", FeatureName);

}  // namespace versario
