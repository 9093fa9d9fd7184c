// A save file another program holds locked: every write says so as its own kind of failure (not
// a full disk, not an I/O error) and leaves the career as it was; the screens tell the player
// in one sentence of its own, and each kind of failure has its own sentence in every language.
#include <gtest/gtest.h>

#include <set>

#include "data/common.h"
#include "data/readers.h"
#include "data/savefile.h"
#include "rules/looks.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "rules/slots.h"
#include "stagefixture.h"
#include "ui/menubutton.h"

namespace versario {
namespace {

TEST(StorageSentences, EachKindHasItsOwnSentenceInEveryLanguage) {
    const struct {
        int code;
        StorageFailure kind;
    } codes[] = {
        {SQLITE_FULL, StorageFailure::full},         {SQLITE_BUSY, StorageFailure::busy},
        {SQLITE_LOCKED, StorageFailure::busy},       {SQLITE_BUSY_SNAPSHOT, StorageFailure::busy},
        {SQLITE_READONLY, StorageFailure::readOnly}, {SQLITE_CANTOPEN, StorageFailure::readOnly},
        {SQLITE_IOERR, StorageFailure::ioError},     {SQLITE_IOERR_FSYNC, StorageFailure::ioError},
        {SQLITE_CORRUPT, StorageFailure::damaged},   {SQLITE_NOTADB, StorageFailure::damaged},
        {SQLITE_CONSTRAINT, StorageFailure::other},  {SQLITE_OK, StorageFailure::none},
    };
    for (const auto& c : codes) EXPECT_EQ(storageFailureOf(c.code), c.kind) << c.code;

    const StorageFailure kinds[] = {StorageFailure::full,    StorageFailure::busy,    StorageFailure::readOnly,
                                    StorageFailure::ioError, StorageFailure::damaged, StorageFailure::other};
    for (Lang lang : {Lang::en, Lang::pl, Lang::de, Lang::es, Lang::fr}) {
        std::set<std::string> sentences;
        for (StorageFailure kind : kinds) sentences.insert(kCommon.get(lang, storageSentence(kind)));
        EXPECT_EQ(sentences.size(), std::size(kinds)) << "two kinds share a sentence in " << codeOf(lang);
    }
    EXPECT_EQ(kCommon.get(Lang::en, storageSentence(StorageFailure::busy)).rfind(
                  "The save file is in use by another program", 0),
              0u);
}

// At start-up the language is not known yet (it lives in the file): the English sentence says
// the file is in use, not that it is damaged or the disk full, and nothing is changed.
TEST(HeldFileAtStart, IsToldAsInUse) {
    TempDir dir;
    {
        SaveFileResult made = openSaveFile(dir.path());
        ASSERT_EQ(made.status, SaveFileStatus::Ok) << made.message;
        ensureFirstStartRow(*made.db);
    }
    SQLite::Database other((dir.path() / "data.db").string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    const SaveFileResult r = openSaveFile(dir.path());
    other.exec("ROLLBACK");
    EXPECT_EQ(r.status, SaveFileStatus::Unwritable);
    EXPECT_EQ(r.message.rfind("The save file is in use by another program", 0), 0u) << r.message;
    EXPECT_EQ(openSaveFile(dir.path()).status, SaveFileStatus::Ok);
}

// The file held by another program, the way an open database browser or a backup holds it.
class HeldFileTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        allowDbErrors();  // every write below fails on purpose
        db().raw().setBusyTimeout(100);  // the game waits 2 s for the file; the test need not
        for (int v : {10, 9, 10, 9, 10}) rng().pushInt(v);
        NewCareerForm form;
        form.nickname = "Keeper";
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, rng()), NewGameResult::ok);
    }
    void hold() {
        other_ = std::make_unique<SQLite::Database>((documents() / "data.db").string(), SQLite::OPEN_READWRITE);
        other_->setBusyTimeout(1000);
        other_->exec("BEGIN EXCLUSIVE");
    }
    void release() {
        other_->exec("ROLLBACK");
        other_.reset();
    }
    std::string busySentence() const { return kCommon.get(Lang::en, common::kStorageBusy); }

private:
    std::unique_ptr<SQLite::Database> other_;
};

TEST_F(HeldFileTest, EveryWriteFailsAsBusyAndLeavesTheCareer) {
    const std::string before = dumpDatabase(db());
    hold();
    Rng draws(3);
    const WeekAdvanceResult week = showBlackScreen(db(), 1, Lang::en, draws);
    EXPECT_EQ(week.status, WeekAdvanceResult::Status::storageFailure);
    EXPECT_EQ(week.failure, StorageFailure::busy);
    const NewGameOutcome second = NewGame(db(), 2, Lang::en, NewCareerForm{}, draws);
    EXPECT_EQ(second.result, NewGameResult::storageFailure);
    EXPECT_EQ(second.failure, StorageFailure::busy);
    const Written looks = saveLooks(db(), 1, looksOf(readData(db(), 1)));
    EXPECT_FALSE(looks);
    EXPECT_EQ(looks.failure, StorageFailure::busy);
    const Written slot = selectSlot(db(), 2);
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.failure, StorageFailure::busy);
    const Written sound = storeSound(db(), false);
    EXPECT_FALSE(sound);
    EXPECT_EQ(sound.failure, StorageFailure::busy);
    release();
    EXPECT_EQ(dumpDatabase(db()), before);
    EXPECT_TRUE(selectSlot(db(), 1));
}

TEST_F(HeldFileTest, ASoundSwitchThatCannotBeKeptIsToldAndFlipsBack) {
    open("options");
    hold();
    tap("#sound");
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->message, busySentence());
    alerts().press("OK");
    EXPECT_TRUE(stage().soundOn());
    std::string why;
    auto* b = dynamic_cast<Button*>(stage().findControl("#sound", why));
    ASSERT_NE(b, nullptr) << why;
    EXPECT_TRUE(switchIsOn(*b));
    release();
}

TEST_F(HeldFileTest, TheSlotMenuAndTheWeekSayTheFileIsInUse) {
    open("menu");
    hold();
    tap("#slot-1");
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "CANNOT OPEN");
    EXPECT_EQ(alerts().current()->message, busySentence());
    alerts().press("OK");
    wait(0);
    EXPECT_EQ(sceneLine(), "menu") << "a slot that could not be opened is not shown as an empty home";
    release();
    tap("#slot-1");
    EXPECT_EQ(sceneLine(), "home");
    EXPECT_TRUE(sees("Keeper"));

    // A screen opened while the file is held (the next-week screen) is built all the same.
    hold();
    tap("#next-week");
    wait(340);
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "The week was not played");
    EXPECT_EQ(alerts().current()->message, busySentence());
    alerts().press("OK");
    // The fresh home that follows cannot read the career either: it says why, not an empty home.
    wait(1000);
    EXPECT_EQ(sceneLine(), "home");
    std::string shown;
    for (const std::string& line : texts()) shown += line + " ";
    EXPECT_NE(shown.find("The save file is in use by another program,"), std::string::npos) << shown;
    release();
    EXPECT_EQ(readData(db(), 1).week, 1);
    tap("#back");
    wait(400);
    tap("#slot-1");
    EXPECT_TRUE(sees("Keeper"));
}

}  // namespace
}  // namespace versario
