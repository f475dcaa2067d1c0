#include "core/sized_thread.h"

#include <cstring>
#include <limits>
#include <string>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace quantrel {

#ifdef _WIN32

namespace {
unsigned __stdcall run_job(void* job) {
  (*static_cast<const std::function<void()>*>(job))();
  return 0;
}
}  // namespace

Status run_on_sized_thread(std::size_t stack_bytes, const std::function<void()>& job) {
  // The size parameter is 32 bits wide; a silent truncation would start a default-sized thread.
  if (stack_bytes > std::numeric_limits<unsigned>::max()) return Error{"stack size too large"};
  const auto handle =
      _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), run_job, const_cast<std::function<void()>*>(&job),
                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (handle == 0) return Error{"_beginthreadex failed"};
  WaitForSingleObject(reinterpret_cast<HANDLE>(handle), INFINITE);
  CloseHandle(reinterpret_cast<HANDLE>(handle));
  return success();
}

#else

namespace {

void* run_job(void* job) {
  (*static_cast<const std::function<void()>*>(job))();
  return nullptr;
}

class ThreadAttributes {
 public:
  ThreadAttributes() : ready_(pthread_attr_init(&attributes_) == 0) {}
  ~ThreadAttributes() {
    if (ready_) pthread_attr_destroy(&attributes_);
  }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;

  [[nodiscard]] bool ready() const { return ready_; }
  pthread_attr_t* get() { return &attributes_; }

 private:
  pthread_attr_t attributes_{};
  bool ready_;
};

}  // namespace

Status run_on_sized_thread(std::size_t stack_bytes, const std::function<void()>& job) {
  ThreadAttributes attributes;
  if (!attributes.ready()) return Error{"pthread_attr_init failed"};
  if (const int code = pthread_attr_setstacksize(attributes.get(), stack_bytes); code != 0) {
    return Error{std::string{"pthread_attr_setstacksize: "} + std::strerror(code)};
  }
  pthread_t thread{};
  if (const int code = pthread_create(&thread, attributes.get(), run_job, const_cast<std::function<void()>*>(&job));
      code != 0) {
    return Error{std::string{"pthread_create: "} + std::strerror(code)};
  }
  pthread_join(thread, nullptr);
  return success();
}

#endif

}  // namespace quantrel
