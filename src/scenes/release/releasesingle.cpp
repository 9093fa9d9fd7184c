// Releasing a single: the songs waiting as singles, one at a time with their cover, and the
// release of the one shown. Under a record label whose singles quota is full the release is
// refused with the contract's message.
#include <memory>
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

enum { kTitle, kCover, kEmpty };
const TextTable kTexts("releasesingle", {
    {"SINGLE", "SINGIEL", "SINGLE", "SENCILLO", "SINGLE"},
    {"COVER", "OKŁADKA", "COVER", "PORTADA", "POCHETTE"},
    {"NO SINGLES TO RELEASE", "BRAK SINGLI DO WYDANIA", "KEINE SINGLES ZUM RELEASEN", "NO HAY SENCILLOS PARA LANZAR",
     "AUCUN SINGLE À SORTIR"},
});

class ReleaseSingle : public Scene {
public:
    ReleaseSingle(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        candidates_ = readSingleCandidates(db(), slot());
        addBackground(*this);
        Button& back = addBackButton(*this, [this] { stage().open("third"); });
        if (candidates_.empty()) {
            addEmptyNote(*this, "images/song.png", kTexts.get(lang(), kEmpty), w / 2, (h - kBackBand) * 0.36f,
                         w - 4 * theme::kMargin);
            return;
        }
        const float t = roominess(h);
        Column col(*this, theme::kGap, kBackBand, 400);
        back.x = col.left() + back.w / 2;
        Button& accept = addAcceptButton(*this, [this] { release(); });
        accept.x = col.left() + col.width() - accept.w / 2;
        note_ = &add<FootNote>(w / 2, back.y, accept.x - back.x - back.w - 12);

        Node& title = addTitleBlock(*this, col.left(), col.width(), kTexts.get(lang(), kTitle), "images/song.png",
                                    between(28, 34, t), between(30, 40, t));
        auto style = FormPanel::Style::roomy(t);
        style.picker.minSize = 10;
        auto& panel = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        std::vector<std::string> titles;
        for (const SingleCandidate& c : candidates_) titles.push_back(c.title);
        picker_ = &panel.widePicker("single", titles, 0);
        picker_->onChange = [this](size_t i) { showCover(i, true); };

        Node& coverPanel = add<Node>(col.left(), 0, col.width(), 0);
        col.spring(0.3f).add(title).gap(between(8, 16, t)).add(panel).gap(between(8, 14, t));
        col.fill(150, 1, [&](Rect r) { buildCover(coverPanel, r); }).spring(0.3f).place();
    }

private:
    void buildCover(Node& panel, Rect r) {
        panel.y = r.y;
        panel.h = r.h;
        panel.add<Box>(0, 0, r.w, r.h, theme::kPanel, theme::kRadius);
        const float top = addHeading(panel, kTexts.get(lang(), kCover), "images/album.png", theme::kPad, 10);
        const float side = std::min(r.w - 2 * theme::kPad, r.h - top - theme::kPad);
        cover_ = &panel.add<CoverTile>(picture(0), r.w / 2, top + (r.h - top - theme::kPad - side) / 2, side);
    }

    std::string picture(size_t i) const {
        return coverFile(stage().services().documents, "single", static_cast<int64_t>(candidates_[i].id));
    }

    void showCover(size_t i, bool fade) {
        if (!cover_) return;
        cover_->setCover(picture(i));
        if (fade) fadeIn(stage(), *cover_, 300, 0.3f);
    }

    void release() {
        const SingleCandidate& c = candidates_[picker_->index()];
        const ReleaseResult r = releaseSingle(db(), slot(), c.id, lang(), stage().rng());
        switch (r.outcome) {
            case ReleaseOutcome::released:
                showInterstitialIfLoaded(stage());
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                return;
            case ReleaseOutcome::contractFull:
                note_->show(contractFullText(r.kind));
                return;
            case ReleaseOutcome::failed:
                alertNotSaved(stage(), lang());
                return;
            case ReleaseOutcome::trackCount:
            case ReleaseOutcome::notAvailable:
                return;
        }
    }

    std::vector<SingleCandidate> candidates_;
    ArrowPicker* picker_ = nullptr;
    CoverTile* cover_ = nullptr;
    FootNote* note_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("releasesingle", ReleaseSingle);

}  // namespace versario
