// The shop screens of the artist's possessions (vehicles, properties): the screen title, a list of
// items on dark rounded panels with their picture, name and price, a green buy or a red sell
// button beside each, and a foot with the back button at the left, an optional note and the
// cash at the right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/listscreen.h"
#include "ui/node.h"
#include "ui/stage.h"

namespace versario {

struct ShopItemRow {
    std::string picture;
    std::string name;
    std::string price;  // "$440", or "Sell ($308)" for an owned item
    bool owned = false;
    bool affordable = true;  // false: the buy button is muted and the price in the warning tone
};

struct ShopScreen {
    std::string title;
    std::string titleIcon;  // the picture over the title
    std::vector<ShopItemRow> items;
    std::string note;  // beside the back button ("* - number of rooms"); may be empty
    int64_t cash = 0;
    float pictureAspect = 1.6f;  // the items' pictures, width over height
    float scroll = 0;            // where the list stands when it opens (the place it was left at)
    std::string back;            // the screen the back button opens
    // i is the item's place in the list; its button is "buy-<i+1>" or "sell-<i+1>".
    std::function<void(size_t i)> onBuy;
    std::function<void(size_t i)> onSell;
};

struct ShopList {
    ListView* list = nullptr;
    Label* cash = nullptr;  // the cash figure: the deny shake's target
};
ShopList addShopScreen(Scene& scene, ShopScreen spec);

// A whole possession screen over the slot's catalogue of that kind: an item not owned shows its
// price, an owned one what it sells for. Buying plays the cash sound, shows an interstitial when
// one is loaded and builds the screen anew where it stood; too little cash shakes the cash figure.
// Selling pays at once and builds the screen anew. The screen passes where its list stood in
// its arguments' mode.
enum class Possession;
void addPossessionScreen(Scene& scene, Possession kind, const std::string& title, const std::string& titleIcon,
                         const std::string& note);

}  // namespace versario
