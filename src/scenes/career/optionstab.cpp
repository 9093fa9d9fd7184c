// The options tab: the artist's three names, each with its save button, the drawn date of death,
// ending the career, which asks three times before the career goes to the hall, the tips and the
// sound switch.
#include <algorithm>
#include <string>

#include "data/common.h"
#include "rules/careerend.h"
#include "rules/slots.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/screentitle.h"
#include "ui/savesbutton.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Lays out a scene whose buttons act directly on the database and the stage. build() takes one
// reading of the options into view_, which fills the text fields and later supplies the death
// date, and keeps pointers to the widgets that the handlers change afterwards. A saved name and an
// ended career both leave the scene with Leave::Discard, while a failed write raises an alert and
// keeps the player here. The death date and the sound switch change the tab in place.
enum {
    kTitle,
    kArtist,
    kShowDeathDate,
    kDeathSubline,
    kEndCareer,
    kEndSubline,
    kAreYouSure,
    kTips,
    kCannotEnd,
    kSound,
};
// Rows are looked up by the enum above, so both must keep the same order; each row holds its five
// languages in one fixed order too. The {0} in the "Are you sure?" row is filled with the number
// of presses so far.
const TextTable kTexts("options", {
    {"OPTIONS", "OPCJE", "OPTIONEN", "OPCIONES", "OPTIONS"},
    {"THE ARTIST", "ARTYSTA", "DER KÜNSTLER", "EL ARTISTA", "L'ARTISTE"},
    {"SHOW DEATH DATE", "POKAŻ DATĘ ŚMIERCI", "TODESDATUM ZEIGEN", "VER FECHA DE MUERTE", "VOIR LA DATE DE DÉCÈS"},
    {"When fate will end the story", "Kiedy los zakończy tę historię", "Wann das Schicksal die Geschichte beendet",
     "Cuándo el destino cerrará la historia", "Quand le destin finira l'histoire"},
    {"END CAREER", "ZAKOŃCZ KARIERĘ", "KARRIERE BEENDEN", "TERMINAR CARRERA", "FINIR LA CARRIÈRE"},
    {"Move it to the hall and free the slot", "Przenieś ją do historii i zwolnij slot",
     "In die Ruhmeshalle, der Slot wird frei", "Pásala al historial y libera la ranura",
     "Au panthéon, l'emplacement se libère"},
    {"Are you sure? ({0}/3)", "Na pewno? ({0}/3)", "Bist du sicher? ({0}/3)", "¿Seguro? ({0}/3)",
     "Tu es sûr ? ({0}/3)"},
    {"TIPS", "PORADY", "TIPPS", "CONSEJOS", "ASTUCES"},
    {"The career could not be ended. It is kept as it was.", "Nie udało się zakończyć kariery. Pozostaje bez zmian.",
     "Die Karriere konnte nicht beendet werden. Sie bleibt, wie sie war.",
     "No se pudo terminar la carrera. Se queda como estaba.",
     "La carrière n'a pas pu être terminée. Elle reste telle quelle."},
    {"SOUND", "DŹWIĘK", "TON", "SONIDO", "SON"},
});

class OptionsTab : public Scene {
public:
    OptionsTab(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        view_ = readOptionsView(db(), slot());
        addBackground(*this);
        const float t = roominess(h);
        const auto style = FormPanel::Style::roomy(t);
        // The options tab wears no header bar: its title stands in the band at the top.
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/options.png");
        Column col(*this, title, kTabBarHeight + between(8, 14, t), 400);

        // The three names, each saved by the pen button beside it, under the labels the new-career
        // form gives them.
        auto& names = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        names.heading(kTexts.get(lang(), kArtist), "images/star.png");
        const struct {
            common::Row label;
            const std::string* initial;
            const char* id;
            ArtistName which;
            Face face;
            float size;
        } fields[3] = {
            {common::kStageNameLabel, &view_.name, "nick", ArtistName::stage, Face::Bold, 16},
            {common::kSocialNameLabel, &view_.nick, "social-nick", ArtistName::social, Face::Bold, 15},
            {common::kSignatureLabel, &view_.signature, "signature", ArtistName::signature, Face::Signature, 21},
        };
        for (const auto& f : fields) {
            FieldStyle look = style.field;
            look.face = f.face;
            look.size = f.size + 2 * t;
            look.text = f.face == Face::Signature ? theme::kAccent : theme::kText;
            auto made = names.fieldWithButton(kCommon.get(lang(), f.label), *f.initial, f.id, look,
                                              "images/edit.png", std::string("save-") + f.id);
            TextField* field = made.field;
            const ArtistName which = f.which;
            made.button->onTap = [this, field, which] { save(which, field->text); };
        }

        // The three actions.
        const float bh = between(46, 56, t);
        auto& actions = add<Node>(col.left(), 0, col.width(), 0);
        float y = 0;
        deathDate_ = &addMenuButton(actions, 0, y, col.width(), bh, kTexts.get(lang(), kShowDeathDate),
                                    "images/gravestone.png", kTexts.get(lang(), kDeathSubline));
        deathDate_->id = "show-death-date";
        deathDate_->onTap = [this] { showDeathDate(); };
        y += bh + between(6, 10, t);

        auto& end = addMenuButton(actions, 0, y, col.width(), bh, kTexts.get(lang(), kEndCareer), "images/close.png",
                                  kTexts.get(lang(), kEndSubline), endLook());
        end.id = "end-career";
        end.onTap = [this] { pressEnd(); };
        // The button itself asks to be sure, in red, from the first press on.
        endCareer_ = &end;
        y += bh + between(6, 10, t);

        // The tips and the sound switch share the last row.
        const float half = (col.width() - between(6, 10, t)) / 2;
        auto& tips = addMenuButton(actions, 0, y, half, bh, kTexts.get(lang(), kTips), "images/help.png");
        tips.id = "tips";
        tips.onTap = [this] { stage().open("tips"); };
        auto& sound = addMenuSwitch(actions, col.width() - half, y, half, bh, kTexts.get(lang(), kSound),
                                    stage().soundOn(), [this](bool on) { switchSound(on); });
        sound.id = "sound";
        sound_ = &sound;
        y += bh;
        // When the browser has not promised to keep the saves, a line that says so (and opens the
        // saves screen).
        y = addStorageWarning(stage(), actions, 0, y, col.width(), lang());
        actions.h = y;

        col.add(names).gap(12, 0.2f).add(actions).spring(0.8f);
        col.place();
        addTabBar(*this, "options");
    }

private:
    static MenuButtonStyle endLook() {
        MenuButtonStyle look;
        look.tile = theme::kDeny.withAlpha(0.16f);
        look.icon = theme::kDeny;
        return look;
    }

    // Writes only the name whose button was tapped; text typed in the other two fields is not
    // stored by this call.
    void save(ArtistName which, const std::string& text) {
        if (const Written saved = renameArtist(db(), slot(), which, text); !saved) {
            // The typed text stays in its field.
            stage().alerts().show({kCommon.get(lang(), common::kCannotSave),
                                   kCommon.get(lang(), storageSentence(saved.failure)),
                                   {kCommon.get(lang(), common::kOk)}},
                                  [](int) {});
            return;
        }
        stage().open("home", {}, Leave::Discard, {Effect::SlideFromRight, 300});
    }

    // The switch acts at once and is kept with the language; one that cannot be kept flips back.
    void switchSound(bool on) {
        // Storing comes before setSoundOn, so when the write fails the stage's sound setting is
        // untouched and only the switch needs turning back.
        if (const Written kept = storeSound(db(), on); !kept) {
            setSwitch(*sound_, !on);
            showNotSaved(stage(), lang());
            return;
        }
        stage().setSoundOn(on);
    }

    // Uses the date read in build(), so no database call is made here, and a repeated tap sets the
    // same caption again.
    void showDeathDate() {
        showInterstitialIfLoaded(stage());
        setMenuButtonCaption(*deathDate_, monthName(lang(), view_.deathWeek) + " " + std::to_string(view_.deathYear));
    }

    void pressEnd() {
        ++presses_;
        if (presses_ < kEndCareerPresses) {
            setMenuButtonConfirming(*endCareer_, format(lang(), kTexts, kAreYouSure, presses_),
                                    kTexts.get(lang(), kEndSubline), endLook());
            return;
        }
        const EndedCareer ended = endCareer(db(), slot(), stage().services().documents);
        if (!ended.written) {
            // Nothing was ended: the career stays whole and the count starts again.
            presses_ = 0;
            setMenuButtonConfirming(*endCareer_, "", kTexts.get(lang(), kEndSubline), endLook());
            stage().alerts().show({kCommon.get(lang(), common::kCannotSave),
                                   kTexts.get(lang(), kCannotEnd) + "\n" +
                                       kCommon.get(lang(), storageSentence(ended.written.failure)),
                                   {kCommon.get(lang(), common::kOk)}},
                                  [](int) {});
            return;
        }
        showInterstitialIfLoaded(stage());
        stage().open("welcomeScreen", {}, Leave::Discard, {Effect::SlideFromRight, 1000});
    }

    OptionsView view_;
    Button* deathDate_ = nullptr;
    Button* sound_ = nullptr;
    Button* endCareer_ = nullptr;
    // Goes back to zero only after a failed ending; using the other buttons on the tab does not
    // reset it.
    int presses_ = 0;
};

}  // namespace

VERSARIO_SCENE("options", OptionsTab);

}  // namespace versario
