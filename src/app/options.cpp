// Command-line parsing.
#include "app/options.h"

#include <charconv>
#include <cstring>

namespace versario {

// Turns the command line into an Options value in one pass from left to right. Each option either
// sets a flag or takes the following argument as its value, and numbers and choices are checked on
// the spot. The first bad argument ends the pass with a message in error and no Options; a
// repeated option keeps its last value.
const char* usageText() {
    return "usage: versario [--data-dir DIR] [--seed N] [--photos DIR]\n"
           "       versario --headless [--data-dir DIR] [--seed N] [--size WxH] [--ads off|ready] [--script FILE]\n"
           "                [--photos DIR]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own i, so the value is not read again as an option. Whatever follows
        // is taken as it stands: "--script --headless" names a script called "--headless".
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--assets") {
            auto v = value("--assets");
            if (!v) return std::nullopt;
            o.assets = *v;
        } else if (a == "--photos") {
            auto v = value("--photos");
            if (!v) return std::nullopt;
            o.photos = *v;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            uint64_t s = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
            // The whole text must be used up: "12ab" stops at 'a' and is refused, as are an empty
            // value, a minus sign and a number too large for 64 bits.
            if (ec != std::errc() || p != v->data() + v->size()) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            const char* s = v->c_str();
            const char* x = std::strchr(s, 'x');
            if (!x) {
                error = "--size needs WIDTHxHEIGHT, for example 640x960";
                return std::nullopt;
            }
            auto r1 = std::from_chars(s, x, w);
            auto r2 = std::from_chars(x + 1, s + v->size(), h);
            // For "640x960" the first number must end exactly at the 'x' and the second at the end
            // of the text, so "640x960x2" fails at its second 'x'. Both limits, 64 and 8192, are
            // themselves accepted.
            if (r1.ec != std::errc() || r2.ec != std::errc() || r1.ptr != x || r2.ptr != s + v->size() || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT between 64 and 8192, for example 640x960";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--ads") {
            auto v = value("--ads");
            if (!v) return std::nullopt;
            if (*v == "off") o.adsReady = false;
            else if (*v == "ready") o.adsReady = true;
            else {
                error = "--ads takes off or ready";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Reached only when every argument was good: --help does not stop the pass, so a bad option
    // after it still fails.
    return o;
}

}  // namespace versario
