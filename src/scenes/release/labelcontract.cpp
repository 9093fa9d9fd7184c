// A label's contract: the advances, the split of the earnings, the studio and the releases the
// contract asks for (counting those made under the label before), the two requirements in green
// or red, and the signature. "SIGN HERE" writes the artist's name in a hand and wakes the accept
// button, which signs only when both requirements are met.
#include <string>

#include "data/common.h"
#include "data/labels.h"
#include "rules/labelsigning.h"
#include "ui/format.h"
#include "ui/labellines.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The contract is read once into offer_, and everything on screen is drawn from that copy. Signing
// takes two steps: signHere shows the name and enables the accept button, then sign hands the
// label to signLabel, whose outcome decides what happens. The accept button wakes whether or not
// the requirements are met, so the refusal comes from signLabel and not from the button's state.
// The pointers to the buttons and the signature area are set in build and used by those later
// taps.
enum {
    kLp, kEp, kSingle, kSingleWord, kParties, kStudio, kFree, kContract, kAlbumsLp, kAlbumsEp, kSingles,
    kRequirements, kOvrLine, kViewsLine, kSignHere
};
const TextTable kTexts("labelsign", {
    same("•  ${0} / LP"),
    same("•  ${0} / EP"),
    // {0} the advance, {1} the word for a single
    same("•  ${0} / {1}"),
    {"single", "singiel", "Single", "sencillo", "single"},
    // {0} the artist, {1} the label
    same("({0} / {1})"),
    // {0} the studio line, {1} the word for free
    same("•  {0} ({1})"),
    {"free", "za darmo", "gratis", "gratis", "gratuit"},
    {"•  Contract:", "•  Kontrakt:", "•  Vertrag:", "•  Contrato:", "•  Contrat :"},
    {"  - Albums (LP):  {0}", "  - Albumy (LP):  {0}", "  - Alben (LP):  {0}", "  - Álbumes (LP):  {0}",
     "  - Albums (LP) :  {0}"},
    {"  - Albums (EP):  {0}", "  - Albumy (EP):  {0}", "  - Alben (EP):  {0}", "  - Álbumes (EP):  {0}",
     "  - Albums (EP) :  {0}"},
    {"  - Singles:  {0}", "  - Single:  {0}", "  - Singles:  {0}", "  - Sencillos:  {0}", "  - Singles :  {0}"},
    {"Requirements", "Wymagania", "Voraussetzungen", "Requisitos", "Conditions"},
    // {0} the rating asked for, {1} the artist's
    same("{0} OVR ({1} OVR)"),
    // {0} the views asked for, {1} the word for views, {2} the artist's
    same("{0} {1} ({2})"),
    {"SIGN HERE", "PODPISZ TUTAJ", "HIER UNTERSCHREIBEN", "FIRMA AQUÍ", "SIGNE ICI"},
});

// The cast to double keeps whole amounts exact up to 2^53, far more digits than a readable money
// figure has.
std::string money(int64_t v) { return formatThousands(static_cast<double>(v)); }
std::string compact(int64_t v) { return formatCompact(static_cast<double>(v), 1, 'K'); }

class LabelContractScreen : public Scene {
public:
    LabelContractScreen(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        offer_ = readLabelOffer(db(), slot(), static_cast<int>(args().id));
        addBackground(*this);
        Button& back = addBackButton(*this, [this] { stage().open("labels"); });
        // Without an offer the scene stops with its background and a working back button. The
        // check has to come before offer_.terms is dereferenced, and the handlers that use the
        // null pointers are never attached on this path.
        if (!offer_.exists) return;
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, labelName(offer_.label, lang()), "images/label.png");
        Column col(*this, title, kBackBand, 400);
        back.x = col.left() + back.w / 2;
        accept_ = &addAcceptButton(*this, [this] { sign(); });
        accept_->x = col.left() + col.width() - accept_->w / 2;
        // Disabled and dimmed go together: enabled stops the tap and the opacity shows it.
        // signHere reverses both.
        accept_->enabled = false;
        accept_->opacity = 0.35f;


        // The contract, left-aligned in a panel; being independent has none.
        const std::string text = contractText();
        // The panel starts with no height because the text is measured only once its label exists.
        // A text 180 high gives a panel of 200, with 10 above the words and 10 below.
        auto& panel = add<Box>(col.left(), 0, col.width(), 0, theme::kPanel, theme::kRadius);
        if (!text.empty()) {
            auto& words = panel.add<Label>(text, Face::Text, between(11, 13, t), theme::kText, Align::Left,
                                           col.width() - 2 * theme::kPad);
            words.at(theme::kPad, 10);
            panel.h = words.h + 20;
        } else {
            // With no contract text the panel keeps its height of 0 and is hidden, yet it still
            // goes into the column below, so the same chain of calls serves both cases.
            panel.visible = false;
        }

        // The heading and the two requirement lines are stacked by hand, each placed from the
        // height of the one above. The node's own height is known only after the last of them, so
        // it is set at the end, before the node joins the column.
        auto& needs = add<Node>(col.left(), 0, col.width(), 0);
        auto& heading = needs.add<Label>(kTexts.get(lang(), kRequirements), Face::Bold, 13, theme::kAccent,
                                         Align::Center);
        heading.fixWidth(col.width());
        const RecordLabel& terms = *offer_.terms;
        const float lineSize = between(13, 15, t);
        auto& ovr = needs.add<Label>(format(lang(), kTexts, kOvrLine, terms.ovrRequired, offer_.rating), Face::Bold,
                                     lineSize, offer_.ratingMet ? theme::kMoney : theme::kDeny, Align::Center);
        ovr.fixWidth(col.width()).at(0, heading.h + 4);
        ovr.id = "ovr-requirement";
        // Both figures are shortened for reading, but the colour follows offer_.viewsMet and not
        // the printed text. Two numbers that look alike after shortening can therefore still show
        // in red.
        auto& views = needs.add<Label>(format(lang(), kTexts, kViewsLine, compact(terms.viewsRequired),
                                              kCommon.get(lang(), common::kViews), compact(offer_.views)),
                                       Face::Bold, lineSize, offer_.viewsMet ? theme::kMoney : theme::kDeny,
                                       Align::Center);
        views.fixWidth(col.width()).at(0, ovr.y + ovr.h + 2);
        views.id = "views-requirement";
        needs.h = views.y + views.h;

        // Where the signature goes.
        const float signH = between(50, 58, t);
        signArea_ = &add<Node>(col.left(), 0, col.width(), signH);
        // The line to sign on runs 4 above the bottom of the area. With signH at 50 it lies at 46,
        // and the button over it covers 2 to 42, so the two don't touch.
        signArea_->add<Box>(24, signH - 4, col.width() - 48, 1.5f, theme::kMuted.withAlpha(0.6f));
        signButton_ = &addWideButton(*signArea_, (col.width() - 180) / 2, 2, 180, signH - 10,
                                     kTexts.get(lang(), kSignHere), theme::kCardDark, "", theme::kWhite);
        signButton_->id = "sign-here";
        signButton_->onTap = [this] { signHere(); };

        col.add(panel).gap(between(10, 18, t)).add(needs);
        col.gap(between(10, 20, t), 0.2f).add(*signArea_).spring(1).place();
    }

private:
    // Builds the whole contract as one string, with empty lines between its sections. An LP
    // advance of 0 marks a label without a contract and gives an empty string, which build takes
    // as the sign to hide the panel.
    std::string contractText() const {
        const RecordLabel& terms = *offer_.terms;
        if (terms.lpAdvance == 0) return "";
        const Lang l = lang();
        std::string s;
        auto line = [&s](const std::string& text) { s += text + "\n"; };
        line(format(l, kTexts, kLp, money(terms.lpAdvance)));
        line(format(l, kTexts, kEp, money(terms.epAdvance)));
        line(format(l, kTexts, kSingle, money(terms.singleAdvance), kTexts.get(l, kSingleWord)));
        line("");
        line("•  " + labellines::contractEarningsLine(l, terms.artistShare));
        line(format(l, kTexts, kParties, offer_.artist, labelName(offer_.label, l)));
        line("");
        line(format(l, kTexts, kStudio, labellines::studioLine(l, offer_.label), kTexts.get(l, kFree)));
        line("");
        line(kTexts.get(l, kContract));
        line(format(l, kTexts, kAlbumsLp, offer_.totals.lps));
        line(format(l, kTexts, kAlbumsEp, offer_.totals.eps));
        // The last line is appended without the line helper, because a closing newline could add
        // an empty row to the measured height of the panel.
        s += format(l, kTexts, kSingles, offer_.totals.singles);
        return s;
    }

    // The button gives way to the artist's name in a hand, and the accept button wakes.
    void signHere() {
        // Hidden and disabled at once, so that a second tap can't add another signature on top of
        // the first.
        signButton_->visible = false;
        signButton_->enabled = false;
        auto& name = signArea_->add<Label>(offer_.artist, Face::Signature, 30, theme::kText, Align::Center);
        // The name is placed from the bottom up, since its height comes from the signature face.
        // In an area 50 high, a name 36 high starts at 12 and ends at 48, just across the line at
        // 46.
        name.fixWidth(signArea_->w).at(0, signArea_->h - name.h - 2);
        name.id = "signature";
        fadeIn(stage(), name, 400);
        accept_->enabled = true;
        accept_->opacity = 1;
    }

    void sign() {
        // Only a signed contract leaves the scene. After a failed save the signature stays and the
        // accept button remains enabled, so the player can try again; unmet requirements get no
        // extra message, as the coloured lines already show them.
        switch (signLabel(db(), slot(), offer_.label)) {
            case SignOutcome::signedUp:
                stage().open("third");
                return;
            case SignOutcome::failed:
                showNotSaved(stage(), lang());
                return;
            case SignOutcome::requirementsNotMet:
            case SignOutcome::notAvailable:
                return;
        }
    }

    // Kept for the life of the scene, because the signature and the final signing read the artist
    // and the label from it long after build has returned.
    LabelOffer offer_;
    Button* accept_ = nullptr;
    Button* signButton_ = nullptr;
    Node* signArea_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("labelsign", LabelContractScreen);

}  // namespace versario
