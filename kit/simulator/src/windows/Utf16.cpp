/*
 * Converts text between UTF-8 and UTF-16 with two calls to the Windows API each way: the first
 * measures, the second fills a string of that size. Empty input or a failed measurement gives an
 * empty string.
 */
#include "kit/Utf16.h"

#include <windows.h>

namespace kit {

std::wstring toUtf16(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string toUtf8(const wchar_t* utf16, int length)
{
    // A negative length means that utf16 ends with a null character.
    if (length < 0) length = int(wcslen(utf16));
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, length, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, utf16, length, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace kit
