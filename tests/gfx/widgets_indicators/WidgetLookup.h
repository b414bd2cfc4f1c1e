#pragma once
// Finds widgets by name below a drawable, and saves the display of a failed
// check for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/Container.h"
#include "kit/hal/HALHeadless.h"

// The drawable named `name` at or below `d`, or null.
inline const kit::Drawable* find_below(const kit::Drawable& d, const char* name)
{
    if (std::strcmp(d.getName(), name) == 0) return &d;
    if (const auto* c = dynamic_cast<const kit::Container*>(&d)) {
        for (const kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            if (const kit::Drawable* found = find_below(*child, name)) return found;
        }
    }
    return nullptr;
}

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
