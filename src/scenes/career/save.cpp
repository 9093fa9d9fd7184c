// The page of one finished career: its background information and its news, newest first.
#include <algorithm>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "ui/entrypage.h"
#include "ui/format.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kBackground, kLabels, kDeathDate, kHistory, kNoNews };
const TextTable kTexts("save", {
    {"BACKGROUND INFORMATION", "INFORMACJE PODSTAWOWE", "HINTERGRUNDINFORMATIONEN", "INFORMACIÓN GENERAL", "INFORMATIONS GÉNÉRALES"},
    {"Birth name\nAge\nYears active\nCash\nAlbums / singles", "Imię i nazwisko\nWiek\nLata aktywności\nGotówka\nAlbumy / single",
     "Geburtsname\nAlter\nAktive Jahre\nGeld\nAlben / Singles", "Nombre de nacimiento\nEdad\nAños en activo\nDinero\nÁlbumes / sencillos",
     "Nom de naissance\nÂge\nAnnées d'activité\nArgent\nAlbums / singles"},
    {"Death date", "Data śmierci", "Todesdatum", "Fallecimiento", "Date de décès"},
    {"HISTORY", "HISTORIA", "GESCHICHTE", "HISTORIA", "HISTOIRE"},
    {"No news from this career.", "Brak wiadomości z tej kariery.", "Keine Nachrichten aus dieser Karriere.",
     "No hay noticias de esta carrera.", "Aucune nouvelle de cette carrière."},
});

class Save : public Scene {
public:
    Save(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const Lang lang = this->lang();
        const auto career = readHistoryCareer(db(), static_cast<int>(args().id));
        addBackground(*this);
        const float W = w, H = h, M = theme::kMargin;
        if (!career) {
            addBackButton(*this, [this] { stage().open("history"); });
            return;
        }
        const HistoryCareer& c = *career;

        // Header: the stage name in capitals over a thin rule, as on the wiki page; a long name is
        // set smaller, on two lines only when one would be too small.
        auto& name = addEntryTitle(*this, upperCase(c.name), M, 12 + std::max(0.f, H - 480) * 0.03f, W - 2 * M);
        add<Box>(M, name.y + name.h + 2, W - 2 * M, 1, Color{1, 1, 1, 0.12f});

        // Background information: one fact a row, the label on the left and the value on the right.
        float y = addEntryHeading(*this, kTexts.get(lang, kBackground), M + 2, name.y + name.h + 14);
        std::vector<std::string> labels = splitLines(kTexts.get(lang, kLabels));
        labels.resize(5);
        std::vector<EntryFact> facts = {
            {labels[0], c.fullname},
            {labels[1], std::to_string(c.age)},
            {labels[2], "2019 - " + std::to_string(c.year)},
            {labels[3], "$" + formatThousands(static_cast<double>(c.cash)), theme::kMoney},
            {labels[4], std::to_string(c.albums) + " / " + std::to_string(c.singles)},
        };
        if (c.died())
            facts.push_back({kTexts.get(lang, kDeathDate), monthName(lang, c.deathWeek) + " " + std::to_string(c.deathyear)});
        y += addFactTable(*this, M, y, W - 2 * M, facts, H > 560 ? 6 : 3) + 14;

        // History: the career's news, newest first.
        y = addEntryHeading(*this, kTexts.get(lang, kHistory), M + 2, y);
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, M, y, W - 2 * M, H - 70 - y);
        float ly = 0;
        const auto news = readHistoryNews(db(), c.id);
        if (news.empty()) {
            auto& none = list.content().add<Label>(kTexts.get(lang, kNoNews), Face::Text, 13, theme::kMuted, Align::Center);
            none.fixWidth(list.w).at(0, 16);
        }
        // Each item as on the news screen: the message centred over its date, the newest marked in
        // gold, the others in the card blue.
        const float pad = 10;
        for (const HistoryNews& n : news) {
            auto& item = list.content().add<Node>(0, ly, list.w, 10);
            auto& bg = item.add<Box>(0, 0, list.w, 10, theme::kPanel, theme::kRadius);
            auto& accent = item.add<Box>(0, pad, 4, 0, &n == &news.front() ? theme::kAccent : theme::kCard, 2);
            auto& msg = item.add<Label>(n.message, Face::Bold, 13, theme::kText, Align::Center, list.w - 2 * pad - 8);
            msg.at(pad + 4, pad);
            auto& when = item.add<Label>(dateText(lang, n.month, n.year), Face::Text, 10, theme::kMuted, Align::Center);
            when.fixWidth(list.w).at(0, msg.y + msg.h + 3);
            item.h = bg.h = when.y + when.h + pad;
            accent.h = item.h - 2 * pad;
            ly += item.h + 6;
        }
        addListFade(*this, list);
        addBackButton(*this, [this] { stage().open("history"); });
    }
};

}  // namespace

VERSARIO_SCENE("save", Save);

}  // namespace versario
