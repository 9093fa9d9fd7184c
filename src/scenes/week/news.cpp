// The news screen: every news item of the career, newest first, each with the month and year it
// happened. Messages are shown as they were written, in the language of that moment; only the
// month names follow the current language. A career of decades has tens of thousands of items, so
// the screen reads their ids and only the items of the rows it shows.
#include "data/news.h"
#include "ui/format.h"
#include "ui/listscreen.h"
#include "ui/newscard.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("news", {
    same("NEWS"),
    {"Nothing has happened yet.\nPlay a week and the news of your career appear here.",
     "Jeszcze nic się nie wydarzyło.\nZagraj tydzień, a pojawią się tu wiadomości z twojej kariery.",
     "Noch ist nichts passiert.\nSpiel eine Woche, dann erscheinen hier die Nachrichten deiner Karriere.",
     "Todavía no ha pasado nada.\nJuega una semana y aquí aparecerán las noticias de tu carrera.",
     "Rien ne s'est encore passé.\nJoue une semaine et les nouvelles de ta carrière apparaîtront ici."},
});

class News : public Scene {
public:
    News(Stage& stage, const SceneArgs& args)
        : Scene(stage, args), items_([this](size_t first, size_t n) {
              const size_t end = std::min(ids_.size(), first + n);
              return readNewsItems(db(), std::span(ids_).subspan(first, end - first));
          }) {}

    void build() override {
        ids_ = readNewsIds(db(), slot());
        addBackground(*this);
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/news.png",
                              .count = ids_.size(),
                              .row = [this](Node& row, size_t i) {
                                  if (const NewsItem* item = items_.at(i))
                                      addNewsCard(row, item->message, dateText(lang(), item->week, item->year), i == 0);
                              },
                              .rowHeight = [h = newsCardHeight()](size_t) { return h; },
                              .emptyPicture = "images/news.png",
                              .emptyText = kTexts.get(lang(), kEmpty),
                              .back = "home"});
    }

private:
    std::vector<int64_t> ids_;
    PagedItems<NewsItem> items_;
};

}  // namespace

VERSARIO_SCENE("news", News);

}  // namespace versario
