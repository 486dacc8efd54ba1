#include "core/system_error.h"

#include "base/log.h"
#include "platform/system/os_services.h"

namespace util {

SystemError& SystemError::Instance() {
  static SystemError reporter;
  return reporter;
}

void SystemError::Post(int32_t code, const std::string& name) {
  std::lock_guard<std::mutex> guard(lock_);
  pending_ = code;
  name_ = code == kNone ? std::string() : name;
}

int32_t SystemError::GetPending() const {
  std::lock_guard<std::mutex> guard(lock_);
  return pending_;
}

void SystemError::SetHandler(Handler handler) {
  std::lock_guard<std::mutex> guard(lock_);
  handler_ = handler;
}

void SystemError::Report() {
  int32_t code;
  std::string name;
  Handler handler;
  {
    // Taken and cleared at once, so an error is reported once even when the
    // handler or another thread posts again meanwhile.
    std::lock_guard<std::mutex> guard(lock_);
    if (pending_ == kNone) return;
    code = pending_;
    name.swap(name_);
    handler = handler_;
    pending_ = kNone;
  }
  if (name.empty()) name = platform::SystemErrorText(code);
  LOG(MSG_FATAL) << "Error encountered : (" << code << ") " << name;
  if (handler) handler(code, name.c_str());
}

}  // namespace util
