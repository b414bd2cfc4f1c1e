#pragma once
// Small headless test screens that show the date and time setter and the
// Wi-Fi configuration panel over a black background with the screen's
// keyboard, wired as the settings screen wires them: the presenter loads the
// setter on activation and on every clock change, drives the keyboard's
// auto-repeat, redraws the panel when it asks and refreshes its status when
// the module's status changes.
#include <cstring>

#include "kit/mvp/Presenter.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "model/DeviceRecords.h"
#include "model/ModelListener.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/datetime_setter.h"
#include "widgets/wifi_config.h"
#include "wifi/WifiModuleStatus.h"

// Whether the setter test screen loads the setter (false: a setter that was
// never loaded).
inline bool g_load_setter = true;
// Whether the Wi-Fi test screen hands its panel a keyboard.
inline bool g_panel_keyboard = true;

class SetterPresenter;

class SetterView : public kit::View<SetterPresenter> {
public:
    SetterView()
    {
        background.setPosition(0, 0, 1024, 600);
        background.setColor(kit::colors::BLACK);
        add(background);
        add(setter);
        keyboard.setName("keyboard");
        add(keyboard);
    }
    kit::Box background;
    CustomKeyboard keyboard;
    datetime_setter setter{&keyboard};
};

class SetterPresenter : public kit::Presenter, public ModelListener {
public:
    explicit SetterPresenter(SetterView& v) : view(v) {}
    void activate() override
    {
        load();
        view.setter.show();
    }
    void notify_clock_changed() override { load(); }
    void notify_animation_tick() override { view.keyboard.repeat_tick(); }

private:
    void load()
    {
        if (g_load_setter) view.setter.load(&state.clock, &settings.utc_offset);
    }
    SetterView& view;
};

class WifiPresenter;

class WifiView : public kit::View<WifiPresenter> {
public:
    WifiView()
    {
        background.setPosition(0, 0, 1024, 600);
        background.setColor(kit::colors::BLACK);
        add(background);
        add(panel);
        keyboard.setName("keyboard");
        add(keyboard);
    }
    void setupScreen() override
    {
        panel.set_keyboard(g_panel_keyboard ? &keyboard : nullptr);
        panel.initialize();
        panel.show();
    }
    kit::Box background;
    wifi_config panel;
    CustomKeyboard keyboard;
};

class WifiPresenter : public kit::Presenter, public ModelListener {
public:
    explicit WifiPresenter(WifiView& v) : view(v) {}
    void notify_tick() override
    {
        if (view.panel.take_redraw_pending()) view.panel.invalidate();
        WifiModuleStatus& copy = view.panel.status_copy();
        const WifiModuleStatus& now = wifi_module_status;
        if (copy.link_state != now.link_state || std::strcmp(copy.sta_ip, now.sta_ip) != 0 ||
            std::strcmp(copy.ssid, now.ssid) != 0) {
            copy = wifi_module_status;
            view.panel.refresh_status();
        }
    }
    void notify_animation_tick() override { view.keyboard.repeat_tick(); }

private:
    WifiView& view;
};
