// The page of one finished career: its background information and its news, newest first.
#include "data/readers.h"
#include "ui/format.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kBackground, kLabels, kDeathDate, kHistory };
const TextTable kTexts("save", {
    {"BACKGROUND INFORMATION", "INFORMACJE OGÓLNE", "HINTERGRUND", "INFORMACIÓN GENERAL", "INFORMATIONS GÉNÉRALES"},
    {"Birth name\nAge\nYears active\nCash\nAlbums / singles", "Imię i nazwisko\nWiek\nLata aktywności\nGotówka\nAlbumy / single",
     "Geburtsname\nAlter\nAktive Jahre\nGeld\nAlben / Singles", "Nombre real\nEdad\nAños en activo\nDinero\nÁlbumes / sencillos",
     "Nom de naissance\nÂge\nAnnées d'activité\nArgent\nAlbums / singles"},
    {"Death date", "Data śmierci", "Todesdatum", "Fecha de muerte", "Date de décès"},
    {"HISTORY", "HISTORIA", "GESCHICHTE", "HISTORIA", "HISTOIRE"},
});

class Save : public Scene {
public:
    Save(Stage& stage, const SceneArgs& args) : Scene(stage, "save", args) {}

    void build() override {
        const Lang lang = langFromCode(readGame(db()).language);
        const auto career = readHistoryCareer(db(), static_cast<int>(args().id));
        addBackground(*this);
        const float W = w, H = h, M = theme::kMargin;
        if (!career) {
            addBackButton(*this, [this] { stage().open("history"); });
            return;
        }
        const HistoryCareer& c = *career;

        // Header: the stage name in capitals.
        auto& header = add<Node>(0, 0, W, 56);
        header.add<Box>(0, 0, W, 56, theme::kCardDark);
        auto& name = header.add<Label>(upperCase(c.name), Face::Display, 30, theme::kText, Align::Center, W - 2 * M);
        name.at(M, (56 - name.h) / 2 + 2);

        // Background information: labels and, beside them, one value per line.
        float y = 68;
        auto& section = add<Label>(kTexts.get(lang, kBackground), Face::Bold, 12, theme::kAccent);
        section.at(M, y);
        y += section.h + 6;
        std::string labels = kTexts.get(lang, kLabels);
        std::string values = c.fullname + "\n" + std::to_string(c.age) + "\n2019 - " + std::to_string(c.year) +
                             "\n$" + formatThousands(static_cast<double>(c.cash)) + "\n" + std::to_string(c.albums) +
                             " / " + std::to_string(c.singles);
        if (c.died()) {
            labels += "\n" + kTexts.get(lang, kDeathDate);
            values += "\n" + monthName(lang, c.deathWeek) + " " + std::to_string(c.deathyear);
        }
        auto& panel = add<Box>(M, y, W - 2 * M, 10, theme::kPanel, theme::kRadius);
        auto& left = add<Label>(labels, Face::Text, 13, theme::kMuted);
        left.at(M + 12, y + 10);
        auto& right = add<Label>(values, Face::Bold, 13, theme::kText, Align::Right);
        right.fixWidth(W - 2 * M - 24 - left.w - 8).at(M + 12 + left.w + 8, y + 10);
        panel.h = left.h + 20;
        y += panel.h + 14;

        // History: the career's news, newest first.
        auto& history = add<Label>(kTexts.get(lang, kHistory), Face::Bold, 12, theme::kAccent);
        history.at(M, y);
        y += history.h + 6;
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, M, y, W - 2 * M, H - 70 - y);
        float ly = 0;
        for (const HistoryNews& n : readHistoryNews(db(), c.id)) {
            auto& item = list.content().add<Node>(0, ly, list.w, 10);
            auto& bg = item.add<Box>(0, 0, list.w, 10, theme::kPanel, 8);
            auto& msg = item.add<Label>(n.message, Face::Text, 12, theme::kText, Align::Left, list.w - 20);
            msg.at(10, 8);
            auto& when = item.add<Label>(monthName(lang, n.month) + " " + std::to_string(n.year), Face::Text, 10,
                                         theme::kMuted);
            when.at(10, msg.y + msg.h + 2);
            item.h = bg.h = when.y + when.h + 8;
            ly += item.h + 6;
        }
        addBackButton(*this, [this] { stage().open("history"); });
    }
};

}  // namespace

VERSARIO_SCENE("save", Save);

}  // namespace versario
