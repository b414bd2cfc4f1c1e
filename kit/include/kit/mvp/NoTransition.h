#pragma once
// A change without animation: starting it redraws the whole display.
#include "kit/mvp/Transition.h"

namespace kit {

class NoTransition : public Transition {
public:
    void init() override;
};

}  // namespace kit
