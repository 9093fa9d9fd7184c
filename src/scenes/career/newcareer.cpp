// The new-career form: the artist's four names, age, sex and starting year. The death date is
// drawn as the form opens; the start button writes the whole career and leads to the introduction.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "rules/newgame.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum {
    kTitle,
    kSubtitle,
    kArtist,
    kStartingPoint,
    kFullName,
    kAge,
    kSex,
    kYear,
    kMan,
    kWoman,
    kStart,
    kSlotTaken,
};
const TextTable kTexts("newgame", {
    {"NEW CAREER", "NOWA KARIERA", "NEUE KARRIERE", "NUEVA CARRERA", "NOUVELLE CARRIÈRE"},
    {"Create the artist you will lead to the top", "Stwórz artystę i poprowadź go na szczyt",
     "Erschaffe deinen Star von morgen", "Crea al artista que llevarás a la cima",
     "Crée l'artiste que tu mèneras au sommet"},
    {"THE ARTIST", "ARTYSTA", "DER KÜNSTLER", "EL ARTISTA", "L'ARTISTE"},
    {"STARTING POINT", "PUNKT WYJŚCIA", "AUSGANGSLAGE", "PUNTO DE PARTIDA", "POINT DE DÉPART"},
    {"FULL NAME", "IMIĘ I NAZWISKO", "BÜRGERLICHER NAME", "NOMBRE COMPLETO", "NOM COMPLET"},
    {"AGE", "WIEK", "ALTER", "EDAD", "ÂGE"},
    {"SEX", "PŁEĆ", "GESCHLECHT", "SEXO", "SEXE"},
    {"YEAR", "ROK", "JAHR", "AÑO", "ANNÉE"},
    {"MAN", "MĘŻCZYZNA", "MANN", "HOMBRE", "HOMME"},
    {"WOMAN", "KOBIETA", "FRAU", "MUJER", "FEMME"},
    {"START", "ZACZYNAMY", "LOS GEHT'S", "EMPEZAR", "COMMENCER"},
    {"This slot already holds a career.", "Ten slot ma już karierę.", "Dieser Slot enthält bereits eine Karriere.",
     "Esta ranura ya tiene una carrera.", "Cet emplacement contient déjà une carrière."},
});

// The numbers an arrow picker steps through, from first to last.
std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> out;
    for (int v = first; v <= last; ++v) out.push_back(std::to_string(v));
    return out;
}

class NewCareer : public Scene {
public:
    NewCareer(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // The death date is drawn every time the form opens.
        death_ = drawDeathDate(stage().rng());

        addBackground(*this);
        // Taller screens get roomier fields; the rest of the height goes to the gaps.
        const float t = roominess(h);
        const auto style = FormPanel::Style::roomy(t);
        const NewCareerForm defaults;

        // The title in the title band, the subtitle under it: one block, which a problem replaces.
        // The form fills a short screen: there the title goes without its picture.
        ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), t > 0.5f ? "images/third.png" : "");
        titleBlock_ = &add<Node>(0, title.y, w, 10);
        titleBlock_->adopt(release(&title));
        title.y = 0;
        auto& subtitle = titleBlock_->add<Label>(kTexts.get(lang(), kSubtitle), Face::Text, between(11, 12, t),
                                                 theme::kMuted, Align::Center, title.w);
        subtitle.at(title.x, title.h + 1);
        titleBlock_->h = subtitle.y + subtitle.h;
        Column col(*this, titleBlock_->y + titleBlock_->h + between(4, 10, t), 8, 360);

        // The artist: four one-line fields, each under its label.
        auto& artist = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        artist.heading(kTexts.get(lang(), kArtist), "images/star.png");
        // The names the options tab edits too carry the labels they have there.
        const struct {
            std::string label;
            std::string initial;
            const char* id;
            Face face;
            float size;
        } fields[4] = {
            {kCommon.get(lang(), common::kStageNameLabel), defaults.nickname, "nickname", Face::Bold, 16},
            {kTexts.get(lang(), kFullName), defaults.fullName, "full-name", Face::Bold, 15},
            {kCommon.get(lang(), common::kSocialNameLabel), defaults.socialName, "social-name", Face::Bold, 15},
            {kCommon.get(lang(), common::kSignatureLabel), defaults.signature, "signature", Face::Signature, 21},
        };
        for (int i = 0; i < 4; ++i) {
            FieldStyle look = style.field;
            look.face = fields[i].face;
            look.size = fields[i].size + 2 * t;
            look.text = fields[i].face == Face::Signature ? theme::kAccent : theme::kText;
            fields_[i] = &artist.field(fields[i].label, fields[i].initial, fields[i].id, look);
        }

        // Starting point: age, sex and year, each a label beside its arrow picker.
        auto& start = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        start.heading(kTexts.get(lang(), kStartingPoint), "images/popularity.png");
        age_ = &start.picker(kTexts.get(lang(), kAge), "age", numbers(kMinStartAge, kMaxStartAge),
                             static_cast<size_t>(kDefaultStartAge - kMinStartAge));
        sex_ = &start.picker(kTexts.get(lang(), kSex), "sex", {kTexts.get(lang(), kMan), kTexts.get(lang(), kWoman)},
                             defaults.sex == Sex::woman ? 1 : 0);
        year_ = &start.picker(kTexts.get(lang(), kYear), "year", numbers(kFirstStartYear, kLastStartYear),
                              static_cast<size_t>(kDefaultStartYear - kFirstStartYear));

        // The start button (play icon), at the bottom.
        ActionButton go = addActionButton(*this, w / 2, 0, std::min(col.width(), 260.f), between(theme::kTouch, 50, t),
                                          kTexts.get(lang(), kStart), "images/play.png", "start");
        go.button->onTap = [this] { startCareer(); };

        // Top to bottom, with what height is left shared out: a little above the title, more
        // between the groups, the most above the start button.
        col.add(artist).gap(7, 0.2f).add(start);
        col.gap(6, 0.5f).add(*go.row).gap(0, 0.14f).place();
    }

private:
    // Writes the new career; on success the introduction follows, otherwise the form stays as it is.
    void startCareer() {
        NewCareerForm form;
        form.nickname = fields_[0]->text;
        form.fullName = fields_[1]->text;
        form.socialName = fields_[2]->text;
        form.signature = fields_[3]->text;
        form.age = kMinStartAge + static_cast<int>(age_->index());
        form.sex = sex_->index() == 0 ? Sex::man : Sex::woman;
        form.year = kFirstStartYear + static_cast<int>(year_->index());
        form.death = death_;
        const NewGameOutcome outcome = NewGame(db(), slot(), lang(), form, stage().rng());
        switch (outcome.result) {
            case NewGameResult::ok:
                stage().open("hello");
                return;
            case NewGameResult::storageFailure:
                showProblem(kCommon.get(lang(), storageSentence(outcome.failure)));
                return;
            case NewGameResult::slotTaken: {
                // Only reachable when the slot was filled behind the menu's back: the menu shows it.
                Stage* stage = &this->stage();
                stage->alerts().show({"", kTexts.get(lang(), kSlotTaken), {kCommon.get(lang(), common::kOk)}},
                                     [stage](int) { stage->open("menu"); });
                return;
            }
        }
    }

    // A red banner over the title with one sentence; the fields and pickers keep their values.
    void showProblem(const std::string& text) {
        if (!problem_) {
            const float col = std::min(w - 2 * theme::kMargin, 360.f);
            problem_ = &add<Box>((w - col) / 2, titleBlock_->y - 4, col, 10, Color::hex(0x3a1620), theme::kRadius);
            problem_->border = 1;
            problem_->borderColor = theme::kDeny.withAlpha(0.8f);
            problemText_ = &problem_->add<Label>(text, Face::Bold, 12, theme::kText, Align::Center, col - 24);
            problemText_->at(12, 0);
        }
        problemText_->setText(text);
        problem_->h = std::max(titleBlock_->h + 6, problemText_->h + 16);
        problemText_->y = (problem_->h - problemText_->h) / 2;
        titleBlock_->visible = false;
        fadeIn(stage(), *problem_, 200);
    }

    DeathDate death_;
    TextField* fields_[4] = {};
    ArrowPicker* age_ = nullptr;
    ArrowPicker* sex_ = nullptr;
    ArrowPicker* year_ = nullptr;
    Node* titleBlock_ = nullptr;
    Box* problem_ = nullptr;
    Label* problemText_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("newgame", NewCareer);

}  // namespace versario
