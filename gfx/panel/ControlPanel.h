#pragma once
// The control panel of the simulated instrument (F7 in the window): one row
// per named quantity of the instrument's table, built from that table with
// the kit's widgets: a slider for a number in a range, a toggle labelled
// with its current choice for a two-way choice, one box per choice for a
// several-way choice (the one in force highlighted), and a text with the
// value and its unit. Every row shows the quantity's value as the table
// reads it back, and follows it as the simulation moves it on. It draws into
// a surface of its own, never into the instrument's display. Every change
// goes through the table's parse and apply, so it can only produce values
// the table accepts.
#include <array>
#include <cstdint>
#include <string>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/FrameBuffer.h"
#include "kit/Types.h"
#include "kit/hal/SidePanel.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/Slider.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/ToggleButton.h"
#include "sim/InstrumentQuantities.h"

class ControlPanel : public kit::SidePanel {
public:
    static constexpr int16_t WIDTH = 400;
    static constexpr int16_t ROW_HEIGHT = 40;
    static constexpr int16_t CHOICE_LINE_HEIGHT = 22;  // the line of choices below a slider
    static constexpr int MAX_ROWS = 20;
    static constexpr int MAX_CHOICES = 4;

    ControlPanel();

    const kit::FrameBuffer& surface() const override { return surface_; }
    void touchDown(int16_t x, int16_t y) override;
    void touchMove(int16_t x, int16_t y) override;
    void touchUp(int16_t x, int16_t y) override;
    // Follows the values read back from the instrument; redraws what changed.
    bool refresh() override;

    // The last line of a change the table refused (empty when none).
    const std::string& lastError() const { return error_; }
    // The value text of a quantity's row: the value read back, with its unit.
    std::string valueText(QuantityId id) const;
    // The text beside a toggle: its current choice (empty without a toggle).
    std::string toggleText(QuantityId id) const;
    // The controls' state: the slider's value, the toggle's state and the
    // choice shown as in force (-1: none, a number is).
    int sliderValue(QuantityId id) const;
    bool toggleState(QuantityId id) const;
    int highlightedChoice(QuantityId id) const;
    // Where the controls of a quantity's row sit on the surface (empty when it has none).
    kit::Rect sliderArea(QuantityId id) const;
    kit::Rect toggleArea(QuantityId id) const;
    kit::Rect choiceArea(QuantityId id, int choice) const;

private:
    static constexpr int TEXT_SIZE = 48;
    struct Choice {
        kit::ClickListener<kit::BoxWithBorder> box;
        kit::TextAreaWithOneWildcard label;
        kit::Unicode text[24] = {};
    };
    struct Row {
        const QuantityInfo* info = nullptr;
        kit::Container row;
        kit::TextAreaWithOneWildcard label;
        kit::TextAreaWithOneWildcard value;
        kit::Slider slider;
        kit::ToggleButton toggle;
        kit::TextAreaWithOneWildcard toggleLabel;
        std::array<Choice, MAX_CHOICES> choices;
        bool hasSlider = false, hasToggle = false;
        int choiceCount = 0;
        int highlighted = -1;
        kit::Unicode labelText[TEXT_SIZE] = {};
        kit::Unicode valueText[TEXT_SIZE] = {};
        kit::Unicode toggleText[TEXT_SIZE] = {};
        QuantityText shown;  // the value read back that the row shows
    };

    int16_t build(Row& r, const QuantityInfo& q, int16_t y);
    void buildChoices(Row& r, int16_t x, int16_t y, int16_t width, int perLine);
    Row* rowOf(const kit::Drawable& d);
    const Row* rowOf(QuantityId id) const;
    // Checks `text` against the table and applies it; the row then follows
    // the value read back.
    void set(Row& r, const char* text);
    // Shows the value read back in the row's text and controls; true when it changed.
    bool follow(Row& r);
    void sliderMoved(const kit::Slider& s, int value);
    void buttonClicked(const kit::AbstractButton& b);
    void choiceClicked(const kit::BoxWithBorder& box, const kit::ClickEvent& e);

    kit::FrameBuffer surface_;
    kit::Container root_;
    kit::Box background_;
    std::array<Row, MAX_ROWS> rows_;
    int rowCount_ = 0;
    kit::Drawable* pressed_ = nullptr;
    kit::Drawable* dragTarget_ = nullptr;
    int16_t lastX_ = 0, lastY_ = 0;
    bool dirty_ = true;
    bool following_ = false;  // the panel moves a slider itself: not a change of the user's
    std::string error_;
    kit::Callback<ControlPanel, const kit::Slider&, int> sliderCallback_;
    kit::Callback<ControlPanel, const kit::AbstractButton&> buttonCallback_;
    kit::Callback<ControlPanel, const kit::BoxWithBorder&, const kit::ClickEvent&> choiceCallback_;
};
