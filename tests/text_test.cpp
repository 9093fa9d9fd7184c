// Text layout: word wrapping, long words, line breaks, and the per-glyph fallback.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "ui/text.h"

namespace versario {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        fonts = std::make_unique<Fonts>(std::string(VERSARIO_SOURCE_ASSETS) + "/fonts");
        ASSERT_TRUE(fonts->ok());
    }
    void TearDown() override {
        fonts.reset();
        TTF_Quit();
    }
    std::unique_ptr<Fonts> fonts;
};

TEST_F(TextLayoutTest, WrapsAtWordsAndKeepsEveryLineInside) {
    const std::string text = "Feat requests and new rappers arrive every single week";
    TextLayout l = fonts->layout(Face::Text, 26, text, 200);
    ASSERT_GT(l.lines.size(), 1u);
    std::string joined;
    for (const auto& line : l.lines) {
        EXPECT_LE(line.width, 200);
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TextLayoutTest, BreaksWordsLongerThanTheLineAndHonoursNewlines) {
    TextLayout l = fonts->layout(Face::Bold, 26, std::string(60, 'W'), 150);
    ASSERT_GT(l.lines.size(), 2u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 150);
    TextLayout two = fonts->layout(Face::Text, 20, "first\nsecond", 0);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1].text, "second");
}

TEST_F(TextLayoutTest, FallsBackPerGlyphAndRecordsWhatNoFaceHas) {
    // The display face has no music note; the fallback face draws it.
    EXPECT_TRUE(fonts->covers(Face::Display, U'♪'));
    Fonts::missingGlyphs().clear();
    SDL_Surface* s = fonts->renderLine(Face::Display, 30, "HIT ♪ ∙ •");
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 30);
    SDL_FreeSurface(s);
    EXPECT_TRUE(Fonts::missingGlyphs().empty());
    SDL_Surface* cjk = fonts->renderLine(Face::Text, 20, "漢");
    SDL_FreeSurface(cjk);
    EXPECT_EQ(Fonts::missingGlyphs().count(U'漢'), 1u);
    Fonts::missingGlyphs().clear();
}

// A signature is drawn in one hand: the first where it has every letter, the wide one as soon as
// a letter is missing from the first (the Polish letters were patched in from the upright fallback).
TEST_F(TextLayoutTest, SignatureWithLettersTheHandLacksIsDrawnAllInTheWideHand) {
    const struct {
        Face asked;
        const char* text;
        Face drawn;
    } cases[] = {
        {Face::Signature, "Rapper", Face::Signature},
        {Face::Signature, "José Müller Ñandú", Face::Signature},
        {Face::Signature, "Gżegżółka Źdźbłowy", Face::SignatureWide},
        {Face::Signature, "Łukasz", Face::SignatureWide},
        {Face::Signature, "", Face::Signature},
        {Face::Bold, "Gżegżółka", Face::Bold},
    };
    for (const auto& c : cases) EXPECT_EQ(fonts->faceFor(c.asked, c.text), c.drawn) << c.text;
    Fonts::missingGlyphs().clear();
    SDL_Surface* s = fonts->renderLine(Face::SignatureWide, 30, "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    EXPECT_TRUE(Fonts::missingGlyphs().empty());
}

// A word longer than the line is broken into lines that are each as full as they can be: one more
// letter would not fit.
TEST_F(TextLayoutTest, ALongWordIsBrokenIntoFullLines) {
    const std::string word = "Ząbkowicki" + std::string(70, 'm') + "ŻółwW" + std::string(40, 'i');
    TextLayout l = fonts->layout(Face::Bold, 26, word, 150);
    ASSERT_GT(l.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        joined += l.lines[i].text;
        EXPECT_LE(l.lines[i].width, 150);
        if (i + 1 == l.lines.size()) continue;
        const std::u32string next = decodeUtf8(l.lines[i + 1].text);
        const std::string longer = l.lines[i].text + encodeUtf8(next.substr(0, 1));
        EXPECT_GT(fonts->layout(Face::Bold, 26, longer, 0).width, 150) << "line " << i << " could hold one more";
    }
    EXPECT_EQ(joined, word);
}

// A text of any length is laid out cut to its first kMaxShownCodePoints code points and a "…":
// a pasted 10,000-letter name costs what a few lines do.
TEST_F(TextLayoutTest, AVeryLongTextIsLaidOutCut) {
    std::string name;
    for (int i = 0; i < 2000; ++i) name += "Żółw ";
    TextLayout one = fonts->layout(Face::Text, 20, name, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    const std::u32string shown = decodeUtf8(one.lines[0].text);
    EXPECT_EQ(shown.size(), kMaxShownCodePoints + 1);
    EXPECT_EQ(shown.back(), U'…');
    EXPECT_EQ(encodeUtf8(shown.substr(0, kMaxShownCodePoints)), std::string(shownPrefix(name)));

    TextLayout wrapped = fonts->layout(Face::Text, 20, std::string(10000, 'w'), 300);
    size_t letters = 0;
    for (const auto& line : wrapped.lines) letters += decodeUtf8(line.text).size();
    EXPECT_EQ(letters, kMaxShownCodePoints + 1);
    EXPECT_EQ(decodeUtf8(wrapped.lines.back().text).back(), U'…');

    const std::string fits = "Rapper";
    EXPECT_EQ(fonts->layout(Face::Text, 20, fits, 0).lines[0].text, fits);
}

// The cut keeps whole code points, whatever their length in bytes, and costs nothing past it.
TEST(Utf8, ShownPrefixCutsBetweenCodePoints) {
    const struct {
        const char* text;
        size_t limit;
        const char* prefix;
    } cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"abc", 10, "abc"},
        {"", 2, ""},
        {"żółw", 2, "żó"},
        {"♪♪♪", 1, "♪"},
        {"a\xF0\x9F\x8E\xB5" "b", 2, "a\xF0\x9F\x8E\xB5"},  // a four-byte code point stays whole
        {"a\xC3" "b", 2, "a\xC3"},                          // a broken byte counts as one, as decodeUtf8 reads it
        {"abc", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shownPrefix(c.text, c.limit), c.prefix) << c.text << " " << c.limit;
}

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
    const std::string s = "Zażółć gęślą jaźń ♪";
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
    std::u32string broken = decodeUtf8("a\xC3");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1], 0xFFFDu);
}

}  // namespace
}  // namespace versario
