// The news screen: every news item of the career, newest first, each with the month and year it
// happened. Messages are shown as they were written, in the language of that moment; only the
// month names follow the current language.
#include "data/news.h"
#include "data/readers.h"
#include "ui/format.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("news", {
    same("NEWS"),
    {"Nothing has happened yet.", "Jeszcze nic się nie wydarzyło.", "Noch ist nichts passiert.",
     "Todavía no ha pasado nada.", "Rien ne s'est encore passé."},
});

class News : public Scene {
public:
    News(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const Lang lang = this->lang();
        const auto items = readNews(db(), slot());
        addBackground(*this);
        const float W = w, H = h, m = theme::kMargin;

        // The title panel.
        const float titleY = 14 + (H - 480) * 0.05f;
        addPanel(*this, m, titleY, W - 2 * m, 54, theme::kCard, 14);
        auto& icon = add<Image>("images/news.png", m + 30, titleY + 27, 26, 26);
        icon.centred();
        auto& title = add<Label>(kTexts.get(lang, kTitle), Face::Display, 34, theme::kWhite, Align::Center);
        title.fixWidth(W).at(0, titleY + (54 - title.h) / 2);

        const float top = titleY + 54 + 12, bottom = H - 66;
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, m, top, W - 2 * m, bottom - top);
        const float cw = list.w, pad = 12;
        float y = 0;
        for (const NewsItem& item : items) {
            auto& card = list.content().add<Node>(0, y, cw, 0);
            auto& body = card.add<Box>(0, 0, cw, 0, theme::kPanel, theme::kRadius);
            // The newest item is marked in gold, the others in the card blue.
            auto& accent = card.add<Box>(0, 0, 4, 0, &item == &items.front() ? theme::kAccent : theme::kCard, 2);
            auto& message = card.add<Label>(item.message, Face::Bold, 14, theme::kText, Align::Center, cw - 2 * pad);
            message.at(pad, pad);
            auto& date = card.add<Label>(dateText(lang, item.week, item.year), Face::Text, 11, theme::kMuted,
                                         Align::Center);
            date.fixWidth(cw).at(0, message.y + message.h + 4);
            card.h = date.y + date.h + pad;
            body.h = card.h;
            accent.y = pad;
            accent.h = card.h - 2 * pad;
            y += card.h + 8;
        }
        if (items.empty()) {
            addEmptyNote(*this, "images/news.png", kTexts.get(lang, kEmpty), W / 2, top + (bottom - top) * 0.25f,
                         W - 4 * m);
        }
        addListFade(*this, list);
        addBackButton(*this, [this] { stage().open("home"); });
    }
};

}  // namespace

VERSARIO_SCENE("news", News);

}  // namespace versario
