#pragma once

#include <atomic>
#include <utility>

#include "platform/win/com_ptr.h"
#include "platform/win/webview2_abi.h"

namespace quantrel::win {

// A WebView2 completion or event handler around a callable. Exceptions stop here: they
// must not unwind into the runtime.
template <typename Body, typename... Args>
class ComHandler final : public webview2::Callback<Args...> {
 public:
  explicit ComHandler(Body body) : body_(std::move(body)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown)) return E_NOINTERFACE;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;  // COM objects own themselves through their count
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
    try {
      return body_(args...);
    } catch (...) {
      return E_FAIL;
    }
  }

 private:
  std::atomic<ULONG> references_{1};
  Body body_;
};

template <typename... Args, typename Body>
ComPtr<webview2::Callback<Args...>> make_handler(Body body) {
  return ComPtr<webview2::Callback<Args...>>{new ComHandler<Body, Args...>(std::move(body))};
}

}  // namespace quantrel::win
