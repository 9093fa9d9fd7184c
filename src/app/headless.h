// The headless driver: the real start-up and scenes without a window, played by a script.
#pragma once

#include <iosfwd>
#include <string>

#include "app/options.h"

namespace versario {

// Runs the script (options.script, or the stream when it is empty). Returns the exit code:
// 0 after the last command, 1 at the first command that fails (with "error: line N: ...").
int runHeadless(const Options& options, std::istream& fallbackInput);

}  // namespace versario
