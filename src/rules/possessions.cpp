// Buying and selling vehicles and houses.
#include "rules/possessions.h"

#include <cmath>
#include <optional>

#include "data/db.h"
#include "data/readers.h"

namespace versario {

namespace {

// The two tables have the same columns; the names are fixed, never taken from outside.
const char* table(Possession kind) { return kind == Possession::vehicle ? "vehicles" : "houses"; }

// The two columns of a catalogue row that decide whether a trade may go ahead.
struct Item {
    int64_t price = 0;
    bool bought = false;
};

// Stays empty when the query delivers no row, which lets change() tell a missing item from one
// priced 0. Only a stored 1 counts as owned.
std::optional<Item> readItem(Db& db, int slot, Possession kind, int64_t id) {
    std::optional<Item> item;
    db.query(std::string("SELECT price, bought FROM ") + table(kind) + " WHERE who = ? AND id = ?",
             [&](SQLite::Statement& st) { item = Item{st.getColumn(0).getInt64(), st.getColumn(1).getInt() == 1}; },
             slot, static_cast<long long>(id));
    return item;
}

// Shared path of buying and selling. `buying` is both the direction of the money and the owned
// state the item must end in. All refusals are decided before the transaction opens.
PossessionResult change(Db& db, int slot, Possession kind, int64_t id, bool buying) {
    const DataRow d = readData(db, slot);
    if (!d.exists) return PossessionResult::noCareer;
    const std::optional<Item> item = readItem(db, slot, kind, id);
    // Equal flags mean there is nothing to trade: buying an item already owned, or selling one
    // that is not.
    if (!item || item->bought == buying) return PossessionResult::unavailable;
    if (buying && item->price > d.cash) return PossessionResult::notEnoughCash;
    // Signed amount added to the cash: a house priced 1000 gives -1000 when bought and 900 when
    // sold.
    const int64_t cashChange = buying ? -item->price : sellPrice(kind, item->price);
    const bool written = db.transaction([&] {
        // Adds to the stored cash instead of writing back the figure read earlier. Each update
        // must touch exactly one row; otherwise the lambda returns false, so payment and ownership
        // change together or not at all.
        if (db.exec("UPDATE data SET cash = saturatingAdd(cash, ?)"
                    " WHERE who = ?", static_cast<long long>(cashChange), slot) != 1)
            return false;
        return db.exec(std::string("UPDATE ") + table(kind) + " SET bought = ? WHERE who = ? AND id = ?",
                       buying ? 1 : 0, slot, static_cast<long long>(id)) == 1;
    });
    return written ? PossessionResult::done : PossessionResult::storageFailure;
}

}  // namespace

int64_t sellPrice(Possession kind, int64_t price) {
    const double share = kind == Possession::vehicle ? 0.7 : 0.9;
    // Rounds down to whole dollars: a vehicle priced 999 gives 699.3 and sells for 699.
    return static_cast<int64_t>(std::floor(static_cast<double>(price) * share));
}

std::string possessionPicture(Possession kind, int cat) {
    return std::string(kind == Possession::vehicle ? "images/veh" : "images/house") + std::to_string(cat) + ".png";
}

// Without a career the view keeps its defaults and the catalogue is not queried.
PossessionsView readPossessions(Db& db, int slot, Possession kind) {
    PossessionsView v;
    const DataRow d = readData(db, slot);
    v.exists = d.exists;
    if (!v.exists) return v;
    v.cash = d.cash;
    db.query(std::string("SELECT id, cat, name, price, bought FROM ") + table(kind) + " WHERE who = ? ORDER BY id",
             [&](SQLite::Statement& st) {
                 PossessionRow r;
                 r.id = st.getColumn(0).getInt64();
                 r.cat = st.getColumn(1).getInt();
                 r.name = st.getColumn(2).isNull() ? std::string() : st.getColumn(2).getString();
                 r.price = st.getColumn(3).getInt64();
                 r.bought = st.getColumn(4).getInt() == 1;
                 r.sellPrice = sellPrice(kind, r.price);
                 // Same limit as the check in change(): a price equal to the cash is still
                 // affordable. Owned items get the flag too.
                 r.affordable = r.price <= v.cash;
                 r.picture = possessionPicture(kind, r.cat);
                 v.items.push_back(std::move(r));
             },
             slot);
    return v;
}

PossessionResult buyPossession(Db& db, int slot, Possession kind, int64_t id) {
    return change(db, slot, kind, id, true);
}

PossessionResult sellPossession(Db& db, int slot, Possession kind, int64_t id) {
    return change(db, slot, kind, id, false);
}

}  // namespace versario
