// The release executable where no WebView2 can be loaded: it must say so plainly and end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "child_process.h"

namespace quantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kRuntime[] = L"Microsoft Edge WebView2 Runtime";
constexpr wchar_t kDownload[] = L"https://developer.microsoft.com/microsoft-edge/webview2/";

// The message box's own text, not its caption or button.
std::wstring message_text(HWND box) {
  std::wstring text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) -> BOOL {
        if (class_name(child) == L"Static") *reinterpret_cast<std::wstring*>(found) += window_text(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

std::wstring widened(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

struct Setting {
  const char* name;
  const wchar_t* loader;  // copied beside quantrel.exe, if any
  const char* detail;     // what the stderr line says went wrong
};

// quantrel.exe in a folder of its own, so the machine's runtime, if any, stays out of reach.
class MissingRuntime : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quantrel-alone-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(QUANTREL_EXE, folder_ / "quantrel.exe");
    if (GetParam().loader != nullptr) fs::copy_file(GetParam().loader, folder_ / "WebView2Loader.dll");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
};

TEST_P(MissingRuntime, SaysWhatIsMissingAndWhereToGetItThenEnds) {
  ChildProcess app{(folder_ / "quantrel.exe").wstring(), true};
  ASSERT_TRUE(app.started());

  const HWND box = app.wait_for_window(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(window_text(box), L"Quantrel");
  const std::wstring text = message_text(box);
  EXPECT_NE(text.find(kRuntime), std::wstring::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(kDownload), std::wstring::npos);

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  const auto exit_code = app.wait_for_exit();
  ASSERT_TRUE(exit_code.has_value()) << "still running after the message box was closed";
  EXPECT_NE(*exit_code, 0u);

  const std::string err = app.stderr_text();
  // One line, ended the C runtime's way ("\r\n" in text mode).
  ASSERT_TRUE(err.ends_with('\n')) << err;
  EXPECT_EQ(err.substr(0, err.find_last_not_of("\r\n") + 1).find('\n'), std::string::npos) << err;
  EXPECT_NE(widened(err).find(kRuntime), std::wstring::npos) << err;
  EXPECT_NE(widened(err).find(kDownload), std::wstring::npos) << err;
  EXPECT_NE(err.find(GetParam().detail), std::string::npos) << err;
  EXPECT_TRUE(children_of(app.id()).empty()) << "a process was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MissingRuntime,
    ::testing::Values(Setting{"NoLoaderBesideIt", nullptr, "WebView2Loader.dll is not beside quantrel.exe"},
                      Setting{"LoaderFindsNoRuntime", QUANTREL_LOADER_WITHOUT_RUNTIME, "the loader found none"}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace quantrel::testing
