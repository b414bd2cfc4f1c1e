#pragma once
// Shows the details of a fault after which the instrument restarted, with
// the firmware version, until the operator confirms. The confirm button runs
// the client's callback (when set) and hides the dialog.
#include "kit/Callback.h"
#include "widgets/Dialog_Assert_MessageBase.h"

class Dialog_Assert_Message : public Dialog_Assert_MessageBase {
public:
    static constexpr const char* firmware_version = "4.21";

    void set_callback(kit::GenericCallback<>& callback) { callback_ = &callback; }
    // Shows `text` (8-bit, each byte one character; null: empty), cut to the
    // 255 characters of the detail buffer, with the firmware version.
    void show_message(const char* text);
    void hide();

    const char16_t* detail_text() const { return detailBuffer; }
    const char16_t* version_text() const { return versionBuffer; }

protected:
    void confirmButtonClicked() override;

private:
    kit::GenericCallback<>* callback_ = nullptr;
};
