#include "screens/splash/SplashPresenter.h"

#include "model/Model.h"
#include "screens/splash/SplashView.h"

void SplashPresenter::activate()
{
    view.show_variant_title((model->device_settings().hw_options & hw_wrd6) != 0);
}
