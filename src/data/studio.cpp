// The equipment tables of the home studio.
#include "data/studio.h"

#include <algorithm>

namespace versario {

namespace {

// A level is a row's position plus one: SMM-205 at index 1 is level 2 and VM1S at index 12 is
// level 13. Moving or inserting a row changes what a level number kept in `studio` stands for, so
// new rows belong at the end.
constexpr EquipmentLevel kMicro[] = {
    {"", 0, 0},           {"SMM-205", 20, 8},    {"Soonhua", 65, 16},     {"Snowball Ice", 155, 24},
    {"Yeti Nano", 290, 32}, {"Yeti", 520, 40},   {"Super 55", 850, 48},   {"RE-20", 1300, 56},
    {"TLM 102", 2400, 64}, {"C-100", 4100, 72},  {"TLM 67", 6800, 80},    {"U-47 FET", 9500, 88},
    {"VM1S", 14750, 100},
};

// Nine rows, so this slot ends at level 9. The last row of each of the five tables has the value
// 100.
constexpr EquipmentLevel kMonitors[] = {
    {"", 0, 0},          {"Mackie", 90, 12},        {"1C-BK", 240, 24}, {"Eris E3", 550, 36},
    {"RP5 G3", 990, 48}, {"RP7 G4", 1720, 60},      {"Sceptre S6", 3550, 72},
    {"A8X", 6750, 86},   {"8050B", 11050, 100},
};

constexpr EquipmentLevel kAdapt[] = {
    {"", 0, 0},           {"Foam 1", 60, 19}, {"Foam 2", 220, 36},     {"Panels", 550, 51},
    {"Difussor 1", 920, 65}, {"Wood", 2590, 79}, {"Bass Trap", 4780, 89}, {"Diffusor 2", 8200, 100},
};

constexpr EquipmentLevel kSoft[] = {
    {"", 0, 0},              {"DAW", 150, 25},        {"Plugins 1", 420, 41},  {"DrumKits 1", 800, 53},
    {"DrumKits 2", 1420, 68}, {"Plugins 2", 2590, 74}, {"DrumKits 3", 4380, 87}, {"Plugins 3", 7500, 100},
};

// The separator inside the computer names is U+2219 with a blank on each side.
constexpr EquipmentLevel kLaptop[] = {
    {"", 0, 0},
    {"Celeron \u2219 512MB \u2219 40GB", 120, 6},
    {"Celeron \u2219 512MB \u2219 80GB", 400, 9},
    {"i3 \u2219 1GB \u2219 80GB", 700, 14},
    {"i3 \u2219 1GB \u2219 100GB", 1020, 17},
    {"i5 \u2219 2GB \u2219 100GB", 1590, 25},
    {"i5 \u2219 2GB \u2219 120GB", 2280, 29},
    {"i5 \u2219 3GB \u2219 250GB", 2900, 36},
    {"i5 \u2219 3GB \u2219 320GB", 3490, 41},
    {"i7 \u2219 4GB \u2219 320GB", 4500, 48},
    {"i7 \u2219 4GB \u2219 500GB", 5920, 53},
    {"i7 \u2219 8GB \u2219 500GB", 7000, 65},
    {"i9 \u2219 8GB \u2219 500GB", 7900, 73},
    {"i9 \u2219 16GB \u2219 500GB", 9550, 80},
    {"i9 \u2219 16GB \u2219 1TB", 11050, 85},
    {"i9 \u2219 32GB \u2219 1TB", 14900, 92},
    {"i9 \u2219 64GB \u2219 2TB", 18500, 100},
};

// Rows follow the order of the Equipment enum, because equipmentName uses the slot's number as the
// row: Equipment::soft is 3 and picks the "No Software" row. Reordering one without the other
// gives a slot another slot's text.
const TextTable kNoneNames("studio-none", {
    {"No Microphone", "Brak mikrofonu", "Kein Mikrofon", "Sin micrófono", "Pas de micro"},
    {"No Monitors", "Brak monitorów", "Keine Monitore", "Sin monitores", "Pas d'enceintes"},
    {"No Adaptation", "Brak adaptacji", "Keine Akustik", "Sin acondicionar", "Pas de traitement"},
    {"No Software", "Brak programów", "Keine Software", "Sin software", "Pas de logiciel"},
    {"No Laptop", "Brak laptopa", "Kein Laptop", "Sin portátil", "Pas d'ordinateur"},
});

}  // namespace

// The spans point at constant tables with static storage, so callers may keep them for the whole
// run.
std::span<const EquipmentLevel> equipmentLevels(Equipment slot) {
    switch (slot) {
        case Equipment::micro: return kMicro;
        case Equipment::monitors: return kMonitors;
        case Equipment::adapt: return kAdapt;
        case Equipment::soft: return kSoft;
        case Equipment::laptop: return kLaptop;
    }
    // Reached only by a number cast to Equipment that names no slot; it reads as the microphone
    // slot, as in equipmentColumn and equipmentPicture.
    return kMicro;
}

// Levels count from 1, so the size of the table is also its highest level: 13 for micro, 17 for
// laptop.
int topLevel(Equipment slot) { return static_cast<int>(equipmentLevels(slot).size()); }

const EquipmentLevel& equipmentLevel(Equipment slot, int level) {
    const auto levels = equipmentLevels(slot);
    // Clamped first, then shifted to an index, so 0 and negative levels give index 0 and micro
    // level 20 becomes 13, index 12. The index stays inside the table because no table is empty.
    const int i = std::clamp(level, 1, static_cast<int>(levels.size())) - 1;
    return levels[static_cast<size_t>(i)];
}

std::string equipmentName(Equipment slot, int level, Lang lang) {
    // Going through equipmentLevel means a level of 0 or below also gets the "none" text, and one
    // above the top gets the top product's name.
    const EquipmentLevel& l = equipmentLevel(slot, level);
    if (l.name.empty()) return kNoneNames.get(lang, static_cast<size_t>(slot));
    return std::string(l.name);
}

std::string_view equipmentColumn(Equipment slot) {
    switch (slot) {
        case Equipment::micro: return "micro";
        case Equipment::monitors: return "monitors";
        case Equipment::adapt: return "adapt";
        case Equipment::soft: return "soft";
        case Equipment::laptop: return "laptop";
    }
    return "micro";
}

std::string equipmentPicture(Equipment slot, int level) {
    // Clamped the same way as in equipmentLevel, so name and picture agree: monitors at level 12
    // gives "images/monitor-9.jpg".
    const int shown = std::clamp(level, 1, topLevel(slot));
    const char* prefix = "images/micro-";
    const char* ending = ".jpg";
    switch (slot) {
        case Equipment::micro: prefix = "images/micro-"; break;
        case Equipment::monitors: prefix = "images/monitor-"; break;
        case Equipment::adapt: prefix = "images/adapt-"; break;
        // Software pictures are the one set that ends in .png; the other slots keep the .jpg set
        // above.
        case Equipment::soft: prefix = "images/soft-"; ending = ".png"; break;
        case Equipment::laptop: prefix = "images/laptop-"; break;
    }
    return prefix + std::to_string(shown) + ending;
}

const TextTable& equipmentNoneNames() { return kNoneNames; }

}  // namespace versario
