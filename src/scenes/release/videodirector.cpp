// Shooting a music video: the director, browsed with the fee and the gain in views each brings,
// and the shoot for the fee and 40 energy points. The cash figure shakes when the fee is above the
// cash, the energy figure when fewer than 40 points are left.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/common.h"
#include "data/directors.h"
#include "data/readers.h"
#include "rules/musicvideo.h"
#include "rules/refusal.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Row numbers of kTexts, kept in the same order as its entries.
enum { kMusicVideo, kDirector, kGain };
const TextTable kTexts("video2", {
    same("{0} (Music Video)"),
    {"DIRECTOR", "REŻYSER", "REGIE", "DIRECTOR", "RÉALISATEUR"},
    // {0} the gain in per cent, {1} the word for views
    {"+{0}% {1}", "+{0}% {1}", "+{0}% {1}", "+{0}% {1}", "+{0} % de {1}"},
});

class VideoDirector : public Scene {
public:
    VideoDirector(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        song_ = args().song;
        const VideoForm form = readVideoForm(db(), slot(), song_);
        const DataRow d = readData(db(), slot());
        addBackground(*this);
        // The music video's header shows only the cash and the energy it spends.
        header_ = addHeaderBar(*this, lang(), d.week, d.year, form.cash, form.weekpoints, false);
        cash_ = form.cash;
        Button& back = addBackButton(*this, [this] { stage().open("third"); });
        const float t = roominess(h);
        if (!form.exists) return;
        const ScreenTitle& title = addScreenTitle(*this, format(lang(), kTexts, kMusicVideo, form.title),
                                                  "images/video.png", kHeaderHeight);
        Column col(*this, title, kBackBand, 400);
        back.x = col.left() + back.w / 2;

        const float createW = 92, createH = 40;
        ActionButton shoot = addActionButton(*this, col.left() + col.width() - createW / 2, back.y - createH / 2 - 4,
                                             createW, createH, std::to_string(kVideoEnergy), "images/energy.png",
                                             "accept");
        shoot.button->onTap = [this] { shootNow(); };

        auto style = FormPanel::Style::roomy(t);
        style.picker.minSize = 11;
        auto& panel = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        panel.heading(kTexts.get(lang(), kDirector), "images/camera.png");
        std::vector<std::string> names;
        for (const Director& dir : kDirectors) names.emplace_back(dir.name);
        picker_ = &panel.widePicker("director", names, 0);
        panel.space(4);
        fee_ = &panel.add<Label>("", Face::Bold, between(17, 20, t), theme::kMoney, Align::Center);
        fee_->anchored(0.5f, 0).at(panel.w / 2, panel.cursor());
        fee_->id = "fee";
        panel.space(between(24, 28, t));
        gain_ = &panel.add<Label>("", Face::Bold, between(13, 15, t), theme::kAccent, Align::Center);
        gain_->anchored(0.5f, 0).at(panel.w / 2, panel.cursor());
        gain_->id = "gain";
        panel.h = panel.cursor() + between(22, 26, t) + style.padBottom;
        picker_->onChange = [this](size_t i) { showDirector(i, true); };
        showDirector(0, false);

        col.add(panel).spring().place();
    }

private:
    void showDirector(size_t i, bool fade) {
        const Director& dir = kDirectors[i];
        fee_->setText("$" + formatThousands(static_cast<double>(dir.fee)));
        // A fee the cash does not cover reads in the warning tone; the shoot is still refused by a shake.
        fee_->color = cashCovers(cash_, dir.fee) ? theme::kMoney : theme::kWarning;
        gain_->setText(format(lang(), kTexts, kGain, directorGainPercent(dir), kCommon.get(lang(), common::kViews)));
        if (fade) {
            fadeIn(stage(), *fee_, 500);
            fadeIn(stage(), *gain_, 500);
        }
    }

    void shootNow() {
        // The fee and the energy are not compared here; shootVideo() decides and the screen only
        // reacts to its outcome.
        const VideoOutcome outcome = shootVideo(db(), slot(), song_, static_cast<int>(picker_->index()));
        switch (outcome) {
            case VideoOutcome::shot:
                showInterstitialIfLoaded(stage());
                stage().open("third");
                return;
            // The two refusals share one path, and refusalOf() tells which figure is to shake. The
            // scene stays open, so a cheaper director can be tried at once.
            case VideoOutcome::notEnoughCash:
            case VideoOutcome::notEnoughEnergy:
                shakeRefused(stage(), header_, refusalOf(outcome));
                return;
            case VideoOutcome::failed:
                showNotSaved(stage(), lang());
                return;
            // Nothing is shown and the screen stays as it is.
            case VideoOutcome::notAvailable:
                return;
        }
    }

    SongId song_{};
    int64_t cash_ = 0;
    HeaderBar header_;
    ArrowPicker* picker_ = nullptr;
    Label* fee_ = nullptr;
    Label* gain_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("video2", VideoDirector);

}  // namespace versario
