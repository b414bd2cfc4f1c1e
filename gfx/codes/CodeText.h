#pragma once
// The code text and class text of a result, handed over segment by segment,
// each segment with the alarm state in whose colour the screen shows it.
// Separators and fixed words come with state 0.
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

#include "codes/AlarmState.h"
#include "codes/ContaminationCodes.h"

// A borrowed reference to the caller's segment handler, called with
// (zero-terminated 8-bit text of at most 19 characters, state): a plain
// function or any callable object. It only lives for the call it is passed to.
class SegmentSink {
public:
    using Function = void (*)(const char* text, code::alarmstate state);

    SegmentSink(Function function)
        : function_(function),
          call_([](const SegmentSink& self, const char* text, code::alarmstate s) { self.function_(text, s); })
    {}

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, SegmentSink> && !std::is_convertible_v<F, Function> &&
             std::invocable<F&, const char*, code::alarmstate>) SegmentSink(F&& handler)
        : object_(const_cast<void*>(static_cast<const void*>(&handler))),
          call_([](const SegmentSink& self, const char* text, code::alarmstate s) {
              (*static_cast<std::remove_reference_t<F>*>(self.object_))(text, s);
          })
    {}

    void operator()(const char* text, code::alarmstate s) const { call_(*this, text, s); }

private:
    void* object_ = nullptr;
    Function function_ = nullptr;
    void (*call_)(const SegmentSink&, const char*, code::alarmstate);
};

// The short code text: "21/19/18" for scale numbers (only channels 0..2),
// "Class N" for the class formats (N = "--" when the result is not valid),
// nothing for formats outside 0..9.
void code_text(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes, bool valid,
               SegmentSink sink);

// The class text with one value per size or range, for instance
// "7A/6B/5C/4D/3E/2F", "[7/6/5/4/3/2]" or "( 8  7 10  5  3)". `letters` are the
// sizes to show ("ABCDEF", or "BCDEF" without size A). Formats without a class
// text, and results that are not valid, give one empty segment.
void class_text(std::span<const uint8_t, 64> limits, int32_t format, const ContaminationCodes& codes, bool valid,
                const char* letters, SegmentSink sink);
