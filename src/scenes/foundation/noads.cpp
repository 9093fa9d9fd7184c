// "No ads - try later": the overlay the activities screen opens when no rewarded video is loaded.
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

const TextTable kTexts("noads", {same("No ads - try later")});

class NoAds : public Scene {
public:
    NoAds(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        auto& icon = add<Image>("images/close.png", w / 2, h / 2 - 40, 36, 36);
        icon.centred();
        icon.color = theme::kMuted;
        addCentredLabel(*this, kTexts.get(Lang::en, 0), w / 2, h / 2 - 10, Face::Display, 28, theme::kText);
        addBackButton(*this, [this] { stage().closeOverlay(); });
    }
};

}  // namespace

VERSARIO_SCENE("noads", NoAds);

}  // namespace versario
