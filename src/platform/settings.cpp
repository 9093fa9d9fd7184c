// settings.ini reader.
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>

namespace versario {

namespace {
// The first kMaxSettingsBytes of the file at path, or "" when it is missing or is not a regular
// file. It is opened without waiting (a FIFO would otherwise hold start-up until someone writes to
// it) and checked after opening, so what is read is the very file that was checked.
std::string readSettingsFile(const std::string& path, bool& cut) {
    cut = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "";
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "settings: %s is not a regular file; it is not read\n", path.c_str());
        ::close(fd);
        return "";
    }
    char buf[4096];
    while (out.size() < kMaxSettingsBytes) {
        const size_t want = std::min(sizeof buf, kMaxSettingsBytes - out.size());
        const ssize_t got = ::read(fd, buf, want);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        out.append(buf, static_cast<size_t>(got));
    }
    if (out.size() == kMaxSettingsBytes) {
        char probe;
        cut = ::read(fd, &probe, 1) == 1;
    }
    ::close(fd);
    if (cut) {
        // The line the limit falls in is not whole: it is dropped rather than read half.
        std::fprintf(stderr, "settings: %s is longer than %zu bytes; the rest is not read\n", path.c_str(),
                     kMaxSettingsBytes);
        const auto lastBreak = out.rfind('\n');
        out.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    return out;
}

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
}  // namespace

AdSettings readAdSettings(const std::string& path) {
    AdSettings s;
    bool cut = false;
    std::string text = readSettingsFile(path, cut);
    // A file saved by an editor that marks UTF-8 starts with a byte-order mark: it is not part of
    // the first line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "settings: %s:%d is not \"key = value\"\n", path.c_str(), number);
            continue;
        }
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "ads.enabled") s.enabled = value != "0" && value != "false" && value != "no" && value != "off";
        else if (key == "ads.app") s.appId = value;
        else if (key == "ads.interstitial") s.interstitialId = value;
        else if (key == "ads.rewarded") s.rewardedId = value;
        else std::fprintf(stderr, "settings: %s:%d: unknown setting %s\n", path.c_str(), number, key.c_str());
    }
    return s;
}

}  // namespace versario
