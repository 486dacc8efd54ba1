#pragma once
// Shared by the wrapper's own sources only: the part of a state that its
// handles share, and the moves between handles and the interpreter's stack.
// Code above platform/ has no use for it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lua/call.h"
#include "platform/lua/object.h"

struct lua_State;

namespace platform::lua {

class State;

// Outlives its state while handles remain: closing the state clears L, and
// every handle still holding the core then acts as empty.
struct StateCore {
  lua_State* L = nullptr;
  State* state = nullptr;
  // The instruction budget of one run (0: none), what the run has used, and
  // how deeply runs nest: a run started from inside another shares its
  // budget.
  uint64_t budget = 0;
  uint64_t used = 0;
  int depth = 0;
};

struct StateAccess {
  static const std::shared_ptr<StateCore>& Core(const State& s);
};

struct ObjectAccess {
  static const std::shared_ptr<StateCore>& Core(const Object& o) { return o.core_; }
  static int Ref(const Object& o) { return o.ref_; }
  static Object Adopt(std::shared_ptr<StateCore> core, int ref, Type type) {
    return Object(std::move(core), ref, type);
  }
};

// The type of the value at a stack index of L.
Type TypeAt(lua_State* L, int index);

// Pushes the handle's value onto L (a thread of core's state); nil for an
// empty handle or a handle of another state.
void PushObject(lua_State* L, const StateCore* core, const Object& o);
// Pops the top of L's stack into a new handle.
Object PopObject(lua_State* L, const std::shared_ptr<StateCore>& core);

// Compiles bytes as one chunk and leaves the function on L's stack. Source
// text goes through PreprocessSource first; a precompiled chunk is refused
// unless allowBinary. On failure nothing is left on the stack and error
// holds the message.
bool LoadChunk(lua_State* L, const char* bytes, size_t size, const std::string& chunkName,
               bool allowBinary, std::string* error);

// The error value on top of L as text, for messages.
std::string ErrorText(lua_State* L);

// Pushes a Lua function that calls a registered C++ function.
void PushFunction(lua_State* L, State* state, Function function, void* userData);

// Replaces the base library's loadstring, load, loadfile and dofile with
// versions that take source text only. Runs in protected mode.
void InstallTextOnlyLoaders(lua_State* L);

}  // namespace platform::lua
