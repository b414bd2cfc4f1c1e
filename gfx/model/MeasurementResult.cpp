/*
 * Builds an empty result; zeroed limits would count as real limits.
 */
#include "model/MeasurementResult.h"

#include "model/DeviceSettings.h"

MeasurementResult empty_measurement_result()
{
    MeasurementResult r;
    r.code_limits.fill(no_code_limit);
    r.env_limits.fill(no_env_limit);
    return r;
}
