#pragma once
// One Lua 5.1 interpreter state. Everything that loads or runs Lua goes
// through here in protected mode: a syntax or runtime error comes back as a
// Result with the interpreter's message and leaves the stack as it was.
//
// Data files, panels, configuration and save blocks run in states opened
// with no library at all; only the console asks for the standard ones. A
// state without libraries runs data, which must end: each run (a chunk run
// or a call from C++, with every run nested inside it) may execute at most
// kDataInstructionBudget instructions and fails with an error beyond that.
// Precompiled chunks are refused unless the caller allows them for one load,
// and in states with the base library the script-side loaders (loadstring,
// load, loadfile, dofile) accept source text only.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/call.h"
#include "platform/lua/error.h"
#include "platform/lua/object.h"

struct lua_State;

namespace platform::lua {

struct StateCore;

// Standard libraries a state may open.
enum Library : uint32_t {
  kLibNone = 0,
  kLibBase = 1u << 0,
  kLibPackage = 1u << 1,
  kLibTable = 1u << 2,
  kLibIo = 1u << 3,
  kLibOs = 1u << 4,
  kLibString = 1u << 5,
  kLibMath = 1u << 6,
  kLibDebug = 1u << 7,
  kLibAll = 0xFF,
};

// The interpreter's allocator: newSize 0 frees the block and answers null;
// otherwise the block is resized (or made, when null) and answered, null on
// failure.
using Allocator = void* (*)(void* userData, void* block, size_t oldSize, size_t newSize);

// Zero-fills fresh blocks; the default allocator of every state.
void* ZeroFillAllocator(void* userData, void* block, size_t oldSize, size_t newSize);

struct LoadOptions {
  // The name the interpreter reports in messages: "@" followed by a file
  // name shows the file name, any other text shows as [string "text"].
  std::string chunkName;
  // Precompiled chunks (starting with the byte 0x1B, "\x1bLua") are loaded
  // only when this is set.
  bool allowBinary = false;
};

// The instruction budget of a run in a state opened without libraries:
// far beyond what any table, panel or save block needs, and well under a
// second of an endless loop.
inline constexpr uint64_t kDataInstructionBudget = 100'000'000;

class State {
 public:
  // Null when the interpreter could not make a state or open the libraries.
  static std::unique_ptr<State> Create(uint32_t libraries = kLibNone, Allocator allocator = nullptr,
                                       void* allocatorData = nullptr);
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // Handles and values ----------------------------------------------------
  Object GetGlobals() const;
  Object GetGlobal(std::string_view name) const;
  bool SetGlobal(std::string_view name, const Object& value);
  Object MakeBoolean(bool value);
  Object MakeNumber(double value);
  Object MakeString(std::string_view value);
  Object NewTable();
  // A Lua function that calls the C++ function.
  Object MakeFunction(Function function, void* userData = nullptr);

  // Loading and running ---------------------------------------------------
  // Compiles one chunk without running it; the function lands in *function
  // when given.
  Result Load(const void* bytes, size_t size, const LoadOptions& options, Object* function = nullptr);
  // Compiles and runs one chunk with no arguments; its results are dropped.
  Result DoBuffer(const void* bytes, size_t size, const LoadOptions& options);
  // Source text only, named by chunkName as LoadOptions describes.
  Result DoString(std::string_view text, std::string_view chunkName);

  // Calls a function with the arguments; its results land in *results when
  // given. Calling a value that is not a function is an error.
  Result Call(const Object& function, std::span<const Object> args, std::vector<Object>* results = nullptr);
  Result Call(const Object& function, std::initializer_list<Object> args = {},
              std::vector<Object>* results = nullptr) {
    return Call(function, std::span<const Object>(args.begin(), args.size()), results);
  }
  Result CallGlobal(std::string_view name, std::span<const Object> args, std::vector<Object>* results = nullptr);
  Result CallGlobal(std::string_view name, std::initializer_list<Object> args = {},
                    std::vector<Object>* results = nullptr) {
    return CallGlobal(name, std::span<const Object>(args.begin(), args.size()), results);
  }

  // Registers a C++ function as the global name (replacing what was there).
  void Register(std::string_view name, Function function, void* userData = nullptr);

  // The most instructions one run may execute, counted in steps of a
  // thousand; 0 lifts the limit. Set for a state without libraries at its
  // creation, off for the others.
  void SetInstructionBudget(uint64_t instructions);
  uint64_t GetInstructionBudget() const;

  // Housekeeping ----------------------------------------------------------
  void CollectGarbage();
  // Bytes the interpreter holds.
  size_t GetMemoryUse() const;
  // Slots in use on the state's stack; the wrapper leaves it as it found it.
  int GetStackTop() const;
  // The interpreter state itself, for code inside platform/ only.
  lua_State* GetRaw() const;

 private:
  friend struct StateAccess;
  State() = default;
  std::shared_ptr<StateCore> core_;
};

}  // namespace platform::lua
