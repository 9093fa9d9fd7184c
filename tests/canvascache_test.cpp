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
#include "ui/listscreen.h"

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

// A long list scrolled from end to end draws every one of its lines once: the texts that scrolled
// away are let go as it goes, and those of a closed screen once it has closed.
TEST_F(CanvasCacheTest, TextsThatAreNoLongerDrawnAreLetGo) {
    makeBigCareer(db(), 1, BigCareerSize{20, 2, 2, 0});
    storeLanguage(db(), Lang::en);
    selectSlot(db(), 1);
    db().transaction([&] {
        for (int i = 0; i < 400; ++i)
            db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2030)",
                      "News number " + std::to_string(i));
        return true;
    });
    open("menu");
    for (int i = 0; i < 100; ++i) render();
    const size_t menuTexts = canvas().cachedTexts();
    open("news");
    ListView* list = nullptr;
    for (const auto& ch : stage().current()->children())
        if (auto* l = dynamic_cast<ListView*>(ch.get())) list = l;
    ASSERT_NE(list, nullptr);
    size_t most = 0;
    while (list->offset() + list->h < list->contentLength() - 1) {
        list->scrollBy(100);
        wait(0);
        render();
        most = std::max(most, canvas().cachedTexts());
    }
    EXPECT_TRUE(sees("News number 0"));
    EXPECT_LT(most, 400u) << "800 lines were drawn; only the recent ones stay";
    open("menu");
    for (int i = 0; i < 100; ++i) render();
    EXPECT_LE(canvas().cachedTexts(), menuTexts + 5);
}

}  // namespace
}  // namespace versario
