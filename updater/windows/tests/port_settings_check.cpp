// The Win32 line settings and timeouts of the update protocol, checked from
// two opposite starting points (every bit clear, every bit set) so that both
// a field left alone and a field set wrongly show. Runs under Wine; prints
// one line per failed check and the closing count.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "win32_serial_port.h"

namespace {

// One row of the DCB table in main: a label for the failure line, a reader for one member, and the
// value that member must hold after apply_line_settings.
struct Check {
  const char* name;
  // A function rather than a member pointer, because many DCB members are bit-fields and C++
  // cannot form a pointer to those.
  std::function<unsigned long(const DCB&)> field;
  long expected;  // -1: keeps its starting value
};

int failures = 0;
int passes = 0;

// Counts the check and prints only on failure, so one bad field doesn't stop the rest. The start
// text names the starting state, which tells the two passes apart in the output.
void expect(bool ok, const char* what, const char* start, unsigned long got, long expected) {
  if (ok) {
    ++passes;
    return;
  }
  ++failures;
  std::printf("FAIL %s (from %s): got %lu, expected %ld\n", what, start, got, expected);
}

}  // namespace

int main() {
  // Rows with -1 guard members the settings must leave untouched. The character members go through
  // unsigned char so that a 0xFF byte reads as 255 and not as a sign-extended 4294967295.
  const Check checks[] = {
      {"BaudRate", [](const DCB& d) { return d.BaudRate; }, 921600},
      {"ByteSize", [](const DCB& d) { return d.ByteSize; }, 8},
      {"Parity", [](const DCB& d) { return d.Parity; }, EVENPARITY},
      {"StopBits", [](const DCB& d) { return d.StopBits; }, ONESTOPBIT},
      {"fBinary", [](const DCB& d) { return d.fBinary; }, 1},
      {"fParity", [](const DCB& d) { return d.fParity; }, 0},
      {"fOutxCtsFlow", [](const DCB& d) { return d.fOutxCtsFlow; }, 0},
      {"fOutxDsrFlow", [](const DCB& d) { return d.fOutxDsrFlow; }, 0},
      {"fDtrControl", [](const DCB& d) { return d.fDtrControl; }, DTR_CONTROL_DISABLE},
      {"fRtsControl", [](const DCB& d) { return d.fRtsControl; }, RTS_CONTROL_DISABLE},
      {"fDsrSensitivity", [](const DCB& d) { return d.fDsrSensitivity; }, 0},
      {"fOutX", [](const DCB& d) { return d.fOutX; }, 0},
      {"fInX", [](const DCB& d) { return d.fInX; }, 0},
      {"fTXContinueOnXoff", [](const DCB& d) { return d.fTXContinueOnXoff; }, 1},
      {"fErrorChar", [](const DCB& d) { return d.fErrorChar; }, 0},
      {"fNull", [](const DCB& d) { return d.fNull; }, 0},
      {"fAbortOnError", [](const DCB& d) { return d.fAbortOnError; }, 0},
      {"XonLim", [](const DCB& d) { return d.XonLim; }, -1},
      {"XoffLim", [](const DCB& d) { return d.XoffLim; }, -1},
      {"XonChar", [](const DCB& d) { return static_cast<unsigned char>(d.XonChar); }, -1},
      {"ErrorChar", [](const DCB& d) { return static_cast<unsigned char>(d.ErrorChar); }, -1},
      {"EofChar", [](const DCB& d) { return static_cast<unsigned char>(d.EofChar); }, -1},
      {"EvtChar", [](const DCB& d) { return static_cast<unsigned char>(d.EvtChar); }, -1},
      {"fDummy2", [](const DCB& d) { return d.fDummy2; }, -1},
  };
  // Each fill exposes what the other hides: an fParity never written would still read 0 from clear
  // memory but 1 from set memory, while an unwritten fBinary shows only in the clear pass.
  for (int fill : {0x00, 0xFF}) {
    const char* start = fill ? "all bits set" : "all bits clear";
    DCB before;
    std::memset(&before, fill, sizeof before);
    // The call changes only this copy; before stays as filled, as the reference for the -1 rows.
    DCB after = before;
    updater::apply_line_settings(after, 921600);
    for (const auto& c : checks) {
      // For XonLim, -1 becomes 0 in the first pass and 65535 in the second.
      long expected = c.expected >= 0 ? c.expected : static_cast<long>(c.field(before));
      expect(c.field(after) == static_cast<unsigned long>(expected), c.name, start, c.field(after), expected);
    }

    COMMTIMEOUTS t;
    std::memset(&t, fill, sizeof t);
    updater::apply_timeouts(t, 20);
    // Unlike in the table above, -1 has no special meaning here: a row's expected value is
    // compared as it stands, converted to DWORD.
    const struct {
      const char* name;
      DWORD got;
      long expected;
    } timeouts[] = {{"ReadIntervalTimeout", t.ReadIntervalTimeout, 20},
                    {"ReadTotalTimeoutMultiplier", t.ReadTotalTimeoutMultiplier, 0},
                    {"ReadTotalTimeoutConstant", t.ReadTotalTimeoutConstant, 100},
                    {"WriteTotalTimeoutMultiplier", t.WriteTotalTimeoutMultiplier, 0},
                    {"WriteTotalTimeoutConstant", t.WriteTotalTimeoutConstant, 0}};
    for (const auto& c : timeouts) expect(c.got == static_cast<DWORD>(c.expected), c.name, start, c.got, c.expected);
  }

  // A handle that is no port: nothing can be read, so -1.
  HANDLE not_a_port = GetStdHandle(STD_INPUT_HANDLE);
  int result = updater::configure_port(not_a_port, 921600, 20);
  expect(result == -1, "configure_port on a handle that is no port", "a console handle",
         static_cast<unsigned long>(result), -1);

  // A full run makes 59 checks: 24 line settings and 5 timeouts for each of two fills, plus the
  // handle check.
  std::printf("%d passed, %d failed\n", passes, failures);
  return failures == 0 ? 0 : 1;
}
