/*
 * Supplies the text tools that the other readers build on: trimming, case folding, splitting,
 * number reading and replacing. TokenizeWith does the splitting, with Tokenize as its short form
 * and ParseRanges as a user of both it and ReadInt. Functions that return a string_view, such as
 * TrimView, point into the caller's text, which must outlive the result. Nothing is kept between
 * calls.
 */
#include "core/string_util.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace util {

namespace {

constexpr std::string_view kBlanks = " \t";

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, so
// number reading skips line breaks that trimming with kBlanks keeps.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Simple lower-case mapping for the scripts the game's languages use.
char16_t FoldCase(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
  // U+00D7 is the multiplication sign amid the capital letters and has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper/lower at even/odd positions, except for a
    // run shifted by one between U+0139 and U+0148 and at U+0179..U+017E.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
      return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    // These letters have no partner next to them in the pairing, so they stay as they are.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    // The lower case of this letter lies outside the block, in Latin-1.
    if (c == 0x178) return 0xFF;
    return (c & 1) ? c : static_cast<char16_t>(c + 1);
  }
  // U+03A2 is an unassigned gap in the Greek capitals.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
  return c;
}

// Number of the leading characters the C library's integer reading would
// accept as white space and sign.
size_t SkipSpaceAndSign(std::string_view text, size_t pos, bool& negative) {
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;
  negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  return pos;
}

}  // namespace

std::string_view TrimView(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string TrimLeft(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string ToLower(std::string_view text) {
  std::string out(text.substr(0, std::min(text.size(), kMaxFormattedLength)));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

int CompareNoCaseW(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = FoldCase(a[i]);
    const int cb = FoldCase(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With all shared units equal, the shorter text sorts first: "abc" comes before "abcd".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Cuts the text at delimiters, but moves a cut that falls inside a quoted or bracketed span to the
// first delimiter at or after the span's end. With "," and the pair "()", the text "a(b,c),d"
// first finds the comma at 3; the bracket opened at 1 closes at 5, so the cut moves to 6 and the
// tokens are "a(b,c)" and "d".
void TokenizeWith(std::vector<std::string>& out, const TokenizeSpec& spec) {
  constexpr size_t npos = std::string_view::npos;
  out.clear();

  // Bracket kinds are pooled in these sets, so any closer ends any opener; the pairing is not
  // checked.
  std::string openers, closers, symmetric;
  for (size_t i = 0; i + 1 < spec.quotePairs.size(); i += 2) {
    const char a = spec.quotePairs[i], b = spec.quotePairs[i + 1];
    if (a == b) {
      symmetric += a;
    } else {
      openers += a;
      closers += b;
    }
  }

  const std::string_view text = spec.text;
  if (text.empty()) return;
  const std::string_view delims = spec.delimiters;
  const auto findAny = [&](const std::string& set, size_t from) {
    return (set.empty() || from >= text.size()) ? npos : text.find_first_of(set, from);
  };

  size_t start = 0;
  for (;;) {
    size_t d = delims.empty() ? npos : text.find_first_of(delims, start);

    if (!spec.quotePairs.empty() && d != npos) {
      size_t o = findAny(openers, start);
      const size_t q = findAny(symmetric, start);
      if ((o != npos && o < d) || (q != npos && q < d)) {
        size_t c;
        if (o != npos && (q == npos || o < q)) {
          // Each opener met before the current closer moves the end one
          // closer further, so brackets nest.
          c = findAny(closers, o + 1);
          // In "f(a(b),c),d" the first closer is at 5, but the opener at 3 comes before it, so the
          // end moves on to the closer at 8 and the cut to the comma at 9.
          while (c != npos) {
            o = findAny(openers, o + 1);
            if (o == npos || o >= c || c == text.size() - 1) break;
            c = findAny(closers, c + 1);
          }
        } else {
          c = findAny(symmetric, q + 1);
        }
        // A span that is never closed takes the rest of the text as one token, delimiters
        // included.
        d = (c == npos) ? npos : text.find_first_of(delims, c);
      }
    }

    const std::string_view raw = (d == npos) ? text.substr(start) : text.substr(start, d - start);
    const std::string_view token = spec.trim ? TrimView(raw) : raw;
    if (!token.empty() || spec.keepEmpty) {
      if (spec.callback) {
        // The callback alone decides what enters the list; nothing is added for it here.
        spec.callback(std::string(token), out, spec.user);
      } else {
        out.emplace_back(token);
      }
    }

    if (d == npos) break;
    // Steps by the untrimmed length, since the trimmed token may be shorter and would place the
    // next start inside this one.
    start += raw.size() + 1;
    // Stops before a final empty token: "a,," with keepEmpty gives "a" and one empty token.
    if (start >= text.size()) break;
  }
}

void Tokenize(std::vector<std::string>& out, std::string_view text, std::string_view delimiters, bool trim,
              std::string_view quotePairs, TokenCallback callback, void* user) {
  TokenizeSpec spec;
  spec.text = text;
  spec.delimiters = delimiters;
  spec.quotePairs = quotePairs;
  spec.trim = trim;
  spec.keepEmpty = false;
  spec.callback = callback;
  spec.user = user;
  TokenizeWith(out, spec);
}

void SplitBracket(std::string_view text, std::string& name, std::string& inner, char open, char close) {
  const size_t a = text.find(open);
  const size_t b = text.rfind(close);
  // Taking the first opener and the last closer keeps inner brackets whole: "a[b[c]]" splits into
  // "a" and "b[c]". A text such as "[x]" has no name before the bracket and stays unsplit.
  if (a == std::string_view::npos || a == 0 || b == std::string_view::npos || b <= a) {
    name = std::string(text);
    inner.clear();
    return;
  }
  // Copy before assigning: text may view one of the outputs.
  std::string n(text.substr(0, a));
  std::string in(text.substr(a + 1, b - a - 1));
  name = std::move(n);
  inner = std::move(in);
}

void ParseRanges(std::vector<Range>& out, std::string_view text) {
  out.clear();
  std::vector<std::string> tokens;
  Tokenize(tokens, text, ",;|/ ", true);
  for (const std::string& token : tokens) {
    const size_t dash = token.find('-');
    // A dash in first place is a sign and not a range, so "-5" gives (-5, -5).
    if (dash == std::string::npos || dash == 0) {
      const int32_t v = ReadInt(token);
      out.push_back({v, v});
      continue;
    }
    // More than one dash skips the token, which covers "1-2-3" as well as a negative upper end
    // such as "1--2".
    if (token.find('-', dash + 1) != std::string::npos) continue;
    const std::string_view t(token);
    const std::string_view before = t.substr(0, dash);
    const std::string_view after = t.substr(dash + 1);
    if (before.empty() || after.empty()) continue;
    const int32_t a = ReadInt(before), b = ReadInt(after);
    out.push_back({std::min(a, b), std::max(a, b)});
  }
}

// Tests characters and not structure, so "1.2.3" and a lone "-" pass; it does not promise that a
// reader consumes the whole text.
bool IsNumber(std::string_view text, bool trimFirst, bool allowComma) {
  if (trimFirst) text = TrimView(text);
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '.') continue;
    if (c == '-' && i == 0) continue;
    if (c == ',' && allowComma && i > 0) continue;
    return false;
  }
  return true;
}

int32_t ReadInt(std::string_view text) {
  bool negative;
  size_t pos = SkipSpaceAndSign(text, 0, negative);
  int64_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = value * 10 + (text[pos] - '0');
    // Holding the value at 2147483648 keeps a long run of digits from overflowing 64 bits. That is
    // one above INT32_MAX because the negative limit needs it; for positive input the clamp at the
    // end takes the one off again.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

double ReadDouble(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;
  bool negative = false;
  // std::from_chars accepts no leading "+", so the sign is taken off here and applied at the
  // return.
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  double value = 0.0;
  std::chars_format format = std::chars_format::general;
  // std::from_chars reads hexadecimal only without its prefix, so "0x1F" is passed on as "1F" and
  // gives 31. A bare "0x" is too short for this branch and reads as 0.
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    format = std::chars_format::hex;
    first += 2;
  }
  const std::from_chars_result r = std::from_chars(first, last, value, format);
  // On this error from_chars leaves the value unset, so strtod decides. It gets a NUL-terminated
  // copy that starts at pos, behind the sign but still with any "0x", which strtod reads itself.
  if (r.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small 0, as the C library answers.
    value = std::strtod(std::string(text.substr(pos)).c_str(), nullptr);
  } else if (r.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

// The default stands in for empty text only: "abc" with a default of 7 gives 0.
int32_t StringToInt(std::string_view text, int32_t defaultValue) {
  return text.empty() ? defaultValue : ReadInt(text);
}

float StringToFloat(std::string_view text, float defaultValue) {
  return text.empty() ? defaultValue : static_cast<float>(ReadDouble(text));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // Copies, since either may view the text being changed.
  const std::string f(from), t(to);
  size_t pos = 0;
  while ((pos = text.find(f, pos)) != std::string::npos) {
    text.replace(pos, f.size(), t);
    pos += t.size();
  }
}

bool IsTerminated(char* bytes, size_t length, bool clearIfNot) {
  if (bytes == nullptr) return false;
  if (std::memchr(bytes, 0, length) != nullptr) return true;
  // The length test keeps a zero-length field from being written to.
  if (clearIfNot && length > 0) bytes[0] = 0;
  return false;
}

}  // namespace util
