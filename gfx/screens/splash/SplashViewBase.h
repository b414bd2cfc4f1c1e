#pragma once
// The layout of the splash screen: the tiled background, the white band with
// the logo, the variant titles (one of them is shown), the calibration
// address, status and notices, the battery reminder and the continue button.
#include "kit/Callback.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

class SplashPresenter;

class SplashViewBase : public kit::View<SplashPresenter> {
public:
    static constexpr int due_text_size = 25;

    SplashViewBase();
    void setupScreen() override {}

protected:
    // The continue button's handler.
    virtual void continueClicked() {}

    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::Box band;
    kit::ButtonWithIcon continueButton;
    kit::Image logo;
    kit::TextArea variantTitleWrd6;
    kit::TextArea variantTitleQrt9;
    kit::TextArea addressLine;
    kit::TextAreaWithOneWildcard dueText;
    char16_t dueTextBuffer[due_text_size] = {};
    kit::TextArea uncalibratedText;
    kit::TextArea outOfCalibrationText;
    kit::TextArea dueSoonNotice;
    kit::TextArea expiredNotice;
    kit::TextArea batteryReminder;

private:
    void buttonClicked(const kit::AbstractButton&) { continueClicked(); }
    kit::Callback<SplashViewBase, const kit::AbstractButton&> buttonCallback;
};
