// The Win32 update dialog of both editions: the window class "PCF" serves
// the dialog template of the same name; a 10 ms window timer steps the
// update run.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fatal_error_text.h"
#include "port_table.h"
#include "updater/flash_job.h"
#include "updater/image.h"
#include "updater/protocol.h"
#include "updater/text_format.h"
#include "win32_serial_port.h"
#include "win32_ticks.h"

namespace updater {
namespace {

constexpr const char* kClassName = "PCF";
constexpr int kPortListId = 3;
constexpr int kButtonId = 4;
constexpr int kStatusId = 5;
constexpr UINT_PTR kTimerId = 6;
constexpr UINT kTickMs = 10;
constexpr UINT kParkedMs = 10000;  // no tick is due while a step runs
constexpr int kWindowExtraBytes = 30;
constexpr unsigned kReportedWindowsVersion = 0xA00;

// Status into the dialog's status box (and, for scripts that watch the run,
// a copy on standard error); the log on standard output, flushed at once so
// that it can be followed while the dialog runs.
class DialogOutput : public JobOutput {
 public:
  void show_status(const std::string& text) override {
    if (dialog) SetDlgItemTextA(dialog, kStatusId, text.c_str());
    std::fprintf(stderr, "status: %s\n", text.c_str());
    std::fflush(stderr);
  }
  void log(const std::string& text) override {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
  }
  void flush_log() override { std::fflush(stdout); }

  HWND dialog = nullptr;
};

struct Flasher {
  HWND dialog = nullptr;
  std::vector<PortEntry> ports;
  FlashJob job;
  Win32Ticks ticks;
  Win32SerialPort port;
  DialogOutput output;
  // A run goes on: the button is its Cancel. The button's own text, and
  // the waiting time last shown while no device answers.
  bool running = false;
  char button_text[64] = {};
  uint32_t run_start = 0;
  uint32_t waited_shown = 0;
};

// The button starts a run, or during one stops it.
void set_running(Flasher& f, bool running) {
  f.running = running;
  SetDlgItemTextA(f.dialog, kButtonId, running ? "Cancel" : f.button_text);
}

void end_run(Flasher& f) {
  KillTimer(f.dialog, kTimerId);
  f.job.port = nullptr;
  f.port.close();
  set_running(f, false);
}

// Stopping while the image goes out leaves an incomplete firmware: asked
// first (the run goes on while the question is open).
void on_cancel_pressed(Flasher& f) {
  const JobState s = f.job.state;
  const bool sending =
      s == JobState::AwaitProgramAck || s == JobState::AwaitVerifyReply || s == JobState::AwaitResetAck;
  if (sending) {
    std::fprintf(stderr, "question: Stop the update?\n");
    std::fflush(stderr);
    const int answer = MessageBoxA(f.dialog,
                                   "The image is on its way to the QRT9. Stopped now, the QRT9 holds an incomplete "
                                   "firmware and starts only its boot loader until an update runs to its end.\n\n"
                                   "Stop the update?",
                                   "Stop the update?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != IDYES || !f.running) return;
  }
  end_run(f);
  f.output.log("CANCELLED by the user\n");
  f.output.show_status("Cancelled");
}

[[noreturn]] void fatal_error(HWND owner, const char* message) {
  // Read before anything else, since later calls may overwrite it. A code of 0 leaves out both the
  // number and the system text.
  DWORD code = GetLastError();
  std::string system_text;
  if (code != 0) {
    char buffer[kFatalTextLimit + 1] = {};
    // On failure n is 0 and the system text stays empty. The message's own insert marks are left
    // alone, as no arguments are passed for them.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                             sizeof buffer, nullptr);
    system_text.assign(buffer, n);
  }
  std::string text = fatal_error_text(message, code, system_text);
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  // The owner may be null or already destroyed; the box then stands without one.
  MessageBoxA(owner && IsWindow(owner) ? owner : nullptr, text.c_str(), "Terminate Program",
              MB_OK | MB_ICONEXCLAMATION);
  Beep(200, 1000);
  ExitProcess(1);
}

// The port whose path the port list shows as chosen: the selected entry, or
// text typed into its edit field when that names a listed port. The list is
// sorted by text, so its positions say nothing about port numbers.
const PortEntry* chosen_port(const Flasher& f) {
  HWND list = GetDlgItem(f.dialog, kPortListId);
  char text[kMaxPortPathLength + 1] = {};
  LRESULT selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (selected != CB_ERR) {
    // CB_GETLBTEXT takes no buffer size, so the length is checked first. text holds 256 characters
    // and the terminator.
    LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length == CB_ERR || length > static_cast<LRESULT>(kMaxPortPathLength)) return nullptr;
    SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  } else {
    GetWindowTextA(list, text, sizeof text);
  }
  // The result points into f.ports, which run fills once before its message loop, so it stays
  // valid.
  return find_port(f.ports, text);
}

void on_update_pressed(Flasher& f) {
  if (f.running) {
    on_cancel_pressed(f);
    return;
  }
  const PortEntry* entry = chosen_port(f);
  if (entry == nullptr) {
    f.output.show_status(f.ports.empty() ? "No COM port found: connect the QRT9, restart" : "Choose a COM port");
    return;
  }
  f.job.baud_rate = kBaudRate;
  f.job.port_path = entry->path;
  KillTimer(f.dialog, kTimerId);
  f.job.port = nullptr;
  f.port.close();
  f.output.log(format_text(" . Opening serial port %s at %ld baud\n", f.job.port_path.c_str(),
                           static_cast<long>(f.job.baud_rate)));
  if (!f.port.open(f.job.port_path)) {
    fatal_error(f.dialog, "Unable to open serial port. In use already, or not present");
  }
  configure_port(f.port.handle(), f.job.baud_rate, kReadIntervalMs);
  f.job.port = &f.port;
  f.job.state = JobState::Start;
  f.output.show_status("Contacting Device...");
  f.run_start = f.ticks.now_ms();
  f.waited_shown = 0;
  set_running(f, true);
  SetTimer(f.dialog, kTimerId, kTickMs, nullptr);
}

void on_timer(Flasher& f) {
  SetTimer(f.dialog, kTimerId, kParkedMs, nullptr);
  step_job(f.job);
  SetTimer(f.dialog, kTimerId, kTickMs, nullptr);
  if (f.job.state == JobState::Complete) {
    end_run(f);
    Beep(2000, 100);
    f.output.show_status("Programming Completed");
  } else if (reset_unconfirmed(f.job)) {
    // The image is verified; only the instrument's reset went unconfirmed.
    end_run(f);
    Beep(2000, 100);
    f.output.show_status(kResetUnconfirmedText);
  } else if (f.job.state == JobState::Failed) {
    end_run(f);  // the status says FAILED
  } else if (f.job.state == JobState::AwaitLink) {
    // No device answers yet: the time spent waiting, once a second.
    const uint32_t waited = (f.ticks.now_ms() - f.run_start) / 1000;
    if (waited != f.waited_shown) {
      f.waited_shown = waited;
      f.output.show_status(format_text("Establishing Link... (%u s; Cancel stops)", waited));
    }
  }
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for messages that arrive while CreateDialogA runs, because run stores the pointer
  // afterwards; WM_COMMAND and WM_TIMER then get the default handling.
  auto* f = reinterpret_cast<Flasher*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (f && LOWORD(wparam) == kButtonId) {
        on_update_pressed(*f);
        return 0;
      }
      break;
    case WM_TIMER:
      if (f && wparam == kTimerId) {
        on_timer(*f);
        return 0;
      }
      break;
    // The 0 comes back as wParam of the last message and becomes run's exit code.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// A port that another program holds fails here and is not listed. The stream is closed at once,
// since on_update_pressed opens the chosen port unshared.
bool can_open_as_stream(const std::string& path) {
  FILE* stream = std::fopen(path.c_str(), "r");
  if (stream == nullptr) return false;
  std::fclose(stream);
  return true;
}

void load_image_resource(Flasher& f, HINSTANCE instance) {
  HRSRC found = FindResourceA(instance, "BINFILE", MAKEINTRESOURCEA(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  DWORD length = found ? SizeofResource(instance, found) : 0;
  // A null from an earlier lookup carries through to this one test. Resource bytes belong to the
  // module and are not freed.
  if (bytes == nullptr || length == 0) fatal_error(f.dialog, "The firmware image is missing from this program");
  load_image(f.job, static_cast<const uint8_t*>(bytes), length, QRT9_EDITION_BASE);
}

int run(HINSTANCE instance, int show_command) {
  Flasher f;
  WNDCLASSA window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = window_procedure;
  window_class.cbWndExtra = kWindowExtraBytes;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassA(&window_class)) fatal_error(nullptr, "Unabled to register window class");

  f.dialog = CreateDialogA(instance, kClassName, nullptr, nullptr);
  if (f.dialog == nullptr) fatal_error(nullptr, "Could not create dialog");
  SetWindowLongPtrA(f.dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&f));
  f.output.dialog = f.dialog;
  ShowWindow(f.dialog, show_command);

  f.output.log(format_text("Running on windows version: %x\n", kReportedWindowsVersion));
#if QRT9_EDITION_DEMO
  f.output.log("This build carries a demo image, not an instrument build\n");
#endif
  f.ports = scan_com_ports(can_open_as_stream);
  HWND list = GetDlgItem(f.dialog, kPortListId);
  for (const auto& p : f.ports) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.path.c_str()));
  SendMessageA(list, CB_SETCURSEL, 0, 0);
  GetDlgItemTextA(f.dialog, kButtonId, f.button_text, sizeof f.button_text);
  f.output.show_status(" - Idle - ");

  f.job.port = nullptr;
  f.job.buffer_capacity = kBufferCapacity;
  f.job.frame.assign(kBufferCapacity, 0);
  f.job.device_address = kDeviceAddress;
  f.job.ticks = &f.ticks;
  f.job.output = &f.output;
  load_image_resource(f, instance);
  f.output.log(format_text("\nFlash Image Base %#x\n", f.job.base_address));
  f.output.log(format_text("Flash Image Size %#x bytes\n", static_cast<unsigned>(f.job.image_size)));

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (!IsWindow(f.dialog) || !IsDialogMessageA(f.dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace
}  // namespace updater

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  return updater::run(instance, show_command);
}
