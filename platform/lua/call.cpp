#include "platform/lua/call.h"

#include <lauxlib.h>
#include <lua.h>

#include <exception>

#include "platform/lua/detail.h"
#include "platform/lua/state.h"

namespace platform::lua {

namespace {

// Kept as a plain userdata upvalue of the Lua closure.
struct Registration {
  Function function;
  void* userData;
};

// Runs the C++ function. Every C++ object of the call lives and dies in
// here, so that the error raised afterwards jumps over no C++ frame.
// Answers the number of results, or -1 with the error message on top.
int Dispatch(lua_State* L) {
  auto* state = static_cast<State*>(lua_touserdata(L, lua_upvalueindex(1)));
  auto* registration = static_cast<Registration*>(lua_touserdata(L, lua_upvalueindex(2)));
  const int argCount = lua_gettop(L);
  Call call(*state, L, registration->userData);
  try {
    registration->function(call);
  } catch (const std::exception& e) {
    call.RaiseError(std::string("C++ exception: ") + e.what());
  } catch (...) {
    call.RaiseError("C++ exception");
  }
  if (!call.HasError()) return call.ResultCount();
  lua_settop(L, argCount);
  lua_pushlstring(L, call.ErrorMessage().data(), call.ErrorMessage().size());
  return -1;
}

int Trampoline(lua_State* L) {
  const int results = Dispatch(L);
  if (results >= 0) return results;
  // The calling chunk's name and line go before the message, as the
  // interpreter's own errors have them.
  luaL_where(L, 1);
  lua_insert(L, -2);
  lua_concat(L, 2);
  return lua_error(L);
}

}  // namespace

void PushFunction(lua_State* L, State* state, Function function, void* userData) {
  lua_pushlightuserdata(L, state);
  auto* registration = static_cast<Registration*>(lua_newuserdata(L, sizeof(Registration)));
  registration->function = function;
  registration->userData = userData;
  lua_pushcclosure(L, Trampoline, 2);
}

Call::Call(State& state, lua_State* L, void* userData)
    : state_(state), L_(L), userData_(userData), argCount_(lua_gettop(L)) {}

Type Call::ArgType(int index) const {
  if (index < 1 || index > argCount_) return Type::Nil;
  return TypeAt(L_, index);
}

Object Call::Arg(int index) const {
  const auto& core = StateAccess::Core(state_);
  if (index < 1 || index > argCount_ || !lua_checkstack(L_, 1)) return ObjectAccess::Adopt(core, LUA_REFNIL, Type::Nil);
  lua_pushvalue(L_, index);
  return PopObject(L_, core);
}

double Call::ArgNumber(int index, double fallback) const {
  return ArgType(index) == Type::Number ? lua_tonumber(L_, index) : fallback;
}

std::string Call::ArgString(int index, std::string_view fallback) const {
  if (ArgType(index) != Type::String) return std::string(fallback);
  size_t n = 0;
  const char* s = lua_tolstring(L_, index, &n);
  return std::string(s, n);
}

std::string Call::ArgText(int index) const {
  const Type t = ArgType(index);
  if (t != Type::String && t != Type::Number) return {};
  if (!lua_checkstack(L_, 1)) return {};
  // Converting a copy keeps the argument itself a number.
  lua_pushvalue(L_, index);
  size_t n = 0;
  const char* s = lua_tolstring(L_, -1, &n);
  std::string text(s ? s : "", s ? n : 0);
  lua_pop(L_, 1);
  return text;
}

bool Call::Reserve() { return lua_checkstack(L_, 1) != 0; }

void Call::PushNil() {
  if (!Reserve()) return;
  lua_pushnil(L_);
  ++results_;
}

void Call::PushBoolean(bool value) {
  if (!Reserve()) return;
  lua_pushboolean(L_, value ? 1 : 0);
  ++results_;
}

void Call::PushNumber(double value) {
  if (!Reserve()) return;
  lua_pushnumber(L_, value);
  ++results_;
}

void Call::PushString(std::string_view value) {
  if (!Reserve()) return;
  lua_pushlstring(L_, value.data(), value.size());
  ++results_;
}

void Call::PushObject(const Object& value) {
  if (!Reserve()) return;
  lua::PushObject(L_, StateAccess::Core(state_).get(), value);
  ++results_;
}

void Call::RaiseError(std::string_view message) {
  if (hasError_) return;  // the first error is the one reported
  hasError_ = true;
  error_.assign(message);
}

}  // namespace platform::lua
