/*
 * Drives one flash session from start to outcome and words its progress for people and for
 * programs. run_port steps the session until it completes, fails, stalls or is interrupted, and
 * calls on_step after each step that does not end the run. The progress functions only read a
 * FlashJob, so such a callback can use them at any step. The exit code functions rank outcomes so
 * that several runs can be summed up in one code.
 */
#include "updater/port_run.h"

#include <algorithm>

#include "updater/protocol.h"
#include "updater/text_format.h"

namespace updater {

// The rank is separate from the numeric code. A code not named here ranks worst, so it is not
// hidden by a known one.
int exit_code_severity(int code) {
  switch (code) {
    case kExitCompleted: return 0;
    case kExitResetUnconfirmed: return 1;
    case kExitTimeout: return 2;
    case kExitVerifyFailed: return 3;
    case kExitUsage: return 4;
    case kExitInterrupted: return 5;
    default: return 6;
  }
}

// On a tie the first code stays, so folding over a list keeps the earliest of equally bad codes.
int worse_exit_code(int a, int b) { return exit_code_severity(b) > exit_code_severity(a) ? b : a; }

// The port must be open already. The session is closed on return, whatever the outcome, while
// outcome.bytes and outcome.device_crc keep the values of the last step.
PortOutcome run_port(FlashSession& session, uint32_t timeout_ms, const std::atomic<bool>& interrupted,
                     const std::function<void(FlashSession&, uint32_t program_ms)>& on_step) {
  PortOutcome outcome;
  TickSource& ticks = session.ticks();
  const uint32_t started = ticks.now_ms();
  outcome.start = std::time(nullptr);
  // The timeout counts from the last progress, not from the start, so a long run that keeps moving
  // does not time out.
  uint32_t last_progress = started;
  uint32_t program_start = 0;
  bool programming = false;
  JobState last_state = session.job().state;
  int32_t last_offset = session.job().offset;
  // A write that waits for the device ends on an interrupt or the timeout,
  // as the steps do.
  session.set_cancel(
      [&] { return interrupted.load() || (timeout_ms > 0 && ticks.now_ms() - last_progress > timeout_ms); });
  session.start();
  for (;;) {
    session.step();
    const FlashJob& job = session.job();
    const uint32_t now = ticks.now_ms();
    // Retries alone do not count as progress, so a device that is contacted again and again
    // without an answer still runs into the timeout.
    if (job.state != last_state || job.offset != last_offset) {
      last_progress = now;
      last_state = job.state;
      last_offset = job.offset;
    }
    if (job.state == JobState::AwaitProgramAck && !programming) {
      programming = true;
      // The rate is measured from here, which leaves out the time spent waiting for the user to
      // switch the unit on.
      program_start = now;
    } else if (job.state == JobState::AwaitLink) {
      programming = false;  // started again after a lost port
    }
    outcome.bytes = job.offset;
    outcome.retries = session.retries();
    outcome.device_crc = job.device_crc;
    const uint32_t retries = session.retries();
    const char* plural = retries == 1 ? "retry" : "retries";
    // The end states are tested before the timeout and the interrupt, so a run that completes in
    // the same step as Ctrl+C is still reported as completed.
    if (job.state == JobState::Complete) {
      outcome.code = kExitCompleted;
      outcome.message = format_text("Programming Completed (%u %s)", retries, plural);
    } else if (reset_unconfirmed(job)) {
      outcome.code = kExitResetUnconfirmed;
      outcome.message = kResetUnconfirmedText;
    } else if (job.state == JobState::Failed) {
      outcome.code = kExitVerifyFailed;
      outcome.message = format_text(
          "FAILED: the CRC of the instrument's flash (%#06x) does not match the image's. Run the update again.",
          static_cast<unsigned>(job.device_crc));
    } else if (timeout_ms > 0 && now - last_progress > timeout_ms) {
      outcome.code = kExitTimeout;
      if (session.port_lost()) {
        outcome.message = format_text("Timed out: the port %s went away %u s ago and did not come back.",
                                      job.port_path.c_str(), session.lost_seconds());
      } else {
        outcome.message = format_text(
            "Timed out: no progress for %g s (state %s, %u %s). Is the QRT9 connected, and was it switched off "
            "and on after the start?",
            timeout_ms / 1000.0, state_name(job.state), retries, plural);
      }
    } else if (interrupted.load()) {
      outcome.code = kExitInterrupted;
      outcome.message = "Interrupted: the update did not finish.";
    } else {
      // The step that ends the run is not passed to on_step; the caller learns of it from the
      // outcome.
      if (on_step) on_step(session, programming ? now - program_start : 0);
      ticks.sleep_ms(10);
      continue;
    }
    outcome.seconds = (now - started) / 1000.0;
    outcome.end = std::time(nullptr);
    // The cancel function refers to local variables of this call. The session lives on, so it must
    // let go of the function before they vanish.
    session.set_cancel({});
    session.close_port();
    return outcome;
  }
}

int progress_percent(const FlashJob& job) {
  if (job.image_size <= 0) return 0;
  // 32-bit arithmetic would overflow in the product from 21,474,837 bytes on. The division rounds
  // down, so 100 appears only when the whole image is acknowledged.
  return static_cast<int>(int64_t{job.offset} * 100 / job.image_size);
}

std::string progress_line(const FlashJob& job, uint32_t program_ms, int columns) {
  if (job.state != JobState::AwaitProgramAck || job.image_size <= 0 || columns < 2) return "";
  // The last column stays free so that the cursor does not wrap to the next line.
  const int room = columns - 1;
  const int percent = progress_percent(job);
  // The chunk under way, counted from 1: with offset 0 it is chunk 1.
  const int chunk = job.offset / kChunkLength + 1;
  const int chunks = job.image_size / kChunkLength;
  if (columns < 40) {
    std::string text = format_text("%d%%", percent);
    std::string more = format_text("%s chunk %d/%d", text.c_str(), chunk, chunks);
    if (static_cast<int>(more.size()) <= room) text = more;
    return text.substr(0, static_cast<size_t>(room));
  }
  // The average since programming began, in bytes per second. 100,000 bytes in 4000 ms give
  // 25,000; with 150,000 bytes to go, 6 s are left, shown as "0:06". A rate of 0 means not known
  // yet and leaves "--:--".
  const double rate = program_ms > 0 ? job.offset * 1000.0 / program_ms : 0;
  std::string left = "--:--";
  if (rate > 0) {
    int s = static_cast<int>((job.image_size - job.offset) / rate + 0.5);
    left = format_text("%d:%02d", s / 60, s % 60);
  }
  const std::string retries =
      job.retries > 0 ? format_text("  %u retr%s", job.retries, job.retries == 1 ? "y" : "ies") : "";
  // The fields after the bar, from the fullest to the barest.
  const std::string tails[] = {
      format_text(" %3d%%  chunk %d/%d  %.0f KiB/s  %s left%s", percent, chunk, chunks, rate / 1024.0, left.c_str(),
                  retries.c_str()),
      format_text(" %3d%%  %.0f KiB/s  %s left%s", percent, rate / 1024.0, left.c_str(), retries.c_str()),
      format_text(" %3d%% %.0fKiB/s %s left", percent, rate / 1024.0, left.c_str()),
  };
  for (const auto& tail : tails) {
    // The bar gets what the tail and its two brackets leave, at most 40 cells. With room 65, a
    // tail of 60 leaves 3 cells, too few, so the next shorter one is tried; a tail of 50 leaves
    // 13.
    const int bar = std::min(40, room - static_cast<int>(tail.size()) - 2);
    if (bar < 8) continue;
    // At 40 %, 13 cells give 5 marks and 8 dots.
    const int done = percent * bar / 100;
    std::string cells(static_cast<size_t>(done), '#');
    cells.resize(static_cast<size_t>(bar), '.');
    return "[" + cells + "]" + tail;
  }
  // Reached when even the shortest tail leaves less than 8 cells for the bar.
  return format_text("%d%% chunk %d/%d", percent, chunk, chunks).substr(0, static_cast<size_t>(room));
}

const char* stage_word(const FlashJob& job, bool port_lost) {
  // A lost port hides the job's state, which still names the stage that was broken off.
  if (port_lost) return "port lost";
  switch (job.state) {
    case JobState::Start:
    case JobState::Contact:
    case JobState::AwaitLink: return "contacting";
    case JobState::AwaitProgramAck: return "programming";
    case JobState::AwaitVerifyReply: return "verifying";
    case JobState::AwaitResetAck: return "resetting";
    case JobState::Failed: return "failed";
    case JobState::Complete: return "completed";
  }
  return "?";
}

std::string progress_json(const std::string& port, const FlashJob& job, bool port_lost, uint32_t retries) {
  // One object per line. The stage needs no escaping because stage_word returns fixed plain words,
  // but the port name can hold any character.
  return format_text("{\"port\":%s,\"stage\":\"%s\",\"bytes\":%d,\"total\":%d,\"retries\":%u}\n",
                     json_string(port).c_str(), stage_word(job, port_lost), job.offset, job.image_size, retries);
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += format_text("\\u%04x", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace updater
