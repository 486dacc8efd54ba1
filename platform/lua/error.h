#pragma once
// The outcome of loading or running Lua: a syntax or runtime error comes back
// as a value carrying the interpreter's message (with the chunk name and the
// line), never as a jump through the caller's frames.

#include <string>
#include <utility>

namespace platform::lua {

class Result {
 public:
  Result() = default;  // success
  static Result Ok() { return Result(); }
  static Result Error(std::string message) {
    Result r;
    r.ok_ = false;
    r.message_ = std::move(message);
    return r;
  }

  bool IsOk() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty on success.
  const std::string& Message() const { return message_; }

 private:
  bool ok_ = true;
  std::string message_;
};

}  // namespace platform::lua
