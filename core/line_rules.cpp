/*
 * Decides where a line of text may be broken. Rules holds one rule object, chosen by SetLanguage,
 * and hands FindBreak on to it. The search walks backwards from the wanted end and asks the rule's
 * CanBreakBefore about each position, which judges mainly by the characters on either side of it.
 * SetLanguage has to come first, since without a rule the end comes back unchanged.
 */
#include "core/line_rules.h"

#include <algorithm>
#include <iterator>

#include "core/string_util.h"

namespace lang {

namespace {

// May not start a line.
constexpr char16_t kNoLineStart[] = {
    0x002C, 0x0029, 0x005D, 0xFF5D, 0x3001, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019, 0x3017,
    0x301F, 0x2019, 0x201D, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
    0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x31F0, 0x31F1, 0x31F2, 0x31F3, 0x31F4, 0x31F5, 0x31F6,
    0x31F7, 0x31F8, 0x31F9, 0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE, 0x31FF, 0x3005, 0x303B, 0x2010, 0x30A0,
    0x2013, 0x301C, 0x003F, 0x0021, 0x203C, 0x2047, 0x2048, 0x2049, 0x30FB, 0x003A, 0x003B, 0x3002, 0x002E,
};
// The asserted count makes an entry lost or added by accident a compile error.
static_assert(std::size(kNoLineStart) == 78);

// May not end a line.
constexpr char16_t kNoLineEnd[] = {
    0x0028, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3018, 0x3016, 0x301D, 0x2018, 0x201C, 0xFF5F, 0x00AB,
};
static_assert(std::size(kNoLineEnd) == 16);

// Inseparable.
constexpr char16_t kInseparable[] = {0x2014, 0x2026, 0x2025, 0x3033, 0x3034, 0x3035};

// A linear search, so the tables need no particular order.
template <size_t N>
bool In(const char16_t (&table)[N], char16_t c) {
  return std::find(std::begin(table), std::end(table), c) != std::end(table);
}

// Lets the rules look at the position just past the text, or before it, without a bounds check of
// their own. NUL belongs to none of the character classes here.
char16_t At(std::u16string_view text, int32_t position) {
  return (position >= 0 && static_cast<size_t>(position) < text.size()) ? text[position] : char16_t(0);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHyphen(char16_t c) { return c == u'-' || c == 0x2013; }
bool IsKanji(char16_t c) { return c >= 0x4E00 && c <= 0x9FBF; }
bool IsKatakana(char16_t c) { return c >= 0x30A0 && c <= 0x30FF; }
bool IsHiragana(char16_t c) { return c >= 0x3040 && c <= 0x309F; }

// Both ends are inclusive.
struct Range {
  char16_t first;
  char16_t last;
};

// Letters of the alphabetic scripts, kana, Hangul and the ideographs, sorted.
constexpr Range kLetters[] = {
    {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA},
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02C1}, {0x02C6, 0x02D1}, {0x02E0, 0x02E4},
    {0x0370, 0x0374}, {0x0376, 0x0377}, {0x037A, 0x037D}, {0x0386, 0x0386}, {0x0388, 0x03F5},
    {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x0531, 0x0556}, {0x0561, 0x0587}, {0x05D0, 0x05EA},
    {0x0620, 0x064A}, {0x0671, 0x06D3}, {0x0904, 0x0939}, {0x0958, 0x0961}, {0x0E01, 0x0E30},
    {0x1100, 0x11FF}, {0x1E00, 0x1FBC}, {0x1FC2, 0x1FCC}, {0x1FD0, 0x1FDB}, {0x1FE0, 0x1FEC},
    {0x1FF2, 0x1FFC}, {0x3041, 0x3096}, {0x309D, 0x309F}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF},
    {0x3131, 0x318E}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFF9F},
};

}  // namespace

// Finds the first range whose last character is not below c, then checks that c is not in the gap
// before it. For "[" (0x5B) that is the range 0x61 to 0x7A, and 0x5B < 0x61 gives false. This
// needs the ranges sorted and free of overlap.
bool IsLetter(char16_t c) {
  const Range* it = std::lower_bound(std::begin(kLetters), std::end(kLetters), c,
                                     [](const Range& r, char16_t v) { return r.last < v; });
  return it != std::end(kLetters) && c >= it->first;
}

// start itself is never tried, so a break found here always leaves at least one character on the
// line. When nothing qualifies, the line is cut at end, even inside a word.
int32_t RuleData::FindBreak(std::u16string_view text, int32_t start, int32_t end) const {
  for (int32_t p = end; p > start; --p)
    if (CanBreakBefore(text, p)) return p;
  return end;
}

bool Rule_GenericLatin::CanBreakBefore(std::u16string_view text, int32_t p) const {
  if (p <= 0) return true;
  const char16_t c = At(text, p);
  const char16_t b = At(text, p - 1);
  // The character before is tested first: in "well-known" position 5 may break because "-"
  // precedes it, while position 4 may not because "-" follows. Between two hyphens a break is
  // allowed.
  if (IsHyphen(b)) return true;
  if (IsHyphen(c)) return false;
  if (IsDigit(c) && IsDigit(b)) return false;
  if (IsLetter(c) && IsLetter(b)) return false;
  return true;
}

// The braces make a string of two code units; parentheses would mean a count and a fill character.
Rule_KinsokuShori::Rule_KinsokuShori() : exceptions_{std::u16string{0x306D, 0x308B}} {}

bool Rule_KinsokuShori::CanBreakBefore(std::u16string_view text, int32_t p) const {
  const char16_t c = At(text, p);
  // Tested ahead of the position, so such a character is refused even at 0, where the Latin rule
  // always agrees.
  if (In(kNoLineStart, c)) return false;
  if (p <= 0) return true;
  const char16_t b = At(text, p - 1);
  if (In(kNoLineEnd, b)) return false;
  if (In(kInseparable, c) && In(kInseparable, b)) return false;
  // One digit on either side is enough to refuse, whereas the Latin rule needs two.
  if (IsDigit(c) || IsDigit(b)) return false;
  if (IsKanji(c) && IsKanji(b)) return false;
  if (IsKatakana(c) && IsKatakana(b)) return false;
  if (IsHiragana(c) && IsHiragana(b)) return false;
  // Kanji followed by hiragana may normally break. The exception covers 0x5BDD 0x306D 0x308B:
  // position 1 is refused here, and position 2 already as a run of hiragana.
  if (IsKanji(b) && static_cast<size_t>(p) < text.size()) {
    const std::u16string_view rest = text.substr(static_cast<size_t>(p));
    for (const std::u16string& word : exceptions_) {
      if (rest.size() >= word.size() && util::CompareNoCaseW(rest.substr(0, word.size()), word) == 0) return false;
    }
  }
  return true;
}

Rules& Rules::Instance() {
  static Rules instance;
  return instance;
}

// Destroys the previous rule, so no FindBreak call may be running on another thread. Only the full
// name selects kinsoku; "japanese_x" gets the Latin rule.
void Rules::SetLanguage(const std::string& name) {
  rule_.reset();
  language_ = name;
  if (util::ToLower(name) == "japanese") {
    rule_ = std::make_unique<Rule_KinsokuShori>();
  } else {
    rule_ = std::make_unique<Rule_GenericLatin>();
  }
}

int32_t Rules::FindBreak(std::u16string_view text, int32_t start, int32_t end) const {
  return rule_ ? rule_->FindBreak(text, start, end) : end;
}

}  // namespace lang
