// The shop list of the possession screens.
#include "ui/shoplist.h"

#include <algorithm>
#include <memory>

#include "data/common.h"
#include "rules/possessions.h"
#include "ui/format.h"
#include "ui/textfit.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Lays out a scrolling shop list with a foot for note and cash, and fills it with the possessions
// of one kind from the slot. Rows are built from a shared spec through the list's row callback,
// and each button calls back with the row's index, which the possession screen turns into an item
// id. The rules then buy or sell; on success the scene is opened again with the list's offset in
// its mode argument, so prices, ownership and cash are read afresh instead of being patched in
// place.
constexpr float kRowHeight = 64;

enum { kSell };
const TextTable kTexts("shop", {
    {"Sell (${0})", "Sprzedaj (${0})", "Verkaufen (${0})", "Vender (${0})", "Vendre (${0})"},
});

// Fills one row: a panel with picture, name and price, and the button to its right. Owned wins
// over affordability: an owned item gets the accent border and sells, and the muted look is only
// for an item neither owned nor affordable.
void addItemRow(Node& row, const ShopItemRow& item, size_t i, float pictureAspect, const ShopScreen& spec) {
    const float W = row.w, H = kRowHeight, button = 52;
    const float panelW = W - button - 8;
    auto& panel = row.add<Box>(0, 0, panelW, H, theme::kPanelDark, theme::kRadius);
    if (item.owned) {
        panel.border = 1;
        panel.borderColor = theme::kAccent.withAlpha(0.45f);
    }
    // The row's 64 less 6 above and below leaves a picture 52 high. An aspect of 1.6 makes it 83.2
    // wide, just under the cap of 84; 4/3 makes it about 69.3, and the text starts further left.
    const float picH = H - 12, picW = std::min(picH * pictureAspect, 84.f);
    auto& picture = panel.add<Image>(item.picture, 6, 6, picW, picH);
    picture.fit = true;
    const float textX = 6 + picW + 10, textW = panelW - textX - 10;
    auto& name = panel.add<Label>(item.name, Face::Bold, 14, theme::kText);
    fitLabel(name, textW, 10, 10);
    const bool short_ = !item.owned && !item.affordable;
    auto& price = panel.add<Label>(item.price, Face::Bold, 12,
                                   item.owned ? theme::kAccent : short_ ? theme::kWarning : theme::kMoney);
    fitLabel(price, textW, 9, 9);
    // Heights are read after both labels have been fitted, so name and price are centred as a pair
    // at their final size.
    const float block = name.h + 2 + price.h;
    name.at(textX, (H - block) / 2);
    price.at(textX, name.y + name.h + 2);

    auto& b = row.add<Button>(W - button, (H - button) / 2, button, button);
    b.id = std::string(item.owned ? "sell-" : "buy-") + std::to_string(i + 1);
    // What the cash cannot pay for shows a muted button, still there to be pressed (and refused).
    const Color body = item.owned ? Color::hex(0xd63a4a) : short_ ? theme::kPanelLight : theme::kBuy;
    auto& box = b.add<Box>(0, 0, button, button, body, 14);
    if (short_) {
        box.border = 1;
        box.borderColor = theme::kWarning.withAlpha(0.55f);
    }
    auto& icon = b.add<Image>(item.owned ? "images/sell.png" : "images/buy.png", button / 2, button / 2, 26, 26);
    icon.centred();
    if (short_) icon.color = theme::kMuted;
    // The row keeps its own copy of the handler that matches its state; a spec that leaves the
    // handler empty makes the tap do nothing.
    b.onTap = [on = item.owned ? spec.onSell : spec.onBuy, i] {
        if (on) on(i);
    };
    row.h = H;
}

}  // namespace

ShopList addShopScreen(Scene& scene, ShopScreen spec) {
    ShopList out;
    // The row callback shares ownership of the spec, so rows can still be built from it after this
    // function has returned.
    auto shared = std::make_shared<ShopScreen>(std::move(spec));
    ListScreen list;
    list.title = shared->title;
    list.heading = shared->titleIcon;
    list.count = shared->items.size();
    list.row = [shared](Node& row, size_t i) { addItemRow(row, shared->items[i], i, shared->pictureAspect, *shared); };
    list.rowHeight = [](size_t) { return kRowHeight; };
    list.back = shared->back;
    list.backAtLeft = true;
    out.list = &addListScreen(scene, std::move(list));
    if (shared->scroll > 0) out.list->scrollTo(shared->scroll);

    // The foot: a band of its own under the list, the note beside the back button, the cash at
    // the right.
    const float m = theme::kMargin, footTop = scene.h - kBackBand;
    auto& foot = scene.add<Box>(0, footTop, scene.w, kBackBand, theme::kBackground.withAlpha(0));
    const float footY = kBackBand - 12 - 20;
    auto& cash = foot.add<Label>("$" + formatThousands(static_cast<double>(shared->cash)), Face::Bold, 16,
                                 theme::kMoney);
    fitLabel(cash, scene.w * 0.42f, 11, 11);
    cash.anchored(1, 0.5f).at(scene.w - m, footY);
    out.cash = &cash;
    if (!shared->note.empty()) {
        const float noteX = m + 40 + 10;
        auto& note = foot.add<Label>(shared->note, Face::Text, 11, theme::kMuted);
        // The cash is anchored at its right edge, so cash.x - cash.w is its left edge; the note
        // may reach to 10 short of that. This needs the cash fitted and placed first. The floor of
        // 40 keeps the width positive beside a very long figure.
        fitLabel(note, std::max(40.f, cash.x - cash.w - 10 - noteX), 9, 9);
        note.anchored(0, 0.5f).at(noteX, footY);
    }
    return out;
}

namespace {

// Opens the same scene by its name with the list's place in mode. The offset loses its fraction on
// the way: 130.7 comes back as 130.
void reopen(Scene& scene, const ListView& list) {
    SceneArgs args;
    args.mode = static_cast<int>(list.offset());
    scene.stage().open(scene.name(), args);
}

}  // namespace

void addPossessionScreen(Scene& scene, Possession kind, const std::string& title, const std::string& titleIcon,
                         const std::string& note) {
    const PossessionsView view = readPossessions(scene.db(), scene.slot(), kind);
    ShopScreen spec;
    spec.title = title;
    spec.titleIcon = titleIcon;
    spec.note = note;
    spec.cash = view.cash;
    spec.pictureAspect = kind == Possession::vehicle ? 1.6f : 4.f / 3.f;
    // A negative mode counts as the top of the list.
    spec.scroll = static_cast<float>(std::max(0, scene.args().mode));
    spec.back = "studio";
    // Filled in step with spec.items, so the index a button passes finds the id of the same row.
    std::vector<int64_t> ids;
    for (const PossessionRow& r : view.items) {
        ShopItemRow row;
        row.picture = r.picture;
        row.name = r.name;
        row.owned = r.bought;
        row.affordable = r.affordable;
        row.price = r.bought ? format(scene.lang(), kTexts, kSell, formatThousands(static_cast<double>(r.sellPrice)))
                             : "$" + formatThousands(static_cast<double>(r.price));
        spec.items.push_back(std::move(row));
        ids.push_back(r.id);
    }
    // The callbacks need the list and the cash figure, which exist only once the screen is made.
    auto made = std::make_shared<ShopList>();
    Scene* at = &scene;
    // made is still empty when captured and is filled once addShopScreen returns, before a tap can
    // read it. The purchase is judged here by the rules, not by the row's affordable flag, which
    // is why a muted button can still be pressed and answers with a shake.
    spec.onBuy = [at, made, ids, kind](size_t i) {
        switch (buyPossession(at->db(), at->slot(), kind, ids[i])) {
            case PossessionResult::notEnoughCash: denyShake(at->stage(), *made->cash); return;
            case PossessionResult::done:
                at->stage().audio().play("cash");
                showInterstitialIfLoaded(at->stage());
                reopen(*at, *made->list);
                return;
            case PossessionResult::storageFailure: showNotSaved(at->stage(), at->lang()); return;
            case PossessionResult::unavailable:
            case PossessionResult::noCareer: return;
        }
    };
    spec.onSell = [at, made, ids, kind](size_t i) {
        switch (sellPossession(at->db(), at->slot(), kind, ids[i])) {
            case PossessionResult::done: reopen(*at, *made->list); return;
            case PossessionResult::storageFailure: showNotSaved(at->stage(), at->lang()); return;
            default: return;
        }
    };
    *made = addShopScreen(scene, std::move(spec));
}

}  // namespace versario
