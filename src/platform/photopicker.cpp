// The folder photo picker and the square cover it writes.
#include "platform/photopicker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace versario {

namespace fs = std::filesystem;

namespace {

// Scales the square of side `side` at (x0, y0) of src (RGBA32) into a size x size RGB24 surface by
// averaging every source pixel that falls into each target pixel, so a large photo shrinks
// smoothly instead of shimmering.
SDL_Surface* squareScaled(SDL_Surface* src, int x0, int y0, int side, int size) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 24, SDL_PIXELFORMAT_RGB24);
    if (!out) return nullptr;
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    const auto* in = static_cast<const uint8_t*>(src->pixels);
    auto* dst = static_cast<uint8_t*>(out->pixels);
    for (int ty = 0; ty < size; ++ty) {
        const int sy0 = y0 + static_cast<int>(int64_t{ty} * side / size);
        const int sy1 = std::max(sy0 + 1, y0 + static_cast<int>(int64_t{ty + 1} * side / size));
        for (int tx = 0; tx < size; ++tx) {
            const int sx0 = x0 + static_cast<int>(int64_t{tx} * side / size);
            const int sx1 = std::max(sx0 + 1, x0 + static_cast<int>(int64_t{tx + 1} * side / size));
            uint64_t sum[3] = {0, 0, 0}, weight = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const uint8_t* row = in + static_cast<ptrdiff_t>(sy) * src->pitch;
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = row + sx * 4;
                    // Transparent parts of a picture stand on black, as a photo has no holes.
                    const uint32_t a = p[3];
                    for (int c = 0; c < 3; ++c) sum[c] += uint64_t{p[c]} * a;
                    weight += 255;
                }
            }
            uint8_t* q = dst + static_cast<ptrdiff_t>(ty) * out->pitch + tx * 3;
            for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(weight ? (sum[c] + weight / 2) / weight : 0);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

PickOutcome saveSquareJpeg(const std::string& source, const std::string& dest, int size, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        error = "not a picture file: " + source;
        return PickOutcome::unreadable;
    }
    SDL_Surface* loaded = IMG_Load(source.c_str());
    if (!loaded || loaded->w <= 0 || loaded->h <= 0) {
        if (loaded) SDL_FreeSurface(loaded);
        error = "the picture cannot be read: " + source;
        return PickOutcome::unreadable;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "the picture cannot be read: " + source;
        return PickOutcome::unreadable;
    }
    const int side = std::min(rgba->w, rgba->h);
    SDL_Surface* square = squareScaled(rgba, (rgba->w - side) / 2, (rgba->h - side) / 2, side, size);
    SDL_FreeSurface(rgba);
    if (!square) {
        error = "the picture cannot be scaled: " + source;
        return PickOutcome::notSaved;
    }
    // Written beside the target first, so a failure never leaves half a cover.
    const std::string tmp = dest + ".part";
    const int rc = IMG_SaveJPG(square, tmp.c_str(), 90);
    SDL_FreeSurface(square);
    if (rc != 0) {
        fs::remove(tmp, ec);
        error = "the picture cannot be saved: " + dest;
        return PickOutcome::notSaved;
    }
    fs::rename(tmp, dest, ec);
    if (ec) {
        fs::remove(tmp, ec);
        error = "the picture cannot be saved: " + dest;
        return PickOutcome::notSaved;
    }
    return PickOutcome::saved;
}

bool looksLikePicture(const std::string& fileName) {
    const std::string ext = lower(fs::path(fileName).extension().string());
    for (const char* e : {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".webp", ".tga", ".tif", ".tiff"})
        if (ext == e) return true;
    return false;
}

std::string standardPicturesFolder() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return env;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Bilder".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (const size_t q = value.find('"'); q != std::string::npos) value.resize(q);
        if (value.rfind("$HOME", 0) == 0) value = std::string(home) + value.substr(5);
        if (!value.empty()) return value;
    }
    return (fs::path(home) / "Pictures").string();
}

FolderPicker::FolderPicker(std::string folder) : folder_(std::move(folder)) {}

FolderPicker::~FolderPicker() {
    if (thumbDir_.empty()) return;
    std::error_code ec;
    fs::remove_all(thumbDir_, ec);
}

void FolderPicker::pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) {
    // A second request while one is open cancels the first, so each caller hears once.
    if (open_) finish(PickOutcome::cancelled);
    open_ = true;
    dest_ = destPath;
    onDone_ = std::move(onDone);
}

std::vector<std::string> FolderPicker::photos() {
    std::vector<std::string> out;
    if (folder_.empty()) return out;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec) && looksLikePicture(it->path().filename().string()))
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string FolderPicker::thumbnail(const std::string& photo) {
    if (auto it = thumbs_.find(photo); it != thumbs_.end()) return it->second;
    std::error_code ec;
    if (thumbDir_.empty()) {
        // The thumbnails live in a temporary folder of this run, never in the documents folder.
        std::string pattern = (fs::temp_directory_path(ec) / "versario-thumbs-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) thumbDir_ = pattern;
    }
    std::string thumb;
    if (!thumbDir_.empty()) {
        const std::string path = (fs::path(thumbDir_) / (std::to_string(thumbs_.size()) + ".jpg")).string();
        std::string why;
        if (saveSquareJpeg(photo, path, kThumbSize, why) == PickOutcome::saved) thumb = path;
    }
    thumbs_[photo] = thumb;
    return thumb;
}

bool FolderPicker::answer(const std::string& sourcePath) {
    if (!open_) return false;
    lastError.clear();
    finish(saveSquareJpeg(sourcePath, dest_, kCoverSize, lastError));
    return true;
}

bool FolderPicker::cancel() {
    if (!open_) return false;
    finish(PickOutcome::cancelled);
    return true;
}

void FolderPicker::finish(PickOutcome outcome) {
    open_ = false;
    if (onDone_) {
        auto fn = std::move(onDone_);
        onDone_ = nullptr;
        fn(outcome);
    }
}

}  // namespace versario
