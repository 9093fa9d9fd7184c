// The page of one finished career: its background information and its news, newest first.
#include <algorithm>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "ui/entrypage.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/newscard.h"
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

class FinishedCareer : public Scene {
public:
    FinishedCareer(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), news_([this](size_t first, size_t n) {
              const size_t end = std::min(rows_.size(), first + n);
              return readHistoryNewsAt(db(), std::span(rows_).subspan(first, end - first));
          }) {}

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

        // History: the career's news, newest first, on the cards of the news screen.
        rows_ = readHistoryNewsRows(db(), c.id);
        addListScreen(*this, {.top = addEntryHeading(*this, kTexts.get(lang, kHistory), M + 2, y),
                              .count = rows_.size(),
                              .row = [this](Node& row, size_t i) {
                                  if (const HistoryNews* n = news_.at(i))
                                      addNewsCard(row, n->message, dateText(this->lang(), n->month, n->year), i == 0);
                              },
                              .rowHeight = [h = newsCardHeight()](size_t) { return h; },
                              .gap = 6,
                              .emptyText = kTexts.get(lang, kNoNews),
                              .back = "history"});
    }

private:
    std::vector<int64_t> rows_;
    PagedItems<HistoryNews> news_;
};

}  // namespace

VERSARIO_SCENE("save", FinishedCareer);

}  // namespace versario
