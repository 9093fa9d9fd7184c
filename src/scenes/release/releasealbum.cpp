// Releasing an album: the albums waiting, one at a time with their type, track list and cover,
// and the release of the one shown. A full contract quota is refused with the contract's message
// before the track count is looked at; a track count outside the type's range shakes the type.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/release.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The picker's index ties the screen together: it points into candidates_, which show uses to
// refresh the type, tracks and cover, and release uses to find the album to put out. build sets up
// the picker first, then lets the column size two panels through buildTracks and buildCover, which
// create the list and the cover tile. Only after that does it show the first album. The outcome of
// a release goes to answerRelease, along with the note and a callback that shakes the type line.
enum { kTitle, kTracklist, kCover, kEmpty };
const TextTable kTexts("releasealbum", {
    {"ALBUM", "ALBUM", "ALBUM", "ÁLBUM", "ALBUM"},
    {"TRACKLIST", "LISTA UTWORÓW", "TRACKLIST", "LISTA DE CANCIONES", "LISTE DES TITRES"},
    {"COVER", "OKŁADKA", "COVER", "PORTADA", "POCHETTE"},
    {"No albums to release.\nMake an album, fill it with songs and it will wait here.",
     "Brak albumów do wydania.\nStwórz album, wypełnij go utworami, a poczeka tu na wydanie.",
     "Keine Alben zum Releasen.\nLeg ein Album an, füll es mit Songs, dann wartet es hier.",
     "No hay álbumes para lanzar.\nCrea un álbum, llénalo de canciones y esperará aquí.",
     "Aucun album à sortir.\nCrée un album, remplis-le de titres et il t'attendra ici."},
});

class ReleaseAlbum : public Scene {
public:
    ReleaseAlbum(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        candidates_ = readAlbumCandidates(db(), slot());
        std::vector<std::string> names;
        // The names must keep the order of candidates_, because the picker reports a bare position
        // that is then used as an index there.
        for (const AlbumCandidate& c : candidates_) names.push_back(c.name);
        std::optional<PickerScreen> screen = addPickerScreen(*this, {.title = kTexts.get(lang(), kTitle),
                                                                     .picture = "images/album.png",
                                                                     .emptyText = kTexts.get(lang(), kEmpty),
                                                                     .name = "album",
                                                                     .names = std::move(names),
                                                                     .onBack = [this] { stage().open("third"); },
                                                                     .onAccept = [this] { release(); }});
        // Nothing more is built without a picker screen. The code below reads candidates_[0], so
        // it relies on at least one album being there once a screen comes back.
        if (!screen) return;
        const float t = screen->t;
        Column& col = screen->col;
        FormPanel& panel = *screen->panel;
        const FormPanel::Style& style = panel.style();
        // The screen object is local to build, so the pointers that later taps need are copied
        // into members.
        note_ = screen->note;
        picker_ = screen->picker;
        picker_->onChange = [this](size_t i) { show(i, true); };
        panel.space(2);
        type_ = &panel.add<Label>("", Face::Bold, 13, theme::kAccent, Align::Center);
        // Anchored by the middle of its top edge, so the line stays centred when show swaps in a
        // longer or shorter type.
        type_->anchored(0.5f, 0).at(panel.w / 2, panel.cursor());
        type_->id = "album-type";
        type_->setText(albumTypeLine(candidates_[0].type));
        panel.h = type_->y + 18 + style.padBottom;

        Node& tracks = add<Node>(col.left(), 0, col.width(), 0);
        Node& cover = add<Node>(col.left(), 0, col.width(), 0);
        // The track list grows to hold its tracks, the cover to its largest; a tall screen keeps
        // what is left below them.
        float tracksRoom = 0;
        // The longest track list of all the candidates sets the room, so the panel can keep one
        // size while the player browses. The 36 allows for the heading and the margins around the
        // text.
        for (const AlbumCandidate& c : candidates_)
            tracksRoom = std::max(tracksRoom, 36 + textHeight(trackListText(c.tracks), Face::Text, 12,
                                                               col.width() - 2 * theme::kPad));
        col.add(panel).gap(between(8, 14, t));
        // The panel starts from 96 and may grow by the rest: a room of 250 leaves 154 to grow. A
        // short list that needs only 60 would give -36, which max turns into 0.
        col.fill(96, 1, [&](Rect r) { buildTracks(tracks, r); }, std::max(0.f, tracksRoom - 96)).gap(between(8, 14, t));
        // The same split for the cover: a largest side of 200 needs 28 + 200 + 10 = 238, so 114
        // remains above the base of 124.
        col.fill(124, 1, [&](Rect r) { buildCover(cover, r); }, 28 + coverSide(col.width()) + 10 - 124).spring(1).place();
        show(0, false);
    }

private:
    void buildTracks(Node& panel, Rect r) {
        panel.y = r.y;
        panel.h = r.h;
        panel.add<Box>(0, 0, r.w, r.h, theme::kPanel, theme::kRadius);
        const float top = addHeading(panel, kTexts.get(lang(), kTracklist), "images/song.png", theme::kPad, 8) - 8;
        // The list takes the height left under the heading, less 6 at the bottom. A long album
        // scrolls inside it and the panel keeps its size.
        list_ = &panel.add<ScrollView>(ScrollView::Axis::Vertical, theme::kPad, top, r.w - 2 * theme::kPad,
                                       r.h - top - 6);
        list_->id = "tracklist";
        // A strip 12 high that goes from clear to the panel's colour and ends 4 above the bottom
        // edge, so that a cut-off track fades out.
        panel.add<Gradient>(0, r.h - 16, r.w, 12, theme::kPanel.withAlpha(0), theme::kPanel);
    }

    void buildCover(Node& panel, Rect r) {
        panel.y = r.y;
        panel.h = r.h;
        panel.add<Box>(0, 0, r.w, r.h, theme::kPanel, theme::kRadius);
        const float top = addHeading(panel, kTexts.get(lang(), kCover), "images/album.png", theme::kPad, 8);
        const float side = std::min(coverSide(r.w), r.h - top - 10);
        // The tile is centred in the space that is left. With r.h at 200 and top at 40 there is
        // 150 of room; a side of 120 leaves 30, so the tile starts 15 lower, at 55. The
        // placeholder picture stays until show sets the album's own cover.
        cover_ = &panel.add<CoverTile>("images/nophoto.jpg", r.w / 2, top + (r.h - top - 10 - side) / 2, side);
    }

    // The album at i: its type line, its track list and its cover, fading in when browsed to.
    void show(size_t i, bool fade) {
        const AlbumCandidate& a = candidates_[i];
        type_->setText(albumTypeLine(a.type));
        if (list_) {
            // The previous album's text has to go first, or the lists would pile up in the same
            // place. The scroll position is reset as well, since the last list may have been left
            // far down.
            list_->content().clearChildren();
            auto& text = list_->content().add<Label>(trackListText(a.tracks), Face::Text, 12, theme::kText,
                                                     Align::Left, list_->w);
            text.at(0, -4);
            list_->scrollTo(0);
            if (fade) fadeIn(stage(), text, 1000);
        }
        if (cover_) cover_->setCover(coverFile(stage().services().documents, "album", static_cast<int64_t>(a.id)));
        if (fade) {
            fadeIn(stage(), *type_, 300);
            if (cover_) fadeIn(stage(), *cover_, 300, 0.3f);
        }
    }

    void release() {
        // The album is looked up at the moment of the tap, so the one released is the one the
        // picker stands on.
        const AlbumCandidate& a = candidates_[picker_->index()];
        const ReleaseResult r = releaseAlbum(db(), slot(), a.id, lang(), stage().rng());
        answerRelease(*this, r, *note_, [this] { denyShake(stage(), *type_); });
    }

    std::vector<AlbumCandidate> candidates_;
    ArrowPicker* picker_ = nullptr;
    Label* type_ = nullptr;
    ScrollView* list_ = nullptr;
    CoverTile* cover_ = nullptr;
    FootNote* note_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("releasealbum", ReleaseAlbum);

}  // namespace versario
