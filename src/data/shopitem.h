// One item of the vehicle or house catalogue: what a new career writes into `vehicles` and `houses`.
#pragma once

#include <string_view>

namespace versario {

struct ShopItem {
    std::string_view name;  // stored as it stands, in every language
    int cat;                // picture number: images/veh<cat>.png or images/house<cat>.png
    int price;              // dollars
};

}  // namespace versario
