// Font loading, fallback runs, wrapping and line rendering.
#include "ui/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace versario {

namespace {
// Turns UTF-8 text into measured, wrapped lines and renders a line to a surface with SDL_ttf. Text
// is decoded to code points, split into runs by the face that has each glyph, and measured run by
// run; layout() breaks it into lines and renderLine() draws one of them from the same kind of
// runs, so drawn and measured widths agree. Opened fonts, glyph coverage and widths are remembered
// in the Fonts object and shared by these steps. The constructor fills the paths that font() opens
// later on demand, and a font that cannot be opened is kept as null, which the callers check for.
const char* kFaceFiles[kFaceCount] = {"text.otf",  "text-bold.otf", "display.otf",        "signature.otf",
                                      "icons.ttf", "fallback.ttf",  "signature-wide.otf", "text-italic.otf"};

// Newlines are not listed because layout() splits paragraphs at them before wrapping. A no-break
// space counts as a letter, so it holds its two words on one line.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

// Never fails: each byte that cannot be decoded becomes one U+FFFD. A text ending in the cut-off
// sequence E2 82 yields two of them, one for the lead byte and one for the stray continuation
// byte.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC, the euro sign.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only the lead byte is skipped, so a good character right after a broken sequence
        // survives: C3 41 gives U+FFFD and then "A".
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of decodeUtf8() for well-formed text. Bytes that were broken do not come back: their
// U+FFFD is written as EF BF BD.
std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The result is a view into the caller's bytes and lives no longer than they do. With a limit of
// 2, "aéb" (61 C3 A9 62) is cut before the 62, after three bytes. A text of exactly the limit
// comes back whole, which is how layout() tells from the sizes whether anything was cut.
std::string_view shownPrefix(std::string_view text, size_t maxCodePoints) {
    // Counts lead bytes (every byte that is not 10xxxxxx starts a code point, or stands for one
    // replacement character when broken); the cut falls before the first lead byte past the limit.
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == maxCodePoints) return text.substr(0, i);
        ++seen;
    }
    return text;
}

// One set for the whole program, shared by all Fonts objects; fontFor() adds to it.
std::set<char32_t>& Fonts::missingGlyphs() {
    static std::set<char32_t> missing;
    return missing;
}

// Font files are only probed here, not opened as fonts. All of them are tried, so error_ names the
// last one missing. If SDL_ttf cannot start, the paths stay unfilled.
Fonts::Fonts(std::string fontDir) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ok_ = false;
        error_ = TTF_GetError();
        return;
    }
    for (int i = 0; i < kFaceCount; ++i) {
        paths_[i] = fontDir + "/" + kFaceFiles[i];
        if (FILE* f = std::fopen(paths_[i].c_str(), "rb")) {
            std::fclose(f);
        } else {
            ok_ = false;
            error_ = "missing font " + paths_[i];
        }
    }
}

// Fonts handed out by font() and held in runs belong to this object and are invalid afterwards. It
// must be destroyed before SDL_ttf is shut down.
Fonts::~Fonts() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* Fonts::font(Face face, int px) {
    px = std::clamp(px, 4, 512);
    auto key = std::make_pair(static_cast<int>(face), px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[static_cast<int>(face)].c_str(), px);
    if (!f) std::fprintf(stderr, "text: cannot open %s: %s\n", paths_[static_cast<int>(face)].c_str(), TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so it is reported once per face and size and not tried
    // again on every draw.
    fonts_[key] = f;
    return f;
}

// Asks whether the face or the fallback can draw the code point. Space and newline count as
// covered without a lookup.
bool Fonts::covers(Face face, char32_t cp) {
    if (cp == U'\n' || cp == U' ') return true;
    for (Face f : {face, Face::Fallback}) {
        // The face goes in the upper 32 bits and the code point in the lower: face value 2 with
        // U+0041 gives 0x200000041. hasOwn() and fontFor() build the same key, so all three share
        // their answers.
        uint64_t key = (static_cast<uint64_t>(f) << 32) | cp;
        auto it = coverage_.find(key);
        bool has;
        if (it != coverage_.end()) {
            has = it->second;
        } else {
            // Whether a glyph exists does not depend on the size, so one small size answers for
            // all of them.
            TTF_Font* font16 = font(f, 16);
            has = font16 && TTF_GlyphIsProvided32(font16, cp);
            coverage_[key] = has;
        }
        if (has) return true;
    }
    return false;
}

// Whether the face itself (not its fallback) has the glyph; remembered per face and code point.
bool Fonts::hasOwn(Face face, char32_t cp) {
    const uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
    auto it = coverage_.find(key);
    if (it != coverage_.end()) return it->second;
    TTF_Font* f16 = font(face, 16);
    const bool has = f16 && TTF_GlyphIsProvided32(f16, cp);
    coverage_[key] = has;
    return has;
}

// Chooses one face for the whole text, so that a signature is not drawn in two hands. Only
// Signature can change: if it lacks a letter that SignatureWide has, the entire text moves to
// SignatureWide. Only the part that layout() would show is looked at.
Face Fonts::faceFor(Face face, std::string_view text) {
    if (face != Face::Signature) return face;
    bool lacking = false;
    for (char32_t cp : decodeUtf8(shownPrefix(text))) {
        if (cp == U' ' || cp == U'\n' || hasOwn(Face::Signature, cp)) continue;
        if (!hasOwn(Face::SignatureWide, cp)) return face;  // neither hand has it: the fallback draws it
        lacking = true;
    }
    return lacking ? Face::SignatureWide : face;
}

TTF_Font* Fonts::fontFor(Face face, int px, char32_t cp) {
    if (face != Face::Fallback) {
        uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
        auto it = coverage_.find(key);
        bool has;
        if (it != coverage_.end()) {
            has = it->second;
        } else {
            TTF_Font* f16 = font(face, 16);
            has = f16 && TTF_GlyphIsProvided32(f16, cp);
            coverage_[key] = has;
        }
        // A space stays in the requested face even if that face has no glyph for it, so a space
        // does not split a run.
        if (has || cp == U' ') return font(face, px);
    }
    if (!covers(Face::Fallback, cp) && !covers(face, cp)) missingGlyphs().insert(cp);
    return font(Face::Fallback, px);
}

// Groups neighbouring code points that share a font; joined in order, the runs give the text
// again. If the face lacks only the middle letter of three, there are three runs. A run's font may
// be null, and measure() and renderLine() then skip it.
std::vector<Fonts::Run> Fonts::runs(Face face, int px, std::u32string_view text) {
    std::vector<Run> out;
    std::u32string current;
    TTF_Font* currentFont = nullptr;
    for (char32_t cp : text) {
        TTF_Font* f = fontFor(face, px, cp);
        if (f != currentFont && !current.empty()) {
            out.push_back({currentFont, encodeUtf8(current)});
            current.clear();
        }
        currentFont = f;
        current.push_back(cp);
    }
    if (!current.empty()) out.push_back({currentFont, encodeUtf8(current)});
    return out;
}

float Fonts::measure(Face face, int px, std::u32string_view text) {
    // The key is the raw bytes of face, size and code points, so it may contain zero bytes. Two
    // letters with 4-byte integers make 16 bytes.
    std::string key(sizeof(int) * 2 + text.size() * sizeof(char32_t), '\0');
    const int head[2] = {static_cast<int>(face), px};
    std::memcpy(key.data(), head, sizeof head);
    // An empty view may have a null pointer, which must not be passed to memcpy.
    if (!text.empty()) std::memcpy(key.data() + sizeof head, text.data(), text.size() * sizeof(char32_t));
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int total = 0;
    for (const Run& r : runs(face, px, text)) {
        int w = 0, h = 0;
        if (r.font && TTF_SizeUTF8(r.font, r.utf8.c_str(), &w, &h) == 0) total += w;
    }
    // Bounded: a long session of new texts starts the widths afresh.
    constexpr size_t kKeptWidths = 20000;
    if (widths_.size() >= kKeptWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(total));
    return static_cast<float>(total);
}

// With ten letters of 10 px and a width of 45, the tries are 6 (too wide), 3, 4 and 5 (too wide),
// giving 4. A single letter is accepted unmeasured, so breakWord() moves forward even when no
// letter fits. Empty text gives 0.
size_t Fonts::fittingPrefix(Face face, int px, std::u32string_view text, float widthPx) {
    // The width of a prefix grows with its length, so the longest fitting one is found by halving.
    size_t lo = 1, hi = text.size();
    while (lo < hi) {
        // Rounds up: between 3 and 4 it tries 4. Rounding down would try 3 again and never end.
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (measure(face, px, text.substr(0, mid)) <= widthPx) lo = mid;
        else hi = mid - 1;
    }
    return std::min(lo, text.size());
}

// A paragraph's last line (lines from first on) left with one word takes the last word of the
// line above it when both fit the width and that line keeps a word of its own.
void Fonts::keepLastWordCompany(Face face, int px, float wrapPx, std::vector<TextLine>& lines, size_t first) {
    // Lines before first belong to earlier paragraphs and must not lend a word.
    if (lines.size() < first + 2) return;
    TextLine& last = lines.back();
    TextLine& above = lines[lines.size() - 2];
    if (last.text.find(' ') != std::string::npos) return;
    const size_t cut = above.text.rfind(' ');
    // No space means the line above has a single word, which it keeps.
    if (cut == std::string::npos) return;
    const std::string moved = above.text.substr(cut + 1) + " " + last.text;
    const std::u32string movedCps = decodeUtf8(moved);
    const float width = measure(face, px, movedCps);
    // The limit is the full wrap width, not the balanced one, so the last line may end up wider
    // than the others. For example, "a quiet little" and "song" become "a quiet" and "little
    // song".
    if (width > wrapPx) return;
    above.text.resize(cut);
    above.width = measure(face, px, decodeUtf8(above.text));
    last = {moved, width};
}

// A wrapPx of 0 or less means no wrapping: lines then break only at newlines. The line height
// comes from the requested face even when a line contains fallback glyphs.
TextLayout Fonts::layout(Face face, int px, std::string_view text, float wrapPx, bool balanced) {
    TextLayout out;
    TTF_Font* primary = font(face, px);
    out.lineHeight = primary ? static_cast<float>(TTF_FontLineSkip(primary)) : static_cast<float>(px);
    const std::string_view shown = shownPrefix(text);
    std::u32string all = decodeUtf8(shown);
    // Added before wrapping, so the ellipsis is measured and wrapped with the text.
    if (shown.size() < text.size()) all += U'…';

    // Greedy word wrap of one paragraph at a width; a word longer than the line is broken between
    // letters: after its last hyphen that fits (a file name's parts stay whole), else anywhere.
    auto wrapParagraph = [&](std::u32string_view para, float width, std::vector<TextLine>& into) {
        std::u32string line;
        auto push = [&](const std::u32string& l) { into.push_back({encodeUtf8(l), measure(face, px, l)}); };
        auto breakWord = [&](const std::u32string& word) {
            std::u32string_view rest(word);
            while (measure(face, px, rest) > width) {
                size_t cut = fittingPrefix(face, px, rest, width);
                const size_t hyphen = rest.substr(0, cut).find_last_of(U'-');
                // The hyphen stays on the upper line: if "final-m" is what fits of "final-mix",
                // the pieces are "final-" and "mix". A hyphen in first place is ignored, as it
                // would be left alone on its line.
                if (hyphen != std::u32string_view::npos && hyphen > 0) cut = hyphen + 1;
                push(std::u32string(rest.substr(0, cut)));
                rest.remove_prefix(cut);
            }
            return std::u32string(rest);
        };
        size_t i = 0;
        while (i < para.size()) {
            size_t j = i;
            while (j < para.size() && !isSpace(para[j])) ++j;
            std::u32string word(para.substr(i, j - i));
            // Words are rejoined with one space, so a wrapped paragraph loses repeated and leading
            // spaces, while one that fits on its line keeps them.
            std::u32string candidate = line.empty() ? word : line + U" " + word;
            if (measure(face, px, candidate) <= width) {
                line = candidate;
            } else {
                if (!line.empty()) push(line);
                // The remainder of a broken word stays open as the current line, so the next word
                // can follow it.
                line = measure(face, px, word) > width ? breakWord(word) : word;
            }
            i = j;
            while (i < para.size() && isSpace(para[i])) ++i;
        }
        push(line);
    };
    // The narrowest width at which a paragraph still takes the lines it takes at wrapPx, never
    // under its widest word: its lines come out of even length, so the last one is not left with
    // a lone word while the line above it is full.
    auto balancedWidth = [&](std::u32string_view para) {
        float widest = 0;
        for (size_t i = 0; i < para.size();) {
            size_t j = i;
            while (j < para.size() && !isSpace(para[j])) ++j;
            if (j > i) widest = std::max(widest, measure(face, px, para.substr(i, j - i)));
            i = j + 1;
        }
        // A word as wide as the line or wider leaves no narrower width to look for.
        if (widest >= wrapPx) return wrapPx;
        std::vector<TextLine> probe;
        auto count = [&](float width) {
            // wrapParagraph() appends, so the lines of the previous try have to go first.
            probe.clear();
            wrapParagraph(para, width, probe);
            return probe.size();
        };
        const size_t lines = count(wrapPx);
        if (count(widest) == lines) return widest;
        float lo = widest, hi = wrapPx;  // too narrow at lo, the same lines at hi
        while (hi - lo > 1) {
            const float mid = std::floor((lo + hi) / 2);
            if (count(mid) == lines) hi = mid;
            else lo = mid;
        }
        return hi;
    };

    size_t start = 0;
    // The comparison includes the end, so empty text gives one empty line and "a\n" gives two
    // lines, the second empty.
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view para(all.data() + start, end - start);
        if (wrapPx <= 0 || measure(face, px, para) <= wrapPx) {
            out.lines.push_back({encodeUtf8(para), measure(face, px, para)});
        } else {
            const size_t first = out.lines.size();
            wrapParagraph(para, balanced ? balancedWidth(para) : wrapPx, out.lines);
            if (balanced) keepLastWordCompany(face, px, wrapPx, out.lines, first);
        }
        start = end + 1;
        if (end == all.size()) break;
    }
    // Taken last, because keepLastWordCompany() may have changed the widths of two lines.
    for (const auto& l : out.lines) out.width = std::max(out.width, l.width);
    return out;
}

// Returns a surface with white glyphs that the caller must free, or null when the face cannot be
// opened or the surface cannot be made. An empty line gives a transparent surface one pixel wide.
SDL_Surface* Fonts::renderLine(Face face, int px, std::string_view line) {
    TTF_Font* primary = font(face, px);
    if (!primary) return nullptr;
    std::u32string cps = decodeUtf8(line);
    auto rs = runs(face, px, cps);
    int width = 0;
    std::vector<SDL_Surface*> parts;
    for (const Run& r : rs) {
        SDL_Surface* s = r.font ? TTF_RenderUTF8_Blended(r.font, r.utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        // Failed parts are stored as null so that parts and runs keep the same indices; the
        // baseline step below depends on it.
        parts.push_back(s);
        if (s) width += s->w;
    }
    const int height = TTF_FontHeight(primary);
    const int ascent = TTF_FontAscent(primary);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        for (auto* s : parts) SDL_FreeSurface(s);
        return nullptr;
    }
    // The empty pixels are transparent white rather than black, so smoothing at a glyph's edge
    // does not mix in a dark fringe.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* s = parts[i];
        if (!s) continue;
        // Line the baselines up: a fallback face has its own ascent.
        int y = ascent - TTF_FontAscent(rs[i].font);
        // Without blending, the glyph's colour and alpha are copied as they are instead of being
        // mixed with the transparent background.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        // With a primary ascent of 20 and a run's ascent of 15, the part is placed 5 pixels down.
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
        x += s->w;
        SDL_FreeSurface(s);
    }
    return out;
}

}  // namespace versario
