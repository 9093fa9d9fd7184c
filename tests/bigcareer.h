// A long-running career for tests and benchmarks that need weight: a career made by NewGame, then
// many released songs (singles and album tracks), music videos and released albums, written in one
// transaction. Every song and video starts with the same power, so after n weeks each one stands at
// that power minus 2n, which lets a test tell from the songs alone how many weeks were played.
//
//   TestDb t; BigCareer::Size size; size.songs = 2000;
//   makeBigCareer(t.db(), 1, size);
//
// This header needs no test framework, so benchmarks include it too.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "data/db.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/slots.h"

namespace versario {

struct BigCareerSize {
    int songs = 2000;   // released songs; every fourth one is an album track
    int videos = 400;   // videos of the first songs
    int albums = 20;    // released albums the album tracks are spread over
    int weeksOfStats = 0;  // closed weeks of statistics to add before the current week (the stats screen's load)
};

// Every song and video of a big career starts with this power: far above the floor of 5, so that
// it falls by exactly 2 every week for thousands of weeks.
inline constexpr int64_t kBigCareerPower = 10000;

// Makes a career in slot (game row included) with the given weight. The death date lies far ahead
// so that no test week ends the career. Throws when a statement fails.
inline void makeBigCareer(Db& db, int slot, const BigCareerSize& size, Lang lang = Lang::en, uint64_t seed = 5) {
    ensureFirstStartRow(db);
    Rng rng(seed);
    NewCareerForm form;
    form.nickname = "Big Career";
    form.death = {2090, 48};
    if (NewGame(db, slot, lang, form, rng) != NewGameResult::ok) throw std::runtime_error("NewGame failed");

    const bool ok = db.transaction([&] {
        // A popular artist, so views, sales and money are real figures every week.
        if (db.exec("UPDATE data SET popularity = 60, followers = 250000 WHERE who = ?", slot) < 0) return false;
        const int64_t firstAlbum = db.scalarInt("SELECT coalesce(max(id), 1) + 1 FROM albums", 2);
        for (int a = 0; a < size.albums; ++a) {
            if (db.exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, "
                        "sales, time, firstWeek, firstMonth, promo, label) "
                        "VALUES (?, ?, ?, 1, 2, 1, 2020, 0, 0, 0, 0, 0, 0, 0, 0, 1)",
                        slot, firstAlbum + a, "Album " + std::to_string(a + 1)) < 0)
                return false;
        }
        for (int i = 0; i < size.songs; ++i) {
            const int64_t album = (size.albums > 0 && i % 4 == 3) ? firstAlbum + (i / 4) % size.albums : 1;
            if (db.exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, "
                        "feat2, feat2power, quality, released, views, month, year, promo, grade, views2, label, "
                        "type, album2) VALUES (?, NULL, ?, 'Trap', ?, ?, 0, ?, '-', 1.2, '-', 1, 60, 1, 0, 1, "
                        "2020, 0, '4', 0, 1, 1, 0)",
                        slot, "Track " + std::to_string(i + 1), album, kBigCareerPower, 1.0 + (i % 50) / 100.0) < 0)
                return false;
        }
        const std::string videos =
            "INSERT INTO videos (who, id, title, power, luck, feat1, feat1power, feat2, feat2power, quality, views, "
            "year, dir, album, director) SELECT who, id, title, ?, luck, feat1, feat1power, feat2, feat2power, "
            "quality, 0, 2020, 1.3, album, 'Director' FROM songs WHERE who = ? ORDER BY id LIMIT ?";
        if (db.exec(videos, kBigCareerPower, slot, size.videos) < 0) return false;
        // Closed weeks before the current one, oldest first, ending with the week before week 1 of 2020.
        for (int n = size.weeksOfStats; n >= 1; --n) {
            const int week = 48 - (n - 1) % 48;
            const int year = 2019 - (n - 1) / 48;
            if (db.exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        slot, week, year, 1000 + n * 7, 50 + n % 90, 20000 + n * 13, 12.5 + n % 7, 30.5) < 0)
                return false;
        }
        return true;
    });
    if (!ok) throw std::runtime_error("the big career could not be written: " + db.lastError());
}

}  // namespace versario
