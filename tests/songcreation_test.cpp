// Recording a song, new and remixed: the pickers' working values and running cost, the refusals in
// their order, the banded luck draw, the cut luck, the grade, and the row and costs written.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "data/labels.h"
#include "data/readers.h"
#include "rules/rng.h"
#include "rules/songcreation.h"
#include "testdb.h"

namespace versario {
namespace {

// Hands out queued whole numbers and remembers the range each draw asked for; a draw with nothing
// queued fails the test, so a refusal that draws anything is caught.
class RecordingRng : public Rng {
  public:
    // With an empty queue the first draw already fails the test, which suits presses that must be
    // refused.
    RecordingRng() = default;
    explicit RecordingRng(std::initializer_list<int64_t> values) : values_(values) {}
    // The range is noted before the queue is looked at, so used() also reports an unexpected draw.
    // The queued value is not compared with lo and hi: a test may hand out a number outside the
    // range that was asked for.
    int64_t between(int64_t lo, int64_t hi) override {
        ranges.emplace_back(lo, hi);
        if (values_.empty()) {
            ADD_FAILURE() << "unexpected draw " << lo << ".." << hi;
            // ADD_FAILURE does not stop the test, so a value inside the range is returned and the
            // code under test can run on.
            return lo;
        }
        const int64_t v = values_.front();
        values_.pop_front();
        return v;
    }
    // Recording a song draws whole numbers only. A real draw fails at once and is not added to
    // ranges.
    double real01() override {
        ADD_FAILURE() << "unexpected real draw";
        return 0;
    }
    std::vector<std::pair<int64_t, int64_t>> ranges;
    bool used() const { return !ranges.empty(); }

  private:
    std::deque<int64_t> values_;
};

// The row a new song wrote, the columns the week advance and the music tab read.
struct SongRow {
    std::string title, genre, feat1, feat2;
    // The columns the worked example expects to be 0 in its loop start at -1, so an id that
    // matches no row fails there instead of passing on the defaults.
    int64_t album = 0, power = 0, newviews = 0, released = -1, views = -1, label = -1, type = 0, album2 = -1;
    int64_t grade = 0, views2 = -1, month = -1, year = -1, promo = -1;
    double luck = 0, feat1power = 0, feat2power = 0, quality = 0;
    int who = 0;
};

class SongCreationTest : public DbTest {
  protected:
    // Two careers with the same skills, studio and 'Single' pseudo-album, but only slot 1 gets
    // money. The skills add up to 200, which the worked example relies on, and the last studio
    // column is the quality of 1 that the artist's own studio gives.
    void SetUp() override {
        for (int slot : {1, 2}) {
            addCareerRow(db(), slot, slot == 1 ? "Kay Test" : "Other Slot");
            db().exec("INSERT INTO skills VALUES (?, 40, 60, 50, 50)", slot);
            db().exec("INSERT INTO studio VALUES (?, 0, 0, 0, 0, 0, 1)", slot);
            db().exec("INSERT INTO albums VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                      slot);
        }
        setData("cash = 1000000, weekpoints = 100");
    }
    void setData(const std::string& assignments, int slot = 1) {
        // Test-only: the assignments are literals written in this file.
        db().exec("UPDATE data SET " + assignments + " WHERE who = ?", slot);
    }
    int64_t cash() { return db().scalarInt("SELECT cash FROM data WHERE who = 1", -1); }
    int64_t energy() { return db().scalarInt("SELECT weekpoints FROM data WHERE who = 1", -1); }
    // Puts a song of slot 1 straight into the table, past the rules, as the source of a remix. Its
    // power 80, 900 views and label 1 differ from the 100, 0 and 0 a new recording gets, so
    // figures copied from the source by mistake can be told apart.
    int64_t addSong(const std::string& title, const std::string& genre, const std::string& feat1,
                    double feat1power, const std::string& feat2, double feat2power, int released = 1) {
        db().exec(
            "INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
            "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
            "VALUES (1, ?, ?, 1, 80, 5, 2.5, ?, ?, ?, ?, 20, ?, 900, 3, 2015, 0, 4, 900, 1, 1, 0)",
            title, genre, feat1, feat1power, feat2, feat2power, released);
        // The row id is the song's id, because id is the integer primary key. It belongs to the
        // connection's latest insert, so it is read before anything else is added.
        return db().raw().getLastInsertRowid();
    }
    SongRow song(int64_t id) {
        SongRow r;
        db().query(
            "SELECT who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, feat2power, "
            "quality, "
            "released, views, month, year, promo, grade, views2, label, type, album2 FROM songs WHERE id = ?",
            [&](SQLite::Statement& st) {
                // Columns are read by position: the reads below must stay in the order of the
                // SELECT list, and a new column has to be added at the same place in both.
                int i = 0;
                r.who = st.getColumn(i++).getInt();
                r.title = st.getColumn(i++).getString();
                r.genre = st.getColumn(i++).getString();
                r.album = st.getColumn(i++).getInt64();
                r.power = st.getColumn(i++).getInt64();
                r.newviews = st.getColumn(i++).getInt64();
                r.luck = st.getColumn(i++).getDouble();
                r.feat1 = st.getColumn(i++).getString();
                r.feat1power = st.getColumn(i++).getDouble();
                r.feat2 = st.getColumn(i++).getString();
                r.feat2power = st.getColumn(i++).getDouble();
                r.quality = st.getColumn(i++).getDouble();
                r.released = st.getColumn(i++).getInt64();
                r.views = st.getColumn(i++).getInt64();
                r.month = st.getColumn(i++).getInt64();
                r.year = st.getColumn(i++).getInt64();
                r.promo = st.getColumn(i++).getInt64();
                r.grade = st.getColumn(i++).getInt64();
                r.views2 = st.getColumn(i++).getInt64();
                r.label = st.getColumn(i++).getInt64();
                r.type = st.getColumn(i++).getInt64();
                r.album2 = st.getColumn(i++).getInt64();
            },
            id);
        return r;
    }
    // The form is read from the database at this moment, so a label or a prison state that should
    // shape the choices has to be set before the call.
    SongDraft newSong(int slot = 1) { return SongDraft(readSongForm(db(), slot, SongMode::newSong)); }
    SongDraft remixOf(int64_t id) { return SongDraft(readSongForm(db(), 1, SongMode::remix, SongId{id})); }
};

// Steps a featured-artist picker to the row named name.
void pointAt(SongDraft& d, int slot, std::string_view name) {
    // Positions count from 1 and "-" holds the first, so "-" is a valid target too. The ASSERTs
    // leave only this helper, not the calling test, which runs on after a failure.
    const int target = d.roster().positionOf(name);
    ASSERT_GT(target, 0) << name << " is not in genre " << d.genre();
    // The picker moves by steps, not to a position: from position 1 to position 5 is a move of 4.
    d.moveFeat(slot, target - d.feat(slot).position);
    ASSERT_EQ(d.featName(slot), name);
}

// The first artist of a genre's roster with that tier.
std::string_view artistOfTier(int genre, int tier) {
    // Starts at 1 because entry 0 of a roster is "-", the choice of no guest. The result is a view
    // into the roster, not a copy of the name.
    for (size_t i = 1; i < genreAt(genre).roster.size(); ++i)
        if (genreAt(genre).roster[i].tier == tier) return genreAt(genre).roster[i].name;
    ADD_FAILURE() << "genre " << genre << " has no tier " << tier;
    return kNoFeat;
}

TEST_F(SongCreationTest, WorkedExampleWithAPinnedDraw) {
    // Skills 40, 60, 50, 50 (average 50), m = 1.37, a tier-3 guest and no second one in genre 1.
    SongDraft d = newSong();
    const std::string_view guest = artistOfTier(1, 3);
    pointAt(d, 1, guest);
    // The picker's position counts from 1 and the roster's index from 0, hence the minus one. The
    // guest's price is the whole cost, as the artist's own studio is free.
    const int64_t price = genreAt(1).roster[static_cast<size_t>(d.feat(1).position - 1)].price;
    ASSERT_EQ(d.cost(), price);

    // 45 lies in the band 31 to 60, whose m runs from 50 to 120. The queued 137 is above that,
    // which works because RecordingRng hands out its values unchecked; the ranges asked for are
    // compared separately below.
    RecordingRng rng({45, 137});
    const SongResult r = createSong(db(), 1, d, "First Light", rng);
    ASSERT_EQ(r.outcome, SongOutcome::created);
    const std::vector<std::pair<int64_t, int64_t>> asked = {{1, 100}, {50, 120}};
    EXPECT_EQ(rng.ranges, asked) << "d first, then m from d's band";
    // The average skill 50 times 1.37 is 68.5, and a twentieth of that is 3.425.
    EXPECT_DOUBLE_EQ(r.rating.luck, 3.425);
    // The guest's 1.3 multiplies the uncut luck: 3.425 x 1.3 = 4.4525. The empty second slot
    // counts as 1.0. The score lies above 4 and not above 8, so the grade is 3.
    EXPECT_DOUBLE_EQ(r.rating.score, 4.4525);
    EXPECT_EQ(r.rating.grade, 3);

    const SongRow s = song(static_cast<int64_t>(r.id));
    EXPECT_EQ(s.who, 1);
    EXPECT_EQ(s.title, "First Light");
    EXPECT_EQ(s.genre, "Rap / Alternative Hip Hop");
    EXPECT_EQ(s.album, 1);
    EXPECT_EQ(s.power, 100);
    EXPECT_EQ(s.newviews, 0);
    // Only the stored figure is cut to two decimals. A score worked out from 3.42 would be 4.446
    // instead of 4.4525.
    EXPECT_DOUBLE_EQ(s.luck, 3.42);
    EXPECT_EQ(s.feat1, guest);
    EXPECT_DOUBLE_EQ(s.feat1power, 1.3);
    EXPECT_EQ(s.feat2, "-");
    EXPECT_DOUBLE_EQ(s.feat2power, 1.0);
    EXPECT_DOUBLE_EQ(s.quality, 1) << "the artist's own studio";
    EXPECT_EQ(s.grade, 3);
    for (int64_t zero : {s.released, s.views, s.month, s.year, s.promo, s.views2, s.label, s.album2})
        EXPECT_EQ(zero, 0);
    EXPECT_EQ(s.type, 1);
    EXPECT_EQ(cash(), 1000000 - price);
    // A recording takes 10 of the 100 energy points.
    EXPECT_EQ(energy(), 90);
    EXPECT_EQ(db().scalarInt("SELECT cash FROM data WHERE who = 2", -1), 0) << "the other slot pays nothing";
}

TEST(SongLuck, EveryBandDrawsMFromItsOwnRange) {
    // Each band appears with its first and its last d, so a limit moved by one is noticed. The
    // highest m belongs to 96 and 97, not to the top of the scale: 98 to 100 draw from 600 to 850.
    struct Case {
        int d;
        int64_t mFrom, mTo;
    } cases[] = {
        {1, 10, 50},      {30, 10, 50},     {31, 50, 120},  {60, 50, 120},   {61, 120, 200},
        {80, 120, 200},   {81, 200, 350},   {90, 200, 350}, {91, 350, 500},  {95, 350, 500},
        {96, 1000, 2020}, {97, 1000, 2020}, {98, 600, 850}, {100, 600, 850},
    };
    for (const Case& c : cases) {
        // The second queued number is the band's upper end, which must come back unchanged as the
        // result.
        RecordingRng rng({c.d, c.mTo});
        EXPECT_EQ(drawLuckHundredths(rng), c.mTo) << "d " << c.d;
        ASSERT_EQ(rng.ranges.size(), 2u);
        EXPECT_EQ(rng.ranges[0], std::make_pair(int64_t{1}, int64_t{100}));
        EXPECT_EQ(rng.ranges[1], std::make_pair(c.mFrom, c.mTo)) << "d " << c.d;
    }
    // The bands cover 1..100 without a gap, in the shares 30, 30, 20, 10, 5, 2 and 3.
    int next = 1;
    const int shares[] = {30, 30, 20, 10, 5, 2, 3};
    // next is the first number no band has covered yet: 1, then 31, 61, 81, 91, 96, 98 and at last
    // 101. The loop runs over kLuckBands but also indexes shares, so a band added there needs its
    // share here.
    for (size_t i = 0; i < kLuckBands.size(); ++i) {
        EXPECT_EQ(kLuckBands[i].dFrom, next);
        EXPECT_EQ(kLuckBands[i].dTo - kLuckBands[i].dFrom + 1, shares[i]);
        next = kLuckBands[i].dTo + 1;
    }
    EXPECT_EQ(next, 101);
}

TEST(SongLuck, LuckIsCutToTwoDecimalsAndGradedByThresholds) {
    // skill sum, m in hundredths, feat powers in tenths -> uncut luck, stored luck, score, grade.
    // Each threshold is met exactly (not above it: the lower grade) and just passed.
    struct Case {
        // The inputs are whole numbers: the sum of the four skills, m in hundredths and the
        // guests' powers in tenths. The luck is their first two multiplied and divided by 8000:
        // 101 x 120 / 8000 = 1.515, which is stored as 1.51.
        int skillSum, m, f1, f2;
        double luck, stored, score;
        // Grades 1 to 6 end at scores of 1.5, 4, 8, 15, 30 and 60, each limit included, and
        // anything above 60 is grade 7.
        int grade;
    } cases[] = {
        {200, 137, 13, 10, 3.425, 3.42, 4.4525, 3},   // the worked example
        {20, 10, 10, 10, 0.025, 0.02, 0.025, 1},      // the lowest skills and the lowest m
        {396, 2020, 10, 10, 99.99, 99.99, 99.99, 7},  // the highest luck, without guests
        {20, 116, 10, 10, 0.29, 0.29, 0.29, 1},       // 0.29 stays 0.29 (no rounding slip)
        {40, 199, 10, 10, 0.995, 0.99, 0.995, 1},     // cut, not rounded
        {100, 120, 10, 10, 1.5, 1.5, 1.5, 1},
        {101, 120, 10, 10, 1.515, 1.51, 1.515, 2},
        {200, 160, 10, 10, 4, 4, 4, 2},
        {201, 160, 10, 10, 4.02, 4.02, 4.02, 3},
        {320, 200, 10, 10, 8, 8, 8, 3},
        {321, 200, 10, 10, 8.025, 8.02, 8.025, 4},
        {240, 500, 10, 10, 15, 15, 15, 4},
        {241, 500, 10, 10, 15.0625, 15.06, 15.0625, 5},
        {300, 800, 10, 10, 30, 30, 30, 5},
        {301, 800, 10, 10, 30.1, 30.1, 30.1, 6},
        {300, 1600, 10, 10, 60, 60, 60, 6},
        {301, 1600, 10, 10, 60.2, 60.2, 60.2, 7},
        {200, 100, 11, 11, 2.5, 2.5, 3.025, 2},   // Latin Trap without guests: 1.21 x the luck
        {200, 100, 27, 27, 2.5, 2.5, 18.225, 5},  // two of the dearest guests
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.skillSum << " x " << c.m << " x " << c.f1 << " x " << c.f2);
        const SongRating r = rateSong(c.skillSum, c.m, c.f1, c.f2);
        EXPECT_DOUBLE_EQ(r.luck, c.luck);
        // The cut must not be a plain truncation of the luck times 100: in doubles 0.29 x 100
        // comes out just under 29 and would be stored as 0.28.
        EXPECT_DOUBLE_EQ(r.storedLuck, c.stored);
        EXPECT_DOUBLE_EQ(r.score, c.score);
        EXPECT_EQ(r.grade, c.grade);
        // Grading the written score as well checks the limits apart from the arithmetic of
        // rateSong.
        EXPECT_EQ(gradeOf(c.score), c.grade);
    }
}

TEST_F(SongCreationTest, FeaturedArtistRulesOfBothModes) {
    // Two different artists of genre 2. Both the new songs and the remix sources below are brought
    // to that genre, so the same names work in either mode.
    const std::string a(artistOfTier(2, 4)), b(artistOfTier(2, 6));
    struct Case {
        const char* what;
        bool remix;
        std::string source1, source2;  // the released song's guests (remix)
        std::string pick1, pick2;      // the pickers ("" where the slot is kept)
        bool allowed;
    } cases[] = {
        {"no guests", false, "", "", "-", "-", true},
        {"one guest", false, "", "", a, "-", true},
        {"two guests", false, "", "", a, b, true},
        {"a second guest without a first", false, "", "", "-", a, false},
        {"one artist twice", false, "", "", a, a, false},
        {"remix adding one guest", true, "-", "-", a, "-", true},
        {"remix adding two guests", true, "-", "-", a, b, true},
        {"remix adding nobody", true, "-", "-", "-", "-", false},
        {"remix adding only a second guest", true, "-", "-", "-", a, false},
        {"remix adding one artist twice", true, "-", "-", a, a, false},
        {"remix keeping its guest, none added", true, a, "-", "", "-", true},
        {"remix keeping its guest, another added", true, a, "-", "", b, true},
        {"remix adding its own guest again", true, a, "-", "", a, false},
        {"remix of a song with only a second guest, nobody added", true, "-", a, "-", "", true},
        {"remix of a song with only a second guest, another added", true, "-", a, b, "", true},
        {"remix of a song with only a second guest, it added again", true, "-", a, a, "", false},
    };
    // The cases share one career. Nine of them record a song at 10 energy each, so the 100 points
    // from SetUp last; two more allowed cases would need a refill, or they would be refused for
    // energy before the guests are looked at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SongDraft d = newSong();
        if (c.remix) {
            d = remixOf(addSong("Source", "Trap / Mumble Rap", c.source1, 1.4, c.source2, 1.4));
        } else {
            // A new song starts in genre 1, so one step reaches genre 2, the genre of the remix
            // source.
            d.moveGenre(1);
        }
        ASSERT_EQ(d.genre(), 2);
        // An empty pick means the slot is kept from the source and has no picker, while "-" means
        // a picker left on nobody. The draft must see it the same way: a slot is preset only where
        // the source has a guest.
        EXPECT_EQ(d.feat(1).preset, c.pick1.empty());
        EXPECT_EQ(d.feat(2).preset, c.pick2.empty());
        if (!c.pick1.empty()) pointAt(d, 1, c.pick1);
        if (!c.pick2.empty()) pointAt(d, 2, c.pick2);
        EXPECT_EQ(featuresAllowed(d), c.allowed);

        // The press agrees, and a refusal draws nothing and writes nothing.
        const std::string before = dumpDatabase(db());
        // Queued for refused cases too, so there it is used() that shows whether the rules were
        // checked before any draw.
        RecordingRng rng({50, 100});
        const SongResult r = createSong(db(), 1, d, "Take", rng);
        EXPECT_EQ(r.outcome, c.allowed ? SongOutcome::created : SongOutcome::featuresRefused);
        if (!c.allowed) {
            EXPECT_FALSE(rng.used());
            EXPECT_EQ(dumpDatabase(db()), before);
        }
    }
}

TEST_F(SongCreationTest, RunningCostFollowsThePickersAndWrapsAround) {
    SongDraft d = newSong();
    EXPECT_EQ(d.cost(), 0);
    const auto& rap = genreAt(1).roster;
    d.moveFeat(1, -1);  // from "-" to the dearest artist
    EXPECT_EQ(d.featName(1), rap.back().name);
    EXPECT_EQ(d.cost(), rap.back().price);
    d.moveFeat(1, 1);  // and back to "-"
    EXPECT_EQ(d.featName(1), "-");
    // Steps count from "-", which is entry 0: two steps reach entry 2 and three steps reach entry
    // 3.
    d.moveFeat(1, 2);
    d.moveFeat(2, 3);
    d.moveStudio(2);  // the second studio for rent
    EXPECT_EQ(d.studio().rent, 850);
    EXPECT_EQ(d.cost(), rap[2].price + rap[3].price + 850);
    // The five options are indexed 0 to 4, so three steps back from 2 go through 1 and 0 to 4. The
    // new rent replaces the old 850 in the cost instead of adding to it.
    d.moveStudio(-3);  // wraps from the first option to the last one
    EXPECT_EQ(d.studioIndex(), 4);
    EXPECT_EQ(d.studio().rent, 6'700);
    EXPECT_DOUBLE_EQ(d.studio().quality, 100);
    EXPECT_EQ(d.cost(), rap[2].price + rap[3].price + 6'700);

    // The studios, in picker order, with the quality each gives.
    const std::pair<int64_t, double> studios[] = {{0, 1}, {100, 20}, {850, 50}, {2'800, 80}, {6'700, 100}};
    // One more step from index 4 wraps to the own studio, where the list below begins. Its five
    // steps then end at index 0 again.
    d.moveStudio(1);
    for (const auto& [rent, quality] : studios) {
        EXPECT_EQ(d.studio().rent, rent);
        EXPECT_DOUBLE_EQ(d.studio().quality, quality);
        d.moveStudio(1);
    }
    EXPECT_EQ(d.studioIndex(), 0);

    // The genre picker wraps too, and a new genre empties both guests and the cost.
    d.moveStudio(3);
    // Stepping back from the first genre wraps to the last. The studio was moved beforehand so
    // that its return to index 0 is visible too.
    d.moveGenre(-1);
    EXPECT_EQ(d.genreText(), "Latin Trap");
    EXPECT_EQ(d.featName(1), "-");
    EXPECT_EQ(d.featName(2), "-");
    EXPECT_EQ(d.studioIndex(), 0);
    EXPECT_EQ(d.cost(), 0);
    d.moveGenre(1);
    EXPECT_EQ(d.genreText(), "Rap / Alternative Hip Hop");
}

TEST_F(SongCreationTest, CashAndEnergyRefusalsInTheirOrder) {
    const std::string a(artistOfTier(1, 2)), b(artistOfTier(1, 5));
    struct Case {
        // The rows fix the order of the checks: cash first, then energy, then the guests. Where
        // two things are wrong, the earlier check decides the outcome.
        const char* what;
        int64_t cashLeft;  // cash minus the cost
        int energy;
        bool featsRefused;
        SongOutcome outcome;
    } cases[] = {
        {"cost equal to the cash, exactly ten energy", 0, 10, false, SongOutcome::created},
        {"one dollar short", -1, 100, false, SongOutcome::notEnoughCash},
        {"nine energy points", 5, 9, false, SongOutcome::notEnoughEnergy},
        {"short of both: the cash shakes", -1, 9, false, SongOutcome::notEnoughCash},
        {"short of cash, guests refused", -1, 100, true, SongOutcome::notEnoughCash},
        {"short of energy, guests refused", 0, 9, true, SongOutcome::notEnoughEnergy},
        {"guests refused", 0, 100, true, SongOutcome::featuresRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SongDraft d = newSong();
        if (c.featsRefused) {
            pointAt(d, 2, a);  // a second guest without a first
        } else {
            pointAt(d, 1, a);
            pointAt(d, 2, b);
        }
        d.moveStudio(3);
        const int64_t cost = d.cost();
        // The third step rents the studio for 2'800, so a higher cost proves that the chosen
        // guests are charged as well.
        ASSERT_GT(cost, 2'800);
        // Cash and energy are set after the draft was made: the press has to judge by what the
        // database holds now. A cashLeft of -1 makes the cash one less than the cost, and 0 makes
        // them equal, which is enough.
        setData("cash = " + std::to_string(cost + c.cashLeft) + ", weekpoints = " + std::to_string(c.energy));
        const int64_t songsBefore = db().scalarInt("SELECT count(*) FROM songs", -1);
        RecordingRng rng({10, 100});
        const SongResult r = createSong(db(), 1, d, "Try", rng);
        EXPECT_EQ(r.outcome, c.outcome);
        // The cost is reported for refusals as well, not only for a recorded song.
        EXPECT_EQ(r.cost, cost);
        const bool created = c.outcome == SongOutcome::created;
        EXPECT_EQ(rng.used(), created);
        EXPECT_EQ(db().scalarInt("SELECT count(*) FROM songs", -1), songsBefore + (created ? 1 : 0));
        // After a recording exactly cashLeft remains. A refusal leaves the full amount set above.
        EXPECT_EQ(cash(), created ? c.cashLeft : cost + c.cashLeft);
        EXPECT_EQ(energy(), created ? c.energy - 10 : c.energy);
    }
}

TEST_F(SongCreationTest, TheLabelStudioIsOfferedWhileSignedAndTheGenrePickerLeavesIt) {
    const int label = 5;
    const double labelQuality = findLabel(label)->studioQuality;
    // Has to come before newSong(), because the form decides on reading whether the label's studio
    // is offered.
    setData("label = " + std::to_string(label));
    SongDraft d = newSong();
    const SongForm form = readSongForm(db(), 1, SongMode::newSong);
    // The five usual studios come first and the label's is added last, at index 5.
    ASSERT_EQ(form.studios.size(), 6u);
    EXPECT_EQ(d.studioIndex(), 5) << "the picker starts on the label's studio";
    EXPECT_EQ(d.studio().kind, StudioKind::label);
    EXPECT_DOUBLE_EQ(d.studio().quality, labelQuality);
    EXPECT_EQ(d.cost(), 0);
    d.moveAlbum(0);
    d.moveFeat(1, 4);
    d.moveGenre(1);
    // Changing the genre goes back to index 0, the own studio, and not to the label's studio the
    // picker had started on.
    EXPECT_EQ(d.studioIndex(), 0);
    EXPECT_EQ(d.studio().kind, StudioKind::own);
    EXPECT_EQ(d.cost(), 0);
    // One step back from index 0 wraps to the last option, which is index 5 while the artist is
    // signed.
    d.moveStudio(-1);  // the label's studio is still there to choose again
    EXPECT_EQ(d.studio().kind, StudioKind::label);

    RecordingRng rng({50, 100});
    const SongResult r = createSong(db(), 1, d, "Label Cut", rng);
    ASSERT_EQ(r.outcome, SongOutcome::created);
    EXPECT_DOUBLE_EQ(song(static_cast<int64_t>(r.id)).quality, labelQuality);
    EXPECT_EQ(song(static_cast<int64_t>(r.id)).label, 0) << "a song carries its label only once released";

    // A remix has no genre picker: it stays on the label's studio. Independent artists and a label
    // number the catalogue does not know get no label studio.
    SongDraft remix = remixOf(addSong("Old", "Latin Trap", "-", 1.1, "-", 1.1));
    // On a remix this call must do nothing: had it acted as a genre change, the studio would have
    // gone back to the own one.
    remix.moveGenre(1);
    EXPECT_EQ(remix.studio().kind, StudioKind::label);
    for (int other : {1, 23}) {
        setData("label = " + std::to_string(other));
        const SongDraft plain = newSong();
        EXPECT_EQ(readSongForm(db(), 1, SongMode::newSong).studios.size(), 5u) << "label " << other;
        EXPECT_EQ(plain.studioIndex(), 0);
    }
}

TEST_F(SongCreationTest, AlbumChoicesAreTheSlotsUnreleasedAlbumsInCreationOrder) {
    auto addAlbum = [&](int slot, int id, const char* name, int released, int type) {
        db().exec("INSERT INTO albums VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", slot, id,
                  name, released, type);
    };
    // The ids are given out of order, 7 before 5, so the expected list can tell creation order
    // from id order.
    addAlbum(1, 7, "Night Drive", 0, 3);
    addAlbum(1, 3, "Out Already", 1, 1);
    addAlbum(2, 4, "Someone Else's", 0, 1);
    addAlbum(1, 5, "Demos", 0, 1);
    const SongForm form = readSongForm(db(), 1, SongMode::newSong);
    std::vector<std::pair<int64_t, std::string>> seen;
    for (const AlbumChoice& a : form.albums) seen.emplace_back(static_cast<int64_t>(a.id), a.name);
    // The first choice, "-", is the pseudo-album with id 1 from SetUp, offered although it is
    // marked released. 'Out Already' is left out as released, and album 4 because it belongs to
    // slot 2.
    const std::vector<std::pair<int64_t, std::string>> expected = {
        {1, "-"}, {7, "Night Drive"}, {5, "Demos"}};
    EXPECT_EQ(seen, expected);

    SongDraft d(form);
    d.moveAlbum(-1);  // wraps to the last choice
    EXPECT_EQ(d.album().name, "Demos");
    d.moveGenre(1);
    EXPECT_EQ(d.album().name, "Demos") << "the genre picker keeps the album";
    // Two steps on from index 2 of three choices wrap past the end to index 1.
    d.moveAlbum(2);
    EXPECT_EQ(d.album().name, "Night Drive");
    RecordingRng rng({50, 100});
    const SongResult r = createSong(db(), 1, d, "Track 1", rng);
    ASSERT_EQ(r.outcome, SongOutcome::created);
    EXPECT_EQ(song(static_cast<int64_t>(r.id)).album, 7) << "a double LP takes any song before release";
}

TEST_F(SongCreationTest, TitlesAreStoredAsTyped) {
    for (const std::string& title :
         {std::string(), std::string("  "), std::string("Don't \"Stop\"; DROP TABLE songs")}) {
        RecordingRng rng({50, 100});
        // No title is refused, not even an empty one. Reading the row back also shows that the
        // quotes and the SQL in the last title were taken as plain text.
        const SongResult r = createSong(db(), 1, newSong(), title, rng);
        ASSERT_EQ(r.outcome, SongOutcome::created);
        EXPECT_EQ(song(static_cast<int64_t>(r.id)).title, title);
    }
}

TEST_F(SongCreationTest, ARemixIsANewSongAfterTheReleasedOne) {
    const std::string kept(artistOfTier(2, 8)), added(artistOfTier(2, 3));
    const int64_t source = addSong("Glow (Remix)", "Trap / Mumble Rap", kept, 1.8, "-", 1);
    const std::string sourceBefore = dumpDatabase(db());
    SongDraft d = remixOf(source);
    // The suffix is added even when the title already ends in one, so a remix of a remix carries
    // it twice.
    EXPECT_EQ(d.fixedTitle(), "Glow (Remix) (Remix)");
    EXPECT_EQ(d.genreText(), "Trap / Mumble Rap");
    EXPECT_TRUE(d.feat(1).preset);
    EXPECT_FALSE(d.feat(2).preset);
    d.moveFeat(1, 3);  // a kept artist is no picker
    EXPECT_EQ(d.featName(1), kept);
    pointAt(d, 2, added);
    const int64_t price = genreAt(2).roster[static_cast<size_t>(d.feat(2).position - 1)].price;
    EXPECT_EQ(d.cost(), price) << "the kept artist costs nothing again";

    // Set after the draft was read, so the press meets the new state as well and still has to
    // record.
    setData("jail = 3");  // a remix can be made even after death
    RecordingRng rng({50, 100});
    // The typed title plays no part in a remix: the draft's fixed title is stored instead.
    const SongResult r = createSong(db(), 1, d, "ignored", rng);
    ASSERT_EQ(r.outcome, SongOutcome::created);
    const SongRow s = song(static_cast<int64_t>(r.id));
    EXPECT_EQ(s.title, "Glow (Remix) (Remix)");
    EXPECT_EQ(s.genre, "Trap / Mumble Rap");
    EXPECT_EQ(s.feat1, kept);
    EXPECT_DOUBLE_EQ(s.feat1power, 1.8);
    EXPECT_EQ(s.feat2, added);
    EXPECT_DOUBLE_EQ(s.feat2power, 1.3);
    EXPECT_EQ(s.released, 0);
    EXPECT_EQ(s.power, 100);
    EXPECT_EQ(cash(), 1000000 - price);
    // The released song is untouched.
    const SongRow old = song(source);
    // Reading the source again shows that the remix became a row of its own: the added guest is
    // not written into the released song.
    EXPECT_EQ(old.title, "Glow (Remix)");
    EXPECT_EQ(old.released, 1);
    EXPECT_EQ(old.feat2, "-");
    EXPECT_EQ(old.views, 900);
}

TEST_F(SongCreationTest, ARemixTakesItsKeptGuestsPowerFromTheRosterOrElseFromTheSong) {
    // A guest the roster knows gets its tier's power; a name of another roster (or a genre no
    // longer known) keeps the power the released song has.
    const std::string known(artistOfTier(4, 9));
    struct Case {
        std::string genre, feat1;
        // In the first case the two powers differ on purpose: the song holds 1.4, but the guest is
        // of tier 9 in the roster and so gets 1.9.
        double storedPower, expectedPower;
        int rosterGenre;
    } cases[] = {
        {"Latin Trap", known, 1.4, 1.9, 4},
        {"Latin Trap", "Gone Artist", 1.7, 1.7, 4},
        {"Boom Bap", "Gone Artist", 1.6, 1.6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feat1 + " in " + c.genre);
        SongDraft d = remixOf(addSong("Song", c.genre, c.feat1, c.storedPower, "-", 1.1));
        // An unknown genre falls back to roster 1 for the guests on offer, while the new song
        // keeps the old genre's text, as checked below.
        EXPECT_EQ(d.genre(), c.rosterGenre);
        RecordingRng rng({50, 100});
        const SongResult r = createSong(db(), 1, d, "", rng);
        ASSERT_EQ(r.outcome, SongOutcome::created);
        const SongRow s = song(static_cast<int64_t>(r.id));
        EXPECT_EQ(s.genre, c.genre);
        EXPECT_DOUBLE_EQ(s.feat1power, c.expectedPower);
        // The source's empty second slot holds 1.1 in every case. "Boom Bap" still gets 1.0, so
        // the figure comes from the roster in use and is not copied from the source.
        EXPECT_DOUBLE_EQ(s.feat2power, c.rosterGenre == kLatinTrap ? 1.1 : 1.0)
            << "the empty slot's own power";
    }
}

TEST_F(SongCreationTest, PrisonAndDeathStopOnlyNewSongs) {
    for (const char* jail : {"2", "3"}) {
        setData(std::string("jail = ") + jail);
        const SongForm form = readSongForm(db(), 1, SongMode::newSong);
        EXPECT_TRUE(form.cannotRecord());
        EXPECT_EQ(form.name, "Kay Test");
        // The empty queue makes any draw a failure: the refusal must come before the luck is
        // drawn.
        RecordingRng rng;
        EXPECT_EQ(createSong(db(), 1, SongDraft(form), "Cell Block", rng).outcome, SongOutcome::cannotRecord);
        // The songs table is empty, yet this flag stays false: for a remix it does not report a
        // missing source. That refusal comes from createSong, as the end of this test shows.
        EXPECT_FALSE(readSongForm(db(), 1, SongMode::remix, SongId{1}).cannotRecord());
    }
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM songs", -1), 0);
    // A remix of a song the slot does not have records nothing.
    setData("jail = 0");
    RecordingRng rng;
    EXPECT_EQ(createSong(db(), 1, remixOf(9999), "", rng).outcome, SongOutcome::cannotRecord);
}

TEST_F(SongCreationTest, AFailedWriteLeavesNeitherTheSongNorThePayment) {
    allowDbErrors();
    // The payment fails after the song row went in: the song must go too.
    db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON data BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    // Both draws are queued because nothing is refused beforehand: the press passes the checks and
    // fails only while writing.
    RecordingRng rng({50, 100});
    SongDraft d = newSong();
    // A rented studio makes the cost 100 instead of 0, so a payment that slipped through would
    // change the cash.
    d.moveStudio(1);
    EXPECT_EQ(createSong(db(), 1, d, "Lost", rng).outcome, SongOutcome::failed);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM songs", -1), 0);
    EXPECT_EQ(cash(), 1000000);
    EXPECT_EQ(energy(), 100);
}

TEST_F(SongCreationTest, TheSourceSongReader) {
    // The last argument stores 2 in the released column, which the reader must return as
    // SongState::feature.
    const int64_t id = addSong("It's \"Live\"", "Emo Rap / Punk Rap", "ghostpetal", 1.1, "-", 1, 2);
    const auto s = readSourceSong(db(), 1, SongId{id});
    // ASSERT rather than EXPECT, since the lines below look inside the result and must not run on
    // an empty one.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title, "It's \"Live\"");
    EXPECT_EQ(s->genre, "Emo Rap / Punk Rap");
    EXPECT_EQ(s->feat1, "ghostpetal");
    EXPECT_EQ(s->feat2, "-");
    EXPECT_DOUBLE_EQ(s->feat1power, 1.1);
    EXPECT_EQ(s->released, SongState::feature);
    // The id alone is not enough: the song belongs to slot 1, so asking for it as slot 2 gives an
    // empty result.
    EXPECT_FALSE(readSourceSong(db(), 2, SongId{id})) << "another slot's song";
}

}  // namespace
}  // namespace versario
