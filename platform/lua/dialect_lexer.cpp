// Lua 5.1's lexical rules, byte for byte as the interpreter applies them
// (the C locale's letters and blanks, every newline form, long brackets
// with the old nesting error, numerals read greedily), plus the dialect's
// operator tokens. Whatever the interpreter would read as one token is one
// token here, so the translation never touches a string or a comment.

#include <array>
#include <cstring>

#include "platform/lua/dialect.h"

namespace platform::lua::dialect {

namespace {

enum : uint8_t { kAlpha = 1, kDigit = 2, kBlank = 4 };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = kAlpha;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kAlpha;
  classes['_'] = kAlpha;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
  for (char c : {' ', '\t', '\v', '\f'}) classes[static_cast<unsigned char>(c)] = kBlank;
  return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline bool IsAlnum(unsigned char c) { return (kClasses[c] & (kAlpha | kDigit)) != 0; }
inline bool IsDigit(unsigned char c) { return (kClasses[c] & kDigit) != 0; }

template <size_t N>
inline bool Is(const char* p, size_t n, const char (&word)[N]) {
  return n == N - 1 && std::memcmp(p, word, N - 1) == 0;
}

uint16_t ReservedWord(const char* p, size_t n) {
  if (n < 2 || n > 8) return kName;
  switch (p[0]) {
    case 'a':
      return Is(p, n, "and") ? kAnd : kName;
    case 'b':
      return Is(p, n, "break") ? kBreak : kName;
    case 'd':
      return Is(p, n, "do") ? kDo : kName;
    case 'e':
      if (Is(p, n, "end")) return kEnd;
      if (Is(p, n, "else")) return kElse;
      return Is(p, n, "elseif") ? kElseif : kName;
    case 'f':
      if (Is(p, n, "for")) return kFor;
      if (Is(p, n, "function")) return kFunction;
      return Is(p, n, "false") ? kFalse : kName;
    case 'i':
      if (Is(p, n, "if")) return kIf;
      return Is(p, n, "in") ? kIn : kName;
    case 'l':
      return Is(p, n, "local") ? kLocal : kName;
    case 'n':
      if (Is(p, n, "nil")) return kNil;
      return Is(p, n, "not") ? kNot : kName;
    case 'o':
      return Is(p, n, "or") ? kOr : kName;
    case 'r':
      if (Is(p, n, "return")) return kReturn;
      return Is(p, n, "repeat") ? kRepeat : kName;
    case 't':
      if (Is(p, n, "then")) return kThen;
      return Is(p, n, "true") ? kTrue : kName;
    case 'u':
      return Is(p, n, "until") ? kUntil : kName;
    case 'w':
      return Is(p, n, "while") ? kWhile : kName;
    default:
      return kName;
  }
}

class Lexer {
 public:
  Lexer(std::string_view source, std::vector<Token>& tokens, LexOutcome& outcome)
      : s_(source.data()), n_(source.size()), tokens_(tokens), outcome_(outcome) {}

  void Run() {
    tokens_.clear();
    tokens_.reserve(n_ / 6 + 16);
    outcome_.firstOperator = UINT32_MAX;
    while (Step()) {
    }
    if (outcome_.firstOperator == UINT32_MAX) outcome_.firstOperator = static_cast<uint32_t>(tokens_.size());
  }

 private:
  bool IsNewlineAt(size_t q) const { return q < n_ && (s_[q] == '\n' || s_[q] == '\r'); }

  // At a '\n' or '\r': a "\n\r" or "\r\n" pair counts as one line break.
  void Newline() {
    const char first = s_[p_++];
    if (IsNewlineAt(p_) && s_[p_] != first) ++p_;
    ++line_;
  }

  // At '[' or ']': steps over it and the '=' signs after it; answers their
  // count when the same bracket follows (left unread), else -count - 1.
  int SkipSeparator() {
    const char bracket = s_[p_++];
    int count = 0;
    while (p_ < n_ && s_[p_] == '=') {
      ++p_;
      ++count;
    }
    return (p_ < n_ && s_[p_] == bracket) ? count : -count - 1;
  }

  bool Fail(const char* message, std::string_view near) {
    outcome_.ok = false;
    outcome_.line = line_;
    outcome_.message = message;
    outcome_.message += " near '";
    outcome_.message += near;
    outcome_.message += '\'';
    return false;
  }

  // At the second '[' of an opening bracket of the level.
  bool ReadLongBracket(int level, bool isString) {
    ++p_;
    if (IsNewlineAt(p_)) Newline();
    for (;;) {
      // Plain text goes by in one sweep.
      while (p_ < n_) {
        const char c = s_[p_];
        if (c == '[' || c == ']' || c == '\n' || c == '\r') break;
        ++p_;
      }
      if (p_ >= n_) return Fail(isString ? "unfinished long string" : "unfinished long comment", "<eof>");
      switch (s_[p_]) {
        case '[':
          if (SkipSeparator() == level) {
            ++p_;
            if (level == 0) return Fail("nesting of [[...]] is deprecated", "[");
          }
          break;
        case ']':
          if (SkipSeparator() == level) {
            ++p_;
            return true;
          }
          break;
        default:
          Newline();
          break;
      }
    }
  }

  // At the opening quote. Escapes matter only for where the string ends
  // and for the lines it spans.
  bool ReadQuoted(size_t begin) {
    const char quote = s_[p_++];
    for (;;) {
      if (p_ >= n_) return Fail("unfinished string", "<eof>");
      const char c = s_[p_];
      if (c == quote) {
        ++p_;
        return true;
      }
      if (c == '\n' || c == '\r') return Fail("unfinished string", std::string_view(s_ + begin, p_ - begin));
      if (c == '\\') {
        ++p_;
        if (p_ >= n_) continue;
        if (s_[p_] == '\n' || s_[p_] == '\r') {
          Newline();
          continue;
        }
      }
      ++p_;
    }
  }

  // Digits and dots, an exponent mark with its sign, then any letters,
  // digits and underscores: what the interpreter takes as one numeral
  // (hexadecimal ones included) before it checks the form.
  void ReadNumeral() {
    while (p_ < n_ && (IsDigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.')) ++p_;
    if (p_ < n_ && (s_[p_] == 'e' || s_[p_] == 'E')) {
      ++p_;
      if (p_ < n_ && (s_[p_] == '+' || s_[p_] == '-')) ++p_;
    }
    while (p_ < n_ && IsAlnum(static_cast<unsigned char>(s_[p_]))) ++p_;
  }

  void Push(size_t begin, uint16_t type) {
    tokens_.push_back(Token{static_cast<uint32_t>(begin), static_cast<uint32_t>(p_), line_, type});
  }

  void PushOperator(size_t begin, uint16_t type) {
    if (outcome_.firstOperator == UINT32_MAX) outcome_.firstOperator = static_cast<uint32_t>(tokens_.size());
    outcome_.sawDialect = true;
    Push(begin, type);
  }

  // Reads one token (after any blanks and comments); false after the end
  // token or a failure.
  bool Step() {
    for (;;) {
      while (p_ < n_ && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
      const size_t begin = p_;
      if (p_ >= n_) {
        Push(begin, kEos);
        return false;
      }
      const unsigned char c = static_cast<unsigned char>(s_[p_]);
      switch (c) {
        case '\n':
        case '\r':
          Newline();
          continue;
        case '-':
          if (p_ + 1 >= n_ || s_[p_ + 1] != '-') {
            ++p_;
            Push(begin, '-');
            return true;
          }
          p_ += 2;
          if (p_ < n_ && s_[p_] == '[') {
            const int level = SkipSeparator();
            if (level >= 0) {
              if (!ReadLongBracket(level, false)) return false;
              continue;
            }
          }
          while (p_ < n_ && s_[p_] != '\n' && s_[p_] != '\r') ++p_;
          continue;
        case '[': {
          const int level = SkipSeparator();
          if (level >= 0) {
            if (!ReadLongBracket(level, true)) return false;
            Push(begin, kString);
            return true;
          }
          if (level != -1) return Fail("invalid long string delimiter", std::string_view(s_ + begin, p_ - begin));
          Push(begin, '[');
          return true;
        }
        case '=':
        case '~':
          ++p_;
          if (p_ < n_ && s_[p_] == '=') {
            ++p_;
            Push(begin, c == '=' ? kEq : kNe);
          } else {
            Push(begin, c);
          }
          return true;
        case '<':
        case '>':
          ++p_;
          if (p_ < n_ && s_[p_] == '=') {
            ++p_;
            Push(begin, c == '<' ? kLe : kGe);
          } else if (p_ < n_ && s_[p_] == static_cast<char>(c)) {
            ++p_;
            PushOperator(begin, c == '<' ? kShl : kShr);
          } else {
            Push(begin, c);
          }
          return true;
        case '^':
          ++p_;
          if (p_ < n_ && s_[p_] == '^') {
            ++p_;
            PushOperator(begin, kBxor);
          } else {
            Push(begin, '^');
          }
          return true;
        case '&':
          ++p_;
          PushOperator(begin, kBand);
          return true;
        case '|':
          ++p_;
          PushOperator(begin, kBor);
          return true;
        case '"':
        case '\'':
          if (!ReadQuoted(begin)) return false;
          Push(begin, kString);
          return true;
        case '.':
          if (p_ + 1 < n_ && s_[p_ + 1] == '.') {
            if (p_ + 2 < n_ && s_[p_ + 2] == '.') {
              p_ += 3;
              Push(begin, kDots);
            } else {
              p_ += 2;
              Push(begin, kConcat);
            }
            return true;
          }
          if (p_ + 1 < n_ && IsDigit(static_cast<unsigned char>(s_[p_ + 1]))) {
            ReadNumeral();
            Push(begin, kNumber);
            return true;
          }
          ++p_;
          Push(begin, '.');
          return true;
        default:
          if (kClasses[c] & kBlank) {
            ++p_;
            continue;
          }
          if (kClasses[c] & kDigit) {
            ReadNumeral();
            Push(begin, kNumber);
            return true;
          }
          if (kClasses[c] & kAlpha) {
            while (p_ < n_ && IsAlnum(static_cast<unsigned char>(s_[p_]))) ++p_;
            const size_t length = p_ - begin;
            const uint16_t type = ReservedWord(s_ + begin, length);
            if (type == kName && length == 8 && std::memcmp(s_ + begin, "continue", 8) == 0) {
              outcome_.sawDialect = true;
            }
            Push(begin, type);
            return true;
          }
          // Any other byte is a token of its own, as the interpreter has it.
          ++p_;
          Push(begin, c);
          return true;
      }
    }
  }

  const char* s_;
  size_t n_;
  size_t p_ = 0;
  uint32_t line_ = 1;
  std::vector<Token>& tokens_;
  LexOutcome& outcome_;
};

}  // namespace

LexOutcome Tokenize(std::string_view source, std::vector<Token>& tokens) {
  LexOutcome outcome;
  Lexer(source, tokens, outcome).Run();
  return outcome;
}

}  // namespace platform::lua::dialect
