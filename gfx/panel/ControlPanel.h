#pragma once
// The control panel of the simulated instrument (F7 in the window): one row
// per named quantity of the instrument's table, built from that table with
// the kit's widgets: a slider for a number in a range, a toggle for a
// two-way choice, a chooser that steps through named choices, and a text
// with the value and its unit. It draws into a surface of its own, never
// into the instrument's display. Every change goes through the table's
// parse and apply, so it can only produce values the table accepts.
#include <array>
#include <cstdint>
#include <string>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/FrameBuffer.h"
#include "kit/Types.h"
#include "kit/hal/SidePanel.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/Slider.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/ToggleButton.h"
#include "sim/InstrumentQuantities.h"

class ControlPanel : public kit::SidePanel {
public:
    static constexpr int16_t WIDTH = 400;
    static constexpr int16_t ROW_HEIGHT = 40;
    static constexpr int MAX_ROWS = 16;

    ControlPanel();

    const kit::FrameBuffer& surface() const override { return surface_; }
    void touchDown(int16_t x, int16_t y) override;
    void touchMove(int16_t x, int16_t y) override;
    void touchUp(int16_t x, int16_t y) override;
    bool refresh() override;

    // The last line of a change the table refused (empty when none).
    const std::string& lastError() const { return error_; }
    // The value text of a quantity's row ("-" until the panel set it).
    std::string valueText(QuantityId id) const;
    // Where the controls of a quantity's row sit on the surface (empty when it has none).
    kit::Rect sliderArea(QuantityId id) const;
    kit::Rect toggleArea(QuantityId id) const;
    kit::Rect chooserArea(QuantityId id) const;

private:
    static constexpr int TEXT_SIZE = 48;
    struct Row {
        const QuantityInfo* info = nullptr;
        kit::Container row;
        kit::TextAreaWithOneWildcard label;
        kit::TextAreaWithOneWildcard value;
        kit::Slider slider;
        kit::ToggleButton toggle;
        kit::Button chooser;
        bool hasSlider = false, hasToggle = false, hasChooser = false;
        int choice = -1;
        kit::Unicode labelText[TEXT_SIZE] = {};
        kit::Unicode valueText[TEXT_SIZE] = {};
        std::string shown = "-";
    };

    void build(Row& r, const QuantityInfo& q, int index);
    Row* rowOf(const kit::Drawable& d);
    Row* rowOf(QuantityId id);
    const Row* rowOf(QuantityId id) const;
    // Checks `text` against the table and applies it; the row shows it.
    void set(Row& r, const std::string& text);
    void sliderMoved(const kit::Slider& s, int value);
    void buttonClicked(const kit::AbstractButton& b);

    kit::FrameBuffer surface_;
    kit::Container root_;
    kit::Box background_;
    std::array<Row, MAX_ROWS> rows_;
    int rowCount_ = 0;
    kit::Drawable* pressed_ = nullptr;
    kit::Drawable* dragTarget_ = nullptr;
    int16_t lastX_ = 0, lastY_ = 0;
    bool dirty_ = true;
    std::string error_;
    kit::Callback<ControlPanel, const kit::Slider&, int> sliderCallback_;
    kit::Callback<ControlPanel, const kit::AbstractButton&> buttonCallback_;
};
