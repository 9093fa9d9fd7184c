// Pictures as the game reads them: covers in the documents folder go through one bounded reader
// (a damaged or hostile one shows the stand-in record), CMYK and grey JPEGs are pictures, photos
// are turned upright by their EXIF orientation, and a camera's own small preview shows in the
// chooser before the photo itself is decoded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "platform/photopicker.h"
#include "platform/picturefile.h"
#include "rules/covers.h"
#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/canvas.h"
#include "ui/covers.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{230, 30, 30}, kGreen{30, 200, 30}, kBlue{30, 30, 230}, kWhite{240, 240, 240};

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) < 28 && std::abs(a.g - b.g) < 28 && std::abs(a.b - b.b) < 28;
}

std::string show(const Rgb& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A w x h picture whose colour at (x, y) is colour(x, y).
RgbImage imageOf(int w, int h, const std::function<Rgb(int, int)>& colour) {
    RgbImage img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            img.pixels.insert(img.pixels.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                                 static_cast<uint8_t>(c.b)});
        }
    return img;
}

// Four quadrants: top left, top right, bottom left, bottom right.
RgbImage quadrants(int w, int h, Rgb tl, Rgb tr, Rgb bl, Rgb br) {
    return imageOf(w, h, [=](int x, int y) { return y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br); });
}

std::string jpegOf(const RgbImage& img) {
    std::string out;
    EXPECT_TRUE(encodeJpeg(img, 95, out));
    return out;
}

std::string jpegOf(int w, int h, Rgb c) {
    return jpegOf(imageOf(w, h, [c](int, int) { return c; }));
}

// Pixels compressed by TurboJPEG in a pixel format and subsampling of the test's choosing (a
// printer's CMYK, or grey); flags as TurboJPEG takes them.
std::string tjJpegOf(const std::vector<uint8_t>& px, int w, int h, int format, int subsampling, int flags = 0) {
    tjhandle tj = tjInitCompress();
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, px.data(), w, 0, h, format, &buf, &size, subsampling, 95, flags);
    std::string out = rc == 0 ? std::string(reinterpret_cast<const char*>(buf), size) : std::string();
    tjFree(buf);
    tjDestroy(tj);
    EXPECT_FALSE(out.empty()) << tjGetErrorStr();
    return out;
}

// An "Exif" APP1 as a camera writes it: the orientation in the first directory and, when preview
// is given, that JPEG as the second directory's picture; little-endian ("II") or big ("MM").
std::string exifApp1(int orientation, bool bigEndian, const std::string& preview = "") {
    std::string t;
    auto u16 = [&](uint32_t v) {
        if (bigEndian) t += {static_cast<char>(v >> 8), static_cast<char>(v)};
        else t += {static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    auto u32 = [&](uint32_t v) {
        if (bigEndian) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        } else {
            u16(v & 0xFFFF);
            u16(v >> 16);
        }
    };
    t += bigEndian ? "MM" : "II";
    u16(42);
    u32(8);
    // The first directory: one entry, then where the second begins (26) or none.
    u16(1);
    u16(0x0112), u16(3), u32(1), u16(static_cast<uint32_t>(orientation)), u16(0);
    u32(preview.empty() ? 0 : 26);
    if (!preview.empty()) {
        // The second: where its JPEG is (56, right after it) and how long.
        u16(2);
        u16(0x0201), u16(4), u32(1), u32(56);
        u16(0x0202), u16(4), u32(1), u32(static_cast<uint32_t>(preview.size()));
        u32(0);
        t += preview;
    }
    return std::string("Exif\0\0", 6) + t;
}

// The JPEG with the APP1 put right after its start, where a camera puts it.
std::string withApp1(const std::string& jpeg, const std::string& app1) {
    const size_t len = app1.size() + 2;
    return jpeg.substr(0, 2) + "\xff\xe1" + std::string{static_cast<char>(len >> 8), static_cast<char>(len & 255)} +
           app1 + jpeg.substr(2);
}

void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Rgb at(const RgbImage& img, int x, int y) {
    const uint8_t* p = img.pixels.data() + (static_cast<size_t>(y) * img.width + x) * 3;
    return {p[0], p[1], p[2]};
}

// The colours of a square picture at the middles of its four quadrants.
std::vector<Rgb> quarters(const RgbImage& img) {
    const int q = img.width / 4;
    return {at(img, q, q), at(img, 3 * q, q), at(img, q, 3 * q), at(img, 3 * q, 3 * q)};
}

// The cover a picker writes of photo, read back.
RgbImage coverOf(const fs::path& photo, const fs::path& dest) {
    std::string why;
    EXPECT_EQ(saveSquareJpeg(photo.string(), dest.string(), kCoverSize, why), PickOutcome::saved) << why;
    RgbImage out;
    EXPECT_EQ(loadCoverPicture(dest.string(), kCoverSize, out, why), PictureFault::none) << why;
    return out;
}

// The thumbnails a maker hands over for one photo, until the photo itself (not its preview).
std::vector<Thumbnail> thumbnailsOf(ThumbnailMaker& maker, const std::string& photo, int side) {
    std::vector<Thumbnail> got;
    maker.want({photo}, side);
    for (int i = 0; i < 2000 && (got.empty() || got.back().preview); ++i) {
        Thumbnail t;
        if (maker.take(t)) {
            got.push_back(std::move(t));
            if (got.back().preview) maker.want({photo}, side);  // as the chooser wishes it again
        } else {
            maker.await(50);
        }
    }
    return got;
}

RgbImage asImage(const Thumbnail& t) {
    RgbImage img;
    img.width = img.height = t.side;
    img.pixels = t.rgb;
    return img;
}

class PictureReaderTest : public ::testing::Test {
protected:
    TempDir photos, docs;
};

// Every orientation a camera writes, in both byte orders, makes an upright cover and an upright
// thumbnail. Each stored picture is what a camera keeps of the same upright scene (red, green
// over blue, white) held the way its orientation says.
TEST_F(PictureReaderTest, PhotosAreTurnedUprightByEveryExifOrientation) {
    const struct Case {
        int orientation;
        Rgb tl, tr, bl, br;  // the stored quadrants
    } cases[] = {
        {1, kRed, kGreen, kBlue, kWhite},  {2, kGreen, kRed, kWhite, kBlue}, {3, kWhite, kBlue, kGreen, kRed},
        {4, kBlue, kWhite, kRed, kGreen},  {5, kRed, kBlue, kGreen, kWhite}, {6, kGreen, kWhite, kRed, kBlue},
        {7, kWhite, kGreen, kBlue, kRed},  {8, kBlue, kRed, kWhite, kGreen},
    };
    const std::vector<Rgb> upright = {kRed, kGreen, kBlue, kWhite};
    ThumbnailMaker maker(2);
    for (const Case& c : cases) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (bigEndian ? " MM" : " II"));
            const std::string app1 = exifApp1(c.orientation, bigEndian);
            EXPECT_EQ(exifOrientation(app1), c.orientation);
            EXPECT_EQ(exifOrientationByHand(app1), c.orientation) << "the page's reader agrees";
            // Stored wide (96 x 64), as a camera held either way keeps its sensor's shape.
            const fs::path photo = photos.path() / ("o" + std::to_string(c.orientation) + ".jpg");
            writeBytes(photo, withApp1(jpegOf(quadrants(96, 64, c.tl, c.tr, c.bl, c.br)), app1));
            const RgbImage cover = coverOf(photo, docs.path() / "album2.jpg");
            const std::vector<Thumbnail> thumbs = thumbnailsOf(maker, photo.string(), 48);
            ASSERT_FALSE(thumbs.empty());
            ASSERT_EQ(thumbs.back().side, 48);
            const std::vector<Rgb> inCover = quarters(cover), inTile = quarters(asImage(thumbs.back()));
            for (size_t q = 0; q < 4; ++q) {
                EXPECT_TRUE(near(inCover[q], upright[q])) << "cover quarter " << q << ": " << show(inCover[q]);
                EXPECT_TRUE(near(inTile[q], upright[q])) << "tile quarter " << q << ": " << show(inTile[q]);
            }
        }
    }
    // Orientations no camera writes, and broken directories, leave the picture as it is stored.
    for (const std::string& app1 : {exifApp1(0, false), exifApp1(9, true), std::string("Exif\0\0MM\0*\0\0\xff\xff", 14),
                                    std::string("Exif\0\0", 6), std::string("JFIF")}) {
        EXPECT_EQ(exifOrientation(app1), 1);
        EXPECT_EQ(exifOrientationByHand(app1), 1);
    }
}

// A printer's CMYK as Photoshop writes it (the inks inverted, said so by Adobe's marker) and a
// grey JPEG are pictures like any other: in the cover written, the thumbnail and drawing.
TEST_F(PictureReaderTest, CmykAndGreyJpegsAreReadAsPictures) {
    const int w = 64, h = 48;
    // Left orange (no black ink), right a dark blue made with black ink; stored inverted.
    std::vector<uint8_t> cmyk;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x < w / 2) cmyk.insert(cmyk.end(), {240, 130, 20, 255});
            else cmyk.insert(cmyk.end(), {51, 102, 255, 100});
        }
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h, 90);
    const struct Case {
        const char* what;
        std::string jpeg;
        Rgb left, right;
    } cases[] = {
        {"CMYK", tjJpegOf(cmyk, w, h, TJPF_CMYK, TJSAMP_444), {240, 130, 20}, {20, 40, 100}},
        {"grey", tjJpegOf(grey, w, h, TJPF_GRAY, TJSAMP_GRAY), {90, 90, 90}, {90, 90, 90}},
    };
    ThumbnailMaker maker(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path photo = photos.path() / (std::string(c.what) + ".jpg");
        writeBytes(photo, c.jpeg);
        // The middle square's left and right edges, where both halves show.
        const auto edges = [](const RgbImage& img) {
            return std::pair{at(img, img.width / 8, img.height / 2), at(img, img.width * 7 / 8, img.height / 2)};
        };
        const RgbImage cover = coverOf(photo, docs.path() / "album2.jpg");
        const std::vector<Thumbnail> thumbs = thumbnailsOf(maker, photo.string(), 32);
        ASSERT_FALSE(thumbs.empty());
        ASSERT_EQ(thumbs.back().side, 32);
        RgbImage drawn;
        std::string why;
        ASSERT_EQ(loadCoverPicture(photo.string(), kDrawnCoverSide, drawn, why), PictureFault::none) << why;
        EXPECT_EQ(drawn.width, h) << "a small cover is drawn at its own size";
        for (const RgbImage& img : {cover, asImage(thumbs.back()), drawn}) {
            const auto [left, right] = edges(img);
            EXPECT_TRUE(near(left, c.left)) << show(left);
            EXPECT_TRUE(near(right, c.right)) << show(right);
        }
    }
}

// A camera's preview in the EXIF shows first, read from the file's start, turned as the photo;
// the photo itself follows. A preview of another shape than the photo (with bars beside it) is
// not shown, nor one that does not decode.
TEST_F(PictureReaderTest, ACamerasOwnPreviewShowsBeforeThePhotoItself) {
    // The photo red over blue, its preview green over white (so the tile tells which it shows),
    // both stored sideways (orientation 6: turned a quarter clockwise to stand upright, so what
    // is stored on the left stands at the top).
    const std::string preview = jpegOf(quadrants(40, 30, kGreen, kWhite, kGreen, kWhite));
    const RgbImage photoPixels = quadrants(400, 300, kRed, kBlue, kRed, kBlue);
    const struct Case {
        const char* what;
        std::string app1;
        bool previewFirst;
    } cases[] = {
        {"a preview of the photo's shape", exifApp1(6, false, preview), true},
        {"big-endian", exifApp1(6, true, preview), true},
        {"a square preview of a wide photo", exifApp1(6, false, jpegOf(40, 40, kGreen)), false},
        {"a preview that is no JPEG", exifApp1(6, false, std::string("\xff\xd8\xff") + std::string(60, 'x')), false},
        {"no preview", exifApp1(6, false), false},
    };
    ThumbnailMaker maker(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path photo = photos.path() / "camera.jpg";
        writeBytes(photo, withApp1(jpegOf(photoPixels), c.app1));
        maker.drop();
        const std::vector<Thumbnail> thumbs = thumbnailsOf(maker, photo.string(), 64);
        ASSERT_EQ(thumbs.size(), c.previewFirst ? 2u : 1u);
        if (c.previewFirst) {
            EXPECT_TRUE(thumbs.front().preview);
            EXPECT_EQ(thumbs.front().side, 30) << "the preview at its own size";
            // Upright: its top green, its bottom white.
            const std::vector<Rgb> q = quarters(asImage(thumbs.front()));
            EXPECT_TRUE(near(q[0], kGreen) && near(q[1], kGreen)) << show(q[0]);
            EXPECT_TRUE(near(q[2], kWhite) && near(q[3], kWhite)) << show(q[2]);
        }
        const Thumbnail& full = thumbs.back();
        EXPECT_FALSE(full.preview);
        ASSERT_EQ(full.side, 64);
        const std::vector<Rgb> q = quarters(asImage(full));
        EXPECT_TRUE(near(q[0], kRed) && near(q[1], kRed)) << show(q[0]);
        EXPECT_TRUE(near(q[2], kBlue) && near(q[3], kBlue)) << show(q[2]);
    }
}

// Several photos at once: on one thread they come nearest first, every photo shown (by its
// preview where it keeps one) before any is decoded again for itself; on several threads each is
// still handed over once for itself and its preview once, whatever order they finish in.
TEST_F(PictureReaderTest, ThumbnailsComeNearestFirstAndOnceEachOnSeveralThreads) {
    std::vector<std::string> wished;
    for (int i = 0; i < 24; ++i) {
        const fs::path photo = photos.path() / ("p" + std::to_string(i) + ".jpg");
        const Rgb c{10 * i, 100, 200 - 5 * i};
        const std::string jpeg = jpegOf(320, 240, c);
        writeBytes(photo, i % 2 ? withApp1(jpeg, exifApp1(1, false, jpegOf(160, 120, c))) : jpeg);
        wished.push_back(photo.string());
    }
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        ThumbnailMaker maker(threads);
        std::map<std::string, int> previews, photosMade;
        std::vector<std::string> order;  // each photo as it first shows
        size_t shownBeforeAnyAgain = 0;
        maker.want(wished, 40);
        for (int i = 0; i < 4000 && photosMade.size() < wished.size(); ++i) {
            Thumbnail t;
            if (!maker.take(t)) {
                maker.await(50);
                continue;
            }
            EXPECT_GT(t.side, 0) << t.photo;
            const bool again = previews.count(t.photo) > 0;
            if (again && shownBeforeAnyAgain == 0) shownBeforeAnyAgain = order.size();
            if (!again) order.push_back(t.photo);
            ++(t.preview ? previews : photosMade)[t.photo];
            // As the chooser does: every photo not yet shown for itself is wished again.
            std::vector<std::string> rest;
            for (const std::string& p : wished)
                if (!photosMade.count(p)) rest.push_back(p);
            maker.want(rest, 40);
        }
        EXPECT_EQ(photosMade.size(), wished.size());
        for (const auto& [photo, n] : photosMade) EXPECT_EQ(n, 1) << photo;
        for (const auto& [photo, n] : previews) EXPECT_EQ(n, 1) << photo;
        EXPECT_EQ(previews.size(), 12u) << "every photo with a preview showed it first";
        if (threads == 1) {
            EXPECT_EQ(order, wished);
            EXPECT_EQ(shownBeforeAnyAgain, wished.size());
        }
    }
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Photos whose decodes take a lot of memory (a 36-megapixel PNG is 108 MB once decoded, from a
// file of a few hundred kilobytes) are not decoded all at once by the threads: together they
// stay within the share, one at a time here.
TEST_F(PictureReaderTest, TheThreadsDecodeLargePicturesWithinAShareOfMemory) {
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6000, 6000, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 90, 200));
        ASSERT_EQ(IMG_SavePNG(s, (photos.path() / "big0.png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::vector<std::string> wished;
    for (int i = 0; i < 4; ++i) {
        const fs::path p = photos.path() / ("big" + std::to_string(i) + ".png");
        if (i > 0) fs::copy_file(photos.path() / "big0.png", p);
        wished.push_back(p.string());
    }
    const long before = peakRssKb();
    ThumbnailMaker maker(4);
    maker.want(wished, 32);
    size_t made = 0;
    // However long a loaded machine takes (a bound only against a hang).
    for (int i = 0; i < 6000 && made < wished.size(); ++i) {
        Thumbnail t;
        if (maker.take(t)) {
            EXPECT_EQ(t.side, 32);
            ++made;
        } else {
            maker.await(50);
        }
    }
    EXPECT_EQ(made, wished.size());
    // All four at once would take 430 MB.
    EXPECT_LT(peakRssKb() - before, 250 * 1024);
}

// A chooser closed and opened again while a photo was being decoded wishes it again: it comes,
// though what was being made for the closed one is thrown away.
TEST_F(PictureReaderTest, APhotoWishedAgainAfterADropComesThoughItWasBeingMade) {
    const fs::path photo = photos.path() / "large.jpg";
    writeBytes(photo, jpegOf(imageOf(2400, 1800, [](int x, int y) { return Rgb{x % 256, y % 256, 90}; })));
    ThumbnailMaker maker(1);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        maker.want({photo.string()}, 64);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * round));  // its decode under way, or not
        maker.drop();
        maker.want({photo.string()}, 64);
        Thumbnail t;
        for (int i = 0; i < 2000 && !maker.take(t); ++i) maker.await(50);
        EXPECT_EQ(t.photo, photo.string());
        EXPECT_EQ(t.side, 64);
    }
}


// A progressive JPEG holds every coefficient while it is decoded: one that would take more than
// the bound is refused from its header, whatever its pixel count.
TEST_F(PictureReaderTest, AProgressiveJpegIsRefusedWhenItsDecodeWouldHoldTooMuch) {
    const auto claiming = [](int w, int h, int subsampling) {
        std::vector<uint8_t> px(16 * 16 * 3, 128);
        std::string jpeg = tjJpegOf(px, 16, 16, TJPF_RGB, subsampling, TJFLAG_PROGRESSIVE);
        const size_t sof = jpeg.find("\xff\xc2");
        EXPECT_NE(sof, std::string::npos);
        jpeg[sof + 5] = static_cast<char>(h >> 8);
        jpeg[sof + 6] = static_cast<char>(h & 255);
        jpeg[sof + 7] = static_cast<char>(w >> 8);
        jpeg[sof + 8] = static_cast<char>(w & 255);
        return jpeg;
    };
    const struct Case {
        const char* what;
        std::string jpeg;
        PictureFault fault;
    } cases[] = {
        {"10000 x 10000, full colour", claiming(10000, 10000, TJSAMP_444), PictureFault::tooLarge},
        {"10000 x 10000, colour at a quarter", claiming(10000, 10000, TJSAMP_420), PictureFault::none},
        {"4000 x 3000, full colour", claiming(4000, 3000, TJSAMP_444), PictureFault::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureInfo info;
        EXPECT_EQ(probePicture(c.jpeg, info), c.fault);
    }
}

// The documents folder's pictures as the screens draw them.
class DocumentPictureTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        NewCareerForm form;
        form.death = {2067, 17};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
        db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, 41, 'Lone Single', 'Latin Trap', 1, 100, 0, 1, '-', 1, '-', 1, 20, 1, 0, 0, 0, 0, 3, "
                  "0, 0, 1, 0)");
    }
    bool drawnAsStandIn(const fs::path& path) {
        const Picture drawn = canvas().picture(path.string());
        return drawn.texture && drawn.texture == canvas().picture(kStandInCover).texture;
    }
};

// A damaged or hostile cover shows the stand-in record and is never decoded beyond its bounds;
// each is also refused by the check the saves use on covers carried in, whole or a piece at a
// time. A cover the game wrote, or a large photo put there by hand, is drawn (at most 512).
TEST_F(DocumentPictureTest, ACoverThatCannotBeDrawnShowsTheStandInAndStaysBounded) {
    TempDir outside;
    const std::string real = jpegOf(300, 300, kGreen);
    writeBytes(outside.path() / "real.jpg", real);
    std::string claim = jpegOf(16, 16, kRed);
    const size_t sof = claim.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    claim[sof + 5] = claim[sof + 7] = static_cast<char>(0xFD);  // 65000 x 65000
    claim[sof + 6] = claim[sof + 8] = static_cast<char>(0xE8);
    claim += std::string(140 << 10, '\0');
    std::string gif = "GIF89a";
    gif += std::string("\x10\0\x10\0\0\0\0\x2c\0\0\0\0\x10\0\x10\0\0\x02\x02\x44\x01\0;", 23);

    const struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a 140 KB JPEG claiming 65000 x 65000", [&](const fs::path& p) { writeBytes(p, claim); }},
        {"a GIF", [&](const fs::path& p) { writeBytes(p, gif); }},
        {"a JPEG cut short", [&](const fs::path& p) { writeBytes(p, real.substr(0, real.size() * 2 / 3)); }},
        {"a JPEG's start alone", [&](const fs::path& p) { writeBytes(p, real.substr(0, 200)); }},
        {"an empty file", [&](const fs::path& p) { writeBytes(p, ""); }},
        {"a FIFO", [&](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a link to a picture outside", [&](const fs::path& p) { fs::create_symlink(outside.path() / "real.jpg", p); }},
        {"a folder", [&](const fs::path& p) { fs::create_directory(p); }},
    };
    const long rssBefore = peakRssKb();
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path cover = documents() / ("single" + std::to_string(++id) + ".jpg");
        c.make(cover);
        EXPECT_TRUE(drawnAsStandIn(cover));
        EXPECT_TRUE(drawnAsStandIn(cover)) << "and again from the cache";
        EXPECT_TRUE(drawnAsStandIn(cover.string() + ".missing")) << "a file gone since";
        std::string why;
        EXPECT_NE(checkCoverFile(cover.string(), why), PictureFault::none);
        if (fs::is_regular_file(fs::symlink_status(cover))) {
            const std::string bytes = bytesOf(cover);
            CoverCheck check;
            for (size_t at = 0; at < bytes.size(); at += 1000) EXPECT_TRUE(check.add(std::string_view(bytes).substr(at, 1000)));
            EXPECT_NE(check.finish(why), PictureFault::none);
        }
    }
    // The screen of the single drawn over the hostile cover: the stand-in, and no picture's worth
    // of memory.
    fs::copy_file(documents() / "single101.jpg", documents() / "single41.jpg");
    open("single", SceneArgs{.song = SongId{41}});
    render();
    EXPECT_TRUE(drawnAsStandIn(documents() / "single41.jpg"));
    EXPECT_LT(peakRssKb() - rssBefore, 64 * 1024);

    // What is drawn: the game's own cover, and a large photo put there by hand, at most 512.
    const struct Drawn {
        const char* what;
        std::string bytes;
        int side;
    } drawn[] = {
        {"a cover as the game writes it", jpegOf(512, 512, kGreen), 512},
        {"a photo put there by hand", jpegOf(2000, 1500, kBlue), 512},
        {"a small one", real, 300},
    };
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.what);
        const fs::path cover = documents() / ("album" + std::to_string(++id) + ".jpg");
        writeBytes(cover, d.bytes);
        const Picture pic = canvas().picture(cover.string());
        EXPECT_FALSE(drawnAsStandIn(cover));
        EXPECT_EQ(pic.width, d.side);
        std::string why;
        EXPECT_EQ(checkCoverFile(cover.string(), why), PictureFault::none) << why;
        CoverCheck check;
        for (size_t at = 0; at < d.bytes.size(); at += 777) EXPECT_TRUE(check.add(std::string_view(d.bytes).substr(at, 777)));
        EXPECT_EQ(check.finish(why), PictureFault::none) << why;
    }
    // Bytes past a cover's bound are not kept: the check says so at once.
    CoverCheck huge;
    const std::string mb(1 << 20, '\0');
    bool taken = true;
    for (int i = 0; i <= kMaxCoverFileBytes / (1 << 20) && taken; ++i) taken = huge.add(mb);
    EXPECT_FALSE(taken);
    std::string why;
    EXPECT_EQ(huge.finish(why), PictureFault::tooLarge);
}

}  // namespace
}  // namespace versario
