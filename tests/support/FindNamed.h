#pragma once
// Widgets found by the names the screens and widgets give them.
namespace kit {
class Drawable;
}

// The drawable named `name` at or below `root` (depth first, in drawing
// order), or null.
const kit::Drawable* find_named(const kit::Drawable& root, const char* name);
kit::Drawable* find_named(kit::Drawable& root, const char* name);
