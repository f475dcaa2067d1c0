#pragma once

#include <webkit2/webkit2.h>

#include <memory>

namespace quantrel::gtk {

// Scoped owners for the C handles of GLib, GTK and WebKit: one release function each.
template <auto Release>
struct ReleaseWith {
  template <typename T>
  void operator()(T* handle) const {
    if (handle != nullptr) Release(handle);
  }
};

template <typename T, auto Release>
using OwnedPtr = std::unique_ptr<T, ReleaseWith<Release>>;

template <typename T>
using GObjectPtr = OwnedPtr<T, g_object_unref>;
using GCharPtr = OwnedPtr<gchar, g_free>;
using GErrorPtr = OwnedPtr<GError, g_error_free>;
using GBytesPtr = OwnedPtr<GBytes, g_bytes_unref>;
// The list cells only: the items belong to someone else.
using GListPtr = OwnedPtr<GList, g_list_free>;
using SecurityOriginPtr = OwnedPtr<WebKitSecurityOrigin, webkit_security_origin_unref>;
// A toplevel that is not handed to anyone: destroying it also drops GTK's own reference.
using ToplevelPtr = OwnedPtr<GtkWidget, gtk_widget_destroy>;

// Takes over a reference the caller already owns (a "transfer full" return value).
template <typename T>
GObjectPtr<T> adopt(T* object) {
  return GObjectPtr<T>{object};
}

// Adds a reference of our own.
template <typename T>
GObjectPtr<T> retain(T* object) {
  if (object != nullptr) g_object_ref(object);
  return GObjectPtr<T>{object};
}

// The GError** of a GLib call; whatever the call sets ends up in `owner`:
//   GErrorPtr error;
//   if (!g_file_get_contents(path, &text, nullptr, out_error(error))) report(error->message);
class ErrorOut {
 public:
  explicit ErrorOut(GErrorPtr& owner) : owner_(owner) {}
  ErrorOut(const ErrorOut&) = delete;
  ErrorOut& operator=(const ErrorOut&) = delete;
  ~ErrorOut() { owner_.reset(set_); }
  // NOLINTNEXTLINE(google-explicit-constructor): stands in for the GError** argument
  operator GError**() { return &set_; }

 private:
  GErrorPtr& owner_;
  GError* set_ = nullptr;
};

inline ErrorOut out_error(GErrorPtr& owner) { return ErrorOut{owner}; }

// A list of borrowed items for the calls that take a GList; the owners must outlive it.
template <typename Owners>
GListPtr borrowed_list(const Owners& owners) {
  GList* list = nullptr;
  for (const auto& owner : owners) list = g_list_prepend(list, owner.get());
  return GListPtr{g_list_reverse(list)};
}

}  // namespace quantrel::gtk
