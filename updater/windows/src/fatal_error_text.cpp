/*
 * Composes the fatal-error text, reserving space for the closing notice before anything else is
 * measured.
 */
#include "fatal_error_text.h"

#include "updater/text_format.h"

namespace updater {

std::string fatal_error_text(const std::string& message, unsigned long error_code, const std::string& system_text) {
  static const std::string kTail = "\n\n The program will now abort\n\n\n";
  const size_t room = kFatalTextLimit - kTail.size();
  std::string text = "\n\nAn Error has occurred as follows:\n";
  text += format_text("          %s\n", message.c_str());
  if (error_code != 0) {
    text += format_text("Error number %ld reported\n", static_cast<long>(error_code));
    // Without this test, a message already past the room (1000 - 32 = 968) would make the unsigned
    // subtraction wrap.
    if (text.size() < room) text += system_text.substr(0, room - text.size());
  }
  if (text.size() > room) text.resize(room);
  return text + kTail;
}

}  // namespace updater
