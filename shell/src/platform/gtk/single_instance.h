#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/diagnostic_log.h"

namespace quantrel::gtk {

// One running program per profile, with or without a session bus: the first start holds
// a lock beside the profile and listens on a socket that only the same user can reach and
// that understands one message, "raise". A later start sends it and ends.
class SingleInstance {
 public:
  SingleInstance(const std::filesystem::path& profile_dir, std::string_view app_identifier, const DiagnosticLog& log);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another process holds the profile.
  [[nodiscard]] bool first() const { return first_; }
  // For a later start: asks the first one to bring its window forward.
  void ask_first_to_raise() const;
  // For the first start: brings window forward whenever a later start asks.
  void raise_on_request(GtkWindow* window);

 private:
  static gboolean on_incoming(gint fd, GIOCondition condition, gpointer self);
  void answer(int connection) const;

  const DiagnosticLog& log_;
  std::string address_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  guint watch_ = 0;
  bool first_ = true;
  GtkWindow* window_ = nullptr;
};

}  // namespace quantrel::gtk
