/*
 * Turns a scanned network into the texts of a row: it writes both buffers first, then selects the
 * texts that show them and sets their alpha.
 */
#include "widgets/network_chooser_elem.h"

#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "wifi/WifiNetwork.h"
#include "texts/TextIds.h"

namespace {
constexpr uint8_t selected_alpha = 255;
constexpr uint8_t other_alpha = 128;
}  // namespace

void network_chooser_elem::show_network(const WifiNetwork& network, bool selected)
{
    kit::unicode::fromUtf8(nameText, name_size, network.ssid.c_str());
    kit::unicode::snprintf(signalText, signal_size, "%d", static_cast<int>(network.rssi));
    // Replaces the sample texts set by the base constructor, so the row shows what was just
    // written.
    name.setTypedText(kit::TypedText(TextId::network_name));
    signal.setTypedText(kit::TypedText(TextId::network_signal));
    const uint8_t alpha = selected ? selected_alpha : other_alpha;
    name.setAlpha(alpha);
    signal.setAlpha(alpha);
    name.invalidate();
    signal.invalidate();
}
