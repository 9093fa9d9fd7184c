// The arrest screen: shown once, right after a crime brought the artist to the limit. A siren
// loops until the player continues, at the very touch of the button, into the home hub.
#include <algorithm>
#include <string>

#include "data/common.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kCaught, kSentence, kTeam, kContinue };
const TextTable kTexts("jail", {
    {"HANDS UP!", "RĘCE DO GÓRY!", "HÄNDE HOCH!", "¡MANOS ARRIBA!", "HAUT LES MAINS !"},
    {"The police caught you", "Policja cię złapała", "Die Polizei hat dich erwischt", "La policía te ha pillado",
     "Tu t'es fait prendre par la police"},
    {"Sentence (years): {0}", "Wyrok (lata): {0}", "Strafe (Jahre): {0}", "Condena (años): {0}",
     "Peine (années) : {0}"},
    {"You play as your team now", "Teraz grasz jako twój zespół", "Jetzt spielst du als dein Team",
     "Ahora juegas como tu equipo", "Tu joues maintenant en tant que ton équipe"},
    {"CONTINUE", "DALEJ", "WEITER", "CONTINUAR", "CONTINUER"},
});

// The siren's own channel, so interface clicks never cut it off.
constexpr int kSirenChannel = 3;

class Arrest : public Scene {
public:
    Arrest(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        stage().audio().play("caught", kSirenChannel, true);
        addBackground(*this);
        // A red and blue wash, as from a patrol car's lights.
        add<Gradient>(0, 0, w, h * 0.5f, Color::hex(0x3a1020, 0.55f), theme::kBackground.withAlpha(0));
        const float t = roominess(h);
        Column col(*this, 0, 0, 360);

        auto& picture = add<Image>("images/arrest.png", w / 2, 0, between(200, 260, t), between(120, 156, t));
        picture.anchored(0.5f, 0);
        auto& title = add<Label>(kTexts.get(lang(), kTitle), Face::Display, between(40, 50, t), theme::kDeny,
                                 Align::Center);
        title.fixWidth(w);
        title.x = 0;

        const std::string lines = kTexts.get(lang(), kCaught) + "\n" +
                                  format(lang(), kTexts, kSentence, args().id) + "\n\n" + kTexts.get(lang(), kTeam);
        auto& text = add<Label>(lines, Face::Text, between(14, 16, t), theme::kText, Align::Center, col.width());
        text.x = col.left();

        const float bw = std::min(col.width(), 240.f);
        auto& row = add<Node>(0, 0, w, theme::kButtonHeight);
        Button& go = addWideButton(row, (w - bw) / 2, 0, bw, theme::kButtonHeight, kTexts.get(lang(), kContinue),
                                   theme::kCardDark, "", theme::kWhite);
        go.id = "continue";
        go.actOnPress = true;  // the touch's beginning is enough
        go.onTap = [this] {
            stage().audio().stop(kSirenChannel);
            stage().open("home", {}, Leave::Discard, {Effect::Fade, 500});
        };

        col.spring(1).add(picture).gap(between(12, 24, t)).add(title).gap(between(8, 14, t)).add(text);
        col.gap(between(24, 40, t)).add(row).spring(1.2f).place();
    }
};

}  // namespace

VERSARIO_SCENE("jail", Arrest);

}  // namespace versario
