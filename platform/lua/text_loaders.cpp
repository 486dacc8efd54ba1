// The base library's own loaders accept precompiled chunks, whose bytecode
// the interpreter does not fully check. In a state with the base library
// these replacements load source text only, through the same path as every
// other chunk (so the text is preprocessed too).

#include <lauxlib.h>
#include <lua.h>

#include <cstdio>
#include <string>

#include "platform/lua/detail.h"

namespace platform::lua {

namespace {

// Leaves the compiled function (1 result) or nil and the message (2).
int FinishLoad(lua_State* L, const char* bytes, size_t size, const char* chunkName) {
  bool ok = false;
  {
    std::string error;
    ok = LoadChunk(L, bytes, size, chunkName, false, &error);
    if (!ok) {
      lua_pushnil(L);
      lua_pushlstring(L, error.data(), error.size());
    }
  }
  return ok ? 1 : 2;
}

int LoadString(lua_State* L) {
  size_t size = 0;
  const char* text = luaL_checklstring(L, 1, &size);
  const char* chunkName = luaL_optstring(L, 2, text);
  return FinishLoad(L, text, size, chunkName);
}

int Load(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* chunkName = luaL_optstring(L, 2, "=(load)");
  lua_settop(L, 2);
  luaL_Buffer pieces;
  luaL_buffinit(L, &pieces);
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    if (!lua_isstring(L, -1)) return luaL_error(L, "reader function must return a string");
    if (lua_objlen(L, -1) == 0) {
      lua_pop(L, 1);
      break;
    }
    luaL_addvalue(&pieces);
  }
  luaL_pushresult(&pieces);
  size_t size = 0;
  const char* text = lua_tolstring(L, -1, &size);
  return FinishLoad(L, text, size, chunkName);
}

// Reads a whole file onto the stack as one string; a first line starting
// with '#' is blanked as the interpreter's own file loader skips it (the
// line break stays, so line numbers hold). Answers false with the message
// on the stack.
bool ReadFileText(lua_State* L, const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    lua_pushfstring(L, "cannot open %s", path);
    return false;
  }
  luaL_Buffer text;
  luaL_buffinit(L, &text);
  int c = std::getc(f);
  if (c == '#') {
    while (c != EOF && c != '\n') c = std::getc(f);
  }
  if (c != EOF) luaL_addchar(&text, static_cast<char>(c));
  size_t n = 0;
  do {
    char* block = luaL_prepbuffer(&text);
    n = std::fread(block, 1, LUAL_BUFFERSIZE, f);
    luaL_addsize(&text, n);
  } while (n == LUAL_BUFFERSIZE);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  luaL_pushresult(&text);
  if (failed) {
    lua_pop(L, 1);
    lua_pushfstring(L, "cannot read %s", path);
    return false;
  }
  return true;
}

// Leaves the compiled function (1 result) or nil and the message (2).
int LoadFileAt(lua_State* L, const char* path) {
  if (!path) {
    lua_pushnil(L);
    lua_pushliteral(L, "loading from the standard input is not supported");
    return 2;
  }
  if (!ReadFileText(L, path)) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  size_t size = 0;
  const char* text = lua_tolstring(L, -1, &size);
  lua_pushfstring(L, "@%s", path);
  const char* chunkName = lua_tostring(L, -1);
  return FinishLoad(L, text, size, chunkName);
}

int LoadFile(lua_State* L) { return LoadFileAt(L, luaL_optstring(L, 1, nullptr)); }

int DoFile(lua_State* L) {
  const char* path = luaL_optstring(L, 1, nullptr);
  lua_settop(L, 1);
  if (LoadFileAt(L, path) != 1) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 3;  // the argument, the file's text and its chunk name stay below
}

}  // namespace

void InstallTextOnlyLoaders(lua_State* L) {
  static const luaL_Reg kLoaders[] = {
      {"loadstring", LoadString},
      {"load", Load},
      {"loadfile", LoadFile},
      {"dofile", DoFile},
  };
  for (const luaL_Reg& r : kLoaders) {
    lua_pushcfunction(L, r.func);
    lua_setfield(L, LUA_GLOBALSINDEX, r.name);
  }
}

}  // namespace platform::lua
