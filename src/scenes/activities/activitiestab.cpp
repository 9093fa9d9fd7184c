// The weekly activities tab: the week's energy spent on adverts, jobs and crimes, shows, skill
// training, marketing, social media and, in prison, the bail. A pager steps through the categories
// the career status allows; each page lists the week's offer of its category, dearest first.
#include <algorithm>
#include <string>
#include <vector>

#include "data/activities.h"
#include "data/common.h"
#include "rules/activity.h"
#include "rules/reward.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The tab reads the career into view_ once in build and works from it afterwards: the categories
// to page through come from there, and the same view goes to the rules when offers are listed and
// activities done. Control runs from build through buildPager to showCategory, which rebuilds the
// face of the pager and the page below it, and a tapped row ends in act. There doActivity decides
// the outcome and the tab only shows it, by greying the row, updating the header or opening
// another scene. The row data and the drawn rows are two vectors sharing one index, both replaced
// whenever the page is.
enum {
    kAds,  // the category captions, in category order
    kEarnMoney,
    kPerform,
    kSkills,
    kMarketing,
    kSocialMedia,
    kJail,
    kWatchAd,
    kConfidence,
    kBuzz,
    kFollowers,
    kNoShows,
    kNothingOffered,
    kFreeCash,
    kCashGain,
    kPointsGain,
    kPrice,
};
// Rows are found by position through the enum above, so a new caption goes into the same place in
// both lists. The first seven are also reached as category - 1 and have to stay first, in the
// order of the category numbers.
const TextTable kTexts("actions", {
    {"ADS", "REKLAMY", "WERBUNG", "ANUNCIOS", "PUBS"},
    {"EARN MONEY", "ZARABIANIE", "GELD VERDIENEN", "GANAR DINERO", "GAGNER DE L'ARGENT"},
    {"PERFORM", "WYSTĘPY", "AUFTRITTE", "ACTUACIONES", "SCÈNE"},
    {"SKILLS", "UMIEJĘTNOŚCI", "FÄHIGKEITEN", "HABILIDADES", "COMPÉTENCES"},
    {"MARKETING", "MARKETING", "MARKETING", "MARKETING", "MARKETING"},
    {"SOCIAL MEDIA", "MEDIA SPOŁECZNOŚCIOWE", "SOZIALE MEDIEN", "REDES SOCIALES", "RÉSEAUX SOCIAUX"},
    {"JAIL", "WIĘZIENIE", "GEFÄNGNIS", "PRISIÓN", "PRISON"},
    {"Watch ad", "Obejrzyj reklamę", "Werbung ansehen", "Ver anuncio", "Regarder une pub"},
    {"+${0}  +confidence", "+${0}  +pewność siebie", "+${0}  +Selbstvertrauen", "+${0}  +confianza",
     "+${0}  +confiance"},
    {"+buzz", "+rozgłos", "+Hype", "+popularidad", "+notoriété"},
    {"+followers", "+obserwujący", "+Follower", "+seguidores", "+abonnés"},
    {"No stage wants you yet.\nTrain your skills to get booked.",
     "Żadna scena jeszcze cię nie chce.\nĆwicz umiejętności, by dostać angaż.",
     "Noch will dich keine Bühne.\nTrainiere deine Fähigkeiten für Auftritte.",
     "Ningún escenario te quiere todavía.\nEntrena tus habilidades para actuar.",
     "Aucune scène ne veut encore de toi.\nTravaille tes compétences pour être booké."},
    {"Nothing on offer this week.", "W tym tygodniu nic tu nie ma.", "Diese Woche gibt es hier nichts.",
     "Esta semana no hay nada.", "Rien cette semaine."},
    same("FREE ${0}"),  // English everywhere, like the other adverts' names
    same("+${0}"),
    same("+{0}"),
    same("${0}"),
});

// Each category's colour: its picture, the strip on its buttons and the page dots.
Color categoryColor(int category) {
    // Jail has no case of its own and takes the default colour.
    switch (category) {
        case kCategoryAds: return theme::kCard;
        case kCategoryEarnMoney: return theme::kMoney;
        case kCategoryPerform: return theme::kAccent;
        case kCategorySkills: return Color::hex(0xb388ff);
        case kCategoryMarketing: return Color::hex(0xff9f43);
        case kCategorySocialMedia: return Color::hex(0xff6b9d);
        default: return theme::kDeny;
    }
}

// The number shown for a gain: 0.5 as "0.5", 130 as "130".
std::string plainNumber(double v) {
    // The cast drops the fraction, so the two sides match only for a whole number: 130.0 prints as
    // "130", while 0.5 becomes 0, differs and goes to formatThousands. Whole numbers thus get no
    // thousands separator here.
    if (v == static_cast<double>(static_cast<int64_t>(v))) return std::to_string(static_cast<int64_t>(v));
    return formatThousands(v);
}

class ActivitiesTab : public Scene {
public:
    ActivitiesTab(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        view_ = readActionsView(db(), slot());
        addBackground(*this);
        // Without a career there is no category to show, so build stops before anything that
        // indexes view_.categories.
        if (!view_.exists) {
            addTabBar(*this, "actions");
            return;
        }
        const float t = roominess(h);
        Column col(*this, kHeaderHeight + between(8, 16, t), kTabBarHeight + between(8, 14, t));
        pager_ = &add<Node>(col.left(), 0, col.width(), between(104, 128, t));
        col.add(*pager_, 0.15f, 24).gap(between(8, 14, t));
        // The least height, 4 * 56 + 3 * 8 = 248, is four rows and three gaps at the lower limits
        // buildPage clamps to; change them together. The rectangle is kept because each new page
        // is created from it.
        col.fill(4 * 56 + 3 * 8, 1, [this](Rect r) { pageBox_ = r; });
        col.place();

        header_ = addHeaderBar(*this, lang(), view_.week, view_.year, view_.cash, view_.energy);
        addTabBar(*this, "actions");
        // Comes after col.place(), since buildPager takes its measures from the pager's size.
        // showCategory in turn needs the tint and face nodes made here.
        buildPager();
        showCategory(0, false);
    }

private:
    // The pager's card and its two arrows stay; what shows the category is made anew at each step.
    void buildPager() {
        const float pw = pager_->w, ph = pager_->h;
        pager_->add<Box>(0, 0, pw, ph, theme::kPanel, theme::kRadius);
        pagerTint_ = &pager_->add<Box>(0, 0, pw, ph, theme::kCard.withAlpha(0.07f), theme::kRadius);
        pagerFace_ = &pager_->add<Node>(0, 0, pw, ph);
        const float arrow = 40;
        // Each arrow's middle lies 28 from the card's edge, 8 of margin plus half of 40, so the
        // arrows reach 48 inwards from both sides.
        addIconButton(*pager_, 8 + arrow / 2, ph / 2, arrow, "images/arrowleft.png", "category-left", theme::kCard)
            .onTap = [this] { step(-1); };
        addIconButton(*pager_, pw - 8 - arrow / 2, ph / 2, arrow, "images/arrowright.png", "category-right",
                      theme::kCard)
            .onTap = [this] { step(1); };
    }

    // Shows the index-th category: its picture, caption and place among the others, and its page.
    void showCategory(size_t index, bool fade) {
        // The index is a place in view_.categories, not a category number, and is not checked
        // here: build passes 0 and step a wrapped value.
        index_ = index;
        const int category = view_.categories[index];
        const Color tint = categoryColor(category);
        pagerTint_->color = tint.withAlpha(0.07f);
        pagerFace_->clearChildren();
        const float pw = pager_->w, ph = pager_->h;
        // Keeps 44 of the height for the margin, the caption and the dots: a card 104 high gets a
        // picture of 60, and from 108 upwards it stays at 64.
        const float icon = std::min(64.f, ph - 44);
        auto& picture = pagerFace_->add<Image>("images/a" + std::to_string(category) + ".png", pw / 2, 10, icon, icon);
        picture.anchored(0.5f, 0);
        picture.color = tint;
        // Category numbers start at 1 and the caption rows at 0, hence the subtraction.
        auto& caption = pagerFace_->add<Label>(kTexts.get(lang(), static_cast<size_t>(category - 1)), Face::Display,
                                               20, theme::kText, Align::Center);
        // Leaves 55 free on each side of the centred caption, 7 more than the arrows take up.
        shrinkToFit(caption, pw - 110, 14);
        caption.anchored(0.5f, 0).at(pw / 2, picture.y + icon + 4);
        const size_t n = view_.categories.size();
        const float dot = 6, spacing = 12;
        for (size_t i = 0; i < n; ++i) {
            // Centres the row of dots on the card: four dots lie at -18, -6, 6 and 18 from the
            // middle, and a single one exactly on it.
            const float cx = pw / 2 + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * spacing;
            auto& d = pagerFace_->add<Box>(cx, ph - 9, dot, dot, i == index ? tint : theme::kFaint, dot / 2);
            d.centred();
        }

        // There is no page yet on the first call. After the removal drawn_ still points at the old
        // page's nodes until buildPage replaces it, so nothing may use it in between.
        if (page_) removeChild(page_);
        page_ = &add<Node>(pageBox_.x, pageBox_.y, pageBox_.w, pageBox_.h);
        buildPage(category, tint);
        if (fade) {
            fadeIn(stage(), *pagerFace_, 300, 0.25f);
            fadeIn(stage(), *page_, 300, 0.25f);
        }
    }

    // Wraps at both ends. With four categories, a step of -1 from 0 gives (0 - 1 + 4) % 4 = 3, and
    // +1 from 3 gives 8 % 4 = 0. Adding n matters because % keeps the sign of a negative number in
    // C++, and n is an int so that the sum can go below zero at all.
    void step(int delta) {
        const auto n = static_cast<int>(view_.categories.size());
        const int next = (static_cast<int>(index_) + delta % n + n) % n;
        showCategory(static_cast<size_t>(next), true);
    }

    void buildPage(int category, Color tint) {
        // The offer is fetched anew each time a category is shown, and its used flags decide which
        // rows start out grey.
        buttons_ = CreateActions(db(), slot(), category, view_);
        // Sized in full before the first row is built, because addActivity holds a reference into
        // the vector, which growing could invalidate.
        drawn_.assign(buttons_.size(), Drawn{});
        const float W = page_->w;
        if (buttons_.empty()) {
            addEmptyNote(*page_, "images/a" + std::to_string(category) + ".png",
                         kTexts.get(lang(), category == kCategoryPerform ? kNoShows : kNothingOffered), W / 2, 24,
                         W - 24);
            return;
        }
        // Four rows fill the page; a tall screen gets taller rows and more room between them.
        const float gap = std::clamp((page_->h - 4 * 72) / 3, 8.f, 16.f);
        // A page 300 high gets gaps of 8 and rows of (300 - 24) / 4 = 69; one 400 high gets the
        // widest gaps, 16, and the tallest rows, 88.
        const float bh = std::clamp((page_->h - 3 * gap) / 4, 56.f, 88.f);
        for (size_t i = 0; i < buttons_.size(); ++i) addActivity(i, static_cast<float>(i) * (bh + gap), W, bh, tint);
    }

    // The parts of an activity button that change when it is done.
    struct Drawn {
        // Borrowed pointers to nodes on the current page, null until addActivity sets them.
        Button* button = nullptr;
        Box* body = nullptr;
        Box* strip = nullptr;
        Image* bolt = nullptr;
        Label* cost = nullptr;
        Label* name = nullptr;
        Label* sub = nullptr;
        Image* check = nullptr;
    };

    // One activity: the energy it costs over its name, what it gives under it; greyed once done.
    void addActivity(size_t i, float y, float W, float bh, Color tint) {
        const ActivityButton& a = buttons_[i];
        Drawn& d = drawn_[i];
        auto& b = page_->add<Button>(0, y, W, bh);
        d.button = &b;
        b.id = "activity-" + std::to_string(i + 1);
        d.body = &b.add<Box>(0, 0, W, bh, theme::kPanelLight, theme::kRadius);
        d.strip = &b.add<Box>(8, 12, 4, bh - 24, tint, 2);

        // Starts with no width, because the row can be centred only once the cost label has been
        // measured. The 13 below is the bolt's 10 plus a gap of 3.
        auto& energyRow = b.add<Node>(0, 0, 0, 12);
        d.bolt = &energyRow.add<Image>("images/energy.png", 0, 1, 10, 10);
        d.bolt->color = theme::kEnergy;
        d.cost = &energyRow.add<Label>(std::to_string(a.energy), Face::Bold, 10, theme::kEnergy);
        d.cost->at(13, (12 - d.cost->h) / 2);
        energyRow.w = 13 + d.cost->w;
        energyRow.x = (W - energyRow.w) / 2;

        d.name = &b.add<Label>(a.freeCash ? format(lang(), kTexts, kFreeCash, formatThousands(static_cast<double>(a.figure)))
                                          : a.name,
                               Face::Bold, 15, theme::kText, Align::Center);
        shrinkToFit(*d.name, W - 48, 10);
        d.sub = &b.add<Label>(subtitle(a), Face::Text, 11, theme::kMuted, Align::Center);
        shrinkToFit(*d.sub, W - 48, 9);

        // Every row shows its energy cost, the adverts their 0 too.
        const float costH = 12 + 2;
        // Added up after both labels were shrunk, so that the final heights count. With rows of
        // 72, a name of 18 and a subtitle of 14, the total is 46 and the block starts at 13.
        const float total = costH + d.name->h + d.sub->h;
        const float top = (bh - total) / 2;
        energyRow.y = top;
        d.name->anchored(0.5f, 0).at(W / 2, top + costH);
        d.sub->anchored(0.5f, 0).at(W / 2, d.name->y + d.name->h);
        // Made hidden for every row, so that grey only has to switch it on.
        d.check = &b.add<Image>("images/check.png", W - 22, bh / 2, 16, 16);
        d.check->centred();
        d.check->color = theme::kFaint;
        d.check->visible = false;
        // Captures the index rather than the references, so act looks the entry up in both vectors
        // at the time of the tap.
        b.onTap = [this, i] { act(i); };
        // Has to follow the building of all the parts, since grey uses every pointer in d.
        if (a.used) grey(d);
    }

    // A done activity: a dark fill, faint type, a tick, and no reaction to touches.
    static void grey(Drawn& d) {
        // Disabling the button is what keeps a done activity from being tapped again; nothing
        // turns it back on until the page is rebuilt.
        d.button->enabled = false;
        d.body->color = theme::kPanel;
        d.strip->visible = false;
        d.bolt->color = theme::kFaint;
        d.cost->color = theme::kFaint;
        d.name->color = theme::kFaint;
        d.sub->color = theme::kFaint;
        d.check->visible = true;
    }

    std::string subtitle(const ActivityButton& a) const {
        // The bail price comes from figure, whereas the cash, confidence and points shown for
        // other categories come from gain.
        switch (a.category) {
            case kCategoryAds: return kTexts.get(lang(), kWatchAd);
            case kCategoryEarnMoney: return format(lang(), kTexts, kCashGain, plainNumber(a.gain));
            case kCategoryPerform: return format(lang(), kTexts, kConfidence, plainNumber(a.gain));
            case kCategorySkills: return format(lang(), kTexts, kPointsGain, plainNumber(a.gain));
            case kCategoryMarketing: return kTexts.get(lang(), kBuzz);
            case kCategorySocialMedia: return kTexts.get(lang(), kFollowers);
            case kCategoryJail: return format(lang(), kTexts, kPrice, formatThousands(static_cast<double>(a.figure)));
            default: return "";
        }
    }

    void act(size_t i) {
        const int64_t id = buttons_[i].id;
        const ActivityResult r = doActivity(db(), slot(), lang(), id, view_);
        switch (r.outcome) {
            // A refusal leaves the row enabled, so it can be tapped again once there is enough
            // energy or cash.
            case ActivityOutcome::notEnoughEnergy:
            case ActivityOutcome::notEnoughCash: shakeRefused(stage(), header_, refusalOf(r.outcome)); return;
            case ActivityOutcome::noCareer:
            case ActivityOutcome::unavailable: return;
            case ActivityOutcome::storageFailure:
                showNotSaved(stage(), lang());
                return;
            // The sentence travels to the jail scene in the general id argument.
            case ActivityOutcome::arrested: {
                SceneArgs args;
                args.id = r.years;  // the sentence in years
                stage().open("jail", args);
                return;
            }
            // view_ is filled only in build, so the tab is opened afresh to get the new list of
            // categories.
            case ActivityOutcome::released:
                // Free again: the pager offers the free artist's categories from now on.
                stage().open("actions");
                return;
            case ActivityOutcome::watchAd:
                grey(drawn_[i]);
                watchAd(r);
                return;
            case ActivityOutcome::done:
                grey(drawn_[i]);
                // The new totals come with the result, so the career is not read again for the
                // header.
                header_.setCash(r.cash);
                header_.setEnergy(r.energy);
                return;
        }
    }

    void watchAd(const ActivityResult& r) {
        AdService& ads = stage().ads();
        // With no advert loaded the reward fields on the stage stay as they were.
        if (!ads.isLoaded(AdUnit::Rewarded)) {
            stage().openOverlay("noads");
            return;
        }
        // show receives only the kind of advert, so the reward is put on the stage before it is
        // called.
        stage().rewardType = r.rewardType;
        stage().rewardAmount = r.rewardAmount;
        ads.show(AdUnit::Rewarded);
    }

    ActionsView view_;
    HeaderBar header_;
    Node* pager_ = nullptr;
    Node* page_ = nullptr;
    Rect pageBox_;
    // Position in view_.categories of the category on show.
    size_t index_ = 0;
    // Entry i here and entry i of drawn_ describe the same row, so the two must be replaced
    // together.
    std::vector<ActivityButton> buttons_;
    std::vector<Drawn> drawn_;
    Box* pagerTint_ = nullptr;
    Node* pagerFace_ = nullptr;
};

}  // namespace

// The name has to match the one given to addTabBar and to the open call after a release.
VERSARIO_SCENE("actions", ActivitiesTab);

}  // namespace versario
