// Vehicles and houses: the slot's catalogue rows with their buy and sell prices, buying and selling.
// A vehicle sells for floor(price × 0.7) and a house for floor(price × 0.9), the product taken in
// double precision, so a few vehicles whose product lies just below a whole number sell a dollar
// below 70 per cent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace versario {

class Db;

enum class Possession { vehicle, house };

// What selling an item of that price pays.
int64_t sellPrice(Possession kind, int64_t price);
// images/veh<cat>.png or images/house<cat>.png.
std::string possessionPicture(Possession kind, int cat);

struct PossessionRow {
    int64_t id = 0;
    int cat = 0;
    std::string name;
    int64_t price = 0;
    bool bought = false;
    int64_t sellPrice = 0;
    std::string picture;
    bool affordable = false;  // the cash read with the view pays its price
};
struct PossessionsView {
    bool exists = false;
    int64_t cash = 0;
    std::vector<PossessionRow> items;  // in the stored order
};
PossessionsView readPossessions(Db& db, int slot, Possession kind);

enum class PossessionResult {
    done,
    notEnoughCash,   // buying: the price is above the cash; nothing written
    unavailable,     // no such item of the slot, or already in that state; nothing written
    noCareer,
    storageFailure,  // nothing written
};
// Buying pays the price and marks the item owned; selling pays the sell price back and marks it
// not owned. Each is one transaction.
PossessionResult buyPossession(Db& db, int slot, Possession kind, int64_t id);
PossessionResult sellPossession(Db& db, int slot, Possession kind, int64_t id);

}  // namespace versario
