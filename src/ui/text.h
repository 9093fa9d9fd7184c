// Text: the bundled faces, line layout with word wrapping, per-glyph fallback, and rendering of a
// line at device resolution. Every glyph comes from the first face of its chain that has it (the
// face asked for, then the wide-coverage fallback), so every text of the five languages and the
// symbols "∙", "♪", "•" render. A glyph that no face has is recorded for the tests.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace versario {

// SignatureWide is a second signature hand with every letter of the five languages; a text in
// the signature face is drawn in it when the first hand lacks one of its letters (faceFor).
enum class Face { Text = 0, Bold, Display, Signature, Icon, Fallback, SignatureWide, Italic };
constexpr int kFaceCount = 8;

enum class Align { Left, Center, Right };

struct TextLine {
    std::string text;
    float width = 0;  // in pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // pixels
    float width = 0;       // widest line, pixels
};

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The most code points of one text that are ever laid out. No text of the game comes near it; a
// pasted or damaged name of any length is shown cut here, so a screen never spends more on a text
// than on a few lines of it. The stored text is never cut.
inline constexpr size_t kMaxShownCodePoints = 400;

// The first maxCodePoints code points of text (whole code points: the cut never splits the bytes
// of one), or the whole text when it is not longer. Takes time in the length of the prefix only.
std::string_view shownPrefix(std::string_view text, size_t maxCodePoints = kMaxShownCodePoints);

class Fonts {
public:
    explicit Fonts(std::string fontDir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Lays text out at a pixel size; wrapPx > 0 wraps at word boundaries. "\n" breaks lines.
    // A text longer than kMaxShownCodePoints is laid out cut there, ending in "…". Balanced, each
    // paragraph that wraps is wrapped as narrow as it can be in as many lines, so that its lines
    // are of even length (a centred text's last line is then no lone word).
    TextLayout layout(Face face, int px, std::string_view text, float wrapPx, bool balanced = false);
    // Renders one line in white (colour comes from the texture's colour modulation).
    SDL_Surface* renderLine(Face face, int px, std::string_view line);
    // Whether some face of the chain has the glyph.
    bool covers(Face face, char32_t cp);
    // The face a whole text is drawn in: the face asked for, except that a signature with a letter
    // the signature hand lacks (Polish ones, for instance) is drawn all in the wide signature hand,
    // so that it never mixes a script with the upright fallback letters.
    Face faceFor(Face face, std::string_view text);

    // Glyphs no face could draw, since start (tests assert this stays empty).
    static std::set<char32_t>& missingGlyphs();

private:
    TTF_Font* font(Face face, int px);
    TTF_Font* fontFor(Face face, int px, char32_t cp);
    bool hasOwn(Face face, char32_t cp);
    float measure(Face face, int px, std::u32string_view text);
    void keepLastWordCompany(Face face, int px, float wrapPx, std::vector<TextLine>& lines, size_t first);
    // The longest prefix of text (at least one code point) that fits in widthPx, by a binary
    // search over the cut point: a handful of measures however long the text.
    size_t fittingPrefix(Face face, int px, std::u32string_view text, float widthPx);
    struct Run {
        TTF_Font* font;
        std::string utf8;
    };
    std::vector<Run> runs(Face face, int px, std::u32string_view text);

    bool ok_ = true;
    std::string error_;
    std::string paths_[kFaceCount];
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, bool> coverage_;
    // Widths already measured, by face, size and text: a screen fitting its texts measures the
    // same words again at every size it tries, and the next screen measures many of them again.
    std::unordered_map<std::string, float> widths_;
};

}  // namespace versario
