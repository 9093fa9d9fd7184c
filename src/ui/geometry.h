// Small value types of the toolkit: colours, points, rectangles and 2-D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace versario {

// Provides the plain values that drawing and layout code passes around, each computed without
// changing its operands. Colours hold float channels that can be multiplied or blended, rectangles
// test and clip areas, and an affine transform maps points, combines with another by
// multiplication and can be inverted to map points back.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color hex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Vec2 {
    float x = 0, y = 0;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The left and top edges count as inside, the right and bottom ones do not, so a point on the
    // border of two adjoining rectangles belongs to just one of them.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // Rectangles that do not meet give a width or height of 0, never a negative one, so empty()
    // holds for the result.
    Rect intersect(const Rect& o) const {
        float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
        float x1 = std::fmin(x + w, o.x + o.w), y1 = std::fmin(y + h, o.y + o.h);
        return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
    }
    bool empty() const { return w <= 0 || h <= 0; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity
        // is returned instead of dividing by a determinant near zero.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone through the inverted matrix: for scale 2 and tx 10, ia is 0.5 and
        // the new tx is -5, so 30 maps back to 10.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // A turn of 90 degrees takes (1, 0) to (0, 1), which is clockwise where y grows downwards.
    static Affine rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The length a unit of x becomes (for text and picture resolution).
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace versario
