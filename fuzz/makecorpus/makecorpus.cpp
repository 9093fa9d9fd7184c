// Writes the seed corpus of the save-file fuzz target: a few tiny files that are not databases, a
// bare header, and small real save files (a fresh one, one with careers, news and history, and one
// from before the column additions), all with 512-byte pages so that they stay small.
//
//   build/fuzz/fuzz/makecorpus fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bigcareer.h"
#include "data/db.h"
#include "data/schema.h"
#include "rules/weekadvance.h"
#include "testdb.h"

namespace fs = std::filesystem;
using namespace versario;

namespace {

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A new file with small pages, for body to fill; then packed.
template <class Body>
void makeDb(const fs::path& p, Body body) {
    fs::remove(p);
    {
        Db db(p.string());
        db.exec("PRAGMA page_size = 512");
        body(db);
        db.exec("VACUUM");
        if (db.errorCount() != 0) {
            std::fprintf(stderr, "makecorpus: %s: %s\n", p.c_str(), db.lastError().c_str());
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecorpus DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    writeBytes(dir / "empty", "");
    writeBytes(dir / "text", "not a save file\n");
    std::string header("SQLite format 3", 16);
    header.resize(100, '\0');
    writeBytes(dir / "header", header);

    makeDb(dir / "fresh.db", [](Db& db) { createSchema(db); });
    makeDb(dir / "career.db", [](Db& db) {
        createSchema(db);
        BigCareerSize size;
        size.songs = 6;
        size.videos = 2;
        size.albums = 1;
        size.weeksOfStats = 3;
        makeBigCareer(db, 2, size, Lang::pl);
        Rng rng(3);
        showBlackScreen(db, 2, Lang::pl, rng);
        db.exec("INSERT INTO news (who, id, message, month, year) VALUES (2, NULL, 'Big Career dead at 70 years', 5, "
                "2020)");
        db.exec("INSERT INTO dataHistory VALUES (1, 'Gone', 'Gone Full', 900, 12, 2031, 40, 2031, 7, 'Age', 3, 4, 1)");
        db.exec("INSERT INTO newsHistory VALUES (1, 3, 'Gone released from prison', '12', 2030)");
        db.exec("INSERT INTO newsHistory VALUES (1, 4, 'Gone dead at 40 years', 7.0, 2031)");
    });
    makeDb(dir / "old.db", [](Db& db) { buildPreMigrationFile(db); });

    // Row mutations of the fuzz target's healthy file ('R', then table, column, row, kind per
    // value; tables in name order, columns in file order, row 255 for every row). A career row of
    // NULLs, and one at the ends of the ranges.
    constexpr char kData = 2, kSongs = 12, kEvery = '\xff';
    const std::string nulls = {'R', kData, 8, kEvery, 0, kData, 9, kEvery, 0, kData, 10, kEvery, 0,
                               kData, 12, kEvery, 0, kData, 13, kEvery, 0, kData, 17, kEvery, 0};
    writeBytes(dir / "rows-null", nulls);
    const std::string extreme = {'R',   kData, 8,  kEvery, 4,  kData,  9,  kEvery, 3,  kData,  21, kEvery, 3,
                                 kData, 22,    kEvery, 2,  kData, 5,      kEvery, 2, kData, 6,      kEvery, 1,
                                 kData, 7,     kEvery, 10, kData, 18,     kEvery, 3, kData, 17,     kEvery, 4,
                                 kSongs, 7,    kEvery, 10, kSongs, 5,     kEvery, 1, kSongs, 12,    kEvery, 11};
    writeBytes(dir / "rows-extreme", extreme);
    // For each table, every number column but the slot at the largest, and at the smallest 64-bit
    // whole number, in every row.
    for (char table = 0; table < static_cast<char>(schemaTables().size()); ++table) {
        for (const char kind : {24, 25}) {
            const std::string rows = {'R', table, 0, kEvery, kind};
            writeBytes(dir / ((kind == 24 ? "rows-max-" : "rows-min-") + std::to_string(table)), rows);
        }
    }
    return 0;
}
