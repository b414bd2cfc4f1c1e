/*
 * Computes the fluid a test needs and reads the typed amount within its limits.
 */
#include "ui/fluid_required.h"

#include "model/DeviceSettings.h"
#include "ui/typed_number.h"

float fluid_required_ml(const DeviceSettings& settings)
{
    const bool bottle = settings.test_type == test_bottle && (settings.ui_flags & ui_manual_bottle_sample) == 0;
    if (!bottle) return float(settings.sample_volume_ml);
    // Only the sample volume doubles: 100 ml samples with a 30 ml flush need 230 ml, not 260.
    const bool twice = settings.bottle_size_ml >= 500 && (settings.ui_flags & ui_verification_test) != 0;
    return float(twice ? 2 : 1) * float(settings.sample_volume_ml) + float(settings.flush_volume_ml);
}

int32_t typed_fluid_ml(const char16_t* text) { return typed_number(text, least_custom_fluid_ml, most_custom_fluid_ml); }
