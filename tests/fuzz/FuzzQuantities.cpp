// Arbitrary --set assignments and "set NAME VALUE" values through the
// quantities' parsing and applying. Input: lines of "NAME=VALUE"; a line
// that starts with a byte below 0x20 names the quantity of the table at that
// place instead and the rest is its value, so that every quantity of the
// table (new ones included) meets arbitrary values. A refused value gives
// one line and changes nothing; after every accepted one each quantity of
// the table reads back as a value that parses again to the same setting,
// so the records stay in the ranges the table states.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "model/SimulatedEnvironment.h"
#include "wifi/WifiModuleStatus.h"
#include "sim/InstrumentQuantities.h"

namespace {

bool same(const QuantitySetting& a, const QuantitySetting& b)
{
    return a.id == b.id && a.choice == b.choice && a.number == b.number && a.relative == b.relative;
}

int64_t day_of(int64_t seconds) { return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400); }

bool same_day(const QuantitySetting& a, const QuantitySetting& b)
{
    return a.id == b.id && a.choice == b.choice && a.relative == b.relative && day_of(a.number) == day_of(b.number);
}

void check_every_quantity()
{
    for (const QuantityInfo& q : instrument_quantities()) {
        const QuantitySetting now = read_quantity(q.id);
        FUZZ_CHECK(now.id == q.id);
        const QuantityText text = quantity_text(now);
        FUZZ_CHECK(std::memchr(text.text, '\0', sizeof text.text) != nullptr);
        QuantitySetting back;
        std::string error;
        if (!parse_quantity(q.name, text.view(), back, error)) {
            std::fprintf(stderr, "%s reads back as '%s', refused: %s\n", q.name, text.text, error.c_str());
            FUZZ_CHECK(false);
        }
        // A date is written as its day: the time of day that a date set in
        // days from the clock ("+30") carries is not part of its text.
        const bool same_value = q.form == QuantityForm::date ? same_day(back, now) : same(back, now);
        if (!same_value) {
            std::fprintf(stderr,
                         "%s reads back as '%s' (choice %d, number %lld), which parses to choice %d, number %lld\n",
                         q.name, text.text, now.choice, static_cast<long long>(now.number), back.choice,
                         static_cast<long long>(back.number));
            FUZZ_CHECK(false);
        }
        FUZZ_CHECK(std::strcmp(quantity_value(q.id).text, text.text) == 0);
    }
}

// A checked setting is what its quantity takes.
void check_setting(const QuantitySetting& s)
{
    const std::span<const QuantityInfo> table = instrument_quantities();
    const QuantityInfo* q = nullptr;
    for (const QuantityInfo& info : table) {
        if (info.id == s.id) q = &info;
    }
    FUZZ_CHECK(q != nullptr);
    if (s.choice >= 0) {
        FUZZ_CHECK(static_cast<std::size_t>(s.choice) < q->choices.size());
    } else if (q->form == QuantityForm::number) {
        FUZZ_CHECK(q->has_number);
        FUZZ_CHECK(s.number >= q->min && s.number <= q->max);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        init_simulated_device();
        return true;
    }();
    (void)started;
    const DeviceState state_before = state;
    const DeviceSettings settings_before = settings;
    const SimulatedEnvironment environment_before = simulated_environment;
    const WifiModuleStatus wifi_before = wifi_module_status;

    const std::span<const QuantityInfo> table = instrument_quantities();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    while (!rest.empty() && lines++ < 16) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        QuantitySetting setting;
        std::string error;
        bool accepted = false;
        if (!line.empty() && static_cast<unsigned char>(line[0]) < 0x20) {
            const QuantityInfo& q = table[static_cast<unsigned char>(line[0]) % table.size()];
            accepted = parse_quantity(q.name, line.substr(1), setting, error);
        } else {
            accepted = parse_assignment(line, setting, error);
        }
        if (!accepted) {
            FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
            continue;
        }
        FUZZ_CHECK(error.empty());
        check_setting(setting);
        apply_quantity(setting);
        check_every_quantity();
    }
    // The next input starts from the same records.
    state = state_before;
    settings = settings_before;
    simulated_environment = environment_before;
    wifi_module_status = wifi_before;
    return 0;
}
