// Bounded reading and decoding of pictures, and cover files that are whole or not there at all.
#include "platform/picturefile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include <turbojpeg.h>

#ifdef VERSARIO_HAVE_LIBEXIF
#include <libexif/exif-data.h>
#endif

namespace versario {

namespace {

uint8_t at(std::string_view b, size_t i) { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; }
uint32_t be16(std::string_view b, size_t i) { return uint32_t{at(b, i)} << 8 | at(b, i + 1); }
uint32_t be32(std::string_view b, size_t i) { return be16(b, i) << 16 | be16(b, i + 2); }
uint32_t le16(std::string_view b, size_t i) { return uint32_t{at(b, i + 1)} << 8 | at(b, i); }
uint32_t le24(std::string_view b, size_t i) { return uint32_t{at(b, i + 2)} << 16 | le16(b, i); }
uint32_t le32(std::string_view b, size_t i) { return le16(b, i + 2) << 16 | le16(b, i); }

bool startsWith(std::string_view b, std::string_view magic, size_t from = 0) {
    return b.size() >= from + magic.size() && b.substr(from, magic.size()) == magic;
}

// What a JPEG's markers say before its first scan: the frame's size and components, whether it is
// progressive (the decoder then holds every coefficient of the picture at once), whether Adobe's
// marker says how its CMYK is stored, its EXIF, and where its first scan begins.
struct JpegLayout {
    int64_t width = 0, height = 0;
    bool progressive = false;
    int64_t coefficientBytes = 0;
    bool adobe = false;
    std::string_view exif;  // the first "Exif" APP1, from its "Exif\0\0"
    size_t scanAt = 0;      // the first scan's data, 0 when it is not within the bytes
};

// Walks the markers from the start to the first scan (or the end of the bytes); false when there
// is no frame header before it.
bool readJpegLayout(std::string_view b, JpegLayout& out) {
    out = JpegLayout{};
    if (at(b, 0) != 0xFF || at(b, 1) != 0xD8) return false;
    bool frame = false;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (at(b, i) != 0xFF) return frame;
        const uint8_t m = at(b, i + 1);
        if (m == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {  // markers without a length
            i += 2;
            continue;
        }
        if (m == 0xD9) return frame;  // the end
        const size_t len = be16(b, i + 2);
        if (len < 2) return frame;
        if (m == 0xDA) {  // the first scan
            if (frame && i + 2 + len <= b.size()) out.scanAt = i + 2 + len;
            return frame;
        }
        const std::string_view body = b.substr(i + 4, std::min(len - 2, b.size() - std::min(b.size(), i + 4)));
        if (!frame && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (i + 9 > b.size()) return false;
            out.height = be16(b, i + 5);
            out.width = be16(b, i + 7);
            out.progressive = m == 0xC2 || m == 0xC6 || m == 0xCA || m == 0xCE;
            // Each component's blocks of 8 x 8 coefficients, two bytes each, as the decoder keeps
            // them for a progressive picture.
            const int n = at(body, 5);
            int hmax = 1, vmax = 1;
            for (int c = 0; c < n; ++c) {
                hmax = std::max(hmax, at(body, 7 + 3 * c) >> 4);
                vmax = std::max(vmax, at(body, 7 + 3 * c) & 15);
            }
            for (int c = 0; c < n; ++c) {
                const int hs = std::max(1, at(body, 7 + 3 * c) >> 4), vs = std::max(1, at(body, 7 + 3 * c) & 15);
                const int64_t bw = (out.width * hs + 8 * hmax - 1) / (8 * hmax);
                const int64_t bh = (out.height * vs + 8 * vmax - 1) / (8 * vmax);
                out.coefficientBytes += bw * bh * 128;
            }
            frame = true;
        } else if (m == 0xE1 && out.exif.empty() && startsWith(body, std::string_view("Exif\0\0", 6))) {
            out.exif = body;
        } else if (m == 0xEE && startsWith(body, "Adobe")) {
            out.adobe = true;
        }
        i += 2 + len;
    }
    return frame;
}

// A GIF's logical screen, and its first image where that is larger (the decoder makes the image).
bool gifSize(std::string_view b, int64_t& w, int64_t& h) {
    w = le16(b, 6);
    h = le16(b, 8);
    size_t i = 13;
    if (at(b, 10) & 0x80) i += 3 * (size_t{2} << (at(b, 10) & 7));
    while (i < b.size()) {
        const uint8_t block = at(b, i);
        if (block == 0x2C) {  // the first image
            if (i + 9 >= b.size()) return false;
            const int64_t frameW = le16(b, i + 5), frameH = le16(b, i + 7);
            // An image of no width or no height is damaged: the decoder would size its canvas
            // from what follows instead, unbounded.
            if (frameW == 0 || frameH == 0) return false;
            w = std::max<int64_t>(w, frameW);
            h = std::max<int64_t>(h, frameH);
            return true;
        }
        if (block != 0x21) return false;  // only extensions come before it
        i += 2;
        while (i < b.size() && at(b, i) != 0) i += 1 + at(b, i);
        ++i;
    }
    return false;
}

bool webpSize(std::string_view b, int64_t& w, int64_t& h) {
    if (startsWith(b, "VP8 ", 12)) {
        w = le16(b, 26) & 0x3FFF;
        h = le16(b, 28) & 0x3FFF;
    } else if (startsWith(b, "VP8L", 12)) {
        w = 1 + (at(b, 21) | (at(b, 22) & 0x3F) << 8);
        h = 1 + (at(b, 22) >> 6 | at(b, 23) << 2 | (at(b, 24) & 0x0F) << 10);
    } else if (startsWith(b, "VP8X", 12)) {
        w = 1 + int64_t{le24(b, 24)};
        h = 1 + int64_t{le24(b, 27)};
    } else {
        return false;
    }
    return b.size() >= 30;
}

// Cuts the centred square of a w x h picture (bpp bytes a pixel, with alpha as its fourth byte
// when it has one) and scales it to side x side by averaging every source pixel that falls into
// each target pixel, so a large photo shrinks smoothly instead of shimmering. Transparent parts
// stand on black, as a photo has no holes.
void squareScaled(const uint8_t* px, int w, int h, int pitch, int bpp, bool alpha, int side, RgbImage& out) {
    const int square = std::min(w, h), x0 = (w - square) / 2, y0 = (h - square) / 2;
    out.width = out.height = side;
    out.pixels.assign(static_cast<size_t>(side) * side * 3, 0);
    for (int ty = 0; ty < side; ++ty) {
        const int sy0 = y0 + static_cast<int>(int64_t{ty} * square / side);
        const int sy1 = std::max(sy0 + 1, y0 + static_cast<int>(int64_t{ty + 1} * square / side));
        for (int tx = 0; tx < side; ++tx) {
            const int sx0 = x0 + static_cast<int>(int64_t{tx} * square / side);
            const int sx1 = std::max(sx0 + 1, x0 + static_cast<int>(int64_t{tx + 1} * square / side));
            uint64_t sum[3] = {0, 0, 0}, weight = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const uint8_t* row = px + static_cast<ptrdiff_t>(sy) * pitch;
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = row + static_cast<ptrdiff_t>(sx) * bpp;
                    const uint32_t a = alpha ? p[3] : 255;
                    for (int c = 0; c < 3; ++c) sum[c] += uint64_t{p[c]} * a;
                    weight += 255;
                }
            }
            uint8_t* q = out.pixels.data() + (static_cast<size_t>(ty) * side + tx) * 3;
            for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(weight ? (sum[c] + weight / 2) / weight : 0);
        }
    }
}

struct TjHandle {
    tjhandle h;
    explicit TjHandle(tjhandle handle) : h(handle) {}
    ~TjHandle() {
        if (h) tjDestroy(h);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

// The decoder's scale for a short side of at least side: the smallest of its factors up to 1/1.
tjscalingfactor jpegScale(int width, int height, int side) {
    int n = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&n);
    tjscalingfactor best{1, 1};
    int bestShort = std::min(width, height);
    for (int i = 0; i < n && factors; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;
        const int s = std::min(TJSCALED(width, f), TJSCALED(height, f));
        if (s >= side && s < bestShort) {
            best = f;
            bestShort = s;
        }
    }
    return best;
}

// CMYK as RGB, in place (four bytes a pixel in, three out): without a colour profile, each ink
// takes its share of white and black takes its share of what is left. Adobe's programs store
// the inks inverted (255 is no ink), and say so by their marker.
void cmykToRgb(std::vector<uint8_t>& px, size_t pixels, bool inverted) {
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = px.data() + i * 4;
        const uint32_t k = inverted ? p[3] : 255u - p[3];
        uint8_t* q = px.data() + i * 3;
        const uint32_t c[3] = {p[0], p[1], p[2]};
        for (int ch = 0; ch < 3; ++ch) {
            const uint32_t white = inverted ? c[ch] : 255u - c[ch];
            q[ch] = static_cast<uint8_t>((white * k + 127) / 255);
        }
    }
    px.resize(pixels * 3);
}

// Progressive pictures above this share one decode at a time, so that the workers of the chooser
// never hold several of them at once.
constexpr int64_t kLargeCoefficientBytes = int64_t{64} << 20;
std::mutex& largeDecodes() {
    static std::mutex m;
    return m;
}

PictureFault decodeJpegSquare(std::string_view bytes, int side, RgbImage& out, std::string& error) {
    TjHandle tj(tjInitDecompress());
    if (!tj.h) {
        error = "the JPEG decoder cannot start";
        return PictureFault::cannotRead;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.h, data, static_cast<unsigned long>(bytes.size()), &w, &h, &subsampling,
                            &colorspace) != 0 ||
        w <= 0 || h <= 0) {
        error = std::string("not a JPEG: ") + tjGetErrorStr2(tj.h);
        return PictureFault::notAPicture;
    }
    if (int64_t{w} * h > kMaxPicturePixels) {
        error = "the picture has too many pixels";
        return PictureFault::tooLarge;
    }
    JpegLayout layout;
    readJpegLayout(bytes, layout);
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const tjscalingfactor f = jpegScale(w, h, side);
    const int sw = TJSCALED(w, f), sh = TJSCALED(h, f);
    const size_t pixels = static_cast<size_t>(sw) * sh;
    std::vector<uint8_t> px(pixels * (cmyk ? 4 : 3));
    std::unique_lock<std::mutex> large(largeDecodes(), std::defer_lock);
    if (layout.progressive && layout.coefficientBytes > kLargeCoefficientBytes) large.lock();
    if (tjDecompress2(tj.h, data, static_cast<unsigned long>(bytes.size()), px.data(), sw, sw * (cmyk ? 4 : 3), sh,
                      cmyk ? TJPF_CMYK : TJPF_RGB, 0) != 0 &&
        tjGetErrorCode(tj.h) != TJERR_WARNING) {
        // A warning (a file cut short, a stray byte) still leaves a picture, as other viewers show.
        error = std::string("the JPEG cannot be decoded: ") + tjGetErrorStr2(tj.h);
        return PictureFault::notAPicture;
    }
    if (large.owns_lock()) large.unlock();
    if (cmyk) cmykToRgb(px, pixels, layout.adobe);
    squareScaled(px.data(), sw, sh, sw * 3, 3, false, side, out);
    orientSquare(out, layout.exif.empty() ? 1 : exifOrientation(layout.exif));
    return PictureFault::none;
}

// A GIF's first image through giflib. SDL_image's own GIF decoder follows a code table that a
// damaged file can make circular and then writes past its stack, so GIFs never reach it. Like
// SDL_image, this reads the first image alone (not placed on the logical screen); a transparent
// colour stands on black, and a file cut short keeps the rows it has, as other viewers show.
struct GifSource {
    std::string_view bytes;
    size_t at = 0;
};

int readGifBytes(GifFileType* gif, GifByteType* into, int want) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(want, 0)), src->bytes.size() - src->at);
    std::memcpy(into, src->bytes.data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}

struct GifFile {
    GifFileType* f;
    explicit GifFile(GifFileType* file) : f(file) {}
    ~GifFile() {
        if (f) DGifCloseFile(f, nullptr);
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;
};

PictureFault decodeGifSquare(std::string_view bytes, int side, RgbImage& out, std::string& error) {
    GifSource src{bytes};
    int err = 0;
    GifFile gif(DGifOpen(&src, readGifBytes, &err));
    const auto refuse = [&](const char* what) {
        error = std::string("the GIF cannot be decoded: ") + what;
        return PictureFault::notAPicture;
    };
    if (!gif.f) return refuse(GifErrorString(err) ? GifErrorString(err) : "unreadable");
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.f, &record) != GIF_OK) return refuse("no image in it");
        if (record == TERMINATE_RECORD_TYPE) return refuse("no image in it");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.f, &code, &block) != GIF_OK) return refuse("a damaged extension");
            // The graphic control of the image that follows: its transparent colour.
            GraphicsControlBlock gcb{};
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 &&
                DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                transparent = gcb.TransparentColor;
            while (block)
                if (DGifGetExtensionNext(gif.f, &block) != GIF_OK) return refuse("a damaged extension");
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) break;
    }
    if (DGifGetImageDesc(gif.f) != GIF_OK) return refuse("a damaged image header");
    const GifImageDesc& desc = gif.f->Image;
    const int w = desc.Width, h = desc.Height;
    if (w <= 0 || h <= 0) return refuse("an image of no size");
    if (int64_t{w} * h > kMaxPicturePixels) {
        error = "the picture has too many pixels";
        return PictureFault::tooLarge;
    }
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif.f->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) return refuse("no colours");

    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3, 0);
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
    // every 2nd from 1.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    int rowsRead = 0;
    bool cutShort = false;
    for (int pass = 0; pass < passes && !cutShort; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0, step = desc.Interlace ? kStep[pass] : 1;
        for (int y = start; y < h; y += step) {
            if (DGifGetLine(gif.f, line.data(), w) != GIF_OK) {
                if (rowsRead == 0) return refuse(GifErrorString(gif.f->Error) ? GifErrorString(gif.f->Error) : "no rows");
                cutShort = true;
                break;
            }
            ++rowsRead;
            uint8_t* row = pixels.data() + static_cast<size_t>(y) * w * 3;
            for (int x = 0; x < w; ++x) {
                const int index = line[static_cast<size_t>(x)];
                if (index == transparent || index >= map->ColorCount) continue;  // black
                const GifColorType& c = map->Colors[index];
                row[x * 3] = c.Red;
                row[x * 3 + 1] = c.Green;
                row[x * 3 + 2] = c.Blue;
            }
        }
    }
    squareScaled(pixels.data(), w, h, w * 3, 3, false, side, out);
    return PictureFault::none;
}

// SDL's own allocations, capped. The header is measured before a decoder runs, but a damaged file
// can still make SDL_image ask for gigabytes from what follows its header; with the cap that
// request fails like any allocation and the picture is refused. The largest allocation the game
// makes through SDL is a picture at the pixel limit converted to RGBA (400 MB). The cap wraps
// SDL's functions, so memory allocated before it is freed as before.
constexpr size_t kMaxSdlAllocation = size_t{512} << 20;
SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

void* cappedMalloc(size_t size) { return size > kMaxSdlAllocation ? nullptr : sdlMalloc(size); }
void* cappedCalloc(size_t count, size_t size) {
    if (size != 0 && count > kMaxSdlAllocation / size) return nullptr;
    return sdlCalloc(count, size);
}
void* cappedRealloc(void* mem, size_t size) { return size > kMaxSdlAllocation ? nullptr : sdlRealloc(mem, size); }
void cappedFree(void* mem) { sdlFree(mem); }

void capSdlAllocations() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
        SDL_SetMemoryFunctions(cappedMalloc, cappedCalloc, cappedRealloc, cappedFree);
    });
}

// The one decoder of the kind the header said. SDL_image's typed load would still ask every
// decoder whether the bytes are its own, so a file whose header passed as one kind could be read
// as another that was never measured (an SVG drawn at any size it names, for one).
SDL_Surface* loadAs(PictureKind kind, SDL_RWops* rw) {
    switch (kind) {
    case PictureKind::png: return IMG_LoadPNG_RW(rw);
    case PictureKind::jpeg:  // TurboJPEG's (decodeJpegSquare)
    case PictureKind::gif: return nullptr;  // giflib's (decodeGifSquare)
    case PictureKind::bmp: return IMG_LoadBMP_RW(rw);
    case PictureKind::webp: return IMG_LoadWEBP_RW(rw);
    }
    return nullptr;
}

PictureFault decodeSdlSquare(std::string_view bytes, PictureKind kind, int side, RgbImage& out, std::string& error) {
    capSdlAllocations();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? loadAs(kind, rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded || loaded->w <= 0 || loaded->h <= 0 || int64_t{loaded->w} * loaded->h > kMaxPicturePixels) {
        if (loaded) SDL_FreeSurface(loaded);
        error = std::string("the picture cannot be decoded: ") + IMG_GetError();
        return PictureFault::notAPicture;
    }
    // RGB and RGBA as they come (a JPEG or a PNG), anything else converted first.
    const Uint32 format = loaded->format->format;
    SDL_Surface* pixels = format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32
                              ? loaded
                              : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (pixels != loaded) SDL_FreeSurface(loaded);
    if (!pixels) {
        error = "the picture cannot be converted";
        return PictureFault::notAPicture;
    }
    const bool rgb = pixels->format->format == SDL_PIXELFORMAT_RGB24;
    SDL_LockSurface(pixels);
    squareScaled(static_cast<const uint8_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch, rgb ? 3 : 4, !rgb,
                 side, out);
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return PictureFault::none;
}

std::string why(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

}  // namespace

int exifOrientationByHand(std::string_view app1) {
    if (!startsWith(app1, std::string_view("Exif\0\0", 6))) return 1;
    const std::string_view t = app1.substr(6);
    const bool little = startsWith(t, "II");
    if (!little && !startsWith(t, "MM")) return 1;
    const auto u16 = [&](size_t i) { return little ? le16(t, i) : be16(t, i); };
    const auto u32 = [&](size_t i) { return little ? le32(t, i) : be32(t, i); };
    if (u16(2) != 42) return 1;
    const size_t ifd = u32(4);
    if (ifd < 8 || ifd + 2 > t.size()) return 1;
    const size_t entries = u16(ifd);
    for (size_t e = 0; e < entries; ++e) {
        const size_t entry = ifd + 2 + 12 * e;
        if (entry + 12 > t.size()) return 1;
        // Orientation: one SHORT, held in the entry itself.
        if (u16(entry) == 0x0112) {
            const uint32_t v = u16(entry + 2) == 3 && u32(entry + 4) >= 1 ? u16(entry + 8) : 1;
            return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
        }
    }
    return 1;
}

#ifdef VERSARIO_HAVE_LIBEXIF
namespace {
struct Exif {
    ExifData* d;
    explicit Exif(std::string_view app1) : d(exif_data_new()) {
        if (!d) return;
        // Read as it stands: nothing added or mended.
        exif_data_unset_option(d, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        exif_data_load_data(d, reinterpret_cast<const unsigned char*>(app1.data()),
                            static_cast<unsigned int>(std::min<size_t>(app1.size(), 0xFFFF)));
    }
    ~Exif() {
        if (d) exif_data_unref(d);
    }
    Exif(const Exif&) = delete;
    Exif& operator=(const Exif&) = delete;
};
}  // namespace

int exifOrientation(std::string_view app1) {
    if (app1.size() < 14) return 1;
    Exif exif(app1);
    if (!exif.d) return 1;
    ExifEntry* e = exif_content_get_entry(exif.d->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!e || e->format != EXIF_FORMAT_SHORT || e->components < 1 || !e->data || e->size < 2) return 1;
    const int v = exif_get_short(e->data, exif_data_get_byte_order(exif.d));
    return v >= 1 && v <= 8 ? v : 1;
}

std::string exifPreview(std::string_view app1) {
    if (app1.size() < 14) return {};
    Exif exif(app1);
    if (!exif.d || !exif.d->data || exif.d->size < 4) return {};
    std::string out(reinterpret_cast<const char*>(exif.d->data), exif.d->size);
    return at(out, 0) == 0xFF && at(out, 1) == 0xD8 ? out : std::string();
}
#else
// Where libexif is not built (the page), a reader of our own turns photos upright; there are no
// previews.
int exifOrientation(std::string_view app1) { return exifOrientationByHand(app1); }
std::string exifPreview(std::string_view) { return {}; }
#endif

void orientSquare(RgbImage& square, int orientation) {
    const int n = square.width;
    if (orientation < 2 || orientation > 8 || n <= 0 || square.height != n) return;
    std::vector<uint8_t> turned(square.pixels.size());
    const int last = n - 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The stored pixel the upright one at (x, y) comes from.
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = last - x; break;
            case 3: sx = last - x, sy = last - y; break;
            case 4: sy = last - y; break;
            case 5: sx = y, sy = x; break;
            case 6: sx = y, sy = last - x; break;
            case 7: sx = last - y, sy = last - x; break;
            case 8: sx = last - y, sy = x; break;
            }
            const uint8_t* from = square.pixels.data() + (static_cast<size_t>(sy) * n + sx) * 3;
            uint8_t* to = turned.data() + (static_cast<size_t>(y) * n + x) * 3;
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
        }
    square.pixels = std::move(turned);
}

PictureFault readPictureFile(const std::string& path, std::string& bytes, std::string& error,
                             const PictureRead& how) {
    bytes.clear();
    // Not blocking, so a pipe or a device under a picture's name is refused, never waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (how.followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int err = errno;
        error = why("the picture cannot be opened", err);
        return err == ENOENT || err == ENOTDIR || err == ELOOP || err == ENXIO ? PictureFault::notAPicture
                                                                               : PictureFault::cannotRead;
    }
    struct stat st {};
    PictureFault fault = PictureFault::none;
    if (::fstat(fd, &st) != 0) {
        error = why("the picture cannot be read", errno);
        fault = PictureFault::cannotRead;
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a file: " + path;
        fault = PictureFault::notAPicture;
    } else if (!how.head && st.st_size > how.maxBytes) {
        error = "the picture file is too large";
        fault = PictureFault::tooLarge;
    } else {
        // Read to its end, whatever the size said: a file may change while it is read.
        bytes.reserve(static_cast<size_t>(std::min<int64_t>(st.st_size, how.maxBytes)));
        char chunk[1 << 16];
        for (;;) {
            const size_t want = how.head ? std::min(sizeof chunk, static_cast<size_t>(how.maxBytes) - bytes.size())
                                         : sizeof chunk;
            if (want == 0) break;
            const ssize_t n = ::read(fd, chunk, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = why("the picture cannot be read", errno);
                fault = PictureFault::cannotRead;
                break;
            }
            if (n == 0) break;
            if (static_cast<int64_t>(bytes.size()) + n > how.maxBytes) {
                error = "the picture file is too large";
                fault = PictureFault::tooLarge;
                break;
            }
            bytes.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (fault != PictureFault::none) bytes.clear();
    return fault;
}

PictureFault probePicture(std::string_view b, PictureInfo& info) {
    int64_t w = 0, h = 0;
    bool ok = false;
    if (at(b, 0) == 0xFF && at(b, 1) == 0xD8 && at(b, 2) == 0xFF) {
        info.kind = PictureKind::jpeg;
        JpegLayout layout;
        ok = readJpegLayout(b, layout);
        w = layout.width;
        h = layout.height;
        // A progressive picture is held whole as coefficients while it is decoded, whatever the
        // scale asked for.
        if (ok && layout.progressive && layout.coefficientBytes > kMaxCoefficientBytes) return PictureFault::tooLarge;
    } else if (startsWith(b, "\x89PNG\r\n\x1a\n") && startsWith(b, "IHDR", 12)) {
        info.kind = PictureKind::png;
        w = be32(b, 16);
        h = be32(b, 20);
        ok = b.size() >= 24;
    } else if (startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) {
        info.kind = PictureKind::gif;
        ok = gifSize(b, w, h);
    } else if (startsWith(b, "BM") && b.size() >= 26) {
        info.kind = PictureKind::bmp;
        if (le32(b, 14) == 12) {
            w = le16(b, 18);
            h = le16(b, 20);
        } else {
            w = static_cast<int32_t>(le32(b, 18));
            h = static_cast<int32_t>(le32(b, 22));
            if (h < 0) h = -h;  // rows stored top-down
        }
        ok = true;
    } else if (startsWith(b, "RIFF") && startsWith(b, "WEBP", 8)) {
        info.kind = PictureKind::webp;
        ok = webpSize(b, w, h);
    }
    if (!ok || w <= 0 || h <= 0) return PictureFault::notAPicture;
    // Each side first, so that the product of two claimed sides cannot overflow.
    if (w > kMaxPicturePixels || h > kMaxPicturePixels || w * h > kMaxPicturePixels) return PictureFault::tooLarge;
    info.width = static_cast<int>(w);
    info.height = static_cast<int>(h);
    return PictureFault::none;
}

int jpegDecodeShortSide(int width, int height, int side) {
    const tjscalingfactor f = jpegScale(width, height, side);
    return std::min(TJSCALED(width, f), TJSCALED(height, f));
}

PictureFault decodeSquare(std::string_view bytes, int side, RgbImage& out, std::string& error) {
    PictureInfo info;
    if (const PictureFault f = probePicture(bytes, info); f != PictureFault::none) {
        error = f == PictureFault::tooLarge ? "the picture has too many pixels" : "not a picture the game reads";
        return f;
    }
    if (info.kind == PictureKind::jpeg) return decodeJpegSquare(bytes, side, out, error);
    if (info.kind == PictureKind::gif) return decodeGifSquare(bytes, side, out, error);
    return decodeSdlSquare(bytes, info.kind, side, out, error);
}

PictureFault loadSquare(const std::string& path, int side, RgbImage& out, std::string& error) {
    std::string bytes;
    if (const PictureFault f = readPictureFile(path, bytes, error); f != PictureFault::none) return f;
    return decodeSquare(bytes, side, out, error);
}

bool encodeJpeg(const RgbImage& image, int quality, std::string& out) {
    out.clear();
    if (image.width <= 0 || image.height <= 0) return false;
    TjHandle tj(tjInitCompress());
    if (!tj.h) return false;
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj.h, image.pixels.data(), image.width, image.width * 3, image.height, TJPF_RGB, &buf,
                               &size, TJSAMP_420, quality, 0);
    if (rc == 0 && buf) out.assign(reinterpret_cast<const char*>(buf), size);
    if (buf) tjFree(buf);
    return rc == 0 && !out.empty();
}

FileWriter FileWriter::system() {
    FileWriter io;
    io.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    io.token = [] {
        std::random_device rd;
        return uint64_t{rd()} << 32 | rd();
    };
    return io;
}

std::string temporaryNameFor(const std::string& dest, uint64_t token) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(token));
    return dest + "." + hex + ".part";
}

bool writeJpegFile(const std::string& dest, std::string_view jpeg, const FileWriter& io, std::string& error) {
    if (jpeg.size() < 4 || at(jpeg, 0) != 0xFF || at(jpeg, 1) != 0xD8 || at(jpeg, jpeg.size() - 2) != 0xFF ||
        at(jpeg, jpeg.size() - 1) != 0xD9) {
        error = "the picture to write is not a whole JPEG";
        return false;
    }
    // A fresh file of our own: never a name that is there already, never through a link; a few
    // names are tried in case one is taken.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = temporaryNameFor(dest, io.token());
        fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            error = why("the cover cannot be written", errno);
            return false;
        }
    }
    if (fd < 0) {
        error = "no free temporary name for the cover";
        return false;
    }
    auto fail = [&](const std::string& what) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        error = what;
        return false;
    };
    size_t done = 0;
    while (done < jpeg.size()) {
        const ssize_t n = io.write(fd, jpeg.data() + done, jpeg.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(why("the cover cannot be written", errno));
        if (n == 0) return fail("the cover cannot be written: nothing more was taken");
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(why("the cover cannot be synced", errno));
    // What is on the storage now: its size, and the end marker read back from it.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(jpeg.size()))
        return fail("the cover written is not as long as the picture");
    unsigned char tail[2] = {0, 0};
    if (::pread(fd, tail, 2, st.st_size - 2) != 2 || tail[0] != 0xFF || tail[1] != 0xD9)
        return fail("the cover written does not end as a JPEG does");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail(why("the cover cannot be closed", errno));
    if (::rename(tmp.c_str(), dest.c_str()) != 0) return fail(why("the cover cannot be put in place", errno));
    // The rename itself lasts once the folder is synced.
    const std::string folder = std::filesystem::path(dest).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

PictureFault decodeCover(std::string_view bytes, int side, RgbImage& out, std::string& error) {
    PictureInfo info;
    if (const PictureFault f = probePicture(bytes, info); f != PictureFault::none) {
        error = f == PictureFault::tooLarge ? "the cover has too many pixels" : "the cover is not a picture";
        return f;
    }
    if (info.kind != PictureKind::jpeg) {
        error = "the cover is not a JPEG";
        return PictureFault::notAPicture;
    }
    // Whole: its first scan is there and so is the end after it (a photo's own preview, before
    // the scan, has an end of its own).
    JpegLayout layout;
    readJpegLayout(bytes, layout);
    const bool ends = layout.scanAt > 0 && bytes.find("\xff\xd9", layout.scanAt) != std::string_view::npos;
    if (!ends) {
        error = "the cover is cut short";
        return PictureFault::notAPicture;
    }
    return decodeJpegSquare(bytes, std::min({side, info.width, info.height}), out, error);
}

PictureFault loadCoverPicture(const std::string& path, int side, RgbImage& out, std::string& error) {
    std::string bytes;
    const PictureFault f = readPictureFile(path, bytes, error, {.maxBytes = kMaxCoverFileBytes, .followLinks = false});
    if (f != PictureFault::none) return f;
    return decodeCover(bytes, side, out, error);
}

PictureFault checkCoverFile(const std::string& path, std::string& error) {
    RgbImage small;
    return loadCoverPicture(path, kCheckedCoverSide, small, error);
}

bool CoverCheck::add(std::string_view piece) {
    if (over_ || static_cast<int64_t>(bytes_.size() + piece.size()) > kMaxCoverFileBytes) {
        over_ = true;
        bytes_.clear();
        bytes_.shrink_to_fit();
        return false;
    }
    bytes_.append(piece);
    return true;
}

PictureFault CoverCheck::finish(std::string& error) {
    if (over_) {
        error = "the cover file is too large";
        return PictureFault::tooLarge;
    }
    RgbImage small;
    const PictureFault f = decodeCover(bytes_, kCheckedCoverSide, small, error);
    bytes_.clear();
    bytes_.shrink_to_fit();
    return f;
}

PictureFault previewSquare(std::string_view head, int side, RgbImage& out) {
    JpegLayout photo;
    if (!readJpegLayout(head, photo) || photo.exif.empty() || photo.width <= 0 || photo.height <= 0)
        return PictureFault::notAPicture;
    const std::string preview = exifPreview(photo.exif);
    PictureInfo small;
    if (preview.empty() || probePicture(preview, small) != PictureFault::none || small.kind != PictureKind::jpeg)
        return PictureFault::notAPicture;
    // Only a preview of the photo's own shape: some cameras keep one with bars beside it.
    const double shape = static_cast<double>(photo.width) / photo.height;
    const double previewShape = static_cast<double>(small.width) / small.height;
    if (std::abs(shape - previewShape) > 0.03 * shape) return PictureFault::notAPicture;
    std::string error;
    if (decodeJpegSquare(preview, std::min({side, small.width, small.height}), out, error) != PictureFault::none)
        return PictureFault::notAPicture;
    orientSquare(out, exifOrientation(photo.exif));
    return PictureFault::none;
}

PictureFault loadPreviewSquare(const std::string& path, int side, RgbImage& out) {
    std::string head, error;
    if (readPictureFile(path, head, error, {.maxBytes = kPictureHeadBytes, .head = true}) != PictureFault::none)
        return PictureFault::cannotRead;
    return previewSquare(head, side, out);
}

int64_t decodeMemory(std::string_view head) {
    PictureInfo info;
    if (probePicture(head, info) != PictureFault::none) return -1;
    const int64_t pixels = int64_t{info.width} * info.height;
    switch (info.kind) {
    case PictureKind::jpeg: {
        // Decoded scaled down (at most the short side of a cover's decode); a progressive one
        // holds every coefficient besides.
        JpegLayout layout;
        readJpegLayout(head, layout);
        return (layout.progressive ? layout.coefficientBytes : 0) + std::min<int64_t>(pixels, 1024 * 1024) * 4;
    }
    case PictureKind::gif: return pixels * 4;
    // SDL_image's whole picture, and a copy of it converted.
    case PictureKind::png:
    case PictureKind::bmp:
    case PictureKind::webp: return pixels * 8;
    }
    return -1;
}

}  // namespace versario
