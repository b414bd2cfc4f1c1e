#pragma once
// The screen requests and the application clock as the widgets and the
// screens reach them, without knowing the application: the running
// application registers itself here and unregisters when it ends.
#include <cstdint>

class Navigation {
public:
    virtual void goto_splash_screen() = 0;
    virtual void goto_main_screen() = 0;
    virtual void goto_wrd6_screen() = 0;
    virtual void goto_settings_screen() = 0;
    virtual void goto_limits_screen() = 0;
    virtual void goto_diagnostics_screen() = 0;
    virtual void goto_standby_screen() = 0;
    virtual void goto_help_screen() = 0;
    // The results screen of the product variant: WRD6 or main.
    virtual void goto_home_screen() = 0;
    // The application millisecond counter.
    virtual int32_t milliseconds() const = 0;

protected:
    ~Navigation() = default;
};

// The running application's navigation, or null while none runs.
Navigation* navigation();
void set_navigation(Navigation* n);

// The millisecond counter of the running application; 0 while none runs.
// Every time-out of the user interface is measured on it.
int32_t application_milliseconds();
