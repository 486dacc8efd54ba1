#pragma once
// A handle to one Lua value. The handle keeps its value reachable (through a
// reference in the interpreter's registry) until it is reset or destroyed, so
// values stay valid across calls and garbage collections. Copying a handle
// takes one more reference to the same value.
//
// An empty handle (default-constructed, or one whose state has closed) acts
// as nil in every operation. Table access is raw: metatables are never
// consulted, so reading data can run no script code and raise no error.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::lua {

class State;
struct StateCore;

enum class Type : uint8_t {
  Nil,
  Boolean,
  LightUserData,
  Number,
  String,
  Table,
  Function,
  UserData,
  Thread,
};

const char* TypeName(Type type);

// A number truncated toward zero, clamped to the 32-bit range; NaN gives the
// fallback.
int32_t ClampToInt32(double value, int32_t fallback);

// A field's value as a scalar reader takes it: its type, and the value of a
// number or a boolean (a string's bytes go to the reader's text).
struct FieldScalar {
  Type type = Type::Nil;
  double number = 0.0;
  bool boolean = false;
};

class Object {
 public:
  Object() = default;
  Object(const Object& other);
  Object(Object&& other) noexcept;
  Object& operator=(const Object& other);
  Object& operator=(Object&& other) noexcept;
  ~Object();

  // Lets the value go; the handle becomes empty.
  void Reset();
  bool IsEmpty() const;
  // The owning state, or null for an empty handle.
  State* GetState() const;

  Type GetType() const;
  bool IsNil() const { return GetType() == Type::Nil; }
  bool IsBoolean() const { return GetType() == Type::Boolean; }
  bool IsNumber() const { return GetType() == Type::Number; }
  bool IsString() const { return GetType() == Type::String; }
  bool IsTable() const { return GetType() == Type::Table; }
  bool IsFunction() const { return GetType() == Type::Function; }

  // Conversions answer the fallback when the value has another type; a
  // string is never read as a number nor a number as a string.
  double ToNumber(double fallback = 0.0) const;
  // A number truncated toward zero, clamped to the 32-bit range; NaN gives
  // the fallback.
  int32_t ToInteger(int32_t fallback = 0) const;
  bool ToBoolean(bool fallback = false) const;
  // A string's bytes (embedded zero bytes kept).
  std::string ToString(std::string_view fallback = {}) const;
  // A string's bytes, or a number in the interpreter's own text form; empty
  // for every other value.
  std::string ToText() const;

  // Table reads: the value under the key (a nil handle when absent), or an
  // empty handle when this is not a table.
  Object GetByName(std::string_view key) const;
  Object GetByIndex(int index) const;
  Object GetByObject(const Object& key) const;
  Object operator[](std::string_view key) const { return GetByName(key); }
  Object operator[](const char* key) const { return GetByName(key); }
  Object operator[](int index) const { return GetByIndex(index); }
  // The field under the key read in place, without a handle to it: a data
  // reader takes thousands of scalar fields, and a handle costs a registry
  // entry made and dropped for each. A string's bytes go to text when it is
  // given. Nil when the field is absent or this is not a table.
  FieldScalar ReadScalar(std::string_view key, std::string* text) const;

  // The length operator of a table or string (the array border for a
  // table); 0 for other values.
  int GetLength() const;
  // Number of entries over every key, array part and hash part alike.
  int CountEntries() const;

  // Table writes. False when this is not a table, when the key cannot index
  // a table (nil or NaN) or when the value belongs to another state.
  bool SetNil(std::string_view key);
  bool SetBoolean(std::string_view key, bool value);
  bool SetNumber(std::string_view key, double value);
  bool SetString(std::string_view key, std::string_view value);
  bool SetObject(std::string_view key, const Object& value);
  bool SetNil(int index);
  bool SetBoolean(int index, bool value);
  bool SetNumber(int index, double value);
  bool SetString(int index, std::string_view value);
  bool SetObject(int index, const Object& value);
  bool SetObject(const Object& key, const Object& value);

  // Makes a new empty table, stores it under the key and answers it; an
  // empty handle when this is not a table.
  Object CreateTable(std::string_view key);
  Object CreateTable(int index);

  // The same value (raw equality, no metamethods), in the same state.
  bool RawEquals(const Object& other) const;

 private:
  friend struct ObjectAccess;
  Object(std::shared_ptr<StateCore> core, int ref, Type type)
      : core_(std::move(core)), ref_(ref), type_(ref == -1 ? Type::Nil : type) {}

  std::shared_ptr<StateCore> core_;
  int ref_ = -1;  // the registry reference; -1 (the interpreter's nil reference) for nil
  // The value a reference holds never changes, nor then its type: kept, so
  // that asking it does not fetch the value from the registry.
  Type type_ = Type::Nil;
};

}  // namespace platform::lua
