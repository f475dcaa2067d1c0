#include "platform/gtk/single_instance.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/instance_address.h"
#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

// An abstract socket: nothing on disk to go stale when the program is killed.
socklen_t abstract_address(const std::string& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool same_user(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

std::string errno_text() { return std::strerror(errno); }

guint32 user_time_of(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) return gdk_x11_get_server_time(surface);
#endif
  return GDK_CURRENT_TIME;
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& profile_dir, std::string_view app_identifier,
                               const DiagnosticLog& log)
    : log_(log), address_(instance_address(app_identifier, profile_dir.string())) {
  std::error_code ignored;
  std::filesystem::create_directories(profile_dir, ignored);
  const auto lock_file = profile_dir / "instance.lock";
  // Close-on-exec: a web process that inherited the lock would keep the profile taken.
  lock_fd_ = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) {
    log_.write("instance lock unavailable (" + errno_text() + "), running without one");
    return;
  }
  if (flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    first_ = false;
    return;
  }
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un address;
  const socklen_t length = abstract_address(address_, address);
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listen_fd_, 4) != 0) {
    log_.write("later starts cannot reach this one (" + errno_text() + ")");
    if (listen_fd_ >= 0) close(listen_fd_);
    listen_fd_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  if (watch_ != 0) g_source_remove(watch_);
  if (listen_fd_ >= 0) close(listen_fd_);
  if (lock_fd_ >= 0) close(lock_fd_);
}

void SingleInstance::ask_first_to_raise() const {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address;
  const socklen_t length = abstract_address(address_, address);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      send(fd, kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL) < 0) {
    log_.write("already running on this profile, but its window could not be raised (" + errno_text() + ")");
  } else {
    log_.write("already running on this profile: asked its window to come forward");
  }
  if (fd >= 0) close(fd);
}

void SingleInstance::raise_on_request(GtkWindow* window) {
  window_ = window;
  if (listen_fd_ >= 0 && watch_ == 0) watch_ = g_unix_fd_add(listen_fd_, G_IO_IN, on_incoming, this);
}

gboolean SingleInstance::on_incoming(gint fd, GIOCondition, gpointer self) {
  return guarded("instance request", G_SOURCE_CONTINUE, [&] {
    const int connection = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) {
      static_cast<const SingleInstance*>(self)->answer(connection);
      close(connection);
    }
    return G_SOURCE_CONTINUE;
  });
}

void SingleInstance::answer(int connection) const {
  if (!same_user(connection)) return;
  // A slow or silent peer must not hold up the window for long.
  const timeval limit{.tv_sec = 0, .tv_usec = 500'000};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char message[16] = {};
  std::size_t received = 0;
  while (received < kRaiseRequest.size()) {
    const ssize_t n = recv(connection, message + received, kRaiseRequest.size() - received, 0);
    if (n <= 0) break;
    received += static_cast<std::size_t>(n);
  }
  if (std::string_view{message, received} != kRaiseRequest || window_ == nullptr) return;
  log_.write("another start asked for the window: bringing it forward");
  gtk_window_present_with_time(window_, user_time_of(window_));
}

}  // namespace quantrel::gtk
