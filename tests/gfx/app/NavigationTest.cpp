// Screen changes: the first screen, the eight requests and the home request,
// the order of a change, the last of several requests, and rebuilding the
// screen that is shown.
#include <cstring>
#include <functional>
#include <typeinfo>

#include "AppFixture.h"
#include "kit/BitmapDatabase.h"
#include "kit/widgets/TextArea.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture for the screen change tests. It starts each test with an empty g_life and lets a test
// ask for the current presenter by type.
class NavigationTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // g_life is one global list for the whole test program, so entries from an earlier test,
        // including those written while its screen ended, would otherwise appear in this test's
        // comparisons.
        g_life.clear();
    }
    template <class P>
    bool presenter_is() const
    {
        // Gives false both for another presenter type and for no presenter at all, since
        // dynamic_cast of null is null. It goes through heap_, so it must not be called once the
        // heap has been reset.
        return dynamic_cast<P*>(heap_->app.getCurrentPresenter()) != nullptr;
    }
};

TEST_F(NavigationTest, SplashScreenIsBoundBeforeTheFirstTick)
{
    // Before the first frame the model exists and is registered, but no screen has been built, so
    // there is neither a presenter nor a listener.
    EXPECT_EQ(app().getCurrentPresenter(), nullptr);
    EXPECT_EQ(model().listener(), nullptr);
    EXPECT_EQ(Model::instance(), &model());
    frames(1);
    auto* splash = dynamic_cast<SplashPresenter*>(app().getCurrentPresenter());
    ASSERT_NE(splash, nullptr);
    // The presenter also has ModelListener as a base, whose address may differ from that of the
    // presenter, so the pointer is converted before comparing.
    EXPECT_EQ(model().listener(), static_cast<ModelListener*>(splash));
    EXPECT_NE(dynamic_cast<SplashView*>(app().getCurrentScreen()), nullptr);
    EXPECT_EQ(app().milliseconds(), 20);
}

// One row of the request table. The type_info references stay valid because typeid objects live
// until the program ends.
struct ScreenCase {
    const char* name;
    std::function<void(FrontendApplication&)> request;
    const std::type_info& view;
    const std::type_info& presenter;
    const char* background_tile;  // null: plain black background
    kit::TypedTextId title;       // kit::TYPED_TEXT_INVALID: none
};

// All rows run in one application, so each change starts from the screen the previous row left.
// The main screen appears twice to cover returning to a screen visited earlier.
TEST_F(NavigationTest, EachRequestBuildsItsScreenBoundToTheModel)
{
    const ScreenCase cases[] = {
        {"main", &FrontendApplication::goto_main_screen, typeid(MainView), typeid(MainPresenter), "backgroundTile",
         kit::TYPED_TEXT_INVALID},
        {"wrd6", &FrontendApplication::goto_wrd6_screen, typeid(WRD6View), typeid(WRD6Presenter), "backgroundTile",
         kit::TYPED_TEXT_INVALID},
        {"settings", &FrontendApplication::goto_settings_screen, typeid(SettingsView), typeid(SettingsPresenter),
         "backgroundTile", kit::TYPED_TEXT_INVALID},
        {"limits", &FrontendApplication::goto_limits_screen, typeid(limitsView), typeid(limitsPresenter),
         "backgroundTile", TextId::limits_title},
        {"diagnostics", &FrontendApplication::goto_diagnostics_screen, typeid(diagnosticsView),
         typeid(diagnosticsPresenter), "backgroundTile", TextId::diag_title},
        {"standby", &FrontendApplication::goto_standby_screen, typeid(standbyView), typeid(standbyPresenter), nullptr,
         kit::TYPED_TEXT_INVALID},
        {"help", &FrontendApplication::goto_help_screen, typeid(help_main_1View), typeid(help_main_1Presenter), nullptr,
         TextId::help_title},
        {"splash", &FrontendApplication::goto_splash_screen, typeid(SplashView), typeid(SplashPresenter),
         "backgroundTile", kit::TYPED_TEXT_INVALID},
        {"main again", &FrontendApplication::goto_main_screen, typeid(MainView), typeid(MainPresenter),
         "backgroundTile", kit::TYPED_TEXT_INVALID},
        {"start screen", &FrontendApplication::changeToStartScreen, typeid(SplashView), typeid(SplashPresenter),
         "backgroundTile", kit::TYPED_TEXT_INVALID},
    };
    frames(1);
    for (const auto& c : cases) {
        c.request(app());
        // The request takes effect in this frame; checking before it would still see the previous
        // screen.
        frames(1);
        kit::Presenter* presenter = app().getCurrentPresenter();
        ASSERT_NE(presenter, nullptr) << c.name;
        // typeid of the dereferenced pointer compares the exact dynamic type, so a derived class
        // would not pass. A null pointer here would throw, hence the assertion before it.
        EXPECT_EQ(typeid(*presenter), c.presenter) << c.name;
        EXPECT_EQ(typeid(*app().getCurrentScreen()), c.view) << c.name;
        EXPECT_EQ(model().listener(), dynamic_cast<ModelListener*>(presenter)) << c.name;

        const auto* background = dynamic_cast<const kit::Box*>(find("background"));
        ASSERT_NE(background, nullptr) << c.name;
        EXPECT_EQ(background->getColor(), kit::colors::BLACK) << c.name;
        // Only whether background_tile is null matters here; its text is not compared.
        EXPECT_EQ(find("backgroundTile") != nullptr, c.background_tile != nullptr) << c.name;
        // The header's title is a child of the screen itself (overlays have titles of their own).
        const kit::TextArea* title = nullptr;
        // Walks direct children only, because a search by name through the whole tree could find
        // an overlay's title instead.
        for (const kit::Drawable* d = app().getCurrentScreen()->getRootContainer().getFirstChild(); d;
             d = d->getNextSibling()) {
            if (std::strcmp(d->getName(), "title") == 0) title = dynamic_cast<const kit::TextArea*>(d);
        }
        if (c.title == kit::TYPED_TEXT_INVALID) {
            EXPECT_EQ(title, nullptr) << c.name;
        } else {
            ASSERT_NE(title, nullptr) << c.name;
            EXPECT_EQ(title->getTypedText().getId(), c.title) << c.name;
        }
    }
}

TEST_F(NavigationTest, TiledBackgroundFillsTheDisplayWithBitmap31)
{
    frames(1);
    const kit::BitmapData* tile = kit::BitmapDatabase::bitmap(BitmapId::background_tile);
    ASSERT_NE(tile, nullptr);
    // The pixels are read as 16-bit values below, which is right only for a 16-bit format such as
    // RGB565.
    ASSERT_EQ(tile->format, kit::BitmapFormat::RGB565);
    const auto* pixels = static_cast<const uint16_t*>(tile->pixels);
    // Wherever no other widget of the splash screen stands.
    const kit::Container& root = app().getCurrentScreen()->getRootContainer();
    // A visible child covers its whole rectangle, even where it may draw nothing, so such points
    // are skipped rather than guessed at.
    auto covered = [&root](int x, int y) {
        for (const kit::Drawable* d = root.getFirstChild(); d; d = d->getNextSibling()) {
            const std::string name = d->getName();
            if (name != "background" && name != "backgroundTile" && d->isVisible() &&
                d->getRect().contains(int16_t(x), int16_t(y)))
                return true;
        }
        return false;
    };
    // Samples 17 rows by 20 columns, 340 points at most, instead of all 614400 pixels.
    for (int y = 0; y < 600; y += 37) {
        for (int x = 0; x < 1024; x += 53) {
            if (covered(x, y)) continue;
            // The tile repeats from the top left corner and its rows follow each other without
            // padding. With a tile 100 wide and 50 high, point (106, 74) would read index 24 * 100
            // + 6 = 2406. ASSERT stops at the first mismatch instead of reporting hundreds.
            ASSERT_EQ(hal_.pixel(x, y), pixels[(y % tile->height) * tile->width + x % tile->width])
                << "at " << x << "," << y;
        }
    }
}

TEST_F(NavigationTest, SplashNamesTheVariant)
{
    // The second pass requests the splash screen while it is already shown, and relies on that
    // rebuilding it with the new setting.
    for (bool wrd6 : {false, true}) {
        if (wrd6) {
            settings.hw_options |= hw_wrd6;
        } else {
            settings.hw_options &= ~hw_wrd6;
        }
        app().goto_splash_screen();
        frames(1);
        ASSERT_NE(find("variantTitleWrd6"), nullptr);
        // Both titles are on the screen for either variant; the option only decides which one is
        // visible.
        EXPECT_EQ(find("variantTitleWrd6")->isVisible(), wrd6);
        EXPECT_EQ(find("variantTitleQrt9")->isVisible(), !wrd6);
    }
}

TEST_F(NavigationTest, HomeRequestChoosesTheVariantAtTheMomentOfTheRequest)
{
    frames(1);
    for (bool wrd6 : {true, false}) {
        settings.hw_options = wrd6 ? (settings.hw_options | hw_wrd6) : (settings.hw_options & ~hw_wrd6);
        app().goto_home_screen();
        // Flips the option between request and frame. In the first pass the bit is set, the
        // request made and the bit cleared, yet WRD6Presenter must appear; a choice made during
        // the frame would give MainPresenter.
        settings.hw_options ^= hw_wrd6;  // too late to matter
        frames(1);
        EXPECT_EQ(presenter_is<WRD6Presenter>(), wrd6);
        EXPECT_EQ(presenter_is<MainPresenter>(), !wrd6);
    }
}

TEST_F(NavigationTest, ChangeTearsDownThenBuildsAndBindsBeforeSetupAndActivation)
{
    frames(1);
    app().request_screen<TestView<'A'>, TestPresenter<'A'>>();
    frames(1);
    g_life.clear();
    app().request_screen<TestView<'B'>, TestPresenter<'B'>>();
    EXPECT_EQ(g_life, Strings{}) << "a request only records the screen";
    frames(1);
    // The old view and presenter are gone before the new ones are constructed. "bound" means the
    // presenter was already the model's listener when setupScreen and activate ran, so both may
    // rely on it.
    EXPECT_EQ(g_life, (Strings{"teardown view A", "deactivate A", "destroy view A", "destroy presenter A",
                               "construct view B", "construct presenter B", "setup B bound", "activate B bound"}));
}

TEST_F(NavigationTest, RequestForTheShownScreenRebuildsIt)
{
    frames(1);
    app().request_screen<TestView<'A'>, TestPresenter<'A'>>();
    frames(1);
    g_life.clear();
    app().request_screen<TestView<'A'>, TestPresenter<'A'>>();
    frames(1);
    // Asking for the same types is no shortcut: the old pair ends completely and a new one is
    // built.
    EXPECT_EQ(g_life, (Strings{"teardown view A", "deactivate A", "destroy view A", "destroy presenter A",
                               "construct view A", "construct presenter A", "setup A bound", "activate A bound"}));
}

TEST_F(NavigationTest, SeveralRequestsKeepOnlyTheLast)
{
    frames(1);
    app().request_screen<TestView<'A'>, TestPresenter<'A'>>();
    app().request_screen<TestView<'B'>, TestPresenter<'B'>>();
    frames(1);
    // Screen A leaves no trace, not even a constructor call. The splash screen does not write to
    // g_life, so its end is not listed either.
    EXPECT_EQ(g_life, (Strings{"construct view B", "construct presenter B", "setup B bound", "activate B bound"}));

    // Four requests inside one key event: the last one wins.
    hal_.key(1);
    // No frame is run after the key, so the change must be complete when the key call returns.
    EXPECT_TRUE(presenter_is<standbyPresenter>());
    EXPECT_NE(dynamic_cast<standbyView*>(app().getCurrentScreen()), nullptr);
}

TEST_F(NavigationTest, HeapDestructionEndsTheShownScreen)
{
    frames(1);
    app().request_screen<TestView<'A'>, TestPresenter<'A'>>();
    frames(1);
    g_life.clear();
    // heap_ refers to the run's own pointer, so app() and model() must not be used after this, and
    // run_.end() in TearDown finds the heap already empty.
    heap_.reset();
    EXPECT_EQ(g_life, (Strings{"teardown view A", "deactivate A", "destroy view A", "destroy presenter A"}));
    EXPECT_EQ(Model::instance(), nullptr);
}

}  // namespace
