// Files as the saves tests write and read them: whole files of bytes, and small real JPEGs for
// covers.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/db.h"
#include "platform/picturefile.h"

namespace versario::carryfiles {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A real JPEG of side x side in one colour.
inline std::string jpeg(int side, uint8_t shade) {
    RgbImage image;
    image.width = image.height = side;
    image.pixels.assign(static_cast<size_t>(side * side * 3), shade);
    std::string out;
    EXPECT_TRUE(encodeJpeg(image, 85, out));
    return out;
}

// Leaves a hot journal beside dir's data.db, as a game killed in the middle of a write does: a
// child spills an uncommitted write into the file and ends without a word.
inline void leaveStaleJournal(const std::filesystem::path& dir) {
    const pid_t child = fork();
    if (child == 0) {
        Db db((dir / "data.db").string());
        db.exec("PRAGMA cache_size = 1");
        db.exec("BEGIN");
        for (int i = 0; i < 200; ++i) db.exec("INSERT INTO news (who, message) VALUES (1, ?)", std::string(500, 'n'));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace versario::carryfiles
