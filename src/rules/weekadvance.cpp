// The week advance, step by step. Each table's rows are read once at the start of the step that
// needs them, the week's arithmetic is done in memory in the order of the steps (so every draw
// comes in the same order as if each row were written at once), and each changed row is written
// once: the songs by one statement a page of them and the videos by one over all their rows, each
// reading every row's new figures from memory (rowFigure), the few others through a prepared
// statement reused for each. The songs are read and written a page at a time so that the week can
// be played a slice at a time (WeekInSlices) where there are no threads.
#include "rules/weekadvance.h"

#include <sqlite3.h>

#include "data/codes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/common.h"
#include "data/labels.h"
#include "data/readers.h"
#include "data/saturating.h"
#include "data/tenths.h"
#include "rules/discography.h"
#include "rules/offer.h"
#include "rules/prison.h"

namespace versario {

namespace {

// The death news: {0} the stage name, {1} the age, in each language's own order. The release news
// is the prison's own (rules/prison.h), the same as after a bail.
enum { kDeathMan, kDeathWoman };
const TextTable kWeekNews("weekadvance",
                          {
                              {"{0} dead at {1} years", "{0} zmarł w wieku {1} lat",
                               "{0} ist im Alter von {1} Jahren gestorben", "{0} murió a los {1} años",
                               "{0} est mort à {1} ans"},
                              {"{0} dead at {1} years", "{0} zmarła w wieku {1} lat",
                               "{0} ist im Alter von {1} Jahren gestorben", "{0} murió a los {1} años",
                               "{0} est morte à {1} ans"},
                          });

constexpr int kWoman = codeValue(Sex::woman);
constexpr int kDead = codeValue(Career::dead);
constexpr int kInPrison = codeValue(Career::prison);
constexpr int kRivalCount = 100;
constexpr int kFeatRosterSize = 312;

// The career as the home screen shows it when the next-week button is pressed.
struct Career {
    std::string name;
    double popularity = 0;
    int64_t followers = 0;
    int week = 0;
    int year = 0;
    int status = 0;
    int out = 0;
    int outWeek = 0;
    int birth = 0;
    int deathYear = 0;
    int deathWeek = 0;
    int level = 0;
    int sex = 0;
};

// A song as the week needs it: its figures, not its texts (the record's title is read for the one
// row that sets it).
struct Song {
    int64_t id = 0;
    int64_t album = 0;
    int64_t album2 = 0;
    int64_t power = 0;
    double luck = 0;
    double feat1power = 0;
    double feat2power = 0;
    double quality = 0;
    int released = 0;
    int label = 0;
    int64_t views = 0;       // as stored
    int64_t newviews = 0;    // the stored figure, replaced for scored songs
    int64_t ownViews = 0;    // this week's views of the song itself
    int64_t videoViews = 0;  // this week's views of its video
    int64_t views2 = 0;      // as stored
    bool scored = false;     // released (1 or 2): scored by the week
    bool hasVideoViews = false;
    // Every figure the week rewrites is stored as a whole number (as in every file the game
    // writes), so the row's new figures are worked out here and written as they are.
    bool whole = true;
    // Its state, album and views2 are whole numbers, so the lists' orders worked out here are the
    // orders SQL gives them.
    bool orderable = true;
};

struct Video {
    int64_t rowid = 0;
    int64_t songId = 0;
    int64_t power = 0;
    double luck = 0;
    double feat1power = 0;
    double feat2power = 0;
    double quality = 0;
    double dir = 0;
    int64_t album = 0;
    int64_t weekViews = 0;  // this week's views, whole
};

struct Album {
    int64_t rowid = 0;
    int64_t id = 0;
    int released = 0;
    int64_t time = 0;  // weeks out, as stored
    int64_t sold = 0;  // whole units sold this week
    // Its id, state and weeks out are whole numbers, so the latest album worked out here is the
    // one SQL gives.
    bool orderable = true;
};

struct ChartRow {
    int64_t rowid = 0;
    int64_t id = 0;
    int64_t score = 0;
};

// Whole units of a weekly figure. The richest song of a real career makes some tens of millions
// of views a week; a damaged row (absurd luck or quality) could make a figure that is not a
// number or too large for the sums that follow: it counts as 0, or is held at a trillion.
constexpr double kFigureLimit = 1e12;
int64_t floorToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(std::floor(std::clamp(v, -kFigureLimit, kFigureLimit)));
}

// A product of the save file's decimal figures (luck 0.7, quality 100, popularity 2, ...) that is a
// whole number can come out of the binary arithmetic a few units in its last place below it
// (769.9999999999999 for 770), and its floor would be one short: a figure that close below a
// whole number is that whole number. No decimal figure the game stores carries the fifteen
// significant digits it would take to land that close without being whole.
double wholeWhereRoundingMissed(double v) {
    if (!std::isfinite(v)) return v;
    const double up = std::ceil(v);
    return up - v <= std::abs(v) * 32 * std::numeric_limits<double>::epsilon() ? up : v;
}

// Rounds a quotient of whole numbers down, also when it is negative.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// What the week's statements read of the figures worked out in memory (rowFigure(key, k) in SQL):
// a song's by its id, a video's by its rowid.
enum Figure : int {
    kSongWritten,      // how it is written (SongWrite), NULL when it is not
    kSongViews,        // its own views of the week
    kSongPower,        // its power after the fall (as stored when it was not scored)
    kSongNewviews,     // its newviews after the week
    kSongViews2,       // what its views2 gains
    kSongVideoViews,   // its video's views of the week
    kVideoViews,
    kVideoPower,
    kSongViewsAfter,   // its views after the week
    kSongViews2After,  // its views2 after the week
};
// How a song's row is written: whole (its four new figures from memory), or, where a figure the
// week adds to is not stored as a whole number, the sums taken in SQL (saturatingAdd), for a
// scored song or for one that only gains its video's views.
enum SongWrite : int { kWriteWhole = 1, kWriteScoredInSql = 2, kWriteVideoViewsInSql = 3 };

class WeekAdvance : private RowFigures {
  public:
    WeekAdvance(Db& db, int slot, Lang lang, Rng& rng, int songsPerSlice = 4000)
        : db_(db), slot_(slot), lang_(lang), rng_(rng), songsPerSlice_(std::max(1, songsPerSlice)) {}

    // Every step in order. Returns false when the slot holds no career (nothing is written).
    // A failing statement throws; the caller rolls the week back.
    bool run() {
        while (!step()) {
        }
        return found_;
    }

    // The next slice of the week: at most one page of songs read or written (a few milliseconds
    // at 20,000 songs), so that where there are no threads the frames go on between slices.
    // Returns true once the week is done; run() tells whether the slot held a career. A failing
    // statement throws; the caller rolls the week back.
    bool step() {
        switch (phase_) {
        case Phase::start:
            if (!readCareer()) {
                phase_ = Phase::done;
                return true;
            }
            found_ = true;
            start();
            phase_ = Phase::readSongs;
            return false;
        case Phase::readSongs:
            if (readSongsPage()) return false;
            phase_ = Phase::score;
            return false;
        case Phase::score:
            readVideos();
            readAlbums();
            score();
            phase_ = Phase::writeSongs;
            return false;
        case Phase::writeSongs:
            if (writeSongsPage()) return false;
            phase_ = Phase::close;
            return false;
        case Phase::close:
            close();
            phase_ = Phase::done;
            return true;
        case Phase::done: return true;
        }
        return true;
    }

    const WeekAdvanceResult& result() const { return result_; }
    bool found() const { return found_; }
    bool damaged() const { return damaged_; }
    // The statement that was running when a step failed, for the log.
    std::string_view failedSql() const { return currentSql_; }

  private:
    enum class Phase { start, readSongs, score, writeSongs, close, done };

    void start() {
        k_ = career_.level == 2 ? 0.25 : 1.0;

        // Energy is refilled before anything else; it is written with the career row at the end.
        // Popularity falls only above 2, and is kept at its tenth.
        double p = career_.popularity;
        if (p > 2) p = atTenth(p - static_cast<double>(rng_.between(1, 15)) / 10.0);
        p_ = p;
        growth_ = floorToInt(wholeWhereRoundingMissed(p * static_cast<double>(rng_.between(1, 6)) +
                                                      static_cast<double>(career_.followers) * 0.01 * (p / 100.0)));

        drawWeeklyOffer(db_, slot_, rng_);

        readRecords();
    }

    // A week's views, each product taken in the order the game has always taken it (the draw in
    // tenths, the song's own figures with half its quality and the popularity, then a tenth of
    // that; the caller multiplies by the rest and takes wholeWhereRoundingMissed), so that a whole
    // number of views comes out whole: draw 11, luck 0.7, power 100, quality 100 and popularity 2
    // make 770 views, not 769.
    static double viewsOf(int64_t draw, double luck, int64_t power, double feat1power, double feat2power,
                          double quality, double p) {
        return static_cast<double>(draw) * 0.1 *
               (luck * static_cast<double>(power) * feat1power * feat2power * (quality * 0.5) * p) * 0.1;
    }

    void score() {
        const double p = p_, k = k_;
        // Songs: released ones (their own and features) in id order, with the power before the fall.
        for (Song& s : songs_) {
            if (s.released != 1 && s.released != 2) continue;
            const double v = wholeWhereRoundingMissed(
                viewsOf(rng_.between(9, 11), s.luck, s.power, s.feat1power, s.feat2power, s.quality, p) * k);
            noteRecord(v, {false, s.id});
            weekViews_ += v;
            s.scored = true;
            s.power = s.power > 5 ? s.power - 2 : 5;
            s.ownViews = floorToInt(v);
            s.newviews = s.ownViews;
            if (s.album > 1) weekSales_ += sell(v, s.album);
            if (s.album2 > 1) weekSales_ += sell(v, s.album2);
        }

        // Videos count towards their song's newviews and views2, never towards its own views.
        for (Video& vid : videos_) {
            const double v = wholeWhereRoundingMissed(
                viewsOf(rng_.between(9, 11), vid.luck, vid.power, vid.feat1power, vid.feat2power, vid.quality, p) *
                vid.dir * k);
            noteRecord(v, {true, vid.rowid});
            weekViews_ += v;
            const int64_t whole = floorToInt(v);
            if (Song* s = songById(vid.songId)) {
                s->videoViews = saturatingAdd(s->videoViews, whole);
                s->newviews = saturatingAdd(s->newviews, whole);
                s->hasVideoViews = true;
            }
            vid.weekViews = whole;
            vid.power = vid.power > 5 ? vid.power - 2 : 5;
            if (vid.album > 1) weekSales_ += sell(v, vid.album);
        }

        // The songs' and videos' new figures go in with one statement per kind over a page of
        // the slot's rows (a statement a row cost more than the writes themselves).
        WithFigures figures(db_, this);
        writeVideos();
    }

    // What the statements' rowFigure() reads while one of them runs.
    struct WithFigures {
        Db& db;
        WithFigures(Db& d, const RowFigures* f) : db(d) { db.setRowFigures(f); }
        ~WithFigures() { db.setRowFigures(nullptr); }
        WithFigures(const WithFigures&) = delete;
        WithFigures& operator=(const WithFigures&) = delete;
    };

    void close() {
        const double p = p_;
        const int64_t growth = growth_;
        const double weekSales = weekSales_;
        const double weekViews = weekViews_;
        orderSongLists();
        writeAlbums();

        // Earnings: the artist's share of 0.03 dollars a view; features earn nothing.
        int64_t money = 0;
        for (const Song& s : songs_)
            if (s.released == 1)
                money = saturatingAdd(money, floorDiv(saturatingMul(s.newviews, 3 * artistShareOf(s.label)), 10000));

        const int64_t wholeViews = floorToInt(wholeWhereRoundingMissed(weekViews));
        write(statement("UPDATE stats SET followers = saturatingAdd(followers, ?1), sales = ?2, "
                        "views = ?3, money = ?4, "
                        "popularity = ?5 WHERE who = ?6 AND week = ?7 AND year = ?8"),
              growth, weekSales, wholeViews, money, p, slot_, career_.week, career_.year);

        const int onChart = drawChart();
        writeRecords(onChart);

        // The calendar: week 48 is followed by week 1 of the next year.
        const int w = career_.week;
        const int y = career_.year;
        const int nextWeek = w == kWeeksPerYear ? 1 : w + 1;
        const int nextYear = w == kWeeksPerYear ? y + 1 : y;
        write(statement("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                        "VALUES (?1, ?2, ?3, 0, 0, 0, 0, 0)"),
              slot_, nextWeek, nextYear);

        // Death closes the death week and is final: it wins over a release in the same week.
        const bool died = y == career_.deathYear && w == career_.deathWeek;
        const bool woman = career_.sex == kWoman;
        if (died) {
            write(statement("UPDATE data SET jail = ?1 WHERE who = ?2"), kDead, slot_);
            addNews(versario::format(lang_, kWeekNews, woman ? kDeathWoman : kDeathMan, career_.name, y - career_.birth),
                    w, y);
        }
        const bool released =
            !died && career_.status == kInPrison && y == career_.out && w == career_.outWeek;
        if (released) {
            write(statement("UPDATE data SET jail = 0, out = 0, outWeek = 0, crimeLimit = crimeLimit + 5 "
                            "WHERE who = ?1"),
                  slot_);
            addNews(releaseNews(lang_, career_.name, woman ? Sex::woman : Sex::man), w, y);
        }

        // Three feature requests; the same artist may ask twice.
        const int64_t collab1 = rng_.between(1, kFeatRosterSize);
        const int64_t collab2 = rng_.between(1, kFeatRosterSize);
        const int64_t collab3 = rng_.between(1, kFeatRosterSize);

        write(statement("UPDATE data SET weekpoints = 100, popularity = ?1, "
                        "followers = saturatingAdd(followers, ?2), "
                        "cash = saturatingAdd(cash, ?3), week = ?4, year = ?5, collab1 = ?6, "
                        "collab2 = ?7, collab3 = ?8 "
                        "WHERE who = ?9"),
              p, growth, money, nextWeek, nextYear, collab1, collab2, collab3, slot_);

        result_.closedWeek = w;
        result_.closedYear = y;
        result_.week = nextWeek;
        result_.year = nextYear;
        result_.died = died;
        result_.releasedFromPrison = released;
        result_.money = money;
        result_.followersGained = growth;
        result_.views = wholeViews;
        result_.sales = weekSales;
        result_.popularity = p;
        result_.ownSongsOnChart = onChart;
    }

    // Runs one prepared statement that changes rows, with its values bound in order. Throws when
    // it fails. (tryReset first: after a failed step, reset() would throw that old failure again.)
    template <class... Args>
    void write(SQLite::Statement& st, const Args&... args) {
        currentSql_ = st.getQuery();
        st.tryReset();
        Db::bindAll(st, args...);
        st.exec();
    }
    SQLite::Statement& statement(const char* sql) {
        currentSql_ = sql;
        return db_.prepared(sql);
    }
    // Calls onRow for every row of a query. Throws when it fails.
    template <class Fn, class... Args>
    void forEachRow(const char* sql, Fn&& onRow, const Args&... args) {
        SQLite::Statement& st = statement(sql);
        Db::bindAll(st, args...);
        while (st.executeStep()) onRow(st);
        st.reset();
    }

    // The career through the same reader as every screen, so its figures are held to the same
    // ranges (a week of 49 or 2147483647 cannot count on past the year or overflow). A row with a
    // key figure missing is damaged: the week is not played (it would read as a death at 0 years).
    bool readCareer() {
        const int errorsBefore = db_.errorCount();
        const DataRow d = readData(db_, slot_);
        if (db_.errorCount() != errorsBefore) throw std::runtime_error("the career row could not be read");
        if (!d.exists) return false;
        if (d.damaged) {
            damaged_ = true;
            return false;
        }
        career_.name = d.name;
        career_.popularity = d.popularity;
        career_.followers = d.followers;
        career_.week = d.week;
        career_.year = d.year;
        career_.status = codeValue(d.jail);
        career_.out = d.out;
        career_.outWeek = d.outWeek;
        career_.birth = d.birth;
        career_.deathYear = d.deathyear;
        career_.deathWeek = d.deathWeek;
        career_.level = d.level;
        career_.sex = codeValue(d.sex);
        return true;
    }

    void readRecords() {
        forEachRow(
            "SELECT views, viewst, on100 FROM records WHERE who = ?1",
            [&](SQLite::Statement& st) {
                if (haveRecords_) return;
                haveRecords_ = true;
                recordViews_ = st.getColumn(0).getInt64();
                recordTitle_ = st.getColumn(1).getString();
                recordOn100_ = st.getColumn(2).getInt64();
            },
            slot_);
    }

    // Every song of the slot, in id order (the id is the row's key), a page at a time: the
    // released ones are scored, and any of them can enter the chart on its newviews. Returns
    // whether more pages follow; each page's last id bounds the page written back later.
    bool readSongsPage() {
        if (pageEnds_.empty()) reserveSongs();
        currentSql_ = kSongsSql;
        RawRows row(db_, kSongsSql, slot_, songsReadTo_, songsPerSlice_);
        int n = 0;
        while (row.next()) {
            Song s;
            s.id = row.whole(0);
            s.album = row.whole(1);
            s.album2 = row.whole(2);  // empty counts as 0
            s.power = row.whole(3);
            s.luck = row.real(4);
            s.feat1power = row.real(5);
            s.feat2power = row.real(6);
            s.quality = row.real(7);
            s.released = row.small(8);
            s.label = row.small(9);
            s.newviews = row.whole(10);
            s.views2 = row.whole(11);
            s.views = row.whole(12);
            s.orderable = row.isWhole(8) && row.whole(8) == s.released &&
                          (s.released != 1 || (row.isWhole(1) && row.isWhole(11)));
            s.whole = row.isWhole(3) && row.isWhole(10) && row.isWhole(11) && row.isWhole(12);
            songsReadTo_ = s.id;
            songs_.push_back(std::move(s));
            ++n;
        }
        if (n > 0) pageEnds_.push_back(songsReadTo_);
        return n == songsPerSlice_;
    }
    // Room for every song at once, so that the list is neither copied nor touched anew as it
    // grows: the span of the file's song ids (every slot's, read from the ends of the table's key,
    // which costs nothing) bounds the slot's count. Held to a bound; a longer career grows past it.
    void reserveSongs() {
        static constexpr int64_t kReserveLimit = 100'000;
        static constexpr const char* kSpanSql =
            "SELECT (SELECT max(id) FROM songs) - (SELECT min(id) FROM songs) + 1";
        currentSql_ = kSpanSql;
        RawRows row(db_, kSpanSql, std::initializer_list<int64_t>{});
        if (row.next() && row.isWhole(0))
            songs_.reserve(static_cast<size_t>(std::clamp<int64_t>(row.whole(0), 0, kReserveLimit)));
    }
    static constexpr const char* kSongsSql =
        "SELECT id, album, album2, power, luck, feat1power, feat2power, quality, released, label, "
        "newviews, views2, views FROM songs WHERE who = ?1 AND id > ?2 ORDER BY id LIMIT ?3";

    void readVideos() {
        currentSql_ = kVideosSql;
        RawRows row(db_, kVideosSql, slot_);
        while (row.next()) {
            Video v;
            v.rowid = row.whole(0);
            v.songId = row.whole(1);
            v.power = row.whole(2);
            v.luck = row.real(3);
            v.feat1power = row.real(4);
            v.feat2power = row.real(5);
            v.quality = row.real(6);
            v.dir = row.real(7);
            v.album = row.whole(8);
            videos_.push_back(std::move(v));
        }
    }
    static constexpr const char* kVideosSql =
        "SELECT rowid, id, power, luck, feat1power, feat2power, quality, dir, album FROM videos "
        "WHERE who = ?1 ORDER BY rowid";

    void readAlbums() {
        forEachRow(
            "SELECT rowid, id, released, time FROM albums WHERE who = ?1 ORDER BY rowid",
            [&](SQLite::Statement& st) {
                Album a;
                a.rowid = st.getColumn(0).getInt64();
                a.id = st.getColumn(1).getInt64();
                a.released = st.getColumn(2).getInt();
                a.time = st.getColumn(3).getInt64();
                a.orderable = st.getColumn(1).isInteger() && st.getColumn(2).isInteger() &&
                              st.getColumn(2).getInt64() == a.released && st.getColumn(3).isInteger() &&
                              a.time < std::numeric_limits<int64_t>::max();
                albumIndex_.emplace(a.id, albums_.size());  // the first row of an id takes the sales
                albums_.push_back(a);
            },
            slot_);
    }

    Song* songById(int64_t id) {
        auto it = std::lower_bound(songs_.begin(), songs_.end(), id,
                                   [](const Song& s, int64_t key) { return s.id < key; });
        return it != songs_.end() && it->id == id ? &*it : nullptr;
    }
    const Song* songById(int64_t id) const { return const_cast<WeekAdvance*>(this)->songById(id); }
    const Video* videoByRowid(int64_t rowid) const {
        auto it = std::lower_bound(videos_.begin(), videos_.end(), rowid,
                                   [](const Video& v, int64_t key) { return v.rowid < key; });
        return it != videos_.end() && it->rowid == rowid ? &*it : nullptr;
    }

    // A statement asks for each row's figures one after another, and walks its rows in key order:
    // the row asked for last, or the one after it, is found without a search.
    template <class Row, class Key>
    static const Row* rowAt(const std::vector<Row>& rows, size_t& cursor, int64_t key, Key keyOf) {
        if (cursor < rows.size() && keyOf(rows[cursor]) == key) return &rows[cursor];
        if (cursor + 1 < rows.size() && keyOf(rows[cursor + 1]) == key) return &rows[++cursor];
        const auto it = std::lower_bound(rows.begin(), rows.end(), key,
                                         [&](const Row& r, int64_t k) { return keyOf(r) < k; });
        if (it == rows.end() || keyOf(*it) != key) return nullptr;
        cursor = static_cast<size_t>(it - rows.begin());
        return &*it;
    }

    std::optional<int64_t> figure(int64_t key, int k) const override {
        if (k == kVideoViews || k == kVideoPower) {
            const Video* v = rowAt(videos_, videoCursor_, key, [](const Video& r) { return r.rowid; });
            if (!v) return std::nullopt;
            return k == kVideoViews ? v->weekViews : v->power;
        }
        const Song* s = rowAt(songs_, songCursor_, key, [](const Song& r) { return r.id; });
        if (!s) return std::nullopt;
        switch (k) {
            case kSongWritten: return writeOf(*s);
            case kSongViews: return s->ownViews;
            case kSongPower: return s->power;
            case kSongNewviews: return s->newviews;
            case kSongViews2: return s->ownViews + s->videoViews;
            case kSongVideoViews: return s->videoViews;
            case kSongViewsAfter: return s->scored ? saturatingAdd(s->views, s->ownViews) : s->views;
            case kSongViews2After: return views2After(*s);
            default: return std::nullopt;
        }
    }

    static std::optional<int64_t> writeOf(const Song& s) {
        if (!s.scored && !s.hasVideoViews) return std::nullopt;
        if (s.whole) return kWriteWhole;
        return s.scored ? kWriteScoredInSql : kWriteVideoViewsInSql;
    }
    // Its views2 after the week, the same sum saturatingAdd takes in SQL.
    static int64_t views2After(const Song& s) {
        return s.scored ? saturatingAdd(s.views2, s.ownViews + s.videoViews)
                        : s.hasVideoViews ? saturatingAdd(s.views2, s.videoViews) : s.views2;
    }

    // Album units for v views: v / 1500 plus v / 1500 times 0.1 to 3.5, drawn anew each time, in
    // that order. The whole units go to the album; the unrounded figure is returned for the week's
    // statistic.
    double sell(double v, int64_t albumId) {
        const double a = wholeWhereRoundingMissed(v / 1500.0 +
                                                  v / 1500.0 * (static_cast<double>(rng_.between(1, 35)) * 0.1));
        auto it = albumIndex_.find(albumId);
        if (it != albumIndex_.end()) albums_[it->second].sold += floorToInt(a);
        return a;
    }

    // The row whose title a new record takes: a song by its id, or a video by its rowid.
    struct RecordHolder {
        bool video = false;
        int64_t key = 0;
    };
    void noteRecord(double v, RecordHolder holder) {
        if (!haveRecords_ || !(static_cast<double>(recordViews_) < v)) return;
        recordViews_ = floorToInt(v);
        recordHolder_ = holder;
        recordsChanged_ = true;
    }
    // The title of the row that set the week's record, read as the week read every row before.
    std::string recordHolderTitle() {
        const char* sql = recordHolder_->video ? "SELECT title FROM videos WHERE rowid = ?1"
                                              : "SELECT title FROM songs WHERE id = ?1";
        currentSql_ = sql;
        RawRows row(db_, sql, recordHolder_->key);
        return row.next() ? row.text(0) : std::string();
    }

    // The numbers in these statements are the Figure keys. One page of the songs as they were
    // read (ids after the last page's last id, up to this page's); returns whether more follow.
    bool writeSongsPage() {
        if (songsWritten_ >= pageEnds_.size()) return false;
        const int64_t from = songsWritten_ == 0 ? std::numeric_limits<int64_t>::min() : pageEnds_[songsWritten_ - 1];
        const int64_t to = pageEnds_[songsWritten_];
        ++songsWritten_;
        const auto first = std::upper_bound(songs_.begin(), songs_.end(), from,
                                            [](int64_t key, const Song& s) { return key < s.id; });
        const auto last = std::upper_bound(first, songs_.end(), to,
                                           [](int64_t key, const Song& s) { return key < s.id; });
        bool writes[4] = {};
        for (auto it = first; it != last; ++it)
            if (const std::optional<int64_t> w = writeOf(*it)) writes[*w] = true;
        static_assert(kSongWritten == 0 && kSongViews == 1 && kSongPower == 2 && kSongNewviews == 3 &&
                      kSongViews2 == 4 && kSongVideoViews == 5 && kSongViewsAfter == 8 && kSongViews2After == 9);
        static_assert(kWriteWhole == 1 && kWriteScoredInSql == 2 && kWriteVideoViewsInSql == 3);
        WithFigures figures(db_, this);
        if (writes[kWriteWhole])
            write(statement("UPDATE songs SET views = rowFigure(id, 8), power = rowFigure(id, 2), "
                            "newviews = rowFigure(id, 3), views2 = rowFigure(id, 9) "
                            "WHERE who = ?1 AND id > ?2 AND id <= ?3 AND rowFigure(id, 0) = 1"),
                  slot_, from, to);
        if (writes[kWriteScoredInSql])
            write(statement("UPDATE songs SET views = saturatingAdd(views, rowFigure(id, 1)), "
                            "power = rowFigure(id, 2), newviews = rowFigure(id, 3), "
                            "views2 = saturatingAdd(views2, rowFigure(id, 4)) "
                            "WHERE who = ?1 AND id > ?2 AND id <= ?3 AND rowFigure(id, 0) = 2"),
                  slot_, from, to);
        if (writes[kWriteVideoViewsInSql])
            write(statement("UPDATE songs SET newviews = saturatingAdd(newviews, rowFigure(id, 5)), "
                            "views2 = saturatingAdd(views2, rowFigure(id, 5)) "
                            "WHERE who = ?1 AND id > ?2 AND id <= ?3 AND rowFigure(id, 0) = 3"),
                  slot_, from, to);
        return songsWritten_ < pageEnds_.size();
    }

    // The orders of the lists sorted by the figures just written, for the lists to read instead of
    // a figure of every song; none when a song's figures are not whole numbers.
    void orderSongLists() {
        std::vector<SongFigures> figures;
        figures.reserve(songs_.size());
        for (const Song& s : songs_) {
            if (!s.orderable) return;
            figures.push_back({.id = s.id,
                               .released = s.released,
                               .album = s.album,
                               .newviews = s.newviews,
                               .views2 = views2After(s)});
        }
        result_.songOrders = orderSongs(figures);
        result_.songOrders->lastAlbum = lastAlbum();
    }

    // The career tab's latest album once the week has aged every released one (writeAlbums): the
    // fewest weeks out in their numeric text order, then the first row; none when an album's
    // figures are not whole numbers (SQL orders those).
    std::optional<std::vector<int64_t>> lastAlbum() const {
        std::optional<FigureRow> first;
        for (const Album& a : albums_) {
            if (!a.orderable) return std::nullopt;
            if (a.id <= 1 || a.released != 1) continue;
            const FigureRow row{a.rowid, a.time + 1};
            if (!first || figureBefore(row, *first, false)) first = row;
        }
        return first ? std::vector<int64_t>{first->id} : std::vector<int64_t>{};
    }

    void writeVideos() {
        static_assert(kVideoViews == 6 && kVideoPower == 7);
        if (videos_.empty()) return;
        write(statement("UPDATE videos SET views = saturatingAdd(views, rowFigure(rowid, 6)), "
                        "power = rowFigure(rowid, 7) WHERE who = ?1 AND rowFigure(rowid, 6) IS NOT NULL"),
              slot_);
    }

    // Sales reach every album; the released ones also count their weeks, keeping the first
    // week's and the first four weeks' sales.
    void writeAlbums() {
        SQLite::Statement& released = statement(
            "UPDATE albums SET sales = saturatingAdd(sales, ?1), "
            "firstWeek = CASE WHEN time = 0 THEN saturatingAdd(sales, ?1) ELSE firstWeek END, "
            "firstMonth = CASE WHEN time = 3 THEN saturatingAdd(sales, ?1) ELSE firstMonth END, "
            "time = time + 1 WHERE rowid = ?2");
        SQLite::Statement& unreleased = statement("UPDATE albums SET sales = saturatingAdd(sales, "
                                                  "?1) WHERE rowid = ?2");
        for (const Album& a : albums_) {
            if (a.id > 1 && a.released == 1)
                write(released, a.sold, a.rowid);
            else if (a.sold != 0)
                write(unreleased, a.sold, a.rowid);
        }
    }

    // Draws the hundred rivals anew, lets in every own song that beats the lowest of them, and
    // returns how many own songs stand in the top 100.
    int drawChart() {
        std::vector<ChartRow> rows;
        forEachRow(
            "SELECT rowid, id, score FROM hot WHERE who = ?1",
            [&](SQLite::Statement& st) {
                rows.push_back(
                    {st.getColumn(0).getInt64(), st.getColumn(1).getInt64(), st.getColumn(2).getInt64()});
            },
            slot_);

        // Rival -i: 0.8 to 1.2 times 2.5 to 8 million, the last eight 0.8 to 1.3 times 8 to 21 million.
        int64_t rival[kRivalCount + 1] = {};
        for (int i = 1; i <= kRivalCount; ++i) {
            const bool star = i > 92;
            const int64_t factor = rng_.between(8, star ? 13 : 12);
            const int64_t base =
                star ? rng_.between(8'000'000, 21'000'000) : rng_.between(2'500'000, 8'000'000);
            rival[i] = factor * base / 10;
        }

        SQLite::Statement& score = statement("UPDATE hot SET score = ?1 WHERE rowid = ?2");
        bool ownRows = false;
        bool haveThreshold = false;
        int64_t lowest = 0;
        for (ChartRow& r : rows) {
            if (r.id > 0) {
                ownRows = true;
                continue;
            }
            if (r.id >= -kRivalCount && r.id <= -1) {
                r.score = rival[-r.id];
                write(score, r.score, r.rowid);
            }
            if (!haveThreshold || r.score < lowest) lowest = r.score;
            haveThreshold = true;
        }
        if (ownRows) write(statement("DELETE FROM hot WHERE who = ?1 AND id > 0"), slot_);
        if (!haveThreshold) return 0;  // no rivals: no threshold, nobody enters

        bool entered = false;
        SQLite::Statement& enter = statement("INSERT INTO hot (who, id, score) VALUES (?1, ?2, ?3)");
        for (const Song& s : songs_) {
            if (s.newviews > lowest) {
                write(enter, slot_, s.id, s.newviews);
                entered = true;
            }
        }
        if (!entered) return 0;
        int own = 0;
        forEachRow(
            "SELECT count(*) FROM (SELECT id FROM hot WHERE who = ?1 ORDER BY length(score) DESC, score DESC "
            "LIMIT 100) WHERE id > 0",
            [&](SQLite::Statement& st) { own = st.getColumn(0).getInt(); }, slot_);
        return own;
    }

    void writeRecords(int onChart) {
        if (!haveRecords_) return;
        if (onChart > recordOn100_) {
            recordOn100_ = onChart;
            recordsChanged_ = true;
        }
        if (!recordsChanged_) return;
        if (recordHolder_) recordTitle_ = recordHolderTitle();
        write(statement("UPDATE records SET views = ?1, viewst = ?2, on100 = ?3 WHERE who = ?4"),
              recordViews_, recordTitle_, recordOn100_, slot_);
    }

    void addNews(const std::string& message, int week, int year) {
        write(statement("INSERT INTO news (who, id, message, month, year) VALUES (?1, NULL, ?2, ?3, ?4)"),
              slot_, message, week, year);
    }

    Db& db_;
    const int slot_;
    const Lang lang_;
    Rng& rng_;
    std::string_view currentSql_;
    Career career_;
    const int songsPerSlice_;  // songs read or written in one slice
    Phase phase_ = Phase::start;
    bool found_ = false;  // the slot holds a career
    double k_ = 1;        // the level's share of the views
    double p_ = 0;        // popularity after the week's fall
    int64_t growth_ = 0;
    double weekSales_ = 0;
    double weekViews_ = 0;
    std::vector<Song> songs_;
    int64_t songsReadTo_ = std::numeric_limits<int64_t>::min();  // the last id read
    std::vector<int64_t> pageEnds_;  // the last id of each page read
    size_t songsWritten_ = 0;        // the pages written back
    std::vector<Video> videos_;
    mutable size_t songCursor_ = 0;  // the rows figure() found last
    mutable size_t videoCursor_ = 0;
    std::vector<Album> albums_;
    std::unordered_map<int64_t, size_t> albumIndex_;
    bool damaged_ = false;
    bool haveRecords_ = false;
    bool recordsChanged_ = false;
    int64_t recordViews_ = 0;
    int64_t recordOn100_ = 0;
    std::string recordTitle_;
    std::optional<RecordHolder> recordHolder_;  // the row that set a new record this week
    WeekAdvanceResult result_;
};

// What a week tells: played and on disk, no career or a damaged one (nothing written), or a
// storage failure (nothing of it on disk).
WeekAdvanceResult resultOf(const WeekAdvance& advance, bool career, bool committed, const Db& db) {
    WeekAdvanceResult out;
    if (!career) {
        out.status = advance.damaged() ? WeekAdvanceResult::Status::damaged : WeekAdvanceResult::Status::noCareer;
    } else if (committed) {
        out = advance.result();
        out.status = WeekAdvanceResult::Status::ok;
    } else {
        out.status = WeekAdvanceResult::Status::storageFailure;
        out.failure = db.lastStorageFailure();
        if (out.failure == StorageFailure::none) out.failure = StorageFailure::other;
    }
    return out;
}

}  // namespace

WeekAdvanceResult showBlackScreen(Db& db, int slot, Lang lang, Rng& rng) {
    WeekAdvanceResult out = detail::showBlackScreen(db, slot, lang, rng, detail::WeekAdvanceOptions{});
    if (out.ok()) rememberSongOrders(db, slot, out.songOrders);
    return out;
}

WeekAdvanceResult showBlackScreenOnOwnConnection(const std::string& path, int slot, Lang lang, Rng& rng) {
    std::unique_ptr<Db> own;
    try {
        own = std::make_unique<Db>(path, SQLite::OPEN_READWRITE);
    } catch (const SQLite::Exception& e) {
        WeekAdvanceResult out;
        out.status = WeekAdvanceResult::Status::storageFailure;
        out.failure = storageFailureOf(e.getErrorCode());
        if (out.failure == StorageFailure::none) out.failure = StorageFailure::other;
        std::fprintf(stderr, "database: %s\n  in: opening %s for the week\n", e.what(), path.c_str());
        return out;
    }
    return detail::showBlackScreen(*own, slot, lang, rng, detail::WeekAdvanceOptions{});
}

namespace detail {

WeekAdvanceResult showBlackScreen(Db& db, int slot, Lang lang, Rng& rng, const WeekAdvanceOptions& options) {
    WeekAdvance advance(db, slot, lang, rng, options.songsPerSlice);
    bool career = true;
    bool committed = false;
    if (options.oneTransaction) {
        committed = db.transaction([&] {
            try {
                career = advance.run();
            } catch (const std::exception& e) {
                db.noteError(advance.failedSql(), e);
                return false;
            }
            return career;
        });
    } else {
        // Statement by statement, each committing on its own: only the benchmark runs this.
        const int errorsBefore = db.errorCount();
        try {
            career = advance.run();
            committed = career && db.errorCount() == errorsBefore;
        } catch (const std::exception& e) {
            db.noteError(advance.failedSql(), e);
        }
    }
    return resultOf(advance, career, committed, db);
}

}  // namespace detail

struct WeekInSlices::Impl {
    Impl(Db& d, int s, Lang lang, Rng& rng, int songsPerSlice)
        : db(d), slot(s), advance(d, s, lang, rng, songsPerSlice) {}
    Db& db;
    int slot;
    WeekAdvance advance;
    bool begun = false;
    bool played = false;  // every step ran; the commit is next
    bool finished = false;
    WeekAdvanceResult out;

    void conclude(bool played) {
        // A week that threw or found no career rolls back; a played one commits.
        const bool career = played && advance.found();
        const bool committed = db.endSpanning(career);
        out = resultOf(advance, played ? career : true, committed, db);
        finished = true;
    }
};

WeekInSlices::WeekInSlices(Db& db, int slot, Lang lang, Rng& rng, int songsPerSlice)
    : impl_(std::make_unique<Impl>(db, slot, lang, rng, songsPerSlice)) {}

WeekInSlices::~WeekInSlices() {
    if (impl_->begun && !impl_->finished) impl_->db.endSpanning(false);
}

bool WeekInSlices::step() {
    Impl& w = *impl_;
    if (w.finished) return true;
    if (!w.begun) {
        if (!w.db.beginSpanning()) {
            w.out = resultOf(w.advance, true, false, w.db);
            w.finished = true;
            return true;
        }
        w.begun = true;
    }
    if (w.played) {
        // The commit is a slice of its own: on a long career it writes most of the file's pages.
        w.conclude(true);
        return true;
    }
    try {
        w.played = w.advance.step();
    } catch (const std::exception& e) {
        w.db.noteError(w.advance.failedSql(), e);
        w.conclude(false);
        return true;
    }
    return false;
}

const WeekAdvanceResult& WeekInSlices::result() const { return impl_->out; }

}  // namespace versario
