// The command line decides between the window and the headless driver.
#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/headless.h"
#include "app/options.h"
#include "app/window.h"

namespace versario {

// Parses the command line and hands the run to the headless driver or the window, whose result
// becomes the exit code. A command line that does not parse gives 2 with the usage on stderr,
// while help that was asked for goes to stdout and gives 0.
int runApp(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "versario: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    // Chosen before the display check, so a scripted run works on Linux with neither variable set.
    if (options->headless) return runHeadless(*options, std::cin);
#if defined(__linux__) && !defined(__ANDROID__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "versario: there is no display to open the window on; run the game without one through the "
                     "headless driver: versario --headless --script FILE\n");
        return 1;
    }
#endif
    return runWindow(*options);
}

}  // namespace versario
