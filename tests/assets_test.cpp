// The packaged assets the game reads by name: every one is built, at @1, @2, @3 and @4, loads with
// SDL2_image, and has the size the screens lay it out at.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = VERSARIO_SOURCE_ASSETS;

struct Picture {
  std::string name;  // path under the assets folder, without the scale suffix
  int width;         // size at @1, in pixels (= content units)
  int height;
};

// Owns a loaded surface so a failed expectation never leaks it.
struct Loaded {
  SDL_Surface* surface;
  explicit Loaded(const std::filesystem::path& path) : surface(IMG_Load(path.c_str())) {}
  ~Loaded() { SDL_FreeSurface(surface); }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
};

std::filesystem::path scaled(const std::string& name, const std::string& suffix) {
  const auto dot = name.rfind('.');
  return kAssets / (name.substr(0, dot) + suffix + name.substr(dot));
}

// Loads NAME at every scale and checks each is SCALE times the @1 size.
void expectPicture(const Picture& picture) {
  const std::pair<const char*, int> scales[] = {{"", 1}, {"@2", 2}, {"@3", 3}, {"@4", 4}};
  for (const auto& [suffix, zoom] : scales) {
    const auto path = scaled(picture.name, suffix);
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(std::filesystem::exists(path));
    const Loaded loaded(path);
    ASSERT_NE(loaded.surface, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded.surface->w, picture.width * zoom);
    EXPECT_EQ(loaded.surface->h, picture.height * zoom);
  }
}

std::vector<Picture> interfacePictures() {
  std::vector<Picture> pictures;
  // The six tabs, then the other icons by their sizes.
  for (const char* name : {"home", "settings", "third", "studio", "actions", "options", "help", "news",
                           "look", "statistics", "wiki", "nextweek", "info", "buzz", "crown",
                           // the appearance editor's options
                           "color", "hair", "dye", "eyebrows", "eyebcol", "eye", "mouth", "beard",
                           // spares for the music, career and studio screens
                           "create", "release", "promote", "label", "song", "remix", "album", "video", "feat",
                           "car", "building", "mixer", "chart", "certificate", "medal", "globe",
                           // the edit menu's own, and the saves screen's
                           "songedit", "albumtitle", "move", "photo", "trash", "addtrack", "saves", "import", "kept",
                           "export"}) {
    pictures.push_back({std::string("images/") + name + ".png", 28, 28});
  }
  for (const char* name : {"arrowleft", "arrowright", "lock", "check", "close", "edit", "buy", "sell"}) {
    pictures.push_back({std::string("images/") + name + ".png", 24, 24});
  }
  for (const char* name : {"followers", "popularity", "star", "views"}) {
    pictures.push_back({std::string("images/") + name + ".png", 16, 16});
  }
  pictures.push_back({"images/energy.png", 14, 14});
  pictures.push_back({"images/cash.png", 14, 14});
  pictures.push_back({"images/back.png", 36, 36});
  pictures.push_back({"images/accept.png", 36, 36});
  pictures.push_back({"images/target.png", 48, 48});
  pictures.push_back({"images/gravestone.png", 84, 84});
  for (int i = 1; i <= 7; ++i) pictures.push_back({"images/a" + std::to_string(i) + ".png", 64, 64});
  pictures.push_back({"images/arrest.png", 200, 120});
  pictures.push_back({"images/logo.png", 64, 64});
  pictures.push_back({"images/record.png", 128, 128});
  // What can be bought, by catalogue picture number.
  for (int i = 1; i <= 17; ++i) pictures.push_back({"images/veh" + std::to_string(i) + ".png", 160, 100});
  for (int i = 1; i <= 13; ++i) pictures.push_back({"images/house" + std::to_string(i) + ".png", 160, 120});
  // The home studio's equipment, one picture per level, and the music tab's rating pictures.
  const std::pair<const char*, int> equipment[] = {{"micro-", 13}, {"monitor-", 9}, {"adapt-", 8}, {"laptop-", 17}};
  for (const auto& [prefix, levels] : equipment) {
    for (int i = 1; i <= levels; ++i) pictures.push_back({"images/" + std::string(prefix) + std::to_string(i) + ".jpg", 96, 96});
  }
  for (int i = 1; i <= 8; ++i) pictures.push_back({"images/soft-" + std::to_string(i) + ".png", 96, 96});
  for (int i = 1; i <= 7; ++i) pictures.push_back({"images/" + std::to_string(i) + ".png", 40, 16});
  pictures.push_back({"images/play.png", 48, 48});
  pictures.push_back({"images/file.png", 48, 48});
  pictures.push_back({"images/history.png", 48, 48});
  pictures.push_back({"images/nophoto.jpg", 256, 256});
  return pictures;
}

// Every layer of the portrait, in both folders, on the one common canvas.
std::vector<Picture> avatarPictures() {
  const int kWidth = 200, kHeight = 240;
  std::vector<Picture> pictures{{"images/avatarmask.png", kWidth, kHeight}};
  const std::pair<const char*, int> parts[] = {{"m", 10}, {"e", 10}, {"b", 12}, {"h", 19}, {"t", 23}};
  for (const char* folder : {"m", "w"}) {
    pictures.push_back({std::string(folder) + "/face.png", kWidth, kHeight});
    for (const auto& [part, count] : parts) {
      for (int i = 1; i <= count; ++i) {
        pictures.push_back({std::string(folder) + "/" + part + std::to_string(i) + ".png", kWidth, kHeight});
      }
    }
  }
  for (int i = 1; i <= 7; ++i) pictures.push_back({"m/f" + std::to_string(i) + ".png", kWidth, kHeight});
  return pictures;
}

// Counts the visible pixels of a picture whose red, green and blue differ: a tinted layer must
// have none, or multiplying it by the skin or hair colour would shift that colour.
int colouredPixels(const std::filesystem::path& path) {
  const Loaded loaded(path);
  if (loaded.surface == nullptr) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded.surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return -1;
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  int coloured = 0;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* p = pixels + y * rgba->pitch + x * 4;
      if (p[3] > 8 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 3) ++coloured;
    }
  }
  SDL_FreeSurface(rgba);
  return coloured;
}

TEST(PackagedPictures, AvatarLayersLoadAtEveryScaleOnOneCanvas) {
  for (const auto& picture : avatarPictures()) expectPicture(picture);
}

TEST(PackagedPictures, TintedAvatarLayersAreGrey) {
  std::vector<std::string> tinted{"m/face.png", "w/face.png"};
  for (const char* folder : {"m", "w"}) {
    for (int i = 1; i <= 12; ++i) tinted.push_back(std::string(folder) + "/b" + std::to_string(i) + ".png");
    for (int i = 1; i <= 19; ++i) tinted.push_back(std::string(folder) + "/h" + std::to_string(i) + ".png");
  }
  for (int i = 1; i <= 7; ++i) tinted.push_back("m/f" + std::to_string(i) + ".png");
  for (const auto& name : tinted) EXPECT_EQ(colouredPixels(kAssets / name), 0) << name;
}

TEST(PackagedPictures, OwnColourLayersAreNotBlank) {
  // Mouths, eyes and tops are drawn untinted; an empty one would make a portrait lose a feature.
  for (const char* name : {"m/m1.png", "w/e1.png", "m/t1.png", "w/t23.png", "w/face.png"}) {
    const Loaded loaded(kAssets / name);
    ASSERT_NE(loaded.surface, nullptr) << name;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded.surface, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    int visible = 0;
    for (int i = 0; i < rgba->w * rgba->h; ++i) visible += pixels[(i / rgba->w) * rgba->pitch + (i % rgba->w) * 4 + 3] > 0;
    SDL_FreeSurface(rgba);
    EXPECT_GT(visible, 50) << name;
  }
}

TEST(PackagedPictures, AvatarMaskIsAFrameWithAHole) {
  // Laid over the portrait's white square, the mask must hide its edges and leave the face clear.
  const Loaded loaded(kAssets / "images/avatarmask.png");
  ASSERT_NE(loaded.surface, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded.surface, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  const auto alpha = [rgba](int x, int y) {
    return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  EXPECT_EQ(alpha(0, 0), 255);
  EXPECT_EQ(alpha(rgba->w - 1, rgba->h - 1), 255);
  EXPECT_EQ(alpha(rgba->w / 2, rgba->h / 2), 0);
  EXPECT_EQ(alpha(rgba->w / 2, rgba->h / 4), 0);
  SDL_FreeSurface(rgba);
}

TEST(PackagedPictures, InterfacePicturesLoadAtEveryScale) {
  for (const auto& picture : interfacePictures()) expectPicture(picture);
}

// The larger renderings of a picture (images/W/NAME.png, for where a screen draws NAME larger
// than its size): each is W units wide at every scale, in the proportions of the picture it
// renders, which is narrower; and the places that draw the most used icons large have theirs.
TEST(PackagedPictures, LargerRenderingsAreWiderCopiesOfTheirPictures) {
  int renderings = 0;
  for (const auto& folder : std::filesystem::directory_iterator(kAssets / "images")) {
    if (!folder.is_directory()) continue;
    const std::string width = folder.path().filename().string();
    ASSERT_EQ(width.find_first_not_of("0123456789"), std::string::npos) << folder.path();
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = file.path().filename().string();
      if (name.find('@') != std::string::npos) continue;
      SCOPED_TRACE(file.path().string());
      const Loaded own(kAssets / "images" / name);
      ASSERT_NE(own.surface, nullptr) << "a rendering of a picture that does not exist";
      const int w = std::stoi(width);
      EXPECT_GT(w, own.surface->w);
      const int h = (own.surface->h * w + own.surface->w / 2) / own.surface->w;
      expectPicture({"images/" + width + "/" + name, w, h});
      ++renderings;
    }
  }
  EXPECT_GT(renderings, 0);
  for (const char* rendering : {"40/song.png", "40/album.png", "40/songedit.png", "40/saves.png", "80/crown.png"})
    EXPECT_TRUE(std::filesystem::exists(kAssets / "images" / rendering)) << rendering;
}

TEST(PackagedPictures, StandInCoverIsAJpeg) {
  // The covers the player picks are JPEG files, and screens fall back to this one by that name.
  SDL_RWops* file = SDL_RWFromFile((kAssets / "images/nophoto.jpg").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(IMG_isJPG(file));
  SDL_RWclose(file);
}

// Counts the opaque pixels of a picture that are not pure white; -1 if it does not load.
int nonWhitePixels(const std::filesystem::path& path, int* opaque) {
  const Loaded loaded(path);
  if (loaded.surface == nullptr) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded.surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return -1;
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  int nonWhite = 0;
  *opaque = 0;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* p = pixels + y * rgba->pitch + x * 4;
      if (p[3] < 250) continue;
      ++*opaque;
      if (std::min({p[0], p[1], p[2]}) < 250) ++nonWhite;
    }
  }
  SDL_FreeSurface(rgba);
  return nonWhite;
}

TEST(PackagedPictures, IconsAreWhiteSoTintingGivesTheTintExactly) {
  // Screens tint icons by multiplying; any colour in an icon would shift the tint. The line icons
  // are pure white; the bigger tinted pictures (the gravestone) may shade in greys, never in hues.
  for (const auto& picture : interfacePictures()) {
    const std::filesystem::path name = picture.name;
    const std::string stem = name.stem().string();
    const bool rating = stem.find_first_not_of("0123456789") == std::string::npos;
    const bool ownColours = rating || stem == "logo";
    if (name.extension() != ".png" || ownColours || picture.width > 84) continue;
    const auto path = scaled(picture.name, "@4");
    if (picture.width <= 64) {
      int opaque = 0;
      EXPECT_EQ(nonWhitePixels(path, &opaque), 0) << picture.name;
      EXPECT_GT(opaque, 0) << picture.name;
    } else {
      EXPECT_EQ(colouredPixels(path), 0) << picture.name;
    }
  }
}

// Owns a loaded WAV so a failed expectation never leaks it.
struct Sound {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  explicit Sound(const std::filesystem::path& path) {
    if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) data = nullptr;
  }
  ~Sound() { SDL_FreeWAV(data); }
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  double seconds() const { return double(length) / (2.0 * spec.channels * spec.freq); }
};

TEST(PackagedSounds, EverySoundIsSixteenBitAt44100) {
  for (const char* name : {"click", "sad", "cash", "deny", "prison", "caught", "studio", "engine", "door"}) {
    const Sound sound(kAssets / "audio" / (std::string(name) + ".wav"));
    ASSERT_NE(sound.data, nullptr) << name << ": " << SDL_GetError();
    EXPECT_EQ(sound.spec.freq, 44100) << name;
    EXPECT_EQ(sound.spec.format, AUDIO_S16LSB) << name;
    EXPECT_GT(sound.seconds(), 0.03) << name;
    if (std::string(name) != "sad") {
      EXPECT_LT(sound.seconds(), 3.0) << name << " is an effect, not music";
    }
  }
}

TEST(PackagedSounds, LoopsRunIntoTheirStartWithoutAClick) {
  // The death screen's music and the arrest screen's siren loop without end: the last sample of
  // each must run into the first as smoothly as any two neighbouring samples inside it.
  for (const char* name : {"sad", "caught"}) {
    const Sound sound(kAssets / "audio" / (std::string(name) + ".wav"));
    ASSERT_NE(sound.data, nullptr) << name << ": " << SDL_GetError();
    const auto* samples = reinterpret_cast<const Sint16*>(sound.data);
    const size_t count = sound.length / 2;
    ASSERT_GT(count, 2u);
    int largestStep = 0;
    for (size_t i = 1; i < count; ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples[0] - samples[count - 1]), largestStep) << name;
    EXPECT_GT(largestStep, 0) << name;
  }
  const Sound sad(kAssets / "audio/sad.wav");
  EXPECT_GE(sad.seconds(), 8.0);
  EXPECT_LE(sad.seconds(), 16.0);
}

TEST(PackagedSounds, EveryOggPlaysThroughTheMixerAsLongAsItsWav) {
  // The game plays the Ogg Vorbis files (encoded from the WAVs): each decodes through SDL_mixer,
  // at the mixer's rate, to the length of its WAV within a few milliseconds.
  // The silent driver where the test's environment names none (a machine without a sound card).
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 1024), 0) << Mix_GetError();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  const double bytesPerSecond = double(rate) * channels * SDL_AUDIO_BITSIZE(format) / 8;
  for (const char* name : {"click", "sad", "cash", "deny", "prison", "caught", "studio", "engine", "door"}) {
    const Sound wav(kAssets / "audio" / (std::string(name) + ".wav"));
    ASSERT_NE(wav.data, nullptr) << name;
    const auto ogg = kAssets / "audio" / (std::string(name) + ".ogg");
    ASSERT_LT(std::filesystem::file_size(ogg), std::filesystem::file_size(kAssets / "audio" / (std::string(name) + ".wav")))
        << name;
    Mix_Chunk* chunk = Mix_LoadWAV(ogg.c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    const double seconds = chunk->alen / bytesPerSecond;
    EXPECT_NEAR(seconds, wav.seconds(), 0.005) << name;
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
