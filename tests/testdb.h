// Test fixtures for everything that runs against data.db: a temporary documents folder with a
// fresh data.db made by createSchema (removed afterwards), a file as it looked before the column
// additions, and a full dump for "nothing changed" comparisons.
//
//   class MyTest : public DbTest {};
//   TEST_F(MyTest, Something) { db().exec("INSERT ..."); ... }   // fails on any database error
//
//   TestDb t;                 // outside a fixture: t.db(), t.dir()
//   TestDb old(TestDb::kEmpty); buildPreMigrationFile(old.db());
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/db.h"
#include "data/schema.h"

namespace versario {

// An index declared as the game declares it whose rows no longer match its table's: its
// declaration was changed, a row written through the other one, and the game's put back. Only the
// full check finds it.
inline void hiddenStaleIndex(const std::filesystem::path& file) {
    const auto declare = [&](const char* sql) {
        SQLite::Database raw(file.string(), SQLite::OPEN_READWRITE);
        raw.exec("PRAGMA writable_schema = ON");
        SQLite::Statement st(raw, "UPDATE sqlite_master SET sql = ? WHERE name = 'songsOnAlbum'");
        st.bind(1, sql);
        st.exec();
    };
    declare("CREATE INDEX songsOnAlbum ON songs (title)");
    {
        SQLite::Database raw(file.string(), SQLite::OPEN_READWRITE);
        raw.exec("INSERT INTO songs (who, title, album, label, type, album2) VALUES (1, 'Through the other', 4, 0, 1, 0)");
    }
    declare("CREATE INDEX songsOnAlbum ON songs (album)");
}

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "versario-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Tests that take permissions away give them back; this makes sure the folder goes anyway.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A temporary documents folder with data.db open in it, by default with the current schema.
class TestDb {
public:
    enum Contents { kSchema, kEmpty };
    explicit TestDb(Contents contents = kSchema) : db_(std::make_unique<Db>(dbPath().string())) {
        if (contents == kSchema && !createSchema(*db_)) throw std::runtime_error("createSchema failed");
    }
    Db& db() { return *db_; }
    const std::filesystem::path& dir() const { return dir_.path(); }
    std::filesystem::path dbPath() const { return dir_.path() / "data.db"; }
    // Closes the connection (for tests that work on the file itself), and opens it again.
    void close() { db_.reset(); }
    void reopen() { db_ = std::make_unique<Db>(dbPath().string()); }

private:
    TempDir dir_;  // declared first: it must outlive the connection
    std::unique_ptr<Db> db_;
};

// GoogleTest fixture over a fresh TestDb; any database error during the test fails it, unless the
// test says it provokes some (allowDbErrors()).
class DbTest : public ::testing::Test {
protected:
    Db& db() { return t_.db(); }
    TestDb& testDb() { return t_; }
    void allowDbErrors() { allowErrors_ = true; }
    void TearDown() override {
        if (!allowErrors_) {
            EXPECT_EQ(t_.db().errorCount(), 0) << "last database error: " << t_.db().lastError();
        }
    }

private:
    TestDb t_;
    bool allowErrors_ = false;
};

// A minimal career row for slot (every column of data, in order), for tests that need a career to
// exist without going through the new-career rules.
inline void addCareerRow(Db& db, int slot, const std::string& name) {
    db.exec("INSERT INTO data VALUES (?, ?, 'Full Name', 'nick', 'sig', 0, 0, 1, 1, 2015, 1995, 100, 2050, 10, "
            "'Age', 0, 10, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 2, 0, 0, 0)",
            slot, name);
}

// Turns db into a file from before the column additions: the seventeen tables with only the
// columns they were first created with, a first-start game row, two careers (slots 1 and 2), three
// songs (views 5, 70, 0) and two albums. Expects an empty file (TestDb::kEmpty).
inline void buildPreMigrationFile(Db& db) {
    db.exec("CREATE TABLE game (language, tutorial INT, who INT, id INT)");
    db.exec("CREATE TABLE data (who INT, name, fullname, nick, signature, cash INT, followers INT, "
            "popularity INT, week INT, year INT, birth INT, weekpoints INT, deathyear INT, deathWeek INT, "
            "deathreason, crimePoints INT, crimeLimit INT, jail INT, out INT, outWeek INT, sex INT, faceCol INT, "
            "top INT, mouth INT, eyes INT, eyeb INT, eyebCol INT, hair INT, hairCol INT)");
    db.exec("CREATE TABLE songs (who INT, id INTEGER PRIMARY KEY, title, genre, album INT, power INT, "
            "newviews INT, luck INT, feat1, feat1power INT, feat2, feat2power INT, quality INT, released INT, "
            "views INT, month INT, year INT, promo INT, grade)");
    db.exec("CREATE TABLE albums (who INT, id INT, name, released INT, type INT, month INT, year INT, "
            "coverx INT, covery INT, size INT, sales INT, time INT, firstWeek INT, firstMonth INT, promo INT)");
    // The other tables never gained columns: they look as they do today.
    for (const TableDef& t : schemaTables()) {
        if (t.name == "game" || t.name == "data" || t.name == "songs" || t.name == "albums") continue;
        std::string sql = "CREATE TABLE " + std::string(t.name) + " (";
        for (size_t i = 0; i < t.columns.size(); ++i) {
            if (i) sql += ", ";
            sql += std::string(t.columns[i].name) + (t.columns[i].type.empty() ? "" : " ") +
                   std::string(t.columns[i].type);
        }
        db.exec(sql + ")");
    }
    db.exec("INSERT INTO game VALUES ('en', 0, 1, 2)");
    for (int slot : {1, 2})
        db.exec("INSERT INTO data VALUES (?, ?, 'Full', 'nick', 'sig', 500, 20, 3.5, 7, 2012, 1990, 100, 2060, 3, "
                "'Age', 0, 10, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
                slot, slot == 1 ? "Old One" : "Old Two");
    db.exec("INSERT INTO songs VALUES (1, NULL, 'First', 'Trap', 1, 80, 3, 1.25, '-', 1, '-', 1, 40, 1, 5, 3, 2012, "
            "0, '4')");
    db.exec("INSERT INTO songs VALUES (1, NULL, 'Second', 'Rap', 2, 60, 9, 1.5, '-', 1, '-', 1, 40, 1, 70, 4, "
            "2012, 0, '5')");
    db.exec("INSERT INTO songs VALUES (2, NULL, 'Third', 'Rap', 1, 100, 0, 1.1, '-', 1, '-', 1, 40, 0, 0, 0, 0, "
            "0, '2')");
    db.exec("INSERT INTO albums VALUES (1, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)");
    db.exec("INSERT INTO albums VALUES (1, 2, 'Debut', 1, 1, 4, 2012, 0, 0, 0, 120, 3, 50, 0, 0)");
}

// Every table's definition and every row with each value's storage type, in a stable order:
// two dumps are equal exactly when the file's contents are.
inline std::string dumpDatabase(Db& db) {
    std::string out;
    std::vector<std::string> tables;
    db.query("SELECT name, sql, type FROM sqlite_master ORDER BY type, name", [&](SQLite::Statement& st) {
        out += st.getColumn(0).getString() + ": " + st.getColumn(1).getString() + "\n";
        if (st.getColumn(2).getString() == "table") tables.push_back(st.getColumn(0).getString());
    });
    for (const auto& table : tables) {
        // Table names come from sqlite_master itself, never from outside.
        db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid", [&](SQLite::Statement& st) {
            out += table + ":";
            for (int i = 0; i < st.getColumnCount(); ++i) {
                const auto col = st.getColumn(i);
                out += col.isNull() ? std::string(" NULL") : " " + std::to_string(col.getType()) + "/" + col.getString();
            }
            out += "\n";
        });
    }
    return out;
}

}  // namespace versario
