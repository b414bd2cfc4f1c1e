#pragma once
// Finds widgets by name below a drawable (find_named), and saves the display
// of a failed check for a look (save_display).
#include <gtest/gtest.h>

#include <string>

#include "FindNamed.h"
#include "SaveDisplay.h"
#include "kit/Container.h"

// Saves the display when the running test has failed so far.
inline void save_display_on_failure(const kit::HALHeadless& hal)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info && ::testing::Test::HasFailure())
        save_display(hal, std::string(info->test_suite_name()) + "-" + info->name());
}
