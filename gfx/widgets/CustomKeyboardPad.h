#pragma once
// The key handling part of the on-screen keyboard ("my_keyboard"): it takes
// every touch inside it (its children get none), finds the callback area or
// key under a press, shows the press highlight, types the key's character of
// the current mapping list into the text buffer, draws the key labels over
// its children, and remembers the press for the keyboard's auto-repeat.
// Characters and actions take effect on the press; the release only ends it.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/Events.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "widgets/CustomKeyboardLayout.h"

class CustomKeyboardPad : public kit::Container {
public:
    CustomKeyboardPad();

    // The keys, areas and entered-text line; places the entered text.
    void setLayout(const keyboard::Layout& layout);
    // The text buffer (not copied) of `size` units, at most size - 1 characters.
    void setBuffer(char16_t* buffer, uint16_t size);
    void setBufferPosition(uint16_t position);
    uint16_t getBufferPosition() const { return position_; }
    void setKeymappingList(const keyboard::MappingList& list);
    const keyboard::MappingList* getKeymappingList() const { return mapping_; }
    // Called with each character typed.
    void setKeyListener(kit::GenericCallback<char16_t>& listener) { keyListener_ = &listener; }
    // The action of callback area `index` (0 .. area count - 1) of the layout.
    void setAreaCallback(int index, kit::GenericCallback<>& callback);

    // Types `c` at the end of the buffer unless it is full; true when typed.
    bool type(char16_t c);
    // Removes the last character; true when there was one.
    bool erase();
    // Redraws the entered-text line; a text too long for it shows its end.
    void invalidateEnteredText();

    // A press is held (pressed and not yet released or cancelled).
    bool isKeyPressed() const { return keyPressed_; }
    // Feeds the held press to the click handler again when it is on a key or
    // on an area that repeats; a held Enter or Close does nothing more.
    void repeatPress();
    // Ends a held press as a release would (the keyboard hides under a finger).
    void endPress();

    const char* kind() const override { return "Keyboard"; }
    void describe(kit::WidgetInfo& info) const override;
    void draw(const kit::Graphics& g, const kit::Rect& area) const override;
    void handleClickEvent(const kit::ClickEvent& event) override;
    kit::Drawable* findTouchTarget(int16_t x, int16_t y) override;

    // The highlight and entered-text children, for inspection.
    const kit::Image& highlight() const { return highlight_; }
    const kit::TextAreaWithOneWildcard& enteredText() const { return enteredText_; }

private:
    void press(int16_t x, int16_t y);
    void showHighlight(const kit::Rect& rect, kit::BitmapId bitmap);
    void hideHighlight();

    const keyboard::Layout* layout_ = nullptr;
    const keyboard::MappingList* mapping_ = nullptr;
    char16_t* buffer_ = nullptr;
    uint16_t size_ = 0;
    uint16_t position_ = 0;
    kit::GenericCallback<char16_t>* keyListener_ = nullptr;
    kit::GenericCallback<>* areaCallbacks_[keyboard::area_count] = {};

    bool keyPressed_ = false;
    bool pressRepeats_ = false;
    int16_t pressX_ = 0;
    int16_t pressY_ = 0;

    kit::Image highlight_;
    kit::TextAreaWithOneWildcard enteredText_;
};
