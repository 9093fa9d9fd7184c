// The next-week screen: an interstitial if one is loaded, "NEXT WEEK..", then a fresh home screen.
#include "data/readers.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

const TextTable kTexts("loading", {
    {"NEXT WEEK..", "NASTĘPNY TYDZIEŃ..", "NÄCHSTE WOCHE..", "PRÓXIMA SEMANA..", "SEMAINE SUIVANTE.."},
});

class Loading : public Scene {
public:
    Loading(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        showInterstitialIfLoaded(stage());
        const Lang lang = this->lang();
        addBackground(*this);
        // A record spinning above the words while the week is played.
        auto& disc = add<Node>(w / 2, h / 2 - 40, 64, 64);
        disc.centred();
        disc.add<Box>(0, 0, 64, 64, Color::hex(0x07080c), 32);
        disc.add<Box>(8, 8, 48, 48, Color::hex(0x1b1d27), 24);
        disc.add<Box>(21, 21, 22, 22, theme::kCard, 11);
        disc.add<Box>(30, 30, 4, 4, Color::hex(0x07080c), 2);
        disc.add<Box>(44, 14, 4, 4, Color{1, 1, 1, 0.25f}, 2);
        TweenSpec spin;
        spin.prop = TweenProp::Rotation;
        spin.to[0] = 360;
        spin.ms = 1200;
        spin.ease = Ease::Linear;
        spin.repeat = Repeat::Loop;
        stage().clock().tween(disc, spin);
        addCentredLabel(*this, kTexts.get(lang, 0), w / 2, h / 2 + 6, Face::Display, 30, theme::kText);
        // 500 ms after it was built, the fresh home screen slides in.
        stage().clock().after(500, [this] {
            stage().open("home", {}, Leave::Discard, {Effect::SlideFromRight, 300});
        }, this);
    }
};

}  // namespace

VERSARIO_SCENE("loading", Loading);

}  // namespace versario
