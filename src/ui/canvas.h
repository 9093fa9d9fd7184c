// The canvas: drawing in content units onto an SDL renderer (a window's, or a software one over a
// surface when headless), with the caches that make a static screen cost almost nothing per frame:
// pictures by name and variant, text lines at device resolution, and one anti-aliased disc that
// every rounded rectangle is cut from.
#pragma once

#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace versario {

struct Picture {
    SDL_Texture* texture = nullptr;
    float width = 0;   // natural size in content units
    float height = 0;
    bool ok() const { return texture != nullptr; }
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

class Canvas {
public:
    Canvas(SDL_Renderer* renderer, std::string assetDir);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    Fonts& fonts() { return fonts_; }
    const std::string& assetDir() const { return assetDir_; }

    // Sets the mapping from content units to pixels for this frame and clears the screen.
    void beginFrame(ContentArea area, Letterbox box, Color clear);
    float scale() const { return box_.scale; }
    // Content units to pixels.
    Affine screen() const { return Affine::translate(box_.offsetX, box_.offsetY) * Affine::scale(box_.scale, box_.scale); }

    void fillRect(const Affine& world, float w, float h, Color color);
    void fillRoundRect(const Affine& world, float w, float h, float radius, Color color);
    // A vertical two-colour gradient (top to bottom).
    void fillGradient(const Affine& world, float w, float h, Color top, Color bottom);
    void drawPicture(const Affine& world, float w, float h, const Picture& pic, Color tint);
    void drawText(const Affine& world, float w, float h, const TextTexture& tex, Color color);

    // Pictures: "images/back.png" (resolved to @2, @3 or @4 by the scale) or an absolute path
    // (covers, read by the bounded cover reader; the stand-in record where one cannot be drawn).
    Picture picture(const std::string& name, bool greyscale = false);
    // Whether picture(name) is kept already (drawing it costs no decoding).
    bool hasPicture(const std::string& name, bool greyscale = false) const;
    // Whether picture(name, greyscale, drawnWidth) is kept already: the picture, and the larger
    // rendering it would be drawn from at that width.
    bool hasPicture(const std::string& name, bool greyscale, float drawnWidth);
    // The picture to draw for name at drawnWidth content units: a picture drawn wider than its
    // natural size blurs, so then it is drawn from the smallest of the larger renderings the
    // build made of it ("images/40/crown.png" is the crown 40 units wide) that is at least as
    // wide, else from the widest; without any, from the picture itself. Image nodes draw
    // through this.
    Picture picture(const std::string& name, bool greyscale, float drawnWidth);
    // The widths of the larger renderings made of a picture, narrowest first.
    const std::vector<int>& renderingWidths(const std::string& name);
    // Forgets a picture by file (after a cover is replaced on disk), or every picture whose key
    // starts with name.
    void forgetPicture(const std::string& name);
    // A picture made from pixels (RGB, three bytes each, rows packed), kept under key until it is
    // forgotten (the photo chooser's thumbnails); its natural size is its size in pixels.
    Picture pictureFromPixels(const std::string& key, int width, int height, const uint8_t* rgb);
    TextTexture text(Face face, int px, const std::string& line);

    // Axis-aligned clipping in content units (intersected with the enclosing clip).
    void pushClip(const Rect& contentRect);
    void popClip();

    // Pictures that could not be loaded (tests assert this stays empty).
    static std::set<std::string>& missingPictures();
    // While pictures are still on their way (the page downloads most of them after its first
    // frame), one that is not there yet is drawn as nothing, asked for again in the next frame,
    // and the frame is marked as waiting for it.
    void setPicturesPending(bool pending) { picturesPending_ = pending; }
    // The colour of the bars beside or above a letterboxed screen (black unless set).
    void setLetterboxColour(Color colour) { bars_ = colour; }
    bool waitedForPictures() const { return !waitedFor_.empty(); }
    // The pictures this frame waited for, by name.
    const std::set<std::string>& picturesWaitedFor() const { return waitedFor_; }
    // Every picture of the game's own loaded so far, by name (a larger rendering by its own).
    const std::set<std::string>& picturesLoaded() const { return loaded_; }

    // Drops text textures not used for a while (called once a frame).
    void endFrame();
    // Lines of text kept as textures now (texts not drawn for a while are let go).
    size_t cachedTexts() const { return texts_.size(); }
    // Pictures kept as textures now whose key starts with prefix ("thumb:" for the chooser's).
    size_t cachedPictures(const std::string& prefix = "") const;

private:
    Picture documentPicture(const std::string& path, const std::string& key, bool greyscale);
    SDL_Texture* disc();
    // The width of the rendering a picture naturalWidth wide is drawn from at drawnWidth; 0 for
    // the picture itself.
    int renderingFor(const std::string& name, float naturalWidth, float drawnWidth);
    void quad(const Affine& world, float w, float h, SDL_Texture* tex, Color color, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1);
    // A filled rectangle in pixels; an opaque colour is written without blending (same pixels, far
    // less work on the software renderer).
    void fillPixels(const SDL_FRect& r, SDL_Color c);

    // The software renderer (the headless driver's, and the window's fallback) stretches with
    // temporary surfaces, tints pixel by pixel in its slowest loop and fills triangles one pixel
    // at a time; for it, the stretched and tinted copy of a picture, a text or a rounded corner
    // is kept from frame to frame.
    SDL_Texture* derivedCopy(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_Color tint);
    // A rounded rectangle on the whole-pixel grid of fillRoundRect from stretched corners and
    // plain bands; false when the corners are not ready yet (the triangles draw it then).
    bool fillRoundRectPixels(const SDL_Vertex* grid, SDL_Color c);
    // Forgets the stretched copies of a texture that is about to be destroyed.
    void dropScaledCopies(SDL_Texture* tex);

    SDL_Renderer* renderer_;
    std::string assetDir_;
    Fonts fonts_;
    Letterbox box_;
    ContentArea area_;
    SDL_Texture* disc_ = nullptr;
    struct CachedText {
        TextTexture tex;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<std::string, std::vector<int>> renderings_;  // by picture name
    std::vector<int> pendingWidths_;  // the last look while pictures were still coming
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<SDL_Rect> clips_;
    uint64_t frame_ = 0;
    bool picturesPending_ = false;
    Color bars_ = Color::hex(0x000000);
    std::set<std::string> waitedFor_;
    std::set<std::string> loaded_;

    bool software_ = false;
    struct DerivedKey {
        const void* source;  // the picture, text or disc copied
        int a, b, c, d;      // its source rectangle
        int w, h;            // size in pixels
        int tint;            // the tint of a copy, as 0xRRGGBB
        bool operator==(const DerivedKey&) const = default;
    };
    struct DerivedKeyHash {
        size_t operator()(const DerivedKey& k) const;
    };
    struct Derived {
        SDL_Texture* texture = nullptr;  // made the second frame in a row it is asked for
        uint64_t lastUsed = 0;
    };
    std::unordered_map<DerivedKey, Derived, DerivedKeyHash> derived_;
    Derived* derivedEntry(const DerivedKey& key);
};

}  // namespace versario
