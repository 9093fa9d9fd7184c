// Plays a script through the real binary, headless, and collects what it printed and its exit
// code: the way outside checks drive the game.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testdb.h"

namespace versario {

struct Played {
    int code = -1;
    std::string out, err;
};

// Runs `versario --headless --data-dir docs EXTRA --script FILE` on the script; the script and the
// standard-error log live in a scratch folder of their own (docs may be a folder that cannot exist).
// With fromStdin the script comes on standard input instead of --script.
inline Played playScript(const std::filesystem::path& docs, const std::string& script, const std::string& extra = "",
                         bool fromStdin = false) {
    static TempDir scratch;
    static int runs = 0;
    ++runs;
    const auto scriptFile = scratch.path() / ("script" + std::to_string(runs) + ".txt");
    const auto errFile = scratch.path() / ("stderr" + std::to_string(runs) + ".txt");
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + VERSARIO_BINARY +
                            " --headless --data-dir '" + docs.string() + "' " + extra +
                            (fromStdin ? " < '" : " --script '") + scriptFile.string() + "' 2> '" +
                            errFile.string() + "'";
    Played r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
}

// The opening of most plays: a new career in slot 1 as the form offers it, from the welcome screen
// to the first week's home screen.
inline const std::string kNewCareerScript = "tap #play\ntap #slot-1\ntap #start\ntap #continue\ntap #accept\n";
// The career of slot 1 from the welcome screen to its music tab.
inline const std::string kToMusicTabScript = "tap #play\ntap #slot-1\nwait 400\ntap #tab-third\n";

}  // namespace versario
