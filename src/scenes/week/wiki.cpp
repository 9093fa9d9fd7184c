// The artist's wiki page: an encyclopedia entry with the large portrait, the basic facts of the
// career, the net worth and the signature. After death the portrait turns grey and the death date
// is added.
#include "data/readers.h"
#include "rules/wikiview.h"
#include "ui/avatar.h"
#include "ui/format.h"
#include "ui/stage.h"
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
    Wiki(Stage& stage, const SceneArgs& args) : Scene(stage, "wiki", args) {}

    void build() override {
        const Lang lang = langFromCode(readGame(db()).language);
        const WikiView v = readWikiView(db(), currentSlot(db()));
        const DataRow& d = v.data;
        addBackground(*this);
        const float W = w, H = h, m = theme::kMargin;
        const float extra = std::max(0.f, H - 480);  // tall screens share this out between the parts

        // The header: the stage name in capitals over a thin rule, as an encyclopedia heads an entry.
        auto& name = add<Label>(upperCase(d.name), Face::Display, 30, theme::kText, Align::Center, W - 2 * m);
        name.at(m, 10 + extra * 0.06f);
        add<Box>(m, name.y + name.h + 2, W - 2 * m, 1, Color{1, 1, 1, 0.12f});

        // The portrait on its white square, grey once the artist is dead.
        const float side = 118 + extra * 0.3f;
        const float squareY = name.y + name.h + 12 + extra * 0.03f;
        auto& square = add<Box>((W - side) / 2, squareY, side, side, theme::kWhite, 8);
        square.opacity = 0.9f;
        auto& frame = add<Node>((W - side) / 2, squareY, side, side);
        addAvatar(frame, avatarOf(d), {side / 2, side}, AvatarAnchor::bottomCentre, side / kAvatarHeight, v.dead);

        // The caption: the stage name and, in brackets, today's date or the death date.
        auto& caption = add<Label>(d.name + " (" + dateText(lang, v.captionWeek, v.captionYear) + ")", Face::Text,
                                   11, theme::kMuted, Align::Center, W - 2 * m);
        caption.at(m, squareY + side + 5);

        // BACKGROUND INFORMATION: one fact a row, the label on the left and the value on the right.
        float y = caption.y + caption.h + 10 + extra * 0.05f;
        y = sectionHeading(kTexts.get(lang, kBackground), y);
        struct Fact {
            size_t label;
            std::string value;
        };
        std::vector<Fact> facts = {
            {kBirthName, d.fullname},
            {kBorn, std::to_string(d.birth) + " (" + std::to_string(v.age) + ")"},
            {kActiveSince, v.activeSince ? std::to_string(*v.activeSince) : "-"},
            {kAlbumsSingles, std::to_string(v.albums) + " / " + std::to_string(v.singles)},
            {kSocialMedia, "@" + d.nick},
            {kNetWorth, "$" + formatThousands(static_cast<double>(v.netWorth))},
        };
        if (v.dead) facts.push_back({kDeathDate, std::to_string(d.deathyear) + ", " + monthName(lang, d.deathWeek)});

        auto& panel = addPanel(*this, m, y, W - 2 * m, 0);
        const float pad = 10, labelW = (W - 2 * m - 2 * pad) * 0.45f, valueW = W - 2 * m - 2 * pad - labelW - 6;
        float row = y + 8;
        const float rowGap = 3 + extra * 0.01f;
        for (size_t i = 0; i < facts.size(); ++i) {
            auto& label = add<Label>(kTexts.get(lang, facts[i].label), Face::Text, 12, theme::kMuted, Align::Left,
                                     labelW);
            label.at(m + pad, row);
            auto& value = add<Label>(facts[i].value, Face::Bold, 12,
                                     facts[i].label == kNetWorth ? theme::kMoney : theme::kText, Align::Right, valueW);
            value.at(W - m - pad - valueW, row);
            const float rowH = std::max(label.h, value.h);
            row += rowH + rowGap;
            if (i + 1 < facts.size()) add<Box>(m + pad, row - rowGap / 2 - 0.5f, W - 2 * m - 2 * pad, 1,
                                               Color{1, 1, 1, 0.05f});
        }
        panel.h = row - y + 5;

        // SIGNATURE, in the signature hand.
        y = sectionHeading(kTexts.get(lang, kSignature), panel.y + panel.h + 10 + extra * 0.04f);
        auto& signature = add<Label>(d.signature, Face::Signature, 30, theme::kText, Align::Center, W - 2 * m);
        signature.at(m, y - 4);

        addBackButton(*this, [this] { stage().open("home"); });
    }

private:
    // A small section title over a rule; returns where the section's content starts.
    float sectionHeading(const std::string& text, float y) {
        auto& heading = add<Label>(text, Face::Bold, 11, theme::kCard, Align::Left);
        heading.at(theme::kMargin + 2, y);
        return y + heading.h + 4;
    }
};

}  // namespace

VERSARIO_SCENE("wiki", Wiki);

}  // namespace versario
