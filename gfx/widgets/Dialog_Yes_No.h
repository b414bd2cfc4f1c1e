#pragma once
// The yes/no question overlay. The client sets the message (and its
// wildcard), the answer callback and whether the dialog stays open after an
// answer, then shows it. A button runs the answer callback (true for YES,
// false for NO) and hides the dialog unless it is kept open; without an
// answer callback a button just closes the dialog.
#include "kit/Callback.h"
#include "kit/Types.h"
#include "widgets/Dialog_Yes_NoBase.h"

class Dialog_Yes_No : public Dialog_Yes_NoBase {
public:
    using AnswerCallback = kit::GenericCallback<bool>;

    void set_answer_callback(AnswerCallback& callback) { answer_ = &callback; }
    // Kept open, the dialog stays visible after an answer (a dialogue of several questions).
    void set_keep_open(bool keep_open) { keep_open_ = keep_open; }
    bool keep_open() const { return keep_open_; }

    // The message's text id; its wildcard shows the wildcard buffer.
    void set_message(kit::TypedTextId text);
    // Copies `text` (null: empty) into the 20-unit wildcard buffer, cut to fit.
    void set_wildcard(const char16_t* text);
    // The wildcard buffer itself, wildcard_size units, for formatting in place.
    char16_t* wildcard() { return messageBuffer; }
    void set_second_text_visible(bool visible);

    void show();
    void hide();

protected:
    void yesButtonClicked() override { answer(true); }
    void noButtonClicked() override { answer(false); }

private:
    void answer(bool yes);

    AnswerCallback* answer_ = nullptr;
    bool keep_open_ = false;
};
