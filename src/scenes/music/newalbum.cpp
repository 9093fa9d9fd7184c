// Album creation: an EP, an LP or a double LP with a title, stored empty. The screen stays open
// so that several albums can be made in a row; under the form the artist's albums are listed,
// released ones first as the screen opens and in creation order once one has been made.
#include <algorithm>
#include <memory>
#include <vector>

#include "rules/albumcreation.h"
#include "rules/songcreation.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/listscreen.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kType, kAlbumTitle, kYourAlbums, kNone };
const TextTable kTexts("newalbum", {
    {"NEW ALBUM", "NOWY ALBUM", "NEUES ALBUM", "NUEVO ÁLBUM", "NOUVEL ALBUM"},
    {"ALBUM TYPE", "TYP ALBUMU", "ALBUMTYP", "TIPO DE ÁLBUM", "TYPE D'ALBUM"},
    {"ALBUM TITLE", "TYTUŁ ALBUMU", "ALBUMTITEL", "TÍTULO DEL ÁLBUM", "TITRE DE L'ALBUM"},
    {"YOUR ALBUMS", "TWOJE ALBUMY", "DEINE ALBEN", "TUS ÁLBUMES", "TES ALBUMS"},
    {"No albums yet.", "Nie masz jeszcze albumów.", "Noch keine Alben.", "Todavía no hay álbumes.",
     "Pas encore d'album."},
});

constexpr float kLineHeight = 24;

class NewAlbum : public Scene {
public:
    NewAlbum(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const float t = roominess(h);
        const auto style = FormPanel::Style::roomy(t);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/album.png");
        Column col(*this, title, kBackBand, 420);

        auto& form = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        std::vector<std::string> types;
        for (const AlbumTypeChoice& c : kAlbumTypeChoices) types.emplace_back(c.text);
        type_ = &form.widePicker(kTexts.get(lang(), kType), "type", types, 0);
        title_ = &form.field(kTexts.get(lang(), kAlbumTitle), std::string(kUntitled), "album-title");

        albums_ = &add<Node>(col.left(), 0, col.width(), 0);
        col.add(form).gap(between(8, 12, t));
        // The albums' panel grows to hold its rows and one more (the album about to be made),
        // no taller: what a tall screen has left stays below it.
        const size_t albums = readAlbumList(db(), slot(), AlbumListOrder::newestReleaseFirst).size();
        const float rowsRoom = 36 + kLineHeight * static_cast<float>(albums + 1);
        col.fill(96, 1, [this](Rect r) {
               albums_->y = r.y;
               albums_->h = r.h;
               showAlbums(AlbumListOrder::newestReleaseFirst);
           }, std::max(0.f, rowsRoom - 96))
            .spring(1)
            .place();

        Button& back = addBackButton(*this, [this] { stage().open("third"); });
        back.x = col.left() + back.w / 2;
        Button& accept = addAcceptButton(*this, [this] { create(); });
        accept.x = col.left() + col.width() - accept.w / 2;
    }

private:
    // Stores the album unless its title is empty; the field is emptied for the next one and the
    // list shows the albums in the order they were made, the new one last. An album the file
    // refuses is told, and the form stays as it was.
    void create() {
        const AlbumType type = kAlbumTypeChoices[type_->index()].type;
        const CreatedAlbum made = createAlbum(db(), slot(), type, title_->text);
        if (made.attempt.notSaved()) showNotSaved(stage(), lang());
        if (!made.attempt) return;
        title_->setTyped("");
        showAlbums(AlbumListOrder::creationOrder);
        if (list_ && list_->count() > 0) {
            list_->scrollToRow(list_->count() - 1);
            if (Node* row = list_->row(list_->count() - 1)) fadeIn(stage(), *row, 400, 0.2f);
        }
    }

    void showAlbums(AlbumListOrder order) {
        auto lines = std::make_shared<std::vector<AlbumListLine>>(readAlbumList(db(), slot(), order));
        albums_->clearChildren();
        list_ = nullptr;
        const float W = albums_->w, H = albums_->h, pad = theme::kPad;
        albums_->add<Box>(0, 0, W, H, theme::kPanel, theme::kRadius);
        const float top = addHeading(*albums_, kTexts.get(lang(), kYourAlbums), "images/history.png", pad, 10);
        const float listH = H - top - 6;
        if (lines->empty()) {
            auto& none = albums_->add<Label>(kTexts.get(lang(), kNone), Face::Text, theme::kBodySize, theme::kMuted,
                                             Align::Center, W - 2 * pad);
            none.at(pad, top + std::max(4.f, listH * 0.3f - none.h / 2));
            return;
        }
        auto row = [lines, W, pad](Node& node, size_t i) {
            node.h = kLineHeight;
            auto& text = node.add<Label>((*lines)[i].text, Face::Text, theme::kBodySize, theme::kText);
            ellipsize(text, W - 2 * pad);
            text.at(pad, (kLineHeight - text.h) / 2);
        };
        list_ = &albums_->add<ListView>(0, top, W, listH, lines->size(), row, [](size_t) { return kLineHeight; }, 0);
        albums_->add<Gradient>(0, top + listH - 12, W, 12, theme::kPanel.withAlpha(0), theme::kPanel);
    }

    ArrowPicker* type_ = nullptr;
    TextField* title_ = nullptr;
    Node* albums_ = nullptr;
    ListView* list_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("newalbum", NewAlbum);

}  // namespace versario
