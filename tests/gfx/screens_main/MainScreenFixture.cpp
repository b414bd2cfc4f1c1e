/*
 * Names screenshots after the running test and the caller's suffix, and turns widget texts into
 * strings that the tests can compare, with a null text read as empty.
 */
#include "MainScreenFixture.h"

#include "SaveDisplay.h"

void MainScreenFixture::save(const std::string& name) const
{
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    save_display(hal_, "main_" + test + "_" + name);
}

std::u16string text_of(const char16_t* t) { return t ? std::u16string(t) : std::u16string(); }

std::string segments_of(const multicolour_text& t)
{
    std::string out;
    for (int i = 0; i < t.segmentCount(); ++i) {
        for (const char16_t* c = t.segment(i).getWildcard(); c && *c; ++c) out += char(*c);
    }
    return out;
}
