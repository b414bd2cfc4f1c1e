/*
 * Turns the quantity table into rows of touch widgets, and touches back into settings. The
 * constructor builds the rows once; touchDown, touchMove and touchUp pass events to the pressed
 * widget or its drag target, and the widget callbacks look up their row and hand a value text to
 * set. There the table parses the text, and only an accepted one is applied and shown. Drawing is
 * separate: changes raise dirty_, and refresh redraws the surface only when it is raised.
 */
#include "panel/ControlPanel.h"

#include <cstdio>
#include <algorithm>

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
constexpr int16_t control_x = 150;
constexpr int16_t slider_width = 160;
// A slider covers x 150 to 310, so a chooser in the same row starts 30 pixels to its right.
constexpr int16_t chooser_x = 340;
void setText(kit::Unicode* buffer, int size, const std::string& text)
{
    kit::unicode::fromUtf8(buffer, size_t(size), text.c_str());
}

}  // namespace

// The surface is as tall as its rows: 5 quantities give 200 pixels, while 20 give 640 because rows
// stop at MAX_ROWS.
ControlPanel::ControlPanel()
    : surface_(WIDTH, int16_t(ROW_HEIGHT * std::min<size_t>(instrument_quantities().size(), MAX_ROWS))),
      sliderCallback_(this, &ControlPanel::sliderMoved), buttonCallback_(this, &ControlPanel::buttonClicked)
{
    root_.setPosition(0, 0, surface_.width(), surface_.height());
    background_.setPosition(0, 0, surface_.width(), surface_.height());
    background_.setColor(panel_background);
    root_.add(background_);
    for (const QuantityInfo& q : instrument_quantities()) {
        if (rowCount_ == MAX_ROWS) break;
        build(rows_[size_t(rowCount_)], q, rowCount_);
        ++rowCount_;
    }
}

void ControlPanel::build(Row& r, const QuantityInfo& q, int index)
{
    // The row points into the table, so the table's entries must stay in place while the panel
    // lives.
    r.info = &q;
    r.row.setPosition(0, int16_t(index * ROW_HEIGHT), WIDTH, ROW_HEIGHT);
    r.row.setName(q.name);
    // The names read with spaces: the panel's font has no underscore.
    std::string label = *q.unit ? std::string(q.name) + " (" + q.unit + ")" : std::string(q.name);
    std::replace(label.begin(), label.end(), '_', ' ');
    setText(r.labelText, TEXT_SIZE, label);
    setText(r.valueText, TEXT_SIZE, r.shown);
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
    if (controls.toggle) {
        r.hasToggle = true;
        r.toggle.setBitmaps(BitmapId::toggle_off, BitmapId::toggle_on);
        r.toggle.setXY(control_x, -2);
        r.toggle.setAction(buttonCallback_);
        r.row.add(r.toggle);
    } else {
        const bool numbered = controls.slider;
        if (numbered) {
            r.hasSlider = true;
            r.slider.setBitmaps(BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible);
            r.slider.setupHorizontalSlider(0, 0, 0, 0, int16_t(slider_width - 1));
            r.slider.setXY(control_x, 0);
            // The slider starts at 0 when the range spans it, otherwise at the minimum: -365..730
            // starts at 0, 5..60 at 5.
            r.slider.setValueRange(controls.min, controls.max, controls.min < 0 && controls.max > 0 ? 0 : controls.min);
            r.slider.setNewValueCallback(sliderCallback_);
            r.row.add(r.slider);
        }
        if (controls.chooser) {
            r.hasChooser = true;
            r.chooser.setBitmaps(BitmapId::toggle_off, BitmapId::toggle_on);
            r.chooser.setXY(numbered ? chooser_x : control_x, -2);
            r.chooser.setAction(buttonCallback_);
            r.row.add(r.chooser);
        }
    }
    root_.add(r.row);
}

// Matches by address, which works because the widgets live inside the fixed rows_ array and never
// move. A widget of no row gives null, and the callbacks then do nothing.
ControlPanel::Row* ControlPanel::rowOf(const kit::Drawable& d)
{
    for (int i = 0; i < rowCount_; ++i) {
        Row& r = rows_[size_t(i)];
        if (&d == &r.slider || &d == &r.toggle || &d == &r.chooser) return &r;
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

ControlPanel::Row* ControlPanel::rowOf(QuantityId id)
{
    return const_cast<Row*>(static_cast<const ControlPanel*>(this)->rowOf(id));
}

void ControlPanel::set(Row& r, const std::string& text)
{
    QuantitySetting setting;
    // A refused text leaves the quantity and the row's value text as they were; lastError keeps
    // the reason until a later change is accepted.
    if (!parse_quantity(r.info->name, text, setting, error_)) {
        std::fprintf(stderr, "screen-emulator: %s\n", error_.c_str());
        return;
    }
    error_.clear();
    apply_quantity(setting);
    // Only a number gets the unit: "2.5" with unit "bar" reads "2.5 bar", while a named choice
    // stands alone.
    r.shown = setting.choice < 0 && *r.info->unit ? text + " " + r.info->unit : text;
    setText(r.valueText, TEXT_SIZE, r.shown);
    dirty_ = true;
}

void ControlPanel::sliderMoved(const kit::Slider& s, int value)
{
    Row* r = rowOf(s);
    if (!r) return;
    set(*r, slider_value_text(*r->info, value));
}

void ControlPanel::buttonClicked(const kit::AbstractButton& b)
{
    Row* r = rowOf(b);
    if (!r) return;
    if (&b == &r->toggle) {
        set(*r, r->info->choices[r->toggle.getState() ? 1 : 0]);
        return;
    }
    // choice starts at -1, so the first click picks entry 0; with three choices the next clicks
    // give 1, 2 and 0 again.
    r->choice = (r->choice + 1) % int(r->info->choices.size());
    set(*r, r->info->choices[size_t(r->choice)]);
}

void ControlPanel::touchDown(int16_t x, int16_t y)
{
    pressed_ = root_.findTouchTarget(x, y);
    dragTarget_ = nullptr;
    lastX_ = x;
    lastY_ = y;
    if (!pressed_) return;
    // The pressed widget may not take drags itself, so the nearest ancestor that does becomes the
    // drag target. Clicks still go to the pressed widget.
    for (kit::Drawable* d = pressed_; d; d = d->getParent()) {
        if (d->acceptsDrag()) {
            dragTarget_ = d;
            break;
        }
    }
    // Widgets expect coordinates relative to their own corner: a slider in row 2 sits at (150,
    // 80), so a touch at (200, 90) reaches it as (50, 10).
    const kit::Rect abs = pressed_->getAbsoluteRect();
    pressed_->handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, int16_t(x - abs.x), int16_t(y - abs.y)));
    dirty_ = true;
}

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
    // The release goes to the widget that took the press, even if the finger has left it, so the
    // local coordinates can lie outside it. Both pointers are cleared first, which ends the
    // gesture before the widget's callback runs.
    kit::Drawable* target = pressed_;
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    if (!target) return;
    const kit::Rect abs = target->getAbsoluteRect();
    target->handleClickEvent(kit::ClickEvent(kit::ClickEvent::RELEASED, int16_t(x - abs.x), int16_t(y - abs.y)));
    dirty_ = true;
}

// Returns whether the surface was redrawn. dirty_ starts out true, so the first call draws the
// whole panel.
bool ControlPanel::refresh()
{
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
    return r ? r->shown : std::string();
}

// A Row contains all three kinds of widget whether used or not, so the has flags decide if an area
// is real.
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

kit::Rect ControlPanel::chooserArea(QuantityId id) const
{
    const Row* r = rowOf(id);
    return r && r->hasChooser ? r->chooser.getAbsoluteRect() : kit::Rect();
}
