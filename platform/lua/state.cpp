#include "platform/lua/state.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/lua/detail.h"
#include "platform/lua/dialect.h"
#include "platform/lua/preprocess.h"

namespace platform::lua {

const std::shared_ptr<StateCore>& StateAccess::Core(const State& s) { return s.core_; }

void* ZeroFillAllocator(void*, void* block, size_t, size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  void* result = std::realloc(block, newSize);
  if (result && !block) std::memset(result, 0, newSize);
  return result;
}

namespace {

// What the interpreter shows for a chunk name in its messages.
std::string ShownChunkName(const std::string& name) {
  if (!name.empty() && (name[0] == '@' || name[0] == '=')) return name.substr(1);
  return "[string \"" + name + "\"]";
}

struct OpenRequest {
  uint32_t libraries;
};

int OpenLibraries(lua_State* L) {
  const auto* request = static_cast<const OpenRequest*>(lua_touserdata(L, 1));
  struct Entry {
    uint32_t bit;
    const char* name;
    lua_CFunction open;
  };
  static const Entry kLibraries[] = {
      {kLibBase, "", luaopen_base},
      {kLibPackage, LUA_LOADLIBNAME, luaopen_package},
      {kLibTable, LUA_TABLIBNAME, luaopen_table},
      {kLibIo, LUA_IOLIBNAME, luaopen_io},
      {kLibOs, LUA_OSLIBNAME, luaopen_os},
      {kLibString, LUA_STRLIBNAME, luaopen_string},
      {kLibMath, LUA_MATHLIBNAME, luaopen_math},
      {kLibDebug, LUA_DBLIBNAME, luaopen_debug},
  };
  for (const Entry& e : kLibraries) {
    if (!(request->libraries & e.bit)) continue;
    lua_pushcfunction(L, e.open);
    lua_pushstring(L, e.name);
    lua_call(L, 1, 0);
  }
  if (request->libraries & kLibBase) InstallTextOnlyLoaders(L);
  return 0;
}

// Instructions between two calls of the count hook.
constexpr int kHookStep = 1000;
// The registry key under which a state keeps its core for the hook.
const char kCoreKey = 0;

void CountHook(lua_State* L, lua_Debug*) {
  lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* core = static_cast<StateCore*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (!core || core->budget == 0) return;
  core->used += kHookStep;
  if (core->used <= core->budget) return;
  // From here on every instruction fails, so that a script that catches the
  // error (where pcall exists) cannot run on past its first step outside.
  lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  // A hook has no frame of its own: level 0 is the script's function, whose
  // file and line lead the message.
  luaL_where(L, 0);
  lua_pushfstring(L, "script stopped: it ran past its budget of %d instructions",
                  static_cast<int>(core->budget < INT_MAX ? core->budget : INT_MAX));
  lua_concat(L, 2);
  lua_error(L);
}

int FullCollect(lua_State* L) {
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

}  // namespace

// ------------------------------------------------------------ shared helpers

std::string ErrorText(lua_State* L) {
  const int t = lua_type(L, -1);
  if (t == LUA_TSTRING || t == LUA_TNUMBER) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    return std::string(s, n);
  }
  return std::string("(error object is a ") + lua_typename(L, t) + " value)";
}

bool LoadChunk(lua_State* L, const char* bytes, size_t size, const std::string& chunkName, bool allowBinary,
               std::string* error) {
  static const char kEmpty[] = "";
  if (!bytes) {
    bytes = kEmpty;
    size = 0;
  }
  int status = 0;
  // The interpreter takes any buffer whose first byte is the signature's
  // first byte as a precompiled chunk, so that byte alone decides.
  if (size > 0 && bytes[0] == LUA_SIGNATURE[0]) {
    if (!allowBinary) {
      *error = ShownChunkName(chunkName) + ": precompiled chunk refused (only source text is accepted here)";
      return false;
    }
    status = luaL_loadbuffer(L, bytes, size, chunkName.c_str());
  } else {
    // Plain Lua is compiled from the caller's bytes, uncopied.
    std::string plain;
    bool changed = false;
    bool maker = false;
    Result prepared = PreprocessSource(std::string_view(bytes, size), chunkName, plain, changed, &maker);
    if (!prepared) {
      *error = prepared.Message();
      return false;
    }
    status = changed ? luaL_loadbuffer(L, plain.data(), plain.size(), chunkName.c_str())
                     : luaL_loadbuffer(L, bytes, size, chunkName.c_str());
    // Every state, even one without any library, runs the dialect's
    // operators: the maker takes their helpers and returns the chunk.
    if (status == 0 && maker) {
      if (!lua_checkstack(L, dialect::kOperatorCount)) {
        lua_pop(L, 1);
        *error = ShownChunkName(chunkName) + ": not enough memory";
        return false;
      }
      dialect::PushOperators(L);
      status = lua_pcall(L, dialect::kOperatorCount, 1, 0);
    }
  }
  if (status != 0) {
    *error = ErrorText(L);
    lua_pop(L, 1);
    return false;
  }
  return true;
}

// ------------------------------------------------------------ State

std::unique_ptr<State> State::Create(uint32_t libraries, Allocator allocator, void* allocatorData) {
  lua_State* L = allocator ? lua_newstate(allocator, allocatorData) : lua_newstate(ZeroFillAllocator, nullptr);
  if (!L) return nullptr;
  std::unique_ptr<State> state(new State());
  state->core_ = std::make_shared<StateCore>();
  state->core_->L = L;
  state->core_->state = state.get();
  OpenRequest request{libraries};
  if (lua_cpcall(L, OpenLibraries, &request) != 0) return nullptr;  // the destructor closes L
  lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
  lua_pushlightuserdata(L, state->core_.get());
  lua_rawset(L, LUA_REGISTRYINDEX);
  if (libraries == kLibNone) state->SetInstructionBudget(kDataInstructionBudget);
  return state;
}

State::~State() {
  if (core_ && core_->L) {
    lua_close(core_->L);
    core_->L = nullptr;
    core_->state = nullptr;
  }
}

lua_State* State::GetRaw() const { return core_->L; }

Object State::GetGlobals() const {
  lua_State* L = core_->L;
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  return PopObject(L, core_);
}

Object State::GetGlobal(std::string_view name) const { return GetGlobals().GetByName(name); }

bool State::SetGlobal(std::string_view name, const Object& value) { return GetGlobals().SetObject(name, value); }

Object State::MakeBoolean(bool value) {
  lua_pushboolean(core_->L, value ? 1 : 0);
  return PopObject(core_->L, core_);
}

Object State::MakeNumber(double value) {
  lua_pushnumber(core_->L, value);
  return PopObject(core_->L, core_);
}

Object State::MakeString(std::string_view value) {
  lua_pushlstring(core_->L, value.data(), value.size());
  return PopObject(core_->L, core_);
}

Object State::NewTable() {
  lua_newtable(core_->L);
  return PopObject(core_->L, core_);
}

Object State::MakeFunction(Function function, void* userData) {
  PushFunction(core_->L, this, function, userData);
  return PopObject(core_->L, core_);
}

Result State::Load(const void* bytes, size_t size, const LoadOptions& options, Object* function) {
  lua_State* L = core_->L;
  const int top = lua_gettop(L);
  std::string error;
  if (!LoadChunk(L, static_cast<const char*>(bytes), size, options.chunkName, options.allowBinary, &error)) {
    lua_settop(L, top);
    return Result::Error(std::move(error));
  }
  if (function) *function = PopObject(L, core_);
  lua_settop(L, top);
  return Result::Ok();
}

Result State::DoBuffer(const void* bytes, size_t size, const LoadOptions& options) {
  Object chunk;
  Result loaded = Load(bytes, size, options, &chunk);
  if (!loaded) return loaded;
  return Call(chunk, {});
}

Result State::DoString(std::string_view text, std::string_view chunkName) {
  LoadOptions options;
  options.chunkName.assign(chunkName);
  return DoBuffer(text.data(), text.size(), options);
}

Result State::Call(const Object& function, std::span<const Object> args, std::vector<Object>* results) {
  lua_State* L = core_->L;
  const int top = lua_gettop(L);
  if (args.size() > 1000 || !lua_checkstack(L, static_cast<int>(args.size()) + 1)) {
    return Result::Error("too many arguments");
  }
  PushObject(L, core_.get(), function);
  for (const Object& a : args) PushObject(L, core_.get(), a);
  StateCore& core = *core_;
  if (core.depth++ == 0 && core.budget > 0) {
    core.used = 0;
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);
  }
  const int status = lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0);
  --core.depth;
  if (status != 0) {
    std::string message = ErrorText(L);
    lua_settop(L, top);
    return Result::Error(std::move(message));
  }
  if (results) {
    results->clear();
    const int last = lua_gettop(L);
    for (int i = top + 1; i <= last; ++i) {
      lua_pushvalue(L, i);
      results->push_back(PopObject(L, core_));
    }
  }
  lua_settop(L, top);
  return Result::Ok();
}

Result State::CallGlobal(std::string_view name, std::span<const Object> args, std::vector<Object>* results) {
  Object function = GetGlobal(name);
  if (!function.IsFunction()) return Result::Error("attempt to call global '" + std::string(name) + "' (a " +
                                                   TypeName(function.GetType()) + " value)");
  return Call(function, args, results);
}

void State::Register(std::string_view name, Function function, void* userData) {
  lua_State* L = core_->L;
  const int top = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_pushlstring(L, name.data(), name.size());
  PushFunction(L, this, function, userData);
  lua_rawset(L, -3);
  lua_settop(L, top);
}

void State::SetInstructionBudget(uint64_t instructions) {
  core_->budget = instructions;
  if (instructions > 0) lua_sethook(core_->L, CountHook, LUA_MASKCOUNT, kHookStep);
  else lua_sethook(core_->L, nullptr, 0, 0);
}

uint64_t State::GetInstructionBudget() const { return core_->budget; }

void State::CollectGarbage() {
  // A finaliser of the console's libraries may raise an error: collect in
  // protected mode.
  if (lua_cpcall(core_->L, FullCollect, nullptr) != 0) lua_pop(core_->L, 1);
}

size_t State::GetMemoryUse() const {
  lua_State* L = core_->L;
  return static_cast<size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + static_cast<size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

int State::GetStackTop() const { return lua_gettop(core_->L); }

}  // namespace platform::lua
