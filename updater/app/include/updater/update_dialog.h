#pragma once
#include <string>
#include <vector>

#include "updater/edition.h"
#include "updater/flasher_options.h"

namespace updater {

// The update dialog (GTK 3). Returns the exit code: 0 when the window is
// closed, 2 when there is no display. A port that cannot be opened is told
// in the window, with its cause, and another one can be chosen.
int run_update_dialog(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                      const std::string& image_file, int argc, char** argv);

// The dialog's layout in dialog units (MS Sans Serif 8 pt) and their
// conversion to pixels: x * 1.5, y * 1.625.
struct DialogRect {
  int x, y, width, height;
};
DialogRect dialog_units_to_pixels(DialogRect units);

// The three instruction texts, as the dialog shows them.
extern const char* const kInstructionTexts[3];

}  // namespace updater
