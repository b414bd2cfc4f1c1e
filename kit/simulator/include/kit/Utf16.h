#pragma once
// UTF-8 <-> UTF-16 for the Windows API (built on Windows only).
#include <string>

namespace kit {

std::wstring toUtf16(const std::string& utf8);
std::string toUtf8(const wchar_t* utf16, int length = -1);

}  // namespace kit
