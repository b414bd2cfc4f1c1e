/*
 * Runs the panel's path from scan to connection. Opening the chooser or rescanning goes through
 * start_scan, which passes this panel as the reply target; the reply ends in
 * show_scanned_networks. A row press sets selected_, choose_network opens the keyboard, and
 * connect, called back from it, sends the SSID and password. networks_ and selected_ are shared by
 * all these steps, so each one checks the index before using it.
 */
#include "widgets/wifi_config.h"

#include <algorithm>

#include "kit/Unicode.h"
#include "widgets/CustomKeyboard.h"
#include "wifi/WifiRequests.h"
#include "texts/TextIds.h"

namespace {
constexpr uint8_t dimmed_alpha = 64;
}  // namespace

wifi_config::wifi_config() = default;

void wifi_config::initialize()
{
    linkIndicator.show_state(wifi_module_status.link_state);
    networkList.setDrawables(rows, updateItemCallback);
    networkList.setItemSelectedCallback(itemSelectedCallback);
    networkList.initialize();
    refresh_status();
}

void wifi_config::show()
{
    setVisible(true);
    invalidate();
}

bool wifi_config::take_redraw_pending()
{
    // Reading clears the flag, so each request is reported to one caller only; a second reader
    // would miss the redraw.
    const bool pending = redrawPending_;
    redrawPending_ = false;
    return pending;
}

void wifi_config::refresh_status()
{
    const WifiModuleStatus& s = wifi_module_status;
    // The button and info texts hold these buffers as wildcards, so refilling them and
    // invalidating is enough to change what is drawn.
    kit::unicode::fromUtf8(networkNameText, network_name_size, s.ssid);
    networkButton.invalidate();
    const char* const values[info_line_count] = {s.sta_ip, s.status, s.fw_version, s.id, s.mac};
    for (int i = 0; i < info_line_count; ++i) kit::unicode::fromUtf8(infoBuffers[i], info_sizes[i], values[i]);
    infoLines.invalidate();
}

void wifi_config::open_chooser()
{
    networkChooser.setVisible(true);
    networkChooser.invalidate();
    // Rows of the previous scan stay hidden until show_scanned_networks makes the list visible
    // again.
    networkList.setVisible(false);
    start_scan();
}

void wifi_config::rescan()
{
    networkList.invalidate();
    networkList.setVisible(false);
    redrawPending_ = true;
    start_scan();
}

void wifi_config::start_scan()
{
    rescanButton.setAlpha(dimmed_alpha);
    rescanButton.invalidate();
    scanningNotice.setVisible(true);
    scanningNotice.invalidate();
    // An index into the old list means nothing once the reply replaces networks_, so the selection
    // is dropped before the request goes out.
    selected_ = -1;
    send_scan_request(*this);
}

void wifi_config::show_scanned_networks()
{
    rescanButton.setAlpha(255);
    rescanButton.invalidate();
    scanningNotice.invalidate();
    scanningNotice.setVisible(false);
    // Item indexes are int16_t, so the count is capped at 32767 before the cast below.
    const std::size_t count = std::min<std::size_t>(networks_.size(), INT16_MAX);
    // A selection past the new end is dropped: index 5 with 3 networks becomes -1.
    if (selected_ >= static_cast<int32_t>(count)) selected_ = -1;
    networkList.setNumberOfItems(static_cast<int16_t>(count));
    networkList.setVisible(true);
    networkList.invalidate();
    redrawPending_ = true;
    refresh_status();
}

void wifi_config::update_row(network_chooser_elem& row, int16_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= networks_.size()) return;
    row.show_network(networks_[static_cast<std::size_t>(index)], index == selected_);
}

void wifi_config::row_selected(int16_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= networks_.size()) return;
    selected_ = index;
    // update_row works out the mark by comparing each index with selected_, so both the old and
    // the new row need refreshing.
    networkList.refreshItems();
}

bool wifi_config::valid_selection() const
{
    return selected_ >= 0 && static_cast<std::size_t>(selected_) < networks_.size();
}

void wifi_config::choose_network()
{
    networkChooser.invalidate();
    networkChooser.setVisible(false);
    redrawPending_ = true;
    // The chooser closes even when no row is chosen or no keyboard is set; only the password step
    // is skipped.
    if (!valid_selection() || keyboard_ == nullptr) return;
    keyboard_->set_title(TextId::wifi_password_title);
    // The entry opens empty: a stored password is never shown again.
    keyboard_->show_for_input(connectCallback_, u"");
}

void wifi_config::connect()
{
    if (keyboard_ == nullptr) return;
    // At most 31 bytes, cut before a character that does not fit whole.
    kit::unicode::toUtf8(password_, password_size, keyboard_->buffer());
    keyboard_->hide();
    // The list may have been replaced since the row was chosen.
    if (!valid_selection()) return;
    connect_to_network(networks_[static_cast<std::size_t>(selected_)].ssid.c_str(), password_, wifi_module_status);
}
