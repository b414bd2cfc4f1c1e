/*
 * Checks the two steps of finding a program's resource folder: shortening a path by its text
 * alone, and searching candidate folders for the one that holds a marker file. The search test
 * builds a small tree on disk, searches it, adds a second marker and searches again, so its steps
 * depend on their order. One list of the places looked at is handed to each search and compared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/FileOpen.h"
#include "kit/ResourceFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(ResourceFolder, CollapsesDotStepsButNeverAboveTheRoot) {
    // The drive path has two names but three "..": the surplus step is dropped at the root. A
    // relative path has no root to stop at, so its leading ".." steps stay.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/usr/bin/../share/qrt9", "/usr/share/qrt9"},
        {"/opt/x/bin/./resources/", "/opt/x/bin/resources/"},
        {"/../share", "/share"},
        {"../../a/b/../c", "../../a/c"},
        {"C:\\Tools\\qrt9\\..\\..\\..\\x", "C:\\x"},
        {"bin//resources", "bin/resources"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::collapsePath(c.in), c.out) << c.in;
}

// An installed layout: the program in <prefix>/bin, the resources in
// <prefix>/share/NAME; a copy with resources/ beside the program wins.
TEST(ResourceFolder, TakesTheFirstFolderThatHoldsTheMarkerAndNamesEveryPlaceTried) {
    const char* base = std::getenv("QRT9_TEST_ARTIFACTS");
    const fs::path root = fs::path(base ? base : fs::temp_directory_path().string()) / "resource_folder";
    fs::remove_all(root);
    fs::create_directories(root / "bin" / "resources");  // a folder without the marker is passed over
    fs::create_directories(root / "share" / "qrt9");
    ASSERT_TRUE(kit::writeWholeFile((root / "share" / "qrt9" / "skin.png").string(), "x"));
    const std::string program = (root / "bin").string() + "/";
    const std::vector<std::string> candidates{"resources", "../share/qrt9"};

    std::vector<std::string> looked;
    EXPECT_EQ(kit::findResourceFolder(program, candidates, "skin.png", looked), root.string() + "/share/qrt9/");
    EXPECT_EQ(looked, (std::vector<std::string>{program + "resources/", root.string() + "/share/qrt9/"}));

    ASSERT_TRUE(kit::writeWholeFile((root / "bin" / "resources" / "skin.png").string(), "x"));
    EXPECT_EQ(kit::findResourceFolder(program, candidates, "skin.png", looked), program + "resources/");
    // The list held two places before this call, so a count of 1 needs it emptied at the start and
    // the search ended at the first hit.
    EXPECT_EQ(looked.size(), 1u);

    EXPECT_EQ(kit::findResourceFolder(program, candidates, "other.png", looked), "");
    EXPECT_EQ(looked.size(), 2u);
    fs::remove_all(root);
}

}  // namespace
