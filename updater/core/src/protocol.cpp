/*
 * Drives an update as a state machine: make contact, program chunk by chunk, compare CRCs, reset.
 * Entering a waiting state sends its request and restarts the reply clock; each later step checks
 * that clock, reads once and either stays, sends again or moves on. Requests and replies share the
 * job's one frame buffer, so a read overwrites the request and a resend has to build it anew by
 * entering the same state again.
 */
#include "updater/protocol.h"

#include <algorithm>

#include "updater/crc16.h"
#include "updater/frames.h"
#include "updater/text_format.h"

namespace updater {
namespace {

void log(FlashJob& job, const std::string& text) {
  if (job.output) job.output->log(text);
}

void flush_log(FlashJob& job) {
  if (job.output) job.output->flush_log();
}

void status(FlashJob& job, const std::string& text) {
  if (job.output) job.output->show_status(text);
}

uint32_t elapsed_ms(FlashJob& job) {
  // A start of 0xFFFFFFF0 and a count of 0x10 give 32 ms.
  return job.ticks->now_ms() - job.start_tick;  // unsigned: wrap-safe
}

void send_frame(FlashJob& job) {
  if (job.port) job.port->write(job.frame.data(), job.frame_length);
}

// Reads one run of bytes into the frame buffer; a missing port reads as
// nothing.
void read_frame(FlashJob& job) {
  job.frame_length = 0;
  if (job.port) {
    int n = job.port->read(job.frame.data(), static_cast<int>(job.buffer_capacity));
    job.frame_length = std::max(n, 0);
  }
}

std::string chunk_text(const FlashJob& job) {
  // Numbered from 1: offset 32768 in a 65536-byte image reads as chunk 3/4.
  return format_text("chunk %d/%d at %#x", job.offset / kChunkLength + 1, job.image_size / kChunkLength,
                     job.base_address + static_cast<uint32_t>(job.offset));
}

// A request goes out again: counted, logged and shown.
void note_retry(FlashJob& job, const std::string& what) {
  ++job.retries;
  log(job, format_text("RETRY %u: %s; sending it again\n", job.retries, what.c_str()));
  status(job, format_text("retry %u: %s", job.retries, what.c_str()));
}

// True when the frame holds bytes that are no valid reply (line noise or a
// reply cut short). The rest of that reply is read away, so that the line
// is quiet before the request goes out again.
bool corrupt_reply(FlashJob& job) {
  // One to three bytes count as no reply, not as a corrupt one, so they lead to a resend only
  // through the timeout.
  if (job.frame_length < kMinReplyLength || frame_is_valid_reply(job)) return false;
  uint8_t scratch[256];
  // At most 50 reads, or 12800 bytes, so a line that never falls silent cannot hold up the step
  // for good.
  for (int i = 0; i < 50 && job.port && job.port->read(scratch, sizeof scratch) > 0; ++i) {
  }
  if (job.port) job.port->purge();
  return true;
}

void step_await_link(FlashJob& job) {
  // Contact attempts are not counted as retries. The read below still runs after a resend and can
  // pick up the answer in the same step.
  if (elapsed_ms(job) > job.reply_timeout_ms) enter_state(job, JobState::AwaitLink);
  read_frame(job);
  if (job.frame_length > 0) {
    std::string line = "RX:";
    for (int i = 0; i < job.frame_length; ++i) line += format_text(" %02x", job.frame[i]);
    log(job, line + "\n");
  }
  // Any valid reply proves the link; the CRC value it may carry is not looked at.
  if (!frame_is_valid_reply(job)) return;
  log(job, "REMOTE DEVICE LINK ESTABLISHED\n");
  job.reply_timeout_ms = kReplyTimeoutMs;
  // Late answers to earlier contact requests must go, or one of them would pass for the
  // acknowledgement of the first chunk.
  if (job.port) {
    job.port->purge();
    job.port->flush();
  }
  enter_state(job, JobState::AwaitProgramAck);
}

void step_await_program_ack(FlashJob& job) {
  // Offset and chunk length move only on an acknowledgement, so entering the state again sends the
  // same chunk.
  if (elapsed_ms(job) > job.reply_timeout_ms) {
    note_retry(job, format_text("no reply to %s within %u s", chunk_text(job).c_str(), job.reply_timeout_ms / 1000));
    log(job, "TIMEOUT\n");
    enter_state(job, JobState::AwaitProgramAck);
  }
  read_frame(job);
  if (corrupt_reply(job)) {
    // Ends the log line that the program request left open.
    log(job, "\n");
    note_retry(job, "corrupt reply to " + chunk_text(job));
    enter_state(job, JobState::AwaitProgramAck);
    return;
  }
  if (!frame_is_valid_reply(job)) return;
  log(job, "- OK\n");
  flush_log(job);
  // Advance by the length just acknowledged before the next one is worked out. With a 32768-byte
  // image the first acknowledgement gives offset 16384 and a second chunk; the next gives 32768
  // and starts the verify.
  job.offset += job.chunk_length;
  if (job.offset < job.image_size) {
    job.chunk_length = std::min(job.chunk_length, job.image_size - job.offset);
    enter_state(job, JobState::AwaitProgramAck);
  } else {
    enter_state(job, JobState::AwaitVerifyReply);
  }
}

void step_await_verify_reply(FlashJob& job) {
  if (elapsed_ms(job) > job.reply_timeout_ms) {
    note_retry(job, format_text("no reply to the verify request within %u s", job.reply_timeout_ms / 1000));
    enter_state(job, JobState::AwaitVerifyReply);
  }
  read_frame(job);
  // A damaged reply triggers a new request at once instead of after the 10 s timeout.
  if (corrupt_reply(job)) {
    note_retry(job, "corrupt reply to the verify request");
    enter_state(job, JobState::AwaitVerifyReply);
    return;
  }
  if (!frame_is_valid_reply(job)) return;
  if (job.frame_length < kVerifyReplyMinLength) {
    // Bytes 11 and 12 are missing, so it carries no device CRC: waiting on
    // (and resending after the timeout) is the only safe answer.
    log(job, format_text("Verify reply of %d bytes carries no device CRC; ignored\n", job.frame_length));
    return;
  }
  // High byte first, unlike the frame trailer: 0x12 0x34 gives 0x1234. The result lies in 0 to
  // 65535, so it cannot be mistaken for the -1 that means no reply yet.
  unsigned remote = job.frame[11] * 256u + job.frame[12];
  job.device_crc = static_cast<int32_t>(remote);
  // Covers the zero padding as well, because the verify request asks for the same padded length.
  unsigned local = crc16_modbus(job.image.data(), static_cast<size_t>(job.image_size));
  log(job, format_text("Remote CRC %#x\n", remote));
  log(job, format_text("Local  CRC %#x\n", local));
  if (remote == local) {
    log(job, "CRCs match\n");
    status(job, "Program Verified OK");
    // Set here and not in enter_state, which runs again for each resend and would keep restarting
    // the 5 s confirmation limit.
    job.reset_since_tick = job.ticks->now_ms();
    enter_state(job, JobState::AwaitResetAck);
  } else {
    log(job, "CRC FAIL\n");
    status(job, "FAILED");
    job.state = JobState::Failed;
  }
}

void step_await_reset_ack(FlashJob& job) {
  // Uses its own 100 ms limit, since reply_timeout_ms stands at 10 s by now. A corrupt reply gets
  // no special handling here: it is dropped and the next timeout sends the request again.
  if (elapsed_ms(job) > kResetResendMs) {
    note_retry(job, "no reply to the reset request");
    enter_state(job, JobState::AwaitResetAck);
  }
  read_frame(job);
  if (!frame_is_valid_reply(job)) return;
  log(job, format_text("frame length %4d bytes received & OK\n", job.frame_length));
  status(job, "Programming Completed OK");
  job.state = JobState::Complete;
}

}  // namespace

void enter_state(FlashJob& job, JobState state) {
  job.state = state;
  uint8_t* out = job.frame.data();
  switch (state) {
    case JobState::Contact:
      job.chunk_length = kChunkLength;
      job.offset = 0;
      job.reply_timeout_ms = kLinkTimeoutMs;
      break;
    case JobState::AwaitLink:
      // Taken before the wait below, so that wait uses up the 100 ms link timeout: a step that
      // comes any later sends a new query before it reads.
      job.start_tick = job.ticks->now_ms();
      log(job, "CONTACTING...\n");
      job.frame_length = build_crc_query(out, job.device_address, job.base_address, 4);
      send_frame(job);
      job.ticks->sleep_ms(kContactWaitMs);
      break;
    case JobState::AwaitProgramAck: {
      job.start_tick = job.ticks->now_ms();
      uint32_t address = job.base_address + static_cast<uint32_t>(job.offset);
      log(job, format_text("PROG ADDR %#x, LEN %#x, FROM %#x...", address, static_cast<unsigned>(job.chunk_length),
                           static_cast<unsigned>(job.offset)));
      // Flushed before the write, which blocks until all bytes are out, so the log already shows
      // the address being programmed.
      flush_log(job);
      status(job, format_text("programming %#x", address));
      job.frame_length =
          build_program_request(out, job.device_address, address, job.image.data() + job.offset, job.chunk_length);
      send_frame(job);
      log(job, " - SENT - ");
      flush_log(job);
      break;
    }
    case JobState::AwaitVerifyReply:
      job.start_tick = job.ticks->now_ms();
      log(job, format_text("Verifying address %#x, image size %#x bytes\n", job.base_address,
                           static_cast<unsigned>(job.image_size)));
      status(job, "Verifying...");
      job.frame_length =
          build_crc_query(out, job.device_address, job.base_address, static_cast<uint32_t>(job.image_size));
      send_frame(job);
      log(job, format_text("frame length %4d bytes sent\n", kCrcQueryLength));
      break;
    case JobState::AwaitResetAck:
      job.start_tick = job.ticks->now_ms();
      log(job, "Resetting target\n");
      status(job, "Resetting target...");
      job.frame_length = build_reset_request(out, job.device_address);
      send_frame(job);
      log(job, format_text("frame length %4d bytes sent\n", kResetLength));
      break;
    case JobState::Complete: status(job, "Programming Completed OK"); break;
    default: break;
  }
}

// Each call handles the state it finds on entry, so Start only resets the run and the first
// request goes out on the next call.
void step_job(FlashJob& job) {
  switch (job.state) {
    case JobState::Start:
      job.chunk_length = kChunkLength;
      job.offset = 0;
      job.reply_timeout_ms = kLinkTimeoutMs;
      // The retry count and device CRC are cleared only here, so the results of a finished run
      // stay readable until the next Start.
      job.retries = 0;
      job.device_crc = -1;
      job.state = JobState::Contact;
      break;
    case JobState::Contact:
      status(job, "Establishing Link...");
      enter_state(job, JobState::AwaitLink);
      break;
    case JobState::AwaitLink: step_await_link(job); break;
    case JobState::AwaitProgramAck: step_await_program_ack(job); break;
    case JobState::AwaitVerifyReply: step_await_verify_reply(job); break;
    case JobState::AwaitResetAck: step_await_reset_ack(job); break;
    // Final states: nothing more happens until the application sets Start again.
    case JobState::Failed:
    case JobState::Complete: break;
  }
}

bool reset_unconfirmed(const FlashJob& job) {
  // The state is tested first because reset_since_tick has no meaning before the image is
  // verified. Exactly 5000 ms is still within the limit; 5001 ms is not. The job itself is left
  // unchanged.
  return job.state == JobState::AwaitResetAck && job.ticks->now_ms() - job.reset_since_tick > kResetConfirmMs;
}

const char* state_name(JobState state) {
  switch (state) {
    case JobState::Start: return "Start";
    case JobState::Contact: return "Contact";
    case JobState::AwaitLink: return "AwaitLink";
    case JobState::AwaitProgramAck: return "AwaitProgramAck";
    case JobState::AwaitVerifyReply: return "AwaitVerifyReply";
    case JobState::Failed: return "Failed";
    case JobState::AwaitResetAck: return "AwaitResetAck";
    case JobState::Complete: return "Complete";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace updater
