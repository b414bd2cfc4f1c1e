#pragma once
// The layout of one row of the Wi-Fi network list (636 x 60): a faint white
// band, the network's name on the left and its signal ("-56dBm") on the
// right. Until its first update the row shows a sample name and signal.
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"

class network_chooser_elemBase : public kit::Container {
public:
    static constexpr int16_t width = 636;
    static constexpr int16_t height = 60;
    static constexpr int name_size = 33;  // 16-bit characters with the terminator
    static constexpr int signal_size = 10;

    network_chooser_elemBase();
    const char* kind() const override { return "network_chooser_elem"; }

protected:
    kit::Box band;
    kit::TextAreaWithOneWildcard name;
    kit::TextAreaWithOneWildcard signal;
    char16_t nameText[name_size] = {};
    char16_t signalText[signal_size] = {};
};
