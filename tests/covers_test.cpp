// Covers through the photo picker: a chosen picture is written as a new square JPEG under the
// cover's name (cut from the middle, scaled), choosing again replaces it, cancelling or a damaged
// file leaves the earlier cover as it was and the damaged one is told; the cover screen leaves for
// the music tab 800 ms after the touch whatever the picker does, and its chooser shows the
// pictures folder, or the system's own file window where there is one (the browser's).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <chrono>
#include <thread>
#include <future>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/game.h"
#include "data/savefile.h"
#include "platform/photopicker.h"
#include "platform/picturefile.h"
#include "rules/covers.h"
#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/canvas.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// A w x h picture in three vertical bands (left, middle, right), written as PNG.
void writeBands(const fs::path& path, int w, int h, Uint32 left, Uint32 middle, Uint32 right) {
    // Colours come as 0xRRGGBB and are split by shifts: 0x00c000 gives red 0, green 192, blue 0,
    // with alpha fixed at 255. An ASSERT in here leaves just this helper, not the test that called
    // it, so a picture that could not be written shows up again in the caller's own checks.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // The middle band takes what the division leaves over, so the three always fill the width: 300
    // gives 100, 100 and 100, while 100 would give 33, 34 and 33. Callers that want a plain
    // picture pass one colour three times.
    const int third = w / 3;
    SDL_Rect a{0, 0, third, h}, b{third, 0, w - 2 * third, h}, c{w - third, 0, third, h};
    SDL_FillRect(s, &a, SDL_MapRGBA(s->format, (left >> 16) & 255, (left >> 8) & 255, left & 255, 255));
    SDL_FillRect(s, &b, SDL_MapRGBA(s->format, (middle >> 16) & 255, (middle >> 8) & 255, middle & 255, 255));
    SDL_FillRect(s, &c, SDL_MapRGBA(s->format, (right >> 16) & 255, (right >> 8) & 255, right & 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// Signed ints rather than bytes, so that pixelAt can answer -1 for a file it cannot load and near
// can subtract without wrapping round.
struct Rgb {
    int r, g, b;
};
// The colour at (x, y) of a picture file, and its size.
Rgb pixelAt(const fs::path& path, int x, int y, int* w = nullptr, int* h = nullptr) {
    // A file that does not load gives -1 in each channel, which fails a comparison with the bright
    // colours expected of covers, and leaves w and h untouched; callers that read the sizes set
    // them to 0 first.
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {-1, -1, -1};
    // Loaders hand back whatever layout the file had, a palette or three bytes a pixel included.
    // After the conversion each pixel is four bytes in the order red, green, blue, alpha, which
    // the x * 4 below relies on. Rows are stepped by pitch, since a surface may pad them, and x
    // and y must lie inside the picture, as nothing here checks them.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (w) *w = s->w;
    if (h) *h = s->h;
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    const Rgb out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

// The thumbnail the picker makes of photo at side pixels (waiting for its thread).
Thumbnail thumbnailOf(PhotoPicker& picker, const std::string& photo, int side) {
    // The first thumbnail delivered ends the loop whichever photo it belongs to, so callers ask
    // for one photo at a time. The loop gives up after a hundred waits and then returns an empty
    // Thumbnail, so a picker that never delivers makes a check fail instead of hanging the test.
    picker.wantThumbnails({photo}, side);
    Thumbnail t;
    for (int i = 0; i < 100 && !picker.takeThumbnail(t); ++i) picker.awaitThumbnails(100);
    return t;
}

// JPEG is lossy, so colours are compared with a tolerance on each channel: an expected 192 accepts
// 169 to 215. The colours the tests tell apart differ by far more than that in at least one
// channel.
bool near(const Rgb& c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

// Reads the file as it stands, without decoding, for checks that a cover did not change by a
// single byte. A missing file reads as an empty string, so a test that keeps the result for later
// should first make sure that a cover was written.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A w x h GIF of one image whose pixels take colour index(x, y) from a map of red, green, blue and
// white, written by giflib's encoder: interlaced (rows in its four passes) or not, and with a
// transparent index when transparent >= 0.
std::string gifOf(int w, int h, bool interlaced, int transparent, const std::function<int(int, int)>& index) {
    // The encoder writes into this string through the callback below, which gets its address back
    // as UserData; the string therefore has to outlive the GIF handle. The result is complete only
    // after EGifCloseFile has added the end of the file.
    std::string out;
    // giflib takes a plain function pointer, so the lambda may capture nothing and finds the
    // string through the handle. Returning n tells the encoder that the whole block was taken; a
    // smaller number would count as a failed write.
    const auto put = [](GifFileType* f, const GifByteType* data, int n) {
        static_cast<std::string*>(f->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
        return n;
    };
    int err = 0;
    GifFileType* f = EGifOpen(&out, put, &err);
    if (!f) return {};
    // giflib makes colour maps only in sizes that are powers of two; four entries need two bits a
    // pixel, the 2 given to the screen descriptor. The index function must therefore answer 0 to
    // 3.
    const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // The version goes out with the screen descriptor, so it has to be chosen before that call.
    // The transparent colour is carried by a graphics control extension, which exists from GIF89a
    // on.
    EGifSetGifVersion(f, true);
    bool ok = EGifPutScreenDesc(f, w, h, 2, 0, map) == GIF_OK;
    if (ok && transparent >= 0) {
        // The control block applies to the image that follows it, so it has to be written before
        // the image descriptor. Without a transparent index the file carries no such block at all.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(f, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(f, 0, 0, w, h, interlaced, nullptr) == GIF_OK;
    // The encoder stores rows in the order it is given them, so interlacing is done here by the
    // order of y. For 48 rows the passes take 0, 8, ... 40 (6 rows), 4, 12, ... 44 (6), 2, 6, ...
    // 46 (12) and 1, 3, ... 47 (24), 48 in all. A plain image is a single pass in steps of one.
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? kStart[pass] : 0; ok && y < h; y += interlaced ? kStep[pass] : 1) {
            for (int x = 0; x < w; ++x) line[static_cast<size_t>(x)] = static_cast<GifPixelType>(index(x, y));
            ok = EGifPutLine(f, line.data(), w) == GIF_OK;
        }
    // Closing writes the trailer and frees the handle, so it also happens after a failed step. The
    // colour map is freed separately because the encoder took a copy of it.
    EGifCloseFile(f, &err);
    GifFreeMapObject(map);
    // A failure on the way gives an empty string instead of half a file; callers assert that it is
    // not empty before they trust a picture made here.
    return ok ? out : std::string();
}

// Photos and covers live in two directories of their own, so that counting the files in docs shows
// exactly what the picker wrote there and what it left behind. Each test gets fresh ones, and
// there is no cover at dest() until the test makes one.
class CoverPickerTest : public ::testing::Test {
protected:
    TempDir photos, docs;
    fs::path dest() const { return docs.path() / "album2.jpg"; }
};

TEST_F(CoverPickerTest, APictureIsCutToItsMiddleSquareAndWrittenAsANewJpeg) {
    // 300 x 100: red, green, blue bands of 100 each; the middle square is all green.
    const fs::path wide = photos.path() / "wide.png";
    writeBands(wide, 300, 100, 0xff0000, 0x00c000, 0x0000ff);
    FolderPicker picker(photos.path().string());
    // Starts at an outcome the test does not expect, so a callback that never came cannot pass for
    // a success. The other tests choose their starting value in the same way.
    PickOutcome heard = PickOutcome::notSaved;
    int calls = 0;
    picker.pick(dest().string(), [&](PickOutcome o) {
        heard = o;
        ++calls;
    });
    ASSERT_TRUE(picker.isOpen());
    // With saving on a thread not switched on, the picture is read, cut, written and reported
    // before answer returns, which is why the outcome can be checked on the very next line.
    ASSERT_TRUE(picker.answer(wide.string()));
    EXPECT_EQ(heard, PickOutcome::saved);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(picker.isOpen());
    // The square kept is x from 100 to 199 of the 300. The corners are where a wrong cut would
    // show: a crop from the left would bring in red, and squeezing the whole width into the square
    // would put red and blue at its sides. The far points at 511 are the last row and column of a
    // 512 cover.
    int w = 0, h = 0;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{511, 511}, std::pair{256, 256}, std::pair{0, 511}})
        EXPECT_TRUE(near(pixelAt(dest(), x, y, &w, &h), 0, 192, 0)) << x << "," << y;
    EXPECT_EQ(w, kCoverSize);
    EXPECT_EQ(h, kCoverSize);
    EXPECT_EQ(bytesOf(dest()).substr(0, 2), "\xff\xd8") << "a JPEG, not the PNG copied";
    EXPECT_FALSE(fs::exists(dest().string() + ".part"));
    EXPECT_FALSE(picker.answer(wide.string())) << "answered once";
}

TEST_F(CoverPickerTest, ChoosingAgainReplacesCancelAndDamagedFilesKeepTheEarlierCover) {
    // The letters at the front of the names fix the order in which the folder is listed, so the
    // list can be compared as a whole.
    const fs::path red = photos.path() / "a-red.png", blue = photos.path() / "b-blue.png";
    writeBands(red, 90, 90, 0xff0000, 0xff0000, 0xff0000);
    writeBands(blue, 90, 120, 0x0000ff, 0x0000ff, 0x0000ff);
    const fs::path damaged = photos.path() / "c-damaged.jpg";
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the picker looks at it. The file starts like a JPEG but has nothing to decode
    // after that.
    std::ofstream(damaged, std::ios::binary) << "\xff\xd8\xff\xe0 this is not really a picture";
    const fs::path text = photos.path() / "notes.txt";
    std::ofstream(text) << "not a picture at all";

    FolderPicker picker(photos.path().string());
    // The damaged file belongs in the list: a picture that cannot be decoded is still offered, and
    // its fault is told when it is chosen.
    const std::vector<std::string> listed = {red.string(), blue.string(), damaged.string()};
    EXPECT_EQ(picker.photos(), listed) << "pictures by name, other files left out";

    // The steps run in order on the same cover, and each starts from what the one before left.
    // Blue stays the expected colour from the second step on because none of the later ones may
    // touch the file.
    struct Step {
        const char* what;
        fs::path answer;  // empty: cancel
        PickOutcome outcome;
        int r, g, b;      // the cover afterwards
    } steps[] = {
        {"first choice", red, PickOutcome::saved, 255, 0, 0},
        {"chosen again: only the second stays", blue, PickOutcome::saved, 0, 0, 255},
        {"cancelled", {}, PickOutcome::cancelled, 0, 0, 255},
        {"a damaged picture", damaged, PickOutcome::unreadable, 0, 0, 255},
        {"a file that is no picture", text, PickOutcome::unreadable, 0, 0, 255},
        {"a file that is not there", photos.path() / "gone.png", PickOutcome::unreadable, 0, 0, 255},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        PickOutcome heard = PickOutcome::notSaved;
        picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
        if (s.answer.empty()) picker.cancel();
        else picker.answer(s.answer.string());
        EXPECT_EQ(heard, s.outcome);
        EXPECT_TRUE(near(pixelAt(dest(), 10, 10), s.r, s.g, s.b));
    }
    // Nothing else was ever written beside the cover.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(docs.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
    // A damaged picture gets no thumbnail; a good one a small square.
    const Thumbnail none = thumbnailOf(picker, damaged.string(), 160);
    // A failed decode is delivered too, under the photo's name and with side 0, so whoever waits
    // for it learns that there is nothing more to come.
    EXPECT_EQ(none.photo, damaged.string());
    EXPECT_EQ(none.side, 0);
    const Thumbnail red160 = thumbnailOf(picker, red.string(), 160);
    EXPECT_EQ(red160.side, 160);
    // 160 x 160 pixels of three bytes are 76,800 bytes. This one is an ASSERT because the next
    // line reads the first three of them.
    ASSERT_EQ(red160.rgb.size(), 160u * 160 * 3);
    EXPECT_TRUE(near(Rgb{red160.rgb[0], red160.rgb[1], red160.rgb[2]}, 255, 0, 0));
}

// In the window the chosen picture is saved on a thread: the answer is told on a later frame,
// and while it is being saved the picker stays open, refusing a second answer and a cancel.
TEST_F(CoverPickerTest, AnAnswerSavedAwayFromTheFramesIsToldWhenItIsDone) {
    const fs::path red = photos.path() / "red.png", blue = photos.path() / "blue.png";
    writeBands(red, 90, 90, 0xff0000, 0xff0000, 0xff0000);
    writeBands(blue, 90, 90, 0x0000ff, 0x0000ff, 0x0000ff);
    FolderPicker picker(photos.path().string());
    // From here on answer only starts the save. Its outcome is kept until tellSaved is called, so
    // the callback runs on the caller's thread and not on the one that writes.
    picker.saveAwayFromFrames = true;
    // The storage holds the write until the test lets it go.
    std::promise<void> letGo;
    // A shared future, because the lambda holding it goes into a std::function, which must be
    // copyable. The promise is declared after the picker and so is destroyed first: if an
    // assertion leaves the test early, its broken state releases the waiting write before the
    // picker goes.
    std::shared_future<void> released = letGo.get_future().share();
    // The real writer is copied before the picker's is replaced, so the held write has something
    // to pass its bytes on to once it is let go.
    const FileWriter system = FileWriter::system();
    picker.writer.write = [released, system](int fd, const void* data, size_t size) {
        released.wait();
        return system.write(fd, data, size);
    };
    std::vector<PickOutcome> heard;
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    // Up to the release below the write cannot finish, so the checks in between see the picker in
    // the middle of saving without depending on how fast the threads run.
    ASSERT_TRUE(picker.answer(red.string()));
    EXPECT_TRUE(picker.saving());
    EXPECT_FALSE(picker.tellSaved()) << "not done yet";
    EXPECT_FALSE(picker.answer(blue.string())) << "a second answer while the first is saved";
    EXPECT_FALSE(picker.cancel()) << "the first may already stand as the cover";
    EXPECT_TRUE(picker.isOpen());
    EXPECT_TRUE(heard.empty());
    letGo.set_value();
    // Up to 500 tries 10 ms apart, so about five seconds for a slow machine. tellSaved answers
    // true once it has told the outcome, which ends the loop at the first success.
    for (int i = 0; i < 500 && !picker.tellSaved(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(heard, std::vector<PickOutcome>{PickOutcome::saved});
    EXPECT_FALSE(picker.isOpen());
    EXPECT_TRUE(near(pixelAt(dest(), 10, 10), 255, 0, 0));
    // A picture that is no picture is told the same way; a new request while one is being saved
    // waits for it and tells it first.
    const fs::path text = photos.path() / "notes.png";
    std::ofstream(text) << "not a picture at all";
    heard.clear();
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    ASSERT_TRUE(picker.answer(text.string()));
    // Whether the thread has already finished by now makes no difference: the outcome of the first
    // request is heard before this call returns, and the second request is open afterwards. The
    // held writer is no obstacle here, since its promise was kept above and stays so.
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    EXPECT_EQ(heard, std::vector<PickOutcome>{PickOutcome::unreadable});
    EXPECT_TRUE(picker.isOpen());
    EXPECT_TRUE(picker.cancel());
    EXPECT_EQ(heard, (std::vector<PickOutcome>{PickOutcome::unreadable, PickOutcome::cancelled}));
}

TEST_F(CoverPickerTest, ANewRequestCancelsTheOneStillOpen) {
    FolderPicker picker;
    std::vector<PickOutcome> heard;
    // Each request must be answered exactly once. The second pick ends the first with cancelled,
    // and the cancel below ends the second, so two entries are expected and not one or three.
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    picker.pick(dest().string(), [&](PickOutcome o) { heard.push_back(o); });
    picker.cancel();
    EXPECT_EQ(heard, (std::vector<PickOutcome>{PickOutcome::cancelled, PickOutcome::cancelled}));
    EXPECT_TRUE(picker.photos().empty()) << "no folder, no pictures";
}

// Writes a w x h picture of one colour as a JPEG.
std::string jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage img;
    img.width = w;
    img.height = h;
    // Three bytes a pixel, row after row without padding, the layout encodeJpeg takes.
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, g, b});
    std::string out;
    EXPECT_TRUE(encodeJpeg(img, 90, out));
    return out;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small JPEG whose frame header claims w x h.
std::string jpegClaiming(int w, int h) {
    // A real 16 x 16 picture is made first and only its stated size is changed, so the file stays
    // under the 2,000 bytes that the bomb test checks for.
    std::string jpeg = jpegOf(16, 16, 200, 40, 40);
    // The frame header starts with its marker (2 bytes), a length (2) and the sample precision
    // (1); then come the height and the width, two bytes each with the high one first. So the
    // height stands at 5 and 6 and the width at 7 and 8: a height of 10001 is written as 0x27
    // 0x11. EXPECT is used because ASSERT cannot leave a function that returns a value.
    const size_t sof = jpeg.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = static_cast<char>(h >> 8);
    jpeg[sof + 6] = static_cast<char>(h & 255);
    jpeg[sof + 7] = static_cast<char>(w >> 8);
    jpeg[sof + 8] = static_cast<char>(w & 255);
    return jpeg;
}

// A PNG whose header claims w x h (RGBA), with a valid but empty image stream.
std::string pngClaiming(uint32_t w, uint32_t h) {
    // PNG stores its numbers with the highest byte first, whatever the machine does, so the bytes
    // are taken out by shifts.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The CRC-32 that closes each PNG chunk, worked out bit by bit. 0u - (c & 1) is all ones when
    // the lowest bit is set and zero when it is not, so the polynomial is mixed in only for a set
    // bit. The sums have to be right, or a reader could refuse the file for its checksum and never
    // get as far as the size.
    auto crc = [](const std::string& data) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char ch : data) {
            c ^= ch;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // The length counts the body alone, while the checksum covers the type and the body.
    auto chunk = [&](const std::string& type, const std::string& body) {
        return be32(static_cast<uint32_t>(body.size())) + type + body + be32(crc(type + body));
    };
    // After the width and the height come five bytes, among them 8 bits a channel and colour type
    // 6, which is RGBA. The lengths given here and below are needed because the literals hold zero
    // bytes, at which a string made from a plain literal would stop.
    const std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11);
    // The signature's 8 bytes and chunks of 25, 23 and 12 make 68 bytes, whatever size the header
    // claims.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", "");
}

// On Linux this is in kilobytes, and it is the highest use so far: it never falls again when
// memory is freed. A difference between two readings therefore shows even a short burst in
// between.
long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Counts whatever is not a directory, so a leftover pipe is noticed as well as an ordinary file.
size_t filesIn(const fs::path& dir) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += !e.is_directory();
    return n;
}

TEST_F(CoverPickerTest, PictureBombsAreRefusedFromTheirHeaderWithoutDecoding) {
    const struct Bomb {
        const char* name;
        std::string bytes;
    } bombs[] = {
        {"claims-65000.jpg", jpegClaiming(65000, 65000)},
        {"claims-27000.png", pngClaiming(27000, 27000)},
        {"claims-30000.png", pngClaiming(30000, 30000)},
    };
    // A good cover is saved first, so that each refusal has something to leave alone.
    writeBytes(photos.path() / "keep.jpg", jpegOf(64, 64, 0, 0, 255));
    FolderPicker picker(photos.path().string());
    picker.pick(dest().string(), [](PickOutcome) {});
    ASSERT_TRUE(picker.answer((photos.path() / "keep.jpg").string()));
    const std::string before = bytesOf(dest());
    // Read after one normal decode, so what an ordinary picture costs is already in it. As the
    // peak never falls, one comparison after the loop covers all three bombs: 30000 x 30000 pixels
    // at four bytes would be 3.6 GB against the 64 MB allowed.
    const long rssBefore = peakRssKb();
    for (const Bomb& b : bombs) {
        SCOPED_TRACE(b.name);
        const fs::path file = photos.path() / b.name;
        writeBytes(file, b.bytes);
        EXPECT_LT(b.bytes.size(), 2000u);
        PictureInfo info;
        // The probe is asked directly as well as through the picker, so a failure shows whether
        // the measuring or the handling of its answer is at fault.
        EXPECT_EQ(probePicture(b.bytes, info), PictureFault::tooLarge);
        PickOutcome heard = PickOutcome::saved;
        picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
        ASSERT_TRUE(picker.answer(file.string()));
        EXPECT_EQ(heard, PickOutcome::tooLarge);
        EXPECT_EQ(bytesOf(dest()), before) << "the cover before stays";
        EXPECT_EQ(thumbnailOf(picker, file.string(), 190).side, 0) << "no thumbnail, no crash";
    }
    // A decode of any of them would take gigabytes.
    EXPECT_LT(peakRssKb() - rssBefore, 64 * 1024);
    EXPECT_EQ(filesIn(docs.path()), 1u);
}

TEST_F(CoverPickerTest, EveryKindOfPictureMakesTheSameCover) {
    // One orange, as RGB and RGBA PNGs, a BMP and a JPEG: each decoded along its own path.
    auto surface = [](Uint32 format) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, format);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 130, 20, 255));
        return s;
    };
    const fs::path rgb = photos.path() / "rgb.png", rgba = photos.path() / "rgba.png", bmp = photos.path() / "pic.bmp",
                   jpg = photos.path() / "pic.jpg";
    for (auto [path, format] : {std::pair{rgb, SDL_PIXELFORMAT_RGB24}, std::pair{rgba, SDL_PIXELFORMAT_RGBA32},
                                std::pair{bmp, SDL_PIXELFORMAT_BGR24}}) {
        SDL_Surface* s = surface(format);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(path == bmp ? SDL_SaveBMP(s, path.string().c_str()) : IMG_SavePNG(s, path.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    writeBytes(jpg, jpegOf(120, 90, 240, 130, 20));
    FolderPicker picker(photos.path().string());
    for (const fs::path& p : {rgb, rgba, bmp, jpg}) {
        SCOPED_TRACE(p.filename().string());
        // The cover of the round before is the same orange, so it has to go first, or a format
        // that wrote nothing would pass on the old file. The error code keeps remove from
        // throwing.
        std::error_code ec;
        fs::remove(dest(), ec);
        PickOutcome heard = PickOutcome::notSaved;
        picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
        ASSERT_TRUE(picker.answer(p.string()));
        EXPECT_EQ(heard, PickOutcome::saved);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{256, 256}, std::pair{511, 511}})
            EXPECT_TRUE(near(pixelAt(dest(), x, y), 240, 130, 20)) << x << "," << y;
    }
}

TEST_F(CoverPickerTest, HeadersTellTheSizeAndTheLimitIsAHundredMegapixels) {
    // The limit itself is still allowed: 10000 x 10000 is exactly 100,000,000 pixels, and one more
    // row makes 100,010,000 and is refused. The sizes in the refused rows are fillers that the
    // loop does not compare.
    const struct Case {
        const char* what;
        std::string bytes;
        PictureFault fault;
        int w, h;
    } cases[] = {
        {"a JPEG at the limit", jpegClaiming(10000, 10000), PictureFault::none, 10000, 10000},
        {"a JPEG a row above it", jpegClaiming(10000, 10001), PictureFault::tooLarge, 0, 0},
        {"a PNG", pngClaiming(4000, 3000), PictureFault::none, 4000, 3000},
        {"a PNG of four billion pixels", pngClaiming(0xFFFFFFFFu, 1), PictureFault::tooLarge, 0, 0},
        {"a PNG whose sides multiply past 64 bits", pngClaiming(0xFF7F83FFu, 0xFF428C84u), PictureFault::tooLarge, 0,
         0},
        {"a JPEG's start alone", std::string("\xff\xd8\xff\xe0 this is not really a picture"),
         PictureFault::notAPicture, 0, 0},
        {"a JPEG claiming no width", jpegClaiming(0, 100), PictureFault::notAPicture, 0, 0},
        // Found by the fuzzer: the decoder sized a canvas of gigabytes for an image of no width.
        {"a GIF whose first image has no width", std::string("GIF89a\x2c\0\0\0\0\x2c\x2c\x2c\x2c\0\0\0\0\0\0\xff\xd8", 23),
         PictureFault::notAPicture, 0, 0},
        {"text", "just some words", PictureFault::notAPicture, 0, 0},
        {"nothing", "", PictureFault::notAPicture, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureInfo info;
        EXPECT_EQ(probePicture(c.bytes, info), c.fault);
        if (c.fault == PictureFault::none) {
            EXPECT_EQ(info.width, c.w);
            EXPECT_EQ(info.height, c.h);
        }
    }
    // A WebP header over an SVG is read by the WebP decoder alone, never drawn as the SVG it holds.
    {
        std::string svg = std::string("RIFF\x52\x15\x34\xff") + "WEBPVP8 " + std::string(14, '\x19') +
                          "<svg width=\"200\" height=\"200\"></svg>";
        RgbImage out;
        std::string why;
        EXPECT_EQ(decodeSquare(svg, 48, out, why), PictureFault::notAPicture) << why;
    }
    // A GIF whose measured header is under the limit but whose data makes the decoder ask for
    // gigabytes is refused: the decoder's allocations are capped (found by the fuzzer).
    {
        const std::string gif("\x47\x49\x46\x38\x37\x61\x20\x60\x00\x00\x46\x2c\x1e\x2c\x2c\x2c\x30\x2c\x9b\x2c\x06\x00\x00\x2c\x37\x61\x20\x60\x00\x00\x46\x2c\x00\x00\x2c\x06\x80\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00\x2c\x6e\x6e\x6e\x6e\x6e\x6e\x6e\x6e\x6e\x6e\x6e\x8d\x91\x91\x91\x03\x03\x03\x03\x03\x07\x03\x03\x03\x03\x03\x01\x00\x00\x00\x49\x46\x38\x37\x61\x20\x60\x00\x00\x46\x2c\x1e\x2c\x2c\x2c\x2c\x2c\x2c\x2c\x06\x00\x00\x00\x00\x00\x26\x00\x00\x2c\x2c\x2c\x2c\x2c\x2c\x0f\x03\x07\x03\x03\x03\x6e\x6e\x6e\x2c\x0f\x80\xff\x41\xff\x0f\x0f\x03\x06\x00\x00\x00\x00\x00\x00\x00\x2c\x2c\x0f\x0f\x0f\x03", 144);
        PictureInfo info;
        // The probe has to accept this file, or the refusal below would come from the header check
        // and say nothing about the decoder.
        ASSERT_EQ(probePicture(gif, info), PictureFault::none);
        RgbImage out;
        std::string why;
        EXPECT_EQ(decodeSquare(gif, 48, out, why), PictureFault::notAPicture) << why;
    }
    // SDL_image's GIF decoder follows a code table that this file makes circular (two codes
    // naming each other) and writes past its stack; the game never hands it a GIF.
    {
        std::string gif = std::string("GIF89a\x10\0\x10\0\x82\0\0", 13) + std::string(24, '\x40');
        gif += std::string("\x2c\0\0\0\0\x10\0\x10\0\0\x03\x04\x08\xbc\xb0\0\0;", 18);
        PictureInfo info;
        // As above, the header must pass, so that it is the decoding that meets the circular
        // table.
        ASSERT_EQ(probePicture(gif, info), PictureFault::none);
        RgbImage out;
        std::string why;
        EXPECT_EQ(decodeSquare(gif, 48, out, why), PictureFault::notAPicture) << why;
    }
    // The decoder's own scale: the smallest at least as large as asked, never the full size of a
    // phone photo for a cover (at most 1024 on its short side) or a thumbnail (under twice it).
    EXPECT_EQ(jpegDecodeShortSide(4000, 3000, kCoverSize), 750);
    // The scales are eighths of the full size. For 3000 on the short side one eighth is 375:
    // enough for a thumbnail of 190, but short of a 512 cover, which therefore takes two eighths,
    // 750.
    EXPECT_EQ(jpegDecodeShortSide(4000, 3000, 190), 375);
    EXPECT_EQ(jpegDecodeShortSide(300, 200, kCoverSize), 200) << "a small picture at its own size";
}

// A GIF is its first image: rows in order or interlaced, a transparent colour on black, and a
// file cut short keeps the rows it has.
TEST_F(CoverPickerTest, AGifIsReadByItsFirstImage) {
    const auto bands = [](int, int y) { return y < 16 ? 0 : y < 32 ? 1 : 2; };  // red, green, blue
    const std::string plain = gifOf(48, 48, false, -1, bands);
    const std::string interlaced = gifOf(48, 48, true, -1, bands);
    // Index 1 is the green band, so making it transparent leaves a hole in the middle while the
    // bands above and below stay as they are.
    const std::string holed = gifOf(48, 48, false, 1, bands);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(interlaced.empty());
    ASSERT_FALSE(holed.empty());
    const struct Case {
        const char* what;
        std::string bytes;
        Rgb top, middle, bottom;
    } cases[] = {
        {"in order", plain, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
        {"interlaced", interlaced, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
        {"with green transparent", holed, {255, 0, 0}, {0, 0, 0}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbImage out;
        std::string why;
        // The picture is 48 x 48 and 48 is asked for, so nothing is scaled and output row y is row
        // y of the image. Rows 2, 24 and 46 lie inside the bands 0 to 15, 16 to 31 and 32 to 47.
        ASSERT_EQ(decodeSquare(c.bytes, 48, out, why), PictureFault::none) << why;
        ASSERT_EQ(out.width, 48);
        // Takes column 24, the middle of the row: for row 2 the byte offset is (2 * 48 + 24) * 3 =
        // 360. The ASSERT on the width above keeps this inside the buffer.
        const auto at = [&](int y) {
            const uint8_t* p = out.pixels.data() + (static_cast<size_t>(y) * 48 + 24) * 3;
            return Rgb{p[0], p[1], p[2]};
        };
        for (const auto& [y, want] : {std::pair{2, c.top}, std::pair{24, c.middle}, std::pair{46, c.bottom}})
            EXPECT_TRUE(near(at(y), want.r, want.g, want.b)) << "row " << y << ": " << at(y).r << "," << at(y).g << ","
                                                             << at(y).b;
    }
    // Cut in half: the rows it has are there and the rows it never got stay black. (Noise, so
    // that the image takes many blocks of the file.)
    const auto noise = [](int x, int y) { return static_cast<int>((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 7) % 4; };
    const std::string noisy = gifOf(96, 96, false, -1, noise);
    RgbImage whole, out;
    std::string why;
    ASSERT_EQ(decodeSquare(noisy, 48, whole, why), PictureFault::none) << why;
    // Three quarters of the bytes are kept, header and colour map included. A file cut this way is
    // still a picture and gives no fault; the complete one is decoded beside it for comparison.
    ASSERT_EQ(decodeSquare(noisy.substr(0, noisy.size() * 3 / 4), 48, out, why), PictureFault::none) << why;
    const size_t row = 48 * 3;
    EXPECT_TRUE(std::equal(out.pixels.begin(), out.pixels.begin() + row, whole.pixels.begin())) << "the first row";
    EXPECT_TRUE(std::all_of(out.pixels.end() - row, out.pixels.end(), [](uint8_t v) { return v == 0; })) << "the last";
    // The complete picture's last row is not black, so the black found in the cut one comes from
    // the missing data and not from the pattern itself.
    EXPECT_FALSE(std::all_of(whole.pixels.end() - row, whole.pixels.end(), [](uint8_t v) { return v == 0; }));
    // Nothing but a header and a colour map: no image to read.
    const std::string headerOnly = plain.substr(0, 13 + 12) + ";";
    // The file was cut after 13 bytes of signature and screen descriptor and 12 bytes for four
    // colours, and then closed with the trailer. It is well formed but holds no image, which
    // counts as no picture and not as a black one.
    EXPECT_EQ(decodeSquare(headerOnly, 48, out, why), PictureFault::notAPicture);
}

TEST_F(CoverPickerTest, APictureThatCannotBeReadIsToldApartFromOneThatIsNoPicture) {
    FolderPicker picker(photos.path().string());
    // Two outcomes are kept apart: cannotRead when the storage or its permissions refuse the
    // bytes, and unreadable when what was offered is no picture. The player gets a different
    // message for each.
    std::vector<std::pair<std::string, PickOutcome>> cases = {
        {"/proc/self/mem", PickOutcome::cannotRead},  // opens, but every read fails
        {photos.path().string(), PickOutcome::unreadable},  // a folder
    };
    const fs::path locked = photos.path() / "locked.jpg";
    // The picture itself is good, so the missing permission is the one thing that can make this
    // case fail.
    writeBytes(locked, jpegOf(32, 32, 1, 2, 3));
    if (geteuid() != 0) {  // root reads any file
        fs::permissions(locked, fs::perms::none);
        cases.push_back({locked.string(), PickOutcome::cannotRead});
    }
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path);
        PickOutcome heard = PickOutcome::saved;
        picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
        ASSERT_TRUE(picker.answer(path));
        EXPECT_EQ(heard, outcome);
        EXPECT_FALSE(fs::exists(dest()));
    }
}

TEST_F(CoverPickerTest, AStorageThatFailsMidWriteKeepsTheOldCoverByteForByte) {
    const fs::path green = photos.path() / "green.png", red = photos.path() / "red.png";
    writeBands(green, 600, 600, 0x00c000, 0x00c000, 0x00c000);
    writeBands(red, 600, 600, 0xff0000, 0xff0000, 0xff0000);
    FolderPicker picker(photos.path().string());
    picker.pick(dest().string(), [](PickOutcome) {});
    ASSERT_TRUE(picker.answer(green.string()));
    const std::string before = bytesOf(dest());
    // The cover has to be longer than the 1,000 bytes the full disk accepts, or that case would
    // never break off in the middle of a file.
    ASSERT_GT(before.size(), 1000u);

    using Write = std::function<ssize_t(int, const void*, size_t)>;
    const struct Case {
        const char* what;
        Write write;
    } cases[] = {
        {"a disk that fills after 1,000 bytes",
         [taken = size_t{0}](int fd, const void* p, size_t n) mutable -> ssize_t {
             // The count lives in the lambda, so a copy of the function carries its own. If 4,000
             // bytes are offered, the first call takes 1,000 and says so, and the next one fails
             // with ENOSPC. The writer thus meets a short write, which is no error yet, before it
             // meets the failure.
             if (taken >= 1000) {
                 errno = ENOSPC;
                 return -1;
             }
             const size_t now = std::min(n, 1000 - taken);
             taken += now;
             return ::write(fd, p, now);
         }},
        {"a write that says it took everything but kept half",
         [](int fd, const void* p, size_t n) -> ssize_t {
             // The number returned claims success, so this can be noticed only by looking at what
             // really reached the file, before it is renamed over the cover.
             if (::write(fd, p, n / 2) < 0) return -1;
             return static_cast<ssize_t>(n);
         }},
        {"a write that takes nothing", [](int, const void*, size_t) -> ssize_t { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaced only now, after the first cover went through the real writer. In the last case
        // a return of 0 is neither an error nor progress, and the writer must give up on it
        // instead of trying for ever.
        picker.writer.write = c.write;
        PickOutcome heard = PickOutcome::saved;
        picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
        ASSERT_TRUE(picker.answer(red.string()));
        EXPECT_EQ(heard, PickOutcome::notSaved);
        EXPECT_EQ(bytesOf(dest()), before);
        EXPECT_EQ(filesIn(docs.path()), 1u) << "no temporary file left";
    }
}

TEST_F(CoverPickerTest, PlantedFifosAndLinksAtTemporaryNamesAreNeverOpened) {
    const fs::path pic = photos.path() / "pic.png";
    writeBands(pic, 60, 60, 0x2080ff, 0x2080ff, 0x2080ff);
    TempDir outside;
    const fs::path victim = outside.path() / "victim.txt";
    writeBytes(victim, "keep me");
    // The next names the writer draws are all taken: a FIFO (opening it would wait for ever), a
    // link to a file outside, a link to nowhere; then a free one.
    std::vector<uint64_t> tokens = {1, 2, 3, 4};
    // The names follow from the cover's path and the token, so the test can occupy exactly those
    // the writer will draw for 1, 2 and 3 and leave 4 free.
    const std::string fifo = temporaryNameFor(dest().string(), 1), link = temporaryNameFor(dest().string(), 2),
                      dangling = temporaryNameFor(dest().string(), 3);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink(victim, link);
    // Opening this name for writing in the ordinary way would follow the link and create new.txt
    // in the other directory; the check below that it does not exist shows that this never
    // happened.
    fs::create_symlink(outside.path() / "new.txt", dangling);
    ASSERT_EQ(mkfifo((dest().string() + ".part").c_str(), 0644), 0) << "the old fixed name too";

    FolderPicker picker(photos.path().string());
    size_t next = 0;
    // Reads next and tokens by reference, so the test can change the draws later. When the list
    // runs out, the last token repeats: with {1} each draw gives the same occupied name, and the
    // writer must stop after some number of tries.
    picker.writer.token = [&] { return tokens[std::min(next++, tokens.size() - 1)]; };
    PickOutcome heard = PickOutcome::notSaved;
    picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
    ASSERT_TRUE(picker.answer(pic.string()));
    EXPECT_EQ(heard, PickOutcome::saved);
    EXPECT_TRUE(near(pixelAt(dest(), 5, 5), 0x20, 0x80, 0xff));
    EXPECT_EQ(bytesOf(victim), "keep me");
    EXPECT_FALSE(fs::exists(outside.path() / "new.txt"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(temporaryNameFor(dest().string(), 4))) << "renamed into place";

    // Every name drawn is taken: nothing is written, nothing waits, the cover stays.
    const std::string before = bytesOf(dest());
    // heard still holds saved from the round before, so the notSaved expected below can come only
    // from this one.
    next = 0;
    tokens = {1};
    picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
    ASSERT_TRUE(picker.answer(pic.string()));
    EXPECT_EQ(heard, PickOutcome::notSaved);
    EXPECT_EQ(bytesOf(dest()), before);

    // A FIFO offered as a picture is refused at once, and the chooser does not list it.
    const fs::path pipe = photos.path() / "pipe.jpg";
    // The name ends like a picture's, so leaving it out of the list takes a look at what kind of
    // file it is. Opening a pipe that nobody writes to would block, and the test would hang here
    // instead of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(picker.photos(), std::vector<std::string>{pic.string()});
    picker.pick(dest().string(), [&](PickOutcome o) { heard = o; });
    ASSERT_TRUE(picker.answer(pipe.string()));
    EXPECT_EQ(heard, PickOutcome::unreadable);
    EXPECT_EQ(thumbnailOf(picker, pipe.string(), 64).side, 0);
}

// The cover screen on the headless stage.
class CoverScreenTest : public StageTest {
protected:
    void SetUp() override {
        // The base class goes first: it makes the stage and the database that the lines below
        // write to.
        StageTest::SetUp();
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        NewCareerForm form;
        form.death = {2067, 17};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
        // The values go in by position, so this row depends on the column order of the albums
        // table. Album 7 belongs to slot 1; song 40 is on it, while song 41 has album 1, the one
        // that stands for singles.
        db().exec("INSERT INTO albums VALUES (1, 7, 'Blue Period', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, 40, 'On The Album', 'Latin Trap', 7, 100, 0, 1, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, "
                  "0, 0, 1, 0), "
                  "(1, 41, 'Lone Single', 'Latin Trap', 1, 100, 0, 1, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, 0, "
                  "1, 0)");
    }
    std::string file(const std::string& name) { return (documents() / name).string(); }
};

TEST_F(CoverScreenTest, OffersAlbumsAndSinglesAndLeavesAfter800MsWhateverThePickerDoes) {
    open("createcover");
    EXPECT_TRUE(sees("Blue Period"));
    EXPECT_TRUE(sees("Lone Single"));
    EXPECT_FALSE(sees("On The Album")) << "its album's cover serves it";
    EXPECT_TRUE(sees("Album"));
    EXPECT_TRUE(sees("Single"));

    tap("Blue Period");
    ASSERT_TRUE(picker().isOpen());
    // The two waits lie on either side of the limit: at 790 ms the screen is still there, and at
    // 810 ms it has gone.
    wait(790);
    EXPECT_EQ(sceneLine(), "createcover");
    wait(20);
    EXPECT_EQ(sceneLine(), "third") << "the music tab, with the picker still open";
    EXPECT_TRUE(picker().isOpen());

    TempDir photos;
    const fs::path pic = photos.path() / "sunset.png";
    writeBands(pic, 120, 80, 0xff8800, 0xff8800, 0xff8800);
    // The screen that asked has already closed by now, so saving the answer and telling its
    // outcome must not depend on that screen still existing.
    ASSERT_TRUE(picker().answer(pic.string()));
    wait(0);
    EXPECT_TRUE(fs::exists(file("album7.jpg")));
    EXPECT_EQ(coverPicture(documents().string(), CoverOf::song(SongId{40}, AlbumId{7})), file("album7.jpg"))
        << "a song on the album shows the album's cover";
    EXPECT_EQ(coverPicture(documents().string(), CoverOf::song(SongId{41}, kSinglesAlbum)), kNoPhoto);
    EXPECT_EQ(alerts().shownCount, 0);
}

TEST_F(CoverScreenTest, ADamagedPictureIsToldAndNothingIsWritten) {
    open("createcover");
    tap("Lone Single");
    // Lets the screen leave first, so the message has to appear over the music tab and not over
    // the screen that asked.
    wait(800);
    TempDir photos;
    const fs::path bad = photos.path() / "broken.jpg";
    std::ofstream(bad, std::ios::binary) << "\xff\xd8\xff garbage";
    ASSERT_TRUE(picker().answer(bad.string()));
    wait(0);
    EXPECT_FALSE(fs::exists(file("single41.jpg")));
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "NOT A PICTURE");
    EXPECT_EQ(alerts().current()->message, "This file is not a picture the game can read. The cover was not changed.");
    EXPECT_TRUE(sees("NOT A PICTURE"));
    ASSERT_TRUE(alerts().press("OK"));
    wait(0);
    EXPECT_EQ(sceneLine(), "third");
}

TEST_F(CoverScreenTest, BackBeforeTheDelayStaysWhereThePlayerWent) {
    open("createcover");
    tap("Lone Single");
    // With the picker closed, the timer started by the touch is the one thing left that could
    // still move the player to another tab.
    picker().cancel();
    wait(0);
    tap("#back");
    tap("#tab-home");
    // Longer than the 800 ms, so a timer that had survived its screen would have fired by now and
    // shown the music tab.
    wait(900);
    EXPECT_EQ(sceneLine(), "home") << "the cover screen's timer went with it";
}

TEST_F(CoverScreenTest, AFailingStorageAndAPictureTooLargeAreToldAndTheCoverBeforeStays) {
    TempDir photos;
    const fs::path good = photos.path() / "good.png", other = photos.path() / "other.png",
                   bomb = photos.path() / "bomb.png";
    writeBands(good, 80, 80, 0xff8800, 0xff8800, 0xff8800);
    writeBands(other, 80, 80, 0x0000ff, 0x0000ff, 0x0000ff);
    writeBytes(bomb, pngClaiming(30000, 30000));
    open("createcover");
    tap("Blue Period");
    ASSERT_TRUE(picker().answer(good.string()));
    // Kept once and compared after each case: album7.jpg must stay the same file through all three
    // failures.
    const std::string before = bytesOf(file("album7.jpg"));
    ASSERT_FALSE(before.empty());

    const struct Case {
        const char* what;
        fs::path answer;
        bool failingStorage;
        const char* title;
        const char* message;
    } cases[] = {
        {"a full storage", other, true, "CANNOT SAVE", "The cover could not be saved. The one before stays."},
        {"a picture bomb", bomb, false, "PICTURE TOO LARGE",
         "This picture has more pixels than the game can open (over 100 megapixels). The cover was not changed."},
        {"a file that cannot be read", "/proc/self/mem", false, "CANNOT READ THE PICTURE",
         "This picture could not be read: the game may not open it, or the storage failed. The cover was not "
         "changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("createcover");
        tap("Blue Period");
        // The picker is shared by the rounds, so the real writer is put back at the start of each;
        // otherwise the full storage of the first case would hide the faults that the later ones
        // are about.
        picker().writer = FileWriter::system();
        if (c.failingStorage)
            picker().writer.write = [](int, const void*, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
        ASSERT_TRUE(picker().answer(c.answer.string()));
        wait(0);
        ASSERT_TRUE(alerts().isOpen());
        EXPECT_EQ(alerts().current()->title, c.title);
        EXPECT_EQ(alerts().current()->message, c.message);
        EXPECT_EQ(bytesOf(file("album7.jpg")), before);
        // The message is dismissed and the screen's delay runs out before the next round, so
        // neither an open alert nor an old timer reaches into it.
        ASSERT_TRUE(alerts().press("OK"));
        wait(800);
    }
    picker().writer = FileWriter::system();
}

// The colour of the frame at the middle of a thumbnail's square.
Rgb thumbnailColour(SDL_Surface* frame, const Affine& screen, const Rect& cell) {
    // Half the width is used for both directions because the picture is a square at the top of the
    // cell, whatever the cell's height. The point is turned from layout units into frame pixels,
    // and since nothing clips it, the cell has to be in view when this is called.
    const Vec2 p = screen.apply({cell.x + cell.w / 2, cell.y + cell.w / 2});
    const auto* row = static_cast<const uint8_t*>(frame->pixels) + static_cast<int>(p.y) * frame->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[static_cast<int>(p.x)], frame->format, &r, &g, &b);
    return {r, g, b};
}

TEST_F(CoverScreenTest, TheChooserShowsPlaceholdersUntilThumbnailsAreMadeAndKeepsFewOfThem) {
    // 300 photos: the first a red JPEG, the second damaged, the last green, the rest grey.
    TempDir photos;
    // The numbers are padded to three digits, so the order by name is the order by number and
    // #photo-300 is the last cell of the list.
    for (int i = 1; i <= 300; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.jpg", i);
        const fs::path path = photos.path() / name;
        if (i == 2) writeBytes(path, "\xff\xd8\xff damaged");
        else if (i == 1) writeBytes(path, jpegOf(400, 300, 230, 20, 20));
        else if (i == 300) writeBytes(path, jpegOf(300, 400, 20, 200, 20));
        else writeBytes(path, jpegOf(40, 40, 128, 128, 128));
    }
    FolderPicker folder(photos.path().string());
    // The stage borrows this picker, which lives only as long as the test, so the fixture's own is
    // put back at the end.
    stage().services().picker = &folder;
    open("createcover");
    tap("Lone Single");
    ASSERT_TRUE(folder.isOpen());
    // Drawn before the picker has been given any time, so the first cell can show nothing but the
    // placeholder.
    render();
    auto cell = [&](const std::string& id) {
        std::string why;
        Node* n = stage().findControl(id, why);
        EXPECT_NE(n, nullptr) << why;
        return n ? n->worldBounds() : Rect{};
    };
    EXPECT_FALSE(near(thumbnailColour(frame(), canvas().screen(), cell("#photo-1")), 230, 20, 20))
        << "the first frame is drawn before any photo is decoded";
    // A second and a half of frames, each giving the thumbnail threads their time: a few textures
    // a frame at most (six), so that no frame is held by making them.
    for (int f = 0; f < 45; ++f) {
        // Counted just before the tick, so the limit applies to what this single frame adds. 45
        // such frames at a thirtieth of a second make the second and a half.
        const size_t before = canvas().cachedPictures("thumb:");
        stage().tick(1000.0 / 30);
        EXPECT_LE(canvas().cachedPictures("thumb:"), before + 6);
        folder.awaitThumbnails(1000.0 / 30);
    }
    render();
    EXPECT_TRUE(near(thumbnailColour(frame(), canvas().screen(), cell("#photo-1")), 230, 20, 20));
    // Grey is the colour of photos 3 to 299, so a neighbour's thumbnail landing in the damaged
    // photo's cell would be caught here.
    EXPECT_FALSE(near(thumbnailColour(frame(), canvas().screen(), cell("#photo-2")), 128, 128, 128))
        << "the damaged one shows the stand-in";
    const size_t kept = canvas().cachedPictures("thumb:");
    // More than a single frame may add, which shows that the work went on over several, and far
    // fewer than the 300 photos.
    EXPECT_GT(kept, 6u);
    EXPECT_LT(kept, 60u) << "only the rows near the view";

    // Through the whole list and back: never more than a bounded number of textures.
    std::string why;
    Node* first = stage().findControl("#photo-1", why);
    ASSERT_NE(first, nullptr);
    ScrollView* list = nullptr;
    // The test knows the cell but not the list around it, so it climbs from parent to parent up to
    // the first ScrollView.
    for (Node* p = first->parent(); p && !list; p = p->parent()) list = dynamic_cast<ScrollView*>(p);
    ASSERT_NE(list, nullptr);
    // Forty steps of 500 units go through the list to its end. The count is checked after each
    // step, since textures of rows left behind could pile up on the way and be gone again at the
    // end.
    for (int step = 0; step < 40; ++step) {
        list->scrollBy(500);
        wait(100);
        render();
        EXPECT_LE(canvas().cachedPictures("thumb:"), 72u);
    }
    // Gives the threads time for the last rows, which came into view only with the final steps.
    wait(1500);
    render();
    EXPECT_TRUE(near(thumbnailColour(frame(), canvas().screen(), cell("#photo-300")), 20, 200, 20));

    tap("CANCEL");
    wait(0);
    EXPECT_EQ(canvas().cachedPictures("thumb:"), 0u) << "let go when the chooser closes";
    stage().services().picker = &picker();
}

// A picker with the system's own file chooser, as the browser's is: browse() opens it.
class SystemChooserPicker : public FolderPicker {
public:
    // Opens no window but counts the calls. Like a real request it is refused while no pick is
    // open, and it leaves the pick open, because the answer comes later and separately.
    bool browse() override {
        if (!isOpen()) return false;
        ++browsed;
        return true;
    }
    bool hasSystemChooser() const override { return true; }
    int browsed = 0;
};

TEST_F(CoverScreenTest, TheChooserOffersTheSystemFileWindowWhereThereIsOneAndTheFolderElsewhere) {
    SystemChooserPicker browser;
    struct Case {
        PhotoPicker* picker;
        bool system;
    } cases[] = {{&picker(), false}, {&browser, true}};
    const std::vector<std::string> desktopOnly = {"Or drop a picture onto the window.",
                                                  "No pictures folder was found."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system ? "system file chooser" : "pictures folder");
        // Set before the screen opens, so the chooser is built for the picker of this round.
        stage().services().picker = c.picker;
        open("createcover");
        tap("Lone Single");
        ASSERT_TRUE(c.picker->isOpen());
        // The texts are joined into one line, so a sentence shown as several texts can still be
        // found as a whole.
        std::string shown;
        for (const std::string& t : texts()) shown += t + " ";
        // Checked in both directions: these sentences must be there for the folder and must be
        // missing where the system has a file window of its own.
        for (const std::string& t : desktopOnly) EXPECT_EQ(shown.find(t) != std::string::npos, !c.system) << t;
        EXPECT_EQ(canTap("#choose-file"), c.system);
        EXPECT_EQ(shown.find("file window opens to choose a picture.") != std::string::npos, c.system) << shown;
        EXPECT_TRUE(canTap("CANCEL"));
        if (!c.system) {
            tap("CANCEL");
            EXPECT_FALSE(c.picker->isOpen());
            continue;
        }
        // The button opens the file window again (closed, or a wrong picture taken), and what is
        // chosen there becomes the cover.
        tap("#choose-file");
        tap("#choose-file");
        // Two taps mean two calls. Opening the window does not use up the request, so the player
        // can close it and try again.
        EXPECT_EQ(browser.browsed, 2);
        EXPECT_TRUE(browser.isOpen());
        TempDir photos;
        const fs::path pic = photos.path() / "beach.png";
        writeBands(pic, 90, 90, 0x2080ff, 0x2080ff, 0x2080ff);
        ASSERT_TRUE(browser.answer(pic.string()));
        wait(0);
        EXPECT_FALSE(canTap("#choose-file")) << "the chooser closes with the answer";
        EXPECT_TRUE(near(pixelAt(file("single41.jpg"), 10, 10), 0x20, 0x80, 0xff));
    }
    // The local picker is destroyed when the test ends, so the stage must not keep pointing at it.
    stage().services().picker = &picker();
}

// Start-up makes the cover files match the rows of every slot.
TEST(CoverSweepTest, AStartRemovesOrphanCoversAndStaleTemporariesAndNothingElse) {
    // This test builds a whole Game instead of using the stage fixture, so it starts SDL_ttf
    // itself and has to shut it down at the end.
    ASSERT_EQ(TTF_Init(), 0);
    TempDir docs, outside;
    {
        // The save is opened in a block of its own, so that its handle is gone before the game
        // opens the same directory below.
        SaveFileResult opened = openSaveFile(docs.path().string());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok);
        Db& db = *opened.db;
        // The rows are spread over three slots: albums 7 and 9 in slots 1 and 2, singles 41 and 52
        // in slots 1 and 3. A sweep that looked at one slot alone would delete the others' covers.
        // Song 52 now has album 9, yet its own single52.jpg must stay as well.
        db.exec("INSERT INTO albums VALUES (1, 7, 'Blue Period', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                "(2, 9, 'Other Slot', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        db.exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                "VALUES (1, 41, 'Lone Single', 'Latin Trap', 1, 100, 0, 1, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, 0, "
                "0, 1, 0), (3, 52, 'Moved Single', 'Latin Trap', 9, 100, 0, 1, '-', 1, '-', 1, 20, 0, 0, 0, 0, 0, 3, "
                "0, 0, 1, 0)");
        ASSERT_EQ(db.errorCount(), 0) << db.lastError();
    }
    const fs::path victim = outside.path() / "victim.jpg";
    writeBytes(victim, "outside");
    // The names that stay come close to the pattern on purpose. A temporary name is recognised by
    // a token of sixteen lower-case hex digits, so the upper-case one and the one of four digits
    // are left alone, as is album07.jpg with its leading zero.
    const std::vector<std::string> kept = {
        "album7.jpg", "album9.jpg", "single41.jpg", "single52.jpg",  // covers of rows, in any slot
        "album07.jpg", "album8.jpg.bak", "album8.png", "single.jpg", "notes.txt", "data.db",  // not the rule's names
        "album7.jpg.0123456789ABCDEF.part", "album7.jpg.0123.part",  // nor its temporary names
    };
    // Album 8 and song 99 have no row in any slot. The two .part files belong to covers that do
    // have one: a temporary goes even when its cover stays.
    const std::vector<std::string> gone = {
        "album8.jpg", "single99.jpg", "album7.jpg.part", "single41.jpg.0123456789abcdef.part",
    };
    for (const std::string& n : kept)
        if (n != "data.db") writeBytes(docs.path() / n, "x");
    for (const std::string& n : gone) writeBytes(docs.path() / n, "x");
    // Both are proper temporary names of covers that are kept, so the sweep has to remove them,
    // but by name alone: opening the pipe would block, and following the link would lead outside
    // the save directory.
    const fs::path fifo = temporaryNameFor((docs.path() / "album9.jpg").string(), 0xfeed);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path link = temporaryNameFor((docs.path() / "single52.jpg").string(), 0xbeef);
    fs::create_symlink(victim, link);
    // A directory under the name of a cover without a row. The sweep removes files, so this has to
    // survive it.
    fs::create_directory(docs.path() / "album5.jpg");

    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        auto canvas = std::make_unique<Canvas>(renderer, VERSARIO_SOURCE_ASSETS);
        textContext().canvas = canvas.get();
        textContext().scale = 2;
        Options options;
        options.headless = true;
        options.dataDir = docs.path().string();
        ScriptedAudio audio;
        // Declared empty before the alerts, because the two need each other: the alerts' function
        // posts to the game's clock, and the game is built with the alerts. The function holds a
        // reference to this pointer and may be called only once the game exists.
        std::unique_ptr<Game> game;
        ScriptedAlerts alerts{[&](std::function<void()> fn) { game->stage().clock().after(0, std::move(fn)); }};
        ScriptedPicker picker;
        game = std::make_unique<Game>(options, ContentArea{320, 480}, audio, alerts, picker, true);
        ASSERT_TRUE(game->start());
        // Torn down from the user to the used: the game first, then the text context's pointer to
        // the canvas, the canvas itself, the renderer it draws with and at last the surface
        // beneath. In another order something would be left pointing at an object already freed.
        game.reset();
        textContext().canvas = nullptr;
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    TTF_Quit();
    for (const std::string& n : kept) EXPECT_TRUE(fs::exists(docs.path() / n)) << n;
    for (const std::string& n : gone) EXPECT_FALSE(fs::exists(docs.path() / n)) << n;
    // symlink_status asks about the entry itself. A plain exists would follow a link and answer
    // for its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fifo))) << "a pipe is removed, never opened";
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_EQ(bytesOf(victim), "outside") << "a link goes, not what it leads to";
    EXPECT_TRUE(fs::is_directory(docs.path() / "album5.jpg"));
}

}  // namespace
}  // namespace versario
