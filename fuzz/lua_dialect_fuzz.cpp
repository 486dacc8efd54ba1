// Feeds Lua-like text through the dialect's translation. Nothing may crash
// or hang, and:
//  - text the stock interpreter compiles as it is (plain Lua 5.1) comes back
//    unchanged, through the quick look and through the full translation;
//  - a translation keeps every line break where it was;
//  - a translated text compiles, unless the fault is one the translation
//    leaves to the interpreter (limits, malformed numerals, a stray break).
//
// Random bytes seldom make Lua, so an input whose first byte is a control
// byte below 8 (which no Lua text starts with) is read as a list of token
// choices from a Lua and dialect vocabulary instead.

#include <lauxlib.h>
#include <lua.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/lua/preprocess.h"

namespace {

const char* const kVocabulary[] = {
    "while", "do", "end", "for", "in", "repeat", "until", "if", "then", "else", "elseif", "local", "function",
    "return", "break", "continue", "and", "or", "not", "nil", "true", "false", "x", "y", "t", "f", "i",
    "=", "==", "~=", "<", "<=", ">", ">=", "+", "-", "*", "/", "%", "^", "..", "...", "#", ",", ";", ":",
    ".", "(", ")", "{", "}", "[", "]", "&", "|", "^^", "<<", ">>", "1", "0x1F", "2.5", "1e3", "'s'",
    "\"&|\"", "[[continue]]", "[==[ a << b ]==]", "-- c & d\n", "--[[ x | y ]]", "\n", "\r\n", " ",
    "i = 1, 3", "k, v", "continue = 1", "t.continue", "{continue = 2}", "f()", "x = 1", "local a = 1",
    "local function g() end", "\\", "\n(f)()", "(t)[1] = 2", "local v = x & 1", "until x << 1",
    "repeat local w = 1", "while x do", "for i = 1, 2 do", "if x then continue end", "function(...)",
};
constexpr size_t kVocabularySize = sizeof(kVocabulary) / sizeof(kVocabulary[0]);

std::string FromTokenChoices(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kVocabulary[data[i] % kVocabularySize];
    if (data[i] >= 128) text += ' ';
  }
  return text;
}

size_t CountLineBreaks(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += (c == '\n' || c == '\r');
  return count;
}

// Faults the translation leaves for the interpreter to find in its output.
bool IsLeftToInterpreter(std::string_view message) {
  static const char* const kKinds[] = {"malformed number", "escape sequence too large", "outside a vararg function",
                                       "no loop to break", "too many",   "too complex",
                                       "has more than",   "too long",    "overflow",
                                       "not enough memory"};
  for (const char* kind : kKinds) {
    if (message.find(kind) != std::string_view::npos) return true;
  }
  return false;
}

lua_State* Interpreter() {
  static lua_State* L = luaL_newstate();
  return L;
}

// Compiles without running; the message on failure.
bool Compiles(std::string_view text, std::string* message) {
  lua_State* L = Interpreter();
  const int status = luaL_loadbuffer(L, text.data(), text.size(), "=fuzz");
  if (status != 0 && message) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    message->assign(s ? s : "", s ? n : 0);
  }
  lua_settop(L, 0);
  return status == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input;
  if (size > 0 && data[0] < 8) {
    input = FromTokenChoices(data + 1, size - 1);
  } else {
    input.assign(reinterpret_cast<const char*>(data), size);
  }

  std::string out;
  bool changed = false;
  const platform::lua::Result result = platform::lua::TranslateDialect(input, "=fuzz", out, changed);

  // The quick look may only skip what the full translation leaves alone.
  if (!platform::lua::MayUseDialect(input) && (!result || changed)) __builtin_trap();
  std::string preprocessed = input;
  const platform::lua::Result entry = platform::lua::PreprocessSource(preprocessed, "=fuzz");
  if (entry.IsOk() != result.IsOk() || entry.Message() != result.Message()) __builtin_trap();
  if (preprocessed != (changed ? out : input)) __builtin_trap();

  if (Compiles(input, nullptr)) {
    // Plain Lua 5.1: byte for byte as it came.
    if (!result || changed) __builtin_trap();
  }
  if (result && changed) {
    if (CountLineBreaks(out) != CountLineBreaks(input)) __builtin_trap();
    std::string message;
    if (!Compiles(out, &message) && !IsLeftToInterpreter(message)) __builtin_trap();
  }
  if (!result && result.Message().find("fuzz:") != 0) __builtin_trap();
  lua_gc(Interpreter(), LUA_GCSTEP, 0);
  return 0;
}
