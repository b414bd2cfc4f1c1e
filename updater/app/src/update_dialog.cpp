#include "updater/update_dialog.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "updater/flash_session.h"
#include "updater/port_list.h"
#include "updater/protocol.h"
#include "updater/text_format.h"

namespace updater {

const char* const kInstructionTexts[3] = {
    ("NOTE: The QRT9 must already be plugged into the computer USB port. If not, close this window, connect to "
     "the QRT9 and restart this installer. \n\nChoose the COM port corresponding to the QRT9.\n\nPress the "
     "\"Update Firmware\" button when ready."),
    ("The QRT9 should then be power-cycled in order to start the firmware update process. it is important that "
     "this is done AFTER the \"Update Firmware\" button is pressed. To cycle the power, unplug any power "
     "adapter."),
    "Then turn the unit off and on using the power button on the side.",
};

DialogRect dialog_units_to_pixels(DialogRect u) {
  return {static_cast<int>(std::lround(u.x * 1.5)), static_cast<int>(std::lround(u.y * 1.625)),
          static_cast<int>(std::lround(u.width * 1.5)), static_cast<int>(std::lround(u.height * 1.625))};
}

namespace {

constexpr DialogRect kWindowUnits{32, 32, 347, 185};
constexpr DialogRect kTextUnits[3] = {{13, 7, 314, 57}, {13, 66, 301, 27}, {12, 94, 295, 17}};
// The port list keeps its right edge but is 44 units wider to the left than
// on Windows: device paths such as /dev/ttyACM0 are longer than COM names.
constexpr DialogRect kPortListUnits{65, 133, 100, 14};  // the drop-down opens below
constexpr DialogRect kButtonUnits{173, 133, 100, 14};
constexpr DialogRect kStatusUnits{109, 156, 100, 14};
constexpr guint kTickMs = 10;

struct Dialog;

class DialogOutput : public JobOutput {
 public:
  explicit DialogOutput(Dialog& dialog) : dialog_(dialog) {}
  void show_status(const std::string& text) override;
  void log(const std::string& text) override {
    std::fputs(text.c_str(), stdout);
    if (log_file) std::fputs(text.c_str(), log_file);
  }
  void flush_log() override {
    std::fflush(stdout);
    if (log_file) std::fflush(log_file);
  }
  std::FILE* log_file = nullptr;  // --log

 private:
  Dialog& dialog_;
};

struct Dialog {
  Dialog(const Edition& e, const FlasherOptions& o, const std::vector<uint8_t>& image)
      : edition(e), options(o), output(*this), session(image.data(), image.size(), e.base_address, output) {}

  const Edition& edition;
  const FlasherOptions& options;
  DialogOutput output;
  FlashSession session;
  PortScan ports;
  GtkWidget* window = nullptr;
  GtkWidget* port_list = nullptr;
  GtkWidget* status = nullptr;
  guint timer = 0;
};

void DialogOutput::show_status(const std::string& text) {
  if (dialog_.status) gtk_entry_set_text(GTK_ENTRY(dialog_.status), text.c_str());
  if (dialog_.options.verbose) std::fprintf(stderr, "status: %s\n", text.c_str());
}

void place(GtkWidget* fixed, GtkWidget* widget, DialogRect units) {
  DialogRect px = dialog_units_to_pixels(units);
  gtk_widget_set_size_request(widget, px.width, px.height);
  gtk_layout_put(GTK_LAYOUT(fixed), widget, px.x, px.y);
}

void beep(GtkWidget* window) { gdk_display_beep(gtk_widget_get_display(window)); }

// Ends the program: the message in a modal box captioned "Terminate
// Program", a beep, exit code 1.
[[noreturn]] void fatal_error(GtkWidget* owner, const char* message, int error_number) {
  std::string text = "\n\nAn Error has occurred as follows:\n";
  text += format_text("          %s\n", message);
  if (error_number != 0) {
    text += format_text("Error number %d reported\n", error_number);
    text += std::strerror(error_number);
  }
  const std::string tail = "\n\n The program will now abort\n\n\n";
  if (text.size() + tail.size() > 1000) text.resize(1000 - tail.size());
  text += tail;
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  GtkWidget* box = gtk_message_dialog_new(owner ? GTK_WINDOW(owner) : nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), "Terminate Program");
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  if (owner) beep(owner);
  std::exit(1);
}

gboolean on_tick(gpointer data) {
  Dialog& d = *static_cast<Dialog*>(data);
  d.timer = 0;  // one-shot: re-armed after the step, so ticks never pile up
  d.session.step();
  if (d.session.job().state == JobState::Complete) {
    beep(d.window);
    d.output.show_status("Programming Completed");
    d.session.close_port();
    return G_SOURCE_REMOVE;
  }
  if (reset_unconfirmed(d.session.job())) {
    beep(d.window);
    d.output.show_status(kResetUnconfirmedText);
    d.session.close_port();
    return G_SOURCE_REMOVE;
  }
  d.timer = g_timeout_add(kTickMs, on_tick, &d);
  return G_SOURCE_REMOVE;
}

bool is_character_device(const char* path) {
  struct stat st{};
  return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

void on_update_clicked(GtkButton*, gpointer data) {
  Dialog& d = *static_cast<Dialog*>(data);
  GtkWidget* entry = gtk_bin_get_child(GTK_BIN(d.port_list));
  std::string path = gtk_entry_get_text(GTK_ENTRY(entry));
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
    d.output.show_status(format_text("No such serial port: %s", path.c_str()));
    return;
  }
  if (d.timer) {
    g_source_remove(d.timer);
    d.timer = 0;
  }
  std::string error;
  if (!d.session.open_port(path, &error)) {
    std::string cause = port_open_error_text(path, d.session.open_error(), d.ports);
    if (!cause.empty() && cause.back() == '\n') cause.pop_back();
    fatal_error(d.window, cause.c_str(), d.session.open_error());
  }
  d.session.start();
  d.output.show_status("Contacting Device...");
  d.timer = g_timeout_add(kTickMs, on_tick, &d);
}

void apply_style() {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css,
                                  "* { font-family: \"DejaVu Sans\", Sans; font-size: 8pt; }\n"
                                  "button, entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }\n"
                                  "entry { padding-left: 3px; padding-right: 3px; }\n"
                                  "combobox button { padding: 0 2px; min-height: 0; }\n",
                                  -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

void build_window(Dialog& d) {
  std::string caption = d.edition.caption;
  if (d.edition.demo_image) caption += " (demo image)";
  d.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(d.window), caption.c_str());
  gtk_window_set_resizable(GTK_WINDOW(d.window), FALSE);
  DialogRect win = dialog_units_to_pixels(kWindowUnits);
  gtk_window_move(GTK_WINDOW(d.window), win.x, win.y);
  g_signal_connect(d.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  // A layout, not a fixed container: the window keeps the dialog's size
  // whatever the children would like.
  GtkWidget* fixed = gtk_layout_new(nullptr, nullptr);
  gtk_layout_set_size(GTK_LAYOUT(fixed), static_cast<guint>(win.width), static_cast<guint>(win.height));
  gtk_widget_set_size_request(fixed, win.width, win.height);
  gtk_container_add(GTK_CONTAINER(d.window), fixed);
  for (int i = 0; i < 3; ++i) {
    GtkWidget* label = gtk_label_new(kInstructionTexts[i]);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    place(fixed, label, kTextUnits[i]);
  }
  d.port_list = gtk_combo_box_text_new_with_entry();
  place(fixed, d.port_list, kPortListUnits);
  gtk_entry_set_activates_default(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(d.port_list))), TRUE);
  gtk_entry_set_width_chars(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(d.port_list))), 4);

  GtkWidget* button = gtk_button_new_with_label(d.edition.button);
  place(fixed, button, kButtonUnits);
  gtk_widget_set_can_default(button, TRUE);
  gtk_window_set_default(GTK_WINDOW(d.window), button);
  g_signal_connect(button, "clicked", G_CALLBACK(on_update_clicked), &d);

  d.status = gtk_entry_new();
  gtk_editable_set_editable(GTK_EDITABLE(d.status), FALSE);
  gtk_entry_set_width_chars(GTK_ENTRY(d.status), 4);
  place(fixed, d.status, kStatusUnits);
  gtk_widget_show_all(d.window);
  gtk_widget_grab_default(button);
}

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
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "%s: no display for the dialog; use --port PATH for the command-line mode (--help)\n",
                 edition.program);
    return 2;
  }
  apply_style();
  Dialog d(edition, options, image);
  if (!options.log_path.empty()) {
    d.output.log_file = std::fopen(options.log_path.c_str(), "w");
    if (!d.output.log_file) {
      std::fprintf(stderr, "%s: cannot write the log %s: %s\n", edition.program, options.log_path.c_str(),
                   std::strerror(errno));
      return 2;
    }
  }
  build_window(d);

  auto candidates = enumerate_serial_ports();
  for (const auto& extra : options.add_ports) candidates.push_back({extra, "added"});
  d.ports = classify_ports(candidates, probe_port);
  for (const auto& p : d.ports.usable) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(d.port_list), p.path.c_str());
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
  if (d.timer) g_source_remove(d.timer);
  d.session.close_port();
  if (d.output.log_file) std::fclose(d.output.log_file);
  return 0;
}

}  // namespace updater
