#pragma once
// The logic of the standby screen: the charge bar follows the battery.
#include <cstdint>

#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class standbyView;

class standbyPresenter : public kit::Presenter, public ModelListener {
public:
    explicit standbyPresenter(standbyView& v) : view(v) {}

    void activate() override;
    // The bar: 4 pixels per percent of charge (limited to 0..100 %), from
    // dark red when empty through yellow at half to green when full.
    void notify_battery_voltage_changed() override;

protected:
    standbyView& view;
    int32_t barWidth = -1;  // none set yet: the first one always shows
};
