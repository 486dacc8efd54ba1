#pragma once
// The engine's Lua dialect inside the wrapper: the tokenizer and the
// translator that turn `continue` and the bitwise operators into plain
// Lua 5.1, and the operators' helpers the translations take. Code outside
// platform/lua/ goes through PreprocessSource.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace platform::lua::dialect {

// The helpers the translated operators call, in their binding order: a
// text that uses the operators is translated into a maker that takes them
// as its arguments (as upvalues, they reach the chunk whatever environment
// it runs in). The helpers' names in a translation are these, behind a
// prefix the text's own names do not use.
inline constexpr int kOperatorCount = 5;
inline constexpr const char* const kOperatorNames[kOperatorCount] = {"bor", "bxor", "band", "shl", "shr"};

// Pushes the kOperatorCount helpers in their binding order.
void PushOperators(lua_State* L);

// Token kinds: a byte value below 256 is a one-byte token; the rest follow.
enum TokenType : uint16_t {
  kEos = 256,
  kName,
  kNumber,
  kString,  // quoted or long-bracket string
  // Reserved words, in Lua's order.
  kAnd,
  kBreak,
  kDo,
  kElse,
  kElseif,
  kEnd,
  kFalse,
  kFor,
  kFunction,
  kIf,
  kIn,
  kLocal,
  kNil,
  kNot,
  kOr,
  kRepeat,
  kReturn,
  kThen,
  kTrue,
  kUntil,
  kWhile,
  // Multi-byte symbols of Lua 5.1.
  kConcat,
  kDots,
  kEq,
  kGe,
  kLe,
  kNe,
  // The dialect's operators.
  kShl,
  kShr,
  kBxor,
  kBand,
  kBor,
  kTokenTypeCount
};

struct Token {
  uint32_t begin;  // byte offsets into the source
  uint32_t end;
  uint32_t line;   // the line the token ends on, as the interpreter counts it
  uint16_t type;
};

struct LexOutcome {
  bool ok = true;
  // Any dialect operator, or the name "continue", among the tokens read.
  bool sawDialect = false;
  // The index of the first dialect operator token; none: the token count.
  uint32_t firstOperator = 0;
  // On failure: the interpreter's kind of message ("unfinished string near
  // '\"abc'") and its line.
  std::string message;
  uint32_t line = 0;
};

// Splits source into tokens by Lua 5.1's lexical rules (comments and
// blanks dropped), ending with one kEos token. Stops at the first lexical
// error the translation depends on.
LexOutcome Tokenize(std::string_view source, std::vector<Token>& tokens);

struct TranslateOutcome {
  bool ok = true;
  bool changed = false;
  // The translation is a maker: run with the operators' helpers as its
  // arguments, it returns the chunk's function.
  bool bindsOperators = false;
  // On failure: whether the text used the dialect before the fault (when it
  // did not, the interpreter's own message on the untouched text is the
  // better one), the message and its line.
  bool dialectBeforeError = false;
  std::string message;
  uint32_t line = 0;
};

// Parses the tokens as Lua 5.1 with the dialect and writes the plain Lua
// text into out when something changes.
TranslateOutcome Translate(std::string_view source, const std::vector<Token>& tokens, uint32_t firstOperator,
                           std::string& out);

}  // namespace platform::lua::dialect
