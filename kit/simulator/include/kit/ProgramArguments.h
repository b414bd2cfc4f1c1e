#pragma once
// The program's command line as UTF-8 strings, whatever the platform gives
// main(): on Windows the command line is read again as UTF-16 and split by
// the Windows rules, so that no character outside the 8-bit code page is
// lost. A Windows program without a console (started from the desktop) also
// gets its messages shown: what it writes to standard error, and the text of
// --help, appear in a message box when it ends.
#include <string>
#include <vector>

namespace kit {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ~ProgramArguments();
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return int(pointers_.size()) - 1; }
    // argv-style: count() strings and a null pointer.
    const char* const* values() const { return pointers_.data(); }

private:
    void setPointers();

    std::vector<std::string> strings_;
    std::vector<const char*> pointers_;
};

}  // namespace kit
