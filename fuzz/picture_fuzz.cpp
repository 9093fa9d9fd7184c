// Pictures from outside the game: arbitrary bytes are read as a picture's header and, when it
// passes, decoded and cut into a small square, the way a cover or a thumbnail is made; checked as
// a cover of the documents folder; and read as a photo's EXIF (its orientation and preview) and the
// start of a camera's photo. None of it
// may crash or hang, a header that claims more than the limit must be refused before anything is
// decoded, and what comes out is always the square asked for.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/picture_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -max_len=65536 /tmp/pictures
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/picturefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace versario;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PictureInfo info;
    const PictureFault probed = probePicture(bytes, info);
    if (probed == PictureFault::none &&
        (info.width <= 0 || info.height <= 0 || int64_t{info.width} * info.height > kMaxPicturePixels))
        std::abort();
    RgbImage out;
    std::string why;
    const PictureFault decoded = decodeSquare(bytes, 48, out, why);
    if (probed != PictureFault::none && decoded != probed) std::abort();  // refused from the header alone
    if (decoded == PictureFault::none && (out.width != 48 || out.height != 48 || out.pixels.size() != 48u * 48 * 3))
        std::abort();
    // The same bytes as a cover in the documents folder (refused where the header refuses them),
    // and as a photo's EXIF: an orientation is always one of the eight.
    CoverCheck cover;
    cover.add(bytes);
    const PictureFault asCover = cover.finish(why);
    if (probed != PictureFault::none && asCover != probed) std::abort();
    const std::string app1 = std::string("Exif\0\0", 6) + std::string(bytes);
    for (const int o : {exifOrientation(app1), exifOrientationByHand(app1), exifOrientation(bytes)})
        if (o < 1 || o > 8) std::abort();
    const std::string preview = exifPreview(app1);
    if (!preview.empty() && (preview.size() < 2 || static_cast<uint8_t>(preview[0]) != 0xFF)) std::abort();
    // As the start of a camera's photo: its preview, and what its decode would take.
    RgbImage small;
    if (previewSquare(bytes, 48, small) == PictureFault::none &&
        (small.width <= 0 || small.width > 48 || small.height != small.width)) std::abort();
    if (decodeMemory(bytes) < -1) std::abort();
    return 0;
}
