// Changing unreleased work through the real binary: a cover picked from a folder of pictures, a
// damaged picture refused with its message and nothing written, a song edited and moved onto an
// album, and a song deleted with three taps.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/db.h"
#include "data/genres.h"
#include "e2e.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/slots.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// Runs one long play over a prepared save and checks the result three ways. A career in slot 1
// gets an unreleased album and two unreleased singles by SQL, and the database is closed so that
// the real binary can work on the file. One script then picks covers, edits, moves and deletes,
// and its scene commands give the printed lines compared first. After the process has ended, the
// cover files in the save folder are examined, and last the database is reopened to read the rows.
TEST(EditingE2E, ACoverADamagedPictureAnEditAMoveAndADeletion) {
    TestDb t;
    int64_t album = 0, demo = 0, throwaway = 0;
    {
        Db& db = t.db();
        ensureFirstStartRow(db);
        Rng rng(5);
        NewCareerForm form;
        form.death = {2090, 48};
        ASSERT_EQ(NewGame(db, 1, Lang::en, form, rng), NewGameResult::ok);
        // The guest added in the script is paid from this cash. A cost above it would refuse the
        // whole save, and the song would then keep its old title too.
        db.exec("UPDATE data SET cash = 100000 WHERE who = 1");
        // One above the highest album id, so the new album cannot collide with the singles row
        // that the songs below refer to as album 1.
        album = db.scalarInt("SELECT MAX(id) FROM albums", 1) + 1;
        db.exec("INSERT INTO albums VALUES (1, ?, 'Blue Period', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", album);
        for (const char* title : {"Demo", "Throwaway"})
            db.exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, "
                    "feat2, feat2power, quality, released, views, month, year, promo, grade, views2, label, type, "
                    "album2) VALUES (1, NULL, ?, 'Rap / Alternative Hip Hop', 1, 100, 0, 2, '-', 1, '-', 1, 20, 0, "
                    "0, 0, 0, 0, 3, 0, 0, 1, 0)",
                    title);
        // The inserts pass NULL as the id, so the ids are looked up by title. This has to happen
        // before the play: the script renames Demo, while the cover file names and the closing
        // queries need its id.
        demo = db.scalarInt("SELECT id FROM songs WHERE title = 'Demo'", 0);
        throwaway = db.scalarInt("SELECT id FROM songs WHERE title = 'Throwaway'", 0);
        // Failed statements are counted, so one check covers the setup and stops the test before
        // the binary plays on a half-filled save.
        ASSERT_EQ(db.errorCount(), 0) << db.lastError();
    }
    t.close();

    // The folder of pictures: a wide photo and a file that only pretends to be one.
    TempDir photos;
    {
        // Twice as wide as tall on purpose: a cover that comes out square cannot be this picture
        // merely copied or scaled evenly.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 140, 20, 255));
        ASSERT_EQ(IMG_SavePNG(s, (photos.path() / "beach.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        // The space after the last escape matters, since a hex escape takes in as many hex digits
        // as follow it. The temporary stream closes at the end of the statement, so the bytes are
        // on disk before the play starts.
        std::ofstream(photos.path() / "broken.jpg", std::ios::binary) << "\xff\xd8\xff\xe0 not a picture inside";
    }
    // The script taps the right arrow of the first guest once, and the saved song must then name
    // roster row 2. The name is copied into a string for the comparison after the play.
    const std::string guest(CurrentRoster(1).row(2).name);
    const Played r = playScript(t.dir(),
                                kToMusicTabScript +
                                // A cover from the folder.
                                "tap #edit\n"
                                "tap #choose-cover\n"
                                "wait 300\n"
                                "scene\n"
                                "tap Blue Period\n"
                                "expect beach.png\n"
                                "expect broken.jpg\n"
                                "tap beach.png\n"
                                "wait 800\n"
                                "scene\n"
                                // A damaged picture for the single.
                                "tap #edit\n"
                                "tap #choose-cover\n"
                                "wait 300\n"
                                "tap Demo\n"
                                "pick " + (photos.path() / "broken.jpg").string() + "\n"
                                "expect NOT A PICTURE\n"
                                "alert OK\n"
                                "wait 800\n"
                                "scene\n"
                                // A new title and a guest.
                                "tap #edit\n"
                                "tap #edit-songs\n"
                                "wait 300\n"
                                "tap Demo\n"
                                "type #title Demo Two\n"
                                "tap #feat1-right\n"
                                "tap #accept\n"
                                "wait 300\n"
                                "scene\n"
                                // Onto the album.
                                "tap #edit\n"
                                "tap #move-song\n"
                                "wait 300\n"
                                "tap Demo Two\n"
                                "wait 300\n"
                                "tap Blue Period\n"
                                "wait 300\n"
                                "scene\n"
                                // Three taps delete.
                                "tap #edit\n"
                                "tap #delete\n"
                                "wait 300\n"
                                "tap Throwaway\n"
                                "tap Blue Period\n"
                                "expect 2/3\n"
                                "tap Throwaway\n"
                                "scene\n",
                                "--photos '" + photos.path().string() + "'");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // One line for each of the six scene commands: the first is given while the cover choice is
    // open, the other five after a finished or refused action has led back to the music tab.
    EXPECT_EQ(r.out, "createcover\nthird\nthird\nthird\nthird\nthird\n");

    // The cover: a new square JPEG of the photo, not the PNG copied; nothing for the damaged one.
    const fs::path cover = t.dir() / ("album" + std::to_string(album) + ".jpg");
    ASSERT_TRUE(fs::exists(cover));
    SDL_Surface* c = IMG_Load(cover.string().c_str());
    ASSERT_NE(c, nullptr);
    // The 400x200 photo must have become 512x512, so both its shape and its size were changed.
    EXPECT_EQ(c->w, 512);
    EXPECT_EQ(c->h, 512);
    SDL_FreeSurface(c);
    std::ifstream in(cover, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    // The cast is needed because plain char may be signed: 0xff would then read as -1 and never
    // equal 255.
    EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xff);
    EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xd8);
    EXPECT_FALSE(fs::exists(t.dir() / ("single" + std::to_string(demo) + ".jpg")));
    // Neither the accepted nor the refused picture may leave a .part file in the save folder.
    for (const auto& e : fs::directory_iterator(t.dir()))
        EXPECT_FALSE(e.path().extension() == ".part") << e.path();

    t.reopen();
    Db& db = t.db();
    EXPECT_EQ(db.scalarText("SELECT title FROM songs WHERE id = ?", "", demo), "Demo Two");
    EXPECT_EQ(db.scalarText("SELECT feat1 FROM songs WHERE id = ?", "", demo), guest);
    EXPECT_EQ(db.scalarInt("SELECT album FROM songs WHERE id = ?", 0, demo), album);
    // The fallback -1 differs from the expected 0, so a query without a result cannot pass for a
    // deleted song. The album counted next was the second of the three taps, which must not delete
    // it.
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM songs WHERE id = ?", -1, throwaway), 0);
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM albums WHERE id = ?", -1, album), 1);
    // One saved edit takes 5 energy from 100. The cover, the move and the deletion must leave the
    // energy alone.
    EXPECT_EQ(db.scalarInt("SELECT weekpoints FROM data WHERE who = 1", 0), 95);
}

}  // namespace
}  // namespace versario
