/*
 * Builds one row of controls per instrument quantity and keeps it in step with the instrument in
 * both directions. A touch is passed to the widget under it, whose callback finds its row by
 * address and sends the new value as text through `set`, which parses and applies it. In the other
 * direction `follow` reads the quantity back and updates the row's text and controls, after a
 * change and again on each `refresh`. Both paths share `dragTarget_`, which keeps a slider under
 * the finger from being moved, and `dirty_`, which decides whether `refresh` draws at all.
 */
#include "panel/ControlPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bitmaps/BitmapIds.h"
#include "kit/Color.h"
#include "kit/Events.h"
#include "kit/Graphics.h"
#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "panel/ControlTable.h"
#include "texts/TextIds.h"

namespace {

constexpr kit::Color panel_background = kit::Color::rgb(24, 28, 36);
constexpr kit::Color label_colour = kit::Color::rgb(255, 255, 255);
constexpr kit::Color value_colour = kit::Color::rgb(255, 200, 80);
constexpr kit::Color choice_fill = kit::Color::rgb(44, 50, 62);
constexpr kit::Color choice_border = kit::Color::rgb(90, 98, 112);
constexpr kit::Color choice_text = kit::Color::rgb(190, 196, 206);
constexpr kit::Color chosen_fill = kit::Color::rgb(0, 112, 192);
constexpr kit::Color chosen_border = kit::Color::rgb(130, 200, 255);
constexpr kit::Color chosen_text = kit::Color::rgb(255, 255, 255);
constexpr uint8_t slider_alpha_for_choice = 96;  // a choice, not the slider's number, is in force
constexpr int16_t control_x = 150;
constexpr int16_t control_width = ControlPanel::WIDTH - control_x - 2;
constexpr int16_t slider_width = 160;
constexpr int16_t toggle_width = 44;
constexpr int16_t choice_gap = 4;
constexpr int16_t choice_height = 19;
constexpr int64_t seconds_per_day = 86400;

void setText(kit::Unicode* buffer, size_t size, const char* text) { kit::unicode::fromUtf8(buffer, size, text); }

// A slider with several named choices gets a line of them below it.
bool choicesOnALineOfTheirOwn(const QuantityControls& c, const QuantityInfo& q)
{
    return c.slider && q.choices.size() > 1;
}

int16_t rowHeight(const QuantityInfo& q)
{
    const QuantityControls c = quantity_controls(q);
    return int16_t(ControlPanel::ROW_HEIGHT + (choicesOnALineOfTheirOwn(c, q) ? ControlPanel::CHOICE_LINE_HEIGHT : 0));
}

// Sizes the surface before any row exists, so it has to use the same row heights and the same row
// limit as the constructor's loop; otherwise rows would run off the surface or leave a gap below.
int16_t panelHeight()
{
    int height = 0;
    int rows = 0;
    for (const QuantityInfo& q : instrument_quantities()) {
        if (rows++ == ControlPanel::MAX_ROWS) break;
        height += rowHeight(q);
    }
    return int16_t(height);
}

// Where the slider stands for a value read back, in its own units (days from
// the device clock for a date); false when a choice is in force.
bool sliderPosition(const QuantityInfo& q, const QuantityControls& c, const QuantitySetting& s, int& value)
{
    // `value` is left untouched here, so a caller that preset it with the slider's present
    // position sees no movement.
    if (s.choice >= 0) return false;
    int64_t v = s.number;
    if (q.form == QuantityForm::date) {
        const int64_t clock = read_quantity(QuantityId::clock).number;
        // Rounds to the nearest whole day: a date 216000 s ahead of the clock is 2.5 days away and
        // gives 3.
        v = std::llround(double(s.number - clock) / double(seconds_per_day));
    }
    // A value outside the slider's range parks the slider at the nearer end, while the row's text
    // still shows the value itself.
    value = int(std::clamp<int64_t>(v, c.min, c.max));
    return true;
}

}  // namespace

ControlPanel::ControlPanel()
    : surface_(WIDTH, panelHeight()), sliderCallback_(this, &ControlPanel::sliderMoved),
      buttonCallback_(this, &ControlPanel::buttonClicked), choiceCallback_(this, &ControlPanel::choiceClicked)
{
    root_.setPosition(0, 0, surface_.width(), surface_.height());
    background_.setPosition(0, 0, surface_.width(), surface_.height());
    background_.setColor(panel_background);
    root_.add(background_);
    int16_t y = 0;
    // `build` returns the y where the next row starts, so the rows stack without gaps even though
    // their heights differ. Quantities beyond MAX_ROWS get no row, and the query methods then
    // answer for them as for an unknown id.
    for (const QuantityInfo& q : instrument_quantities()) {
        if (rowCount_ == MAX_ROWS) break;
        y = build(rows_[size_t(rowCount_)], q, y);
        ++rowCount_;
    }
    // The first read-back comes after building, because `follow` works on the widgets, ranges and
    // choice boxes that `build` sets up.
    for (int i = 0; i < rowCount_; ++i) follow(rows_[size_t(i)]);
}

int16_t ControlPanel::build(Row& r, const QuantityInfo& q, int16_t y)
{
    r.info = &q;
    const int16_t height = rowHeight(q);
    r.row.setPosition(0, y, WIDTH, height);
    r.row.setName(q.name);
    // The names read with spaces: the panel's font has no underscore.
    std::string label = *q.unit ? std::string(q.name) + " (" + q.unit + ")" : std::string(q.name);
    // The replacement runs over the finished label, so an underscore in the unit becomes a space
    // as well.
    std::replace(label.begin(), label.end(), '_', ' ');
    setText(r.labelText, TEXT_SIZE, label.c_str());
    for (kit::TextAreaWithOneWildcard* t : {&r.label, &r.value}) {
        t->setTypedText(kit::TypedText(TextId::limits_header_value));
        t->setWrapping(false);
        r.row.add(*t);
    }
    r.label.setPosition(4, 3, int16_t(control_x - 6), 17);
    r.label.setColor(label_colour);
    r.label.setWildcard(r.labelText);
    r.value.setPosition(4, 21, int16_t(control_x - 6), 17);
    r.value.setColor(value_colour);
    r.value.setWildcard(r.valueText);

    const QuantityControls controls = quantity_controls(q);
    // A toggle takes the place of both the slider and the choice boxes, so `choiceCount` stays 0
    // in such a row.
    if (controls.toggle) {
        r.hasToggle = true;
        r.toggle.setBitmaps(BitmapId::toggle_off, BitmapId::toggle_on);
        r.toggle.setXY(control_x, -2);
        r.toggle.setAction(buttonCallback_);
        r.row.add(r.toggle);
        r.toggleLabel.setTypedText(kit::TypedText(TextId::limits_header_value));
        r.toggleLabel.setWrapping(false);
        r.toggleLabel.setPosition(int16_t(control_x + toggle_width + 8), 12, int16_t(control_width - toggle_width - 8),
                                  17);
        r.toggleLabel.setColor(label_colour);
        r.toggleLabel.setWildcard(r.toggleText);
        r.row.add(r.toggleLabel);
    } else {
        if (controls.slider) {
            r.hasSlider = true;
            r.slider.setBitmaps(BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible);
            r.slider.setupHorizontalSlider(0, 0, 0, 0, int16_t(slider_width - 1));
            r.slider.setXY(control_x, 0);
            // The range is set before the callback is installed, so setting it cannot reach
            // `sliderMoved` and be applied to the instrument as a change.
            r.slider.setValueRange(controls.min, controls.max);
            r.slider.setNewValueCallback(sliderCallback_);
            r.row.add(r.slider);
        }
        if (controls.chooser) {
            if (choicesOnALineOfTheirOwn(controls, q)) {
                buildChoices(r, 4, int16_t(ROW_HEIGHT), int16_t(WIDTH - 6), MAX_CHOICES);
            } else if (controls.slider) {
                // One choice beside the slider ("none" of the calibration date).
                const int16_t x = int16_t(control_x + slider_width + 6);
                // The slider ends at x 310, so the box starts at 316 and is 82 wide; (40 - 19) / 2
                // puts it at y 10, about the middle of the row.
                buildChoices(r, x, int16_t((ROW_HEIGHT - choice_height) / 2), int16_t(WIDTH - 2 - x), 1);
            } else {
                // Choices alone: two to a line, on the row's two lines.
                buildChoices(r, control_x, 1, control_width, 2);
            }
        }
    }
    root_.add(r.row);
    return int16_t(y + height);
}

// Lays the boxes out in a grid, left to right and then down. With two to a line in the 248 pixels
// beside the label, each cell is (248 - 4) / 2 = 122 wide. The fourth choice (i = 3) then sits at
// x 150 + 126 = 276 and y 1 + 20 = 21, and ends at 40, exactly the row height. Choices beyond
// MAX_CHOICES get no box.
void ControlPanel::buildChoices(Row& r, int16_t x, int16_t y, int16_t width, int perLine)
{
    r.choiceCount = int(std::min<size_t>(r.info->choices.size(), MAX_CHOICES));
    const int16_t cellWidth = int16_t((width - choice_gap * (perLine - 1)) / perLine);
    for (int i = 0; i < r.choiceCount; ++i) {
        Choice& c = r.choices[size_t(i)];
        const int16_t cx = int16_t(x + (i % perLine) * (cellWidth + choice_gap));
        const int16_t cy = int16_t(y + (i / perLine) * (choice_height + 1));
        c.box.setPosition(cx, cy, cellWidth, choice_height);
        c.box.setBorderSize(1);
        c.box.setClickAction(choiceCallback_);
        setText(c.text, sizeof c.text / sizeof c.text[0], r.info->choices[size_t(i)]);
        c.label.setTypedText(kit::TypedText(TextId::limits_header_value));
        c.label.setWrapping(false);
        c.label.setPosition(int16_t(cx + 5), int16_t(cy + 1), int16_t(cellWidth - 8), 17);
        c.label.setWildcard(c.text);
        r.row.add(c.box);
        r.row.add(c.label);
    }
}

// Matches by address, so it works only for widgets that are members of `rows_`; the rows must stay
// where they are once built. The labels are not matched.
ControlPanel::Row* ControlPanel::rowOf(const kit::Drawable& d)
{
    for (int i = 0; i < rowCount_; ++i) {
        Row& r = rows_[size_t(i)];
        if (&d == &r.slider || &d == &r.toggle) return &r;
        for (int k = 0; k < r.choiceCount; ++k) {
            if (&d == &r.choices[size_t(k)].box) return &r;
        }
    }
    return nullptr;
}

const ControlPanel::Row* ControlPanel::rowOf(QuantityId id) const
{
    for (int i = 0; i < rowCount_; ++i) {
        if (rows_[size_t(i)].info->id == id) return &rows_[size_t(i)];
    }
    return nullptr;
}

// Every user change passes through here, whichever control it came from. A refused text leaves the
// instrument as it was and its message in `error_` until a later change is accepted. After an
// accepted one the row shows what the table reads back, which need not be the text that was sent.
void ControlPanel::set(Row& r, const char* text)
{
    QuantitySetting setting;
    if (!parse_quantity(r.info->name, text, setting, error_)) {
        std::fprintf(stderr, "screen-emulator: %s\n", error_.c_str());
        return;
    }
    error_.clear();
    apply_quantity(setting);
    if (follow(r)) dirty_ = true;
}

// Compares the value's text and the slider position with what the row already shows, and leaves
// the row alone when both agree. The position counts separately because a date's text can stay the
// same while its distance from the clock changes. For a slider being dragged only the text is
// compared.
bool ControlPanel::follow(Row& r)
{
    const QuantitySetting setting = read_quantity(r.info->id);
    const QuantityText text = quantity_text(setting);
    const QuantityControls controls = quantity_controls(*r.info);
    // A date's slider counts days from the device clock: it moves with the
    // clock too, though the date stays.
    int position = r.slider.getValue();
    const bool numbered = r.hasSlider && sliderPosition(*r.info, controls, setting, position);
    const bool dragged = dragTarget_ == &r.slider;
    if (std::strcmp(text.text, r.shown.text) == 0 && (dragged || position == r.slider.getValue())) return false;
    r.shown = text;

    char shown[TEXT_SIZE];
    // The unit belongs to a number only; a named choice is shown by itself.
    if (setting.choice < 0 && *r.info->unit) {
        std::snprintf(shown, sizeof shown, "%s %s", text.text, r.info->unit);
    } else {
        std::snprintf(shown, sizeof shown, "%s", text.text);
    }
    setText(r.valueText, TEXT_SIZE, shown);
    r.value.invalidate();

    if (r.hasToggle) {
        // Choice 1 means on and choice 0 off; a value given as a number counts as on when it is
        // not zero. `buttonClicked` relies on the same order.
        const bool on = setting.choice >= 0 ? setting.choice == 1 : setting.number != 0;
        r.toggle.forceState(on);
        setText(r.toggleText, TEXT_SIZE, r.info->choices[on ? 1 : 0]);
    }
    // A slider under the finger keeps the position the user gives it, even if the value read back
    // was rounded. Once the touch ends, the next `follow` moves it to the value read back if the
    // two differ.
    if (r.hasSlider && !dragged) {
        if (position != r.slider.getValue()) {
            // `sliderMoved` ignores calls while this flag is set. Without it, the rounded or
            // clamped position could be written back to the instrument as if the user had chosen
            // it, replacing the exact value.
            following_ = true;
            r.slider.setValue(position);
            following_ = false;
        }
        r.slider.setAlpha(numbered ? 255 : slider_alpha_for_choice);
    }
    r.highlighted = setting.choice;
    for (int k = 0; k < r.choiceCount; ++k) {
        Choice& c = r.choices[size_t(k)];
        const bool chosen = k == setting.choice;
        c.box.setColor(chosen ? chosen_fill : choice_fill);
        c.box.setBorderColor(chosen ? chosen_border : choice_border);
        c.label.setColor(chosen ? chosen_text : choice_text);
    }
    return true;
}

// The position is turned into text first, so slider changes meet the same checks as a choice or a
// toggle.
void ControlPanel::sliderMoved(const kit::Slider& s, int value)
{
    if (following_) return;
    Row* r = rowOf(s);
    if (!r) return;
    set(*r, slider_value_text(*r->info, value).c_str());
}

void ControlPanel::buttonClicked(const kit::AbstractButton& b)
{
    Row* r = rowOf(b);
    if (!r || &b != &r->toggle) return;
    set(*r, r->info->choices[r->toggle.getState() ? 1 : 0]);
}

void ControlPanel::choiceClicked(const kit::BoxWithBorder& box, const kit::ClickEvent& e)
{
    // A release off the box (the finger slid away) chooses nothing.
    if (e.getType() != kit::ClickEvent::RELEASED || e.getX() < 0 || e.getY() < 0 || e.getX() >= box.getWidth() ||
        e.getY() >= box.getHeight()) {
        return;
    }
    Row* r = rowOf(box);
    if (!r) return;
    // The box's index is also the index of its choice, and that choice's name is the text handed
    // to `set`.
    for (int k = 0; k < r->choiceCount; ++k) {
        if (&box == &r->choices[size_t(k)].box) set(*r, r->info->choices[size_t(k)]);
    }
}

// Starts a touch: `pressed_` is the widget hit and will receive the release, while `dragTarget_`
// is the nearest drawable that accepts drags, starting from that widget and going up through its
// parents. Both stay null when nothing is hit, and the later moves and the release then do
// nothing.
void ControlPanel::touchDown(int16_t x, int16_t y)
{
    pressed_ = root_.findTouchTarget(x, y);
    dragTarget_ = nullptr;
    lastX_ = x;
    lastY_ = y;
    if (!pressed_) return;
    for (kit::Drawable* d = pressed_; d; d = d->getParent()) {
        if (d->acceptsDrag()) {
            dragTarget_ = d;
            break;
        }
    }
    // Widgets expect coordinates relative to their own corner, so a touch at x 160 on a widget
    // starting at 150 arrives as 10. `dragTarget_` is already set at this point, so a value change
    // caused by the press itself counts as part of the drag.
    const kit::Rect abs = pressed_->getAbsoluteRect();
    pressed_->handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, int16_t(x - abs.x), int16_t(y - abs.y)));
    dirty_ = true;
}

// Sends the step from the last position to the new one, both relative to the drag target; a
// repeated position sends nothing. The last position is updated only afterwards, since the event
// needs the old one.
void ControlPanel::touchMove(int16_t x, int16_t y)
{
    if (dragTarget_ && (x != lastX_ || y != lastY_)) {
        const kit::Rect abs = dragTarget_->getAbsoluteRect();
        dragTarget_->handleDragEvent(
            kit::DragEvent(int16_t(lastX_ - abs.x), int16_t(lastY_ - abs.y), int16_t(x - abs.x), int16_t(y - abs.y)));
        dirty_ = true;
    }
    lastX_ = x;
    lastY_ = y;
}

void ControlPanel::touchUp(int16_t x, int16_t y)
{
    kit::Drawable* target = pressed_;
    // Both pointers are cleared before the release is delivered, so a `follow` triggered by it no
    // longer treats the slider as dragged and may move it.
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    if (!target) return;
    const kit::Rect abs = target->getAbsoluteRect();
    // The release goes to the widget that was pressed, even if the finger has left it. Its
    // coordinates may then be negative or beyond the widget's size, which is how `choiceClicked`
    // recognises a release off the box.
    target->handleClickEvent(kit::ClickEvent(kit::ClickEvent::RELEASED, int16_t(x - abs.x), int16_t(y - abs.y)));
    dirty_ = true;
}

// Each row is followed before `dirty_` is tested, since any of them may set it. A single change
// redraws the whole surface; with none, nothing is drawn and the result is false. `dirty_` starts
// out true, so the first call draws the panel.
bool ControlPanel::refresh()
{
    for (int i = 0; i < rowCount_; ++i) {
        if (follow(rows_[size_t(i)])) dirty_ = true;
    }
    if (!dirty_) return false;
    dirty_ = false;
    const kit::Rect all = surface_.bounds();
    const kit::Graphics g(surface_, 0, 0, all);
    root_.draw(g, all);
    return true;
}

std::string ControlPanel::valueText(QuantityId id) const
{
    const Row* r = rowOf(id);
    if (!r) return std::string();
    // A character of the Basic Multilingual Plane takes at most three bytes in UTF-8, so the
    // factor of 3 leaves room for a full buffer.
    char text[TEXT_SIZE * 3];
    kit::unicode::toUtf8(text, sizeof text, r->valueText);
    return text;
}

std::string ControlPanel::toggleText(QuantityId id) const
{
    const Row* r = rowOf(id);
    if (!r || !r->hasToggle) return std::string();
    char text[TEXT_SIZE * 3];
    kit::unicode::toUtf8(text, sizeof text, r->toggleText);
    return text;
}

// Gives 0 both for a slider standing at 0 and for a quantity without a slider; `sliderArea` tells
// the two apart, being empty without one.
int ControlPanel::sliderValue(QuantityId id) const
{
    const Row* r = rowOf(id);
    return r && r->hasSlider ? r->slider.getValue() : 0;
}

bool ControlPanel::toggleState(QuantityId id) const
{
    const Row* r = rowOf(id);
    return r && r->hasToggle && r->toggle.getState();
}

// Returns the choice last read back by `follow`, so a toggle's row reports its choice too,
// although it has no boxes.
int ControlPanel::highlightedChoice(QuantityId id) const
{
    const Row* r = rowOf(id);
    return r ? r->highlighted : -1;
}

kit::Rect ControlPanel::sliderArea(QuantityId id) const
{
    const Row* r = rowOf(id);
    return r && r->hasSlider ? r->slider.getAbsoluteRect() : kit::Rect();
}

kit::Rect ControlPanel::toggleArea(QuantityId id) const
{
    const Row* r = rowOf(id);
    return r && r->hasToggle ? r->toggle.getAbsoluteRect() : kit::Rect();
}

// The rectangle is in surface coordinates, the same ones `touchDown` takes. An index without a box
// gives an empty rectangle, as does any choice of a toggle.
kit::Rect ControlPanel::choiceArea(QuantityId id, int choice) const
{
    const Row* r = rowOf(id);
    if (!r || choice < 0 || choice >= r->choiceCount) return kit::Rect();
    return r->choices[size_t(choice)].box.getAbsoluteRect();
}
