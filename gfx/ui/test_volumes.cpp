/*
 * Builds the flush and sample texts from one settings record, each through its own bounded writer.
 * The sample volume is written first, and the chosen branch then fills the flush text and may
 * append a repeat mark to the sample.
 */
#include "ui/test_volumes.h"

#include "codes/Utf16Writer.h"
#include "model/DeviceSettings.h"

namespace {

// " x N" repeats of a continuous test, or " x ∞" when it runs without end.
void continuous_suffix(const DeviceSettings& s, Utf16Writer& out)
{
    if (s.test_type != test_online_continuous) {
        return;
    }
    out.text(" x ");
    if (s.repeat_count != 0) {
        out.number(s.repeat_count);
    } else {
        out.put(u'\u221E');
    }
}

}  // namespace

void format_test_volumes(const DeviceSettings& s, char16_t* flush_text, std::size_t flush_size, char16_t* sample_text,
                         std::size_t sample_size)
{
    Utf16Writer flush(flush_text, flush_size);
    Utf16Writer sample(sample_text, sample_size);
    sample.number(s.sample_volume_ml).text("ml");

    // Tested before the test type, so a bottle test with this option set takes this branch and
    // never gets " x2".
    if ((s.hw_options & hw_wrd6) != 0) {
        flush.number(s.flush_volume_ml).text("ml");
        continuous_suffix(s, sample);
    } else if (s.test_type == test_bottle) {
        const bool manual = (s.ui_flags & ui_manual_bottle_sample) != 0;
        // A manual bottle sample shows "0ml" whatever flush volume is set.
        flush.number(manual ? 0 : s.flush_volume_ml).text("ml");
        if ((s.ui_flags & ui_verification_test) != 0 && s.bottle_size_ml >= 500) {
            sample.text(" x2");
        }
    } else {
        flush.number(s.flush_time_s).text("s");
        continuous_suffix(s, sample);
    }
}
