// Arbitrary strings and numbers through the writer. Input: one byte for the
// buffer size and precision, eight bytes of a double, the rest is the text.
// Quoted text must read back unchanged, Base64 and hex must decode to the
// bytes, numbers must read back close, and no write may pass its buffer.

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFormat.h"
#include "JsonQuery.h"
#include "JsonScan.h"

namespace {

int32_t append(const char* text, int32_t length, void* user)
{
    static_cast<std::string*>(user)->append(text, static_cast<size_t>(length));
    return length;
}

std::string format(const char* directives, ...)
{
    std::string out;
    va_list arguments;
    va_start(arguments, directives);
    const int32_t total = json_format(append, &out, directives, arguments);
    va_end(arguments);
    FUZZ_CHECK(total == static_cast<int32_t>(out.size()));
    return out;
}

int base64_value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string decode_base64(const std::string& quoted)
{
    FUZZ_CHECK(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"');
    const std::string body = quoted.substr(1, quoted.size() - 2);
    FUZZ_CHECK(body.size() % 4 == 0);
    std::string bytes;
    for (size_t i = 0; i < body.size(); i += 4) {
        uint32_t group = 0;
        int pads = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = body[i + k];
            if (c == '=') {
                FUZZ_CHECK(i + 4 == body.size() && k >= 2);
                ++pads;
                group <<= 6;
            } else {
                FUZZ_CHECK(pads == 0 && base64_value(c) >= 0);
                group = (group << 6) | static_cast<uint32_t>(base64_value(c));
            }
        }
        bytes.push_back(static_cast<char>(group >> 16));
        if (pads < 2) bytes.push_back(static_cast<char>(group >> 8));
        if (pads < 1) bytes.push_back(static_cast<char>(group));
    }
    return bytes;
}

void check_real(double value, int precision)
{
    const std::string text = format("%.*g", precision, value);
    FUZZ_CHECK(!text.empty() && text.size() <= 40);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "nan");
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value > 0 ? "inf" : "-inf"));
        return;
    }
    // Our own number reader takes the whole text.
    const char* end = nullptr;
    json_parse_number(text.c_str(), &end);
    FUZZ_CHECK(end == text.c_str() + text.size());
    const double back = std::strtod(text.c_str(), nullptr);
    if (value == 0.0) {
        FUZZ_CHECK(back == 0.0);
        return;
    }
    if (std::isinf(back) || std::fabs(value) < 1e-300) {
        return;  // rounded past the largest value, or deep in the subnormals
    }
    FUZZ_CHECK(std::signbit(back) == std::signbit(value));
    // Fixed form below 1 keeps `precision` places after the point, so its
    // relative error may reach a tenth; a single digit may be off by half.
    const double allowed = precision <= 1 ? 0.5 : 0.11;
    FUZZ_CHECK(std::fabs(back / value - 1.0) <= allowed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9 || size > 4096) {
        return 0;
    }
    const int selector = data[0];
    double number = 0.0;
    std::memcpy(&number, data + 1, sizeof number);
    const char* bytes = reinterpret_cast<const char*>(data + 9);
    const auto length = static_cast<int32_t>(size - 9);
    const std::string text(bytes, static_cast<size_t>(length));
    const bool has_zero = std::memchr(bytes, 0, static_cast<size_t>(length)) != nullptr;

    // Quoted text reads back unchanged.
    const std::string quoted = format("%.*Q", length, bytes);
    const int32_t quoted_length = static_cast<int32_t>(quoted.size());
    if (has_zero) {
        FUZZ_CHECK(json_scan(quoted.data(), quoted_length, nullptr, nullptr) == kJsonInvalid);
    } else {
        FUZZ_CHECK(json_scan(quoted.data(), quoted_length, nullptr, nullptr) == quoted_length);
        std::vector<char> back(static_cast<size_t>(length) + 1);
        FUZZ_CHECK(json_read_string(quoted.data(), quoted_length, "$", back.data(), length + 1) == length);
        FUZZ_CHECK(std::memcmp(back.data(), bytes, static_cast<size_t>(length)) == 0);
        // As a member of a request, it is found again under its key.
        const std::string request = format("{%Q:%Q, %Q:%.*Q}\n", "method", "config.set", "pass", length, bytes);
        std::vector<char> pass(static_cast<size_t>(length) + 1);
        FUZZ_CHECK(json_read_string(request.data(), static_cast<int32_t>(request.size()), "$.pass", pass.data(),
                                    length + 1) == length);
    }

    // Base64 and hex decode to the bytes.
    FUZZ_CHECK(decode_base64(format("%V", length, bytes)) == text);
    const std::string hex = format("%H", length, bytes);
    FUZZ_CHECK(hex.size() == static_cast<size_t>(2 * length + 2));
    for (int32_t i = 0; i < length; ++i) {
        FUZZ_CHECK(std::strtoul(hex.substr(static_cast<size_t>(1 + 2 * i), 2).c_str(), nullptr, 16) ==
                   static_cast<unsigned char>(bytes[i]));
    }

    // A buffer of exactly the given size holds the cut text, terminated.
    const int32_t buffer_size = 1 + selector % 64;
    std::vector<char> buffer(static_cast<size_t>(buffer_size));
    const int32_t stored = json_format_to_buffer(buffer.data(), buffer_size, "%.*Q%.*s", length, bytes, length, bytes);
    const std::string full = quoted + text;
    const int32_t expected = std::min<int32_t>(static_cast<int32_t>(full.size()), buffer_size - 1);
    FUZZ_CHECK(stored == expected && buffer[static_cast<size_t>(stored)] == '\0');
    FUZZ_CHECK(std::memcmp(buffer.data(), full.data(), static_cast<size_t>(stored)) == 0);

    // Integers read back.
    int32_t integer = 0;
    std::memcpy(&integer, data + 1, sizeof integer);
    FUZZ_CHECK(std::strtoll(format("%d", integer).c_str(), nullptr, 10) == integer);
    FUZZ_CHECK(std::strtoull(format("%u", static_cast<unsigned>(integer)).c_str(), nullptr, 10) ==
               static_cast<uint32_t>(integer));

    check_real(number, selector % 20);
    check_real(number, 6);
    return 0;
}
