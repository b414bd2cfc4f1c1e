#include "model/SimulatedEnvironment.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "codes/CodeStandards.h"
#include "codes/ReportingFormat.h"

SimulatedEnvironment simulated_environment;

namespace {
constexpr double base_count_4um = 33334500.0;  // the first base count of the synthetic sequence

int32_t iso_code_of(double count)
{
    std::array<int32_t, 8> counts{};
    counts[0] = static_cast<int32_t>(std::min(count, 2147483647.0));
    ContaminationCodes codes{};
    compute_codes(codes, counts, format_iso4406, false);
    return codes[0];
}
}  // namespace

double fluid_factor_for_code(int32_t code)
{
    code = std::clamp(code, fluid_code_min, fluid_code_max);
    // Walk the counts in steps of an eighth of a doubling: the scale numbers
    // double their range with each step, so every number spans eight steps.
    int first = 0;
    int last = -1;
    for (int k = -8 * 40; k <= 8 * 8; ++k) {
        if (iso_code_of(base_count_4um * std::exp2(k / 8.0)) == code) {
            if (last < first) first = k;
            last = k;
        }
    }
    if (last < first) return code <= fluid_code_min ? 0.0 : 64.0;
    return std::exp2((first + last) / 16.0);
}

int32_t fluid_profile_index(FluidSource fluid)
{
    switch (fluid) {
    case FluidSource::clean: return 12;
    case FluidSource::typical: return 42;
    case FluidSource::dirty: return 66;
    case FluidSource::sequence:
    case FluidSource::code_level: break;
    }
    return -1;
}
