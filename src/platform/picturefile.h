// Pictures from outside the game, read with bounds, and cover files written so that they cannot lie.
//
// A picture's size is read from its header before anything is decoded, and a picture of more than
// kMaxPicturePixels is refused; a JPEG is decoded scaled down by the decoder itself (TurboJPEG) to
// the smallest size whose short side is at least the one asked for, a GIF's first image by giflib,
// other formats through SDL_image, only under the limit (in the page as on the desktop). What comes out
// is the square in the middle of the picture at the side asked for.
//
// A cover is written to a temporary file made fresh beside it (a random name, created exclusively,
// never following a link), every write checked, synced, its size and end marker read back, and only
// then renamed over the old cover; any failure removes the temporary file and keeps the old cover.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace versario {

// No phone camera takes more; a picture above is refused before it is decoded.
inline constexpr int64_t kMaxPicturePixels = 100'000'000;
// A picture file larger than this is refused before it is read.
inline constexpr int64_t kMaxPictureFileBytes = int64_t{256} << 20;

// Why a picture cannot be used: it is not a picture the game reads; it has too many pixels; or it
// could not be read at all (no permission, a failing storage).
enum class PictureFault { none, notAPicture, tooLarge, cannotRead };

enum class PictureKind { jpeg, png, gif, bmp, webp };

struct PictureInfo {
    PictureKind kind = PictureKind::jpeg;
    int width = 0;
    int height = 0;
};

// Pixels as RGB, three bytes each, rows packed.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Reads a whole picture file (a regular file, at most kMaxPictureFileBytes).
PictureFault readPictureFile(const std::string& path, std::string& bytes, std::string& error);
// The kind and size a picture's header claims, known by its first bytes (never by its name);
// tooLarge above kMaxPicturePixels.
PictureFault probePicture(std::string_view bytes, PictureInfo& info);
// The short side of the decode a JPEG of width x height gets for a square of side: the smallest
// the decoder's scales give that is at least side (the full size when the picture is smaller).
int jpegDecodeShortSide(int width, int height, int side);
// Decodes the picture and cuts the square in its middle, scaled to side x side.
PictureFault decodeSquare(std::string_view bytes, int side, RgbImage& out, std::string& error);
// readPictureFile, then decodeSquare.
PictureFault loadSquare(const std::string& path, int side, RgbImage& out, std::string& error);
// A JPEG of the pixels, in memory; false when it cannot be made.
bool encodeJpeg(const RgbImage& image, int quality, std::string& out);

// How a file is written: the write call and the source of temporary names (tests put a short
// write or chosen names here).
struct FileWriter {
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<uint64_t()> token;
    static FileWriter system();
};

// The temporary name a file is written under before it replaces dest: dest + "." + 16 hex digits
// of token + ".part".
std::string temporaryNameFor(const std::string& dest, uint64_t token);
// Writes a JPEG under dest as described above; false (and why) when anything failed, with dest as
// it was before, byte for byte.
bool writeJpegFile(const std::string& dest, std::string_view jpeg, const FileWriter& io, std::string& error);

}  // namespace versario
