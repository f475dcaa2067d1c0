#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantrel::testing {

// A program started for a test. The destructor ends it if it still runs, so a failed test
// leaves nothing behind.
class ChildProcess {
 public:
  // With capture_stderr, the child's stderr goes to a pipe read by stderr_text().
  ChildProcess(const std::wstring& program, bool capture_stderr);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const { return info_.hProcess != nullptr; }
  [[nodiscard]] DWORD id() const { return info_.dwProcessId; }

  // The first visible top-level window of this process with the class, while the process runs.
  HWND wait_for_window(std::wstring_view window_class);
  // The exit code, or nothing if the process still runs after a generous wait.
  std::optional<DWORD> wait_for_exit();
  // Everything written to stderr; call after the process has ended.
  std::string stderr_text();

 private:
  PROCESS_INFORMATION info_{};
  HANDLE stderr_read_ = nullptr;
};

std::wstring window_text(HWND window);
std::wstring class_name(HWND window);
std::vector<HWND> windows_of_process(DWORD process_id);
// Processes whose parent is this one.
std::vector<DWORD> children_of(DWORD process_id);

}  // namespace quantrel::testing
