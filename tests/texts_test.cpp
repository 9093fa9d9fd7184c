// Every language table is complete, and every text of every table renders with the bundled fonts
// (in the faces screens use) without a missing glyph; every registered scene renders without a
// missing picture or glyph.
#include <filesystem>
#include <set>

#include "data/lang.h"
#include "data/readers.h"
#include "rules/newgame.h"
#include "rules/slots.h"
#include "stagefixture.h"
#include "ui/text.h"

namespace versario {
namespace {

TEST(Texts, EveryTableHasEveryLanguage) {
    ASSERT_FALSE(TextTable::all().empty());
    std::set<std::string_view> names;
    for (const TextTable* t : TextTable::all()) {
        EXPECT_TRUE(names.insert(t->name()).second) << "two tables are named " << t->name();
        for (size_t i = 0; i < t->size(); ++i)
            for (int l = 0; l < kLanguageCount; ++l)
                EXPECT_FALSE(t->row(i)[l].empty()) << t->name() << " row " << i << " has no " << kLanguageCodes[l];
    }
}

TEST(Texts, EveryTextRendersWithTheBundledFonts) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        Fonts fonts(std::string(VERSARIO_SOURCE_ASSETS) + "/fonts");
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        for (const TextTable* t : TextTable::all())
            for (size_t i = 0; i < t->size(); ++i)
                for (int l = 0; l < kLanguageCount; ++l)
                    for (Face face : {Face::Text, Face::Bold, Face::Display})
                        for (char32_t cp : decodeUtf8(t->row(i)[l]))
                            EXPECT_TRUE(fonts.covers(face, cp))
                                << t->name() << " row " << i << " (" << kLanguageCodes[l] << ") U+" << std::hex
                                << static_cast<uint32_t>(cp);
        for (const char* symbol : {"∙", "♪", "•"})
            for (char32_t cp : decodeUtf8(symbol)) EXPECT_TRUE(fonts.covers(Face::Bold, cp));
    }
    TTF_Quit();
}

class SceneRender : public StageTest {};

TEST_F(SceneRender, EveryRegisteredSceneDrawsWithoutMissingPicturesOrGlyphs) {
    // A career in slot 1 and a finished one in the hall, so every screen has something to show.
    ensureFirstStartRow(db());
    storeLanguage(db(), Lang::pl);
    NewCareerForm form;
    form.death = drawDeathDate(rng());
    ASSERT_EQ(NewGame(db(), 1, Lang::pl, form, rng()), NewGameResult::ok);
    selectSlot(db(), 1);
    db().exec("INSERT INTO dataHistory VALUES (1, 'Old Star', 'Jan Kowalski', 1200, 50, 2030, 40, 2030, 7, 'Age', 3, 4, 2)");
    db().exec("INSERT INTO newsHistory VALUES (1, 1, 'Pierwszy singiel!', 3, 2021)");
    stage().strict = false;  // screens that lead on to ones not built yet
    Canvas::missingPictures().clear();
    Fonts::missingGlyphs().clear();
    const auto out = std::filesystem::temp_directory_path() / "versario-scenes";
    std::filesystem::create_directories(out);
    for (const auto& [name, factory] : sceneRegistry()) {
        // Test scenes: the stage's probes and the registry test's, whose factory outlives its test.
        if (name.rfind("probe", 0) == 0 || name.rfind("test-", 0) == 0 || name == "opens-overlay") continue;
        SCOPED_TRACE(name);
        open(name, SceneArgs{1});
        wait(2000);
        render((out / (name + ".png")).string());
        while (stage().topOverlay()) stage().closeOverlay();
        stage().flush();
    }
    EXPECT_TRUE(Canvas::missingPictures().empty()) << *Canvas::missingPictures().begin();
    EXPECT_TRUE(Fonts::missingGlyphs().empty()) << "U+" << std::hex
                                                << (Fonts::missingGlyphs().empty() ? 0 : *Fonts::missingGlyphs().begin());
}

}  // namespace
}  // namespace versario
