// The next-week screen: an interstitial if one is loaded, "NEXT WEEK..", then a fresh home screen.
#include "data/readers.h"
#include "ui/format.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

const TextTable kTexts("loading", {
    {"NEXT WEEK..", "NASTĘPNY TYDZIEŃ..", "NÄCHSTE WOCHE..", "PRÓXIMA SEMANA..", "SEMAINE SUIVANTE.."},
});

class NextWeek : public Scene {
public:
    NextWeek(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        showInterstitialIfLoaded(stage());
        const Lang lang = this->lang();
        addBackground(*this);
        // A record spinning above the words while the week is played.
        auto& disc = add<Image>("images/record.png", w / 2, h / 2 - 40, 64, 64);
        disc.centred();
        TweenSpec spin;
        spin.prop = TweenProp::Rotation;
        spin.to[0] = 360;
        spin.ms = 1200;
        spin.ease = Ease::Linear;
        spin.repeat = Repeat::Loop;
        stage().clock().tween(disc, spin);
        addCentredLabel(*this, kTexts.get(lang, 0), w / 2, h / 2 + 6, Face::Display, 30, theme::kText);
        // Under the words, the week being played.
        if (const DataRow d = readData(db(), slot()); d.exists)
            addCentredLabel(*this, dateText(lang, d.week, d.year), w / 2, h / 2 + 40, Face::Bold, 14, theme::kMuted);
        // 500 ms after it was built, and once the week is played, the fresh home screen slides in.
        stage().clock().after(500, [this] { openHomeWhenPlayed(); }, this);
    }

private:
    void openHomeWhenPlayed() {
        if (stage().backgroundBusy()) {
            stage().clock().after(1000.0 / 60, [this] { openHomeWhenPlayed(); }, this);
            return;
        }
        stage().open("home", {}, Leave::Discard, {Effect::SlideFromRight, 300});
    }
};

}  // namespace

VERSARIO_SCENE("loading", NextWeek);

}  // namespace versario
