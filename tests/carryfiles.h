// Files as the saves tests write and read them: whole files of bytes, and small real JPEGs for
// covers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace versario::carryfiles
