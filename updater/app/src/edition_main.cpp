// Entry of one edition: the build gives the texts, the base address and the
// image (linked in from the image file).
#include "qrt9_version.h"
#include "updater/edition.h"

extern "C" const unsigned char qrt9_image_data[];
extern "C" const unsigned char qrt9_image_end[];

int main(int argc, char** argv) {
  const updater::Edition edition{
      QRT9_EDITION_PROGRAM,   QRT9_EDITION_CAPTION, QRT9_EDITION_BUTTON,
      QRT9_EDITION_BASE,      QRT9_EDITION_AREA,    QRT9_EDITION_AREA_NAME,
      QRT9_EDITION_DEMO != 0, qrt9_image_data,      static_cast<size_t>(qrt9_image_end - qrt9_image_data),
      QRT9_VERSION,
  };
  return updater::flasher_main(edition, argc, argv);
}
