#pragma once
// Narrow strings hold UTF-8 and wide strings hold UTF-16; these convert
// between the two. Each conversion yields at most 4095 code units (wide) or
// 4095 bytes (narrow), as the fixed 4096-unit buffers of the text system allow.

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

// Largest result of one conversion, in code units or bytes.
constexpr size_t kMaxConvertedLength = 4095;

// Ill-formed UTF-8 (stray continuation bytes, overlong forms, encoded
// surrogates, values above U+10FFFF, truncated sequences) becomes U+FFFD, one
// per maximal ill-formed subsequence. The text ends at its first NUL. A
// result that would exceed 4095 units is cut before the first character
// that does not fit, never inside a surrogate pair.
std::u16string ToWide(std::string_view utf8);

// An input longer than 4096 units is first cut to its first 4086. A lone
// surrogate becomes U+FFFD. The text ends at its first NUL. A result that
// would exceed 4095 bytes is cut before the first character that does not fit.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace util
