// The welcome screen: brings data.db up to date, lets the player choose the language, and leads
// to the save slots or to the hall of finished careers. Its texts are English in every language.
#include <algorithm>

#include "data/lang.h"
#include "data/readers.h"
#include "data/schema.h"
#include "rules/slots.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kWhatsNew, kWhatsNewBody, kTitle, kTagline, kFooterReview, kFooterContact, kExitTitle, kExitMessage, kNo, kYes };
const TextTable kTexts("welcomeScreen", {
    same("What's new (20.8.22)"),
    same("•  Feat requests    •  Adding singles to album\n•  Show death date option    •  New rappers\n"
         "•  No need to choose covers (updated)"),
    same("Versario"),
    same("RAP  ∙  CAREER  ∙  LEGACY"),
    same("Do you like this game? I'm waiting on your review!"),
    same("Ideas, bugs, love letters: hello@versario.game"),
    same("EXIT"),
    same("Are you sure?"),
    same("NO"),
    same("YES"),
});

class WelcomeScreen : public Scene {
public:
    WelcomeScreen(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // When loaded: the schema and its migrations, then the first-start row or the stored language.
        createSchema(db());
        size_t selected = 0;
        if (countGameRows(db()) == 0) {
            ensureFirstStartRow(db());
        } else {
            selected = static_cast<size_t>(langFromCode(readGame(db()).language));
        }
        installBackKey();

        addBackground(*this);
        const float W = w;
        const Lang en = Lang::en;
        Column col(*this, 18, 48);

        // What's new.
        auto& panel = add<Box>(col.left(), 0, col.width(), 0, theme::kPanel, theme::kRadius);
        panel.add<Label>(kTexts.get(en, kWhatsNew), Face::Bold, 13, theme::kAccent).at(12, 10);
        auto& body = panel.add<Label>(kTexts.get(en, kWhatsNewBody), Face::Text, 10.5f, theme::kText, Align::Left,
                                      col.width() - 24);
        body.at(12, 32);
        panel.h = body.y + body.h + 10;

        // The title.
        auto& head = add<Node>(0, 0, W, 0);
        auto& title = head.add<Label>(kTexts.get(en, kTitle), Face::Display, 72, theme::kText, Align::Center);
        title.fixWidth(W);
        auto& tagline = head.add<Label>(kTexts.get(en, kTagline), Face::Bold, 10, theme::kMuted, Align::Center);
        tagline.fixWidth(W).at(0, title.h - 10);
        head.h = tagline.y + tagline.h;

        // Play, with its pulsing highlight behind it.
        auto& playRow = add<Node>(0, 0, W, 96);
        auto& highlight = playRow.add<Box>(W / 2, 48, 96, 96, theme::kCard.withAlpha(0.28f), 48);
        highlight.centred();
        TweenSpec pulse;
        pulse.prop = TweenProp::Scale;
        pulse.to[0] = 1.08f;
        pulse.to[1] = 1.15f;
        pulse.ms = 1200;
        pulse.repeat = Repeat::Yoyo;
        stage().clock().tween(highlight, pulse);
        auto& play = playRow.add<Button>(W / 2, 48, 80, 80);
        play.centred();
        play.id = "play";
        play.add<Box>(0, 0, 80, 80, theme::kCard, 40);
        play.add<Image>("images/play.png", 40, 40, 50, 50).centred();
        play.onTap = [this] {
            const Lang chosen = static_cast<Lang>(picker_->index());
            // A language the file refuses is told in that language, and the welcome screen stays.
            if (!storeLanguage(db(), chosen)) return showNotSaved(stage(), chosen);
            stage().open("menu");
        };

        // History of finished careers, and the language selector.
        auto& history = addIconButton(*this, W / 2, 0, 44, "images/history.png", "history", theme::kText);
        history.onTap = [this] { stage().open("history", {}, Leave::Keep); };
        std::vector<std::string> names(kLanguageNames.begin(), kLanguageNames.end());
        picker_ = &add<ArrowPicker>(stage(), "language", names, selected, (W - 200) / 2, 0, 200, 36);

        // Top to bottom; on taller screens the extra height is shared out between the groups.
        col.add(panel).gap(8, 1).add(head).gap(10, 1).add(playRow).gap(2, 0.5f).add(history);
        col.gap(10, 0.5f).add(*picker_).spring(2).place();

        // Footers.
        auto& review = add<Label>(kTexts.get(en, kFooterReview), Face::Text, 10, theme::kMuted, Align::Center);
        review.fixWidth(W).at(0, h - 40);
        auto& contact = add<Label>(kTexts.get(en, kFooterContact), Face::Text, 10, theme::kMuted, Align::Center);
        contact.fixWidth(W).at(0, h - 24);
    }

private:
    // The back key offers to end the app, from every screen; installed once per run.
    void installBackKey() {
        if (stage().hasBackHandler()) return;
        Stage* stage = &this->stage();
        stage->setBackHandler([stage] {
            AlertSpec spec{kTexts.get(Lang::en, kExitTitle),
                           kTexts.get(Lang::en, kExitMessage),
                           {kTexts.get(Lang::en, kNo), kTexts.get(Lang::en, kYes)}};
            stage->alerts().show(spec, [stage](int button) {
                if (button == 1 && stage->services().requestExit) stage->services().requestExit();
            });
        });
    }

    ArrowPicker* picker_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("welcomeScreen", WelcomeScreen);

}  // namespace versario
