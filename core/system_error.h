#pragma once
// util::SystemError: the platform-error reporter. A failing platform call
// posts its error code here (from any thread); the game flow reports a
// pending error once per frame, and the installed handler decides what the
// program does about it.

#include <cstdint>
#include <mutex>
#include <string>

namespace util {

class SystemError {
 public:
  // The code that means "no error pending".
  static constexpr int32_t kNone = 19;

  // Called by Report with the code and its name; may end the program, show a
  // message or do nothing.
  using Handler = void (*)(int32_t code, const char* name);

  static SystemError& Instance();

  SystemError() = default;
  SystemError(const SystemError&) = delete;
  SystemError& operator=(const SystemError&) = delete;

  // Makes the code pending, replacing an earlier one; name says what failed
  // (empty: the system's own text for the code). Posting kNone clears.
  void Post(int32_t code, const std::string& name = std::string());
  int32_t GetPending() const;
  bool HasPending() const { return GetPending() != kNone; }

  // Reports the pending error once: the MSG_FATAL line
  // "Error encountered : (" code ") " name, then the handler. Nothing when
  // no error is pending.
  void Report();

  void SetHandler(Handler handler);

 private:
  mutable std::mutex lock_;
  int32_t pending_ = kNone;
  std::string name_;
  Handler handler_ = nullptr;
};

}  // namespace util
