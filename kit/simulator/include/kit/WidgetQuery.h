#pragma once
// Widgets found by the names a script gives them (WidgetRef), among the
// shown ones: visible, under visible parents. What a widget shows is read
// through Drawable::describe, as the tree dump reads it.
#include <string>

#include "kit/Color.h"
#include "kit/ScriptParser.h"
#include "kit/Rect.h"

namespace kit {

class Drawable;

struct FoundWidget {
    const Drawable* widget = nullptr;
    Rect area;  // absolute, clipped to its parents: where a touch reaches it
};

// The shown widget `ref` names under `root` (the topmost of several unless
// the reference has an index). False when none is shown; `error` then says
// so and lists the nearest shown names.
bool findShown(const Drawable& root, const WidgetRef& ref, FoundWidget& found, std::string& error);

// The same without a message (a wait's check of each tick).
bool findShown(const Drawable& root, const WidgetRef& ref, FoundWidget& found);

// Whether `ref` names a shown widget (no message: the cheap check of a wait).
bool isShown(const Drawable& root, const WidgetRef& ref);

// The widget's text as it shows it, UTF-8 with wildcards filled in. False
// for a widget that shows no text.
bool widgetText(const Drawable& widget, std::string& text);

// The id of the widget's text in the text database. False for none.
bool widgetTextId(const Drawable& widget, long& id);

// The colour of the widget's text or box. False for a widget without one.
bool widgetColour(const Drawable& widget, Color& colour);

}  // namespace kit
