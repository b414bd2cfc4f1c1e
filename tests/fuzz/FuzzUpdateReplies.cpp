// The update tool's run against a boot loader that answers from the fuzzer's
// bytes, on a fake clock. The boot loader keeps a flash of its own: each
// read of the port takes one byte that says what comes back: silence, an
// acknowledgement (with or without storing the chunk), the CRC of its flash
// (true or made up), arbitrary bytes, a reply with a bit flipped, or a jump of
// the clock (across its wrap too). Whatever comes, the run never reaches
// "verified" or "complete" unless the CRC the device reported is that of the
// padded image, every chunk was acknowledged, and no frame is longer than the
// buffer.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "updater/crc16.h"
#include "updater/flash_job.h"
#include "updater/frames.h"
#include "updater/image.h"
#include "updater/protocol.h"

namespace {

constexpr uint32_t flash_base = 0x08000000u;
constexpr uint32_t flash_size = 0x20000u;  // both bases with three chunks above them

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class Clock : public updater::TickSource {
public:
    uint32_t now = 0xFFFF0000u;  // close to the wrap of the count
    uint32_t now_ms() override { return now; }
    void sleep_ms(uint32_t ms) override { now += ms; }
};

class Silent : public updater::JobOutput {
public:
    void show_status(const std::string& text) override { FUZZ_CHECK(!text.empty()); }
    void log(const std::string&) override {}
    void flush_log() override {}
};

// A boot loader whose answers the fuzzer chooses.
class Device : public updater::SerialPort {
public:
    Device(Bytes& input, Clock& clock) : input_(input), clock_(clock), flash_(flash_size, 0xFF) {}

    int write(const uint8_t* data, int length) override
    {
        last_.assign(data, data + length);
        return length;
    }

    int read(uint8_t* buffer, int capacity) override
    {
        if (input_.empty()) return silence();
        const uint8_t op = input_.next();
        std::vector<uint8_t> reply;
        switch (op % 8) {
        case 0: return silence();
        case 1:
            store();
            reply = ack();
            break;                     // acknowledged and stored
        case 2: reply = ack(); break;  // acknowledged, lost
        case 3: reply = crc_reply(flash_crc()); break;
        case 4: reply = crc_reply(uint16_t(input_.next() << 8 | input_.next())); break;
        case 5: {
            const int n = input_.next() % 40;
            for (int i = 0; i < n; ++i) reply.push_back(input_.next());
            break;
        }
        case 6:
            reply = op & 8 ? crc_reply(flash_crc()) : ack();
            if (!reply.empty()) reply[input_.next() % reply.size()] ^= uint8_t(1u << (input_.next() % 8));
            break;
        case 7: {
            uint32_t jump = 0;
            for (int i = 0; i < 4; ++i) jump = jump << 8 | input_.next();
            clock_.now += jump;
            return silence();
        }
        }
        const int n = std::min<int>(capacity, int(reply.size()));
        std::copy(reply.begin(), reply.begin() + n, buffer);
        clock_.now += updater::kReadIntervalMs;
        return n;
    }

    void purge() override {}
    void flush() override {}

private:
    int silence()
    {
        clock_.now += updater::kReadTotalMs;
        return 0;
    }

    uint8_t sub() const { return last_.size() > 2 ? last_[2] : 0; }

    std::vector<uint8_t> with_crc(std::vector<uint8_t> bytes)
    {
        bytes.resize(bytes.size() + 2);
        updater::append_crc(bytes.data(), int(bytes.size()) - 2);
        return bytes;
    }

    std::vector<uint8_t> ack()
    {
        std::vector<uint8_t> bytes{updater::kDeviceAddress, updater::kFunctionCode, sub()};
        for (size_t i = 3; i < 9 && i < last_.size(); ++i) bytes.push_back(last_[i]);
        return with_crc(bytes);
    }

    // A program request: address (big-endian) at 3, length at 7, data at 9.
    void store()
    {
        if (sub() != updater::kSubProgram || last_.size() < 11) return;
        const uint32_t address = updater::read_be32(&last_[3]);
        const size_t count = last_.size() - 11;
        if (address < flash_base || address - flash_base + count > flash_size) return;
        std::copy(last_.begin() + 9, last_.begin() + 9 + long(count), flash_.begin() + (address - flash_base));
    }

    // The CRC of the range that the last CRC query asked for.
    uint16_t flash_crc() const
    {
        if (sub() != updater::kSubCrcQuery || last_.size() < 11) return 0xFFFF;
        const uint32_t start = updater::read_be32(&last_[3]);
        const uint32_t count = updater::read_be32(&last_[7]);
        if (start < flash_base || start - flash_base > flash_size || count > flash_size - (start - flash_base)) {
            return 0xFFFF;
        }
        return updater::crc16_modbus(flash_.data() + (start - flash_base), count);
    }

    std::vector<uint8_t> crc_reply(uint16_t crc)
    {
        std::vector<uint8_t> bytes{updater::kDeviceAddress, updater::kFunctionCode, sub()};
        for (size_t i = 3; i < 11; ++i) bytes.push_back(i < last_.size() ? last_[i] : 0);
        bytes.push_back(uint8_t(crc >> 8));
        bytes.push_back(uint8_t(crc & 0xFF));
        return with_crc(bytes);
    }

    Bytes& input_;
    Clock& clock_;
    std::vector<uint8_t> flash_;
    std::vector<uint8_t> last_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    // The image: one chunk or, when the third byte says so, its length from
    // the first two bytes (up to three chunks); its bytes a pattern of the
    // third, at one of the two editions' bases.
    const size_t length = data[2] & 2 ? 1 + (size_t(data[0]) << 8 | data[1]) % 40000 : 1 + data[1];
    std::vector<uint8_t> image(length);
    for (size_t i = 0; i < length; ++i) image[i] = uint8_t(i * 31 + data[2]);
    const uint32_t base = data[2] & 1 ? 0x08008000u : 0x08000000u;
    // The padded image as the device must hold it, worked out here.
    std::vector<uint8_t> padded = image;
    padded.resize((length + updater::kChunkLength - 1) / updater::kChunkLength * updater::kChunkLength, 0);
    const uint16_t expected_crc = updater::crc16_modbus(padded.data(), padded.size());

    Bytes input(data + 3, size - 3);
    Clock clock;
    Device device(input, clock);
    Silent output;
    updater::FlashJob job;
    FUZZ_CHECK(updater::load_image(job, image.data(), image.size(), base));
    FUZZ_CHECK(job.image == padded);
    job.port = &device;
    job.ticks = &clock;
    job.output = &output;
    job.state = updater::JobState::Start;

    int quiet_steps = 0;
    for (int step = 0; step < 20000 && quiet_steps < 50; ++step) {
        updater::step_job(job);
        if (input.empty()) ++quiet_steps;
        FUZZ_CHECK(job.frame_length >= 0 && uint32_t(job.frame_length) <= job.buffer_capacity);
        FUZZ_CHECK(job.offset >= 0 && job.offset <= job.image_size);
        if (job.state == updater::JobState::AwaitResetAck || job.state == updater::JobState::Complete) {
            FUZZ_CHECK(job.device_crc == expected_crc);
            FUZZ_CHECK(job.offset == job.image_size);
        }
        if (job.state == updater::JobState::Failed || job.state == updater::JobState::Complete) break;
        if (updater::reset_unconfirmed(job)) break;
    }
    return 0;
}
