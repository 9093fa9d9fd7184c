// The node tree every screen is made of: groups, filled and rounded rectangles, gradients,
// pictures, texts, buttons, one-line text fields, scroll views and clipping groups.
//
// A node sits at (x, y) in its parent's box; (anchorX, anchorY) says which point of its own
// w x h box that is (0,0 top-left, 0.5,0.5 centre) and is also the centre of its scale and
// rotation. Children are placed in the parent's box with the origin at its top-left corner.
// Opacity multiplies down the tree. Nodes are owned by their parent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/text.h"

namespace versario {

class Canvas;

class Node {
public:
    Node() = default;
    Node(float x, float y, float w = 0, float h = 0) : x(x), y(y), w(w), h(h) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    float x = 0, y = 0, w = 0, h = 0;
    float anchorX = 0, anchorY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees, clockwise
    float opacity = 1;
    Color color{1, 1, 1, 1};  // fill or tint, per kind
    bool visible = true;
    std::string id;  // kebab-case control id (for the headless driver and tests)

    // Adds a child and returns it: auto& b = add<Box>(0, 0, 100, 40, theme::kPanel, 8);
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        adopt(std::move(child));
        return ref;
    }
    void adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> release(Node* child);
    void removeChild(Node* child);
    void clearChildren();
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // Positioning shorthands; they return the node for chaining.
    Node& at(float nx, float ny) {
        x = nx;
        y = ny;
        return *this;
    }
    Node& anchored(float ax, float ay) {
        anchorX = ax;
        anchorY = ay;
        return *this;
    }
    Node& centred() { return anchored(0.5f, 0.5f); }

    Affine local() const;
    // The transform from this node's box to content units, as of the last visit.
    const Affine& world() const { return world_; }
    void setWorld(const Affine& m) { world_ = m; }
    // Bounding box of this node in content units (from the last visit).
    Rect worldBounds() const;

    // Dies with the node: timers and tweens keep a weak copy and skip a node that is gone.
    std::weak_ptr<int> token() const { return alive_; }

    // --- kinds ---
    virtual void draw(Canvas&, const Affine& /*world*/, float /*alpha*/) {}
    virtual bool clipsChildren() const { return false; }
    // Controls take touches; a control is what the headless driver taps.
    virtual bool isControl() const { return false; }
    virtual bool isEnabled() const { return true; }
    // Called once a frame for visible nodes (scroll flings, blinking cursors).
    virtual void tick(double /*ms*/) {}
    // The lines of text it shows, for the headless driver (texts and fields).
    virtual void lines(std::vector<std::string>& /*out*/) const {}

protected:
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Affine world_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A filled rectangle, with rounded corners when radius > 0; an outline when border > 0.
class Box : public Node {
public:
    Box(float x, float y, float w, float h, Color fill, float radius = 0) : Node(x, y, w, h), radius(radius) {
        color = fill;
    }
    float radius = 0;
    float border = 0;
    Color borderColor{1, 1, 1, 0.15f};
    void draw(Canvas& c, const Affine& world, float alpha) override;
};

// A vertical gradient from top to bottom.
class Gradient : public Node {
public:
    Gradient(float x, float y, float w, float h, Color top, Color bottom) : Node(x, y, w, h), top(top), bottom(bottom) {}
    Color top, bottom;
    void draw(Canvas& c, const Affine& world, float alpha) override;
};

// A picture by name ("images/back.png"), tinted by color; its natural size unless w/h are set.
class Image : public Node {
public:
    explicit Image(std::string picture, float x = 0, float y = 0, float w = 0, float h = 0)
        : Node(x, y, w, h), picture(std::move(picture)) {}
    std::string picture;
    bool greyscale = false;
    // Fits the natural size into w x h keeping the aspect ratio (when both are set).
    bool fit = false;
    void draw(Canvas& c, const Affine& world, float alpha) override;
    // Sets w and h from the picture's natural size (needs the text context's canvas).
    void useNaturalSize();
};

// Text in a face and size (content units), aligned within its width, wrapped at wrap > 0.
class Label : public Node {
public:
    Label(std::string text, Face face, float size, Color color, Align align = Align::Left, float wrap = 0);
    void setText(std::string text);
    const std::string& text() const { return text_; }
    Face face;
    float size;
    Align align;
    float wrap;
    // Measures at the current scale and sets w and h (w only when wrap is 0 and w was not fixed).
    void measure();
    // Gives the label a fixed width to align its lines in (centred or right-aligned columns).
    Label& fixWidth(float width) {
        w = width;
        fixedWidth_ = true;
        return *this;
    }
    void draw(Canvas& c, const Affine& world, float alpha) override;
    void lines(std::vector<std::string>& out) const override;
    // Line i's top-left corner in this node's box, and the line height, in content units.
    Vec2 lineOrigin(size_t i) const;
    float lineHeight() const { return lineHeight_; }
    size_t lineCount() const { return layout_.lines.size(); }
    const std::string& lineText(size_t i) const { return layout_.lines[i].text; }
    // Line i's width in content units (what it covers from lineOrigin(i)).
    float lineWidth(size_t i) const;

private:
    void ensureLayout() const;
    std::string text_;
    bool fixedWidth_ = false;
    mutable TextLayout layout_;
    mutable float layoutScale_ = -1;
    mutable float lineHeight_ = 0;
    mutable float laidWrap_ = -1;
    mutable float laidSize_ = -1;
    mutable Face laidFace_ = Face::Text;
    mutable Align laidAlign_ = Align::Left;
    mutable Face drawFace_ = Face::Text;  // the face the text is drawn in (Fonts::faceFor)
};

// A control: its children are its look. Acts on release inside it, or on touch-begin.
class Button : public Node {
public:
    Button() = default;
    Button(float x, float y, float w, float h) : Node(x, y, w, h) {}
    std::function<void()> onTap;
    bool enabled = true;
    bool actOnPress = false;
    bool pressed = false;
    bool isControl() const override { return true; }
    bool isEnabled() const override { return enabled; }
};

// A one-line text field, centred, refusing emoji; typing goes through SDL text input.
class TextField : public Node {
public:
    TextField(float x, float y, float w, float h, std::string text = "");
    std::string text;
    Face face = Face::Bold;
    float size = 15;
    Color textColor{1, 1, 1, 1};
    Color background{1, 1, 1, 0.08f};
    // Room kept at the top of the field, for a caption drawn inside it; the text is centred below.
    float textTop = 0;
    // The part of the field's box its text is drawn in (all of it but the caption's room), for
    // checks of where texts stand.
    Rect textBox() const { return {0, textTop, w, h - textTop}; }
    bool focused = false;
    // Text an input method is still composing (shown underlined after the text, not yet typed).
    std::string composing;
    std::function<void(const std::string&)> onChange;
    // Appends typed text, made valid UTF-8 first (an invalid sequence becomes U+FFFD), dropping
    // emoji. Returns what was accepted. The keyboard, the phone's and the driver's type all come here.
    std::string type(std::string_view typed);
    // Replaces the whole text as if typed into an empty field (headless driver and tests).
    void setTyped(std::string_view typed);
    void backspace();
    bool isControl() const override { return true; }
    bool clipsChildren() const override { return true; }
    void draw(Canvas& c, const Affine& world, float alpha) override;
    void lines(std::vector<std::string>& out) const override;
    void tick(double ms) override { blink_ += ms; }
    // What the field shows on its one line: while it is focused the whole text (a text wider than
    // the field shows its end, where the caret is); otherwise a text wider than the field shows its
    // start, cut with "…".
    std::string shownText() const;

private:
    double blink_ = 0;
    // The last cut text, and what it was cut from: a field at rest cuts its text once, not every frame.
    mutable std::string cutFrom_, cut_;
    mutable float cutSize_ = 0, cutWidth_ = 0;
};

// Whether a code point is an emoji that text fields refuse.
bool isEmoji(char32_t cp);

// A clipping group: children outside its w x h box are not drawn and take no touches.
class Clip : public Node {
public:
    Clip(float x, float y, float w, float h) : Node(x, y, w, h) {}
    bool clipsChildren() const override { return true; }
};

// A scroll view over its content(), vertical or horizontal, with drag and fling.
class ScrollView : public Node {
public:
    enum class Axis { Vertical, Horizontal };
    ScrollView(Axis axis, float x, float y, float w, float h);
    Node& content() { return *content_; }
    Axis axis;
    // Content length along the axis (the bounds of the content's children).
    float contentLength() const;
    float offset() const { return offset_; }
    void scrollTo(float offset);
    void scrollBy(float delta) { scrollTo(offset_ + delta); }
    // Brings a descendant's box into view (the headless driver taps what a player would scroll to).
    void reveal(const Node& descendant);
    bool clipsChildren() const override { return true; }
    bool isControl() const override { return false; }
    void tick(double ms) override;

    // Drag from the stage's touch handling (content units along the axis).
    void dragBegin();
    void dragBy(float delta, double ms);
    void dragEnd();

private:
    Node* content_;
    float offset_ = 0;
    float velocity_ = 0;  // units per ms
    bool dragging_ = false;
};

// Text context for measuring outside a frame: the fonts and the content scale.
struct TextContext {
    Canvas* canvas = nullptr;
    float scale = 2;
};
TextContext& textContext();

}  // namespace versario
