#pragma once
// The code and class texts of one result in the result screens' two
// multicolour texts, each segment in the colour of its alarm state.
#include <cstdint>
#include <span>

#include "codes/ContaminationCodes.h"

class multicolour_text;

// Fills `code` and `cls` (cleared first) with the code text and the class
// text of `codes` in `format`, each segment in the colour of its alarm state
// against `limits`. `letters` leaves size class A out of the class text.
void fill_result_code_texts(multicolour_text& code, multicolour_text& cls, int32_t format,
                            std::span<const uint8_t, 64> limits, const ContaminationCodes& codes, bool shown,
                            bool letters);
