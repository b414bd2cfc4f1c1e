/*
 * Creates the artifacts folder with its parents if needed and saves the display there; the
 * error_code form keeps a failed creation from throwing a filesystem error.
 */
#include "SaveDisplay.h"

#include <cstdlib>
#include <filesystem>

void save_display(const kit::HALHeadless& hal, const std::string& name)
{
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = dir ? dir : "test-artifacts";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    hal.saveScreenshot((folder / (name + ".png")).string(), error);
}
