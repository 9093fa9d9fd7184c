// Typed texts: every text field of the game takes very long texts, quotes, SQL, control
// characters and right-to-left text as they are, refuses emoji, draws whatever it holds, and what
// reaches data.db is exactly what the field accepted, through the fields themselves and through
// the headless driver's type. Fields: the new-career form's four (more join as their screens do).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/readers.h"
#include "rules/slots.h"
#include "stagefixture.h"
#include "testdb.h"

namespace versario {
namespace {

// 10,000 characters (code points), with quotes, Polish letters and spaces all along.
std::string longText() {
    const std::u32string unit = U"Żółć 'x' \"y\" ";
    std::u32string out;
    while (out.size() < 10'000) out += unit;
    out.resize(10'000);
    std::string utf8;
    for (char32_t cp : out) {
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else {  // every letter here is below U+0800
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return utf8;
}

struct Case {
    const char* what;
    std::string typed;
    std::string accepted;  // what the field holds afterwards, and what must be stored
};

const std::vector<Case>& cases() {
    using namespace std::string_literals;
    static const std::vector<Case> all = {
        {"very long", longText(), longText()},
        {"quotes and SQL", R"(O'Brien "Big" `x` \ '' ?1 :a @b $c %_ '); DELETE FROM game; --)",
         R"(O'Brien "Big" `x` \ '' ?1 :a @b $c %_ '); DELETE FROM game; --)"},
        {"control characters", "a\tb\x01\x1b[31m\x7f" "c\nd\re"s + '\0' + "f",
         "a\tb\x01\x1b[31m\x7f" "c\nd\re"s + '\0' + "f"},
        {"right to left", "مرحبا \u200F שלום \u202Eabc\u202C", "مرحبا \u200F שלום \u202Eabc\u202C"},
        {"emoji", "MC 🔥 Fire 🇵🇱 👍🏽 1️⃣ 👨‍👩‍👧 ❤️ ♪", "MC  Fire   1   ♪"},
        {"only emoji", "🎤🎧", ""},
        {"spaces only", "   ", "   "},
        {"broken UTF-8", "ab\xC3(\xFF", "ab\uFFFD(\uFFFD"},
        // Invalid sequences never reach the file as NULs or as themselves: each byte is U+FFFD.
        {"overlong NUL", "a\xC0\x80" "b", "a\uFFFD\uFFFD" "b"},
        {"encoded surrogate", "x\xED\xA0\x80", "x\uFFFD\uFFFD\uFFFD"},
        {"beyond Unicode", "\xF4\x90\x80\x80!", "\uFFFD\uFFFD\uFFFD\uFFFD!"},
    };
    return all;
}

class TypedTextTest : public StageTest {
protected:
    void openForm() {
        ensureFirstStartRow(db());
        storeLanguage(db(), Lang::en);
        selectSlot(db(), 1);
        open("newgame");
        ASSERT_EQ(sceneLine(), "newgame");
    }
    // Removes the career of slot 1 again, so the form can start the next one there.
    void clearSlot() {
        db().transaction([&] {
            for (const char* table : {"data", "skills", "studio", "songs", "albums", "actions", "hot", "stats",
                                      "records", "news", "houses", "vehicles", "jail", "videos"})
                db().exec(std::string("DELETE FROM ") + table + " WHERE who = 1");
            return true;
        });
    }
};

TEST_F(TypedTextTest, TheFormStoresExactlyWhatItsFieldsAccepted) {
    const size_t n = cases().size();
    // Every case goes once into each of the four fields: field i takes case (round + i) mod n.
    for (size_t round = 0; round < n; ++round) {
        openForm();
        for (int i = 0; i < 4; ++i) {
            const Case& c = cases()[(round + static_cast<size_t>(i)) % n];
            TextField* field = stage().findField("#" + std::to_string(i + 1));
            ASSERT_NE(field, nullptr);
            field->setTyped(c.typed);
            EXPECT_EQ(field->text, c.accepted) << c.what << " in field " << i + 1;
        }
        render();  // whatever the fields hold is drawn
        tap("#start");
        ASSERT_EQ(sceneLine(), "hello");
        render();
        const DataRow d = readData(db(), 1);
        const std::string stored[4] = {d.name, d.fullname, d.nick, d.signature};
        for (int i = 0; i < 4; ++i) {
            const Case& c = cases()[(round + static_cast<size_t>(i)) % n];
            EXPECT_EQ(stored[i], c.accepted) << c.what << " stored from field " << i + 1;
        }
        // No statement was changed by what was typed.
        EXPECT_EQ(countGameRows(db()), 1);
        clearSlot();
    }
}

// The keyboard types into the field it focuses what the driver's type puts there.
TEST_F(TypedTextTest, TheKeyboardAcceptsWhatTheDriverDoes) {
    openForm();
    render();  // places the nodes, as the first frame does
    TextField* field = stage().findField("#1");
    ASSERT_NE(field, nullptr);
    const Rect r = field->worldBounds();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    stage().pointerDown(centre);
    stage().pointerUp(centre);
    ASSERT_TRUE(field->focused);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        field->setTyped("");
        stage().textInput(c.typed);
        EXPECT_EQ(field->text, c.accepted);
        field->setTyped(c.typed);
        EXPECT_EQ(field->text, c.accepted);
    }
}

// The same through the real binary: the driver's type takes the rest of the line exactly.
TEST(TypedTextE2E, TheDriversTypeStoresTheLineExactly) {
    TempDir docs;
    const std::string quoted = R"( "Big" O'Neil'); DROP TABLE data; -- )";
    const std::string rtl = "مرحبا \u202Eabc\u202C\tend";
    const auto scriptFile = docs.path() / "script.txt";
    {
        std::ofstream script(scriptFile, std::ios::binary);
        script << "tap #play\ntap #slot-1\n"
               << "type #1 " << longText() << "\n"
               << "type #2 " << quoted << "\n"
               << "type #3 " << rtl << "\n"
               << "type #4 sig🔥na\xC0\x80ture\n"
               << "tap #start\nscene\n";
    }
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + VERSARIO_BINARY +
                            " --headless --data-dir '" + docs.path().string() + "' --script '" +
                            scriptFile.string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_EQ(out, "hello\n");

    Db db((docs.path() / "data.db").string(), SQLite::OPEN_READONLY);
    const DataRow d = readData(db, 1);
    EXPECT_EQ(d.name, longText());
    EXPECT_EQ(d.fullname, quoted);
    EXPECT_EQ(d.nick, rtl);
    EXPECT_EQ(d.signature, "signa\uFFFD\uFFFDture") << "the emoji left out, the broken bytes replaced";
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM data", -1), 1);
}

}  // namespace
}  // namespace versario
