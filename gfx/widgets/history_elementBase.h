#pragma once
// The layout of one row of the history list, 320 x 44: date and time at the
// top left, the result's label at the top right, humidity and temperature at
// the bottom right. The derived row adds the multicoloured code text.
#include "kit/Container.h"
#include "kit/widgets/TextArea.h"

class history_elementBase : public kit::Container {
public:
    static constexpr int date_buffer_size = 24;
    static constexpr int reading_buffer_size = 10;
    static constexpr int label_buffer_size = 33;

    history_elementBase();

    const char* kind() const override { return "history_element"; }

protected:
    kit::TextAreaWithOneWildcard dateText;
    kit::TextAreaWithOneWildcard humidityText;
    kit::TextAreaWithOneWildcard temperatureText;
    kit::TextAreaWithOneWildcard labelText;
    kit::Unicode dateBuffer[date_buffer_size] = {};
    kit::Unicode humidityBuffer[reading_buffer_size] = {};
    kit::Unicode temperatureBuffer[reading_buffer_size] = {};
    kit::Unicode labelBuffer[label_buffer_size] = {};
};
