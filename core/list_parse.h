#pragma once
// Comma- or bar-separated lists of the game's data made into arrays of
// hashed names, names with counts, names with values, name=value pairs and
// name[key=value, ...] groups. Each name's hash is util::HashNoCase of the
// name, or -1 for an empty name, as util::HashedName keeps it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/hashed_name.h"

namespace util {

// The hash a list record keeps for a name.
int32_t ListNameHash(std::string_view name);

struct KeyList {
  std::vector<HashedName> keys;
  // util::HashNoCase of the whole source text (17 for an empty one), so a
  // caller can tell whether the text changed.
  uint32_t textHash = kHashSeed;
};

// name[number]
struct KeyCount {
  int32_t hash = -1;
  std::string name;
  int32_t count = 0;
};

// name[value], both hashed
struct KeyPair {
  int32_t hash = -1;
  std::string name;
  int32_t valueHash = -1;
  std::string value;
};

// name[value]
struct KeyValue {
  int32_t hash = -1;
  std::string name;
  std::string value;
};

// name=value
struct NameValue {
  int32_t hash = -1;
  std::string name;
  std::string value;
  // The value's integer and float readings; 0 for an empty value.
  int32_t AsInt() const;
  float AsFloat() const;
};

// name[key=value, key=value, ...]
struct KeyGroup {
  int32_t hash = -1;
  std::string name;
  std::vector<NameValue> values;
};

// Every list below is split at "," and "|", its tokens trimmed of blanks and
// tabs and empty tokens dropped, unless it says otherwise. The output list is
// emptied first.

void ParseStringList(std::vector<std::string>& out, std::string_view text);

void ParseKeyList(KeyList& out, std::string_view text);
// Both search from the last entry to the first by hash.
bool KeyListContains(const KeyList& list, int32_t hash);
bool KeyListContainsName(const KeyList& list, std::string_view name);
// The names joined with ", ".
std::string KeyListToString(const KeyList& list);

// The count is the bracketed text read as a decimal integer, 0 when absent
// or not a number.
void ParseKeyCountList(std::vector<KeyCount>& out, std::string_view text);
// By hash, last entry first; null when absent.
const KeyCount* FindKeyCount(const std::vector<KeyCount>& list, std::string_view name);
// "%s[%i]" of name and count.
std::string FormatKeyCount(const KeyCount& record);

void ParseKeyPairList(std::vector<KeyPair>& out, std::string_view text);
// By hash, last entry first; null when absent.
const KeyPair* FindKeyPair(const std::vector<KeyPair>& list, std::string_view name);

// Splits at "," always and at "|" only outside square brackets, so a value
// may hold "|"-separated parts: ⟨a[x|y]|b⟩ gives a with ⟨x|y⟩, then b. Every
// item is trimmed and kept, empty ones included; an empty text gives none.
void ParseKeyValueList(std::vector<KeyValue>& out, std::string_view text);
// The same split, returned: the name lists of the UI's data.
inline std::vector<KeyValue> SplitNameList(std::string_view text) {
  std::vector<KeyValue> out;
  ParseKeyValueList(out, text);
  return out;
}

// ⟨name = value⟩, trimmed on both sides; without "=" the value is "1".
NameValue ParseNameValue(std::string_view text);

// ⟨name[key=value, key=value]⟩: parts split at ",|", those with an empty name
// dropped. A group whose name is empty gets no values.
KeyGroup ParseKeyGroup(std::string_view text);
// ⟨A[x=1, y=2], B[z=3]⟩: each group runs to the next "]"; text after the
// last "]" is discarded.
void ParseKeyGroupList(std::vector<KeyGroup>& out, std::string_view text);

}  // namespace util

// The 1-based position of a value in a list, or -1 when absent.
int FindOneBasedIndex(int value, const std::vector<int>& list);
