#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win/com_ptr.h"

namespace quantrel::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// Reads a string the runtime returns through an out-parameter it allocated, as in
// `read_string(args, &Args::get_Uri)`; empty when it returns none.
template <typename Object, typename Getter>
std::string read_string(Object* object, Getter getter) {
  LPWSTR returned = nullptr;
  (object->*getter)(&returned);
  const CoTaskPtr<wchar_t> owned{returned};
  return owned ? narrow(owned.get()) : std::string{};
}

}  // namespace quantrel::win
