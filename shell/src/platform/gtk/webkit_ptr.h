/*
 * Gives a WebKitSecurityOrigin one owner, which drops its reference through
 * webkit_security_origin_unref when released.
 */
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

namespace quantrel::gtk {

struct SecurityOriginUnref {
  void operator()(WebKitSecurityOrigin* origin) const {
    if (origin != nullptr) webkit_security_origin_unref(origin);
  }
};

using SecurityOriginPtr = std::unique_ptr<WebKitSecurityOrigin, SecurityOriginUnref>;

}  // namespace quantrel::gtk
