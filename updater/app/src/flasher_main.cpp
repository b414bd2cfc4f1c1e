/*
 * Leads from the command line to the exit code. Help, version and the port list are answered
 * first, before the image is looked at. Then the image is chosen and checked, and only an accepted
 * or forced one reaches one of the four ways to run: station, several ports, single port or
 * dialog. A refused image therefore ends the program before an update run has begun.
 */
#include <cstdio>

#include "updater/command_line_run.h"
#include "updater/edition.h"
#include "updater/flash_session.h"
#include "updater/flasher_options.h"
#include "updater/image.h"
#include "updater/image_check.h"
#include "updater/station_run.h"
#include "updater/parallel_run.h"
#include "updater/port_list.h"
#include "updater/update_dialog.h"

namespace updater {
namespace {

// The ports go to standard output as path, tab and description, the notes to standard error, so a
// script can read the list. Finding no port still returns 0.
int list_ports(const Edition& edition) {
  PortScan scan = classify_ports(enumerate_serial_ports(), probe_port);
  for (const auto& p : scan.usable) std::printf("%s\t%s\n", p.path.c_str(), p.description.c_str());
  for (const auto& p : scan.denied) std::printf("%s\t%s (no permission)\n", p.path.c_str(), p.description.c_str());
  if (scan.usable.empty() && scan.denied.empty()) {
    std::fprintf(stderr, "%s: no serial ports found; is the QRT9 plugged in?\n", edition.program);
  }
  std::string hint = port_permission_hint(scan);
  if (!hint.empty()) std::fputs(hint.c_str(), stderr);
  return 0;
}

}  // namespace

// The buffering of standard output has to be set before anything is written to it, so that call
// stays first.
int flasher_main(const Edition& edition, int argc, char** argv) {
  // The log is read while the run goes on (often from a file): a line at a
  // time.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  FlasherOptions options;
  std::string error;
  if (!parse_flasher_options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "%s: %s (try --help)\n", edition.program, error.c_str());
    return kExitUsage;
  }
  // Help wins over version, and version over the port list. A command line that does not parse has
  // failed already, even with --help in it.
  if (options.help) {
    std::fputs(flasher_usage(edition).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(flasher_version(edition).c_str(), stdout);
    return 0;
  }
  if (options.list_ports) return list_ports(edition);

  std::vector<uint8_t> image(edition.image, edition.image + edition.image_length);
  if (!options.image_path.empty()) {
    // Replaces the built-in bytes copied above; the checks below then treat both kinds of image
    // alike.
    if (!read_image_file(options.image_path, &image, &error)) {
      std::fprintf(stderr, "%s: %s. Nothing was sent.\n", edition.program, error.c_str());
      return kExitUsage;
    }
  }
  const std::string problem =
      image_problem(image.data(), image.size(), edition.base_address, edition.area_bytes, edition.area_name);
  if (!problem.empty()) {
    const std::string name = options.image_path.empty() ? "the built-in image" : options.image_path;
    // --force overrides the other checks but never an empty image, as there would be nothing to
    // send.
    if (!options.force || image.empty()) {
      std::fprintf(stderr, "%s: refused %s: %s. Nothing was sent%s.\n", edition.program, name.c_str(), problem.c_str(),
                   image.empty() ? "" : " (--force sends it anyway)");
      return kExitUsage;
    }
    std::fprintf(stderr, "%s: warning: --force: sending %s although %s\n", edition.program, name.c_str(),
                 problem.c_str());
  }
  if (!options.image_path.empty()) {
    // Printed with --quiet too.
    std::fprintf(stderr, "%s: warning: sending %s (%zu bytes) instead of the built-in image\n", edition.program,
                 options.image_path.c_str(), image.size());
  }
  // Tested first, because a station with several ports or a log folder would also count as
  // production below.
  if (options.station) return run_station(edition, options, image, options.image_path);
  // A single port with --json or --log-dir goes this way too, as the summary and the log per port
  // are made there; a single port with --log goes to run_command_line.
  const bool production = options.ports.size() > 1 || options.json || !options.log_dir.empty();
  if (production) return run_parallel(edition, options, image, options.image_path);
  if (!options.ports.empty()) return run_command_line(edition, options, image, options.image_path);
  return run_update_dialog(edition, options, image, options.image_path, argc, argv);
}

}  // namespace updater
