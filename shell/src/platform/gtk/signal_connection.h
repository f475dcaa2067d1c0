#pragma once

#include <glib-object.h>

#include <vector>

#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

// One signal handler, connected for as long as this owner lives: the destructor disconnects
// it, unless the instance went first. Whoever's pointer the handler is given holds the
// connection (declared after what the handler reads), so the handler can never run on a
// target that is gone, whichever of the two ends first.
class SignalConnection {
 public:
  SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer target);
  SignalConnection(SignalConnection&& other) noexcept;
  SignalConnection& operator=(SignalConnection&& other) noexcept;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection();

  // False once disconnected, or once the instance has been disposed of.
  [[nodiscard]] bool connected() const;

 private:
  // The instance, held while we look, when the handler is still connected to it.
  [[nodiscard]] GObjectPtr<GObject> connected_instance() const;
  void disconnect();
  void take(SignalConnection& other);

  mutable GWeakRef instance_{};
  gulong id_ = 0;
};

// The connections of one owner, to instances that may come and go (a dialog, a notification):
// those whose instance is gone are dropped as new ones are made.
class SignalConnections {
 public:
  void connect(gpointer instance, const char* signal, GCallback handler, gpointer target);
  void keep(SignalConnection connection);

 private:
  std::vector<SignalConnection> connections_;
};

}  // namespace quantrel::gtk
