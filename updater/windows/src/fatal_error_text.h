#pragma once
#include <string>

namespace updater {

constexpr size_t kFatalTextLimit = 1000;

// The text of the fatal-error box: the message, and when `error_code` is not
// zero its number and the system's text for it, cut so that the whole text
// stays within 1,000 characters and always ends with the abort notice.
std::string fatal_error_text(const std::string& message, unsigned long error_code, const std::string& system_text);

}  // namespace updater
