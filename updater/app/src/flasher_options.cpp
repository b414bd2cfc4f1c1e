/*
 * Turns the command line into FlasherOptions and builds the help and version texts. One pass over
 * the arguments checks each value as it is read; the rules between options come after the loop,
 * since options may stand in any order. The first problem ends the parsing with a message in
 * *error and false, and the options may then be partly filled. Paths are only stored: no file or
 * port is opened here.
 */
#include "updater/flasher_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "updater/flash_job.h"
#include "updater/text_format.h"

namespace updater {

// Writes only the fields of options that were given, so *o must come in with its defaults. Ports
// add up when repeated; for --image, --log, --log-dir, --records and --timeout the last one wins.
bool parse_flasher_options(int argc, char** argv, FlasherOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inline_value = false;
    size_t eq = arg.find('=');
    // Only long options are split, at the first equals sign: "--image=a=b.bin" gives "--image" and
    // "a=b.bin". "-q=1" stays whole and ends as an unknown option.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_value = true;
    }
    // Gets the value from behind the equals sign or from the next argument. It captures i by
    // reference, so the loop skips the argument used up here. That argument is taken as it stands,
    // even when it begins with a dash.
    auto take = [&](const char* what) {
      if (!inline_value) {
        if (i + 1 >= argc) {
          *error = arg + " needs " + what;
          return false;
        }
        value = argv[++i];
      }
      // Catches "--image=" as well as an empty argument, so the branches below can rely on a value
      // that is not empty.
      if (value.empty()) {
        *error = arg + " needs " + what;
        return false;
      }
      return true;
    };
    // For switches: refuses "--quiet=1" instead of dropping the value silently.
    auto no_value = [&] {
      if (inline_value) *error = arg + " takes no value";
      return !inline_value;
    };
    if (arg == "--port") {
      if (!take("a serial port path")) return false;
      for (const auto& p : o->ports) {
        // Paths are compared as text, so two names for the same device count as two ports.
        if (p == value) {
          *error = "--port " + value + " is given twice";
          return false;
        }
      }
      o->ports.push_back(value);
    } else if (arg == "--image") {
      if (!take("a file")) return false;
      o->image_path = value;
    } else if (arg == "--log") {
      if (!take("a file")) return false;
      o->log_path = value;
    } else if (arg == "--log-dir") {
      if (!take("a folder")) return false;
      o->log_dir = value;
    } else if (arg == "--json") {
      if (!no_value()) return false;
      o->json = true;
    } else if (arg == "--add-port") {
      if (!take("a serial port path")) return false;
      o->add_ports.push_back(value);
    } else if (arg == "--timeout") {
      if (!take("a number of seconds")) return false;
      // strtod sets errno on a range error but never clears it, so an old value would look like a
      // failure.
      errno = 0;
      char* end = nullptr;
      double s = std::strtod(value.c_str(), &end);
      // *end catches text after the number, as in "30s"; isfinite catches "nan" and "inf", which
      // strtod accepts. The upper limit is 604800 seconds, seven days.
      if (errno || *end || !std::isfinite(s) || s <= 0 || s > 86400 * 7) {
        *error = "--timeout needs a number of seconds above 0, not \"" + value + "\"";
        return false;
      }
      // A limit below the wait for one reply would end the run before the request could be sent
      // again. With the 10 s the help text names, 9.5 gives 9500 ms and is refused, while 10
      // passes.
      if (s * 1000 < kReplyTimeoutMs) {
        *error = format_text("--timeout %s is shorter than the %u s that one lost reply is waited for before "
                             "the request is sent again: give at least %u",
                             value.c_str(), kReplyTimeoutMs / 1000, kReplyTimeoutMs / 1000);
        return false;
      }
      o->has_timeout = true;
      o->timeout_s = s;
    } else if (arg == "--force") {
      if (!no_value()) return false;
      o->force = true;
    } else if (arg == "--station") {
      if (!no_value()) return false;
      o->station = true;
    } else if (arg == "--records") {
      if (!take("a file")) return false;
      o->records_path = value;
    } else if (arg == "--progress") {
      if (!take("a form (json)")) return false;
      // The form is asked for by name and json is the one accepted.
      if (value != "json") {
        *error = "--progress takes json, not \"" + value + "\"";
        return false;
      }
      o->json_progress = true;
    } else if (arg == "--list-ports") {
      if (!no_value()) return false;
      o->list_ports = true;
    } else if (arg == "--quiet" || arg == "-q") {
      if (!no_value()) return false;
      o->quiet = true;
    } else if (arg == "--verbose" || arg == "-v") {
      if (!no_value()) return false;
      o->verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else {
      *error = "unknown option " + std::string(argv[i]);
      return false;
    }
  }
  // The first match names the option in the message: --quiet --json without a port complains about
  // --quiet. --image, --force, --log and --verbose are not in this chain, so they are accepted
  // without a port. A new option that makes no sense in the dialog belongs here.
  const char* needs_port = o->has_timeout        ? "--timeout"
                           : o->quiet            ? "--quiet"
                           : o->json             ? "--json"
                           : !o->log_dir.empty() ? "--log-dir"
                           : o->station          ? "--station"
                           : o->json_progress    ? "--progress"
                                                 : nullptr;
  if (o->ports.empty() && needs_port) {
    *error = std::string(needs_port) + " only applies with --port";
    return false;
  }
  if (o->quiet && o->verbose) {
    *error = "--quiet and --verbose exclude each other";
    return false;
  }
  // One file cannot keep the protocols of several ports apart; --log-dir gives each port its own.
  if (o->ports.size() > 1 && !o->log_path.empty()) {
    *error = "--log takes one port; with several use --log-dir";
    return false;
  }
  // True when exactly one of the two is given: a station without records or records without a
  // station.
  if (o->station != !o->records_path.empty()) {
    *error = "--station and --records FILE go together";
    return false;
  }
  if (o->station && !o->log_path.empty()) {
    *error = "--station writes one log per unit: use --log-dir, not --log";
    return false;
  }
  // A program reads the JSON line by line, and protocol text in between would break it.
  if (o->json_progress && o->verbose) {
    *error = "--progress json and --verbose both write to standard output; use --log FILE for the protocol log";
    return false;
  }
  // The reader would get progress objects and the summary in one stream.
  if (o->json_progress && o->json) {
    *error = "--progress json and --json both write to standard output";
    return false;
  }
  // Without --port the dialog opens, and it is the one that lists added ports.
  if (!o->ports.empty() && !o->add_ports.empty()) {
    *error = "--add-port only applies to the dialog, not with --port";
    return false;
  }
  return true;
}

// The arguments at the end fill the %s marks in order: program, program, caption. A percent sign
// meant as text would have to be doubled. The limits and exit codes are written out here, so a
// change to them in the code needs a change here as well.
std::string flasher_usage(const Edition& e) {
  return format_text("usage: %s [--port PATH... [--image FILE [--force]] [--timeout SECONDS] [--quiet | --verbose]\n"
                     "          [--log FILE | --log-dir DIR] [--json | --progress json] [--station --records FILE]]\n"
                     "       %s --list-ports | --help | --version\n"
                     "%s: sends its built-in image to a QRT9 over its USB serial port.\n"
                     "Without --port the dialog opens. With --port the update runs without a window:\n"
                     "start it, then switch the QRT9 off and on.\n"
                     "  --port PATH        serial port of the QRT9 (see --list-ports), e.g. /dev/ttyACM0;\n"
                     "                     given several times, those instruments are updated at once\n"
                     "  --image FILE       send FILE instead of the built-in image; it must fit the flash area\n"
                     "                     and start with the vector table of a program for it\n"
                     "  --force            send an image that fails those checks anyway\n"
                     "  --timeout SECONDS  give up when nothing moves on for that long, at least 10\n"
                     "                     (default: wait; a lost reply alone is waited for 10 s)\n"
                     "  --quiet            print only errors and the final result line\n"
                     "  --verbose          also print the protocol log, with the bytes of the replies\n"
                     "  --log FILE         append the protocol log of the run to FILE (in any mode)\n"
                     "  --log-dir DIR      one new log file per run and port in DIR (made if missing)\n"
                     "  --json             print the summary as JSON\n"
                     "  --progress json    one JSON object per line on standard output as the run moves on\n"
                     "  --station          production line: on each port wait for a unit, update it, wait\n"
                     "                     for it to go away, and again with the next one, until Ctrl+C\n"
                     "  --records FILE     station: append one JSON line per unit to FILE\n"
                     "  --add-port PATH    dialog: list PATH too (a port the scan does not find)\n"
                     "  --list-ports       list the serial ports, with their USB descriptions\n"
                     "By default the status lines and a progress bar are shown.\n"
                     "exit codes: 0 completed, 1 verification failed, 2 usage or port error, 3 timeout,\n"
                     "  4 program verified but the reset not confirmed (power-cycle the QRT9), 130 interrupted\n",
                     e.program, e.program, e.caption);
}

// The size is that of the built-in image, even when --image is given too. The address prints
// without leading zeros: 0x08000000 becomes 0x8000000.
std::string flasher_version(const Edition& e) {
  return format_text("%s %s, flash base %#x, image %zu bytes%s\n", e.program, e.version, e.base_address, e.image_length,
                     e.demo_image ? " (demo image)" : "");
}

}  // namespace updater
