/*
 * Creates the heap on first use; the base class and the application are handed members that are
 * constructed only after them.
 */
#include "app/FrontendHeap.h"

FrontendHeap& FrontendHeap::getInstance()
{
    static FrontendHeap heap;
    return heap;
}

FrontendHeap::FrontendHeap() : kit::MVPHeap(presenters, views, transitions, app), app(model, *this)
{
    app.goto_splash_screen();
}

FrontendHeap::~FrontendHeap()
{
    if (app.getCurrentPresenter()) app.tearDownCurrentScreen(*this);
}
