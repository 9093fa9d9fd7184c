// Node tree: ownership, transforms, and the drawing of each kind.
#include "ui/node.h"

#include <algorithm>
#include <cmath>

#include "ui/canvas.h"
#include "ui/textfit.h"
#include "ui/unicode.h"

namespace versario {

// Owns the node tree's mechanics: children pass in and out as unique_ptrs, placement is composed
// into a matrix, and the visible kinds draw through the Canvas with inherited opacity multiplied
// into their colours. Texts are measured and drawn through one shared TextContext, whose scale
// turns content units into device pixels; a label keeps its last layout until an input to it
// differs. worldBounds() reads the stored world matrix, so setWorld() must have run for the answer
// to be current. Scroll views move by shifting a single content child, and drags, flings and
// reveal() all end in scrollTo().
TextContext& textContext() {
    static TextContext ctx;
    return ctx;
}

Node::~Node() = default;

void Node::adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

// Looks among direct children only and hands ownership to the caller; null means the node is not a
// child here.
std::unique_ptr<Node> Node::release(Node* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<Node> out = std::move(*it);
            // The pointer is moved out before this erase, which would otherwise destroy the node
            // being handed back.
            children_.erase(it);
            out->parent_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

// The returned owner is dropped at once, so the child and its subtree are destroyed and pointers
// to them dangle.
void Node::removeChild(Node* child) { release(child); }

void Node::clearChildren() { children_.clear(); }

Affine Node::local() const {
    Affine m = Affine::translate(x, y);
    if (rotation != 0) m = m * Affine::rotate(rotation);
    if (scaleX != 1 || scaleY != 1) m = m * Affine::scale(scaleX, scaleY);
    // Last in the product, so it applies to a point first and puts the anchor at the origin that
    // scale and rotation turn about. A centred 40 x 20 node at (100, 50) with scale 2 has its
    // top-left corner at (60, 30).
    if (anchorX != 0 || anchorY != 0) m = m * Affine::translate(-anchorX * w, -anchorY * h);
    return m;
}

Rect Node::worldBounds() const {
    // All four corners are needed because rotation can make any of them the outermost: 40 x 20
    // turned by 90 degrees covers 20 x 40.
    Vec2 p[4] = {world_.apply({0, 0}), world_.apply({w, 0}), world_.apply({w, h}), world_.apply({0, h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---------------------------------------------------------------------------------------------

void Box::draw(Canvas& c, const Affine& world, float alpha) {
    Color fill = color.withAlpha(color.a * alpha);
    if (border > 0) {
        // The outline is the whole box filled in the border colour, with the fill laid over it
        // inset by border. The inner radius shrinks to match: radius 8 with border 2 gives 6.
        c.fillRoundRect(world, w, h, radius, borderColor.withAlpha(borderColor.a * alpha));
        Affine inner = world * Affine::translate(border, border);
        c.fillRoundRect(inner, w - 2 * border, h - 2 * border, std::max(0.f, radius - border), fill);
    } else {
        c.fillRoundRect(world, w, h, radius, fill);
    }
}

void Gradient::draw(Canvas& c, const Affine& world, float alpha) {
    c.fillGradient(world, w, h, top.withAlpha(top.a * alpha), bottom.withAlpha(bottom.a * alpha));
}

void Image::useNaturalSize() {
    if (!textContext().canvas) return;
    Picture p = textContext().canvas->picture(picture, greyscale);
    w = p.width;
    h = p.height;
}

void Image::draw(Canvas& c, const Affine& world, float alpha) {
    const Picture own = c.picture(picture, greyscale);
    if (!own.ok()) return;
    float dw = w > 0 ? w : own.width;
    float dh = h > 0 ? h : own.height;
    Affine m = world;
    if (fit && w > 0 && h > 0 && own.width > 0 && own.height > 0) {
        // The smaller ratio keeps both sides inside the box: 200 x 100 in 50 x 50 gives s = 0.25,
        // so 50 x 25, moved down 12.5 to the middle.
        float s = std::min(w / own.width, h / own.height);
        dw = own.width * s;
        dh = own.height * s;
        m = world * Affine::translate((w - dw) / 2, (h - dh) / 2);
    }
    // Drawn larger than its size, from a larger rendering of it where the build made one.
    const float drawn = dw * world.scaleX();
    // dw and dh are already settled from the first picture, so the larger rendering changes the
    // sharpness and not the placement.
    const Picture p = drawn > own.width ? c.picture(picture, greyscale, drawn) : own;
    c.drawPicture(m, dw, dh, p, color.withAlpha(color.a * alpha));
}

// ---------------------------------------------------------------------------------------------

Label::Label(std::string text, Face face, float size, Color col, Align align, float wrap)
    : face(face), size(size), align(align), wrap(wrap), text_(std::move(text)) {
    color = col;
    measure();
}

void Label::setText(std::string text) {
    // An unchanged text returns before measuring, so after changing size, face or wrap alone, call
    // measure() to refresh w and h.
    if (text == text_) return;
    text_ = std::move(text);
    // ensureLayout() does not compare the text itself; this impossible scale is what forces a new
    // layout.
    layoutScale_ = -1;
    measure();
}

void Label::ensureLayout() const {
    const TextContext& ctx = textContext();
    if (!ctx.canvas) return;
    // Laid out again whenever what decides the lines changes: scale, wrap width, size, face or
    // alignment. A centred text is wrapped in balanced lines.
    if (layoutScale_ == ctx.scale && laidWrap_ == wrap && laidSize_ == size && laidFace_ == face &&
        laidAlign_ == align)
        return;
    const float s = ctx.scale;
    const int px = std::max(1, static_cast<int>(std::lround(size * s)));
    drawFace_ = ctx.canvas->fonts().faceFor(face, text_);
    // The wrap width goes in as device pixels and the results come back in them, hence the
    // divisions by s here and in measure().
    layout_ = ctx.canvas->fonts().layout(drawFace_, px, text_, wrap > 0 ? wrap * s : 0, align == Align::Center);
    lineHeight_ = layout_.lineHeight / s;
    layoutScale_ = s;
    laidWrap_ = wrap;
    laidSize_ = size;
    laidFace_ = face;
    laidAlign_ = align;
}

void Label::measure() {
    ensureLayout();
    const float s = textContext().scale;
    // A wrapped label is as wide as its wrap width even when its lines are shorter; a width set by
    // fixWidth() is left alone.
    if (wrap > 0) {
        w = wrap;
    } else if (!fixedWidth_) {
        w = layout_.width / s;
    }
    // A text with no lines still counts as one line high.
    h = lineHeight_ * static_cast<float>(std::max<size_t>(1, layout_.lines.size()));
}

Vec2 Label::lineOrigin(size_t i) const {
    ensureLayout();
    const float s = textContext().scale;
    float lw = i < layout_.lines.size() ? layout_.lines[i].width / s : 0;
    float ox = 0;
    // In a width of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned. An
    // index past the end counts as a line of width 0.
    if (align == Align::Center) ox = (w - lw) / 2;
    if (align == Align::Right) ox = w - lw;
    return {ox, lineHeight_ * static_cast<float>(i)};
}

float Label::lineWidth(size_t i) const {
    ensureLayout();
    return i < layout_.lines.size() ? layout_.lines[i].width / textContext().scale : 0;
}

void Label::draw(Canvas& c, const Affine& world, float alpha) {
    ensureLayout();
    if (layoutScale_ != c.scale()) {
        // The scale is shared, so correcting it here makes other labels lay out again at their
        // next use too. This label's w and h are not measured again.
        textContext().scale = c.scale();
        ensureLayout();
    }
    const float s = c.scale();
    // Must round exactly as ensureLayout() does, or the lines would be drawn at another size than
    // they were measured at.
    const int px = std::max(1, static_cast<int>(std::lround(size * s)));
    const Color col = color.withAlpha(color.a * alpha);
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
        const TextLine& line = layout_.lines[i];
        if (line.text.empty()) continue;
        TextTexture tex = c.text(drawFace_, px, line.text);
        if (!tex.texture) continue;
        Vec2 o = lineOrigin(i);
        // Snap to whole device pixels when unrotated, so the text stays crisp.
        Affine m = world * Affine::translate(o.x, o.y);
        c.drawText(m, tex.pixelWidth / s, tex.pixelHeight / s, tex, col);
    }
}

void Label::lines(std::vector<std::string>& out) const {
    ensureLayout();
    for (const auto& l : layout_.lines)
        if (!l.text.empty()) out.push_back(l.text);
}

// ---------------------------------------------------------------------------------------------

bool isEmoji(char32_t cp) {
    if (cp >= 0x1F000 && cp <= 0x1FFFF) return true;               // pictographs, emoticons, flags
    if (cp >= 0xE0000 && cp <= 0xE007F) return true;               // tag sequences
    // Dropping these as well leaves no invisible remains: a keycap 1 is the digit, U+FE0F and
    // U+20E3, and only the digit is kept.
    if (cp == 0xFE0F || cp == 0x200D || cp == 0x20E3) return true;  // emoji presentation, joiner, keycap
    if (cp >= 0x2700 && cp <= 0x27BF) return true;                 // dingbats
    if (cp >= 0x2600 && cp <= 0x26FF) return !(cp >= 0x2669 && cp <= 0x266F);  // symbols, but music notes stay
    if (cp >= 0x2B00 && cp <= 0x2BFF) return true;                 // arrows and stars shown as emoji
    return false;
}

TextField::TextField(float x, float y, float w, float h, std::string initial) : Node(x, y, w, h), text(std::move(initial)) {}

namespace {

// What typing puts into a field: valid UTF-8 (an invalid sequence becomes U+FFFD), emoji left out.
std::string acceptedText(std::string_view typed) {
    std::u32string kept;
    for (char32_t cp : decodeUtf8(validUtf8(typed)))
        if (!isEmoji(cp)) kept.push_back(cp);
    return encodeUtf8(kept);
}

}  // namespace

std::string TextField::type(std::string_view typed) {
    // Committed text replaces the composition, so this is cleared even when nothing typed is
    // accepted.
    composing.clear();
    std::string accepted = acceptedText(typed);
    if (!accepted.empty()) {
        text += accepted;
        if (onChange) onChange(text);
    }
    return accepted;
}

// typed must not be a view of this field's own text, which is cleared before typed is read.
void TextField::setTyped(std::string_view typed) {
    // The same way as the keyboard's typing, into an empty field.
    text.clear();
    // type() reports only when it accepted something; this covers the other case, so onChange is
    // called once either way.
    if (type(typed).empty() && onChange) onChange(text);
}

void TextField::backspace() {
    std::u32string cps = decodeUtf8(text);
    if (cps.empty()) return;
    // Removes one code point, not one byte, so a two-byte letter goes whole; a separate combining
    // mark takes a press of its own.
    cps.pop_back();
    text = encodeUtf8(cps);
    if (onChange) onChange(text);
}

void TextField::draw(Canvas& c, const Affine& world, float alpha) {
    c.fillRoundRect(world, w, h, std::min(h / 2, 10.f), background.withAlpha(background.a * alpha));
    if (focused) {
        c.fillRoundRect(world * Affine::translate(0, h - 2), w, 2, 1, Color{0.396f, 0.627f, 0.996f, alpha});
    }
    const float s = c.scale();
    const int px = std::max(1, static_cast<int>(std::lround(size * s)));
    // One line, centred; a text wider than the field shows its end while typing, its start at rest.
    const std::string shown = shownText();
    // An empty field measures a space, which gives the caret a height to be drawn from.
    TextTexture tex = c.text(c.fonts().faceFor(face, shown), px, shown.empty() ? std::string(" ") : shown);
    // The text never leaves the field's box.
    c.pushClip(worldBounds());
    float tw = tex.pixelWidth / s, th = tex.pixelHeight / s;
    // Keeps 6 units free at each side. With w = 100, a text of 80 starts at 10, while one of 120
    // starts at -26 so that its end stands at 94.
    float tx = tw <= w - 12 ? (w - tw) / 2 : (w - 6) - tw;
    float ty = textTop + (h - textTop - th) / 2;
    if (tex.texture && !shown.empty()) c.drawText(world * Affine::translate(tx, ty), tw, th, tex, textColor.withAlpha(textColor.a * alpha));
    if (!composing.empty()) {
        // The part still being composed is underlined.
        TextTexture part = c.text(c.fonts().faceFor(face, composing), px, composing);
        // composing is the tail of the shown text, so its underline begins its own width before
        // the text's right end.
        const float pw = part.pixelWidth / s;
        c.fillRect(world * Affine::translate(tx + tw - pw, ty + th * 0.9f), pw, 1.5f, textColor.withAlpha(0.8f * alpha));
    }
    // Half a second on, half a second off: at 1200 ms the quotient is 2, which is even, so the
    // caret shows.
    if (focused && static_cast<long>(blink_ / 500) % 2 == 0) {
        float cx = shown.empty() ? w / 2 : std::min(tx + tw + 1, w - 4);
        c.fillRect(world * Affine::translate(cx, ty + th * 0.15f), 1.5f, th * 0.7f, textColor.withAlpha(alpha));
    }
    c.popClip();
}

std::string TextField::shownText() const {
    std::string all = text + composing;
    // Only the displayed copy gets spaces for line breaks; text keeps them.
    for (char& ch : all)
        if (ch == '\n' || ch == '\r') ch = ' ';
    const float room = w - 12;
    if (focused || !composing.empty()) return all;
    if (all == cutFrom_ && size == cutSize_ && room == cutWidth_) return cut_;
    cutFrom_ = all;
    cutSize_ = size;
    cutWidth_ = room;
    cut_ = textWidth(all, face, size) <= room ? all : ellipsized(all, face, size, room);
    return cut_;
}

void TextField::lines(std::vector<std::string>& out) const {
    if (!text.empty()) out.push_back(text);
}

// ---------------------------------------------------------------------------------------------

ScrollView::ScrollView(Axis ax, float x, float y, float w, float h) : Node(x, y, w, h), axis(ax) {
    // children_ owns this node and content_ only points to it, so clear content() to empty the
    // view, not the view's own children.
    content_ = &add<Node>(0, 0, w, h);
}

float ScrollView::contentLength() const {
    float len = 0;
    for (const auto& ch : content_->children()) {
        if (!ch->visible) continue;
        // The far edge allows for the anchor: y 100, h 40 and anchorY 0.5 end at 120. Scale and
        // rotation are not counted.
        if (axis == Axis::Vertical) len = std::max(len, ch->y - ch->anchorY * ch->h + ch->h);
        else len = std::max(len, ch->x - ch->anchorX * ch->w + ch->w);
    }
    return len;
}

void ScrollView::scrollTo(float o) {
    const float view = axis == Axis::Vertical ? h : w;
    // Content of 500 in a view of 300 scrolls from 0 to 200; content shorter than the view stays
    // at 0.
    const float maxOffset = std::max(0.f, contentLength() - view);
    offset_ = std::clamp(o, 0.f, maxOffset);
    if (axis == Axis::Vertical) content_->y = -offset_;
    else content_->x = -offset_;
}

void ScrollView::reveal(const Node& d) {
    // Position of the descendant inside the content, by walking up the tree.
    float pos = 0;
    float len = axis == Axis::Vertical ? d.h : d.w;
    const Node* n = &d;
    // Stops below content_, whose own position is the scroll offset, so pos does not depend on the
    // current scroll. Reaching the root instead means d is not inside this view.
    while (n && n != content_) {
        pos += axis == Axis::Vertical ? n->y - n->anchorY * n->h : n->x - n->anchorX * n->w;
        n = n->parent();
    }
    if (!n) return;
    const float view = axis == Axis::Vertical ? h : w;
    // Scrolls no further than needed: in a view of 300 at offset 0, a box at 350 of length 40
    // leads to offset 90.
    if (pos < offset_) scrollTo(pos);
    else if (pos + len > offset_ + view) scrollTo(pos + len - view);
}

void ScrollView::tick(double ms) {
    if (dragging_ || std::fabs(velocity_) < 0.001f) return;
    scrollBy(velocity_ * static_cast<float>(ms));
    // Friction: the fling loses most of its speed in about a second.
    velocity_ *= static_cast<float>(std::pow(0.996, ms));
    const float view = axis == Axis::Vertical ? h : w;
    if (offset_ <= 0 || offset_ >= std::max(0.f, contentLength() - view)) velocity_ = 0;
}

void ScrollView::dragBegin() {
    dragging_ = true;
    // A touch stops a fling still running.
    velocity_ = 0;
}

void ScrollView::dragBy(float delta, double ms) {
    scrollBy(-delta);
    // Smooths uneven touch steps: from rest, two moves of -16 in 16 ms each give 0.3, then 0.51. A
    // step with no elapsed time is left out, as it would divide by zero.
    if (ms > 0) velocity_ = 0.7f * velocity_ + 0.3f * (-delta / static_cast<float>(ms));
}

// The velocity is kept, and the next tick() carries it on as the fling.
void ScrollView::dragEnd() { dragging_ = false; }

}  // namespace versario
