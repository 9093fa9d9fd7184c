// settings.ini reader.
#include "platform/settings.h"

#include <cstdio>
#include <fstream>

namespace versario {

namespace {
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
}  // namespace

AdSettings readAdSettings(const std::string& path) {
    AdSettings s;
    std::ifstream in(path);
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
