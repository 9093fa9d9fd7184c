// The four genres and their rosters of guest artists the player can pay to feature on a song.
//
// A genre's text is what the pickers show and what `genre` of `songs` stores, in every language.
// Each roster starts with the empty choice "-" (price 0) and then lists its artists cheapest first;
// an artist's power tier rises with the price and gives a song the feat power 1 + tier x 0.1. The
// empty choice has tier 0, except in Latin Trap, where a song without a guest still gets tier 1 in
// each empty slot. Some artists stand in two genres, with the same price and tier in both.
// Song creation and song editing read exactly these tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace versario {

struct RosterRow {
    std::string_view name;  // as shown and as stored in feat1 / feat2 of songs
    int64_t price;          // whole dollars, paid at recording or editing
    int tier;               // power tier 0..17
};

// The empty choice of a featured-artist slot.
inline constexpr std::string_view kNoFeat = "-";

// A row's feat power, as stored in feat1power / feat2power of songs.
constexpr double featPower(int tier) { return (10 + tier) / 10.0; }

// clang-format off
inline constexpr std::array<RosterRow, 148> kRapRoster = {{
    {"-", 0, 0},
    {"Quill Marlowe", 110, 1},
    {"Dusty Almanac", 190, 1},
    {"Verse Kettle", 270, 1},
    {"MC Tumbleweed", 360, 1},
    {"Oblique Theo", 440, 1},
    {"Paperkite Poet", 520, 1},
    {"Fenwick Rhymes", 600, 1},
    {"Loam & Lantern", 690, 1},
    {"Kid Ledger", 770, 1},
    {"Saffron Dialect", 850, 1},
    {"Brixton Oakes", 1'000, 2},
    {"Tomes Tha Scribe", 1'300, 2},
    {"Cadence Rowe", 1'600, 2},
    {"Mellow Dorado", 2'000, 2},
    {"Odd Sonnet", 2'300, 2},
    {"Kid Kerosene", 2'300, 2},
    {"Reel Bishop", 2'600, 2},
    {"J. Whitlock", 3'000, 2},
    {"Coda Vance", 3'300, 2},
    {"Ink Meridian", 3'600, 2},
    {"Skyy Nolan", 3'700, 2},
    {"Professor Grain", 3'900, 2},
    {"Hollis Keys", 4'200, 2},
    {"Deacon Lyle", 4'600, 2},
    {"Murmur Stacks", 4'900, 2},
    {"Sable Cartographer", 5'000, 3},
    {"Rhyme Alchemy", 6'200, 3},
    {"Pesos Pete", 6'200, 3},
    {"Tess Fable", 7'400, 3},
    {"Avery Thistle", 8'600, 3},
    {"Lo-Key Lorenzo", 8'800, 3},
    {"Nimbus Wax", 9'800, 3},
    {"Orrin Blackwood", 10'000, 4},
    {"Lyric Monsoon", 11'000, 4},
    {"Dex Parable", 12'000, 4},
    {"Marquis Lowell", 12'500, 4},
    {"Big Tenor", 12'500, 4},
    {"Ellison Drift", 13'500, 4},
    {"Tha Archivist", 14'500, 4},
    {"Jovan Reyes-Hale", 15'500, 4},
    {"Dolo Dane", 16'000, 4},
    {"Crate Digga Slim", 16'500, 4},
    {"Bluestone Poet", 17'000, 4},
    {"Ramona Cipher", 18'000, 4},
    {"Kwame Ostrander", 19'000, 4},
    {"Big Chalk", 22'000, 5},
    {"Soren Vale", 25'000, 5},
    {"Marco $tax", 27'500, 5},
    {"Hexagon Jones", 28'000, 5},
    {"Vinyl Prophet", 31'000, 5},
    {"Milo Greaves", 33'500, 5},
    {"Jay Ventura", 34'000, 5},
    {"Nia Brightwater", 36'500, 5},
    {"Tavi Lumen", 39'500, 5},
    {"Dre'Von Hale", 40'000, 6},
    {"Mace, The Tailor", 40'000, 6},
    {"Thelonious Crane", 41'000, 6},
    {"K.O. Wordsmith", 43'000, 6},
    {"Booker Flint", 44'000, 6},
    {"Tre Mercury", 45'000, 6},
    {"Reverend Reverb", 46'000, 6},
    {"Adisa Lowe", 47'000, 6},
    {"Casper Muldoon", 49'000, 6},
    {"Lord Paragraph", 50'000, 6},
    {"Sunday Prism", 52'000, 6},
    {"Shawn Saturn", 52'000, 6},
    {"Ezra Goldtooth", 53'000, 6},
    {"Quincy Vellum", 55'000, 6},
    {"Malik Evermore", 56'000, 6},
    {"Mateo Verso", 56'000, 6},
    {"Rook & Raven", 58'000, 6},
    {"Jericho Pines", 59'000, 6},
    {"Solomon Dusk", 61'000, 6},
    {"Dom Vicious", 61'000, 6},
    {"Halcyon Bars", 62'000, 6},
    {"Uncle Metaphor", 64'000, 6},
    {"Lenox Avenue Kid", 65'000, 6},
    {"Zora Quartz", 67'000, 6},
    {"Percival Wax", 70'000, 7},
    {"Clement Stone", 73'000, 7},
    {"Roscoe Verbal", 76'000, 7},
    {"Lyle 'Lyricist' Dunbar", 78'000, 7},
    {"Kazz Kingdom", 78'000, 7},
    {"Obsidian Ode", 81'000, 7},
    {"Tariq Solace", 84'000, 7},
    {"Emmett Shade", 87'000, 7},
    {"Juno Blackletter", 90'000, 7},
    {"Mekhi Rush", 91'000, 7},
    {"Mosaic Malone", 92'000, 7},
    {"Nautical Nate", 95'000, 7},
    {"Horatio Heat", 98'000, 7},
    {"Darius Wren", 100'000, 8},
    {"Calloway Kane", 104'000, 8},
    {"Ignatius Flow", 107'000, 8},
    {"Kairo Bellamy", 111'000, 8},
    {"Saint Calico", 112'000, 8},
    {"Atlas Oduya", 114'000, 8},
    {"Sterling Noir", 118'000, 8},
    {"Marlon Quest", 121'000, 8},
    {"Orion Fairweather", 125'000, 8},
    {"Baron Von Bars", 128'000, 8},
    {"Cyrus Lamont", 132'000, 8},
    {"Jules Havoc", 134'000, 8},
    {"Zeke Holloway", 135'000, 8},
    {"Delphine Verse", 139'000, 8},
    {"Rafa Rima", 141'000, 8},
    {"Grady Mystique", 142'000, 8},
    {"Thaddeus Ray", 146'000, 8},
    {"Kenji Starling", 150'000, 9},
    {"Jaxon Mercer", 156'000, 9},
    {"Rocky Ruckus", 158'000, 9},
    {"Ambrose Gold", 161'000, 9},
    {"Khalil Monarch", 167'000, 9},
    {"Dominic Vesper", 172'000, 9},
    {"Nico Vandal", 172'000, 9},
    {"Lazarus Heights", 178'000, 9},
    {"Imani Solstice", 184'000, 9},
    {"Bishop Bling", 188'000, 9},
    {"Boone Carver", 189'000, 9},
    {"Rashad Everest", 195'000, 9},
    {"Augustus Blaze", 200'000, 10},
    {"Celestine Marsh", 215'000, 10},
    {"Dutch Royale", 225'000, 10},
    {"Marcus Obelisk", 230'000, 10},
    {"Fitzgerald Rain", 245'000, 10},
    {"King Cartwright", 250'000, 11},
    {"Nasir Goldleaf", 260'000, 11},
    {"Theo Paramount", 270'000, 11},
    {"Grand Larceny", 270'000, 11},
    {"Valentina Vox", 280'000, 11},
    {"Desmond Crown", 290'000, 11},
    {"Elijah Summit", 300'000, 12},
    {"Magnus Dray", 315'000, 12},
    {"Capitán Prosa", 322'000, 12},
    {"Ozzie Kingsley", 330'000, 12},
    {"Lucien Atlas", 345'000, 12},
    {"The Grand Architect", 350'000, 13},
    {"Maximilian Stroud", 370'000, 13},
    {"Jedidiah Mose", 390'000, 13},
    {"Sovereign Soul", 400'000, 14},
    {"Cornelius Thorne", 430'000, 14},
    {"Emperor Sage", 450'000, 15},
    {"Noble Ransom", 470'000, 15},
    {"Legend Larkspur", 520'000, 16},
    {"Apollo Westbrook", 545'000, 16},
    {"Titan Oyelaran", 570'000, 16},
    {"Zion Everhart", 650'000, 17},
}};

inline constexpr std::array<RosterRow, 127> kTrapRoster = {{
    {"-", 0, 0},
    {"Lil Pocketlint", 200, 1},
    {"Yung Gravel", 400, 1},
    {"lil bandaid", 600, 1},
    {"Baby Sprinkz", 830, 1},
    {"Lil Quarterback", 1'100, 2},
    {"Yung Tofu", 1'200, 2},
    {"Drip Pastel", 1'400, 2},
    {"Sippy Capone", 1'700, 2},
    {"Yung Morgue", 1'800, 2},
    {"Kid Kerosene", 2'300, 2},
    {"$lime Cadet", 2'900, 2},
    {"Baby Brickz", 3'000, 2},
    {"Lil Fennec", 3'200, 2},
    {"Skyy Nolan", 3'700, 2},
    {"Trappy Gilmore", 3'800, 2},
    {"Sadkidd $ilver", 4'200, 2},
    {"Yung Ravioli", 4'300, 2},
    {"Pesos Pete", 6'200, 3},
    {"Lil Dollarwave", 7'400, 3},
    {"Smokey 2Times", 8'000, 3},
    {"Frosty Ledge", 8'300, 3},
    {"Lil Ziplock", 8'400, 3},
    {"Lo-Key Lorenzo", 8'800, 3},
    {"Glock Gnome", 9'300, 3},
    {"Big Scooter", 9'600, 3},
    {"Yung Orbit", 9'600, 3},
    {"Lil Bezel", 11'000, 4},
    {"Kash Kobra", 11'500, 4},
    {"Lil Sarcophagus", 11'500, 4},
    {"Skrrt Daddy", 12'500, 4},
    {"Big Tenor", 12'500, 4},
    {"Yung Pharaoh", 13'000, 4},
    {"Baby Vortex", 13'000, 4},
    {"Lil Mooncake", 14'000, 4},
    {"Ice Barracuda", 14'500, 4},
    {"Juggy Jones", 16'000, 4},
    {"Dolo Dane", 16'000, 4},
    {"Glitter Grave", 17'500, 4},
    {"Sauce Pilot", 18'000, 4},
    {"Zombie Zay", 24'500, 5},
    {"Lil Tundra", 25'000, 5},
    {"2Fast Tyquan", 26'000, 5},
    {"Marco $tax", 27'500, 5},
    {"Yung Marsupial", 29'000, 5},
    {"Lil Tombstone", 31'000, 5},
    {"Bando Benji", 31'500, 5},
    {"Ca$h Orchid", 32'500, 5},
    {"Jay Ventura", 34'000, 5},
    {"Lil Hologram", 36'000, 5},
    {"Lil Chacal", 36'500, 5},
    {"Drippy McQueen", 40'000, 5},
    {"Yung Sequoia", 43'000, 6},
    {"Lil Kumquat", 44'000, 6},
    {"Baby Stiletto", 44'000, 6},
    {"Tre Mercury", 45'000, 6},
    {"Yung Bandolero", 49'000, 6},
    {"Money Mothra", 52'000, 6},
    {"Shawn Saturn", 52'000, 6},
    {"Skeemo Blu", 54'000, 6},
    {"Lil Gondola", 57'000, 6},
    {"Trap Tarantula", 58'000, 6},
    {"Zay Millions", 59'000, 6},
    {"Yung Sprocket", 59'000, 6},
    {"Dom Vicious", 61'000, 6},
    {"Lil Snowglobe", 62'000, 6},
    {"Sleazy Lambo", 62'000, 6},
    {"Rocko Ritz", 65'000, 6},
    {"Lil Chandelier", 71'000, 7},
    {"Yung Emerald", 77'000, 7},
    {"Big Dinero", 77'000, 7},
    {"Kazz Kingdom", 78'000, 7},
    {"Nino Brrr", 80'000, 7},
    {"Lil Jetski", 87'000, 7},
    {"Stacks Malone", 90'000, 7},
    {"Mekhi Rush", 91'000, 7},
    {"Goon Galaxy", 97'000, 7},
    {"Lil Avalanche", 107'000, 8},
    {"Saint Calico", 112'000, 8},
    {"Yung Diamondback", 113'000, 8},
    {"Baby Bentley Blue", 113'000, 8},
    {"Tay 9Lives", 115'000, 8},
    {"Lil Marigold", 116'000, 8},
    {"Hex $ilva", 121'000, 8},
    {"Slimey Stallone", 123'000, 8},
    {"Jules Havoc", 134'000, 8},
    {"Lil Comet", 135'000, 8},
    {"Big Frost 808", 137'000, 8},
    {"Kilo Kaleidoscope", 140'000, 8},
    {"Trill Tobias", 142'000, 8},
    {"Lil Skyscraper", 156'000, 9},
    {"Rocky Ruckus", 158'000, 9},
    {"Yung Bullion", 159'000, 9},
    {"Chopper Shawty", 160'000, 9},
    {"Lil Wavecap", 163'000, 9},
    {"Guapo Gatsby", 164'000, 9},
    {"Nico Vandal", 172'000, 9},
    {"Lil Ferrari Fresh", 175'000, 9},
    {"Yung Monsoon", 180'000, 9},
    {"Rey Ca$hé", 181'000, 9},
    {"Bleu Mink", 182'000, 9},
    {"Rarri Rocket", 182'000, 9},
    {"Lil Platinum Pete", 184'000, 9},
    {"Zoomy Zoe", 187'000, 9},
    {"Bishop Bling", 188'000, 9},
    {"Baby Croc", 193'000, 9},
    {"Dutch Royale", 225'000, 10},
    {"Lil Colossus", 230'000, 10},
    {"Yung Sapphire", 235'000, 10},
    {"Slatt Sinatra", 240'000, 10},
    {"Big Carats", 240'000, 10},
    {"Lil Meteor", 255'000, 11},
    {"Bebo Lujo", 258'000, 11},
    {"Grand Larceny", 270'000, 11},
    {"Yung Ozone", 280'000, 11},
    {"Darío Mil", 284'000, 11},
    {"Lil Empire", 325'000, 12},
    {"Yung Tycoon", 330'000, 12},
    {"Opal Gunna", 330'000, 12},
    {"Kingpin Kato", 335'000, 12},
    {"Lil Galaxy Prince", 355'000, 13},
    {"Yung Zeus", 425'000, 14},
    {"Lil Titanium", 460'000, 15},
    {"Yung Majesty", 460'000, 15},
    {"Baby Olympus", 460'000, 15},
    {"Sixty Million Mo", 465'000, 15},
    {"Lil Infinity", 520'000, 16},
}};

inline constexpr std::array<RosterRow, 57> kEmoRoster = {{
    {"-", 0, 0},
    {"ghostpetal", 350, 1},
    {"sadboy static", 540, 1},
    {"lil bandaid", 600, 1},
    {"lil cobweb", 700, 1},
    {"Yung Morgue", 1'800, 2},
    {"velvet coffin", 1'900, 2},
    {"xo moth", 2'200, 2},
    {"nightlight nolan", 2'300, 2},
    {"bleach daisy", 3'200, 2},
    {"lil rainsleeve", 3'500, 2},
    {"cold.cereal", 3'500, 2},
    {"teardrop tommy", 3'700, 2},
    {"wilt", 3'900, 2},
    {"Sadkidd $ilver", 4'200, 2},
    {"hollow juno", 7'200, 3},
    {"candle$moke", 7'400, 3},
    {"lil epitaph", 7'700, 3},
    {"bruise.gardn", 8'000, 3},
    {"Lil Sarcophagus", 11'500, 4},
    {"frostbitten", 14'500, 4},
    {"lil séance", 16'000, 4},
    {"midnight marrow", 17'500, 4},
    {"Glitter Grave", 17'500, 4},
    {"skatepark saint", 18'000, 4},
    {"gloomboy gabe", 18'500, 4},
    {"ashtray angel", 24'500, 5},
    {"Zombie Zay", 24'500, 5},
    {"cryo kid", 25'000, 5},
    {"lil vigil", 26'000, 5},
    {"poison ivy lane", 28'000, 5},
    {"dead letter dex", 29'000, 5},
    {"neon casket", 29'500, 5},
    {"Lil Tombstone", 31'000, 5},
    {"dim.sleep", 33'000, 5},
    {"hearse melody", 47'000, 6},
    {"lil nocturne", 58'000, 6},
    {"shiver", 62'000, 6},
    {"razorpetal", 66'000, 6},
    {"Coffin Club Kid", 72'000, 7},
    {"lil requiem", 83'000, 7},
    {"Gravedigger Gio", 109'000, 8},
    {"lil hemlock", 110'000, 8},
    {"Elegy", 110'000, 8},
    {"Hex $ilva", 121'000, 8},
    {"Vanta Boy", 128'000, 8},
    {"sorrowmoon", 135'000, 8},
    {"Blackmarket Heart", 192'000, 9},
    {"lil wraith", 205'000, 10},
    {"Cemetery Jet", 215'000, 10},
    {"Nox Ardent", 220'000, 10},
    {"Phantom Rue", 305'000, 12},
    {"lil eclipse", 335'000, 12},
    {"Saint Sorrow", 455'000, 15},
    {"Ravenwood", 460'000, 15},
    {"13 Tears", 460'000, 15},
    {"Eternal Dusk", 535'000, 16},
}};

inline constexpr std::array<RosterRow, 21> kLatinRoster = {{
    {"-", 0, 1},
    {"Nené Fuego", 14'000, 4},
    {"Yeremi Caos", 24'000, 5},
    {"La Niña Jade", 26'000, 5},
    {"Lil Chacal", 36'500, 5},
    {"Brayan Lúcido", 45'000, 6},
    {"El Peligro", 48'000, 6},
    {"Yung Bandolero", 49'000, 6},
    {"Mateo Verso", 56'000, 6},
    {"Jhonny Dinero", 74'000, 7},
    {"Rafa Rima", 141'000, 8},
    {"Rey Ca$hé", 181'000, 9},
    {"Dayán Oro", 193'000, 9},
    {"Kiko Candela", 230'000, 10},
    {"Bebo Lujo", 258'000, 11},
    {"La Reina Perla", 275'000, 11},
    {"Darío Mil", 284'000, 11},
    {"Capitán Prosa", 322'000, 12},
    {"El Jefe Sombra", 415'000, 14},
    {"Santi Relámpago", 415'000, 14},
    {"El Profeta Real", 450'000, 15},
}};

// clang-format on

struct Genre {
    std::string_view name;
    std::span<const RosterRow> roster;
};

inline constexpr int kGenreCount = 4;
inline constexpr int kLatinTrap = 4;

// Genre number i + 1 is row i: the position is what the genre picker steps through.
inline constexpr std::array<Genre, kGenreCount> kGenres = {{
    {"Rap / Alternative Hip Hop", kRapRoster},
    {"Trap / Mumble Rap", kTrapRoster},
    {"Emo Rap / Punk Rap", kEmoRoster},
    {"Latin Trap", kLatinRoster},
}};

// The genre with that number; a number outside 1 to 4 (a damaged value) reads as genre 1.
constexpr const Genre& genreAt(int number) {
    return kGenres[number >= 1 && number <= kGenreCount ? static_cast<size_t>(number - 1) : 0];
}

// The number of the first genre whose text is exactly name, or 0 when none is.
constexpr int genreNumber(std::string_view name) {
    for (int i = 0; i < kGenreCount; ++i)
        if (kGenres[static_cast<size_t>(i)].name == name) return i + 1;
    return 0;
}

// The roster a screen is showing: the song-creation screen loads a genre's roster when it opens and
// again whenever its genre picker moves; the pickers' positions are the caller's to reset.
// Positions are 1-based, as the players see them: position 1 is always "-".
class CurrentRoster {
  public:
    constexpr explicit CurrentRoster(int genre = 1) { ChangeGenre(genre); }

    // Makes the genre's roster the current one, replacing the previous.
    constexpr void ChangeGenre(int genre) {
        genre_ = genreNumber(genreAt(genre).name);
        rows_ = genreAt(genre).roster;
    }

    constexpr int genre() const { return genre_; }
    constexpr int size() const { return static_cast<int>(rows_.size()); }
    // The row at a position; a position outside the roster reads as row 1, the empty choice.
    constexpr const RosterRow& row(int position) const {
        return rows_[position >= 1 && position <= size() ? static_cast<size_t>(position - 1) : 0];
    }
    // Every row's name in position order, "-" first: what a guest picker offers.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int pos = 1; pos <= size(); ++pos) out.emplace_back(row(pos).name);
        return out;
    }
    // The position of the first row named exactly name, or 0 when the roster has none (a song
    // written with a different roster).
    constexpr int positionOf(std::string_view name) const {
        for (int i = 0; i < size(); ++i)
            if (rows_[static_cast<size_t>(i)].name == name) return i + 1;
        return 0;
    }

  private:
    int genre_ = 1;
    std::span<const RosterRow> rows_;
};

}  // namespace versario
