// Starts the real executable on the X display of the test (Xvfb) and checks its window
// the way a desktop sees it: title, class, size, size limits, icons, drawn page, clean exit,
// one window per profile, the About box, the log, what its web process is started with and
// what happens when it dies, and (through the test build's probe page) refused downloads.
// gtest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../src/platform/gtk/unique_fd.h"
#include "../icon_spots.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* g_app_path = nullptr;
const char* g_drag_source_path = nullptr;
const char* g_probe_path = nullptr;

struct Point {
  int x;
  int y;
};

template <typename Condition>
bool wait_until(std::chrono::milliseconds limit, Condition condition) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return condition();
}

// A child process (the application, with a profile of its own), killed if a test leaves
// it running.
class ChildProcess {
 public:
  // Variables named in drop (such as the session bus address) are left out of its environment,
  // and the "NAME=value" entries of set are put in.
  ChildProcess(const fs::path& profile_root, std::vector<std::string> argv_text,
               const std::vector<std::string_view>& drop = {}, const std::vector<std::string>& set = {}) {
    std::vector<std::string_view> replaced{"XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_STATE_HOME="};
    for (const auto name : drop) replaced.push_back(name);
    for (const auto& entry : set) replaced.push_back(std::string_view{entry}.substr(0, entry.find('=') + 1));
    std::vector<std::string> env_text;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view text{*entry};
      const bool keep =
          std::none_of(replaced.begin(), replaced.end(), [&](auto name) { return text.starts_with(name); });
      if (keep) env_text.emplace_back(text);
    }
    env_text.push_back("XDG_DATA_HOME=" + (profile_root / "data").string());
    env_text.push_back("XDG_CACHE_HOME=" + (profile_root / "cache").string());
    env_text.push_back("XDG_STATE_HOME=" + (profile_root / "state").string());
    env_text.insert(env_text.end(), set.begin(), set.end());
    std::vector<char*> env;
    env.reserve(env_text.size() + 1);
    for (auto& text : env_text) env.push_back(text.data());
    env.push_back(nullptr);
    std::vector<char*> argv;
    argv.reserve(argv_text.size() + 1);
    for (auto& text : argv_text) argv.push_back(text.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) pid_ = -1;
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }
  [[nodiscard]] pid_t pid() const { return pid_; }

  // The exit status once the process has ended within the limit.
  std::optional<int> wait_for_exit(std::chrono::milliseconds limit) {
    std::optional<int> code;
    wait_until(limit, [&] {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
      pid_ = -1;
      code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    });
    return code;
  }

 private:
  pid_t pid_ = -1;
};

// Answers every request with a shell script sent as an attachment, as a hostile frame might.
class AttachmentServer {
 public:
  AttachmentServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (!listener_ || bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_.get(), 4) != 0 ||
        getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread{[this] { serve(); }};
  }
  ~AttachmentServer() {
    shutdown(listener_.get(), SHUT_RDWR);  // ends the accept below
    if (thread_.joinable()) thread_.join();
  }
  AttachmentServer(const AttachmentServer&) = delete;
  AttachmentServer& operator=(const AttachmentServer&) = delete;

  [[nodiscard]] std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string{path};
  }
  [[nodiscard]] int requests() const { return requests_; }

 private:
  void serve() {
    static constexpr std::string_view kAnswer =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=\"x.sh\"\r\n"
        "Content-Length: 20\r\nConnection: close\r\n\r\n#!/bin/sh\necho gone\n";
    for (;;) {
      const quantrel::gtk::UniqueFd connection{accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)};
      if (!connection) return;
      char request[4096];
      if (recv(connection.get(), request, sizeof request, 0) <= 0) continue;
      ++requests_;
      [[maybe_unused]] const auto sent = send(connection.get(), kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
    }
  }

  quantrel::gtk::UniqueFd listener_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::thread thread_;
};

std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Windows of the starting application come and go while the tree is read; an error about
// one that just vanished is expected, and Xlib's default handler would end the test.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Retried: on a loaded machine the virtual server now and then turns one connection away.
    wait_until(5000ms, [&] {
      display_.reset(XOpenDisplay(nullptr));
      return display_ != nullptr;
    });
    ASSERT_NE(display_, nullptr) << "needs an X display: run under xvfb-run";
    XSetErrorHandler(ignore_x_error);
    profile_ = fs::path{::testing::TempDir()} / ("quantrel-window-" + std::to_string(getpid()));
    fs::remove_all(profile_);
    fs::create_directories(profile_ / "cache");
  }
  void TearDown() override { fs::remove_all(profile_); }

  Display* display() { return display_.get(); }

  // The visible toplevel titled "Quantrel" (GTK also keeps an unmapped helper of that name).
  std::optional<Window> find_main_window() { return find_visible_window("Quantrel"); }

  std::optional<Window> find_visible_window(std::string_view title) {
    Window root_return = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display(), DefaultRootWindow(display()), &root_return, &parent, &children, &count)) return {};
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(display(), children[i], &name) && name != nullptr) {
        if (std::string_view{name} == title && XGetWindowAttributes(display(), children[i], &attributes) &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  std::vector<unsigned long> cardinals(Window window, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display(), property, False);
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display(), window, atom, 0, 1 << 16, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
      const auto* longs = reinterpret_cast<const unsigned long*>(data);
      values.assign(longs, longs + count);  // format 32 arrives as longs, sign-extended
      XFree(data);
    }
    return values;
  }

  // Whether the window shows a drawn, dark page. An unpainted window is one flat colour,
  // a blank page flat white and an error page light, while the UI is dark and varied.
  // Every tenth pixel of the window, row by row.
  std::vector<unsigned long> sampled_frame(Window window, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display(), window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int y = 0; y < height; y += 10) {
      for (int x = 0; x < width; x += 10) pixels.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return pixels;
  }

  bool shows_dark_page(Window window, int width, int height) {
    const auto pixels = sampled_frame(window, width, height);
    if (pixels.empty()) return false;
    double brightness = 0;
    for (const unsigned long pixel : pixels) {
      const auto channel = [pixel](int shift) { return static_cast<double>((pixel >> shift) & 0xff); };
      brightness += channel(16) * 0.299 + channel(8) * 0.587 + channel(0) * 0.114;
    }
    const std::set<unsigned long> colours(pixels.begin(), pixels.end());
    return colours.size() >= 16 && brightness / static_cast<double>(pixels.size()) < 80;
  }

  // Whether most of the window has changed since `before`: a new content, not a new card.
  bool mostly_redrawn(Window window, int width, int height, const std::vector<unsigned long>& before) {
    const auto now = sampled_frame(window, width, height);
    if (now.size() != before.size() || now.empty()) return false;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i] ? 1 : 0;
    return changed * 2 > now.size();
  }

  // Starts the application and waits until its UI is drawn.
  std::optional<Window> open_app_window(ChildProcess& app, XWindowAttributes& attributes) {
    std::optional<Window> window;
    if (!app.started() || !wait_until(30s, [&] { return (window = find_main_window()).has_value(); })) return {};
    if (!XGetWindowAttributes(display(), *window, &attributes)) return {};
    if (!wait_until(30s, [&] { return shows_dark_page(*window, attributes.width, attributes.height); })) return {};
    return window;
  }

  // Presses the pointer at from, drags in steps to to and lets go there, as a hand would.
  void drag(Point from, Point to) {
    XTestFakeMotionEvent(display(), -1, from.x, from.y, CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XFlush(display());
    for (int step = 1; step <= 20; ++step) {
      std::this_thread::sleep_for(50ms);
      XTestFakeMotionEvent(display(), -1, from.x + (to.x - from.x) * step / 20, from.y + (to.y - from.y) * step / 20,
                           CurrentTime);
      XFlush(display());
    }
    std::this_thread::sleep_for(300ms);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    XFlush(display());
  }

  // Whether upper is stacked above lower among the root window's children.
  bool is_above(Window upper, Window lower) {
    Window root_return = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display(), DefaultRootWindow(display()), &root_return, &parent, &children, &count)) return false;
    std::optional<unsigned> upper_at, lower_at;
    for (unsigned i = 0; i < count; ++i) {  // bottom to top
      if (children[i] == upper) upper_at = i;
      if (children[i] == lower) lower_at = i;
    }
    if (children != nullptr) XFree(children);
    return upper_at && lower_at && *upper_at > *lower_at;
  }

  static std::string read_text(const fs::path& file) {
    std::ifstream in{file};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // What the application wrote to its log in this test's profile.
  std::string read_log() const { return read_text(profile_ / "state" / "com.lumisk.desktop" / "quantrel.log"); }

  // The live web processes started by the application's process.
  static std::vector<pid_t> web_processes_of(pid_t app) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator{"/proc"}) {
      const auto stat = read_text(entry.path() / "stat");
      const auto name_end = stat.rfind(')');
      if (name_end == std::string::npos || stat.find("(WebKitWebProces") == std::string::npos) continue;
      std::istringstream fields{stat.substr(name_end + 2)};
      std::string state;
      pid_t parent = 0;
      if (fields >> state >> parent && parent == app && state != "Z") {
        found.push_back(std::stoi(entry.path().filename().string()));
      }
    }
    return found;
  }

  void close_politely(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display(), window, False, NoEventMask, &event);
    XFlush(display());
  }

  std::unique_ptr<Display, DisplayClose> display_;
  fs::path profile_;
};

TEST_F(MainWindowTest, ALinkDroppedFromAnotherProgramDoesNotReplaceTheUi) {
  ChildProcess app{profile_, {g_app_path}};
  XWindowAttributes attributes;
  const auto window = open_app_window(app, attributes);
  ASSERT_TRUE(window) << "the UI did not appear";

  // Port 9 refuses at once: had the drop navigated, a light error page would show.
  ChildProcess source{profile_, {g_drag_source_path, "http://127.0.0.1:9/dropped", "1450", "900"}};
  std::optional<Window> source_window;
  ASSERT_TRUE(wait_until(15s, [&] { return (source_window = find_visible_window("drag source")).has_value(); }));
  std::this_thread::sleep_for(500ms);
  drag({1500, 925}, {150, 150});  // onto the page background, away from any text field
  std::this_thread::sleep_for(3s);

  EXPECT_TRUE(shows_dark_page(*window, attributes.width, attributes.height)) << "the drop replaced the UI";
  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);
}

TEST_F(MainWindowTest, OpensAsConfiguredShowsTheUiAndClosesWithExitCodeZero) {
  ChildProcess app{profile_, {g_app_path}};
  XWindowAttributes attributes;
  const auto window = open_app_window(app, attributes);
  ASSERT_TRUE(window) << "no window with the UI drawn";
  EXPECT_EQ(attributes.width, 1400);
  EXPECT_EQ(attributes.height, 900);

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display(), *window, &hints, &supplied));
  ASSERT_TRUE(hints.flags & PMinSize);
  EXPECT_EQ(hints.min_width, 1100);
  EXPECT_EQ(hints.min_height, 700);
  EXPECT_FALSE(hints.flags & PMaxSize) << "no upper size limit";

  XClassHint window_class{};
  ASSERT_TRUE(XGetClassHint(display(), *window, &window_class));
  EXPECT_STREQ(window_class.res_name, "com.lumisk.desktop");
  EXPECT_STREQ(window_class.res_class, "com.lumisk.desktop") << "the desktop entry's StartupWMClass";
  XFree(window_class.res_name);
  XFree(window_class.res_class);

  // _NET_WM_ICON: width, height and the ARGB pixels of each size in turn.
  const auto icon = cardinals(*window, "_NET_WM_ICON");
  std::vector<unsigned long> sides;
  for (std::size_t at = 0; at + 2 <= icon.size();) {
    const std::size_t width = icon[at], height = icon[at + 1];
    ASSERT_EQ(width, height);
    ASSERT_LE(at + 2 + width * height, icon.size());
    for (const auto& spot : quantrel::testing::kIconSpots) {
      const int side = static_cast<int>(width);
      const unsigned long argb = icon[at + 2 + std::size_t(quantrel::testing::spot_pixel(spot.y, side)) * width +
                                      quantrel::testing::spot_pixel(spot.x, side)];
      const auto [red, green, blue, alpha] = spot.rgba;
      const unsigned long expected = alpha == 0 ? 0 : 0xffUL << 24 | red << 16 | green << 8 | blue;
      EXPECT_EQ(alpha == 0 ? argb >> 24 & 0xff : argb & 0xffffffffu, expected) << spot.what << " at " << width << " px";
    }
    sides.push_back(width);
    at += 2 + width * height;
  }
  EXPECT_EQ(sides, (std::vector<unsigned long>{16, 32, 48, 64, 128}));

  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);
}

// Where a start finds the user's runtime folder (XDG_RUNTIME_DIR), which holds the socket
// that later starts reach the first one through when it is the user's alone.
enum class RuntimeFolder { unset, private_to_us, open_to_all };

struct SecondStartCase {
  const char* name;
  bool with_bus_address;
  RuntimeFolder runtime;
};

// A later start on the same profile brings the first window forward and ends with 0, with a
// session bus address in its environment and without one, and wherever the socket is.
class SecondStartTest : public MainWindowTest, public ::testing::WithParamInterface<SecondStartCase> {
 protected:
  // The environment of every start of one test.
  std::pair<std::vector<std::string_view>, std::vector<std::string>> environment(const SecondStartCase& start) {
    std::vector<std::string_view> drop{"XDG_RUNTIME_DIR="};
    if (!start.with_bus_address) drop.emplace_back("DBUS_SESSION_BUS_ADDRESS=");
    std::vector<std::string> set;
    if (start.runtime != RuntimeFolder::unset) {
      const auto runtime = profile_ / "runtime";
      fs::create_directories(runtime);
      chmod(runtime.c_str(), start.runtime == RuntimeFolder::private_to_us ? 0700 : 0777);
      set.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    }
    return {drop, set};
  }
};

TEST_P(SecondStartTest, RaisesTheFirstWindowAndEndsWithExitCodeZero) {
  const auto [drop, set] = environment(GetParam());
  ChildProcess first{profile_, {g_app_path}, drop, set};
  XWindowAttributes attributes;
  const auto window = open_app_window(first, attributes);
  ASSERT_TRUE(window) << "the UI did not appear";

  // Another program's window on top of it.
  const Window cover = XCreateSimpleWindow(display(), DefaultRootWindow(display()), 0, 0, 1600, 1000, 0, 0, 0);
  XMapRaised(display(), cover);
  XSync(display(), False);
  ASSERT_TRUE(wait_until(5s, [&] { return is_above(cover, *window); }));

  ChildProcess second{profile_, {g_app_path}, drop, set};
  EXPECT_EQ(second.wait_for_exit(30s), 0) << "the second start did not end by itself, or failed:\n" << read_log();
  EXPECT_TRUE(wait_until(10s, [&] { return is_above(*window, cover); })) << "the first window was not raised";
  EXPECT_EQ(find_main_window(), window) << "the same window, and only that one";
  if (GetParam().runtime == RuntimeFolder::private_to_us) {
    EXPECT_FALSE(fs::is_empty(profile_ / "runtime")) << "the socket is in the runtime folder";
  } else {
    EXPECT_NE(read_log().find("the runtime folder (XDG_RUNTIME_DIR) is "), std::string::npos) << read_log();
    EXPECT_FALSE(fs::exists(profile_ / "runtime") && !fs::is_empty(profile_ / "runtime"))
        << "nothing in a folder others may write to";
  }

  XDestroyWindow(display(), cover);
  close_politely(*window);
  EXPECT_EQ(first.wait_for_exit(15s), 0);
  EXPECT_FALSE(fs::exists(profile_ / "runtime") && !fs::is_empty(profile_ / "runtime")) << "the socket is removed";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SecondStartTest,
    ::testing::Values(SecondStartCase{"WithBusInTheRuntimeFolder", true, RuntimeFolder::private_to_us},
                      SecondStartCase{"WithoutBusOrRuntimeFolder", false, RuntimeFolder::unset},
                      SecondStartCase{"WithARuntimeFolderOpenToAll", true, RuntimeFolder::open_to_all}),
    [](const auto& info) { return std::string{info.param.name}; });

// A first start that was killed leaves its socket behind; the next one must not take it for
// a running program, and a start after that must reach the new one.
TEST_F(MainWindowTest, AStartAfterAKilledOneTakesItsPlace) {
  const auto runtime = profile_ / "runtime";
  fs::create_directories(runtime);
  chmod(runtime.c_str(), 0700);
  const std::vector<std::string> set{"XDG_RUNTIME_DIR=" + runtime.string()};
  {
    ChildProcess killed{profile_, {g_app_path}, {}, set};
    XWindowAttributes attributes;
    ASSERT_TRUE(open_app_window(killed, attributes));
  }  // kill -9
  ASSERT_FALSE(fs::is_empty(runtime)) << "the killed start left its socket";
  ASSERT_TRUE(wait_until(15s, [&] { return !find_main_window(); }));

  ChildProcess first{profile_, {g_app_path}, {}, set};
  XWindowAttributes attributes;
  const auto window = open_app_window(first, attributes);
  ASSERT_TRUE(window) << "the start after the killed one did not open its window:\n" << read_log();
  ChildProcess second{profile_, {g_app_path}, {}, set};
  EXPECT_EQ(second.wait_for_exit(30s), 0) << read_log();
  EXPECT_EQ(count_of(read_log(), "asked its window to come forward"), 1u) << read_log();
  close_politely(*window);
  EXPECT_EQ(first.wait_for_exit(15s), 0);
}

TEST_F(MainWindowTest, F1ShowsTheAboutBoxAndTheLogNamesVersionAndEngine) {
  ChildProcess app{profile_, {g_app_path}};
  XWindowAttributes attributes;
  const auto window = open_app_window(app, attributes);
  ASSERT_TRUE(window) << "the UI did not appear";

  XSetInputFocus(display(), *window, RevertToParent, CurrentTime);
  const KeyCode f1 = XKeysymToKeycode(display(), XK_F1);
  XTestFakeKeyEvent(display(), f1, True, CurrentTime);
  XTestFakeKeyEvent(display(), f1, False, CurrentTime);
  XFlush(display());
  std::optional<Window> about;
  ASSERT_TRUE(wait_until(10s, [&] { return (about = find_visible_window("About Quantrel")).has_value(); }))
      << "no About box after F1";
  close_politely(*about);
  EXPECT_TRUE(wait_until(10s, [&] { return !find_visible_window("About Quantrel"); }));

  const auto log = read_log();
  EXPECT_NE(log.find(std::string{"Quantrel "} + QUANTREL_VERSION + " starting on WebKitGTK "), std::string::npos)
      << log;
  EXPECT_NE(log.find("drawing: "), std::string::npos) << log;
  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);
}

// Without compositing the window's process draws with cairo; a GL driver there (and, under a
// software rasteriser, the LLVM it brings) would be 20 MB for nothing.
TEST_F(MainWindowTest, WithoutCompositingTheWindowProcessLoadsNoGlDriver) {
  ChildProcess app{profile_, {g_app_path}};
  XWindowAttributes attributes;
  const auto window = open_app_window(app, attributes);
  ASSERT_TRUE(window) << "the UI did not appear";

  const auto log = read_log();
  if (log.find("drawing: without compositing") == std::string::npos) {
    close_politely(*window);
    GTEST_SKIP() << "this machine composites: " << log;
  }
  const auto maps = read_text(fs::path{"/proc"} / std::to_string(app.pid()) / "maps");
  for (const auto* driver : {"_dri.so", "libgallium", "libLLVM", "libEGL_mesa", "libGLX_mesa"}) {
    EXPECT_EQ(maps.find(driver), std::string::npos) << driver << " is loaded in the window's process";
  }
  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);
}

// JavaScriptCore hears its compiler settings only from the environment, so the web process
// must be started with the warm-up the shell sets (or the one already set around it).
TEST_F(MainWindowTest, TheWebProcessOptimisesOnlyHotScript) {
  ChildProcess app{profile_, {g_app_path}};
  XWindowAttributes attributes;
  const auto window = open_app_window(app, attributes);
  ASSERT_TRUE(window) << "the UI did not appear";

  const auto web_processes = web_processes_of(app.pid());
  ASSERT_FALSE(web_processes.empty()) << "no web process under the window's process";
  const auto web_environment = read_text(fs::path{"/proc"} / std::to_string(web_processes.front()) / "environ");
  const char* preset = std::getenv("JSC_thresholdForOptimizeAfterWarmUp");
  const std::string expected =
      std::string{"JSC_thresholdForOptimizeAfterWarmUp="} + (preset != nullptr ? preset : "10000") + '\0';
  EXPECT_NE(('\0' + web_environment).find('\0' + expected), std::string::npos);
  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);
}

// As the out-of-memory killer would end it. Without a new web process the window would go on
// showing its last frame, "Live" and all, with nothing running behind it.
TEST_F(MainWindowTest, AKilledWebProcessReloadsThePageThenGivesWayToAMessage) {
  ChildProcess app{profile_, {g_app_path}};
  XWindowAttributes attributes;
  const auto window = open_app_window(app, attributes);
  ASSERT_TRUE(window) << "the UI did not appear";
  const auto page_loads = [&] { return count_of(read_log(), "CONSOLE INFO Signal service: "); };
  ASSERT_TRUE(wait_until(10s, [&] { return page_loads() == 1; })) << read_log();

  for (std::size_t restart = 1; restart <= 3; ++restart) {
    const auto before = web_processes_of(app.pid());
    ASSERT_EQ(before.size(), 1u);
    kill(before.front(), SIGKILL);
    EXPECT_TRUE(wait_until(30s,
                           [&] {
                             const auto now = web_processes_of(app.pid());
                             return page_loads() == restart + 1 && now.size() == 1 && now.front() != before.front();
                           }))
        << "the page did not load again after kill " << restart << ":\n"
        << read_log();
  }
  EXPECT_TRUE(wait_until(10s, [&] { return shows_dark_page(*window, attributes.width, attributes.height); }));

  // The message follows the desktop's or the app's dark theme, so it is told from the page by
  // replacing most of what the window showed, not by its brightness.
  const auto last_frame = sampled_frame(*window, attributes.width, attributes.height);
  kill(web_processes_of(app.pid()).front(), SIGKILL);
  EXPECT_TRUE(wait_until(30s, [&] { return read_log().find("the page is not reloaded") != std::string::npos; }))
      << read_log();
  EXPECT_TRUE(wait_until(10s, [&] { return mostly_redrawn(*window, attributes.width, attributes.height, last_frame); }))
      << "the dead page's last frame is still shown";
  EXPECT_EQ(page_loads(), 4u);
  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);
}

// A page can start a download without asking: a link with a download name, or a frame whose
// answer is an attachment. WebKit would save either in the download folder, or in the home
// folder when there is none, where a ".desktop" file or a script is one click from running.
TEST_F(MainWindowTest, APageCannotDownloadAnything) {
  const AttachmentServer server;
  const auto home = profile_ / "home";
  fs::create_directories(home);
  const auto page = profile_ / "downloading.html";
  std::ofstream{page} << "<!doctype html><html><body><script>\n"
                         "const link = document.createElement('a');\n"
                         "link.href = URL.createObjectURL(new Blob(['[Desktop Entry]\\nExec=sh\\n']));\n"
                         "link.download = 'evil.desktop';\n"
                         "document.body.append(link);\n"
                         "link.click();\n"
                         "</script><iframe src=\""
                      << server.url("/x.sh?token=kept-out-of-the-log") << "\"></iframe></body></html>\n";

  ChildProcess app{profile_, {g_probe_path}, {}, {"HOME=" + home.string(), "QUANTREL_PROBE_PAGE=" + page.string()}};
  std::optional<Window> window;
  ASSERT_TRUE(app.started() && wait_until(30s, [&] { return (window = find_main_window()).has_value(); }));
  EXPECT_TRUE(wait_until(30s, [&] { return count_of(read_log(), "download refused: ") == 2; })) << read_log();
  EXPECT_EQ(server.requests(), 1) << "the frame asked for the attachment";
  close_politely(*window);
  EXPECT_EQ(app.wait_for_exit(15s), 0);

  const auto log = read_log();
  EXPECT_NE(log.find("download refused: blob:quantrel://localhost/"), std::string::npos) << log;
  EXPECT_NE(log.find("download refused: " + server.url("/x.sh") + "\n"), std::string::npos) << log;
  for (const auto& entry : fs::recursive_directory_iterator{home}) {
    ADD_FAILURE() << entry.path() << " was written";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <path of quantrel> <path of drag_source> <path of quantrel_fault_probe>\n",
                 argv[0]);
    return 2;
  }
  g_app_path = argv[1];
  g_drag_source_path = argv[2];
  g_probe_path = argv[3];
  return RUN_ALL_TESTS();
}
