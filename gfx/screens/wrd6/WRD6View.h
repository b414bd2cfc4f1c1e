#pragma once
// The results screen of the WRD6 variant.
#include "screens/wrd6/WRD6ViewBase.h"

class WRD6View : public WRD6ViewBase {
};
