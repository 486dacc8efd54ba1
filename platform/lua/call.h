#pragma once
// A call from Lua into a C++ function registered with State::Register: the
// arguments, the results and the way to raise a Lua error. The function never
// sees the interpreter's stack, and an error it raises reaches the script as
// a normal Lua error once the C++ function has returned.

#include <string>
#include <string_view>

#include "platform/lua/object.h"

struct lua_State;

namespace platform::lua {

class State;

class Call {
 public:
  State& GetState() const { return state_; }
  // The value given to State::Register with the function.
  void* GetUserData() const { return userData_; }

  int ArgCount() const { return argCount_; }
  // Arguments count from 1; one past the last reads as nil.
  Type ArgType(int index) const;
  Object Arg(int index) const;
  double ArgNumber(int index, double fallback = 0.0) const;
  std::string ArgString(int index, std::string_view fallback = {}) const;
  // A string argument, or a number in the interpreter's own text form;
  // empty for every other value.
  std::string ArgText(int index) const;

  // Results, returned to the script in the order pushed.
  void PushNil();
  void PushBoolean(bool value);
  void PushNumber(double value);
  void PushString(std::string_view value);
  void PushObject(const Object& value);

  // Makes the call fail with this message (prefixed with the calling chunk's
  // name and line) once the function returns; results pushed are dropped.
  void RaiseError(std::string_view message);

  int ResultCount() const { return results_; }
  bool HasError() const { return hasError_; }
  const std::string& ErrorMessage() const { return error_; }

  Call(State& state, lua_State* L, void* userData);
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  bool Reserve();

  State& state_;
  lua_State* L_;
  void* userData_;
  int argCount_;
  int results_ = 0;
  bool hasError_ = false;
  std::string error_;
};

// A C++ function callable from Lua.
using Function = void (*)(Call& call);

}  // namespace platform::lua
