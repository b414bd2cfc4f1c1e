#include "kit/ProgramArguments.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/Utf16.h"

namespace kit {

namespace {

// Without a console, standard output and error go to temporary files whose
// text is shown in a message box when the program ends.
struct CapturedOutput {
    std::FILE* out = nullptr;
    std::FILE* err = nullptr;
    bool help = false;  // --help, --version: what the program prints (standard output) is shown too
    wchar_t outPath[MAX_PATH] = {};
    wchar_t errPath[MAX_PATH] = {};
};
CapturedOutput captured;

bool hasStream(DWORD which)
{
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

std::string readBack(std::FILE* f)
{
    std::string text;
    if (!f) return text;
    std::fflush(f);
    std::rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    return text;
}

void showCapturedOutput()
{
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string errors = readBack(captured.err);
    const std::string usage = captured.help ? readBack(captured.out) : std::string();
    const std::string text = errors.empty() ? usage : errors;
    for (std::FILE* f : {captured.out, captured.err}) {
        if (f) std::fclose(f);
    }
    DeleteFileW(captured.outPath);
    DeleteFileW(captured.errPath);
    if (text.empty()) return;
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring title = n ? path : L"";
    const size_t slash = title.find_last_of(L"\\/");
    if (slash != std::wstring::npos) title.erase(0, slash + 1);
    MessageBoxW(nullptr, toUtf16(text).c_str(), title.c_str(),
                MB_OK | (errors.empty() ? MB_ICONINFORMATION : MB_ICONERROR));
}

// A program started from a console writes there; one started from the
// desktop collects its messages for a message box.
void connectOutput()
{
    if (hasStream(STD_OUTPUT_HANDLE) && hasStream(STD_ERROR_HANDLE)) return;  // redirected, or a console program
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!hasStream(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
        if (!hasStream(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
        return;
    }
    wchar_t folder[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"out", 0, captured.outPath) ||
        !GetTempFileNameW(folder, L"err", 0, captured.errPath)) {
        return;
    }
    captured.out = _wfreopen(captured.outPath, L"w+", stdout);
    captured.err = _wfreopen(captured.errPath, L"w+", stderr);
    std::atexit(showCapturedOutput);
}

}  // namespace

ProgramArguments::ProgramArguments(int, char**)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; words && i < count; ++i) strings_.push_back(toUtf8(words[i]));
    if (words) LocalFree(words);
    setPointers();
    for (size_t i = 1; i < strings_.size(); ++i) {
        if (strings_[i] == "--help" || strings_[i] == "-h" || strings_[i] == "--version") captured.help = true;
    }
    connectOutput();
    // Line ends as on every other platform: tree dumps and messages are the same bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

ProgramArguments::~ProgramArguments() = default;

void ProgramArguments::setPointers()
{
    pointers_.clear();
    for (const std::string& s : strings_) pointers_.push_back(s.c_str());
    pointers_.push_back(nullptr);
}

}  // namespace kit
