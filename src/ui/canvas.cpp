// Drawing primitives and caches of the canvas.
#include "ui/canvas.h"

#include <SDL_image.h>

#include "platform/picturefile.h"
#include "ui/covers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>

namespace versario {

namespace {
constexpr int kDiscSize = 128;

SDL_Color toSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool isAxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d > 0; }

// SDL turns a textured pair of triangles that lies on the pixel axes into a plain copy, and for
// a half or quarter turn (a flipped or swapped copy) that copy comes out wrong on the software
// renderer. A turn a few thousandths of a degree away from such an angle looks the same and
// keeps the triangles.
// The turn is about the middle of the w x h box, so nothing moves by even a tenth of a pixel.
Affine offTheAxes(const Affine& m, float w, float h) {
    const bool onAxes = (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) ||
                        (std::fabs(m.a) < 1e-4f && std::fabs(m.d) < 1e-4f);
    if (!onAxes || isAxisAligned(m)) return m;
    const Vec2 mid = m.apply({w / 2, h / 2});
    return Affine::translate(mid.x, mid.y) * Affine::rotate(0.005f) * Affine::translate(-mid.x, -mid.y) * m;
}

SDL_Surface* toGreyscale(SDL_Surface* src) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (a << 24) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}
}  // namespace

std::set<std::string>& Canvas::missingPictures() {
    static std::set<std::string> missing;
    return missing;
}

Canvas::Canvas(SDL_Renderer* renderer, std::string assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)), fonts_(assetDir_ + "/fonts") {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Canvas::~Canvas() {
    for (auto& [k, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [k, t] : texts_)
        if (t.tex.texture) SDL_DestroyTexture(t.tex.texture);
    if (disc_) SDL_DestroyTexture(disc_);
    for (auto& [k, d] : derived_)
        if (d.texture) SDL_DestroyTexture(d.texture);
}

void Canvas::beginFrame(ContentArea area, Letterbox box, Color clear) {
    waitedFor_.clear();
    area_ = area;
    box_ = box;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // One clear in the background colour, then the letterbox bars where there are any.
    SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const SDL_Color bars = toSdl(bars_);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const float cw = area.width * box.scale, ch = area.height * box.scale;
    if (box.offsetX >= 1) {
        SDL_FRect l{0, 0, box.offsetX, static_cast<float>(ph)}, r{box.offsetX + cw, 0, pw - box.offsetX - cw, static_cast<float>(ph)};
        SDL_RenderFillRectF(renderer_, &l);
        SDL_RenderFillRectF(renderer_, &r);
    }
    if (box.offsetY >= 1) {
        SDL_FRect t{0, 0, static_cast<float>(pw), box.offsetY}, b{0, box.offsetY + ch, static_cast<float>(pw), ph - box.offsetY - ch};
        SDL_RenderFillRectF(renderer_, &t);
        SDL_RenderFillRectF(renderer_, &b);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Nothing is drawn into the bars.
    pushClip(Rect{0, 0, static_cast<float>(area.width), static_cast<float>(area.height)});
    ++frame_;
}

void Canvas::endFrame() {
    // Stretched and tinted copies of screens that are gone.
    if (frame_ % 64 == 0) {
        for (auto it = derived_.begin(); it != derived_.end();) {
            if (frame_ - it->second.lastUsed > 120) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = derived_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Texts not drawn for two seconds go (and their copies with them): a long list scrolled from
    // end to end draws thousands of lines, each once, and a closed screen leaves its texts behind.
    if (frame_ % 16 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 60) {
            dropScaledCopies(it->second.tex.texture);
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* Canvas::disc() {
    if (disc_) return disc_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const float r = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDiscSize; ++x) {
            // Coverage of the pixel by the disc, from the distance of its centre to the edge.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float cov = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
            Uint32 a = static_cast<Uint32>(cov * 255.f + 0.5f);
            row[x] = (a << 24) | 0xFFFFFF;
        }
    }
    SDL_UnlockSurface(s);
    disc_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (disc_) {
        SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
    }
    return disc_;
}

void Canvas::quad(const Affine& world, float w, float h, SDL_Texture* tex, Color color, float u0, float v0, float u1,
                  float v1) {
    const Affine m = screen() * world;
    SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    if (isAxisAligned(m)) {
        Vec2 p = m.apply({0, 0});
        SDL_FRect dst{p.x, p.y, w * m.a, h * m.d};
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // An opaque fill needs no blending, which makes it a plain copy of the colour.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &dst);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect src{static_cast<int>(u0 * tw + 0.5f), static_cast<int>(v0 * th + 0.5f),
                     static_cast<int>((u1 - u0) * tw + 0.5f), static_cast<int>((v1 - v0) * th + 0.5f)};
        // The size the renderer gives the copy (it drops the fractions); a stretched or tinted
        // one comes ready-made from the cache when the same was drawn the frame before.
        const int pw = std::max(static_cast<int>(dst.w), 1), ph = std::max(static_cast<int>(dst.h), 1);
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
        if (pw != src.w || ph != src.h || tinted) {
            if (SDL_Texture* copy = derivedCopy(tex, src, pw, ph, c)) {
                SDL_SetTextureAlphaMod(copy, c.a);
                SDL_RenderCopyF(renderer_, copy, nullptr, &dst);
                return;
            }
        }
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    // Rotated or mirrored: two triangles through the full transform. The software renderer samples
    // triangles without filtering, so a picture stretched on the way comes out jagged: it is first
    // scaled smoothly to the size it is drawn at (kept from frame to frame), then only turned.
    if (tex && software_) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const SDL_Rect src{static_cast<int>(u0 * tw + 0.5f), static_cast<int>(v0 * th + 0.5f),
                           static_cast<int>((u1 - u0) * tw + 0.5f), static_cast<int>((v1 - v0) * th + 0.5f)};
        const int pw = std::max(1, static_cast<int>(std::lround(w * m.scaleX())));
        const int ph = std::max(1, static_cast<int>(std::lround(h * m.scaleY())));
        if (pw != src.w || ph != src.h) {
            if (SDL_Texture* copy = derivedCopy(tex, src, pw, ph, c)) {
                tex = copy;
                u0 = v0 = 0;
                u1 = v1 = 1;
                c = SDL_Color{255, 255, 255, c.a};
            }
        }
    }
    const Affine turned = offTheAxes(m, w, h);
    Vec2 p[4] = {turned.apply({0, 0}), turned.apply({w, 0}), turned.apply({w, h}), turned.apply({0, h})};
    float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {uv[i][0], uv[i][1]}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void Canvas::fillRect(const Affine& world, float w, float h, Color color) { quad(world, w, h, nullptr, color); }

void Canvas::fillPixels(const SDL_FRect& r, SDL_Color c) {
    const bool opaque = c.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

size_t Canvas::DerivedKeyHash::operator()(const DerivedKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.a, k.b, k.c, k.d, k.w, k.h, k.tint}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// The entry for key when it is worth keeping: it was asked for in this frame or the one before
// (a still screen); null the first time, so a size that changes every frame (a tween) is never
// made and thrown away frame after frame.
Canvas::Derived* Canvas::derivedEntry(const DerivedKey& key) {
    auto [it, inserted] = derived_.try_emplace(key);
    Derived& d = it->second;
    const bool recent = !inserted && d.lastUsed + 1 >= frame_;
    d.lastUsed = frame_;
    return (d.texture || recent) ? &d : nullptr;
}

SDL_Texture* Canvas::derivedCopy(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_Color tint) {
    if (!software_ || w > 4096 || h > 4096) return nullptr;
    const int rgb = (tint.r << 16) | (tint.g << 8) | tint.b;
    Derived* d = derivedEntry(DerivedKey{tex, src.x, src.y, src.w, src.h, w, h, rgb});
    if (!d) return nullptr;
    if (d->texture) return d->texture;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // The same stretch and tint the renderer does for every copy, done once: the pixels go in
    // unblended, and the blending (with the opacity) comes when the copy is drawn.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    ok = ok && SDL_RenderCopy(renderer_, tex, &src, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    // Switching the target back resets the clip.
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect set = clips_.back().w > 0 && clips_.back().h > 0 ? clips_.back() : SDL_Rect{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &set);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    d->texture = copy;
    return copy;
}

void Canvas::dropScaledCopies(SDL_Texture* tex) {
    if (!tex) return;
    for (auto it = derived_.begin(); it != derived_.end();) {
        if (it->first.source == tex) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = derived_.erase(it);
        } else {
            ++it;
        }
    }
}

void Canvas::fillGradient(const Affine& world, float w, float h, Color top, Color bottom) {
    const Affine m = screen() * world;
    SDL_Color ct = toSdl(top), cb = toSdl(bottom);
    if (isAxisAligned(m)) {
        // Unrotated, the gradient is a texture one pixel wide and exactly its height in pixels,
        // made once and stretched across: every column of it is the same, so the copy is the
        // gradient pixel for pixel, and a full screen's costs a column rather than the screen.
        Vec2 p = m.apply({0, 0});
        SDL_Rect dst{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                     static_cast<int>(std::lround(w * m.a)), static_cast<int>(std::lround(h * m.d))};
        if (dst.w <= 0 || dst.h <= 0) return;
        char key[96];
        std::snprintf(key, sizeof key, "gradient|%d|%02x%02x%02x%02x|%02x%02x%02x%02x", dst.h, ct.r, ct.g, ct.b, ct.a,
                      cb.r, cb.g, cb.b, cb.a);
        auto it = pictures_.find(key);
        if (it == pictures_.end()) {
            Picture pic;
            if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, dst.h, 32, SDL_PIXELFORMAT_ARGB8888)) {
                SDL_LockSurface(s);
                for (int y = 0; y < dst.h; ++y) {
                    const float t = dst.h > 1 ? static_cast<float>(y) / (dst.h - 1) : 0;
                    auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint32>(a + (b - a) * t + 0.5f); };
                    const Uint32 px = (mix(ct.a, cb.a) << 24) | (mix(ct.r, cb.r) << 16) | (mix(ct.g, cb.g) << 8) | mix(ct.b, cb.b);
                    *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) = px;
                }
                SDL_UnlockSurface(s);
                pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
                if (pic.texture) {
                    SDL_SetTextureBlendMode(pic.texture,
                                            ct.a == 255 && cb.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeNearest);
                }
            }
            it = pictures_.emplace(key, pic).first;
        }
        if (it->second.texture) {
            SDL_RenderCopy(renderer_, it->second.texture, nullptr, &dst);
            return;
        }
    }
    Vec2 p[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, ct, {0, 0}},
                       {{p[1].x, p[1].y}, ct, {0, 0}},
                       {{p[2].x, p[2].y}, cb, {0, 0}},
                       {{p[3].x, p[3].y}, cb, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Canvas::fillRoundRect(const Affine& world, float w, float h, float radius, Color color) {
    radius = std::min({radius, w / 2, h / 2});
    if (radius <= 0.01f) {
        fillRect(world, w, h, color);
        return;
    }
    SDL_Texture* tex = disc();
    if (!tex) {
        fillRect(world, w, h, color);
        return;
    }
    // A 4x4 grid: corners take the disc's quadrants, edges and middle its solid centre.
    const Affine m = offTheAxes(screen() * world, w, h);
    const float xs[4] = {0, radius, w - radius, w};
    const float ys[4] = {0, radius, h - radius, h};
    const float us[4] = {0, 0.5f, 0.5f, 1};
    SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    SDL_Vertex v[16];
    // Unrotated, the grid is snapped to whole pixels so neighbouring cells meet without seams.
    const bool snap = isAxisAligned(m);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vec2 p = m.apply({xs[i], ys[j]});
            if (snap) p = {std::round(p.x), std::round(p.y)};
            v[j * 4 + i] = SDL_Vertex{{p.x, p.y}, c, {us[i], us[j]}};
        }
    if (snap && software_ && fillRoundRectPixels(v, c)) return;
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
            idx[n++] = a, idx[n++] = b, idx[n++] = e;
            idx[n++] = a, idx[n++] = e, idx[n++] = d;
        }
    SDL_RenderGeometry(renderer_, tex, v, 16, idx, 54);
}

bool Canvas::fillRoundRectPixels(const SDL_Vertex* grid, SDL_Color c) {
    const int x0 = static_cast<int>(grid[0].position.x), x1 = static_cast<int>(grid[1].position.x);
    const int x2 = static_cast<int>(grid[2].position.x), x3 = static_cast<int>(grid[3].position.x);
    const int y0 = static_cast<int>(grid[0].position.y), y1 = static_cast<int>(grid[4].position.y);
    const int y2 = static_cast<int>(grid[8].position.y), y3 = static_cast<int>(grid[12].position.y);
    if (x1 <= x0 || x3 <= x2 || y1 <= y0 || y3 <= y2 || x2 < x1 || y2 < y1) return false;
    const int half = kDiscSize / 2;
    const struct {
        SDL_Rect src;
        SDL_Rect dst;
    } corners[4] = {
        {{0, 0, half, half}, {x0, y0, x1 - x0, y1 - y0}},
        {{half, 0, half, half}, {x2, y0, x3 - x2, y1 - y0}},
        {{0, half, half, half}, {x0, y2, x1 - x0, y3 - y2}},
        {{half, half, half, half}, {x2, y2, x3 - x2, y3 - y2}},
    };
    // All four are asked for, so that they are all ready in the same frame.
    SDL_Texture* copies[4];
    bool ready = true;
    for (int i = 0; i < 4; ++i) {
        copies[i] = derivedCopy(disc_, corners[i].src, corners[i].dst.w, corners[i].dst.h, c);
        ready = ready && copies[i];
    }
    if (!ready) return false;
    for (int i = 0; i < 4; ++i) {
        SDL_SetTextureAlphaMod(copies[i], c.a);
        SDL_RenderCopy(renderer_, copies[i], nullptr, &corners[i].dst);
    }
    auto band = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) fillPixels(SDL_FRect{float(x), float(y), float(w), float(h)}, c);
    };
    band(x1, y0, x2 - x1, y1 - y0);
    band(x0, y1, x3 - x0, y2 - y1);
    band(x1, y2, x2 - x1, y3 - y2);
    return true;
}

void Canvas::drawPicture(const Affine& world, float w, float h, const Picture& pic, Color tint) {
    if (!pic.texture) return;
    quad(world, w, h, pic.texture, tint);
}

void Canvas::drawText(const Affine& world, float w, float h, const TextTexture& tex, Color color) {
    if (!tex.texture) return;
    quad(world, w, h, tex.texture, color);
}

Picture Canvas::picture(const std::string& name, bool greyscale) {
    const char* suffix = pictureSuffixFor(box_.scale);
    const std::string key = name + (greyscale ? "#grey" : "") + suffix;
    const bool absolute = !name.empty() && name[0] == '/';
    auto it = pictures_.find(key);
    if (it != pictures_.end()) return absolute && !it->second.texture ? picture(kStandInCover, greyscale) : it->second;
    if (absolute) return documentPicture(name, key, greyscale);

    Picture pic;
    const std::string base = assetDir_ + "/" + name;
    // Try the set for this scale, then the larger ones from the nearest (drawn smaller: a page
    // holds the pictures of the scale it started at, and a turned phone may draw smaller), then
    // the smaller ones from the nearest.
    std::vector<std::pair<std::string, float>> candidates;
    const size_t dot = base.rfind('.');
    auto variant = [&](const char* sfx) {
        return dot == std::string::npos ? base + sfx : base.substr(0, dot) + sfx + base.substr(dot);
    };
    {
        const std::span<const PictureSet> sets = kPictureSets;
        const size_t want = static_cast<size_t>(&pictureSetFor(box_.scale) - sets.data());
        for (size_t i = want; i < sets.size(); ++i) candidates.push_back({variant(sets[i].suffix), float(sets[i].factor)});
        for (size_t i = want; i-- > 0;) candidates.push_back({variant(sets[i].suffix), float(sets[i].factor)});
    }
    for (const auto& [path, factor] : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) continue;
        if (greyscale) {
            SDL_Surface* g = toGreyscale(s);
            SDL_FreeSurface(s);
            s = g;
            if (!s) continue;
        }
        pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
        // A cover is shown at whatever size the screen asks; pictures of the game have @1 sizes.
        pic.width = s->w / factor;
        pic.height = s->h / factor;
        SDL_FreeSurface(s);
        if (pic.texture) {
            SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
            loaded_.insert(name);
            break;
        }
    }
    if (!pic.texture && picturesPending_) {
        waitedFor_.insert(name);
        return pic;
    }
    if (!pic.texture) {
        if (missingPictures().insert(name).second) std::fprintf(stderr, "picture: cannot load %s\n", name.c_str());
    }
    pictures_[key] = pic;
    return pic;
}

// A picture of the documents folder (a cover): read by the bounded reader alone, never by
// SDL_image, at most the size a cover is drawn at. One that cannot be drawn (damaged, too large,
// not a JPEG, a pipe or a link) is remembered as such, and the stand-in record is drawn instead.
Picture Canvas::documentPicture(const std::string& path, const std::string& key, bool greyscale) {
    Picture pic;
    RgbImage image;
    std::string why;
    if (loadCoverPicture(path, kDrawnCoverSide, image, why) == PictureFault::none) {
        if (SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 24,
                                                                   image.width * 3, SDL_PIXELFORMAT_RGB24)) {
            SDL_Surface* s = greyscale ? toGreyscale(rgb) : rgb;
            if (s) pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
            if (s && s != rgb) SDL_FreeSurface(s);
            SDL_FreeSurface(rgb);
        }
    } else if (missingPictures().insert(path).second) {
        std::fprintf(stderr, "picture: %s: %s\n", path.c_str(), why.c_str());
    }
    if (pic.texture) {
        SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
        pic.width = static_cast<float>(image.width);
        pic.height = static_cast<float>(image.height);
    }
    pictures_[key] = pic;
    return pic.texture ? pic : picture(kStandInCover, greyscale);
}

bool Canvas::hasPicture(const std::string& name, bool greyscale) const {
    return pictures_.count(name + (greyscale ? "#grey" : "") + pictureSuffixFor(box_.scale)) > 0;
}

namespace {
// The widths the build renders pictures at beside their own size (assets/gen/renderings.py).
constexpr int kRenderingWidths[] = {20, 32, 40, 56, 80, 176, 260};

// Where the rendering of a picture name ("images/crown.png") of a width is: "images/40/crown.png".
std::string renderingName(const std::string& name, int width) {
    const size_t slash = name.rfind('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    return name.substr(0, at) + std::to_string(width) + "/" + name.substr(at);
}
}  // namespace

const std::vector<int>& Canvas::renderingWidths(const std::string& name) {
    if (auto it = renderings_.find(name); it != renderings_.end()) return it->second;
    std::vector<int> widths;
    if (!name.empty() && name[0] != '/') {
        for (const int width : kRenderingWidths) {
            const std::string file = assetDir_ + "/" + renderingName(name, width);
            const size_t dot = file.rfind('.');
            for (const PictureSet& set : kPictureSets) {
                std::error_code ec;
                const std::string path = dot == std::string::npos ? file + set.suffix
                                                                  : file.substr(0, dot) + set.suffix + file.substr(dot);
                if (std::filesystem::exists(path, ec)) {
                    widths.push_back(width);
                    break;
                }
            }
        }
    }
    // While the page's pictures are still coming, one missing now may yet come: look again later.
    if (picturesPending_) {
        pendingWidths_ = std::move(widths);
        return pendingWidths_;
    }
    return renderings_.emplace(name, std::move(widths)).first->second;
}

int Canvas::renderingFor(const std::string& name, float naturalWidth, float drawnWidth) {
    if (drawnWidth <= naturalWidth * 1.001f) return 0;
    const std::vector<int>& widths = renderingWidths(name);
    if (widths.empty() || widths.back() <= naturalWidth) return 0;
    for (const int width : widths)
        if (width > naturalWidth && width >= drawnWidth * 0.999f) return width;
    return widths.back();
}

Picture Canvas::picture(const std::string& name, bool greyscale, float drawnWidth) {
    const Picture own = picture(name, greyscale);
    if (!own.ok()) return own;
    const int width = renderingFor(name, own.width, drawnWidth);
    if (width == 0) return own;
    const Picture larger = picture(renderingName(name, width), greyscale);
    return larger.ok() ? larger : own;
}

bool Canvas::hasPicture(const std::string& name, bool greyscale, float drawnWidth) {
    const auto own = pictures_.find(name + (greyscale ? "#grey" : "") + pictureSuffixFor(box_.scale));
    if (own == pictures_.end()) return false;
    const int width = renderingFor(name, own->second.width, drawnWidth);
    return width == 0 || hasPicture(renderingName(name, width), greyscale);
}

void Canvas::forgetPicture(const std::string& name) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->first.rfind(name, 0) == 0) {
            dropScaledCopies(it->second.texture);
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t Canvas::cachedPictures(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& [key, pic] : pictures_) n += key.rfind(prefix, 0) == 0;
    return n;
}

Picture Canvas::pictureFromPixels(const std::string& key, int width, int height, const uint8_t* rgb) {
    forgetPicture(key);
    Picture pic;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb), width, height, 24, width * 3,
                                                        SDL_PIXELFORMAT_RGB24);
    if (!s) return pic;
    pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!pic.texture) return pic;
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
    pic.width = static_cast<float>(width);
    pic.height = static_cast<float>(height);
    pictures_[key] = pic;
    return pic;
}

TextTexture Canvas::text(Face face, int px, const std::string& line) {
    std::string key;
    key.reserve(line.size() + 12);
    key += static_cast<char>('0' + static_cast<int>(face));
    key += std::to_string(px);
    key += '|';
    key += line;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    CachedText entry;
    entry.lastUsed = frame_;
    if (SDL_Surface* s = fonts_.renderLine(face, px, line)) {
        entry.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
        entry.tex.pixelWidth = s->w;
        entry.tex.pixelHeight = s->h;
        SDL_FreeSurface(s);
        if (entry.tex.texture) SDL_SetTextureBlendMode(entry.tex.texture, SDL_BLENDMODE_BLEND);
    }
    texts_[key] = entry;
    return entry.tex;
}

void Canvas::pushClip(const Rect& r) {
    const Affine m = screen();
    Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
    SDL_Rect px{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::ceil(b.x) - std::floor(a.x)), static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &px, &out)) out = SDL_Rect{0, 0, 0, 0};
        px = out;
    }
    clips_.push_back(px);
    // An empty clip must clip everything, but SDL treats a zero-size rectangle as "no clip".
    SDL_Rect set = px.w > 0 && px.h > 0 ? px : SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &set);
}

void Canvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect set = clips_.back().w > 0 && clips_.back().h > 0 ? clips_.back() : SDL_Rect{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &set);
    }
}

}  // namespace versario
