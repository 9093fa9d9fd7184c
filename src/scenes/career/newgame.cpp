// The new-career form: the artist's four names, age, sex and starting year. The death date is
// drawn as the form opens; the start button writes the whole career and leads to the introduction.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/readers.h"
#include "rules/newgame.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum {
    kTitle,
    kSubtitle,
    kArtist,
    kStartingPoint,
    kNickname,
    kFullName,
    kSocialName,
    kSignature,
    kAge,
    kSex,
    kYear,
    kMan,
    kWoman,
    kStart,
    kNoRoom,
    kSlotTaken,
    kOk,
};
const TextTable kTexts("newgame", {
    {"NEW CAREER", "NOWA KARIERA", "NEUE KARRIERE", "NUEVA CARRERA", "NOUVELLE CARRIÈRE"},
    {"Create the artist you will lead to the top", "Stwórz artystę i poprowadź go na szczyt",
     "Erschaffe deinen Star von morgen", "Crea al artista que llevarás a la cima",
     "Crée l'artiste que tu mèneras au sommet"},
    {"THE ARTIST", "ARTYSTA", "DER KÜNSTLER", "EL ARTISTA", "L'ARTISTE"},
    {"STARTING POINT", "PUNKT WYJŚCIA", "AUSGANGSLAGE", "PUNTO DE PARTIDA", "POINT DE DÉPART"},
    {"NICKNAME", "PSEUDONIM", "KÜNSTLERNAME", "NOMBRE ARTÍSTICO", "NOM DE SCÈNE"},
    {"FULL NAME", "IMIĘ I NAZWISKO", "BÜRGERLICHER NAME", "NOMBRE COMPLETO", "NOM COMPLET"},
    {"SOCIAL MEDIA USERNAME", "NAZWA W MEDIACH SPOŁECZNOŚCIOWYCH", "NUTZERNAME IN SOZIALEN MEDIEN",
     "USUARIO EN REDES SOCIALES", "PSEUDO SUR LES RÉSEAUX SOCIAUX"},
    {"SIGNATURE", "PODPIS", "UNTERSCHRIFT", "FIRMA", "SIGNATURE"},
    {"AGE", "WIEK", "ALTER", "EDAD", "ÂGE"},
    {"SEX", "PŁEĆ", "GESCHLECHT", "SEXO", "SEXE"},
    {"YEAR", "ROK", "JAHR", "AÑO", "ANNÉE"},
    {"MAN", "MĘŻCZYZNA", "MANN", "HOMBRE", "HOMME"},
    {"WOMAN", "KOBIETA", "FRAU", "MUJER", "FEMME"},
    {"START", "ZACZYNAMY", "LOS GEHT'S", "EMPEZAR", "COMMENCER"},
    {"There is no room left on this device to save your career.",
     "Na tym urządzeniu nie ma już miejsca, by zapisać twoją karierę.",
     "Auf diesem Gerät ist kein Platz mehr, um deine Karriere zu speichern.",
     "No queda espacio en este dispositivo para guardar tu carrera.",
     "Il n'y a plus de place sur cet appareil pour enregistrer ta carrière."},
    {"This slot already holds a career.", "Ten slot ma już karierę.", "Dieser Slot enthält bereits eine Karriere.",
     "Esta ranura ya tiene una carrera.", "Cet emplacement contient déjà une carrière."},
    {"OK", "OK", "OK", "OK", "OK"},
});

// The frame around a text field: a sunken pill whose outline lights up while the field has the
// keyboard. It also keeps a long text whole where it can: the field's type is set smaller, down
// to two thirds of its size, before the text is cut at the field's edges.
class FieldFrame : public Box {
public:
    FieldFrame(float x, float y, float w, float h, TextField& field)
        : Box(x, y, w, h, theme::kPanelDark, std::min(h / 2, 10.f)), field_(field), fullSize_(field.size) {
        border = 1;
    }
    void tick(double) override {
        borderColor = field_.focused ? theme::kCard : Color{1, 1, 1, 0.10f};
        if (field_.text == fitted_) return;
        fitted_ = field_.text;
        const float room = field_.w - 16;
        float size = fullSize_;
        const float widthAtFull = Label(fitted_, field_.face, fullSize_, theme::kText).w;
        if (widthAtFull > room) size = std::max(fullSize_ * 0.66f, std::floor(fullSize_ * room / widthAtFull * 2) / 2);
        field_.size = size;
    }

private:
    TextField& field_;
    float fullSize_;
    std::string fitted_ = "\x01";  // never a typed text, so the first tick fits
};

// The numbers an arrow picker steps through, from first to last.
std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> out;
    for (int v = first; v <= last; ++v) out.push_back(std::to_string(v));
    return out;
}

class NewGameScene : public Scene {
public:
    NewGameScene(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // The death date is drawn every time the form opens.
        death_ = drawDeathDate(stage().rng());

        addBackground(*this);
        const float W = w, H = h;
        // Taller screens get roomier fields and the rest of the height shared out between the groups.
        const float grow = std::clamp((H - 480) / 214, 0.f, 1.f);
        const float col = std::min(W - 2 * theme::kMargin, 360.f);
        const float left = (W - col) / 2;
        const NewCareerForm defaults;

        // Title.
        titleBlock_ = &add<Node>(0, 0, W, 10);
        auto& title = titleBlock_->add<Label>(kTexts.get(lang(), kTitle), Face::Display, 28 + 6 * grow, theme::kText,
                                              Align::Center);
        title.fixWidth(W).at(0, 0);
        auto& subtitle = titleBlock_->add<Label>(kTexts.get(lang(), kSubtitle), Face::Text, 11 + grow, theme::kMuted,
                                                 Align::Center, col);
        subtitle.at(left, title.h - 2);
        titleBlock_->h = subtitle.y + subtitle.h;

        // The artist: four one-line fields, each under its label.
        const float pad = 12, inner = col - 2 * pad;
        const float fieldH = 28 + 8 * grow, fieldGap = 5 + 5 * grow;
        Node& artist = addGroup(left, col);
        float y = addSectionHeading(artist, kTexts.get(lang(), kArtist), pad, 8 + 4 * grow, "images/star.png");
        const struct {
            int label;
            std::string initial;
            const char* id;
            Face face;
            float size;
        } fields[4] = {
            {kNickname, defaults.nickname, "nickname", Face::Bold, 16},
            {kFullName, defaults.fullName, "full-name", Face::Bold, 15},
            {kSocialName, defaults.socialName, "social-name", Face::Bold, 15},
            {kSignature, defaults.signature, "signature", Face::Signature, 21},
        };
        for (int i = 0; i < 4; ++i) {
            auto& label = artist.add<Label>(kTexts.get(lang(), static_cast<size_t>(fields[i].label)), Face::Bold,
                                            9.5f + grow, theme::kMuted, Align::Left, inner);
            label.at(pad + 2, y);
            y += label.h + 2 + grow;
            fields_[i] = addField(artist, pad, y, inner, fieldH, fields[i].initial, fields[i].face,
                                  fields[i].size + 2 * grow, fields[i].id);
            y += fieldH + (i < 3 ? fieldGap : 0);
        }
        finishGroup(artist, y + 10 + 4 * grow);

        // Starting point: age, sex and year, each a label beside its arrow picker.
        Node& start = addGroup(left, col);
        y = addSectionHeading(start, kTexts.get(lang(), kStartingPoint), pad, 8 + 4 * grow, "images/popularity.png");
        const float pickerW = std::min(176.f, col * 0.58f), pickerH = 30 + 6 * grow, rowGap = 4 + 6 * grow;
        const float pickerX = col - pad - pickerW;
        age_ = addPickerRow(start, kAge, "age", numbers(kMinStartAge, kMaxStartAge),
                            static_cast<size_t>(kDefaultStartAge - kMinStartAge), pad, pickerX, y, pickerW, pickerH);
        y += pickerH + rowGap;
        sex_ = addPickerRow(start, kSex, "sex", {kTexts.get(lang(), kMan), kTexts.get(lang(), kWoman)},
                            defaults.sex == Sex::woman ? 1 : 0, pad, pickerX, y, pickerW, pickerH);
        y += pickerH + rowGap;
        year_ = addPickerRow(start, kYear, "year", numbers(kFirstStartYear, kLastStartYear),
                             static_cast<size_t>(kDefaultStartYear - kFirstStartYear), pad, pickerX, y, pickerW,
                             pickerH);
        finishGroup(start, y + pickerH + 10 + 4 * grow);

        // The start button (play icon), at the bottom.
        const float bh = 44 + 6 * grow, bw = std::min(col, 260.f);
        auto& startRow = add<Node>(0, 0, W, bh + 8);
        auto& glow = startRow.add<Box>(W / 2, (bh + 8) / 2, bw + 8, bh + 8, theme::kCard.withAlpha(0.18f), (bh + 8) / 2);
        glow.centred();
        auto& button = startRow.add<Button>(W / 2, 4, bw, bh);
        button.anchored(0.5f, 0);
        button.id = "start";
        button.add<Box>(0, 0, bw, bh, theme::kCard, bh / 2);
        auto& caption = button.add<Label>(kTexts.get(lang(), kStart), Face::Bold, 17 + grow, theme::kWhite);
        const float iconSize = 22, gap = 8;
        const float total = iconSize + gap + caption.w;
        auto& icon = button.add<Image>("images/play.png", (bw - total) / 2, (bh - iconSize) / 2, iconSize, iconSize);
        icon.color = theme::kWhite;
        caption.at(icon.x + iconSize + gap, (bh - caption.h) / 2);
        button.onTap = [this] { startCareer(); };

        // Top to bottom, with what height is left shared out: a little above the title, more
        // between the groups, the most above the start button.
        const float used = titleBlock_->h + artist.h + start.h + startRow.h;
        const float room = std::max(0.f, H - used - 16);
        const float base = std::min(room, 24.f);  // the gaps every screen gets
        const float extra = room - base;
        y = 8 + base * 0.15f + extra * 0.14f;
        titleBlock_->y = y;
        y += titleBlock_->h + base * 0.3f + extra * 0.2f;
        artist.y = y;
        y += artist.h + base * 0.3f + extra * 0.16f;
        start.y = y;
        startRow.y = H - 8 - startRow.h - extra * 0.14f;
    }

private:
    // A panel group of the form; its background is sized by finishGroup.
    Node& addGroup(float x, float width) {
        auto& group = add<Node>(x, 0, width, 10);
        group.add<Box>(0, 0, width, 10, theme::kPanel, theme::kRadius);
        return group;
    }
    void finishGroup(Node& group, float height) {
        group.h = height;
        static_cast<Box&>(*group.children().front()).h = height;
    }

    // A small accent heading with its icon; returns the y beneath it.
    float addSectionHeading(Node& parent, const std::string& text, float x, float y, const std::string& picture) {
        auto& icon = parent.add<Image>(picture, x, y, 12, 12);
        icon.color = theme::kAccent;
        auto& heading = parent.add<Label>(text, Face::Bold, 11, theme::kAccent);
        heading.at(x + 17, y + 6 - heading.h / 2);
        return y + std::max(12.f, heading.h) + 6;
    }

    TextField* addField(Node& parent, float x, float y, float fw, float fh, const std::string& initial, Face face,
                        float size, const char* id) {
        auto field = std::make_unique<TextField>(x, y, fw, fh, initial);
        field->id = id;
        field->face = face;
        field->size = size;
        field->background = Color{0, 0, 0, 0};
        field->textColor = face == Face::Signature ? theme::kAccent : theme::kText;
        parent.add<FieldFrame>(x, y, fw, fh, *field);
        // A text longer than the field is cut at its edges.
        auto& clip = parent.add<Clip>(x, y, fw, fh);
        field->at(0, 0);
        TextField* raw = field.get();
        clip.adopt(std::move(field));
        return raw;
    }

    ArrowPicker* addPickerRow(Node& parent, int labelRow, const std::string& name, std::vector<std::string> values,
                              size_t index, float labelX, float pickerX, float y, float pw, float ph) {
        auto& label = parent.add<Label>(kTexts.get(lang(), static_cast<size_t>(labelRow)), Face::Bold, 12,
                                        theme::kText, Align::Left, pickerX - labelX - 6);
        label.at(labelX + 2, y + (ph - label.h) / 2);
        auto& picker = parent.add<ArrowPicker>(stage(), name, std::move(values), index, pickerX, y, pw, ph);
        // The picker's pill, sunken like the text fields.
        if (auto* pill = dynamic_cast<Box*>(picker.children().front().get())) pill->color = theme::kPanelDark;
        return &picker;
    }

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
        switch (NewGame(db(), slot(), lang(), form, stage().rng())) {
            case NewGameResult::ok:
                stage().open("hello");
                return;
            case NewGameResult::storageFailure:
                showProblem(kTexts.get(lang(), kNoRoom));
                return;
            case NewGameResult::slotTaken: {
                // Only reachable when the slot was filled behind the menu's back: the menu shows it.
                Stage* stage = &this->stage();
                stage->alerts().show({"", kTexts.get(lang(), kSlotTaken), {kTexts.get(lang(), kOk)}},
                                     [stage](int) { stage->open("menu"); });
                return;
            }
        }
    }

    // A red banner over the title with one sentence; the fields and pickers keep their values.
    void showProblem(const std::string& text) {
        if (!problem_) {
            const float col = std::min(w - 2 * theme::kMargin, 360.f);
            problem_ = &add<Node>((w - col) / 2, titleBlock_->y - 4, col, 10);
            auto& bg = problem_->add<Box>(0, 0, col, 10, Color::hex(0x3a1620), theme::kRadius);
            bg.border = 1;
            bg.borderColor = theme::kDeny.withAlpha(0.8f);
            problemText_ = &problem_->add<Label>(text, Face::Bold, 12, theme::kText, Align::Center, col - 24);
            problemText_->at(12, 0);
        }
        problemText_->setText(text);
        auto& bg = static_cast<Box&>(*problem_->children().front());
        bg.h = std::max(titleBlock_->h + 6, problemText_->h + 16);
        problem_->h = bg.h;
        problemText_->y = (bg.h - problemText_->h) / 2;
        titleBlock_->visible = false;
        problem_->opacity = 0;
        TweenSpec fade;
        fade.prop = TweenProp::Opacity;
        fade.to[0] = 1;
        fade.ms = 200;
        stage().clock().tween(*problem_, fade);
    }

    DeathDate death_;
    TextField* fields_[4] = {};
    ArrowPicker* age_ = nullptr;
    ArrowPicker* sex_ = nullptr;
    ArrowPicker* year_ = nullptr;
    Node* titleBlock_ = nullptr;
    Node* problem_ = nullptr;
    Label* problemText_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("newgame", NewGameScene);

}  // namespace versario
