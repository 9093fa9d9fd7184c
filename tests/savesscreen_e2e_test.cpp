// The saves screen played through the real binary on the desktop: an export names its file on a
// line of its own, an import says where the replaced saves went in the game's own words (no
// path), and the kept saves come back from their list or go at the player's word.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "carryfiles.h"
#include "data/db.h"
#include "data/folderswap.h"
#include "e2e.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

const std::string kToSaves = "tap #play\nwait 500\ntap #saves\nwait 500\n";

fs::path exportedFile(const fs::path& docs) {
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().extension() == ".versario") return e.path();
    return {};
}

TEST(SavesScreen, ExportImportBringBackAndDeleteThroughTheScreen) {
    TempDir docs;
    ASSERT_EQ(playScript(docs.path(), kNewCareerScript).code, 0);

    // A file that is not a saves file is refused on the screen it was asked from, nothing changed.
    std::ofstream(docs.path() / "import.versario") << std::string(5000, 'w');
    Played refused = playScript(docs.path(), kToSaves + "tap #import-saves\nalert IMPORT\nwait 300\n"
                                                        "expect NOT A SAVES FILE\nalert OK\nscene\n");
    ASSERT_EQ(refused.code, 0) << refused.err;
    EXPECT_NE(refused.out.find("saves\n"), std::string::npos) << refused.out;
    fs::remove(docs.path() / "import.versario");

    Played exported = playScript(docs.path(), kToSaves + "tap #export-saves\nwait 300\ndump\n");
    ASSERT_EQ(exported.code, 0) << exported.err;
    const fs::path file = exportedFile(docs.path());
    ASSERT_FALSE(file.empty());
    EXPECT_NE(exported.out.find("SAVES EXPORTED"), std::string::npos);
    EXPECT_EQ(exported.out.find(docs.path().string() + "/versario-saves"), std::string::npos)
        << "the answer names a path, not the file";
    fs::rename(file, docs.path() / "import.versario");

    Played imported = playScript(docs.path(), kToSaves + "tap #import-saves\nalert IMPORT\nwait 500\ndump\n");
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_NE(imported.out.find("SAVES IMPORTED"), std::string::npos) << imported.out;
    EXPECT_EQ(imported.out.find("saves-before-import"), std::string::npos) << "a path on the screen";

    Played back = playScript(docs.path(), kToSaves +
                                              "tap #kept-saves\nwait 400\nexpect Careers: 1\ntap #kept-1\n"
                                              "alert BRING BACK\nwait 500\nexpect SAVES BROUGHT BACK\nalert OK\n"
                                              "tap #play\nwait 400\nexpect Young Rapper\n");
    ASSERT_EQ(back.code, 0) << back.err;

    // The saves replaced by the bringing back are kept in their turn; deleting asks first.
    Played deleted = playScript(docs.path(), kToSaves +
                                                 "tap #kept-saves\nwait 400\ntap #kept-1\nalert DELETE\n"
                                                 "alert CANCEL\nexpect Careers: 1\ntap #kept-1\nalert DELETE\n"
                                                 "alert DELETE\nwait 400\nexpect-no Careers: 1\n");
    ASSERT_EQ(deleted.code, 0) << deleted.err;
    for (const auto& e : fs::directory_iterator(docs.path()))
        EXPECT_NE(e.path().filename().string().rfind("saves-before-import-", 0), 0u) << e.path();
}

// A kill in the middle of a write leaves a journal beside the save file, and a phone has no system
// temporary folder: the game starts all the same, its check's copy made inside the documents
// folder and gone afterwards, and a half-done import's staging folder is thrown away.
TEST(SavesScreen, AStartWithAStaleJournalNeedsNoTemporaryFolderOfTheSystem) {
    TempDir docs;
    ASSERT_EQ(playScript(docs.path(), kNewCareerScript).code, 0);
    carryfiles::leaveStaleJournal(docs.path());
    ASSERT_TRUE(fs::exists(docs.path() / "data.db-journal"));
    fs::create_directory(docs.path() / kStagingFolder);
    std::ofstream(docs.path() / kStagingFolder / "album7.jpg") << "half an import";

    const char* was = getenv("TMPDIR");
    const std::string saved = was ? was : "";
    setenv("TMPDIR", "/nonexistent/versario-no-tmp", 1);
    const Played started = playScript(docs.path(), "tap #play\nwait 400\nexpect Young Rapper\n");
    if (was) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    ASSERT_EQ(started.code, 0) << started.err;
    EXPECT_FALSE(fs::exists(docs.path() / kCheckFolder));
    EXPECT_FALSE(fs::exists(docs.path() / kStagingFolder));
    EXPECT_FALSE(fs::exists(docs.path() / "data.db-journal"));
}

}  // namespace
}  // namespace versario
