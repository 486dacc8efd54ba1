#pragma once
// The engine's 32-bit name hash: 17, then h = h * 65599 XOR each character.

#include <cstdint>
#include <string_view>

namespace util {

constexpr uint32_t kHashSeed = 17;
constexpr uint32_t kHashMultiplier = 65599;

// Each character is taken as a signed byte widened to 32 bits, so bytes
// 0x80..0xFF contribute -128..-1; with ignoreCase only 'a'..'z' are upper-cased.
constexpr uint32_t HashStringFrom(uint32_t h, std::string_view text, bool ignoreCase = false) {
  for (char ch : text) {
    // Without a branch: names mix cases and other characters, which a
    // predictor cannot follow.
    const uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(ch)));
    const uint32_t lower = ignoreCase && c - 'a' < 26u ? 1u : 0u;
    h = (h * kHashMultiplier) ^ (c - lower * ('a' - 'A'));
  }
  return h;
}

// The hash goes through a name one character after another: the hash of
// prefix + rest is HashStringFrom(HashString(prefix), rest).
constexpr uint32_t HashString(std::string_view text, bool ignoreCase = false) {
  return HashStringFrom(kHashSeed, text, ignoreCase);
}

constexpr uint32_t HashNoCase(std::string_view text) { return HashString(text, true); }

// The same recurrence over unsigned bytes.
uint32_t HashBytes(const void* bytes, uint32_t length);

}  // namespace util
