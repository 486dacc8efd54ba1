#include "platform/lua/preprocess.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/lua/dialect.h"

namespace platform::lua {

namespace {

// The chunk name as the interpreter shows it before the line of a syntax
// error.
std::string SyntaxChunkName(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  // The size the interpreter gives chunk names in syntax messages.
  constexpr size_t kSize = 80;
  if (!name.empty() && name[0] == '=') return std::string(name.substr(1, kSize - 1));
  if (!name.empty() && name[0] == '@') {
    name.remove_prefix(1);
    constexpr size_t kRoom = kSize - sizeof(" '...' ");
    if (name.size() > kRoom) return "..." + std::string(name.substr(name.size() - kRoom));
    return std::string(name);
  }
  constexpr size_t kRoom = kSize - sizeof(" [string \"...\"] ");
  size_t length = std::min(name.find_first_of("\n\r"), name.size());
  if (length > kRoom) length = kRoom;
  if (length < name.size()) return "[string \"" + std::string(name.substr(0, length)) + "...\"]";
  return "[string \"" + std::string(name) + "\"]";
}

Result Fault(std::string_view chunkName, uint32_t line, const std::string& message) {
  return Result::Error(SyntaxChunkName(chunkName) + ":" + std::to_string(line) + ": " + message);
}

// The first byte of every sequence the quick look searches for.
constexpr std::array<bool, 256> MakeStarts() {
  std::array<bool, 256> starts{};
  for (char c : {'&', '|', '^', '<', '>', 'c'}) starts[static_cast<unsigned char>(c)] = true;
  return starts;
}
constexpr std::array<bool, 256> kStarts = MakeStarts();

}  // namespace

bool MayUseDialect(std::string_view source) {
  const auto* s = reinterpret_cast<const unsigned char*>(source.data());
  const size_t n = source.size();
  for (size_t i = 0; i < n; ++i) {
    if (!kStarts[s[i]]) continue;
    switch (s[i]) {
      case '&':
      case '|':
        return true;
      case 'c':
        if (n - i >= 8 && std::memcmp(s + i, "continue", 8) == 0) return true;
        break;
      default:  // '^', '<' and '>' count only doubled
        if (i + 1 < n && s[i + 1] == s[i]) return true;
        break;
    }
  }
  return false;
}

Result TranslateDialect(std::string_view source, std::string_view chunkName, std::string& out, bool& changed,
                        bool* bindsOperators) {
  changed = false;
  if (bindsOperators) *bindsOperators = false;
  // Token offsets are 32-bit; no chunk the interpreter could hold comes near.
  if (source.size() >= UINT32_MAX) return Result::Ok();
  std::vector<dialect::Token> tokens;
  const dialect::LexOutcome lexed = dialect::Tokenize(source, tokens);
  if (!lexed.ok) {
    // Without the dialect before the fault the interpreter meets it the same
    // way and says so itself.
    if (!lexed.sawDialect) return Result::Ok();
    return Fault(chunkName, lexed.line, lexed.message);
  }
  if (!lexed.sawDialect) return Result::Ok();
  const dialect::TranslateOutcome translated = dialect::Translate(source, tokens, lexed.firstOperator, out);
  if (!translated.ok) {
    if (!translated.dialectBeforeError) return Result::Ok();
    return Fault(chunkName, translated.line, translated.message);
  }
  changed = translated.changed;
  if (bindsOperators) *bindsOperators = translated.bindsOperators;
  return Result::Ok();
}

Result PreprocessSource(std::string_view source, std::string_view chunkName, std::string& plain, bool& changed,
                        bool* bindsOperators) {
  changed = false;
  if (bindsOperators) *bindsOperators = false;
  if (!MayUseDialect(source)) return Result::Ok();
  return TranslateDialect(source, chunkName, plain, changed, bindsOperators);
}

Result PreprocessSource(std::string& source, std::string_view chunkName) {
  std::string plain;
  bool changed = false;
  Result result = PreprocessSource(std::string_view(source), chunkName, plain, changed);
  if (result && changed) source.swap(plain);
  return result;
}

}  // namespace platform::lua
