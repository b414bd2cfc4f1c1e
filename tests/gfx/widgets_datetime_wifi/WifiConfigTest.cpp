// The Wi-Fi configuration panel on a headless test screen: the network
// button, rows and buttons touched at the layout's coordinates, scan and
// status replies delivered by the application tick from the simulated module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "KeyboardTyping.h"
#include "TestScreens.h"
#include "texts/Texts.h"
#include "wifi/SimulatedWifiModule.h"
#include "wifi/WifiModule.h"
#include "wifi/WifiRequests.h"
#include "wifi/WifiScanReply.h"

namespace {

// Screen coordinates of the layout.
constexpr int network_button_x = 97 + 102 + 320;
constexpr int network_button_y = 39 + 128 + 30;
// The select, rescan and list positions share the origin 181, 43. The last 30 moves a touch from a
// button's corner to its inside; list_x and list_y stay at the corner, because tap_item adds its
// own offsets.
constexpr int select_x = 181 + 587 + 30;
constexpr int select_y = 43 + 8 + 30;
constexpr int rescan_x = 181 + 14 + 30;
constexpr int list_x = 181 + 14;
constexpr int list_y = 43 + 94;

// Passes requests on to the simulated module and keeps a copy of each.
class RecordingModule : public WifiModule {
public:
    bool send_request(const char* request, ReplyHandler handler, std::uintptr_t context) override
    {
        // Copied into a string before forwarding, so the record outlives the caller's buffer and
        // also holds a request that the simulated module turns down.
        requests.emplace_back(request);
        return simulated.send_request(request, handler, context);
    }
    std::vector<std::string> requests;
    SimulatedWifiModule simulated;
};

// Runs the panel against a recording module. A tap queues a request, deliver_replies lets the
// ticks hand over the answers, and the tests then read the panel's texts or the recorded requests.
class WifiConfigTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        texts::set_language(0);
        wifi_module_status = WifiModuleStatus{};
        g_panel_keyboard = true;
        // Installed before the screen is requested, so that whatever the panel sends from its
        // first frame on is recorded.
        install_wifi_module(&module_);
        app().request_screen<WifiView, WifiPresenter>();
        frames(2);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        // module_ is a member of this fixture and dies with it, so the global pointer must be
        // cleared here; the base teardown runs first, while the module is still installed.
        install_wifi_module(nullptr);
        wifi_module_status = WifiModuleStatus{};
        g_panel_keyboard = true;
    }

    // The cast holds only while a WifiView is the current screen, so not between leaving for
    // another screen and coming back.
    WifiView& view() { return static_cast<WifiView&>(*app().getCurrentScreen()); }
    wifi_config& panel() { return view().panel; }

    void tap(int x, int y)
    {
        hal_.tap(int16_t(x), int16_t(y));
        frames(1);
    }
    // Runs the ticks until the queued replies have been delivered.
    void deliver_replies()
    {
        // The limit of 400 frames turns a reply that doesn't arrive into a failed check instead of
        // an endless loop. The two frames after it let the presenter's tick copy a changed status
        // into the panel.
        for (int i = 0; i < 400 && pending_replies().size() != 0; ++i) frames(1);
        frames(2);
    }
    void open_list()
    {
        tap(network_button_x, network_button_y);
        deliver_replies();
    }
    // Rows are 60 pixels high and are hit at mid-height: item 5 is touched at y = 137 + 300 + 30 =
    // 467.
    void tap_item(int item) { tap(list_x + 300, list_y + 60 * item + 30); }
    // Items share eight row objects, so item 10 would be found in row 2.
    const network_chooser_elem& row_of(int item) { return panel().row(int16_t(item % 8)); }
    kit::Color pixel(int x, int y) const { return kit::colorFrom565(hal_.pixel(x, y)); }
    std::size_t config_sets() const
    {
        std::size_t n = 0;
        // The comparison adds 0 or 1, so a request counts once however often it contains the text.
        for (const std::string& r : module_.requests) n += r.find("config.set") != std::string::npos;
        return n;
    }

    RecordingModule module_;
};

TEST_F(WifiConfigTest, TheCannedScanFillsTheListWithEightRows)
{
    tap(network_button_x, network_button_y);
    EXPECT_TRUE(panel().chooser_open());
    EXPECT_TRUE(panel().scanning());
    EXPECT_EQ(pixel(list_x + 300, list_y + 30), kit::colors::BLACK);  // no list while scanning
    deliver_replies();
    EXPECT_FALSE(panel().scanning());
    ASSERT_EQ(panel().networks().size(), 8u);
    EXPECT_EQ(std::u16string(row_of(0).name_text()), u"GL-B1300-bde");
    EXPECT_EQ(std::u16string(row_of(0).signal_text()), u"-34");
    EXPECT_EQ(std::u16string(row_of(5).name_text()), u"ZX-BACKUP");
    // The rows' faint bands now show over the black chooser.
    const kit::Color band = pixel(list_x + 300, list_y + 10);
    // A range, not an exact value: the band is blended over black and the screen keeps just 565
    // colour.
    EXPECT_GT(band.r, 40);
    EXPECT_LT(band.r, 90);

    // A row becomes the selected network and alone shows fully opaque.
    tap_item(2);
    EXPECT_EQ(panel().selected_network(), 2);
    EXPECT_EQ(row_of(2).text_alpha(), 255);
    EXPECT_EQ(row_of(1).text_alpha(), 128);

    // Rescanning empties the selection and hides the list until the reply.
    tap(rescan_x, select_y);
    EXPECT_TRUE(panel().scanning());
    // -1 stands for no selection; an old index could point at a different network once the new
    // list arrives.
    EXPECT_EQ(panel().selected_network(), -1);
    deliver_replies();
    EXPECT_EQ(panel().networks().size(), 8u);
}

TEST_F(WifiConfigTest, TheModuleStatusShowsOnTheButtonAndTheInfoLines)
{
    // The reply fills the shared record, not the panel. WifiPresenter's tick compares it with the
    // panel's copy, takes it over and calls refresh_status, so the texts below depend on that path
    // too.
    send_status_request(wifi_module_status);
    deliver_replies();
    EXPECT_EQ(std::u16string(panel().network_name_text()), u"GL-MT300N-V2-284");
    EXPECT_EQ(std::u16string(panel().info_text(0)), u"192.168.8.164");
    EXPECT_EQ(std::u16string(panel().info_text(1)), u"got ip");
    EXPECT_EQ(std::u16string(panel().info_text(2)), u"1.0");
}

TEST_F(WifiConfigTest, NamesAreShownAsTheyAreAndDecodedAsUtf8)
{
    // Fills the eight rows from the canned scan first; the check of row 3 below relies on what it
    // left there.
    open_list();
    static const char reply[] = R"({"id":2,"result":[{"ssid":"50%25 %s %n","bssid":"a","rssi":-40},)"
                                R"({"ssid":"Ça va ü","bssid":"b","rssi":-41},{"ssid":"Café","bssid":"c","rssi":-42}]})";
    // Handed over directly instead of through the queue. The length is in bytes, where "Ç" counts
    // as two.
    handle_scan_reply(reply, int32_t(std::strlen(reply)), panel().reply_handle());
    frames(1);
    ASSERT_EQ(panel().networks().size(), 3u);
    // Neither "%25" nor "%s" may be interpreted: the name is data, not an escaped address or a
    // format string.
    EXPECT_EQ(std::u16string(row_of(0).name_text()), u"50%25 %s %n");
    EXPECT_EQ(std::u16string(row_of(1).name_text()), u"\u00c7a va \u00fc");
    EXPECT_EQ(std::u16string(row_of(2).name_text()), u"Caf\u00e9");
    // A row beyond the new end keeps what it showed.
    EXPECT_EQ(std::u16string(row_of(3).name_text()), u"ZX-WIFI-DATA");

    std::strcpy(wifi_module_status.ssid, "Café 50%");
    // The changed ssid alone makes the presenter's tick refresh the button.
    frames(2);
    EXPECT_EQ(std::u16string(panel().network_name_text()), u"Caf\u00e9 50%");
}

struct PasswordCase {
    std::u16string typed;  // capitals and digits; "€" is typed on the symbols keys
    // The typed text in UTF-8, already cut to 31 bytes in the second case, but still whole in the
    // third, where the loop below works out the cut.
    std::string stored;
};

TEST_F(WifiConfigTest, ThePasswordKeepsWhatFitsIn31BytesAndTheEntryOpensEmpty)
{
    const std::vector<PasswordCase> cases = {
        {u"SECRET1", "SECRET1"},
        {u"ABCDEFGHIJ0123456789ABCDEFGHIJ0123456789", "ABCDEFGHIJ0123456789ABCDEFGHIJ0"},
        {u"ABCDEFGHIJ0123456789ABCDEFGHI€", "ABCDEFGHIJ0123456789ABCDEFGHI€"},  // 29 + 3 bytes: does not fit
        {u"ABCDEFGHIJ0123456789ABCDEFGH€", "ABCDEFGHIJ0123456789ABCDEFGH€"},    // 28 + 3 bytes: fits exactly
    };
    open_list();
    tap_item(0);
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.stored);
        tap(select_x, select_y);
        ASSERT_TRUE(view().keyboard.isVisible());
        EXPECT_FALSE(panel().chooser_open());
        EXPECT_EQ(view().keyboard.buffer_position(), 0);  // never the stored password
        // Typed here and not with typing::enter, which looks for keys among the upper-case letters
        // alone and would stop at "€". It would also press Enter before the requests are cleared.
        for (char16_t ch : c.typed) {
            if (ch == u'€') {
                typing::tap_rect(hal_, keyboard::areas[2].rect);  // numbers
                typing::tap_rect(hal_, keyboard::areas[0].rect);  // symbols
                typing::tap_rect(hal_, keyboard::keys[12].rect);  // key 13: €
                typing::tap_rect(hal_, keyboard::areas[2].rect);  // back to letters
            } else {
                // Key ids start at 1 and the keys array at 0, hence k - 1. A character without a
                // key types nothing and is caught by the buffer check below.
                for (int k = 1; k <= keyboard::key_count; ++k) {
                    if (keyboard::character_of(keyboard::upper_case_letters, uint16_t(k)) == ch) {
                        typing::tap_rect(hal_, keyboard::keys[k - 1].rect);
                        break;
                    }
                }
            }
        }
        // The entry holds the full text, even all 40 characters of the second case, so the cut to
        // 31 bytes happens on Enter and not while typing.
        ASSERT_EQ(std::u16string(view().keyboard.buffer()), c.typed);
        // Drops the scan request made by opening the list, so that what remains was caused by
        // Enter.
        module_.requests.clear();
        typing::tap_rect(hal_, keyboard::areas[3].rect);  // enter
        EXPECT_FALSE(view().keyboard.isVisible());
        std::string expected = c.stored;
        // Reached by the third case: 29 + 3 = 32 bytes, so the three bytes of "€" go and 29
        // remain. Cutting at 31 would leave a broken character.
        if (c.stored.size() > 31) {
            // Cut before the character that does not fit whole.
            expected = c.stored.substr(0, c.stored.size() - 3);
        }
        EXPECT_EQ(std::string(panel().password()), expected);
        ASSERT_EQ(module_.requests.size(), 1u);  // no address yet: only config.set
        EXPECT_NE(module_.requests[0].find("\"pass\":\"" + expected + "\""), std::string::npos) << module_.requests[0];
        EXPECT_NE(module_.requests[0].find("\"ssid\":\"GL-B1300-bde\""), std::string::npos);
        // Select closed the chooser, so it is opened again and the first network chosen to give
        // the next case the same start.
        open_list();
        tap_item(0);
    }
}

TEST_F(WifiConfigTest, TheSelectionIsCheckedAgainstTheListAsItIsWhenEnterIsPressed)
{
    open_list();
    tap_item(5);
    ASSERT_EQ(panel().selected_network(), 5);
    tap(select_x, select_y);
    ASSERT_TRUE(view().keyboard.isVisible());
    static const char shorter[] = R"({"result":[{"ssid":"ONLY","bssid":"x","rssi":-50}]})";
    // The list shrinks to one network while the keyboard is open, which leaves the chosen index 5
    // beyond its end. Enter must then close the keyboard without sending a configuration.
    handle_scan_reply(shorter, int32_t(std::strlen(shorter)), panel().reply_handle());
    typing::enter(hal_, view().keyboard, u"PW");
    EXPECT_FALSE(view().keyboard.isVisible());
    EXPECT_EQ(config_sets(), 0u);
}

TEST_F(WifiConfigTest, WithoutAKeyboardSelectOnlyClosesTheChooser)
{
    // WifiView reads this flag in setupScreen, so it has to be set before a new screen is
    // requested; the one from SetUp already has its keyboard.
    g_panel_keyboard = false;
    app().request_screen<WifiView, WifiPresenter>();
    frames(2);
    open_list();
    tap_item(1);
    tap(select_x, select_y);
    EXPECT_FALSE(panel().chooser_open());
    EXPECT_FALSE(view().keyboard.isVisible());
    EXPECT_EQ(config_sets(), 0u);
}

TEST_F(WifiConfigTest, AScanReplyForAPanelThatIsGoneIsDropped)
{
    tap(network_button_x, network_button_y);
    // Taken while the old panel still exists, since panel() refers to the new one after the
    // switch.
    const std::uintptr_t old_handle = panel().reply_handle();
    ASSERT_EQ(pending_replies().size(), 1u);
    // Leave for another screen and back while the reply waits in the queue.
    app().goto_help_screen();
    frames(1);
    app().request_screen<WifiView, WifiPresenter>();
    frames(1);
    // A new panel is on the screen by now, yet the old handle must not lead to it; replies find
    // their target by this lookup.
    EXPECT_EQ(ScanReplyTarget::find(old_handle), nullptr);
    deliver_replies();
    EXPECT_EQ(pending_replies().size(), 0u);
    EXPECT_TRUE(panel().networks().empty());  // the new panel asked for nothing
}

TEST_F(WifiConfigTest, Screenshots)
{
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "wifi_config";
    std::filesystem::create_directories(folder);
    const struct {
        int language;
        const char* code;
    } languages[] = {{0, "en"}, {3, "de"}, {4, "cn"}, {7, "ru"}};
    for (const auto& l : languages) {
        texts::set_language(l.language);
        app().request_screen<WifiView, WifiPresenter>();
        frames(2);
        send_status_request(wifi_module_status);
        deliver_replies();
        std::string error;
        const std::string base = std::string("wifi-") + l.code;
        ASSERT_TRUE(hal_.saveScreenshot((folder / (base + ".png")).string(), error));
        tap(network_button_x, network_button_y);
        // Taken before the replies are delivered, while the chooser is still scanning.
        ASSERT_TRUE(hal_.saveScreenshot((folder / (base + "-scanning.png")).string(), error));
        deliver_replies();
        tap_item(1);
        ASSERT_TRUE(hal_.saveScreenshot((folder / (base + "-list.png")).string(), error));
        tap(select_x, select_y);
        ASSERT_TRUE(hal_.saveScreenshot((folder / (base + "-password.png")).string(), error));
    }
    texts::set_language(0);
}

}  // namespace
