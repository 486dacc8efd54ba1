#include "core/utf.h"

#include <cstdint>

namespace util {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kBufferUnits = kMaxConvertedLength + 1;

// Longer wide inputs are cut to this many units before conversion.
constexpr size_t kWideInputLimit = 4096;
constexpr size_t kWideInputCut = 4086;

// Reads one code point at pos and advances pos. Ill-formed input gives
// U+FFFD and advances past the maximal subpart of a well-formed sequence
// that it starts (at least one byte), so every bad byte run is one U+FFFD
// and decoding resynchronises on the next possible lead byte.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(pos++);
  if (lead < 0x80) return lead;

  int needed;
  char32_t cp;
  uint8_t lower = 0x80, upper = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lower = 0xA0;       // overlong
    else if (lead == 0xED) upper = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lower = 0x90;       // overlong
    else if (lead == 0xF4) upper = 0x8F;  // above U+10FFFF
  } else {
    return kReplacement;  // continuation byte, C0, C1 or F5..FF
  }

  for (int i = 0; i < needed; ++i) {
    if (pos >= s.size()) return kReplacement;  // truncated at the end
    const uint8_t b = byte(pos);
    const uint8_t lo = (i == 0) ? lower : 0x80;
    const uint8_t hi = (i == 0) ? upper : 0xBF;
    if (b < lo || b > hi) return kReplacement;  // the byte starts the next character
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

}  // namespace

std::u16string ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  char16_t buffer[kBufferUnits];
  size_t count = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (cp == 0) break;  // the result ends at the first NUL
    if (cp >= 0x10000) {
      if (count + 2 > kMaxConvertedLength) break;
      const char32_t v = cp - 0x10000;
      buffer[count++] = static_cast<char16_t>(0xD800 + (v >> 10));
      buffer[count++] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      if (count + 1 > kMaxConvertedLength) break;
      buffer[count++] = static_cast<char16_t>(cp);
    }
  }
  return std::u16string(buffer, count);
}

std::string ToUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  if (utf16.size() > kWideInputLimit) utf16 = utf16.substr(0, kWideInputCut);

  char buffer[kBufferUnits];
  size_t count = 0;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp == 0) break;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
        ++i;
      } else {
        cp = kReplacement;
      }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      cp = kReplacement;
    }

    char bytes[4];
    size_t n;
    if (cp < 0x80) {
      bytes[0] = static_cast<char>(cp);
      n = 1;
    } else if (cp < 0x800) {
      bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
      bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
      n = 2;
    } else if (cp < 0x10000) {
      bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
      bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
      n = 3;
    } else {
      bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
      bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
      n = 4;
    }
    if (count + n > kMaxConvertedLength) break;
    for (size_t k = 0; k < n; ++k) buffer[count++] = bytes[k];
  }
  return std::string(buffer, count);
}

}  // namespace util
