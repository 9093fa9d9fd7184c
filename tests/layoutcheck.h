// The layout check: walks one layer of built nodes (a screen, an overlay, a dialog) the way it is
// drawn, and says in a sentence each what a player would see wrong with it:
//   - a line of text that runs outside the screen, or outside its panel: the nearest enclosing
//     box, button, clip, field or scroll view, or else the box it is drawn on (the smallest box
//     drawn before it that holds the point the line is aligned to);
//   - two lines of text of different labels that overlap;
//   - a control drawn over a line of text that is not its own (a tap on the text would hit it);
//   - a text set below the smallest readable size;
//   - a line of text that ends inside a word (the rest of the word carried to the next line);
//   - a control whose touch area is under the smallest a finger can hit;
//   - a screen title whose text does not stand on the title band's line;
//   - a text that reads too faintly against what is drawn beneath it (4.5:1, 3:1 for large type);
//   - a centred text whose last line is a lone word while the line above it has several;
//   - a picture drawn beyond 1.25x its pixels at the screen's scale;
//   - a text that reads like a path of the file system, or names the documents folder.
// A text inside a scroll view is checked only across the view's axis: rows the view cuts off are
// scrolled to, not lost. Nothing is drawn: the check reads the nodes' boxes, colours and the
// labels' line layouts, so it runs at the speed of building screens. The colour beneath a text is
// worked out from the boxes and gradients drawn before it under its middle, over the screen's
// background; a text over a picture is not judged (the picture's colours are not known).
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ui/node.h"
#include "ui/screentitle.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace versario::layoutcheck {

struct Rules {
    float minTextSize = 9;    // content units: 9 px on a 320-wide screen
    float minTouch = 40;      // content units, both sides
    float slack = 0.5f;       // how far a line may pass an edge (rounding of glyph widths)
    float minOverlap = 1;     // two lines overlap when they share more than this on both axes
    float minContrast = 4.5f;       // a text against what is drawn beneath it
    float minLargeContrast = 3;     // large type: 24 units, or 18.5 in a bold face
    float maxPictureScale = 1.25f;  // a picture is drawn at most this many times its pixels
    float pixelsPerUnit = 0;        // the screen's pixels a content unit; 0: pictures are not judged
    // The size in pixels of what is drawn for a picture by its name, drawn w x h units (fitted
    // into them when fit): the picture itself, or the larger rendering of it the canvas draws
    // from (nothing: unknown, not judged).
    std::function<std::optional<std::pair<int, int>>(const std::string&, float w, float h, bool fit)> picturePixels;
    std::vector<std::string> privateTexts;  // what no screen may show (the documents folder's path)
};

// WCAG's relative luminance of a colour and the contrast ratio of two.
inline float luminance(const Color& c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
inline float contrast(const Color& a, const Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// a drawn over b with opacity alpha.
inline Color over(const Color& b, const Color& a, float alpha) {
    alpha = std::clamp(alpha, 0.f, 1.f);
    return {b.r + (a.r - b.r) * alpha, b.g + (a.g - b.g) * alpha, b.b + (a.b - b.b) * alpha, 1};
}

namespace detail {

inline std::string shortText(const std::string& s) {
    // Whole code points only, so that a Polish letter is never cut in half.
    if (s.size() <= 48) return s;
    size_t cut = 45;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "…";
}

inline std::string box(const Rect& r) { return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.w, r.h); }

inline Rect bounds(const Affine& m, const Rect& r) {
    const Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                       m.apply({r.x, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline std::string kindOf(const Node& n) {
    std::string kind = dynamic_cast<const Button*>(&n)       ? "button"
                       : dynamic_cast<const TextField*>(&n)  ? "field"
                       : dynamic_cast<const ScrollView*>(&n) ? "scroll view"
                       : dynamic_cast<const Clip*>(&n)       ? "clip"
                       : dynamic_cast<const Box*>(&n)        ? "box"
                                                             : "node";
    if (!n.id.empty()) kind += " #" + n.id;
    return kind;
}

struct Frame {
    const Node* node = nullptr;  // null: the screen
    Rect box;
    const ScrollView* scroll = nullptr;  // when the frame is a scroll view
};

struct Line {
    std::string text;
    const Node* owner;   // the label or field
    const Node* control;  // the control it belongs to, if any
    Rect box;            // the line's box in content units
    Rect ink;            // the band capitals and lower-case letters fill
    Rect seen;           // the part of the box its clips let through
    Vec2 anchor;         // the point the line is aligned to
    Frame frame;         // the enclosing panel, if an ancestor is one
    const ScrollView* scroll;  // the nearest scroll view it is inside
    size_t order;        // draw order
    float size;          // the type size as drawn, content units
    bool brokenWord = false;  // it ends inside a word that goes on on the next line
    Color color{};       // as drawn, its opacity in a
    bool bold = false;
    bool loneLastWord = false;  // a centred paragraph's last line, one word under a line of several
};

// What is drawn beneath texts: a box's or a gradient's colour, or a picture (colours unknown).
struct Paint {
    Rect box;
    size_t order;
    Color top, bottom;  // the same for a box
    float alpha;
    bool picture = false;
};

struct Title {
    const ScreenTitle* node;
    float top;      // the node's top, content units
    float textTop;  // the band's line as it stands
    bool withPicture;
};

struct Picture {
    std::string name;
    Rect box;       // as drawn, content units
    float w, h;     // the drawn size, content units
    bool fit;       // fitted into w x h, keeping its shape
};

struct Drawn {
    const Node* node;
    Rect box;
    size_t order;
    const Node* control;  // for a control: itself; for a box: the control it is part of
};

struct Walker {
    const Rules& rules;
    std::vector<Line> lines;
    std::vector<Drawn> boxes;     // boxes in draw order (backdrops for texts)
    std::vector<Drawn> controls;  // visible controls in draw order
    std::vector<Paint> paints;    // boxes, gradients and pictures in draw order
    std::vector<Title> titles;
    std::vector<Picture> pictures;
    size_t order = 0;

    static bool isFrame(const Node& n) {
        return dynamic_cast<const Box*>(&n) || dynamic_cast<const Button*>(&n) || dynamic_cast<const Clip*>(&n) ||
               dynamic_cast<const TextField*>(&n) || dynamic_cast<const ScrollView*>(&n);
    }

    void walk(const Node& n, const Affine& parent, float alpha, const Rect& clip, const Frame& frame,
              const ScrollView* scroll, const Node* control) {
        if (!n.visible) return;
        const Affine world = parent * n.local();
        const float a = alpha * n.opacity;
        const size_t me = order++;
        const Rect own = bounds(world, {0, 0, n.w, n.h});
        if (n.isControl()) control = &n;
        if (a > 0.02f) {
            if (n.isControl()) controls.push_back({&n, own, me, &n});
            if (dynamic_cast<const Box*>(&n) && n.w > 0 && n.h > 0) boxes.push_back({&n, own, me, control});
            addPaint(n, own, a, me);
            if (auto* title = dynamic_cast<const ScreenTitle*>(&n)) {
                const bool withPicture = std::any_of(n.children().begin(), n.children().end(), [](const auto& ch) {
                    return dynamic_cast<const Image*>(ch.get()) != nullptr;
                });
                titles.push_back({title, own.y, world.apply({0, title->textTop}).y, withPicture});
            }
            if (auto* image = dynamic_cast<const Image*>(&n); image && n.w > 0 && n.h > 0) {
                const float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
                pictures.push_back({image->picture, own, n.w * scale, n.h * scale, image->fit});
            }
            if (auto* label = dynamic_cast<const Label*>(&n)) addLabel(*label, world, clip, frame, scroll, control, me, a);
            if (auto* field = dynamic_cast<const TextField*>(&n)) addField(*field, world, clip, frame, scroll, me);
        }
        Frame inner = frame;
        if (isFrame(n)) inner = {&n, own, dynamic_cast<const ScrollView*>(&n)};
        Rect innerClip = clip;
        if (n.clipsChildren()) innerClip = clip.intersect(own);
        const ScrollView* innerScroll = scroll;
        if (auto* sv = dynamic_cast<const ScrollView*>(&n)) innerScroll = sv;
        for (const auto& ch : n.children()) walk(*ch, world, a, innerClip, inner, innerScroll, control);
    }

    void addPaint(const Node& n, const Rect& own, float alpha, size_t me) {
        if (n.w <= 0 || n.h <= 0) return;
        if (auto* g = dynamic_cast<const Gradient*>(&n)) paints.push_back({own, me, g->top, g->bottom, alpha});
        else if (dynamic_cast<const Box*>(&n)) paints.push_back({own, me, n.color, n.color, alpha});
        else if (dynamic_cast<const Image*>(&n)) paints.push_back({own, me, {}, {}, alpha, true});
    }

    void addLabel(const Label& label, const Affine& world, const Rect& clip, const Frame& frame,
                  const ScrollView* scroll, const Node* control, size_t me, float alpha) {
        const float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
        const bool bold = label.face == Face::Bold || label.face == Face::Display;
        Color color = label.color;
        color.a *= alpha;
        const std::string& whole = label.text();
        size_t cursor = 0;
        for (size_t i = 0; i < label.lineCount(); ++i) {
            const std::string& text = label.lineText(i);
            if (text.find_first_not_of(" \t") == std::string::npos) continue;
            const Vec2 o = label.lineOrigin(i);
            const float lw = label.lineWidth(i), lh = label.lineHeight();
            const Rect r = bounds(world, {o.x, o.y, lw, lh});
            const Rect ink = bounds(world, {o.x, o.y + lh * 0.2f, lw, lh * 0.6f});
            const float ax = label.align == Align::Left ? o.x + 1 : label.align == Align::Right ? o.x + lw - 1 : o.x + lw / 2;
            lines.push_back({text, &label, control, r, ink, r.intersect(clip), world.apply({ax, o.y + lh / 2}), frame,
                             scroll, me, label.size * scale});
            lines.back().color = color;
            lines.back().bold = bold;
            // Where the line stands in the text: a break there that is no space, no line break
            // and comes after no dash cuts a word in two.
            if (const size_t at = whole.find(text, cursor); at != std::string::npos) {
                const bool startsParagraph = i == 0 || (at > 0 && whole[at - 1] == '\n');
                cursor = at + text.size();
                const bool endsParagraph = cursor >= whole.size() || whole[cursor] == '\n';
                const std::string& above = i > 0 ? label.lineText(i - 1) : text;
                lines.back().loneLastWord = label.align == Align::Center && endsParagraph && !startsParagraph &&
                                            text.find(' ') == std::string::npos &&
                                            above.find(' ') != std::string::npos;
                const char next = cursor < whole.size() ? whole[cursor] : ' ';
                const char last = text.back();
                lines.back().brokenWord = i + 1 < label.lineCount() && next != ' ' && next != '\n' && next != '\t' &&
                                          last != '-' && last != '/' && text.find("–", text.size() - 3) == std::string::npos;
            }
        }
    }

    void addField(const TextField& field, const Affine& m, const Rect& clip, const Frame& frame,
                  const ScrollView* scroll, size_t me) {
        // A field clips and scrolls what it holds, so only its type size and where its text sits
        // (centred beneath the field's own caption, if it has one) are checked.
        if (field.text.empty()) return;
        const Label measured(field.text, field.face, field.size, theme::kText);
        const float th = measured.h, tw = std::min(measured.w, field.w);
        const Rect room = field.textBox();
        const float ty = room.y + (room.h - th) / 2;
        const Rect r = bounds(m, {(field.w - tw) / 2, ty, tw, th});
        const Rect ink = bounds(m, {(field.w - tw) / 2, ty + th * 0.2f, tw, th * 0.6f});
        lines.push_back({field.text, &field, &field, r, ink, r.intersect(clip), {r.x + r.w / 2, r.y + r.h / 2}, frame,
                         scroll, me, field.size * m.scaleY()});
        lines.back().color = Color{0, 0, 0, 0};  // a field's colours are the form kit's; not judged here
    }
};

inline bool inside(const Rect& inner, const Rect& outer, float slack, bool checkX = true, bool checkY = true) {
    if (checkX && (inner.x < outer.x - slack || inner.x + inner.w > outer.x + outer.w + slack)) return false;
    if (checkY && (inner.y < outer.y - slack || inner.y + inner.h > outer.y + outer.h + slack)) return false;
    return true;
}

inline bool descends(const Node* n, const Node* ancestor) {
    for (const Node* p = n; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace detail

// Every problem of a layer whose content area is screen (content units), one sentence each.
inline std::vector<std::string> check(const Node& layer, const Rect& screen, const Rules& rules = {}) {
    using namespace detail;
    Walker w{rules, {}, {}, {}, {}, {}, {}, 0};
    w.walk(layer, Affine{}, 1, screen, Frame{nullptr, screen, nullptr}, nullptr, nullptr);
    std::vector<std::string> out;
    auto quoted = [](const Line& l) { return "\"" + shortText(l.text) + "\""; };

    for (const Line& l : w.lines) {
        const bool vertical = l.scroll && l.scroll->axis == ScrollView::Axis::Vertical;
        const bool horizontal = l.scroll && l.scroll->axis == ScrollView::Axis::Horizontal;
        // A line its clips hide entirely (scrolled away, or cut by a clip on purpose) is checked
        // only when a scroll view could bring it into view.
        if (l.seen.empty() && !l.scroll) continue;

        if (l.size < rules.minTextSize - 0.01f)
            out.push_back(fmt::format("{} is set at {:.1f} units, under the smallest readable size {:.0f}", quoted(l),
                                      l.size, rules.minTextSize));

        if (l.brokenWord)
            out.push_back(fmt::format("{} {} ends inside a word", quoted(l), box(l.box)));

        if (!inside(l.box, screen, rules.slack, !horizontal, !vertical))
            out.push_back(fmt::format("{} {} runs outside the screen {}", quoted(l), box(l.box), box(screen)));

        // Its panel: the enclosing frame, or else the smallest box drawn before it under its anchor.
        Frame panel = l.frame;
        if (!panel.node) {
            const Drawn* best = nullptr;
            for (const Drawn& b : w.boxes) {
                if (b.order >= l.order) break;
                if (b.box.h < l.box.h * 0.8f || b.box.w < 24 || !b.box.contains(l.anchor)) continue;
                if (!best || b.box.w * b.box.h < best->box.w * best->box.h) best = &b;
            }
            if (best) panel = {best->node, best->box, nullptr};
        }
        // A panel as large as the screen is the screen's background: the screen check says it all.
        const bool wholeScreen = panel.node && inside(screen, panel.box, rules.slack);
        if (panel.node && !wholeScreen && dynamic_cast<const TextField*>(l.owner) == nullptr) {
            const bool acrossOnly = panel.scroll != nullptr;
            const bool vert = acrossOnly && panel.scroll->axis == ScrollView::Axis::Vertical;
            if (!inside(l.box, panel.box, rules.slack, !acrossOnly || vert, !acrossOnly || !vert))
                out.push_back(fmt::format("{} {} runs outside its panel, the {} {}", quoted(l), box(l.box),
                                          kindOf(*panel.node), box(panel.box)));
        }
    }

    // Overlaps, between lines of different labels, in what the player sees of them.
    for (size_t i = 0; i < w.lines.size(); ++i) {
        const Line& a = w.lines[i];
        const Rect ai = a.ink.intersect(a.seen);
        if (ai.empty()) continue;
        for (size_t j = i + 1; j < w.lines.size(); ++j) {
            const Line& b = w.lines[j];
            if (a.owner == b.owner) continue;
            const Rect o = ai.intersect(b.ink.intersect(b.seen));
            if (o.w > rules.minOverlap && o.h > rules.minOverlap)
                out.push_back(fmt::format("{} {} and {} {} overlap", quoted(a), box(a.box), quoted(b), box(b.box)));
        }
    }

    for (const Drawn& c : w.controls) {
        if (c.box.w < rules.minTouch - 0.01f || c.box.h < rules.minTouch - 0.01f) {
            std::string what = kindOf(*c.node);
            for (const Line& l : w.lines)
                if (l.control == c.node) {
                    what += " \"" + shortText(l.text) + "\"";
                    break;
                }
            out.push_back(fmt::format("the {} {} has a touch area of {:.0f}x{:.0f} units, under {:.0f}x{:.0f}", what,
                                      box(c.box), c.box.w, c.box.h, rules.minTouch, rules.minTouch));
        }
        // A control drawn over a line that is not its own takes the taps meant for the text.
        for (const Line& l : w.lines) {
            if (l.order > c.order || descends(l.owner, c.node)) continue;
            const Rect o = c.box.intersect(l.ink.intersect(l.seen));
            if (o.w > rules.minOverlap && o.h > rules.minOverlap)
                out.push_back(fmt::format("the {} {} lies over {} {}", kindOf(*c.node), box(c.box), quoted(l), box(l.box)));
        }
    }

    // The title band: the text's top on the band's line; a title without a picture may stand at
    // the band's top instead, or just under the header bar.
    const ScreenTitleLook band = screenTitleLook(screen.h);
    for (const Title& t : w.titles) {
        const bool onLine = std::fabs(t.textTop - band.textTop()) <= rules.slack;
        const bool atTop = !t.withPicture && (std::fabs(t.top - band.top) <= rules.slack ||
                                              std::fabs(t.top - (kHeaderHeight + 2)) <= rules.slack);
        if (!onLine && !atTop)
            out.push_back(fmt::format("the screen title's text stands at {:.1f}, off the title band's line at {:.1f}",
                                      t.textTop, band.textTop()));
    }

    for (const Line& l : w.lines) {
        if (l.seen.empty() && !l.scroll) continue;
        if (l.loneLastWord)
            out.push_back(fmt::format("{} {} is a lone word on the last line of a centred text", quoted(l), box(l.box)));

        // What the text is read against: the boxes and gradients drawn before it under its middle,
        // over the screen's background. Over a picture it is not judged.
        if (l.color.a > 0.02f && !(l.control && !l.control->isEnabled())) {
            const Vec2 mid{l.ink.x + l.ink.w / 2, l.ink.y + l.ink.h / 2};
            Color beneath = theme::kBackground;
            bool known = true;
            for (const Paint& p : w.paints) {
                if (p.order >= l.order) break;
                if (!p.box.contains(mid)) continue;
                if (p.picture) {
                    known = false;
                    continue;
                }
                const float k = p.box.h > 0 ? std::clamp((mid.y - p.box.y) / p.box.h, 0.f, 1.f) : 0;
                const Color c = over(p.top, p.bottom, k);
                const float alpha = p.alpha * (p.top.a + (p.bottom.a - p.top.a) * k);
                beneath = over(beneath, c, alpha);
                if (alpha >= 0.99f) known = true;
            }
            if (known) {
                const Color ink = over(beneath, l.color, l.color.a);
                const bool large = l.size >= 24 - 0.01f || (l.bold && l.size >= 18.5f - 0.01f);
                const float need = large ? rules.minLargeContrast : rules.minContrast;
                const float ratio = contrast(ink, beneath);
                if (ratio < need - 0.005f)
                    out.push_back(fmt::format("{} {} reads at {:.2f}:1 against what is beneath it, under {:.1f}:1",
                                              quoted(l), box(l.box), ratio, need));
            }
        }

        // A path of the file system: a slash, a name and a slash again (a folder in it), a home
        // folder's tilde or a drive letter; or a text the screens must never show.
        static const std::regex path(R"((^|[\s"'(])(~|[A-Za-z]:)?[\\/][^\s\\/]*[A-Za-z_][^\s\\/]*[\\/])");
        const bool secret = std::any_of(rules.privateTexts.begin(), rules.privateTexts.end(),
                                        [&](const std::string& p) { return !p.empty() && l.text.find(p) != std::string::npos; });
        if (secret || std::regex_search(l.text, path))
            out.push_back(fmt::format("{} {} reads like a path of the file system", quoted(l), box(l.box)));
    }

    // Pictures drawn beyond their pixels.
    if (rules.pixelsPerUnit > 0 && rules.picturePixels) {
        for (const Picture& p : w.pictures) {
            const auto pixels = rules.picturePixels(p.name, p.w, p.h, p.fit);
            if (!pixels || pixels->first <= 0 || pixels->second <= 0) continue;
            const float across = p.w * rules.pixelsPerUnit / static_cast<float>(pixels->first);
            const float down = p.h * rules.pixelsPerUnit / static_cast<float>(pixels->second);
            // A fitted picture keeps its shape inside its box: the smaller stretch is the one drawn.
            const float drawn = p.fit ? std::min(across, down) : std::max(across, down);
            if (drawn > rules.maxPictureScale + 0.01f)
                out.push_back(fmt::format("the picture {} {} is drawn at {:.2f}x its {}x{} pixels, beyond {:.2f}x",
                                          p.name, box(p.box), drawn, pixels->first, pixels->second,
                                          rules.maxPictureScale));
        }
    }
    return out;
}

// Faults the check finds today on screens whose mending is under way, by the screen (empty: any)
// and a part of the sentence. Each says what is wrong; the list only gets shorter.
struct KnownFault {
    const char* screen;
    const char* part;
    const char* what;
};
inline const std::vector<KnownFault>& knownFaults() {
    static const std::vector<KnownFault> faults = {
        // The desktop photo chooser's folder as a line of its own, to stand in small type under a
        // plain sentence.
        {"photo chooser", "reads like a path of the file system", "the desktop chooser's folder"},
    };
    return faults;
}
inline bool isKnownFault(const std::string& screen, const std::string& problem) {
    for (const KnownFault& f : knownFaults())
        if ((!*f.screen || screen == f.screen) && problem.find(f.part) != std::string::npos) return true;
    return false;
}

// How many lines of text a layer shows (a screen opened without what it shows has none).
inline size_t textCount(const Node& layer, const Rect& screen, const Rules& rules = {}) {
    using namespace detail;
    Walker w{rules, {}, {}, {}, {}, {}, {}, 0};
    w.walk(layer, Affine{}, 1, screen, Frame{nullptr, screen, nullptr}, nullptr, nullptr);
    return w.lines.size();
}

}  // namespace versario::layoutcheck
