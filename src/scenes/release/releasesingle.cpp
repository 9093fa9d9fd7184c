// Releasing a single: the songs waiting as singles, one at a time with their cover, and the
// release of the one shown. Under a record label whose singles quota is full the release is
// refused with the contract's message.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/release.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The songs read in build stay in candidates_, and the picker's index selects among them for both
// the cover and the release. The column calls buildCover with the space it has found, and the tile
// made there is the one showCover changes as the player browses. release sends the selected song's
// id to releaseSingle and passes the result, with the foot note, to answerRelease.
enum { kTitle, kCover, kEmpty };
const TextTable kTexts("releasesingle", {
    {"SINGLE", "SINGIEL", "SINGLE", "SENCILLO", "SINGLE"},
    {"COVER", "OKŁADKA", "COVER", "PORTADA", "POCHETTE"},
    {"No singles to release.\nMake a song without an album and it will wait here.",
     "Brak singli do wydania.\nStwórz utwór bez albumu, a poczeka tu na wydanie.",
     "Keine Singles zum Releasen.\nMach einen Song ohne Album, dann wartet er hier.",
     "No hay sencillos para lanzar.\nCrea una canción sin álbum y esperará aquí.",
     "Aucun single à sortir.\nCrée un titre sans album et il t'attendra ici."},
});

class ReleaseSingle : public Scene {
public:
    ReleaseSingle(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        candidates_ = readSingleCandidates(db(), slot());
        std::vector<std::string> titles;
        // Titles are copied in the order of candidates_, so position 2 in the picker is also
        // candidates_[2].
        for (const SingleCandidate& c : candidates_) titles.push_back(c.title);
        std::optional<PickerScreen> screen = addPickerScreen(*this, {.title = kTexts.get(lang(), kTitle),
                                                                     .picture = "images/song.png",
                                                                     .emptyText = kTexts.get(lang(), kEmpty),
                                                                     .name = "single",
                                                                     .names = std::move(titles),
                                                                     .onBack = [this] { stage().open("third"); },
                                                                     .onAccept = [this] { release(); }});
        // Without a screen the members stay null, and no handler that uses them has been set.
        if (!screen) return;
        const float t = screen->t;
        Column& col = screen->col;
        note_ = screen->note;
        picker_ = screen->picker;
        picker_->onChange = [this](size_t i) { showCover(i, true); };

        Node& coverPanel = add<Node>(col.left(), 0, col.width(), 0);
        col.add(*screen->panel).gap(between(8, 14, t));
        // The base height is 150 and the last figure is how far the panel may grow beyond it: a
        // coverRoom of 260 gives 110. The lambda captures locals of build by reference, so it is
        // good only while build runs.
        col.fill(150, 1, [&](Rect r) { buildCover(coverPanel, r); }, coverRoom(col.width()) - 150).spring(1).place();
    }

private:
    // The cover panel's height once its cover stands at its largest.
    static float coverRoom(float width) { return 30 + coverSide(width) + theme::kPad; }

    void buildCover(Node& panel, Rect r) {
        panel.y = r.y;
        panel.h = r.h;
        panel.add<Box>(0, 0, r.w, r.h, theme::kPanel, theme::kRadius);
        const float top = addHeading(panel, kTexts.get(lang(), kCover), "images/album.png", theme::kPad, 10);
        // The side is held by the width through coverSide and by the height under the heading,
        // whichever is smaller, so the cover stays inside its panel on a low screen.
        const float side = std::min(coverSide(r.w), r.h - top - theme::kPad);
        // The tile starts with the first song's cover, which is why build needs no showCover call
        // of its own. Half of the unused height goes above it to centre it.
        cover_ = &panel.add<CoverTile>(picture(0), r.w / 2, top + (r.h - top - theme::kPad - side) / 2, side);
    }

    // The index must be below candidates_.size(), as there is no check here; 0 and the picker's
    // own positions are what the callers pass.
    std::string picture(size_t i) const {
        return coverFile(stage().services().documents, "single", static_cast<int64_t>(candidates_[i].id));
    }

    void showCover(size_t i, bool fade) {
        // The tile exists only once buildCover has run, so a change that comes earlier is ignored.
        if (!cover_) return;
        cover_->setCover(picture(i));
        if (fade) fadeIn(stage(), *cover_, 300, 0.3f);
    }

    void release() {
        // The index is read at the tap and not stored, so picker and release can't drift apart.
        const SingleCandidate& c = candidates_[picker_->index()];
        const ReleaseResult r = releaseSingle(db(), slot(), c.id, lang(), stage().rng());
        answerRelease(*this, r, *note_);
    }

    std::vector<SingleCandidate> candidates_;
    ArrowPicker* picker_ = nullptr;
    CoverTile* cover_ = nullptr;
    FootNote* note_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("releasesingle", ReleaseSingle);

}  // namespace versario
