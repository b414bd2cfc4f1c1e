// Names of screenshots: date and time, and never an existing file's.
#include "kit/hal/ShotNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(ShotNames, NamedWithLocalDateAndTime)
{
    // The expected name holds a local time, so the zone is pinned to UTC first; otherwise the
    // hour, or even the day, would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-02-29 13:05:09 UTC
    EXPECT_EQ(kit::timestampedName("screenshot", std::time_t(1709211909)), "screenshot-20240229-130509");
}

TEST(ShotNames, ExistingFilesAreNotOverwritten)
{
    // A writable array, because mkdtemp replaces the X's in place.
    char dir[] = "/tmp/kit-shots-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string stem = std::string(dir) + "/shot";
    EXPECT_EQ(kit::unusedPath(stem, ".png"), stem + ".png");
    // With the plain name and number 2 both taken, the next free one is 3.
    for (const char* name : {"/shot.png", "/shot-2.png"}) {
        std::FILE* f = std::fopen((dir + std::string(name)).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_EQ(kit::unusedPath(stem, ".png"), stem + "-3.png");
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

}  // namespace
