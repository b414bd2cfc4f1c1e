#include "MainScreenFixture.h"

#include <cstdlib>
#include <filesystem>

void MainScreenFixture::save(const std::string& name) const
{
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = dir ? dir : "test-artifacts";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string error;
    hal_.saveScreenshot((folder / ("main_" + test + "_" + name + ".png")).string(), error);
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
