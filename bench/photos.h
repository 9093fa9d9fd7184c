// Photos for the chooser's benchmark, drawn here: a sky fading into the ground, a few soft discs
// and a camera's grain, as JPEGs of quality 90 the size a phone takes (4000 x 3000). They are made
// once into a cache folder outside the repository and reused.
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

// Photos are drawn from a seeded generator and stored by number, so a benchmark run finds the same
// pictures as the one before. The folder function splits the numbers among threads; each thread
// skips the files that exist, has the missing ones drawn and encoded in memory, and renames them
// into place once fully written. The threads share no picture data, and a photo's seed is its
// number, so the thread count does not change what is drawn.
inline std::string makePhoto(int w, int h, uint32_t seed) {
    // Xorshift never leaves a state of 0; the + 1 lets seed 0 start from 1.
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
        // The blend is 0.5 at the horizon and spans 8% of the height either side: with h = 3000,
        // it runs from 0 at 240 rows above to 1 at 240 below.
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
            // One draw from -6 to 6 shifts all three channels alike, so the grain changes
            // brightness, not hue. The cast comes before the subtraction because unsigned values
            // would wrap below 0.
            const float grain = static_cast<float>(next() % 13) - 6;
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>(std::clamp(px[c] + grain, 0.f, 255.f));
        }
    }
    std::string jpeg;
    encodeJpeg(img, 90, jpeg);
    return jpeg;
}

// A folder of count photos of w x h under the user's cache folder (made on the first call, on
// every core), and its path.
inline std::string photoFolder(int count, int w, int h) {
    const char* home = std::getenv("HOME");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::filesystem::path root = cache && *cache ? std::filesystem::path(cache)
                                                       : std::filesystem::path(home ? home : "/tmp") / ".cache";
    const std::filesystem::path dir =
        root / "versario-bench" / ("photos-" + std::to_string(count) + "-" + std::to_string(w) + "x" + std::to_string(h));
    std::filesystem::create_directories(dir);
    auto name = [&](int i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "IMG_%04d.jpg", i + 1);
        return dir / buf;
    };
    std::vector<std::thread> workers;
    // Half the reported hardware threads, 8 giving 4; the max covers a report of 0 or 1.
    const int threads = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // With 4 threads, thread 1 takes 1, 5, 9 and so on, so no two write the same file.
            for (int i = t; i < count; i += threads) {
                // Only the name is checked: after a change to the drawing, existing photos stay
                // until the folder is deleted.
                if (std::filesystem::exists(name(i))) continue;
                const std::string jpeg = makePhoto(w, h, static_cast<uint32_t>(i + 1));
                const std::filesystem::path part = name(i).string() + ".part";
                if (FILE* f = std::fopen(part.c_str(), "wb")) {
                    const bool ok = std::fwrite(jpeg.data(), 1, jpeg.size(), f) == jpeg.size();
                    // Closing flushes the last bytes and can fail too, so the final name appears
                    // only after both succeed. A leftover .part is overwritten next time.
                    if (std::fclose(f) == 0 && ok) std::filesystem::rename(part, name(i));
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    return dir.string();
}

}  // namespace versario::bench
