#include "platform/gtk/single_instance.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "core/instance_socket.h"
#include "core/profile_storage.h"
#include "platform/gtk/bring_forward.h"
#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

namespace fs = std::filesystem;

std::string errno_text() { return std::strerror(errno); }

std::optional<FolderFacts> facts_of(const std::string& folder) {
  struct stat info {};
  if (folder.empty() || lstat(folder.c_str(), &info) != 0) return std::nullopt;
  return FolderFacts{.is_folder = S_ISDIR(info.st_mode),
                     .owner = info.st_uid,
                     .permissions = static_cast<std::uint32_t>(info.st_mode & 07777)};
}

// The user's runtime folder when it is safe, then a private folder in the profile, which
// the first start makes when it needs it. A later start looks in both, so that it finds
// the first one even when only one of the two was started with XDG_RUNTIME_DIR.
std::vector<std::string> socket_paths_for(const fs::path& profile_dir, std::string_view app_identifier,
                                          bool first_start, const DiagnosticLog& log) {
  std::vector<std::string> paths;
  // Adds the socket in folder, or says why it cannot be there.
  const auto add = [&](const std::string& folder) -> std::optional<std::string> {
    auto problem = socket_folder_problem(folder, facts_of(folder), getuid());
    if (problem) return problem;
    auto path = instance_socket_path(folder, app_identifier, profile_dir.string());
    if (!path) return "is too deep for a socket address";
    paths.push_back(std::move(*path));
    return std::nullopt;
  };
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const auto runtime_problem = add(runtime != nullptr ? runtime : "");
  const auto fallback = (profile_dir / "run").string();
  if (first_start && runtime_problem) {
    prepare_private_directory(fallback);  // when this fails, the check below says why
    log.write("the runtime folder (XDG_RUNTIME_DIR) " + *runtime_problem + ": using " + fallback);
  }
  if (const auto problem = add(fallback); problem && first_start && runtime_problem) {
    log.write("later starts cannot reach this one: " + fallback + " " + *problem);
  }
  return paths;
}

socklen_t socket_address(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
  return static_cast<socklen_t>(sizeof address);
}

bool connect_to(int fd, const std::string& path) {
  sockaddr_un address;
  const socklen_t length = socket_address(path, address);
  return connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
}

// Whoever is at the other end runs as this user. Anyone else is neither obeyed nor believed.
bool peer_is_us(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

}  // namespace

SingleInstance::SingleInstance(const fs::path& profile_dir, std::string_view app_identifier, const DiagnosticLog& log)
    : log_(log) {
  std::error_code ignored;
  fs::create_directories(profile_dir, ignored);
  const auto lock_file = profile_dir / "instance.lock";
  // Close-on-exec: a web process that inherited the lock would keep the profile taken.
  lock_ = UniqueFd{open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)};
  if (!lock_) {
    log_.write("instance lock unavailable (" + errno_text() + "), running without one");
    return;
  }
  first_ = flock(lock_.get(), LOCK_EX | LOCK_NB) == 0;
  socket_paths_ = socket_paths_for(profile_dir, app_identifier, first_, log_);
  if (first_ && !socket_paths_.empty()) listen_on(socket_paths_.front());
}

SingleInstance::~SingleInstance() {
  if (watch_ != 0) g_source_remove(watch_);
  if (window_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  listener_.reset();
  // Before the lock goes: until then no other start can have taken this path.
  if (!listening_at_.empty()) unlink(listening_at_.c_str());
}

void SingleInstance::listen_on(const std::string& path) {
  UniqueFd listener{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
  sockaddr_un address;
  const socklen_t length = socket_address(path, address);
  const auto bind_here = [&] { return bind(listener.get(), reinterpret_cast<sockaddr*>(&address), length) == 0; };
  bool bound = listener && bind_here();
  if (!bound && listener && errno == EADDRINUSE) {
    // We hold the profile's lock, so a socket here that nobody answers on was left by a
    // run that could not remove it (a crash, kill -9).
    const UniqueFd probe{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (probe && !connect_to(probe.get(), path)) {
      unlink(path.c_str());
      bound = bind_here();
    } else {
      errno = EADDRINUSE;
    }
  }
  if (!bound || listen(listener.get(), 4) != 0) {
    log_.write("later starts cannot reach this one (" + path + ": " + errno_text() + ")");
    return;
  }
  listener_ = std::move(listener);
  listening_at_ = path;
}

Status SingleInstance::ask_first_to_raise() const {
  std::string why = "no socket to reach it by";
  for (const auto& path : socket_paths_) {
    const UniqueFd connection{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (!connection || !connect_to(connection.get(), path)) {
      why = path + ": " + errno_text();
      continue;
    }
    if (!peer_is_us(connection.get())) {
      why = path + " is answered by another user's process";
      continue;
    }
    if (send(connection.get(), kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL) < 0) {
      why = path + ": " + errno_text();
      continue;
    }
    log_.write("already running on this profile: asked its window to come forward");
    return success();
  }
  log_.write("already running on this profile, but its window could not be raised (" + why + ")");
  return Error{"already running on this profile, but its window could not be raised (" + why + ")"};
}

void SingleInstance::raise_on_request(GtkWindow* window) {
  if (window_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  window_ = window;
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  if (listener_ && watch_ == 0) watch_ = g_unix_fd_add(listener_.get(), G_IO_IN, on_incoming, this);
}

gboolean SingleInstance::on_incoming(gint fd, GIOCondition, gpointer self) {
  return guarded("instance request", G_SOURCE_CONTINUE, [&] {
    const UniqueFd connection{accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)};
    if (connection) static_cast<const SingleInstance*>(self)->answer(connection.get());
    return G_SOURCE_CONTINUE;
  });
}

void SingleInstance::answer(int connection) const {
  if (!peer_is_us(connection)) {
    log_.write("a process of another user asked for the window: ignored");
    return;
  }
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
  bring_forward(window_);
}

}  // namespace quantrel::gtk
