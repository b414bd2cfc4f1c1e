/*
 * Lays out a network row: a translucent band with the name and signal texts over it, each text
 * tied to a member buffer that the derived row fills.
 */
#include "widgets/network_chooser_elemBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "texts/TextIds.h"

namespace {
constexpr uint8_t band_alpha = 64;
}  // namespace

network_chooser_elemBase::network_chooser_elemBase()
{
    setPosition(0, 0, width, height);
    setName("networkRow");

    // Covers y 8 to 52 of the 60-pixel row, which leaves a gap between the bands of stacked rows.
    band.setPosition(0, 8, width, 45);
    band.setColor(kit::colors::WHITE);
    band.setAlpha(band_alpha);
    band.setName("band");
    add(band);

    name.setTypedText(kit::TypedText(TextId::network_sample_name));
    name.setColor(kit::colors::WHITE);
    // Ends at x 489, 7 pixels before the signal box begins at 496.
    name.setPosition(9, 13, 480, 36);
    name.setWrapping(false);
    name.setWildcard(nameText);
    name.setName("name");
    add(name);

    signal.setTypedText(kit::TypedText(TextId::network_sample_signal));
    signal.setColor(kit::colors::WHITE);
    // Right-aligned, ending 4 pixels inside the row, wide enough for "-106dBm".
    signal.setPosition(496, 13, 136, 36);
    signal.setWrapping(false);
    signal.setWildcard(signalText);
    signal.setName("signal");
    add(signal);
}
