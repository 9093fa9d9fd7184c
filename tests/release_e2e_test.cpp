// Putting music out through the real binary: signing a label, releasing a single and an album
// under it, promoting the album, filming the single, accepting a feature request, and the weeks
// after paying the label's share, scoring the video and leaving the feature without cash.
#include <gtest/gtest.h>

#include <string>

#include "data/db.h"
#include "e2e.h"

namespace versario {
namespace {

void setCareer(const std::filesystem::path& docs, const std::string& sql) {
    Db db((docs / "data.db").string());
    // Test-only: the statements are literals of this file.
    db.exec(sql);
    ASSERT_EQ(db.errorCount(), 0) << db.lastError();
}

int64_t valueOf(const std::filesystem::path& docs, const std::string& sql) {
    Db db((docs / "data.db").string());
    return db.scalarInt(sql, -1);
}

TEST(ReleaseE2E, SignReleasePromoteFilmFeatureAndPlayTheWeeks) {
    TempDir docs;
    Played r = playScript(docs.path(),
                          kNewCareerScript + "wait 400\n"
                          "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // A rating of 30, an old hit with 20,000 views, two singles and an EP waiting, cash, and a
    // feature request from the first artist of the roster.
    for (const char* sql : {
             "UPDATE skills SET lyrics = 30, flow = 30, singing = 30, selfconfidence = 30 WHERE who = 1",
             "UPDATE data SET cash = 5000, popularity = 10, collab1 = 1, collab2 = 0, collab3 = 0 WHERE who = 1",
             "INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
             "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) VALUES "
             "(1, 'Old Hit', 'Rap', 1, 100, 0, 1.5, '-', 1, '-', 1, 20, 1, 20000, 1, 2020, 0, 3, 20000, 1, 1, 0),"
             "(1, 'First Single', 'Rap', 1, 100, 0, 1.5, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0),"
             "(1, 'EP One', 'Rap', 99, 100, 0, 2, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0),"
             "(1, 'EP Two', 'Rap', 99, 100, 0, 2, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0)",
             "INSERT INTO albums VALUES (1, 99, 'Night Tape', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"})
        setCareer(docs.path(), sql);

    r = playScript(docs.path(), kToMusicTabScript +
                                    // Rico Label: the accept button waits for the signature.
                                    "tap #label-panel\n"
                                    "tap #label-2\n"
                                    "expect 23 OVR (30 OVR)\n"
                                    "expect 15.0K views (20.0K)\n"
                                    "tap #sign-here\n"
                                    "tap #accept\n"
                                    "scene\n"
                                    // The single, then the EP.
                                    "tap #release\n"
                                    "tap #singles\n"
                                    "wait 400\n"
                                    "expect First Single\n"
                                    "tap #accept\n"
                                    "wait 400\n"
                                    "tap #release\n"
                                    "tap #albums\n"
                                    "wait 400\n"
                                    "expect EP (2-7\u266a)\n"
                                    "tap #accept\n"
                                    "wait 400\n"
                                    "scene\n"
                                    // Nothing more to release.
                                    "tap #release\n"
                                    "tap #singles\n"
                                    "wait 400\n"
                                    "expect No singles to release.\n"
                                    "tap #back\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "third\nthird\n");
    EXPECT_EQ(valueOf(docs.path(), "SELECT label FROM data WHERE who = 1"), 2);
    EXPECT_EQ(valueOf(docs.path(), "SELECT singles FROM data WHERE who = 1"), 5);
    EXPECT_EQ(valueOf(docs.path(), "SELECT cash FROM data WHERE who = 1"), 5000 + 200 + 400);
    EXPECT_EQ(valueOf(docs.path(), "SELECT label FROM songs WHERE title = 'First Single'"), 2);
    EXPECT_EQ(valueOf(docs.path(), "SELECT COUNT(*) FROM songs WHERE album = 99 AND released = 1 AND label = 2"), 2);
    EXPECT_EQ(valueOf(docs.path(), "SELECT COUNT(*) FROM news WHERE who = 1"), 2);

    r = playScript(docs.path(), kToMusicTabScript +
                                    // The EP's two songs at the cheapest tier: 700 dollars.
                                    "tap #promote\n"
                                    "wait 400\n"
                                    "tap Night Tape\n"
                                    "wait 400\n"
                                    "expect 700$\n"
                                    "tap #tier-1\n"
                                    "wait 400\n"
                                    // The single filmed by the first director.
                                    "tap #create\n"
                                    "tap #music-video\n"
                                    "wait 400\n"
                                    "tap First Single\n"
                                    "wait 400\n"
                                    "expect $150\n"
                                    "tap #accept\n"
                                    "scene\n"
                                    // The feature request.
                                    "tap #create\n"
                                    "tap #feat-requests\n"
                                    "wait 400\n"
                                    "tap #accept-1\n"
                                    "wait 400\n"
                                    "type #title Guest Verse\n"
                                    "tap #accept\n"
                                    "wait 400\n"
                                    "scene\n"
                                    "tap #tab-home\n"
                                    "tap #next-week\n"
                                    "wait 900\n"
                                    "tap #next-week\n"
                                    "wait 900\n"
                                    "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "third\nthird\nhome\n");
    EXPECT_EQ(valueOf(docs.path(), "SELECT promo FROM albums WHERE id = 99"), 1);
    EXPECT_EQ(valueOf(docs.path(), "SELECT CAST(luck * 100 AS INT) FROM songs WHERE title = 'EP One'"), 220);
    EXPECT_EQ(valueOf(docs.path(), "SELECT COUNT(*) FROM videos WHERE who = 1 AND director <> ''"), 1);
    EXPECT_EQ(valueOf(docs.path(), "SELECT CAST(luck * 100 AS INT) FROM songs WHERE title = 'First Single'"), 75);
    EXPECT_EQ(valueOf(docs.path(), "SELECT released FROM songs WHERE title = 'Guest Verse'"), 2);
    // The weeks after: the video gathered views, the single's share went to the label, the
    // feature scored and earned nothing.
    EXPECT_GT(valueOf(docs.path(), "SELECT views FROM videos WHERE who = 1"), 0);
    EXPECT_GT(valueOf(docs.path(), "SELECT views2 FROM songs WHERE title = 'Guest Verse'"), 0);
    EXPECT_GT(valueOf(docs.path(), "SELECT views2 FROM songs WHERE title = 'First Single'"),
              valueOf(docs.path(), "SELECT views FROM songs WHERE title = 'First Single'"));
    EXPECT_EQ(valueOf(docs.path(), "SELECT week FROM data WHERE who = 1"), 3);
}

// Accepting a request takes 10 energy points: with fewer the naming screen stays, nothing is
// written, and its back button leads to the requests.
TEST(ReleaseE2E, AFeatureWithoutTheEnergyIsRefusedAndTheNamingScreenLeadsBack) {
    TempDir docs;
    Played r = playScript(docs.path(),
                          kNewCareerScript + "wait 400\n");
    ASSERT_EQ(r.code, 0) << r.err;
    setCareer(docs.path(), "UPDATE data SET weekpoints = 9, popularity = 10, collab2 = 3 WHERE who = 1");
    setCareer(docs.path(), "UPDATE skills SET lyrics = 20, flow = 20, singing = 20, selfconfidence = 20 WHERE who = 1");
    r = playScript(docs.path(),
                   kToMusicTabScript +
                   "tap #create\n"
                   "tap #feat-requests\n"
                   "wait 400\n"
                   "tap #accept-2\n"
                   "wait 400\n"
                   "expect Untitiled\n"
                   "tap #accept\n"
                   "wait 500\n"
                   "scene\n"
                   "tap #back\n"
                   "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "collab2\ncollab\n");
    EXPECT_EQ(valueOf(docs.path(), "SELECT weekpoints FROM data WHERE who = 1"), 9);
    EXPECT_EQ(valueOf(docs.path(), "SELECT collab2 FROM data WHERE who = 1"), 3);
    EXPECT_EQ(valueOf(docs.path(), "SELECT COUNT(*) FROM songs WHERE who = 1"), 0);
}

}  // namespace
}  // namespace versario
