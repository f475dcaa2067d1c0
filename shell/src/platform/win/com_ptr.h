#pragma once

#include <objbase.h>
#include <unknwn.h>

#include <memory>
#include <utility>

namespace quantrel::win {

// Owns one COM reference.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* adopted) : object_(adopted) {}
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() {
    if (object_ != nullptr) object_->Release();
  }

  // Keeps a reference to an object someone else handed over without one.
  static ComPtr retain(T* object) {
    if (object != nullptr) object->AddRef();
    return ComPtr{object};
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For out-parameters: releases the current object first.
  T** put() {
    *this = ComPtr{};
    return &object_;
  }

 private:
  T* object_ = nullptr;
};

struct CoTaskMemRelease {
  void operator()(void* memory) const { CoTaskMemFree(memory); }
};

// Memory the runtime handed over with CoTaskMemAlloc, such as a returned string.
template <typename T>
using CoTaskPtr = std::unique_ptr<T, CoTaskMemRelease>;

}  // namespace quantrel::win
