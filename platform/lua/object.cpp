#include "platform/lua/object.h"

#include <lauxlib.h>
#include <lua.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/lua/detail.h"

namespace platform::lua {

static_assert(LUA_REFNIL == -1, "an Object holds -1 for nil");

namespace {

lua_State* Live(const std::shared_ptr<StateCore>& core) { return core ? core->L : nullptr; }

// Pushes the table a handle holds; false (nothing pushed) when the handle is
// empty or holds another value.
lua_State* PushTable(const std::shared_ptr<StateCore>& core, int ref) {
  lua_State* L = Live(core);
  if (!L) return nullptr;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return nullptr;
  }
  return L;
}

// The one way to store into a table: the table, then the key and the value
// pushed by the callers, then a raw store, which raises no error once the
// key is known not to be nil or NaN.
template <typename PushKey, typename PushValue>
bool Store(const std::shared_ptr<StateCore>& core, int ref, PushKey pushKey, PushValue pushValue) {
  lua_State* L = PushTable(core, ref);
  if (!L) return false;
  const int base = lua_gettop(L);
  if (!pushKey(L) || !pushValue(L)) {
    lua_settop(L, base - 1);
    return false;
  }
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return true;
}

bool IsUsableKey(lua_State* L, int index) {
  if (lua_isnil(L, index)) return false;
  return !(lua_type(L, index) == LUA_TNUMBER && std::isnan(lua_tonumber(L, index)));
}

}  // namespace

// ------------------------------------------------------------ shared helpers

void PushObject(lua_State* L, const StateCore* core, const Object& o) {
  const auto& own = ObjectAccess::Core(o);
  if (!own || !own->L || own.get() != core) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, ObjectAccess::Ref(o));
}

Object PopObject(lua_State* L, const std::shared_ptr<StateCore>& core) {
  const Type type = TypeAt(L, -1);
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  return ObjectAccess::Adopt(core, ref, type);
}

Type TypeAt(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return Type::Boolean;
    case LUA_TLIGHTUSERDATA: return Type::LightUserData;
    case LUA_TNUMBER: return Type::Number;
    case LUA_TSTRING: return Type::String;
    case LUA_TTABLE: return Type::Table;
    case LUA_TFUNCTION: return Type::Function;
    case LUA_TUSERDATA: return Type::UserData;
    case LUA_TTHREAD: return Type::Thread;
    default: return Type::Nil;
  }
}

int32_t ClampToInt32(double value, int32_t fallback) {
  if (std::isnan(value)) return fallback;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);  // truncates toward zero
}

const char* TypeName(Type type) {
  switch (type) {
    case Type::Nil: return "nil";
    case Type::Boolean: return "boolean";
    case Type::LightUserData: return "userdata";
    case Type::Number: return "number";
    case Type::String: return "string";
    case Type::Table: return "table";
    case Type::Function: return "function";
    case Type::UserData: return "userdata";
    case Type::Thread: return "thread";
  }
  return "nil";
}

// ------------------------------------------------------------ Object

Object::Object(const Object& other) : core_(other.core_) {
  lua_State* L = Live(core_);
  if (L && other.ref_ != LUA_REFNIL) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    type_ = ref_ == LUA_REFNIL ? Type::Nil : other.type_;
  }
}

Object::Object(Object&& other) noexcept : core_(std::move(other.core_)), ref_(other.ref_), type_(other.type_) {
  other.ref_ = LUA_REFNIL;
  other.type_ = Type::Nil;
}

Object& Object::operator=(const Object& other) {
  if (this != &other) {
    Object copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Object& Object::operator=(Object&& other) noexcept {
  if (this != &other) {
    Reset();
    core_ = std::move(other.core_);
    ref_ = other.ref_;
    type_ = other.type_;
    other.ref_ = LUA_REFNIL;
    other.type_ = Type::Nil;
  }
  return *this;
}

Object::~Object() { Reset(); }

void Object::Reset() {
  lua_State* L = Live(core_);
  if (L && ref_ != LUA_REFNIL) luaL_unref(L, LUA_REGISTRYINDEX, ref_);
  core_.reset();
  ref_ = LUA_REFNIL;
  type_ = Type::Nil;
}

bool Object::IsEmpty() const { return Live(core_) == nullptr; }

State* Object::GetState() const { return Live(core_) ? core_->state : nullptr; }

Type Object::GetType() const {
  // A closed state's handles are nil.
  if (!Live(core_) || ref_ == LUA_REFNIL) return Type::Nil;
  return type_;
}

double Object::ToNumber(double fallback) const {
  lua_State* L = Live(core_);
  if (!L) return fallback;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : fallback;
  lua_pop(L, 1);
  return value;
}

int32_t Object::ToInteger(int32_t fallback) const {
  if (!IsNumber()) return fallback;
  return ClampToInt32(ToNumber(), fallback);
}

bool Object::ToBoolean(bool fallback) const {
  lua_State* L = Live(core_);
  if (!L) return fallback;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  const bool value = lua_type(L, -1) == LUA_TBOOLEAN ? lua_toboolean(L, -1) != 0 : fallback;
  lua_pop(L, 1);
  return value;
}

std::string Object::ToString(std::string_view fallback) const {
  lua_State* L = Live(core_);
  if (!L) return std::string(fallback);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  std::string value;
  if (lua_type(L, -1) == LUA_TSTRING) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    value.assign(s, n);
  } else {
    value.assign(fallback);
  }
  lua_pop(L, 1);
  return value;
}

std::string Object::ToText() const {
  lua_State* L = Live(core_);
  if (!L) return {};
  // The registry keeps the number: only the pushed copy becomes text.
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  std::string value;
  const int t = lua_type(L, -1);
  if (t == LUA_TSTRING || t == LUA_TNUMBER) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    if (s) value.assign(s, n);
  }
  lua_pop(L, 1);
  return value;
}

Object Object::GetByName(std::string_view key) const {
  lua_State* L = PushTable(core_, ref_);
  if (!L) return {};
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, -2);
  Object result = PopObject(L, core_);
  lua_pop(L, 1);
  return result;
}

FieldScalar Object::ReadScalar(std::string_view key, std::string* text) const {
  FieldScalar field;
  lua_State* L = PushTable(core_, ref_);
  if (!L) return field;
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, -2);
  field.type = TypeAt(L, -1);
  if (field.type == Type::Number) {
    field.number = lua_tonumber(L, -1);
  } else if (field.type == Type::Boolean) {
    field.boolean = lua_toboolean(L, -1) != 0;
  } else if (field.type == Type::String && text) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    text->assign(s, n);
  }
  lua_pop(L, 2);
  return field;
}

Object Object::GetByIndex(int index) const {
  lua_State* L = PushTable(core_, ref_);
  if (!L) return {};
  lua_rawgeti(L, -1, index);
  Object result = PopObject(L, core_);
  lua_pop(L, 1);
  return result;
}

Object Object::GetByObject(const Object& key) const {
  lua_State* L = PushTable(core_, ref_);
  if (!L) return {};
  PushObject(L, core_.get(), key);
  lua_rawget(L, -2);
  Object result = PopObject(L, core_);
  lua_pop(L, 1);
  return result;
}

int Object::GetLength() const {
  lua_State* L = Live(core_);
  if (!L) return 0;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  const int t = lua_type(L, -1);
  const int n = (t == LUA_TTABLE || t == LUA_TSTRING) ? static_cast<int>(lua_objlen(L, -1)) : 0;
  lua_pop(L, 1);
  return n;
}

int Object::CountEntries() const {
  lua_State* L = PushTable(core_, ref_);
  if (!L) return 0;
  int n = 0;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    ++n;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return n;
}

// ------------------------------------------------------------ table writes

namespace {

auto NameKey(std::string_view key) {
  return [key](lua_State* L) {
    lua_pushlstring(L, key.data(), key.size());
    return true;
  };
}

auto IndexKey(int index) {
  return [index](lua_State* L) {
    lua_pushinteger(L, index);
    return true;
  };
}

auto ObjectValue(const StateCore* core, const Object& value) {
  return [core, &value](lua_State* L) {
    const auto& own = ObjectAccess::Core(value);
    // An empty handle stores nil; a live handle of another state cannot be
    // moved across.
    if (own && own->L && own.get() != core) return false;
    PushObject(L, core, value);
    return true;
  };
}

auto NilValue() {
  return [](lua_State* L) {
    lua_pushnil(L);
    return true;
  };
}

auto BooleanValue(bool value) {
  return [value](lua_State* L) {
    lua_pushboolean(L, value ? 1 : 0);
    return true;
  };
}

auto NumberValue(double value) {
  return [value](lua_State* L) {
    lua_pushnumber(L, value);
    return true;
  };
}

auto StringValue(std::string_view value) {
  return [value](lua_State* L) {
    lua_pushlstring(L, value.data(), value.size());
    return true;
  };
}

}  // namespace

bool Object::SetNil(std::string_view key) { return Store(core_, ref_, NameKey(key), NilValue()); }
bool Object::SetBoolean(std::string_view key, bool value) {
  return Store(core_, ref_, NameKey(key), BooleanValue(value));
}
bool Object::SetNumber(std::string_view key, double value) {
  return Store(core_, ref_, NameKey(key), NumberValue(value));
}
bool Object::SetString(std::string_view key, std::string_view value) {
  return Store(core_, ref_, NameKey(key), StringValue(value));
}
bool Object::SetObject(std::string_view key, const Object& value) {
  return Store(core_, ref_, NameKey(key), ObjectValue(core_.get(), value));
}
bool Object::SetNil(int index) { return Store(core_, ref_, IndexKey(index), NilValue()); }
bool Object::SetBoolean(int index, bool value) {
  return Store(core_, ref_, IndexKey(index), BooleanValue(value));
}
bool Object::SetNumber(int index, double value) {
  return Store(core_, ref_, IndexKey(index), NumberValue(value));
}
bool Object::SetString(int index, std::string_view value) {
  return Store(core_, ref_, IndexKey(index), StringValue(value));
}
bool Object::SetObject(int index, const Object& value) {
  return Store(core_, ref_, IndexKey(index), ObjectValue(core_.get(), value));
}

bool Object::SetObject(const Object& key, const Object& value) {
  const StateCore* core = core_.get();
  auto pushKey = [core, &key](lua_State* L) {
    const auto& own = ObjectAccess::Core(key);
    if (!own || !own->L || own.get() != core) return false;
    PushObject(L, core, key);
    return IsUsableKey(L, -1);
  };
  return Store(core_, ref_, pushKey, ObjectValue(core, value));
}

namespace {

template <typename PushKey>
Object CreateTableAt(const std::shared_ptr<StateCore>& core, int ref, PushKey pushKey) {
  lua_State* L = PushTable(core, ref);
  if (!L) return {};
  pushKey(L);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_insert(L, -4);  // a copy below the table: [copy, table, key, new]
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return PopObject(L, core);
}

}  // namespace

Object Object::CreateTable(std::string_view key) { return CreateTableAt(core_, ref_, NameKey(key)); }
Object Object::CreateTable(int index) { return CreateTableAt(core_, ref_, IndexKey(index)); }

bool Object::RawEquals(const Object& other) const {
  lua_State* L = Live(core_);
  lua_State* otherL = Live(other.core_);
  if (!L || !otherL) return (!L || IsNil()) && (!otherL || other.IsNil());
  if (core_ != other.core_) return IsNil() && other.IsNil();
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

}  // namespace platform::lua
