#include "MonkeyPosition.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define QRT9_MONKEY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QRT9_MONKEY_SANITIZED 1
#endif

#if defined(QRT9_MONKEY_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

MonkeyPosition position;
char crash_text[512];

// Formats into a static buffer (no allocation) and writes to stderr.
void write_position()
{
    const int n = std::snprintf(crash_text, sizeof crash_text,
                                "monkey: stopped at seed %llu, segment %ld (%s), tick %ld; replay: monkey --seed %llu "
                                "--ticks %ld\n",
                                static_cast<unsigned long long>(position.seed), position.segment, position.start,
                                position.tick, static_cast<unsigned long long>(position.seed), position.ticks_per_seed);
    if (n > 0) {
        const ssize_t written =
            write(STDERR_FILENO, crash_text,
                  static_cast<size_t>(n) < sizeof crash_text ? static_cast<size_t>(n) : sizeof crash_text - 1);
        (void)written;
    }
}

void on_signal(int signal_number)
{
    write_position();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

#if defined(QRT9_MONKEY_SANITIZED)
// The undefined-behaviour checks run in a runtime of their own that does not
// call the death callback: let them end with abort(), which the SIGABRT
// handler reports. UBSAN_OPTIONS in the environment still take precedence.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }
#endif

MonkeyPosition& monkey_position() { return position; }

std::string describe_position(const MonkeyPosition& p)
{
    return "seed " + std::to_string(p.seed) + ", segment " + std::to_string(p.segment) + " (" + p.start + "), tick " +
           std::to_string(p.tick) + "; replay: monkey --seed " + std::to_string(p.seed) + " --ticks " +
           std::to_string(p.ticks_per_seed);
}

void install_monkey_crash_report()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
#if defined(QRT9_MONKEY_SANITIZED)
    // Address and leak reports end through the death callback.
    __sanitizer_set_death_callback(write_position);
    std::signal(SIGABRT, on_signal);
#else
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(s, on_signal);
#endif
}
