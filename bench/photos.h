// Photos for the chooser's benchmark, drawn here: a sky fading into the ground, a few soft discs
// and a camera's grain, as JPEGs of quality 90 the size a phone takes (4000 x 3000). They are made
// once into a cache folder outside the repository and reused. Camera photos also carry what a
// phone camera writes before the picture: an EXIF block with the orientation (every fourth stored
// sideways, 6) and a 160 x 120 preview.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/picturefile.h"

namespace versario::bench {

inline RgbImage drawPhoto(int w, int h, uint32_t seed) {
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    auto unit = [&] { return (next() & 0xFFFF) / 65535.f; };
    const float sky[3] = {unit() * 120 + 60, unit() * 120 + 80, unit() * 80 + 170};
    const float ground[3] = {unit() * 90 + 40, unit() * 100 + 50, unit() * 60 + 20};
    const float horizon = h * (0.45f + unit() * 0.2f);
    struct Disc {
        float x, y, r, c[3];
    };
    std::vector<Disc> discs(5 + next() % 4);
    for (Disc& d : discs) d = {unit() * w, unit() * h, (0.05f + unit() * 0.15f) * h, {unit() * 255, unit() * 255, unit() * 255}};
    RgbImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const float t = std::clamp((y - horizon) / (h * 0.08f) * 0.5f + 0.5f, 0.f, 1.f);
        float base[3];
        for (int c = 0; c < 3; ++c) base[c] = sky[c] * (1 - t) + ground[c] * t - (y < horizon ? y * 40.f / h : 0);
        uint8_t* row = img.pixels.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            float px[3] = {base[0], base[1], base[2]};
            for (const Disc& d : discs) {
                const float dx = x - d.x, dy = y - d.y, r2 = d.r * d.r, q = dx * dx + dy * dy;
                if (q < r2) {
                    const float a = 1 - q / r2;
                    for (int c = 0; c < 3; ++c) px[c] += (d.c[c] - px[c]) * a * 0.8f;
                }
            }
            const float grain = static_cast<float>(next() % 13) - 6;
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>(std::clamp(px[c] + grain, 0.f, 255.f));
        }
    }
    return img;
}

inline std::string makePhoto(int w, int h, uint32_t seed) {
    std::string jpeg;
    encodeJpeg(drawPhoto(w, h, seed), 90, jpeg);
    return jpeg;
}

// The picture shrunk to w x h by averaging.
inline RgbImage shrink(const RgbImage& img, int w, int h) {
    RgbImage out;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = x * img.width / w, x1 = (x + 1) * img.width / w;
            const int y0 = y * img.height / h, y1 = (y + 1) * img.height / h;
            uint64_t sum[3] = {0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += img.pixels[(static_cast<size_t>(sy) * img.width + sx) * 3 + c];
            for (int c = 0; c < 3; ++c)
                out.pixels[(static_cast<size_t>(y) * w + x) * 3 + c] = static_cast<uint8_t>(n ? sum[c] / n : 0);
        }
    return out;
}

// A camera's photo: the JPEG with an "Exif" APP1 right after its start, holding the orientation
// and (in its second directory) a 160 x 120 JPEG preview.
inline std::string makeCameraPhoto(int w, int h, uint32_t seed) {
    const RgbImage img = drawPhoto(w, h, seed);
    std::string photo, preview;
    encodeJpeg(img, 90, photo);
    encodeJpeg(shrink(img, 160, 120), 80, preview);
    std::string t = "II";
    auto u16 = [&](uint32_t v) { t += {static_cast<char>(v & 255), static_cast<char>(v >> 8)}; };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u16(42);
    u32(8);
    u16(1);  // the first directory: the orientation
    u16(0x0112), u16(3), u32(1), u16(seed % 4 == 0 ? 6 : 1), u16(0);
    u32(26);
    u16(2);  // the second: its preview, right after it
    u16(0x0201), u16(4), u32(1), u32(56);
    u16(0x0202), u16(4), u32(1), u32(static_cast<uint32_t>(preview.size()));
    u32(0);
    const std::string app1 = std::string("Exif\0\0", 6) + t + preview;
    const size_t len = app1.size() + 2;
    return photo.substr(0, 2) + "\xff\xe1" + std::string{static_cast<char>(len >> 8), static_cast<char>(len & 255)} +
           app1 + photo.substr(2);
}

// A folder of count photos of w x h under the user's cache folder (made on the first call, on
// every core), and its path.
inline std::string photoFolder(int count, int w, int h, bool camera = false) {
    const char* home = std::getenv("HOME");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::filesystem::path root = cache && *cache ? std::filesystem::path(cache)
                                                       : std::filesystem::path(home ? home : "/tmp") / ".cache";
    const std::filesystem::path dir =
        root / "versario-bench" /
        ((camera ? "camera-" : "photos-") + std::to_string(count) + "-" + std::to_string(w) + "x" + std::to_string(h));
    std::filesystem::create_directories(dir);
    auto name = [&](int i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "IMG_%04d.jpg", i + 1);
        return dir / buf;
    };
    std::vector<std::thread> workers;
    const int threads = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t; i < count; i += threads) {
                if (std::filesystem::exists(name(i))) continue;
                const std::string jpeg = camera ? makeCameraPhoto(w, h, static_cast<uint32_t>(i + 1))
                                                : makePhoto(w, h, static_cast<uint32_t>(i + 1));
                const std::filesystem::path part = name(i).string() + ".part";
                if (FILE* f = std::fopen(part.c_str(), "wb")) {
                    const bool ok = std::fwrite(jpeg.data(), 1, jpeg.size(), f) == jpeg.size();
                    if (std::fclose(f) == 0 && ok) std::filesystem::rename(part, name(i));
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    return dir.string();
}

}  // namespace versario::bench
