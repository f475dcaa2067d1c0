/*
 * Each SignalConnection pairs a handler id with a weak reference to its instance, so it can tell
 * whether the instance still exists without keeping it alive. connected_instance takes a strong
 * reference through the weak one and checks that the id is still connected. disconnect relies on
 * that check and so never touches a finalised instance. Moves hand over the id and instance and
 * leave the source empty, so its destructor does nothing.
 */
#include "platform/gtk/signal_connection.h"

#include <utility>

namespace quantrel::gtk {

namespace {

// A reference of our own while we look, or nothing when the instance is finalised.
GObjectPtr<GObject> alive(GWeakRef& ref) { return adopt(static_cast<GObject*>(g_weak_ref_get(&ref))); }

}  // namespace

// g_signal_connect returns 0 when it cannot connect, and an id of 0 reads as not connected.
SignalConnection::SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer target)
    : id_(g_signal_connect(instance, signal, handler, target)) {
  g_weak_ref_init(&instance_, instance);
}

// The weak ref must be initialised before take calls g_weak_ref_set on it.
SignalConnection::SignalConnection(SignalConnection&& other) noexcept {
  g_weak_ref_init(&instance_, nullptr);
  take(other);
}

// Disconnecting first keeps the handler this one held from staying connected with no owner.
SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
  if (this != &other) {
    disconnect();
    take(other);
  }
  return *this;
}

SignalConnection::~SignalConnection() {
  disconnect();
  g_weak_ref_clear(&instance_);
}

bool SignalConnection::connected() const { return connected_instance() != nullptr; }

GObjectPtr<GObject> SignalConnection::connected_instance() const {
  auto instance = alive(instance_);
  // A disposed instance (a destroyed widget) has dropped its handlers, though it may linger.
  if (!instance || id_ == 0 || g_signal_handler_is_connected(instance.get(), id_) == 0) return nullptr;
  return instance;
}

// id_ is reset even when the instance is gone, so a second call does nothing.
void SignalConnection::disconnect() {
  if (const auto instance = connected_instance()) g_signal_handler_disconnect(instance.get(), id_);
  id_ = 0;
  g_weak_ref_set(&instance_, nullptr);
}

void SignalConnection::take(SignalConnection& other) {
  id_ = std::exchange(other.id_, 0);
  // When the instance is already gone, alive gives null and this ends up empty.
  g_weak_ref_set(&instance_, alive(other.instance_).get());
  g_weak_ref_set(&other.instance_, nullptr);
}

void SignalConnections::connect(gpointer instance, const char* signal, GCallback handler, gpointer target) {
  keep(SignalConnection{instance, signal, handler, target});
}

// Connections whose instance is gone are pruned on every call, so the vector holds only live ones
// plus the new one.
void SignalConnections::keep(SignalConnection connection) {
  std::erase_if(connections_, [](const SignalConnection& kept) { return !kept.connected(); });
  connections_.push_back(std::move(connection));
}

}  // namespace quantrel::gtk
