#pragma once
// The bridge between the program and the Lua interpreter: states with the
// engine's allocator and its own LOG, _ALERT, print and dofile; script files
// loaded through the data-file road (a precompiled ".luac" first when the
// program asks for it); and typed reads of Lua values, every one with a
// default that comes back silently for a missing or mistyped field.
//
// Data files, panels, configuration and save blocks run in states without
// the standard libraries; only the console's state opens them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/vec.h"
#include "platform/lua/state.h"

namespace util {
struct DataFile;
}

namespace script {

using LuaState = platform::lua::State;
// A handle to one Lua value; an empty handle acts as nil everywhere.
using LuaObject = platform::lua::Object;

// States and files -----------------------------------------------------------

// A new state, owned by the caller and closed with CloseLuaState; null when
// the interpreter could not make one.
LuaState* CreateLuaState(bool openLibraries);
void CloseLuaState(LuaState* state);
// A state made by CreateLuaState that closes itself.
struct LuaStateCloser {
  void operator()(LuaState* state) const { CloseLuaState(state); }
};
using OwnedLuaState = std::unique_ptr<LuaState, LuaStateCloser>;
// States made by CreateLuaState and not closed yet.
int GetLiveStateCount();
// The allocator of every state: frees on new size 0, zero-fills fresh blocks.
void* LuaAlloc(void* userData, void* block, size_t oldSize, size_t newSize);

// Loads a file through the data-file road and runs it in the state. With the
// precompiled-script switch on, the name followed by "c" is preferred when it
// exists (and then the source is not tried, even when the chunk fails).
bool LoadScriptFile(LuaState* state, const std::string& fileName);
// The same; when it fails, whyNot says why: the file is missing, or the
// interpreter's own words (the file and line at fault).
bool LoadScriptFile(LuaState* state, const std::string& fileName, std::string* whyNot);
// A data file run in a state of its own, without the standard libraries and
// under the data budget, so a layout or table file can neither reach out nor
// run for ever; null when the state could not be made or the file failed
// (whyNot, when given, says why).
OwnedLuaState LoadDataScript(const std::string& fileName, std::string* whyNot = nullptr);
// Runs an already loaded file with no arguments, results discarded. Only
// game data chosen as a precompiled ".luac" passes allowBinary: a chunk made
// from a save file or any other outside text is taken as source text only.
bool RunScriptBuffer(const util::DataFile& buffer, LuaState* state, bool allowBinary = false);
bool RunScriptBuffer(std::string_view bytes, const std::string& bufferName, LuaState* state,
                     bool allowBinary = false);

// The precompiled-script switch: off at start; the archive-mounting step
// turns it on once "data.arc" is mounted, and the state cache turns it on
// for the length of one acquisition while it is enabled.
void SetPrecompiledScripts(bool on);
bool GetPrecompiledScripts();

// The globals LOG, _ALERT and print: the string and number arguments joined
// without separator as one MSG_SCRIPT line (nothing for an empty text).
void LuaLog(platform::lua::Call& call);
// The global dofile: runs the named file in the calling state.
void LuaDofile(platform::lua::Call& call);

// Handles --------------------------------------------------------------------

// The global of that name (nil when absent); empty for a null state.
LuaObject GetGlobal(LuaState* state, std::string_view name);
// table[key]; an empty handle when table is empty, nil or not a table.
LuaObject GetField(const LuaObject& table, std::string_view key);

// Conversions of one value -----------------------------------------------------

// A number truncated toward zero.
int32_t LuaObjectToInt(const LuaObject& value, int32_t defaultValue);
float LuaObjectToFloat(const LuaObject& value, float defaultValue);
// A string's bytes; a number is not converted.
std::string LuaObjectToString(const LuaObject& value, std::string_view defaultValue);
// A table of exactly 2 (or 4) entries, counted over every key; each element
// that is not a number takes the default's component.
math::Vec2 LuaObjectToVec2(const LuaObject& value, const math::Vec2& defaultValue);
math::Vec4 LuaObjectToVec4(const LuaObject& value, const math::Vec4& defaultValue);

// Field readers: the default at once when table is not a table --------------------

// Hears, on the thread that made it and while it lives, of every field a
// reader below finds present but of a type it cannot take (the reader then
// gives its default). Watches nest: the latest one hears. A data table
// installs one while it reads its rows, so that a mistyped field is told
// and not silently replaced.
class FieldTypeWatch {
 public:
  FieldTypeWatch();
  virtual ~FieldTypeWatch();
  FieldTypeWatch(const FieldTypeWatch&) = delete;
  FieldTypeWatch& operator=(const FieldTypeWatch&) = delete;

  // key: the field; wanted: what the reader takes ("a number"); value: what
  // the field holds; defaultText: what the reader gives instead.
  virtual void OnMistypedField(std::string_view key, std::string_view wanted, const LuaObject& value,
                               std::string_view defaultText) = 0;

 private:
  FieldTypeWatch* previous_;
};

// A watch that tells each mistyped field at once, in one line at bad-data
// level that begins with its place ("cutscenes/x.lua, actor 'keeper',
// frame 2: DelayTime is a string ('soon'), not a number; it keeps its
// default -1"). The reader of a file moves the place along as it goes.
class FieldTypeLog : public FieldTypeWatch {
 public:
  explicit FieldTypeLog(std::string place) : place_(std::move(place)) {}
  void SetPlace(std::string place) { place_ = std::move(place); }
  void OnMistypedField(std::string_view key, std::string_view wanted, const LuaObject& value,
                       std::string_view defaultText) override;
  int Count() const { return count_; }

 private:
  std::string place_;
  int count_ = 0;
};

// A value as a line about it shows it: its type, and a short form of a
// string, number or boolean ("a string ('soon')", "a table").
std::string ValueText(const LuaObject& value);

int32_t ReadInt(const LuaObject& table, std::string_view key, int32_t defaultValue);
// A number truncated toward zero as 32 unsigned bits: -1 reads as
// 4294967295; a number out of the 32-bit range gives the default.
uint32_t ReadUInt(const LuaObject& table, std::string_view key, uint32_t defaultValue);
// A boolean's value, or a number whose integer part is not 0; else the default.
bool ReadBool(const LuaObject& table, std::string_view key, bool defaultValue);
float ReadFloat(const LuaObject& table, std::string_view key, float defaultValue);
std::string ReadString(const LuaObject& table, std::string_view key, std::string_view defaultValue);
math::Vec2 ReadVec2(const LuaObject& table, std::string_view key, const math::Vec2& defaultValue);
math::Vec4 ReadVec4(const LuaObject& table, std::string_view key, const math::Vec4& defaultValue);
// A field of a global table; the default for a null state.
float ReadNestedFloat(LuaState* state, std::string_view tableName, std::string_view key, float defaultValue);

}  // namespace script
