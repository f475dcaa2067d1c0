/*
 * Starts a test's program as a child process and waits on it with bounded polls. Helpers find a
 * process's top-level windows, read their class and title, and list a process's children. A
 * ChildProcess owns the process and thread handles from CreateProcessW and, when stderr is
 * captured, the read end of a pipe. started() reports whether creation succeeded, and the other
 * members expect it did; the destructor terminates a child that still runs.
 */
#include "child_process.h"

#include <tlhelp32.h>

#include <iterator>

namespace quantrel::testing {

namespace {

// Waits for hangs, not for speed: a slow machine only makes the test slower.
constexpr DWORD kPatienceMs = 60'000;
// Step between window searches, so wait_for_window makes at most 60000 / 100 = 600 rounds.
constexpr DWORD kPollMs = 100;

}  // namespace

ChildProcess::ChildProcess(const std::wstring& program, bool capture_stderr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  HANDLE stderr_write = nullptr;
  if (capture_stderr) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    // On pipe failure info_ stays zeroed, so started() reads false.
    if (!CreatePipe(&stderr_read_, &stderr_write, &inheritable, 0)) return;
    // Only the write end is inherited by the child; the read end stays with this process.
    SetHandleInformation(stderr_read_, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    // STARTF_USESTDHANDLES replaces all three handles, so stdin and stdout are passed on as this
    // process has them.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = stderr_write;
  }
  // The program path is quoted as the command line's first argument, so a path with spaces stays
  // one argument.
  std::wstring command_line = L"\"" + program + L"\"";
  // Handles are inherited only when stderr is captured, which the pipe's write end needs.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, capture_stderr, 0, nullptr, nullptr,
                      &startup, &info_)) {
    // A failed start leaves info_ zeroed, so started() reads false and the destructor closes
    // nothing.
    info_ = {};
  }
  // This process's copy of the write end is closed, so reads in stderr_text reach end of file once
  // the child's copy closes.
  if (stderr_write != nullptr) CloseHandle(stderr_write);
}

ChildProcess::~ChildProcess() {
  if (info_.hProcess != nullptr) {
    // A zero-length wait tells a running child (WAIT_TIMEOUT) from one that has ended. Only a
    // running one is terminated, with exit code 99, and then waited on before its handles close.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 99);
      WaitForSingleObject(info_.hProcess, kPatienceMs);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
  if (stderr_read_ != nullptr) CloseHandle(stderr_read_);
}

HWND ChildProcess::wait_for_window(std::wstring_view window_class) {
  for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
    for (HWND window : windows_of_process(id())) {
      // Hidden windows and windows of other classes are skipped.
      if (IsWindowVisible(window) && class_name(window) == window_class) return window;
    }
    // The wait doubles as the poll delay and returns early when the process ends, after which no
    // window can come, so nullptr is returned.
    if (WaitForSingleObject(info_.hProcess, kPollMs) != WAIT_TIMEOUT) return nullptr;
  }
  return nullptr;
}

std::optional<DWORD> ChildProcess::wait_for_exit() {
  // A timeout or failed wait gives nullopt, telling a hang apart from an exit code.
  if (WaitForSingleObject(info_.hProcess, kPatienceMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

std::string ChildProcess::stderr_text() {
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  // Reads until ReadFile fails or reads nothing, which for a pipe happens once every write end is
  // closed; while the child still runs, this blocks.
  while (stderr_read_ != nullptr && ReadFile(stderr_read_, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    text.append(buffer, read);
  }
  return text;
}

std::wstring window_text(HWND window) {
  wchar_t text[1024]{};
  // Longer text is cut to 1023 characters plus the terminator.
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return text;
}

std::wstring class_name(HWND window) {
  wchar_t name[256]{};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

std::vector<HWND> windows_of_process(DWORD process_id) {
  struct Search {
    DWORD process_id;
    std::vector<HWND> found;
  } search{process_id, {}};
  EnumWindows(
      [](HWND window, LPARAM state) -> BOOL {
        // The LPARAM carries the Search passed below, so the callback can both filter and collect.
        auto& s = *reinterpret_cast<Search*>(state);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.process_id) s.found.push_back(window);
        // Returning TRUE keeps the enumeration going over every top-level window.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<DWORD> children_of(DWORD process_id) {
  std::vector<DWORD> children;
  // A snapshot of all processes, whose entries are matched on their parent id.
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return children;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID == process_id) children.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return children;
}

}  // namespace quantrel::testing
