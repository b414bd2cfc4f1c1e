#pragma once
// Finds widgets by name below a drawable (find_named), and saves the display
// of a failed check for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FindNamed.h"
#include "kit/Container.h"
#include "kit/hal/HALHeadless.h"

// Writes the display to the test artifacts folder as NAME.png.
inline void save_display(const kit::HALHeadless& hal, const std::string& name)
{
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = dir ? dir : "test-artifacts";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    hal.saveScreenshot((folder / (name + ".png")).string(), error);
}

// Saves the display when the running test has failed so far.
inline void save_display_on_failure(const kit::HALHeadless& hal)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info && ::testing::Test::HasFailure())
        save_display(hal, std::string(info->test_suite_name()) + "-" + info->name());
}
