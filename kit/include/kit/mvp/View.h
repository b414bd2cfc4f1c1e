#pragma once
// The widget half of a screen, paired with its presenter type.
#include "kit/Screen.h"

namespace kit {

template <class P>
class View : public Screen {
public:
    void bind(P& presenter) { presenter_ = &presenter; }

protected:
    P* presenter_ = nullptr;
};

}  // namespace kit
