// One operation, all or nothing: a statement that fails inside a transaction takes every other
// statement of it back, even when the operation's own code carries on and says it succeeded.
#include "testdb.h"

namespace versario {
namespace {

class TransactionTest : public DbTest {
protected:
    // What another connection (the next start of the game) finds on disk.
    int64_t rowsOnDisk() {
        Db other(testDb().dbPath().string());
        return other.scalarInt("SELECT count(*) FROM news", -1);
    }
    bool addNews(const std::string& message) {
        return db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, 1, ?, 1, 2020)", message) == 1;
    }
};

TEST_F(TransactionTest, AFailedStatementLeavesNothingOfTheOperationOnDisk) {
    allowDbErrors();
    // The body ignores the failure in the middle and reports success: the transaction must not commit.
    const bool committed = db().transaction([&] {
        addNews("before the failure");
        db().exec("INSERT INTO no_such_table VALUES (1)");
        addNews("after the failure");
        return true;
    });
    EXPECT_FALSE(committed);
    EXPECT_EQ(rowsOnDisk(), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM news", -1), 0) << "the connection sees the rollback too";
    // The connection is usable afterwards and commits a clean operation.
    EXPECT_TRUE(db().transaction([&] { return addNews("clean"); }));
    EXPECT_EQ(rowsOnDisk(), 1);
}

TEST_F(TransactionTest, AFailureInAJoinedTransactionUndoesTheOuterOne) {
    allowDbErrors();
    const bool committed = db().transaction([&] {
        addNews("outer");
        db().transaction([&] {
            db().exec("INSERT INTO no_such_table VALUES (1)");
            return true;
        });
        return true;
    });
    EXPECT_FALSE(committed);
    EXPECT_EQ(rowsOnDisk(), 0);
}

TEST_F(TransactionTest, ABodyThatRefusesOrThrowsWritesNothing) {
    EXPECT_FALSE(db().transaction([&] {
        addNews("refused");
        return false;
    }));
    allowDbErrors();  // a throw is logged as a failure of the operation
    EXPECT_FALSE(db().transaction([&]() -> bool {
        addNews("thrown");
        throw std::runtime_error("rule failed");
    }));
    EXPECT_EQ(rowsOnDisk(), 0);
}

// While the save file's full check runs, writes are held: reads go on without asking, the first
// write (a transaction, or a statement that writes outside one) waits for the answer once, and
// when the answer is no nothing is written, then or later.
TEST_F(TransactionTest, HeldWritesWaitForTheAnswerAndARefusalWritesNothing) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "allowed" : "refused");
        allowDbErrors();
        db().exec("DELETE FROM news");
        int asked = 0;
        db().holdWritesUntil([&] {
            ++asked;
            return answer;
        });
        EXPECT_EQ(db().scalarInt("SELECT count(*) FROM news", -1), 0);
        EXPECT_EQ(db().scalarInt("SELECT count(*) FROM data", -1), 0);
        EXPECT_EQ(asked, 0) << "a read does not wait";
        const int errorsBefore = db().errorCount();
        const auto write = [&](const char* message) {
            return db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2020)",
                             message) == 1;
        };
        const bool committed = db().transaction([&] { return write("the first write"); });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(committed, answer);
        EXPECT_EQ(write("outside a transaction"), answer);
        EXPECT_EQ(asked, 1) << "asked once";
        EXPECT_EQ(rowsOnDisk(), answer ? 2 : 0);
        EXPECT_EQ(db().errorCount() - errorsBefore, answer ? 0 : 2) << "each refused write is told as failed";
        EXPECT_EQ(db().writesAllowed(), answer);
    }
}

}  // namespace
}  // namespace versario
