#include "updater/port_run.h"

#include "updater/protocol.h"
#include "updater/text_format.h"

namespace updater {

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

int worse_exit_code(int a, int b) { return exit_code_severity(b) > exit_code_severity(a) ? b : a; }

PortOutcome run_port(FlashSession& session, uint32_t timeout_ms, const std::atomic<bool>& interrupted,
                     const std::function<void(const FlashJob&, uint32_t program_ms)>& on_step) {
  PortOutcome outcome;
  TickSource& ticks = session.ticks();
  const uint32_t started = ticks.now_ms();
  uint32_t last_progress = started;
  uint32_t program_start = 0;
  bool programming = false;
  JobState last_state = session.job().state;
  int32_t last_offset = session.job().offset;
  // A write that waits for the device ends on an interrupt or the timeout,
  // as the steps do.
  session.set_cancel([&] {
    return interrupted.load() || (timeout_ms > 0 && ticks.now_ms() - last_progress > timeout_ms);
  });
  session.start();
  for (;;) {
    session.step();
    const FlashJob& job = session.job();
    const uint32_t now = ticks.now_ms();
    if (job.state != last_state || job.offset != last_offset) {
      last_progress = now;
      last_state = job.state;
      last_offset = job.offset;
    }
    if (job.state == JobState::AwaitProgramAck && !programming) {
      programming = true;
      program_start = now;
    }
    outcome.bytes = job.offset;
    if (job.state == JobState::Complete) {
      outcome.code = kExitCompleted;
      outcome.message = "Programming Completed";
    } else if (reset_unconfirmed(job)) {
      outcome.code = kExitResetUnconfirmed;
      outcome.message = kResetUnconfirmedText;
    } else if (job.state == JobState::Failed) {
      outcome.code = kExitVerifyFailed;
      outcome.message = "FAILED: the CRC of the instrument's flash does not match the image. Run the update again.";
    } else if (timeout_ms > 0 && now - last_progress > timeout_ms) {
      outcome.code = kExitTimeout;
      outcome.message = format_text(
          "Timed out: no progress for %g s (state %s). Is the QRT9 connected, and was it switched off and on "
          "after the start?",
          timeout_ms / 1000.0, state_name(job.state));
    } else if (interrupted.load()) {
      outcome.code = kExitInterrupted;
      outcome.message = "Interrupted: the update did not finish.";
    } else {
      if (on_step) on_step(job, programming ? now - program_start : 0);
      ticks.sleep_ms(10);
      continue;
    }
    outcome.seconds = (now - started) / 1000.0;
    session.set_cancel({});
    session.close_port();
    return outcome;
  }
}

std::string progress_text(const FlashJob& job, uint32_t program_ms, int width) {
  if (job.state != JobState::AwaitProgramAck || job.image_size <= 0) return "";
  int done = static_cast<int>(int64_t{job.offset} * width / job.image_size);
  std::string bar(static_cast<size_t>(done), '#');
  bar.resize(static_cast<size_t>(width), '.');
  double rate = program_ms > 0 ? job.offset * 1000.0 / program_ms : 0;
  std::string left = "--:--";
  if (rate > 0) {
    int s = static_cast<int>((job.image_size - job.offset) / rate + 0.5);
    left = format_text("%d:%02d", s / 60, s % 60);
  }
  return format_text("[%s] chunk %d/%d  %d/%d bytes  %.1f KiB/s  %s left", bar.c_str(),
                     job.offset / kChunkLength + 1, job.image_size / kChunkLength, job.offset, job.image_size,
                     rate / 1024.0, left.c_str());
}

}  // namespace updater
