// The artist's wiki page: an encyclopedia entry with the large portrait, the basic facts of the
// career, the net worth and the signature. After death the portrait turns grey and the death date
// is added.
#include <algorithm>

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

        // The parts are made first and placed afterwards, so that they share out what room the
        // screen has: the portrait takes what is left, and gaps grow on tall screens.
        auto& header = add<Node>(0, 0, W, 0);
        auto& info = add<Node>(0, 0, W, 0);
        auto& sign = add<Node>(0, 0, W, 0);

        // The header: the stage name in capitals over a thin rule, as an encyclopedia heads an
        // entry; a long name is set smaller to stay on one line.
        auto& name = header.add<Label>(upperCase(d.name), Face::Display, 30, theme::kText, Align::Center);
        if (name.w > W - 2 * m) {
            name.size = std::max(18.f, 30 * (W - 2 * m) / name.w);
            name.wrap = W - 2 * m;
            name.measure();
        }
        name.fixWidth(W - 2 * m).at(m, 0);
        header.add<Box>(m, name.h + 2, W - 2 * m, 1, Color{1, 1, 1, 0.12f});
        header.h = name.h + 3;

        // BACKGROUND INFORMATION: one fact a row, the label on the left and the value on the right.
        float y = sectionHeading(info, kTexts.get(lang, kBackground), 0);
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
        auto& panel = addPanel(info, m, y, W - 2 * m, 0);
        // The label column is as wide as its longest label, up to a little over half the panel.
        const float pad = 10, inner = W - 2 * m - 2 * pad;
        float labelW = inner * 0.35f;
        for (const Fact& f : facts) {
            Label probe(kTexts.get(lang, f.label), Face::Text, 12, theme::kMuted);
            labelW = std::max(labelW, probe.w + 1);
        }
        labelW = std::min(labelW, inner * 0.55f);
        const float valueW = inner - labelW - 6;
        const float rowGap = H > 560 ? 6 : 3;
        float row = y + 7;
        for (size_t i = 0; i < facts.size(); ++i) {
            auto& label = info.add<Label>(kTexts.get(lang, facts[i].label), Face::Text, 12, theme::kMuted,
                                          Align::Left, labelW);
            label.at(m + pad, row);
            auto& value = info.add<Label>(facts[i].value, Face::Bold, 12,
                                          facts[i].label == kNetWorth ? theme::kMoney : theme::kText, Align::Right,
                                          valueW);
            value.at(W - m - pad - valueW, row);
            row += std::max(label.h, value.h) + rowGap;
            if (i + 1 < facts.size())
                info.add<Box>(m + pad, row - rowGap / 2 - 0.5f, W - 2 * m - 2 * pad, 1, Color{1, 1, 1, 0.05f});
        }
        panel.h = row - y + 7 - rowGap;
        info.h = panel.y + panel.h;

        // SIGNATURE, in the signature hand.
        y = sectionHeading(sign, kTexts.get(lang, kSignature), 0);
        auto& signature = sign.add<Label>(d.signature, Face::Signature, 30, theme::kText, Align::Center, W - 2 * m);
        signature.at(m, y - 4);
        sign.h = signature.y + std::max(signature.h, 30.f);

        // The portrait on its white square (grey once the artist is dead), with its caption: the
        // stage name and, in brackets, today's date or the death date.
        const float top = 10, bottom = H - 66;  // the back button sits below
        const float captionH = 18, minGap = 8;
        const float room = bottom - top - header.h - info.h - sign.h - captionH - 4 * minGap;
        const float side = std::clamp(room, 84.f, std::min(210.f, 118 + (H - 480) * 0.3f));
        auto& portrait = add<Node>(0, 0, W, side + captionH);
        auto& square = portrait.add<Box>((W - side) / 2, 0, side, side, theme::kWhite, 8);
        square.opacity = 0.9f;
        auto& frame = portrait.add<Node>((W - side) / 2, 0, side, side);
        addAvatar(frame, avatarOf(d), {side / 2, side}, AvatarAnchor::bottomCentre, side / kAvatarHeight, v.dead);
        auto& caption = portrait.add<Label>(d.name + " (" + dateText(lang, v.captionWeek, v.captionYear) + ")",
                                            Face::Text, 11, theme::kMuted, Align::Center, W - 2 * m);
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

private:
    // A small section title over a rule; returns where the section's content starts.
    static float sectionHeading(Node& parent, const std::string& text, float y) {
        auto& heading = parent.add<Label>(text, Face::Bold, 11, theme::kCard, Align::Left);
        heading.at(theme::kMargin + 2, y);
        return y + heading.h + 4;
    }
};

}  // namespace

VERSARIO_SCENE("wiki", Wiki);

}  // namespace versario
