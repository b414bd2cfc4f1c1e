#pragma once
// The layout of the standby screen: the black background, the wake button
// and the charge bar.
#include "kit/Callback.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "widgets/charge_gaugeBase.h"

class standbyPresenter;

class standbyViewBase : public kit::View<standbyPresenter> {
public:
    standbyViewBase();
    void setupScreen() override {}

protected:
    // The wake button's handler.
    virtual void wakeClicked() {}

    kit::Box background;
    kit::Box background2;
    kit::ButtonWithIcon wakeButton;
    charge_gaugeBase chargeGauge;

private:
    void buttonClicked(const kit::AbstractButton&) { wakeClicked(); }
    kit::Callback<standbyViewBase, const kit::AbstractButton&> buttonCallback;
};
