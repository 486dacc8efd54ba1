/*
 * Creates Lua states, runs script files in them and reads typed values out of their tables, with a
 * default for what is absent. A load goes from LoadScriptFile through the data files to RunBuffer,
 * which logs the outcome and passes the reason for a failure back when asked. The field readers
 * check a field's type first and tell the thread's current FieldTypeWatch, if there is one, of a
 * mistyped field. The precompiled-script switch and the count of live states are shared by the
 * whole process, while watches belong to one thread and nest.
 */
#include "core/scripthelper.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "base/log.h"
#include "core/data_files.h"
#include "platform/lua/call.h"
#include "platform/lua/object.h"

namespace script {

namespace {

// Governs two things: LoadScriptFile tries the name with a "c" added first, and a ".luac" file may
// hold a binary chunk.
std::atomic<bool> g_precompiled{false};
// The watch of this thread's field readers, or null.
thread_local FieldTypeWatch* gFieldTypeWatch = nullptr;

// A field worth telling the watch of: present, and a watch listens.
bool MayReport(const LuaObject& field) { return gFieldTypeWatch && !field.IsNil(); }

// Call only after MayReport has said yes, because the watch pointer is used here without a check.
void Report(std::string_view key, std::string_view wanted, const LuaObject& value, const std::string& defaultText) {
  gFieldTypeWatch->OnMistypedField(key, wanted, value, defaultText);
}

std::string NumberText(double value) {
  char text[32];
  // Six significant digits hide the noise of a float widened to double: 0.1f shows as 0.1, not
  // 0.10000000149.
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('\'');
  out.append(text);
  out.push_back('\'');
  return out;
}

// "{1, 2}"
std::string ListText(std::initializer_list<float> values) {
  std::string out = "{";
  for (float v : values) {
    // The text already holds the opening brace, so a size above 1 means that a number came before.
    if (out.size() > 1) out.append(", ");
    out.append(NumberText(v));
  }
  out.push_back('}');
  return out;
}
// Raised by CreateLuaState and lowered by CloseLuaState; atomic, so that threads may create and
// close states at the same time.
std::atomic<int> g_liveStates{0};

// The suffix must be given in lower case, since only the letters of the text are folded, and only
// A to Z.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Only a ".luac" file chosen while the precompiled-script switch is on may
// hold a precompiled chunk: that is how shipped game data comes.
bool MayBeBinary(const std::string& chosenName) {
  // With the switch on, "a.LUAC" passes and "a.lua" does not; with it off, neither does.
  return g_precompiled.load() && EndsWithNoCase(chosenName, ".luac");
}

}  // namespace

// ------------------------------------------------------------ states

void* LuaAlloc(void* userData, void* block, size_t oldSize, size_t newSize) {
  return platform::lua::ZeroFillAllocator(userData, block, oldSize, newSize);
}

// The caller owns the returned state and gives it back through CloseLuaState, which keeps the live
// count right. Even without libraries the state has LOG, _ALERT, print and dofile, so a plain data
// script can still log and run further files. A failed creation returns null and is not counted.
LuaState* CreateLuaState(bool openLibraries) {
  std::unique_ptr<LuaState> state = LuaState::Create(
      openLibraries ? platform::lua::kLibAll : platform::lua::kLibNone, &LuaAlloc, nullptr);
  if (!state) return nullptr;
  // After the libraries, so that these replace the library's print and dofile.
  state->Register("LOG", &LuaLog);
  state->Register("_ALERT", &LuaLog);
  state->Register("print", &LuaLog);
  state->Register("dofile", &LuaDofile);
  ++g_liveStates;
  return state.release();
}

void CloseLuaState(LuaState* state) {
  // Leaving before the count is touched makes closing null harmless to the live count.
  if (!state) return;
  --g_liveStates;
  delete state;
}

int GetLiveStateCount() { return g_liveStates.load(); }

OwnedLuaState LoadDataScript(const std::string& fileName, std::string* whyNot) {
  OwnedLuaState state(CreateLuaState(false));
  if (!state) {
    if (whyNot) *whyNot = "no script state";
    return OwnedLuaState();
  }
  // On failure the local owner goes out of scope with the half-run state, so a caller gets either
  // a state whose script ran to its end or an empty owner.
  if (!LoadScriptFile(state.get(), fileName, whyNot)) return OwnedLuaState();
  return state;
}

void SetPrecompiledScripts(bool on) { g_precompiled.store(on); }
bool GetPrecompiledScripts() { return g_precompiled.load(); }

// ------------------------------------------------------------ files

namespace {

bool RunBuffer(std::string_view bytes, const std::string& bufferName, LuaState* state, bool allowBinary,
               std::string* whyNot) {
  if (!state) {
    LOG(MSG_SCRIPT) << "Unable to parse script file " << bufferName;
    if (whyNot) *whyNot = "no script state";
    return false;
  }
  platform::lua::LoadOptions options;
  // In Lua a leading "@" marks the chunk name as a file name, so error messages show it as such
  // instead of quoting it as source text.
  options.chunkName = "@" + bufferName;
  options.allowBinary = allowBinary;
  if (const platform::lua::Result result = state->DoBuffer(bytes.data(), bytes.size(), options); !result) {
    LOG(MSG_SCRIPT) << "Unable to parse script file " << bufferName;
    // The interpreter's own words name the file and the line at fault.
    if (!result.Message().empty()) LOG(MSG_SCRIPT) << result.Message();
    // The fallback words make sure that a caller who asked for a reason never gets an empty one on
    // failure.
    if (whyNot) *whyNot = result.Message().empty() ? std::string("it does not run") : result.Message();
    return false;
  }
  LOG(MSG_INIT) << "LUA Script loaded from " << bufferName;
  return true;
}

}  // namespace

bool RunScriptBuffer(std::string_view bytes, const std::string& bufferName, LuaState* state, bool allowBinary) {
  return RunBuffer(bytes, bufferName, state, allowBinary, nullptr);
}

bool RunScriptBuffer(const util::DataFile& buffer, LuaState* state, bool allowBinary) {
  return RunScriptBuffer(buffer.bytes, buffer.name, state, allowBinary);
}

bool LoadScriptFile(LuaState* state, const std::string& fileName) { return LoadScriptFile(state, fileName, nullptr); }

// whyNot may be null, and it is written only on failure, so a caller should test the return value
// and not whether the text is empty. An empty name or a null state is refused before the data
// files are touched.
bool LoadScriptFile(LuaState* state, const std::string& fileName, std::string* whyNot) {
  if (fileName.empty() || !state) {
    LOG(MSG_ERROR) << "Failed to load script file " << fileName << ". Program may become unstable.";
    if (whyNot) *whyNot = fileName.empty() ? "no file name" : "no script state";
    return false;
  }
  util::DataFiles& files = util::GetDataFiles();
  util::DataFile buffer;
  if (g_precompiled.load()) {
    // For "a.lua" this tries "a.luac". When that file is missing or cannot be read, the plain name
    // is tried next; once it has been read, its result is final, and a chunk that fails to run
    // does not fall back to the source.
    const std::string candidate = fileName + "c";
    if (files.Exists(candidate) && files.LoadFile(candidate, buffer)) {
      return RunBuffer(buffer.bytes, buffer.name, state, MayBeBinary(candidate), whyNot);
    }
  }
  // The name as given passes the same binary test, so a caller may also ask for a ".luac" file
  // directly.
  if (files.LoadFile(fileName, buffer))
    return RunBuffer(buffer.bytes, buffer.name, state, MayBeBinary(fileName), whyNot);
  LOG(MSG_SCRIPT) << "Unable to load script file " << fileName;
  if (whyNot) *whyNot = "there is no such file";
  return false;
}

// ------------------------------------------------------------ globals

void LuaLog(platform::lua::Call& call) {
  std::string text;
  for (int i = 1; i <= call.ArgCount(); ++i) {
    const platform::lua::Type type = call.ArgType(i);
    // Arguments are joined without a separator and other types are dropped, so print("a", nil,
    // "b") logs "ab". A call with nothing printable logs no line at all.
    if (type == platform::lua::Type::String || type == platform::lua::Type::Number) text += call.ArgText(i);
  }
  if (!text.empty()) LOG(MSG_SCRIPT) << text;
}

void LuaDofile(platform::lua::Call& call) {
  // Only a real string is taken as a file name; a number is refused, not converted. The file then
  // runs in the calling script's own state, so the globals it sets are visible to the caller.
  if (call.ArgType(1) != platform::lua::Type::String) {
    LOG(MSG_SCRIPT) << "Unable to load file!";
    return;
  }
  // Failures are logged by the loader; what the chunk returns is not passed back.
  LoadScriptFile(&call.GetState(), call.ArgString(1));
}

// ------------------------------------------------------------ handles

LuaObject GetGlobal(LuaState* state, std::string_view name) {
  // An empty handle stands for "nothing there", so callers can pass the result on without a null
  // check of their own.
  if (!state) return LuaObject();
  return state->GetGlobal(name);
}

LuaObject GetField(const LuaObject& table, std::string_view key) {
  // A value that is not a table gives an empty handle, which lets ReadNestedFloat chain through a
  // missing global and still reach its default.
  if (!table.IsTable()) return LuaObject();
  return table.GetByName(key);
}

// ------------------------------------------------------------ conversions

int32_t LuaObjectToInt(const LuaObject& value, int32_t defaultValue) {
  return value.IsNumber() ? value.ToInteger(defaultValue) : defaultValue;
}

float LuaObjectToFloat(const LuaObject& value, float defaultValue) {
  return value.IsNumber() ? static_cast<float>(value.ToNumber(defaultValue)) : defaultValue;
}

std::string LuaObjectToString(const LuaObject& value, std::string_view defaultValue) {
  return value.IsString() ? value.ToString(defaultValue) : std::string(defaultValue);
}

math::Vec2 LuaObjectToVec2(const LuaObject& value, const math::Vec2& defaultValue) {
  // The entry count must be exactly 2, or the whole default is returned. Inside a table of the
  // right size each component falls back alone: with default (1, 2), {5} gives (1, 2) and {5,
  // true} gives (5, 2).
  if (!value.IsTable() || value.CountEntries() != 2) return defaultValue;
  return math::Vec2(LuaObjectToFloat(value.GetByIndex(1), defaultValue.x),
                    LuaObjectToFloat(value.GetByIndex(2), defaultValue.y));
}

math::Vec4 LuaObjectToVec4(const LuaObject& value, const math::Vec4& defaultValue) {
  // As with two components, a table of three entries is not padded with the default's fourth; it
  // is refused as a whole.
  if (!value.IsTable() || value.CountEntries() != 4) return defaultValue;
  return math::Vec4(LuaObjectToFloat(value.GetByIndex(1), defaultValue.x),
                    LuaObjectToFloat(value.GetByIndex(2), defaultValue.y),
                    LuaObjectToFloat(value.GetByIndex(3), defaultValue.z),
                    LuaObjectToFloat(value.GetByIndex(4), defaultValue.w));
}

// ------------------------------------------------------------ field readers

std::string ValueText(const LuaObject& value) {
  // Builds the wording for log lines: a string field abc reads "a string ('abc')", while a table
  // or function shows its type name alone.
  std::string text = "a " + std::string(platform::lua::TypeName(value.GetType()));
  if (value.IsString() || value.IsNumber() || value.IsBoolean()) {
    std::string shown = value.IsBoolean() ? (value.ToBoolean(false) ? "true" : "false") : value.ToString("");
    if (value.IsNumber()) {
      char number[32];
      // Fourteen digits keep large whole numbers readable: 12345678 stays as it is, where six
      // digits would turn it into 1.23457e+07.
      std::snprintf(number, sizeof(number), "%.14g", value.ToNumber(0.0));
      shown = number;
    }
    // 37 characters and three dots make 40, so a long string cannot flood the log line. Text of
    // exactly 40 is kept whole.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    text += value.IsString() ? " ('" + shown + "')" : " (" + shown + ")";
  }
  return text;
}

void FieldTypeLog::OnMistypedField(std::string_view key, std::string_view wanted, const LuaObject& value,
                                   std::string_view defaultText) {
  ++count_;
  LOG(MSG_BADDATA) << place_ << ": " << key << " is " << ValueText(value) << ", not " << wanted
                   << "; it keeps its default " << defaultText;
}

// The new watch hides the one before it and remembers it, so nested watches form a stack and only
// the innermost hears of a field.
FieldTypeWatch::FieldTypeWatch() : previous_(gFieldTypeWatch) { gFieldTypeWatch = this; }

FieldTypeWatch::~FieldTypeWatch() {
  // Only the innermost watch unhooks itself. Watches must therefore end in reverse order of
  // creation, and on the thread that made them, as the pointer is thread-local.
  if (gFieldTypeWatch == this) gFieldTypeWatch = previous_;
}

namespace {
// The scalar readers take the field in place; only a field the watch hears
// of is fetched as a handle, for its line.
bool MayReport(const platform::lua::FieldScalar& field) {
  // An absent field is Nil and stays silent, because leaving a field out is the normal way to ask
  // for its default.
  return gFieldTypeWatch && field.type != platform::lua::Type::Nil;
}
}  // namespace

int32_t ReadInt(const LuaObject& table, std::string_view key, int32_t defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const platform::lua::FieldScalar field = table.ReadScalar(key, nullptr);
  // The field's own type decides, so a string such as "12" is not converted: it is reported and
  // the default is returned.
  if (field.type != platform::lua::Type::Number) {
    if (MayReport(field)) Report(key, "a number", GetField(table, key), std::to_string(defaultValue));
    return defaultValue;
  }
  return platform::lua::ClampToInt32(field.number, defaultValue);
}

uint32_t ReadUInt(const LuaObject& table, std::string_view key, uint32_t defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const platform::lua::FieldScalar field = table.ReadScalar(key, nullptr);
  if (field.type != platform::lua::Type::Number) {
    if (MayReport(field)) Report(key, "a number", GetField(table, key), std::to_string(defaultValue));
    return defaultValue;
  }
  // Truncation comes before the range test, so 3.9 gives 3 and 4294967295.5 still fits. The
  // negated test below also turns away not-a-number, which fails both comparisons. Such numbers
  // give the default without a report, as their type is right.
  const double d = std::trunc(field.number);
  // A negative number is the 32-bit pattern a signed writer meant; a number
  // that no 32 bits hold is no value at all.
  if (!(d >= -2147483648.0 && d <= 4294967295.0)) return defaultValue;
  // Going through 64 bits matters: converting a negative double straight to unsigned is undefined,
  // while -1 as a 64-bit integer wraps to 4294967295.
  return static_cast<uint32_t>(static_cast<int64_t>(d));
}

bool ReadBool(const LuaObject& table, std::string_view key, bool defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const platform::lua::FieldScalar field = table.ReadScalar(key, nullptr);
  if (field.type == platform::lua::Type::Boolean) return field.boolean;
  // Scripts may write 1 and 0 for true and false; a number is accepted here and is not reported as
  // mistyped.
  if (field.type == platform::lua::Type::Number) return platform::lua::ClampToInt32(field.number, 0) != 0;
  if (MayReport(field)) Report(key, "a boolean", GetField(table, key), defaultValue ? "true" : "false");
  return defaultValue;
}

float ReadFloat(const LuaObject& table, std::string_view key, float defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const platform::lua::FieldScalar field = table.ReadScalar(key, nullptr);
  if (field.type != platform::lua::Type::Number) {
    if (MayReport(field)) Report(key, "a number", GetField(table, key), NumberText(defaultValue));
    return defaultValue;
  }
  return static_cast<float>(field.number);
}

std::string ReadString(const LuaObject& table, std::string_view key, std::string_view defaultValue) {
  if (!table.IsTable()) return std::string(defaultValue);
  std::string text;
  // Unlike the number readers, this one passes a buffer for the text, which is returned only once
  // the type proves to be String.
  const platform::lua::FieldScalar field = table.ReadScalar(key, &text);
  if (field.type != platform::lua::Type::String) {
    if (MayReport(field)) Report(key, "a string", GetField(table, key), Quoted(defaultValue));
    return std::string(defaultValue);
  }
  return text;
}

math::Vec2 ReadVec2(const LuaObject& table, std::string_view key, const math::Vec2& defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const LuaObject field = GetField(table, key);
  // Only a wrong shape is reported. A wrong component in a table of two takes its default silently
  // in LuaObjectToVec2.
  if (MayReport(field) && (!field.IsTable() || field.CountEntries() != 2))
    Report(key, "a table of 2 numbers", field, ListText({defaultValue.x, defaultValue.y}));
  return LuaObjectToVec2(field, defaultValue);
}

math::Vec4 ReadVec4(const LuaObject& table, std::string_view key, const math::Vec4& defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const LuaObject field = GetField(table, key);
  // The same shape test as in ReadVec2, for four entries; the conversion below repeats it and
  // returns the default.
  if (MayReport(field) && (!field.IsTable() || field.CountEntries() != 4))
    Report(key, "a table of 4 numbers", field,
           ListText({defaultValue.x, defaultValue.y, defaultValue.z, defaultValue.w}));
  return LuaObjectToVec4(field, defaultValue);
}

float ReadNestedFloat(LuaState* state, std::string_view tableName, std::string_view key, float defaultValue) {
  if (!state) return defaultValue;
  // Reads through handles and not through ReadFloat, so the watch does not hear of a mistyped
  // field here. A missing table, a missing key and a value that is no number all end in the
  // default.
  return LuaObjectToFloat(GetField(GetGlobal(state, tableName), key), defaultValue);
}

}  // namespace script
