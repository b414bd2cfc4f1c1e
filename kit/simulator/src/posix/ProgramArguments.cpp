/*
 * Copies the arguments into owned strings and builds a null-terminated pointer array over them,
 * with a null argument stored as an empty string.
 */
#include "kit/ProgramArguments.h"

namespace kit {

ProgramArguments::ProgramArguments(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i) strings_.emplace_back(argv[i] ? argv[i] : "");
    // Comes after the last string is added, because growing strings_ could move the characters.
    setPointers();
}

ProgramArguments::~ProgramArguments() = default;

void ProgramArguments::setPointers()
{
    pointers_.clear();
    for (const std::string& s : strings_) pointers_.push_back(s.c_str());
    pointers_.push_back(nullptr);
}

}  // namespace kit
