#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostic_log.h"
#include "core/result.h"
#include "platform/gtk/unique_fd.h"

namespace quantrel::gtk {

// One running program per profile, with or without a session bus: the first start holds
// a lock beside the profile and listens on a socket in a folder only its user may enter
// (the user's runtime folder, or else one inside the profile). It understands one
// message, "raise", and only from the same user. A later start sends it and ends.
class SingleInstance {
 public:
  SingleInstance(const std::filesystem::path& profile_dir, std::string_view app_identifier, const DiagnosticLog& log);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another process holds the profile.
  [[nodiscard]] bool first() const { return first_; }
  // For a later start: asks the first one to bring its window forward. An error when no
  // process of this user answered: then nothing was raised, whatever listens there.
  [[nodiscard]] Status ask_first_to_raise() const;
  // For the first start: brings window forward whenever a later start asks.
  void raise_on_request(GtkWindow* window);

 private:
  void listen_on(const std::string& path);
  static gboolean on_incoming(gint fd, GIOCondition condition, gpointer self);
  void answer(int connection) const;

  const DiagnosticLog& log_;
  // Where the socket may be, best first; the first start listens on the first of them.
  std::vector<std::string> socket_paths_;
  UniqueFd lock_;
  UniqueFd listener_;
  std::string listening_at_;  // removed again at the end
  guint watch_ = 0;
  bool first_ = true;
  GtkWindow* window_ = nullptr;  // cleared by GTK when the window goes
};

}  // namespace quantrel::gtk
