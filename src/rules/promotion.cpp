// Promoting released albums and singles.
#include "rules/promotion.h"

#include "data/db.h"
#include "data/promotiers.h"
#include "data/readers.h"
#include "rules/refusal.h"

namespace versario {

namespace {

std::string text(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? std::string() : c.getString();
}

bool isAlbum(PromoTarget t) { return t.kind == PromoTarget::Kind::album; }

// Whether the item is released and not yet promoted, and the songs its price counts.
struct ItemState {
    bool available = false;
    int64_t songs = 0;
};
// Both readPromoOffer and promote go through this check, so an item that is offered meets the same
// conditions when it is bought. A missing `promo` value counts as not promoted.
ItemState itemState(Db& db, int slot, PromoTarget t) {
    ItemState s;
    if (isAlbum(t)) {
        // The album id that holds the singles is ruled out before any query for availability, so
        // the singles cannot be promoted together as if they were an album.
        s.available = t.id > static_cast<int64_t>(kSinglesAlbum) &&
                      db.scalarInt("SELECT COUNT(*) FROM albums WHERE who = ? AND id = ? AND released = 1 AND "
                                   "coalesce(promo, 0) = 0",
                                   0, slot, t.id) > 0;
        // Counts by `album` alone, matching the songs whose luck promote multiplies. It runs even
        // when the album is not available, so `songs` says nothing about availability.
        s.songs = db.scalarInt("SELECT COUNT(*) FROM songs WHERE who = ? AND album = ?", 0, slot, t.id);
    } else {
        s.available = db.scalarInt("SELECT COUNT(*) FROM songs WHERE who = ? AND id = ? AND album = ? AND released = ? "
                                   "AND coalesce(promo, 0) = 0",
                                   0, slot, t.id, static_cast<int64_t>(kSinglesAlbum),
                                   codeValue(SongState::released)) > 0;
        s.songs = 1;
    }
    return s;
}

}  // namespace

// Promoted items stay in the list with their flag set; itemState is what keeps them from being
// bought again.
std::vector<PromoItem> readPromoList(Db& db, int slot) {
    std::vector<PromoItem> out;
    db.query(
        "SELECT id, name, coalesce(promo, 0) FROM albums WHERE who = ? AND released = 1 AND id > ? ORDER BY rowid",
        [&](SQLite::Statement& st) {
            out.push_back({PromoTarget::of(AlbumId{st.getColumn(0).getInt64()}), text(st, 1),
                           st.getColumn(2).getInt() == 1});
        },
        slot, static_cast<int64_t>(kSinglesAlbum));
    db.query(
        "SELECT id, title, coalesce(promo, 0) FROM songs WHERE who = ? AND released = ? AND album = ? ORDER BY id",
        [&](SQLite::Statement& st) {
            out.push_back({PromoTarget::of(SongId{st.getColumn(0).getInt64()}), text(st, 1),
                           st.getColumn(2).getInt() == 1});
        },
        slot, codeValue(SongState::released), static_cast<int64_t>(kSinglesAlbum));
    return out;
}

// `tier` is used as an index without a check here, so it must lie in 0 to kPromoTierCount - 1. At
// 500 a song, an album with 12 songs of its own would cost 6000.
int64_t promoPrice(int tier, int64_t songs) {
    return kPromoTiers[static_cast<size_t>(tier)].pricePerSong * songs;
}

PromoOffer readPromoOffer(Db& db, int slot, PromoTarget target) {
    PromoOffer o;
    const DataRow d = readData(db, slot);
    const ItemState s = itemState(db, slot, target);
    o.exists = d.exists && s.available;
    // Cash and songs are filled in before the early return, so they are set even when `exists` is
    // false.
    o.cash = d.cash;
    o.songs = s.songs;
    if (!o.exists) return o;
    for (int tier = 0; tier < kPromoTierCount; ++tier) {
        const int64_t price = promoPrice(tier, s.songs);
        // A price equal to the cash is affordable, the same limit firstRefusal applies in promote.
        if (price <= d.cash) o.tiers.push_back({tier, price});
    }
    return o;
}

// Reads the cash and the item afresh instead of relying on an earlier PromoOffer, so an item
// promoted since then is refused. The tier is checked first because it indexes kPromoTiers further
// down.
PromoOutcome promote(Db& db, int slot, PromoTarget target, int tier) {
    if (tier < 0 || tier >= kPromoTierCount) return PromoOutcome::notAvailable;
    const DataRow d = readData(db, slot);
    const ItemState s = itemState(db, slot, target);
    if (!d.exists || !s.available) return PromoOutcome::notAvailable;
    const int64_t price = promoPrice(tier, s.songs);
    // Only the price is given: the energy needed stays 0 and guests stay allowed, so cash is the
    // one refusal possible here.
    if (const Refusal no = firstRefusal(d.cash, 0, {price}); no != Refusal::none) return refusedAs<PromoOutcome>(no);
    const double factor = kPromoTiers[static_cast<size_t>(tier)].luckFactor;
    const bool ok = db.transaction([&] {
        if (isAlbum(target)) {
            if (db.exec("UPDATE albums SET promo = 1 WHERE who = ? AND id = ?", slot, target.id) != 1) return false;
            // Only the album's own songs: a single standing on it as its second album keeps its luck.
            if (db.exec("UPDATE songs SET luck = luck * ? WHERE who = ? AND album = ?", factor, slot, target.id) < 0)
                return false;
        } else if (db.exec("UPDATE songs SET promo = 1, luck = luck * ? WHERE who = ? AND id = ?", factor, slot,
                           target.id) != 1) {
            return false;
        }
        // The price goes last, and if it cannot be taken the promotion mark and the new luck are
        // given up with it.
        return db.exec("UPDATE data SET cash = saturatingSub(cash, ?) WHERE who = ?", price, slot) == 1;
    });
    return ok ? PromoOutcome::promoted : PromoOutcome::failed;
}

}  // namespace versario
