/*
 * Runs the firmware update from a GTK 3 window on one thread, with the GTK main loop as its only
 * driver. A press of the button checks the port, opens it, starts the session and arms a timer;
 * each tick then steps the session once, redraws the progress and either arms the next tick or
 * ends the run. What the session tells on the way comes back through its output object, which
 * passes it on to the labels, stdout, the log pane and the log file. All callbacks that touch the
 * run share one state object on the stack of the entry function, so that function has to outlive
 * the last tick. The widgets must be built before the ports are listed, and a run's start time and
 * running flag set before its progress is drawn.
 */
#include "updater/update_dialog.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "updater/command_line_run.h"
#include "updater/crc16.h"
#include "updater/flash_session.h"
#include "updater/image_info.h"
#include "updater/parallel_run.h"
#include "updater/port_run.h"
#include "updater/run_log.h"
#include "updater/port_list.h"
#include "updater/protocol.h"
#include "updater/text_format.h"

namespace updater {

// The extern declaration in the header gives this array external linkage; a const at namespace
// scope would otherwise be private to this file. The texts quote the button by a fixed label while
// the button takes its label from the edition, so the two have to agree.
const char* const kInstructionTexts[3] = {
    ("NOTE: The QRT9 must already be plugged into the computer USB port. If not, close this window, connect to "
     "the QRT9 and restart this installer. \n\nChoose the COM port corresponding to the QRT9.\n\nPress the "
     "\"Update Firmware\" button when ready."),
    ("The QRT9 should then be power-cycled in order to start the firmware update process. it is important that "
     "this is done AFTER the \"Update Firmware\" button is pressed. To cycle the power, unplug any power "
     "adapter."),
    "Then turn the unit off and on using the power button on the side.",
};

// Each value is rounded to the nearest pixel, halves away from zero. The window's {32, 32, 347,
// 185} gives x 48, y 52, width 521 (from 520.5) and height 301 (from 300.625).
DialogRect dialog_units_to_pixels(DialogRect u) {
  return {static_cast<int>(std::lround(u.x * 1.5)), static_cast<int>(std::lround(u.y * 1.625)),
          static_cast<int>(std::lround(u.width * 1.5)), static_cast<int>(std::lround(u.height * 1.625))};
}

namespace {

// build_window takes the position and the width from here; the height follows from the texts and
// the font.
constexpr DialogRect kWindowUnits{32, 32, 347, 185};
// The pause between the end of one tick's work and the next tick, not a fixed period: with 4 ms of
// work the ticks come about 14 ms apart.
constexpr guint kTickMs = 10;

// Declared ahead because the two types need each other: DialogOutput refers to a Dialog, and
// Dialog holds a DialogOutput by value. The methods that reach into Dialog are therefore defined
// below it.
struct Dialog;

// The output that the session writes to. The widget pointers of the dialog are null until
// build_window has run, so show_status and log test them and still serve stderr, stdout and the
// file without a window.
class DialogOutput : public JobOutput {
 public:
  // Runs while the Dialog is still being constructed, so it may only bind the reference and must
  // not read through it.
  explicit DialogOutput(Dialog& dialog) : dialog_(dialog) {}
  void show_status(const std::string& text) override;
  void log(const std::string& text) override;
  void flush_log() override {
    std::fflush(stdout);
    run_log.flush();
  }
  // Opened at most once, before the window is built. Each run that gets its port open adds a
  // header and, when it ends or is cancelled, a footer, so one file can hold several runs.
  RunLog run_log;  // --log

 private:
  Dialog& dialog_;
};

// The state shared by the callbacks. They hold its address and `output` holds a reference to it,
// so it must stay in place, neither copied nor moved, as long as the main loop can call them.
struct Dialog {
  // Members are built in the order of their declaration, not of this list: `output` has to stay
  // declared above `session`, which is handed a reference to it.
  Dialog(const Edition& e, const FlasherOptions& o, const std::vector<uint8_t>& image, const std::string& image_file)
      : edition(e), options(o), output(*this), session(image.data(), image.size(), e.base_address, output),
        image_info(describe_image(image_name(e, image_file), image)) {}

  const Edition& edition;
  const FlasherOptions& options;
  DialogOutput output;
  FlashSession session;
  ImageInfo image_info;
  // Filled once before the main loop starts. A port that appears later is not in it and has to be
  // typed into the entry.
  PortScan ports;
  GtkWidget* window = nullptr;
  GtkWidget* port_list = nullptr;
  GtkWidget* progress = nullptr;
  GtkWidget* status = nullptr;  // the one-line status of the run
  GtkWidget* result = nullptr;  // the outcome: what happened, why and what to do
  GtkWidget* button = nullptr;  // "Update Firmware", "Cancel" while a run goes on
  GtkWidget* retry = nullptr;   // the last retry, shown when it happens
  GtkWidget* log_view = nullptr;
  GtkTextBuffer* log_buffer = nullptr;
  GtkTextMark* log_end = nullptr;
  // The id of the pending tick, 0 when there is none. It is cleared whenever the source fires or
  // is removed, because GLib complains about removing an id that is gone.
  guint timer = 0;
  bool running = false;
  // Whether program_start holds the start of the present transfer; progress_of sets and clears it.
  bool programming = false;
  uint32_t program_start = 0;
  // Taken from the session's millisecond clock, like program_start, so both may be compared with
  // ticks().now_ms() only.
  uint32_t run_start = 0;
  std::string progress_text;  // what the bar says, reported with --verbose when it changes
};

// Takes plain text for both parts. They are escaped because the label parses markup: an ampersand
// or angle bracket in a path or a system message would make the whole text invalid. It swaps the
// status line for the result; clear_result swaps them back.
void set_result(Dialog& d, const std::string& heading, const std::string& detail, bool failed) {
  gchar* h = g_markup_escape_text(heading.c_str(), -1);
  gchar* t = g_markup_escape_text(detail.c_str(), -1);
  std::string markup =
      std::string("<span weight=\"bold\"") + (failed ? " foreground=\"#b00000\"" : "") + ">" + h + "</span>";
  if (!detail.empty()) markup += std::string("\n") + t;
  gtk_label_set_markup(GTK_LABEL(d.result), markup.c_str());
  g_free(h);
  g_free(t);
  gtk_widget_show(d.result);
  // The outcome says it all: the status line would only repeat its heading.
  gtk_widget_hide(d.status);
}

// Needed before each new attempt: while a result is shown the status line is hidden, and the
// messages of the next attempt would go unseen.
void clear_result(Dialog& d) {
  gtk_label_set_text(GTK_LABEL(d.result), "");
  gtk_widget_hide(d.result);
  gtk_widget_show(d.status);
}

// The log follows its end while it grows.
void scroll_log_to_end(Dialog& d) {
  // The end at the bottom of the pane (done once the lines are laid out).
  gtk_text_view_scroll_to_mark(GTK_TEXT_VIEW(d.log_view), d.log_end, 0.0, TRUE, 0.0, 1.0);
}

// Sets the label even while it is hidden behind a result. The prefix test below also holds for an
// empty or short text, since comparing from position 0 is valid for a string of any length.
void DialogOutput::show_status(const std::string& text) {
  if (dialog_.status) gtk_label_set_text(GTK_LABEL(dialog_.status), text.c_str());
  if (dialog_.options.verbose) std::fprintf(stderr, "status: %s\n", text.c_str());
  // A retry is shown when it happens and stays in view: the next status
  // ("programming ...") follows at once.
  if (dialog_.retry && text.compare(0, 6, "retry ") == 0) {
    gtk_label_set_text(GTK_LABEL(dialog_.retry), (text + "; sending it again").c_str());
    gtk_widget_show(dialog_.retry);
  }
}

// Adds no line break, so callers bring their own. The same text goes to stdout, to the log file
// and to the pane, where it is kept for "Save the log...".
void DialogOutput::log(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  run_log.write(text);
  if (dialog_.log_buffer) {
    GtkTextIter end;
    // The end is fetched anew for each insertion, as an iterator does not survive changes to the
    // buffer; the mark log_end does, which is why scrolling uses the mark.
    gtk_text_buffer_get_end_iter(dialog_.log_buffer, &end);
    gtk_text_buffer_insert(dialog_.log_buffer, &end, text.c_str(), -1);
    if (dialog_.log_end) scroll_log_to_end(dialog_);
  }
}

void beep(GtkWidget* window) { gdk_display_beep(gtk_widget_get_display(window)); }

// A reply that takes longer than this is waited for, and the bar says so
// instead of a time left (a chunk takes about 0.2 s at the line's rate).
constexpr uint32_t kSlowReplyMs = 1500;

// What the progress bar shows of the run: the share of the image
// acknowledged, with the time left while it goes out, or what it waits for.
void progress_of(Dialog& d, double& fraction, std::string& text) {
  // More than a query: it also starts and resets the clock for the transfer rate (programming,
  // program_start), so it has to run on each tick of a run.
  const FlashJob& job = d.session.job();
  // The differences below are unsigned, so they stay right when the millisecond counter wraps:
  // from 4294967290 to 4 is 10 ms.
  const uint32_t now = d.session.ticks().now_ms();
  fraction = 0;
  // Tested ahead of the job's state, which says nothing about the port. The fraction stays 0, so
  // the bar is empty until the port is back.
  if (d.session.port_lost()) {
    text = format_text("port lost, waiting for it (%u s)", d.session.lost_seconds());
    return;
  }
  switch (job.state) {
    case JobState::Start:
    case JobState::Contact:
    case JobState::AwaitLink: {
      // Back before the transfer: the next one has to measure its rate from its own start.
      d.programming = false;
      // Whole seconds, split into minutes and seconds below: 125000 ms gives 125 and is shown as
      // 2:05.
      const uint32_t waited = d.running ? (now - d.run_start) / 1000 : 0;
      text = format_text("waiting for the QRT9 for %u:%02u: switch it off and on (Cancel stops)", waited / 60,
                         waited % 60);
      return;
    }
    case JobState::AwaitProgramAck: {
      // The first tick that sees this state starts the rate clock; later ticks leave it alone.
      if (!d.programming) {
        d.programming = true;
        d.program_start = now;
      }
      fraction = job.image_size > 0 ? static_cast<double>(job.offset) / job.image_size : 0;
      const uint32_t waiting = now - job.start_tick;
      std::string left = "time left: estimating";
      if (waiting > kSlowReplyMs) {
        // Counted from 1 for people: with nothing acknowledged yet (offset 0) the awaited chunk is
        // number 1.
        left = format_text("waiting for the reply to chunk %d (%u s)", job.offset / kChunkLength + 1, waiting / 1000);
      } else if (job.offset > 0 && now > d.program_start) {
        // The average since the transfer began, in bytes per second; the condition above keeps
        // both the divisor and the rate from being 0. With 20000 of 50000 bytes after 5000 ms the
        // rate is 4000, the remaining 30000 bytes take 7.5 s, and adding 0.5 before the cast
        // rounds that to 8: "0:08 left".
        const double rate = job.offset * 1000.0 / (now - d.program_start);
        const int s = static_cast<int>((job.image_size - job.offset) / rate + 0.5);
        left = format_text("%d:%02d left", s / 60, s % 60);
      }
      text = format_text("%d %%  —  %s", progress_percent(job), left.c_str());
      if (d.session.retries() > 0)
        text += format_text("  —  %u %s", d.session.retries(), d.session.retries() == 1 ? "retry" : "retries");
      return;
    }
    case JobState::AwaitVerifyReply:
      fraction = 1;
      text = now - job.start_tick > kSlowReplyMs
                 ? format_text("100 %%  —  waiting for the verify reply (%u s)", (now - job.start_tick) / 1000)
                 : "100 %  —  verifying";
      return;
    case JobState::AwaitResetAck:
    case JobState::Complete:
      fraction = 1;
      text = "100 %";
      return;
    // The fraction keeps the 0 set at the top, so the bar empties on a failure.
    case JobState::Failed: text = "failed"; return;
  }
}

void update_progress(Dialog& d) {
  double fraction = 0;
  std::string text;
  progress_of(d, fraction, text);
  GtkProgressBar* bar = GTK_PROGRESS_BAR(d.progress);
  gtk_progress_bar_set_fraction(bar, fraction);
  // Ticks come many times a second while the text changes far less often; stopping here spares the
  // label and keeps the --verbose output to one line per change.
  if (text == d.progress_text) return;
  d.progress_text = text;
  gtk_progress_bar_set_text(bar, text.c_str());
  if (d.options.verbose) std::fprintf(stderr, "progress: %s\n", text.c_str());
}

// A run is going on: the button stops it; none is: the button starts one.
void set_running(Dialog& d, bool running) {
  // on_update_clicked and cancel_run go by this flag, so it and the label have to change together.
  d.running = running;
  gtk_button_set_label(GTK_BUTTON(d.button), running ? "Cancel" : d.edition.button);
}

// The common end of a run, whatever its outcome. No tick may be pending or armed after it: on_tick
// calls it and returns without re-arming, and cancel_run removes the pending tick first.
void end_run(Dialog& d, int code) {
  set_running(d, false);
  d.session.close_port();
  const double seconds = (d.session.ticks().now_ms() - d.run_start) / 1000.0;
  d.output.run_log.footer(result_word(code), code, d.session.retries(), seconds);
}

// One step of a run. The progress is drawn before the end states are tested, so the bar shows the
// final state too. It returns G_SOURCE_REMOVE on each path because a further tick is a new source,
// not a repeat of this one.
gboolean on_tick(gpointer data) {
  Dialog& d = *static_cast<Dialog*>(data);
  d.timer = 0;  // one-shot: re-armed after the step, so ticks never pile up
  d.session.step();
  update_progress(d);
  const FlashJob& job = d.session.job();
  const uint32_t retries = d.session.retries();
  if (job.state == JobState::Complete) {
    beep(d.window);
    // set_result hides this line right away, but the call still reports the end on stderr with
    // --verbose.
    d.output.show_status("Programming Completed");
    set_result(d, "Programming Completed",
               format_text("The QRT9 verified the image (CRC 0x%04x) and restarts with it. %u %s.",
                           static_cast<unsigned>(job.device_crc), retries, retries == 1 ? "retry" : "retries"),
               false);
    end_run(d, kExitCompleted);
    return G_SOURCE_REMOVE;
  }
  // Here the image is verified, so the log gets a code of its own rather than that of a failed
  // verification. The result is still marked as failed because the user has to restart the unit by
  // hand.
  if (reset_unconfirmed(job)) {
    beep(d.window);
    d.output.show_status(kResetUnconfirmedText);
    set_result(d, "Program verified; the reset was not confirmed",
               "The new firmware is in place (the QRT9 reported the right CRC), but the QRT9 did not confirm "
               "its restart within 5 s. Switch it off and on with the power button on the side to start the "
               "new firmware.",
               true);
    end_run(d, kExitResetUnconfirmed);
    return G_SOURCE_REMOVE;
  }
  if (job.state == JobState::Failed) {
    beep(d.window);
    // Computed from the image in memory just to be shown beside the CRC that the device reported;
    // the verdict itself is the job's state.
    const unsigned local = d.session.job().image_size > 0 ? crc16_modbus(job.image.data(), job.image.size()) : 0;
    set_result(d, "FAILED: the image in the QRT9 does not match",
               format_text("The QRT9 reported the CRC 0x%04x for its flash; the image has 0x%04x. The firmware "
                           "is not usable as it is. Press \"%s\" and switch the QRT9 off and on to run the "
                           "update again; if it fails again, try another USB cable or port.",
                           static_cast<unsigned>(job.device_crc), local, d.edition.button),
               true);
    end_run(d, kExitVerifyFailed);
    return G_SOURCE_REMOVE;
  }
  d.timer = g_timeout_add(kTickMs, on_tick, &d);
  return G_SOURCE_REMOVE;
}

// stat follows symbolic links, so a link to a device node passes, and a missing path gives false.
// Other character devices than serial ports pass as well; it is left to open_port to turn them
// down.
bool is_character_device(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

// Whether the image is on its way: stopping now leaves the QRT9 with an
// incomplete firmware, so the dialog asks first.
bool transferring(const FlashJob& job) {
  return job.state == JobState::AwaitProgramAck || job.state == JobState::AwaitVerifyReply ||
         job.state == JobState::AwaitResetAck;
}

// Asks before a transfer is stopped; the run goes on while the question is
// open (and may end meanwhile).
bool confirm_stop(Dialog& d) {
  // Taken once, so the question keeps this figure while the transfer moves on behind it.
  const int percent = progress_percent(d.session.job());
  GtkWidget* q = gtk_message_dialog_new(GTK_WINDOW(d.window), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                        "Stop the update?");
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(q),
      "The image is on its way to the QRT9 (%d %%). Stopped now, the QRT9 holds an incomplete firmware and "
      "starts only its boot loader until an update runs to its end.",
      percent);
  gtk_window_set_title(GTK_WINDOW(q), "Stop the update?");
  gtk_dialog_add_buttons(GTK_DIALOG(q), "_Keep updating", GTK_RESPONSE_CANCEL, "_Stop the update", GTK_RESPONSE_ACCEPT,
                         nullptr);
  // Enter keeps the update going; stopping takes a deliberate choice.
  gtk_dialog_set_default_response(GTK_DIALOG(q), GTK_RESPONSE_CANCEL);
  if (d.options.verbose) std::fprintf(stderr, "question: Stop the update? (%d %%)\n", percent);
  // Runs a nested main loop, in which on_tick goes on stepping the session. Closing the question
  // in another way, such as with Escape, gives another response and counts as keeping on.
  const int answer = gtk_dialog_run(GTK_DIALOG(q));
  gtk_widget_destroy(q);
  return answer == GTK_RESPONSE_ACCEPT;
}

// Asks only when the image is on its way; before that it stops at once. `sending` is read ahead of
// the question and kept, as it also picks the text of the result.
void cancel_run(Dialog& d) {
  const bool sending = transferring(d.session.job());
  if (sending && !confirm_stop(d)) return;
  if (!d.running) return;  // the run ended while the question was open
  // Read after the question, since the ticks behind it have replaced the id. A tick left pending
  // would step the session after its port is closed.
  if (d.timer) {
    g_source_remove(d.timer);
    d.timer = 0;
  }
  d.output.log("CANCELLED by the user\n");
  d.output.show_status("Cancelled");
  end_run(d, kExitInterrupted);
  // The bar's text is set directly below, past the comparison in update_progress. Without clearing
  // the remembered text, a new run that starts with the same words would leave "cancelled"
  // standing.
  d.progress_text.clear();
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(d.progress), 0);
  gtk_progress_bar_set_text(GTK_PROGRESS_BAR(d.progress), "cancelled");
  set_result(d, "Update cancelled",
             sending ? format_text("The QRT9 holds an incomplete firmware. Press \"%s\" and switch the QRT9 off "
                                   "and on to run the update again.",
                                   d.edition.button)
                     : format_text("Nothing was sent. Press \"%s\" to start again.", d.edition.button),
             true);
}

// Starts a run or, during one, cancels it. The checks go from cheap to costly, and each early
// return leaves `running` false, so the next press simply tries again.
void on_update_clicked(GtkButton*, gpointer data) {
  Dialog& d = *static_cast<Dialog*>(data);
  // One run at a time: during a run the button is its Cancel.
  if (d.running) {
    cancel_run(d);
    return;
  }
  GtkWidget* entry = gtk_bin_get_child(GTK_BIN(d.port_list));
  // Copied because the text belongs to the entry. The entry holds the path whether it was picked
  // from the list or typed.
  std::string path = gtk_entry_get_text(GTK_ENTRY(entry));
  clear_result(d);
  if (!d.session.image_ready()) {
    d.output.show_status("No image to send");
    return;
  }
  if (path.empty()) {
    d.output.show_status(d.ports.usable.empty() ? "No serial port: connect the QRT9, restart" : "Choose a port");
    return;
  }
  bool listed = false;
  for (const auto& p : d.ports.usable) listed = listed || p.path == path;
  // A typed path is taken when it names a device node, so a port that the
  // scan cannot see (a simulator, a by-id link) can still be used.
  if (!listed && !is_character_device(path.c_str())) {
    d.output.show_status("No such serial port");
    set_result(d, format_text("No such serial port: %s", path.c_str()),
               "Choose one of the ports in the list, or type the path of the QRT9's port, and press the button "
               "again.",
               true);
    return;
  }
  // At most one tick may be pending, or the session would be stepped by two timers at once.
  if (d.timer) {
    g_source_remove(d.timer);
    d.timer = 0;
  }
  std::string error;
  // A failure returns before the run's header is written, so the log file gets no header for a run
  // that never began, just the cause.
  if (!d.session.open_port(path, &error)) {
    // The user picks another port (or frees this one) and presses the
    // button again: nothing is lost by a port that cannot be opened.
    std::string cause = port_open_error_text(path, d.session.open_error(), d.ports);
    // Drops the final line break, so that the log line below ends in exactly one and the heading
    // or reason in none.
    if (!cause.empty() && cause.back() == '\n') cause.pop_back();
    d.output.show_status("Port error");
    d.output.log(cause + "\n");
    // Splits at the first ": " into a bold heading and the reason. "Cannot open X: in use" gives
    // "Cannot open X:" (the colon is kept by the + 1) and "in use" (the + 2 skips colon and
    // space). A text without a separator becomes the heading as a whole.
    const size_t colon = cause.find(": ");
    const std::string heading = colon == std::string::npos ? cause : cause.substr(0, colon + 1);
    const std::string reason = colon == std::string::npos ? "" : cause.substr(colon + 2);
    set_result(d, heading,
               reason + (reason.empty() ? "" : "\n") +
                   "Choose another port, or close the program that holds it, "
                   "and press \"" +
                   d.edition.button + "\" again.",
               true);
    return;
  }
  // Each run its header in the log, with the port it goes to.
  d.output.run_log.header(d.edition.program, d.edition.version, d.image_info, path, std::time(nullptr));
  d.session.start();
  d.run_start = d.session.ticks().now_ms();
  d.programming = false;
  gtk_widget_hide(d.retry);
  set_running(d, true);
  d.output.show_status("Contacting Device...");
  // Drawn at once instead of at the first tick. It works out the waiting time from `running` and
  // run_start, which is why both are set above.
  update_progress(d);
  d.timer = g_timeout_add(kTickMs, on_tick, &d);
}

// Saves what the pane shows, without the time stamps of the --log file. A run goes on while the
// chooser is open, and as the text is read only after "Save", lines logged meanwhile are included.
void on_save_log(GtkButton*, gpointer data) {
  Dialog& d = *static_cast<Dialog*>(data);
  GtkWidget* chooser =
      gtk_file_chooser_dialog_new("Save the log", GTK_WINDOW(d.window), GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  gtk_file_chooser_set_current_name(
      GTK_FILE_CHOOSER(chooser),
      (std::string(d.edition.program) + "-" + utc_stamp(std::time(nullptr)) + ".log").c_str());
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(d.log_buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(d.log_buffer, &start, &end, FALSE);
    GError* error = nullptr;
    // GLib sets `error` only on failure, and it is then ours to free, as are the text and the file
    // name below. A success is not announced.
    if (!g_file_set_contents(file, text, -1, &error)) {
      set_result(d, "The log was not saved", error->message, true);
      g_error_free(error);
    }
    g_free(text);
    g_free(file);
  }
  gtk_widget_destroy(chooser);
}

// Runs once. The scroll is put off because a pane that has just been opened has no size to scroll
// in yet.
gboolean scroll_log_later(gpointer data) {
  scroll_log_to_end(*static_cast<Dialog*>(data));
  return G_SOURCE_REMOVE;
}

void on_log_opened(GObject* expander, GParamSpec*, gpointer data) {
  // After the pane has its size: then the end can be scrolled to.
  if (gtk_expander_get_expanded(GTK_EXPANDER(expander))) g_timeout_add(50, scroll_log_later, data);
}

// Applies to the whole screen object, so the message boxes and the file chooser get the style too.
// It needs a display and must come after gtk_init_check.
void apply_style() {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css,
                                  "* { font-family: \"DejaVu Sans\", Sans; font-size: 9pt; }\n"
                                  "textview { font-family: \"DejaVu Sans Mono\", Monospace; font-size: 8pt; }\n"
                                  "progressbar trough, progressbar progress { min-height: 14px; }\n",
                                  -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference to the provider; this gives up only the local one.
  g_object_unref(css);
}

// The width limit makes a long message wrap instead of widening the window, and WORD_CHAR also
// breaks a long path that has no spaces. The new label has a floating reference that the container
// takes over, so callers need not release it.
GtkWidget* wrapping_label(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
  return label;
}

// Creates the widgets and keeps pointers to those that change later; the window's containers own
// them. It must come before the port list is filled and before the first status that should be
// seen.
void build_window(Dialog& d) {
  std::string caption = d.edition.caption;
  if (d.edition.demo_image) caption += " (demo image)";
  d.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(d.window), caption.c_str());
  const DialogRect win = dialog_units_to_pixels(kWindowUnits);
  gtk_window_move(GTK_WINDOW(d.window), win.x, win.y);
  gtk_window_set_default_size(GTK_WINDOW(d.window), win.width, -1);
  // Closing the window ends gtk_main, after which run_update_dialog cleans up.
  g_signal_connect(d.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  // A column that grows with its texts: nothing is clipped, whatever the
  // font or the message.
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  gtk_container_set_border_width(GTK_CONTAINER(column), 12);
  gtk_container_add(GTK_CONTAINER(d.window), column);
  for (const char* text : kInstructionTexts) gtk_box_pack_start(GTK_BOX(column), wrapping_label(text), FALSE, FALSE, 0);

  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_box_pack_start(GTK_BOX(row), gtk_label_new("Port:"), FALSE, FALSE, 0);
  d.port_list = gtk_combo_box_text_new_with_entry();
  // Enter in the port field presses the default button. That needs the button to be allowed as
  // default, set below, and made the window's default at the end.
  gtk_entry_set_activates_default(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(d.port_list))), TRUE);
  gtk_entry_set_width_chars(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(d.port_list))), 18);
  gtk_box_pack_start(GTK_BOX(row), d.port_list, TRUE, TRUE, 0);
  GtkWidget* button = gtk_button_new_with_label(d.edition.button);
  d.button = button;
  gtk_widget_set_can_default(button, TRUE);
  g_signal_connect(button, "clicked", G_CALLBACK(on_update_clicked), &d);
  gtk_box_pack_start(GTK_BOX(row), button, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 4);

  d.progress = gtk_progress_bar_new();
  gtk_progress_bar_set_show_text(GTK_PROGRESS_BAR(d.progress), TRUE);
  gtk_progress_bar_set_text(GTK_PROGRESS_BAR(d.progress), "not started");
  gtk_box_pack_start(GTK_BOX(column), d.progress, FALSE, FALSE, 0);
  d.status = wrapping_label("");
  gtk_label_set_selectable(GTK_LABEL(d.status), TRUE);
  gtk_box_pack_start(GTK_BOX(column), d.status, FALSE, FALSE, 0);
  d.retry = wrapping_label("");
  gtk_box_pack_start(GTK_BOX(column), d.retry, FALSE, FALSE, 0);
  d.result = wrapping_label("");
  gtk_label_set_selectable(GTK_LABEL(d.result), TRUE);
  gtk_box_pack_start(GTK_BOX(column), d.result, FALSE, FALSE, 0);

  GtkWidget* expander = gtk_expander_new("Log");
  GtkWidget* log_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_widget_set_size_request(scroller, -1, 160);
  d.log_view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(d.log_view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(d.log_view), GTK_WRAP_CHAR);
  d.log_buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(d.log_view));
  GtkTextIter log_end;
  gtk_text_buffer_get_end_iter(d.log_buffer, &log_end);
  d.log_end = gtk_text_buffer_create_mark(d.log_buffer, "end", &log_end, FALSE);  // moves with the end
  // Opened, the log shows its end.
  g_signal_connect(expander, "notify::expanded", G_CALLBACK(on_log_opened), &d);
  gtk_container_add(GTK_CONTAINER(scroller), d.log_view);
  gtk_box_pack_start(GTK_BOX(log_box), scroller, TRUE, TRUE, 0);
  GtkWidget* save = gtk_button_new_with_label("Save the log...");
  g_signal_connect(save, "clicked", G_CALLBACK(on_save_log), &d);
  gtk_widget_set_halign(save, GTK_ALIGN_END);
  gtk_box_pack_start(GTK_BOX(log_box), save, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(expander), log_box);
  gtk_box_pack_start(GTK_BOX(column), expander, TRUE, TRUE, 0);

  gtk_widget_show_all(d.window);
  // Has to follow gtk_widget_show_all, which would show the two empty labels again.
  gtk_widget_hide(d.result);
  gtk_widget_hide(d.retry);
  gtk_window_set_default(GTK_WINDOW(d.window), button);
  gtk_widget_grab_default(button);
}

// Does not wait for an answer, unlike gtk_dialog_run: the box is shown before the main loop starts
// and destroys itself on its response. The "%s" keeps a percent sign in the hint from being read
// as a format.
void show_permission_hint(Dialog& d, const std::string& hint) {
  GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(d.window), GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", hint.c_str());
  gtk_window_set_title(GTK_WINDOW(box), "Serial port permissions");
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

}  // namespace

int run_update_dialog(const Edition& edition, const FlasherOptions& options, const std::vector<uint8_t>& image,
                      const std::string& image_file, int argc, char** argv) {
  // The checking form of the GTK start returns false without a display instead of ending the
  // program, so the command-line mode can be pointed to.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "%s: no display for the dialog; use --port PATH for the command-line mode (--help)\n",
                 edition.program);
    return 2;
  }
  apply_style();
  Dialog d(edition, options, image, image_file);
  // Opened ahead of the window, so a log that cannot be written ends the program before anything
  // is shown.
  if (!options.log_path.empty()) {
    std::string error;
    if (!d.output.run_log.open(options.log_path, &error)) {
      std::fprintf(stderr, "%s: %s\n", edition.program, error.c_str());
      return 2;
    }
  }
  build_window(d);

  auto candidates = enumerate_serial_ports();
  // Added ports go through the same probe as the found ones, so they are listed only when they can
  // be opened.
  for (const auto& extra : options.add_ports) candidates.push_back({extra, "added"});
  d.ports = classify_ports(candidates, probe_port);
  for (const auto& p : d.ports.usable) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(d.port_list), p.path.c_str());
  // Preselects the first usable port in path order; with none the entry stays empty and a press of
  // the button says so.
  if (!d.ports.usable.empty()) gtk_combo_box_set_active(GTK_COMBO_BOX(d.port_list), 0);
  if (options.verbose) {
    std::string names;
    for (const auto& p : d.ports.usable) names += " " + p.path;
    std::fprintf(stderr, "port list:%s\n", names.c_str());
  }
  d.output.show_status(" - Idle - ");
  d.session.log_startup(edition, image_file);
  std::string hint = port_permission_hint(d.ports);
  if (!hint.empty()) {
    d.output.log(hint);
    show_permission_hint(d, hint);
  }
  d.output.flush_log();
  gtk_main();
  // The window can be closed during a run. The pending tick points to `d` on this stack, so it is
  // removed before the function returns.
  if (d.timer) g_source_remove(d.timer);
  d.session.close_port();
  // The same however the runs ended; their own codes go to the footers in the log file.
  return 0;
}

}  // namespace updater
