#include "widgets/network_chooser_elemBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"

namespace {
constexpr kit::TypedTextId text_sample_name = 13;
constexpr kit::TypedTextId text_sample_signal = 16;  // "-56"
// The faint band: white at a quarter over the chooser's black frame, which
// is always under the list, blended once: (64, 64, 64) is that blend
// exactly, and as an opaque colour it hides the frame beneath instead of
// being blended over it on every redraw.
const kit::Color band_colour = kit::Color::rgb(64, 64, 64);
} // namespace

network_chooser_elemBase::network_chooser_elemBase()
{
    setPosition(0, 0, width, height);
    setName("networkRow");

    band.setPosition(0, 8, width, 45);
    band.setColor(band_colour);
    band.setName("band");
    add(band);

    name.setTypedText(kit::TypedText(text_sample_name));
    name.setColor(kit::colors::WHITE);
    name.setPosition(9, 13, 480, 36);
    name.setWrapping(false);
    name.setWildcard(nameText);
    name.setName("name");
    add(name);

    signal.setTypedText(kit::TypedText(text_sample_signal));
    signal.setColor(kit::colors::WHITE);
    // Right-aligned, ending 4 pixels inside the row, wide enough for "-106dBm".
    signal.setPosition(496, 13, 136, 36);
    signal.setWrapping(false);
    signal.setWildcard(signalText);
    signal.setName("signal");
    add(signal);
}
