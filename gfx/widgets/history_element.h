#pragma once
// One row of the history list: the date and time, label, code text, water
// content and temperature of a stored result, coloured by the limits stored
// with it. The list owner keeps a fixed pool of rows and calls update() with
// the list position a row must show; positions map to stored results through
// the Model's history index list, so the row keeps no pointer into the
// growing result history.
//
// After update() the owner marks the selected result's row with
// setTextAlpha(255) and every other row with setTextAlpha(128).
#include <cstdint>

#include "widgets/history_elementBase.h"
#include "widgets/multicolour_text.h"

struct MeasurementResult;

class history_element : public history_elementBase {
public:
    history_element();

    // Prepares the row (the kit's container set-up).
    void initialize() override;

    // Fills the row for list position `index`. A position outside the
    // history index list, or one whose entry is not a stored result, leaves
    // the row as it was.
    void update(int16_t index);

    // Index into the result history of the result shown; -1 before the first update.
    int32_t shownIndex() const { return shownIndex_; }

    // Alpha of the date, label, code segments, humidity and temperature texts.
    void setTextAlpha(uint8_t alpha);

    const multicolour_text& code() const { return codeText; }
    const kit::TextAreaWithOneWildcard& date() const { return dateText; }
    const kit::TextAreaWithOneWildcard& label() const { return labelText; }
    const kit::TextAreaWithOneWildcard& humidity() const { return humidityText; }
    const kit::TextAreaWithOneWildcard& temperature() const { return temperatureText; }

private:
    void show(const MeasurementResult& result);

    int32_t shownIndex_ = -1;
    multicolour_text codeText;
};
