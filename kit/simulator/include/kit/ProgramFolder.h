#pragma once
// The folder of the running program, with a trailing separator ("" when it
// cannot be told): where its resources are found.
#include <string>

namespace kit {

// `argv0` is the program's first argument, used where the system cannot say.
std::string programFolder(const std::string& argv0);

}  // namespace kit
