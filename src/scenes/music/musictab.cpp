// The music tab: the songs recorded and not yet released, with the studio quality and the rating
// each got, the four actions of music production, and the record label with its contract.
//
// A long career may hold thousands of songs waiting for release, so the list makes its rows only
// near the part in view.
#include <memory>

#include "rules/musictab.h"
#include "ui/layout.h"
#include "ui/listscreen.h"
#include "ui/menubutton.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The order must match the rows of kTexts below, as each value is used as a row index.
enum { kHeading, kStudio, kRate, kTitle, kCreate, kEdit, kRelease, kPromote, kEmpty };
const TextTable kTexts("third", {
    {"UNRELEASED SONGS", "NIEWYDANE UTWORY", "UNVERÖFFENTLICHTE SONGS", "CANCIONES INÉDITAS", "TITRES INÉDITS"},
    same("STUDIO"),
    same("RATE"),
    {"TITLE", "TYTUŁ", "TITEL", "TÍTULO", "TITRE"},
    {"CREATE", "STWÓRZ", "ERSTELLEN", "CREAR", "CRÉER"},
    {"EDIT", "EDYTUJ", "BEARBEITEN", "EDITAR", "MODIFIER"},
    {"RELEASE", "WYDAJ", "RELEASEN", "LANZAR", "SORTIR"},
    {"PROMOTE", "PROMUJ", "BEWERBEN", "PROMOCIONAR", "PROMOUVOIR"},
    {"No songs waiting. Record one with CREATE.", "Brak utworów. Nagraj jeden przez STWÓRZ.",
     "Keine Songs in Arbeit. Nimm einen mit ERSTELLEN auf.", "No hay canciones. Graba una con CREAR.",
     "Aucun titre en attente. Enregistres-en un avec CRÉER."},
});

// The list's columns: the studio quality, the rating picture, the title.
constexpr float kStudioColumn = 52;
// The column widths are shared by the headings and the rows, which keeps them aligned when a width
// changes.
constexpr float kRateColumn = 54;
// Used both for the node of a row and for the height callback given to the list; the two must
// agree, or rows would overlap or leave gaps.
constexpr float kRowHeight = 30;

// The tab is read once into view_, and the header, the list and the label panel all draw from that
// one reading. build creates the panels with provisional positions, then the column hands out the
// space. The list comes last, because its contents depend on the height left over by the other
// panels.
class MusicTab : public Scene {
public:
    MusicTab(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // Shared rather than held by value, because the list's row builder keeps its own reference
        // and makes rows after build has returned.
        view_ = std::make_shared<MusicTabView>(readMusicTab(db(), slot(), lang()));
        addBackground(*this);
        addHeaderBar(*this, lang(), view_->week, view_->year, view_->cash, view_->energy);

        const float t = roominess(h);
        Column col(*this, kHeaderHeight + theme::kGap, kTabBarHeight + theme::kGap);
        auto& heading = add<Label>(kTexts.get(lang(), kHeading), Face::Display, between(22, 26, t), theme::kText,
                                   Align::Center);
        heading.fixWidth(w);

        // The list in a sunken panel, its column headings across the top.
        Node& songs = add<Node>(col.left(), 0, col.width(), 0);
        // Two rows of buttons and the gap between them. The button height passed to addActions is
        // the same expression, so change both together: at 42 the grid is 84 plus the gap.
        const float gridH = 2 * between(42, 50, t) + theme::kGap;
        Node& grid = add<Node>(col.left(), 0, col.width(), gridH);
        addActions(grid, between(42, 50, t));
        Node& label = addLabelPanel(col.left(), col.width(), between(52, 60, t));

        // The list is built inside the fill callback, where its rectangle is known. The callback
        // captures locals by reference, so it has to run before build returns.
        col.add(heading).gap(4).fill(130, 1, [&](Rect r) { buildList(songs, r); }).add(grid).add(label).place();
        addTabBar(*this, "third");
    }

private:
    // Gives the node its final place and height, then fills it. Everything inside is placed
    // relative to the node, which is why only r.w and r.h are used from here on.
    void buildList(Node& songs, Rect r) {
        songs.y = r.y;
        songs.h = r.h;
        const float W = r.w, pad = 8;
        songs.add<Box>(0, 0, W, r.h, theme::kPanel, theme::kRadius);
        const float headH = 22;
        auto heading = [&](size_t row, float x, float width, Align align) {
            auto& l = songs.add<Label>(kTexts.get(lang(), row), Face::Bold, theme::kTinySize + 1, theme::kAccent, align);
            l.fixWidth(width).at(x, (headH - l.h) / 2 + 2);
        };
        heading(kStudio, pad, kStudioColumn, Align::Center);
        heading(kRate, pad + kStudioColumn, kRateColumn, Align::Center);
        // The title starts after the padding, both columns and a small gap: 8 + 52 + 54 + 4 = 118.
        // In a panel 360 wide that leaves 360 - 118 - 8 = 234 for the text, and the rows use the
        // same figures.
        const float titleX = pad + kStudioColumn + kRateColumn + 4;
        heading(kTitle, titleX, W - titleX - pad, Align::Left);
        songs.add<Box>(pad, headH + 2, W - 2 * pad, 1, Color{1, 1, 1, 0.07f});

        // The rows begin 27 below the panel's top, under the headings and their rule, and end 4
        // above its lower edge; a panel 130 high leaves 99 for them.
        const float top = headH + 5, listH = r.h - top - 4;
        // With no songs the headings stay and a note takes the place of the list. The note sits at
        // least 8 below the rule, even when the panel is very low.
        if (view_->songs.empty()) {
            addEmptyNote(songs, "images/song.png", kTexts.get(lang(), kEmpty), W / 2, top + std::max(8.f, listH * 0.18f),
                         W - 4 * pad);
            return;
        }
        // The row builder captures this copy and plain numbers, not the scene or the local
        // rectangle, so it holds the songs itself for as long as the list holds the builder.
        std::shared_ptr<MusicTabView> view = view_;
        auto row = [view, W, pad, titleX](Node& node, size_t i) {
            const UnreleasedSong& s = view->songs[i];
            node.h = kRowHeight;
            // Odd indexes get a faint band, so the first row is plain and the second tinted.
            if (i % 2 == 1) node.add<Box>(pad / 2, 0, W - pad, kRowHeight, Color{1, 1, 1, 0.025f}, 6);
            auto& quality = node.add<Label>(s.quality, Face::Bold, 12, theme::kText, Align::Center);
            quality.fixWidth(kStudioColumn).at(pad, (kRowHeight - quality.h) / 2);
            // The grade is the picture's file name, so a grade of 4 loads images/4.png. The x
            // given is the middle of the rating column, 8 + 52 + 27 = 87, since the image is
            // centred on its point.
            auto& rate = node.add<Image>("images/" + std::to_string(s.grade) + ".png", pad + kStudioColumn + kRateColumn / 2,
                                         kRowHeight / 2, 40, 16);
            rate.centred();
            // A long line of guests is set a little smaller before it is cut.
            auto& title = node.add<Label>(s.title, Face::Text, 12, theme::kText);
            shrinkToFit(title, W - titleX - pad, 10);
            ellipsize(title, W - titleX - pad);
            // Placed only after the fitting, because a smaller text size changes the height that
            // the centring uses.
            title.at(titleX, (kRowHeight - title.h) / 2);
        };
        songs.add<ListView>(0, top, W, listH, view_->songs.size(), row, [](size_t) { return kRowHeight; }, 0);
        // The rows fade into the panel at its lower edge.
        songs.add<Gradient>(0, top + listH - 14, W, 14, theme::kPanel.withAlpha(0), theme::kPanel);
    }

    void addActions(Node& grid, float bh) {
        const float gap = theme::kGap, bw = (grid.w - gap) / 2;
        auto action = [&](int i, size_t text, const char* picture, const char* id) -> Button& {
            // The index fills the grid row by row: i % 2 is the column and i / 2 the row, so 2
            // lands at the left of the second row and 3 at its right.
            const float x = static_cast<float>(i % 2) * (bw + gap), y = static_cast<float>(i / 2) * (bh + gap);
            Button& b = addMenuButton(grid, x, y, bw, bh, kTexts.get(lang(), text), picture);
            b.id = id;
            return b;
        };
        Button& create = action(0, kCreate, "images/create.png", "create");
        Button& edit = action(1, kEdit, "images/edit.png", "edit");
        Button& release = action(2, kRelease, "images/release.png", "release");
        Button& promote = action(3, kPromote, "images/promote.png", "promote");
        leadTo(stage(), create, "new");
        leadTo(stage(), edit, "edit");
        leadTo(stage(), release, "release");
        leadTo(stage(), promote, "promo");
    }

    // The record label: its icon and name, and while signed the contract line; a signed artist
    // reaches the label screen only with the contract fulfilled, which the "!" announces.
    Node& addLabelPanel(float x, float width, float ph) {
        const LabelPanel& p = view_->label;
        // Without a contract there is only one line of text, so the panel is 8 lower: 44 instead
        // of 52.
        const float bh = p.signedUp ? ph : ph - 8;
        auto& b = add<Button>(x, 0, width, bh);
        b.id = "label-panel";
        auto& body = b.add<Box>(0, 0, width, bh, theme::kCardDark.withAlpha(0.35f), theme::kRadius);
        body.border = 1;
        body.borderColor = theme::kCard.withAlpha(0.45f);
        auto& icon = b.add<Image>("images/label.png", 26, bh / 2, 28, 28);
        icon.centred();
        icon.color = theme::kCard;
        // With the mark shown, the text stops 40 before the right edge. The mark's left edge lies
        // at 34, which leaves 6 between them.
        const float textX = 50, textW = width - textX - (p.fulfilled ? 40 : 12);
        auto& name = b.add<Label>(p.name, Face::Bold, 15, theme::kText);
        ellipsize(name, textW);
        if (p.signedUp) {
            auto& line = b.add<Label>(p.contractLine, Face::Text, theme::kSmallSize, theme::kMuted);
            shrinkToFit(line, textW, 9);
            ellipsize(line, textW);
            // The name and contract line are centred as one block, with 1 between them.
            const float total = name.h + line.h + 1;
            name.at(textX, (bh - total) / 2);
            line.at(textX, name.y + name.h + 1);
        } else {
            name.at(textX, (bh - name.h) / 2);
        }
        if (p.fulfilled) {
            // A side of 24 with a radius of 12 draws a circle. It is placed by its centre, 22 from
            // the edge, while the "!" is placed by its left side, hence 22 + 12 = 34 below.
            auto& mark = b.add<Box>(width - 22, bh / 2, 24, 24, theme::kAccent, 12);
            mark.centred();
            auto& bang = b.add<Label>("!", Face::Bold, 16, theme::kBackground, Align::Center);
            bang.fixWidth(24).at(width - 34, (bh - bang.h) / 2);
        }
        // leadTo is called whatever the contract says, and its answer is then combined with
        // p.enabled: the button works only when both allow it.
        const bool reachable = leadTo(stage(), b, "labels");
        b.enabled = reachable && p.enabled;
        return b;
    }

    // Set first in build; buildList and addLabelPanel read it without a check.
    std::shared_ptr<MusicTabView> view_;
};

}  // namespace

// The song and album screens return here by opening this name, and the tab bar is given it too, so
// a rename must reach them all.
VERSARIO_SCENE("third", MusicTab);

}  // namespace versario
