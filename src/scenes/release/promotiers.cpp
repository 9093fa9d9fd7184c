// Buying a promotion for one album or single: the six tiers in their fixed places, each shown
// only when the cash reaches its price (per song: an album pays for each of its own songs).
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "data/promotiers.h"
#include "data/readers.h"
#include "rules/promotion.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// One target, an album or a song, is settled at the start of build and stays in target_ for the
// price list, the cover and the purchase alike. The offer already holds just the tiers to show, so
// build places what it gets and does no price check of its own. A tap sends the tier's number to
// promote, which decides again whether the purchase can go through.
enum { kNoMoney };
const TextTable kTexts("promo2", {
    {"YOU HAVE NO MONEY FOR PROMOTION", "NIE MASZ PIENIĘDZY NA PROMOCJĘ", "DU HAST KEIN GELD FÜR PROMOTION",
     "NO TIENES DINERO PARA PROMOCIÓN", "TU N'AS PAS D'ARGENT POUR LA PROMO"},
});

class PromoTiers : public Scene {
public:
    PromoTiers(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // Any mode other than the album value is taken as a song, so a caller that promotes an
        // album has to set the mode as well as the album's id.
        target_ = args().mode == static_cast<int>(PromoTarget::Kind::album) ? PromoTarget::of(args().album)
                                                                             : PromoTarget::of(args().song);
        const PromoOffer offer = readPromoOffer(db(), slot(), target_);
        const DataRow d = readData(db(), slot());
        addBackground(*this);
        addHeaderBar(*this, lang(), d.week, d.year, offer.cash, d.weekpoints);
        addBackButton(*this, [this] { stage().open("promo"); });

        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, upperCase(args().text), "images/promote.png", kHeaderHeight);
        Column col(*this, title, kBackBand, 420);
        if (offer.tiers.empty()) {
            const float below = col.top();
            // The note stands a quarter of the way down the free space: between 100 and 500 that
            // is 200. The back button was added earlier, so returning here still leaves a way out.
            addEmptyNote(*this, "images/cash.png", kTexts.get(lang(), kNoMoney), w / 2,
                         below + (col.bottom() - below) * 0.25f, w - 4 * theme::kMargin);
            return;
        }
        // Two columns of three: tier n always stands in its own place.
        const float gap = theme::kGap, bw = (col.width() - gap) / 2, bh = between(62, 80, t);
        // The height always covers three rows, even when few tiers are shown, so a missing tier
        // leaves a gap and the others keep their places. Tier 3 goes to column 3 % 2 = 1 and row 3
        // / 2 = 1, the right of the middle row.
        Node& grid = add<Node>(col.left(), 0, col.width(), 3 * bh + 2 * gap);
        for (const PromoPrice& p : offer.tiers) {
            const float x = static_cast<float>(p.tier % 2) * (bw + gap), y = static_cast<float>(p.tier / 2) * (bh + gap);
            Button& b = addWideButton(grid, x, y, bw, bh, std::string(kPromoTiers[static_cast<size_t>(p.tier)].name),
                                      theme::kPanelLight, fmt::format("{}$", p.price), theme::kText);
            b.id = fmt::format("tier-{}", p.tier + 1);
            // The number is copied into the handler because offer is local to build and gone by
            // the time of a tap. It counts from 0, while the id above counts from 1.
            b.onTap = [this, tier = p.tier] { buy(tier); };
        }
        // Under the tiers, the cover of what the promotion is for, as large as the room allows.
        const float coverGap = between(12, 20, t);
        // The cover gets what the grid and the gap leave: 500 of column, less 300 and 20, allows
        // 180. Below 64 it is left out, and the grid is placed alone.
        const float side = std::min(coverSide(col.width()), col.bottom() - col.top() - grid.h - coverGap);
        col.add(grid);
        if (side >= 64) {
            const char* kind = target_.kind == PromoTarget::Kind::album ? "album" : "single";
            col.gap(coverGap).add(add<CoverTile>(coverFile(stage().services().documents, kind, target_.id), w / 2, 0, side));
        }
        col.spring(1).place();
    }

private:
    void buy(int tier) {
        switch (promote(db(), slot(), target_, tier)) {
            case PromoOutcome::promoted:
                showInterstitialIfLoaded(stage());
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                return;
            case PromoOutcome::failed:
                showNotSaved(stage(), lang());
                return;
            case PromoOutcome::notEnoughCash:
            case PromoOutcome::notAvailable:
                return;
        }
    }

    PromoTarget target_;
};

}  // namespace

VERSARIO_SCENE("promo2", PromoTiers);

}  // namespace versario
