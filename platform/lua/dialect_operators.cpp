// The helpers behind the dialect's bitwise operators. Operands are taken
// the way Lua 5.1's arithmetic takes them (numbers, and strings that read as
// numbers), cut toward zero as the engine reads integers from scripts, and
// wrapped into 32 bits; results are the unsigned 32-bit value, so that they
// compare equal to the hexadecimal constants scripts write.

#include <lauxlib.h>
#include <lua.h>

#include <cmath>
#include <cstdint>

#include "platform/lua/dialect.h"

namespace platform::lua::dialect {

namespace {

constexpr double kTwoTo32 = 4294967296.0;

// Raises the interpreter's kind of error, with the calling line.
[[noreturn]] void OperandError(lua_State* L, int index) {
  const char* type = lua_isnoneornil(L, index) ? "nil" : luaL_typename(L, index);
  luaL_error(L, "attempt to perform bitwise operation on a %s value", type);
  __builtin_unreachable();
}

double Operand(lua_State* L, int index) {
  if (!lua_isnumber(L, index)) OperandError(L, index);
  const double d = lua_tonumber(L, index);
  if (!std::isfinite(d)) {
    luaL_error(L, "number has no integer representation");
    __builtin_unreachable();
  }
  return std::trunc(d);
}

uint32_t Bits(lua_State* L, int index) {
  const double d = Operand(L, index);
  if (d >= 0 && d < kTwoTo32) return static_cast<uint32_t>(d);
  if (d < 0 && d >= -2147483648.0) return static_cast<uint32_t>(static_cast<int32_t>(d));
  // Exact for every finite double: the value modulo 2^32.
  double r = std::fmod(d, kTwoTo32);
  if (r < 0) r += kTwoTo32;
  return static_cast<uint32_t>(r);
}

int Push(lua_State* L, uint32_t value) {
  lua_pushnumber(L, static_cast<lua_Number>(value));
  return 1;
}

// A shift by 32 places or more clears every bit; a negative count shifts
// the other way.
uint32_t Shift(uint32_t value, double count, bool left) {
  if (count < 0) {
    count = -count;
    left = !left;
  }
  if (count >= 32) return 0;
  const auto places = static_cast<unsigned>(count);
  return left ? value << places : value >> places;
}

int BitOr(lua_State* L) { return Push(L, Bits(L, 1) | Bits(L, 2)); }
int BitXor(lua_State* L) { return Push(L, Bits(L, 1) ^ Bits(L, 2)); }
int BitAnd(lua_State* L) { return Push(L, Bits(L, 1) & Bits(L, 2)); }
int ShiftLeft(lua_State* L) {
  const uint32_t value = Bits(L, 1);
  return Push(L, Shift(value, Operand(L, 2), true));
}
int ShiftRight(lua_State* L) {
  const uint32_t value = Bits(L, 1);
  return Push(L, Shift(value, Operand(L, 2), false));
}

}  // namespace

void PushOperators(lua_State* L) {
  // In the binding order of kOperatorNames.
  static const lua_CFunction kHelpers[kOperatorCount] = {BitOr, BitXor, BitAnd, ShiftLeft, ShiftRight};
  for (lua_CFunction helper : kHelpers) lua_pushcfunction(L, helper);
}

}  // namespace platform::lua::dialect
