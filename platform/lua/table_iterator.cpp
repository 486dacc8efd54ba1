/*
 * Walks a table by keeping the current key and asking lua_next for the pair after it. Step passes
 * registry references into a protected C call through a NextStep on the C++ stack, then turns the
 * references that come back into key_ and value_. The constructor and Next both go through Step,
 * and an error or the end of the table leaves both handles reset.
 */
#include "platform/lua/table_iterator.h"

#include <lauxlib.h>
#include <lua.h>

#include "platform/lua/detail.h"

namespace platform::lua {

namespace {

struct NextStep {
  int tableRef;
  int keyRef;
  int nextKeyRef;
  int nextValueRef;
  Type nextKeyType;
  Type nextValueType;
  bool more;
};

// Runs in protected mode: the interpreter raises an error for a key that is
// no longer in the table.
int ProtectedNext(lua_State* L) {
  auto* step = static_cast<NextStep*>(lua_touserdata(L, 1));
  lua_rawgeti(L, LUA_REGISTRYINDEX, step->tableRef);
  lua_rawgeti(L, LUA_REGISTRYINDEX, step->keyRef);
  step->more = lua_next(L, -2) != 0;
  if (step->more) {
    step->nextKeyType = TypeAt(L, -2);
    step->nextValueType = TypeAt(L, -1);
    // luaL_ref pops the top of the stack, so the value goes first and the key second; both types
    // were read while the pair was still there.
    step->nextValueRef = luaL_ref(L, LUA_REGISTRYINDEX);
    step->nextKeyRef = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  return 0;
}

}  // namespace

TableIterator::TableIterator(const Object& table) {
  if (!table.IsTable()) return;
  table_ = table;
  Step();
}

void TableIterator::Next() {
  // At the end key_ is reset, and lua_next starts over from a nil key, so a finished iterator must
  // not step again.
  if (valid_) Step();
}

void TableIterator::Step() {
  const auto& core = ObjectAccess::Core(table_);
  lua_State* L = core ? core->L : nullptr;
  valid_ = false;
  if (!L) return;
  NextStep step{ObjectAccess::Ref(table_), ObjectAccess::Ref(key_), LUA_REFNIL, LUA_REFNIL, Type::Nil, Type::Nil, false};
  if (lua_cpcall(L, ProtectedNext, &step) != 0) {
    lua_pop(L, 1);
    failed_ = true;
    key_.Reset();
    value_.Reset();
    return;
  }
  if (!step.more) {
    key_.Reset();
    value_.Reset();
    return;
  }
  key_ = ObjectAccess::Adopt(core, step.nextKeyRef, step.nextKeyType);
  value_ = ObjectAccess::Adopt(core, step.nextValueRef, step.nextValueType);
  valid_ = true;
}

}  // namespace platform::lua
