// The artist's wiki page: an encyclopedia entry with the large portrait, the basic facts of the
// career, the net worth and the signature. After death the portrait turns grey and the death date
// is added.
#include <algorithm>

#include "data/readers.h"
#include "rules/wikiview.h"
#include "ui/avatar.h"
#include "ui/entrypage.h"
#include "ui/format.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kBackground, kSignature, kBirthName, kBorn, kActiveSince, kAlbumsSingles, kSocialMedia, kNetWorth, kDeathDate };
const TextTable kTexts("wiki", {
    {"BACKGROUND INFORMATION", "INFORMACJE PODSTAWOWE", "HINTERGRUNDINFORMATIONEN", "INFORMACIÓN GENERAL",
     "INFORMATIONS GÉNÉRALES"},
    {"SIGNATURE", "PODPIS", "UNTERSCHRIFT", "FIRMA", "SIGNATURE"},
    {"Birth name", "Imię i nazwisko", "Geburtsname", "Nombre de nacimiento", "Nom de naissance"},
    {"Born", "Rok urodzenia", "Geboren", "Nacimiento", "Naissance"},
    {"Active since", "Aktywność od", "Aktiv seit", "En activo desde", "En activité depuis"},
    {"Albums / singles", "Albumy / single", "Alben / Singles", "Álbumes / sencillos", "Albums / singles"},
    {"Social media", "Media społecznościowe", "Soziale Medien", "Redes sociales", "Réseaux sociaux"},
    same("Net worth"),
    {"Death date", "Data śmierci", "Todesdatum", "Fallecimiento", "Date de décès"},
});

class Wiki : public Scene {
public:
    Wiki(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const Lang lang = this->lang();
        const WikiView v = readWikiView(db(), slot());
        const DataRow& d = v.data;
        addBackground(*this);
        const float W = w, H = h, m = theme::kMargin;

        // The parts are made first and placed afterwards, so that they share out what room the
        // screen has: the portrait takes what is left, and gaps grow on tall screens.
        auto& header = add<Node>(0, 0, W, 0);
        auto& info = add<Node>(0, 0, W, 0);
        auto& sign = add<Node>(0, 0, W, 0);

        // The header: the stage name in capitals over a thin rule, as an encyclopedia heads an
        // entry; a long name is set smaller, on two lines only when one would be too small.
        auto& name = addEntryTitle(header, upperCase(d.name), m, 0, W - 2 * m);
        header.add<Box>(m, name.h + 2, W - 2 * m, 1, Color{1, 1, 1, 0.12f});
        header.h = name.h + 3;

        // BACKGROUND INFORMATION: one fact a row, the label on the left and the value on the right.
        float y = addEntryHeading(info, kTexts.get(lang, kBackground), m + 2, 0);
        std::vector<EntryFact> facts = {
            {kTexts.get(lang, kBirthName), d.fullname},
            {kTexts.get(lang, kBorn), std::to_string(d.birth) + " (" + std::to_string(v.age) + ")"},
            {kTexts.get(lang, kActiveSince), v.activeSince ? std::to_string(*v.activeSince) : "-"},
            {kTexts.get(lang, kAlbumsSingles), std::to_string(v.albums) + " / " + std::to_string(v.singles)},
            {kTexts.get(lang, kSocialMedia), "@" + d.nick},
            {kTexts.get(lang, kNetWorth), "$" + formatThousands(static_cast<double>(v.netWorth)), theme::kMoney},
        };
        if (v.dead)
            facts.push_back({kTexts.get(lang, kDeathDate), std::to_string(d.deathyear) + ", " + monthName(lang, d.deathWeek)});
        info.h = y + addFactTable(info, m, y, W - 2 * m, facts, H > 560 ? 6 : 3);

        // SIGNATURE, in the signature hand.
        y = addEntryHeading(sign, kTexts.get(lang, kSignature), m + 2, 0);
        // A long one is set smaller and on two lines at most, so that it never reaches the back button.
        auto& signature = sign.add<Label>(d.signature, Face::Signature, 30, theme::kText, Align::Center);
        fitLabelWithin(signature, W - 2 * m, 20, 13, 2);
        signature.fixWidth(W - 2 * m).at(m, y - 4);
        sign.h = signature.y + std::max(signature.h, 30.f);

        // The portrait on its white square (grey once the artist is dead), with its caption: the
        // stage name and, in brackets, today's date or the death date.
        const float top = 10, bottom = H - kBackBand;  // the back button sits below
        // The name and the date in brackets on one line; when they do not fit, the date goes whole
        // onto a line of its own.
        const std::string date = "(" + dateText(lang, v.captionWeek, v.captionYear) + ")";
        std::string captionText = d.name + " " + date;
        if (textWidth(captionText, Face::Text, 11) > W - 2 * m) captionText = d.name + "\n" + date;
        const float captionH = 4 + textHeight(captionText, Face::Text, 11, W - 2 * m);
        const float minGap = 6;
        const float room = bottom - top - header.h - info.h - sign.h - captionH - 4 * minGap;
        const float side = std::clamp(room, 64.f, std::min(210.f, 118 + (H - 480) * 0.3f));
        auto& portrait = add<Node>(0, 0, W, side + captionH);
        auto& square = portrait.add<Box>((W - side) / 2, 0, side, side, theme::kWhite, 8);
        square.opacity = 0.9f;
        auto& frame = portrait.add<Node>((W - side) / 2, 0, side, side);
        addAvatar(frame, avatarOf(d), {side / 2, side}, AvatarAnchor::bottomCentre, side / kAvatarHeight, v.dead);
        auto& caption = portrait.add<Label>(captionText, Face::Text, 11, theme::kMuted, Align::Center, W - 2 * m);
        caption.at(m, side + 4);

        // Top to bottom, the room left over shared out between the gaps and the stack centred.
        Node* parts[4] = {&header, &portrait, &info, &sign};
        float used = 0;
        for (Node* p : parts) used += p->h;
        const float gap = std::clamp((bottom - top - used) / 5, minGap, 36.f);
        y = top + std::max(0.f, (bottom - top - used - 3 * gap) / 2);
        for (Node* p : parts) {
            p->y = y;
            y += p->h + gap;
        }

        addBackButton(*this, [this] { stage().open("home"); });
    }
};

}  // namespace

VERSARIO_SCENE("wiki", Wiki);

}  // namespace versario
