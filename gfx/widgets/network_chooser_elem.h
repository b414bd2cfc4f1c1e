#pragma once
// One row of the Wi-Fi network list: shows a scanned network's name (decoded
// as UTF-8, shown as it is, never read as a format) and its signal in dBm,
// fully opaque when it is the selected network and half transparent otherwise.
#include <cstdint>

#include "widgets/network_chooser_elemBase.h"

struct WifiNetwork;

class network_chooser_elem : public network_chooser_elemBase {
public:
    void show_network(const WifiNetwork& network, bool selected);

    const char16_t* name_text() const { return nameText; }
    const char16_t* signal_text() const { return signalText; }
    uint8_t text_alpha() const { return name.getAlpha(); }
};
