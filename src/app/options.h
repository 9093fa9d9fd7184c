// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace versario {

struct Options {
    bool headless = false;
    std::string dataDir;      // the documents folder; empty: the platform's per-user data folder
    std::optional<uint64_t> seed;
    int width = 640, height = 960;  // headless screen in pixels
    bool adsReady = false;    // headless: whether advertisements are loaded
    std::string script;       // headless: commands from this file (standard input when empty)
    std::string assets;       // the packaged assets folder; empty: found beside the program
    // The photo library the cover picker shows; empty: the player's pictures folder (in the
    // window) or none (headless, where `pick FILE` answers).
    std::string photos;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace versario
