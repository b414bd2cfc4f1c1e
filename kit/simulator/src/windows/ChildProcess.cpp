/*
 * Starts programs with their output sent to a log file and waits for whichever ends first. The
 * command line is built by quoting each argument, and the process handle travels as an integer in
 * ChildProcess from startChild to waitForAnyChild, which closes it.
 */
#include "kit/ChildProcess.h"

#include <windows.h>

#include "kit/Utf16.h"

namespace kit {

namespace {
// One argument quoted as CommandLineToArgvW reads it back.
std::wstring quoteArgument(const std::wstring& a)
{
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes act as escapes only before a quote, so the run held back is doubled there
        // and one more escapes the quote itself: one backslash before a quote becomes three.
        if (c == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        backslashes = 0;
        out += c;
    }
    // A trailing run is doubled so that it cannot escape the closing quote.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}
}  // namespace

std::string ownProgramPath(const char* argv0)
{
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(sizeof buffer / sizeof buffer[0]));
    // A result equal to the buffer size means the path was cut short, so argv0 is used instead.
    if (n > 0 && n < sizeof buffer / sizeof buffer[0]) return toUtf8(buffer, int(n));
    return argv0 ? argv0 : "";
}

bool startChild(const std::vector<std::string>& args, const std::string& logPath, ChildProcess& child,
                std::string& error)
{
    std::wstring commandLine;
    for (const std::string& a : args) commandLine += (commandLine.empty() ? L"" : L" ") + quoteArgument(toUtf16(a));
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    HANDLE log = CreateFileW(toUtf16(logPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        error = "cannot write " + logPath;
        return false;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = log;
    startup.hStdError = log;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(toUtf16(args[0]).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // A started child holds its own inherited copy, so this one is closed either way.
    CloseHandle(log);
    if (!started) {
        error = "cannot start " + args[0] + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    CloseHandle(process.hThread);
    child.handle = reinterpret_cast<long long>(process.hProcess);
    return true;
}

// Returns the index of the ended child, or -1 for an empty list, one above the system's limit or a
// failed wait. The handle at that index is closed, so the caller must drop the entry before
// waiting again.
int waitForAnyChild(const std::vector<ChildProcess>& running, int& exitCode)
{
    exitCode = -1;
    if (running.empty() || running.size() > MAXIMUM_WAIT_OBJECTS) return -1;
    std::vector<HANDLE> handles;
    for (const ChildProcess& c : running) handles.push_back(reinterpret_cast<HANDLE>(c.handle));
    const DWORD r = WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE, INFINITE);
    if (r >= WAIT_OBJECT_0 + handles.size()) return -1;
    const int index = int(r - WAIT_OBJECT_0);
    DWORD code = 0;
    if (GetExitCodeProcess(handles[size_t(index)], &code)) exitCode = int(code);
    CloseHandle(handles[size_t(index)]);
    return index;
}

}  // namespace kit
