#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quantrel::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
// Takes over a string the runtime allocated with CoTaskMemAlloc.
std::string narrow_and_free(LPWSTR owned);

}  // namespace quantrel::win
