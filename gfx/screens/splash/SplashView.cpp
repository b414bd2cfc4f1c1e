#include "screens/splash/SplashView.h"

void SplashView::show_variant_title(bool wrd6)
{
    variantTitleQrt9.setVisible(!wrd6);
    variantTitleWrd6.setVisible(wrd6);
    variantTitleQrt9.invalidate();
    variantTitleWrd6.invalidate();
}
