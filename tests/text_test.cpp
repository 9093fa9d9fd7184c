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

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
    const std::string s = "Zażółć gęślą jaźń ♪";
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
    std::u32string broken = decodeUtf8("a\xC3");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1], 0xFFFDu);
}

}  // namespace
}  // namespace versario
