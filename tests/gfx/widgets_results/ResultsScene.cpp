/*
 * Sets up and tears down the headless scene that the widget tests draw in, and turns its pixels
 * and texts into forms that tests can compare or save. A widget change becomes visible to at()
 * only after redraw().
 */
#include "ResultsScene.h"

#include <cstdlib>
#include <filesystem>

#include "app/StartUp.h"
#include "kit/Unicode.h"
#include "resources/texts/Texts.h"

namespace results_test {

ResultsScene::ResultsScene(int16_t width, int16_t height) : hal(width, height)
{
    register_resources();
    texts::set_language(0);
    screen.getRootContainer().setPosition(0, 0, width, height);
    hal.setApplication(app);
    app.setCurrentScreen(&screen);
}

ResultsScene::~ResultsScene()
{
    // Members are destroyed in reverse order, the screen before the application, so the
    // application must let go of its screen pointer first.
    app.setCurrentScreen(nullptr);
    texts::set_language(0);
}

void ResultsScene::redraw()
{
    app.invalidate();
    hal.runFrame();
}

bool ResultsScene::save(const std::string& name, const std::string& folder) const
{
    std::filesystem::path dir = folder;
    if (dir.empty()) {
        const char* artifacts = std::getenv("QRT9_TEST_ARTIFACTS");
        dir = artifacts ? artifacts : "test-artifacts";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    return hal.saveScreenshot((dir / (name + ".png")).string(), error, 1);
}

std::string utf8(const char16_t* text)
{
    char out[256] = {};
    if (text != nullptr) kit::unicode::toUtf8(out, sizeof out, text);
    return out;
}

}  // namespace results_test
