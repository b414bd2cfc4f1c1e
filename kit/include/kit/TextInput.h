#pragma once
// Text typed on a physical keyboard (the window display's PC keyboard): single
// UTF-16 units and the editing keys. The application hands them to one
// listener at a time, the input field that has taken the typing.
#include <cstdint>

#include "kit/Types.h"

namespace kit {

enum class EditKey : uint8_t { Backspace, Enter, Escape };

class TextInputListener {
public:
    virtual ~TextInputListener() = default;
    // One typed unit (printable; no control characters).
    virtual void handleTextInput(Unicode unit) = 0;
    virtual void handleEditKey(EditKey key) = 0;
};

}  // namespace kit
