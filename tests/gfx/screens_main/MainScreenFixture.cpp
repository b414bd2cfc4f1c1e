#include "MainScreenFixture.h"

#include <cstdlib>
#include <cstring>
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

const kit::Drawable* MainScreenFixture::find(const kit::Drawable& root, const char* name)
{
    if (std::strcmp(root.getName(), name) == 0) return &root;
    if (const auto* c = dynamic_cast<const kit::Container*>(&root)) {
        for (const kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            if (const kit::Drawable* found = find(*child, name)) return found;
        }
    }
    return nullptr;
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
