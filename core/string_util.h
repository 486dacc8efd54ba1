#pragma once
// The small text tools every data reader uses: trimming, case, the
// tokenizer that protects quoted or bracketed spans, the split of a name from
// its bracketed value, integer ranges, number tests and readings, replacing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// Longest result of the fixed-buffer text tools (ToLower and the formats).
constexpr size_t kMaxFormattedLength = 4095;

// Blanks and tabs only; other white space is kept.
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);

// Lower-cases the ASCII letters A to Z; the result holds at most 4095 bytes.
std::string ToLower(std::string_view text);
// Equal without regard to the case of the ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

// 0 when the two are equal without regard to case (ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic letters); otherwise the sign of the first
// difference of the lower-cased code units.
int CompareNoCaseW(std::u16string_view a, std::u16string_view b);

// Receives each token instead of the output list when given.
using TokenCallback = void (*)(const std::string& token, std::vector<std::string>& out, void* user);

struct TokenizeSpec {
  std::string_view text;
  // Every character here ends a token.
  std::string_view delimiters;
  // Read two characters at a time as (opening, closing): two equal
  // characters are a symmetric quote, two different ones a bracket that may
  // nest. An odd last character is ignored.
  std::string_view quotePairs;
  // Tokens lose leading and trailing blanks and tabs.
  bool trim = false;
  // Empty tokens are delivered too (never a final one after a last delimiter).
  bool keepEmpty = false;
  TokenCallback callback = nullptr;
  void* user = nullptr;
};

// The output list is emptied first.
void TokenizeWith(std::vector<std::string>& out, const TokenizeSpec& spec);
// TokenizeWith without empty tokens.
void Tokenize(std::vector<std::string>& out, std::string_view text, std::string_view delimiters,
              bool trim = true, std::string_view quotePairs = {}, TokenCallback callback = nullptr,
              void* user = nullptr);

// Splits ⟨name[inner]⟩ at the first open and the last close character;
// anything after the close character is dropped. When the open character is
// missing or first in the text, or no close character follows it, the name
// is the whole text and the inner text is empty.
void SplitBracket(std::string_view text, std::string& name, std::string& inner, char open, char close);

struct Range {
  int32_t low = 0;
  int32_t high = 0;
  bool operator==(const Range&) const = default;
};

// Tokens separated by ",;|/ ": ⟨n⟩ gives (n, n), ⟨a-b⟩ the ordered pair;
// other tokens are skipped. The output list is emptied first.
void ParseRanges(std::vector<Range>& out, std::string_view text);

// Digits and "." anywhere, "-" at the first position only and, when allowed,
// "," anywhere but first. The empty text is not a number.
bool IsNumber(std::string_view text, bool trimFirst = false, bool allowComma = false);

// The C library's integer reading (leading white space, a sign, then digits;
// 0 when there are none), saturated at the 32-bit limits.
int32_t ReadInt(std::string_view text);
// The C library's float reading (leading white space, then the longest
// decimal or hexadecimal number, inf or nan; 0 when there is none), without
// regard to the process locale.
double ReadDouble(std::string_view text);

// The integer (or float) reading of a text, or the default for an empty one.
int32_t StringToInt(std::string_view text, int32_t defaultValue = 0);
float StringToFloat(std::string_view text, float defaultValue = 0.0f);

// Replaces every occurrence of from, going on behind each inserted text, so a
// replacement that contains from does not loop. An empty from changes nothing.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// True when one of the first length bytes is NUL; otherwise, when asked,
// makes the first byte NUL and answers false. For fixed-size name fields of
// saved data.
bool IsTerminated(char* bytes, size_t length, bool clearIfNot);

}  // namespace util
