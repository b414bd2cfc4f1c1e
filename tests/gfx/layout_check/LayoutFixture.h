#pragma once
// The whole application headless, with the widget tree of the shown screen
// read back from its tree dump, for comparing with a layout table.
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "LayoutCheck.h"
#include "kit/TreeDump.h"

class LayoutFixture : public AppFixture {
protected:
    // The tree of the screen shown now.
    std::vector<layout_check::DumpedWidget> dump_screen()
    {
        std::ostringstream out;
        kit::dumpTree(*app().getCurrentScreen(), out);
        return layout_check::parse_tree_dump(out.str());
    }

    // All differences between the shown screen and `rows`, one per line, for
    // the failure message; empty when they agree.
    std::string differences(const std::vector<layout_check::LayoutRow>& rows)
    {
        std::string out;
        for (const std::string& m : layout_check::compare_layout(dump_screen(), rows)) out += m + "\n";
        return out;
    }
};
