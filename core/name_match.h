#pragma once
// Word-at-a-time name hashing under the named sets' case rule (only "a".."z"
// fold to upper case). The engine's name hash takes each character in turn
// through a multiply, which is slow for long names; the sets find a stored
// name through this hash and a comparison first and fall back to the
// engine's hash, so the entry found is the same.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/hash.h"

namespace num::detail {

// Longer names are found through the engine's hash alone.
constexpr size_t kMatchNameMax = 120;

constexpr uint64_t kByteOnes = 0x0101010101010101ull;

inline uint64_t LoadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof(w));
  return w;
}

// Upper-cases the bytes "a".."z" of a word, leaving every other byte alone.
inline uint64_t FoldWord(uint64_t w) {
  const uint64_t low7 = w & (0x7F * kByteOnes);
  const uint64_t atLeastA = low7 + (0x80 - 'a') * kByteOnes;      // top bit: byte >= 'a'
  const uint64_t aboveZ = low7 + (0x80 - ('z' + 1)) * kByteOnes;  // top bit: byte > 'z'
  const uint64_t lower = atLeastA & ~aboveZ & ~w & (0x80 * kByteOnes);
  return w - (lower >> 2);  // 0x80 >> 2 == 'a' - 'A'
}

// Hashes a name of at most kMatchNameMax characters. With fold, the name is
// hashed upper-cased and its upper-cased form is written to out, which must
// hold the name's length + 8 bytes.
inline uint32_t MatchHash(std::string_view name, bool fold, char* out) {
  const char* p = name.data();
  const size_t n = name.size();
  uint64_t h = (n + 1) * 0x9E3779B97F4A7C15ull;
  if (n >= sizeof(uint64_t)) {
    size_t i = 0;
    for (; i + sizeof(uint64_t) < n; i += sizeof(uint64_t)) {
      uint64_t w = LoadWord(p + i);
      if (fold) {
        w = FoldWord(w);
        std::memcpy(out + i, &w, sizeof(w));
      }
      h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 29;
    }
    // The last word ends with the name; it may take bytes already taken,
    // which does no harm to a hash.
    const size_t last = n - sizeof(uint64_t);
    uint64_t w = LoadWord(p + last);
    if (fold) {
      w = FoldWord(w);
      std::memcpy(out + last, &w, sizeof(w));
    }
    h = (h ^ w) * 0x94D049BB133111EBull;
  } else if (n > 0) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    if (fold) {
      w = FoldWord(w);
      std::memcpy(out, &w, sizeof(w));
    }
    h = (h ^ w) * 0x94D049BB133111EBull;
  }
  h ^= h >> 31;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// Whether n characters at a and b are the same: a word at a time, the last
// word ending with the characters, so that a name of a few words costs a
// few loads rather than a call.
inline bool SameChars(const char* a, const char* b, size_t n) {
  if (n < sizeof(uint64_t)) return n == 0 || std::memcmp(a, b, n) == 0;
  const size_t last = n - sizeof(uint64_t);
  for (size_t i = 0; i < last; i += sizeof(uint64_t))
    if (LoadWord(a + i) != LoadWord(b + i)) return false;
  return LoadWord(a + last) == LoadWord(b + last);
}

// The engine's hash of a name under a case rule (fold: "a".."z" upper-cased).
// Names share their first characters (folders, prefixes of a kind) far more
// often than not, and the hash takes one character after another through a
// multiply: the hash of the first kPrefixLength characters is remembered, per
// thread, for the next name that starts with them. The answer is
// HashString's, character for character. The name is read as given and
// folded in registers: a form just written to memory a word at a time and
// read back in other widths stalls the load on the stores.
constexpr size_t kPrefixLength = 16;

struct PrefixHash {
  uint64_t first, second;  // the prefix's two words, folded
  uint32_t hash;
  uint32_t filled;
};
inline thread_local PrefixHash tPrefixHashes[64];

inline uint32_t HashOfName(std::string_view name, bool fold) {
  const char* p = name.data();
  const size_t n = name.size();
  if (n <= kPrefixLength) return util::HashString(name, fold);
  uint64_t first = LoadWord(p), second = LoadWord(p + sizeof(uint64_t));
  if (fold) {
    first = FoldWord(first);
    second = FoldWord(second);
  }
  const uint64_t mix = (first ^ (second * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  PrefixHash& slot = tPrefixHashes[mix >> 58];
  uint32_t h;
  if (slot.filled && slot.first == first && slot.second == second) {
    h = slot.hash;
  } else {
    h = util::HashString(name.substr(0, kPrefixLength), fold);
    slot = {first, second, h, 1};
  }
  return util::HashStringFrom(h, name.substr(kPrefixLength), fold);
}

// The same for a name already in the form it is hashed in.
inline uint32_t HashOfForm(const char* p, size_t n) { return HashOfName(std::string_view(p, n), false); }

}  // namespace num::detail
