// Pictures from outside the game, read with bounds, and cover files written so that they cannot lie.
//
// A picture's size is read from its header before anything is decoded, and a picture of more than
// kMaxPicturePixels is refused; a JPEG is decoded scaled down by the decoder itself (TurboJPEG) to
// the smallest size whose short side is at least the one asked for, a GIF's first image by giflib,
// other formats through SDL_image, only under the limit (in the page as on the desktop). What comes out
// is the square in the middle of the picture at the side asked for, turned upright by the
// photo's EXIF orientation; CMYK and grey JPEGs are read as well as colour ones.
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
// A progressive JPEG is decoded with every coefficient of the picture held at once (two bytes
// a coefficient, whatever the scale asked for); one that needs more is refused as too large.
inline constexpr int64_t kMaxCoefficientBytes = int64_t{320} << 20;
// A cover file in the documents folder larger than this is not drawn (the game writes covers of
// some 100 KB; a photo put there by hand is a few megabytes).
inline constexpr int64_t kMaxCoverFileBytes = int64_t{64} << 20;
// The side a cover is drawn at, at most: the largest any screen shows it.
inline constexpr int kDrawnCoverSide = 512;
// The side a cover is decoded at to check that it decodes at all.
inline constexpr int kCheckedCoverSide = 16;
// How much of a photo's start is read for its EXIF preview (an APP1 holds at most 64 KB, after
// the markers before it).
inline constexpr int64_t kPictureHeadBytes = int64_t{192} << 10;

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

// How a picture file is read: at most maxBytes (a larger file is refused, or only its start is
// read with head), and whether a link is followed to it.
struct PictureRead {
    int64_t maxBytes = kMaxPictureFileBytes;
    bool head = false;
    bool followLinks = true;
};
// Reads a whole picture file (a regular file, never waited on: a pipe is refused).
PictureFault readPictureFile(const std::string& path, std::string& bytes, std::string& error,
                             const PictureRead& how = {});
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

// Pictures from the documents folder (covers), the one way they are read to be drawn: a regular
// file, never through a link, at most kMaxCoverFileBytes; a JPEG by its header, under the pixel
// limit, whole (its scan ends); decoded scaled down by the decoder to the square in its middle at
// side pixels (its own short side when smaller), turned upright. Anything else is not drawn:
// the screens show the stand-in record.
PictureFault loadCoverPicture(const std::string& path, int side, RgbImage& out, std::string& error);
// Whether the file is a cover the game draws (loadCoverPicture, decoded small).
PictureFault checkCoverFile(const std::string& path, std::string& error);
// The same check over a cover's bytes given a piece at a time (a cover carried in a saves
// file): at most kMaxCoverFileBytes are kept, and add() says false once there are more.
class CoverCheck {
public:
    bool add(std::string_view piece);
    PictureFault finish(std::string& error);

private:
    std::string bytes_;
    bool over_ = false;
};

// A camera's own small preview of a photo (the JPEG in its EXIF), read from the start of the file
// alone, cut to its middle square at side pixels (its own size when smaller) and turned upright;
// notAPicture where the photo keeps none of its own shape.
PictureFault loadPreviewSquare(const std::string& path, int side, RgbImage& out);
// The same from the file's first kPictureHeadBytes, already read.
PictureFault previewSquare(std::string_view head, int side, RgbImage& out);
// About how much memory decoding the picture takes beyond its file's bytes, from its header
// (the start of the file); -1 when the header cannot tell.
int64_t decodeMemory(std::string_view head);

// EXIF, from a JPEG's "Exif" APP1 (from its "Exif\0\0" on): the orientation its pixels are stored
// in (1 upright; 2 to 8 mirrored or turned), 1 where it says none. By libexif where the game is
// built with it, else (the page) by exifOrientationByHand, a reader of that one tag.
int exifOrientation(std::string_view app1);
int exifOrientationByHand(std::string_view app1);
// The JPEG preview the APP1 holds (its second directory), empty where there is none; always empty
// without libexif.
std::string exifPreview(std::string_view app1);
// Turns a square stored in an EXIF orientation upright.
void orientSquare(RgbImage& square, int orientation);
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
