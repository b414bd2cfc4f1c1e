#pragma once
// The WRD6 screen's pictogram of the sample ports. It adds nothing to its
// layout: the screen sets the children (ring colours through their painters,
// visibility of labels, arrows, icons and titles, alphas) as the port in use
// and the instrument's activity require.
#include "widgets/sample_port_toggleBase.h"

class sample_port_toggle : public sample_port_toggleBase {};
