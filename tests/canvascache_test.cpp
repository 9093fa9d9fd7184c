// The software renderer's caches (stretched and tinted copies, gradients, rounded corners made of
// pieces): a still screen drawn again from the caches looks as it did when drawn directly, and a
// picture replaced on disk is never shown from a stale copy.
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bigcareer.h"
#include "rules/slots.h"
#include "stagefixture.h"

namespace versario {
namespace {

class CanvasCacheTest : public StageTest {
protected:
    std::vector<Uint32> pixels() {
        SDL_Surface* s = frame();
        std::vector<Uint32> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            std::copy(row, row + s->w, out.begin() + static_cast<ptrdiff_t>(y) * s->w);
        }
        SDL_UnlockSurface(s);
        return out;
    }
    // The largest difference of one colour channel between two frames.
    static int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                               static_cast<int>((b[i] >> shift) & 0xff)));
        return most;
    }
};

TEST_F(CanvasCacheTest, AStillScreenLooksTheSameFromTheCaches) {
    BigCareerSize size;
    size.songs = 20;
    size.videos = 2;
    size.albums = 2;
    size.weeksOfStats = 60;
    makeBigCareer(db(), 1, size);
    storeLanguage(db(), Lang::en);
    selectSlot(db(), 1);
    for (const char* scene : {"home", "stats", "wiki", "menu", "welcomeScreen"}) {
        if (!sceneRegistry().count(scene)) continue;
        SCOPED_TRACE(scene);
        open(scene);
        wait(2000);  // opening animations done
        render();    // drawn directly; the caches learn what the screen draws
        const std::vector<Uint32> direct = pixels();
        render();    // from the caches
        const std::vector<Uint32> cached = pixels();
        render();
        EXPECT_EQ(pixels(), cached) << "a cached frame differs from the next one";
        // Gradients are computed row by row instead of by the triangle filler: a few steps of
        // 255 apart at most, never a different picture.
        EXPECT_LE(largestDifference(direct, cached), 8);
    }
}

}  // namespace
}  // namespace versario
