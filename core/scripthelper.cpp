#include "core/scripthelper.h"

#include <atomic>

#include "base/log.h"
#include "core/data_files.h"
#include "platform/lua/call.h"

namespace script {

namespace {

std::atomic<bool> g_precompiled{false};
std::atomic<int> g_liveStates{0};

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
  return g_precompiled.load() && EndsWithNoCase(chosenName, ".luac");
}

}  // namespace

// ------------------------------------------------------------ states

void* LuaAlloc(void* userData, void* block, size_t oldSize, size_t newSize) {
  return platform::lua::ZeroFillAllocator(userData, block, oldSize, newSize);
}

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
  if (!state) return;
  --g_liveStates;
  delete state;
}

int GetLiveStateCount() { return g_liveStates.load(); }

void SetPrecompiledScripts(bool on) { g_precompiled.store(on); }
bool GetPrecompiledScripts() { return g_precompiled.load(); }

// ------------------------------------------------------------ files

bool RunScriptBuffer(std::string_view bytes, const std::string& bufferName, LuaState* state, bool allowBinary) {
  if (!state) {
    LOG(MSG_SCRIPT) << "Unable to parse script file " << bufferName;
    return false;
  }
  platform::lua::LoadOptions options;
  options.chunkName = "@" + bufferName;
  options.allowBinary = allowBinary;
  const platform::lua::Result run = state->DoBuffer(bytes.data(), bytes.size(), options);
  if (!run) {
    LOG(MSG_SCRIPT) << "Unable to parse script file " << bufferName;
    // Why: the interpreter's message names the file and the line.
    LOG(MSG_SCRIPT) << run.Message();
    return false;
  }
  LOG(MSG_INIT) << "LUA Script loaded from " << bufferName;
  return true;
}

bool RunScriptBuffer(const util::DataFile& buffer, LuaState* state, bool allowBinary) {
  return RunScriptBuffer(buffer.bytes, buffer.name, state, allowBinary);
}

bool LoadScriptFile(LuaState* state, const std::string& fileName) {
  if (fileName.empty() || !state) {
    LOG(MSG_ERROR) << "Failed to load script file " << fileName << ". Program may become unstable.";
    return false;
  }
  util::DataFiles& files = util::GetDataFiles();
  util::DataFile buffer;
  if (g_precompiled.load()) {
    const std::string candidate = fileName + "c";
    if (files.Exists(candidate) && files.LoadFile(candidate, buffer)) {
      return RunScriptBuffer(buffer, state, MayBeBinary(candidate));
    }
  }
  if (files.LoadFile(fileName, buffer)) return RunScriptBuffer(buffer, state, MayBeBinary(fileName));
  LOG(MSG_SCRIPT) << "Unable to load script file " << fileName;
  return false;
}

// ------------------------------------------------------------ globals

void LuaLog(platform::lua::Call& call) {
  std::string text;
  for (int i = 1; i <= call.ArgCount(); ++i) {
    const platform::lua::Type type = call.ArgType(i);
    if (type == platform::lua::Type::String || type == platform::lua::Type::Number) text += call.ArgText(i);
  }
  if (!text.empty()) LOG(MSG_SCRIPT) << text;
}

void LuaDofile(platform::lua::Call& call) {
  if (call.ArgType(1) != platform::lua::Type::String) {
    LOG(MSG_SCRIPT) << "Unable to load file!";
    return;
  }
  // Failures are logged by the loader; what the chunk returns is not passed back.
  LoadScriptFile(&call.GetState(), call.ArgString(1));
}

// ------------------------------------------------------------ handles

LuaObject GetGlobal(LuaState* state, std::string_view name) {
  if (!state) return LuaObject();
  return state->GetGlobal(name);
}

LuaObject GetField(const LuaObject& table, std::string_view key) {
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
  if (!value.IsTable() || value.CountEntries() != 2) return defaultValue;
  return math::Vec2(LuaObjectToFloat(value.GetByIndex(1), defaultValue.x),
                    LuaObjectToFloat(value.GetByIndex(2), defaultValue.y));
}

math::Vec4 LuaObjectToVec4(const LuaObject& value, const math::Vec4& defaultValue) {
  if (!value.IsTable() || value.CountEntries() != 4) return defaultValue;
  return math::Vec4(LuaObjectToFloat(value.GetByIndex(1), defaultValue.x),
                    LuaObjectToFloat(value.GetByIndex(2), defaultValue.y),
                    LuaObjectToFloat(value.GetByIndex(3), defaultValue.z),
                    LuaObjectToFloat(value.GetByIndex(4), defaultValue.w));
}

// ------------------------------------------------------------ field readers

int32_t ReadInt(const LuaObject& table, std::string_view key, int32_t defaultValue) {
  if (!table.IsTable()) return defaultValue;
  return LuaObjectToInt(GetField(table, key), defaultValue);
}

bool ReadBool(const LuaObject& table, std::string_view key, bool defaultValue) {
  if (!table.IsTable()) return defaultValue;
  const LuaObject field = GetField(table, key);
  if (field.IsBoolean()) return field.ToBoolean(defaultValue);
  if (field.IsNumber()) return field.ToInteger(0) != 0;
  return defaultValue;
}

float ReadFloat(const LuaObject& table, std::string_view key, float defaultValue) {
  if (!table.IsTable()) return defaultValue;
  return LuaObjectToFloat(GetField(table, key), defaultValue);
}

std::string ReadString(const LuaObject& table, std::string_view key, std::string_view defaultValue) {
  if (!table.IsTable()) return std::string(defaultValue);
  return LuaObjectToString(GetField(table, key), defaultValue);
}

math::Vec2 ReadVec2(const LuaObject& table, std::string_view key, const math::Vec2& defaultValue) {
  if (!table.IsTable()) return defaultValue;
  return LuaObjectToVec2(GetField(table, key), defaultValue);
}

math::Vec4 ReadVec4(const LuaObject& table, std::string_view key, const math::Vec4& defaultValue) {
  if (!table.IsTable()) return defaultValue;
  return LuaObjectToVec4(GetField(table, key), defaultValue);
}

float ReadNestedFloat(LuaState* state, std::string_view tableName, std::string_view key, float defaultValue) {
  if (!state) return defaultValue;
  return LuaObjectToFloat(GetField(GetGlobal(state, tableName), key), defaultValue);
}

}  // namespace script
