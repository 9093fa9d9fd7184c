// The death overlay: shown over the home screen during the artist's last week, with sad music
// looping on channel 2 until the player continues into the posthumous career.
#include "data/readers.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kIsDeadMan, kIsDeadWoman, kWhatNow, kContinue };
// French marks the artist's sex in "dead"; the other languages say it the same for both.
const TextTable kTexts("death", {
    {"IT'S OVER", "TO KONIEC", "ES IST VORBEI", "SE ACABÓ", "C'EST FINI"},
    {" is dead", " nie żyje", " ist tot", " ha muerto", " est mort"},
    {" is dead", " nie żyje", " ist tot", " ha muerto", " est morte"},
    {"The career can go on after death,\nor you can end it in the options.",
     "Kariera może trwać dalej po śmierci\nalbo możesz ją zakończyć w opcjach.",
     "Die Karriere geht nach dem Tod weiter,\noder du beendest sie in den Optionen.",
     "La carrera puede seguir tras la muerte,\no puedes terminarla en las opciones.",
     "La carrière peut continuer après la mort,\nou tu peux la terminer dans les options."},
    {"CONTINUE", "DALEJ", "WEITER", "CONTINUAR", "CONTINUER"},
});

constexpr int kMusicChannel = 2;

class Death : public Scene {
public:
    Death(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const Lang lang = this->lang();
        const DataRow d = readData(db(), slot());
        stage().audio().play("sad", kMusicChannel, true);

        const float W = w, H = h, m = theme::kMargin;
        // The home screen stays faintly behind the veil.
        add<Box>(0, 0, W, H, Color{0.02f, 0.02f, 0.04f, 0.86f});
        const float panelW = W - 2 * (m + 8);
        auto& panel = add<Node>((W - panelW) / 2, 0, panelW, 0);
        auto& body = panel.add<Box>(0, 0, panelW, 0, theme::kPanel, 18);
        body.border = 1;

        auto& stone = panel.add<Image>("images/gravestone.png", panelW / 2, 22, 84, 84);
        stone.anchored(0.5f, 0);
        stone.color = Color::hex(0x9aa3b5);
        auto& title = panel.add<Label>(kTexts.get(lang, kTitle), Face::Display, 40, theme::kText, Align::Center);
        title.fixWidth(panelW).at(0, stone.y + stone.h + 8);
        // The birth name "is dead" stands out in the text colour; a name too long for one line with
        // it keeps its own line, so the words about death are never split.
        const std::string isDead = kTexts.get(lang, d.sex == Sex::woman ? kIsDeadWoman : kIsDeadMan);
        auto& who = panel.add<Label>(d.fullname + isDead, Face::Bold, 14, theme::kText, Align::Center);
        if (breakIfWide(who, panelW - 32, d.fullname + "\n" + isDead.substr(isDead.find_first_not_of(' ')))) {
            shrinkToFit(who, panelW - 32, 11);
            wrapIfWide(who, panelW - 32);
        }
        who.fixWidth(panelW - 32).at(16, title.y + title.h + 10);
        auto& message = panel.add<Label>(kTexts.get(lang, kWhatNow), Face::Text, 13, theme::kMuted, Align::Center,
                                         panelW - 32);
        message.at(16, who.y + who.h + 12);
        Button& next = addWideButton(panel, 24, message.y + message.h + 24, panelW - 48, theme::kButtonHeight,
                                     kTexts.get(lang, kContinue), theme::kCardDark, "", theme::kWhite);
        next.id = "continue";
        next.onTap = [this] {
            stage().audio().stop(kMusicChannel);
            stage().closeOverlay({Effect::Fade, 1500});
        };
        panel.h = next.y + next.h + 24;
        body.h = panel.h;
        panel.y = (H - panel.h) / 2;
    }
};

}  // namespace

VERSARIO_SCENE("death", Death);

}  // namespace versario
