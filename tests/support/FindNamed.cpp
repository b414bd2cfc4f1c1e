/*
 * Searches a widget tree recursively for a name. A drawable is compared before its children, so a
 * parent wins over a descendant of the same name, and an earlier sibling's whole subtree over a
 * later sibling.
 */
#include "FindNamed.h"

#include <cstring>

#include "kit/Container.h"

const kit::Drawable* find_named(const kit::Drawable& root, const char* name)
{
    if (std::strcmp(root.getName(), name) == 0) return &root;
    if (const auto* c = dynamic_cast<const kit::Container*>(&root)) {
        for (const kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            if (const kit::Drawable* found = find_named(*child, name)) return found;
        }
    }
    return nullptr;
}

kit::Drawable* find_named(kit::Drawable& root, const char* name)
{
    return const_cast<kit::Drawable*>(find_named(static_cast<const kit::Drawable&>(root), name));
}
