/*
 * Turns list texts from the game's data into records that carry a hash of their name, and searches
 * those records by hash. Most parsers cut the text into tokens with ListTokens and split each at
 * its brackets; ParseKeyValueList and ParseKeyGroupList scan the text themselves because brackets
 * affect where their items end. Parsers and searches both hash names through ListNameHash, which
 * is what makes their hashes comparable.
 */
#include "core/list_parse.h"

#include "base/hash.h"
#include "core/string_format.h"
#include "core/string_util.h"

namespace util {

namespace {

constexpr std::string_view kListSeparators = ",|";

std::vector<std::string> ListTokens(std::string_view text) {
  std::vector<std::string> tokens;
  Tokenize(tokens, text, kListSeparators, true);
  return tokens;
}

// Searching backwards lets a later duplicate override an earlier one. Only hashes are compared,
// never the names. The pointer refers into the list and is invalid once the list is reallocated or
// cleared.
template <class Record>
const Record* FindLastByHash(const std::vector<Record>& list, int32_t hash) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->hash == hash) return &*it;
  return nullptr;
}

KeyValue MakeKeyValue(std::string_view item) {
  KeyValue kv;
  SplitBracket(item, kv.name, kv.value, '[', ']');
  kv.hash = ListNameHash(kv.name);
  return kv;
}

}  // namespace

// The empty name gets its own fixed value instead of a computed hash. The cast to signed can make
// a hash negative, so compare it as int32_t.
int32_t ListNameHash(std::string_view name) {
  return name.empty() ? HashedName::kEmptyHash : static_cast<int32_t>(HashNoCase(name));
}

int32_t NameValue::AsInt() const { return value.empty() ? 0 : ReadInt(value); }
float NameValue::AsFloat() const { return value.empty() ? 0.0f : static_cast<float>(ReadDouble(value)); }

void ParseStringList(std::vector<std::string>& out, std::string_view text) { Tokenize(out, text, kListSeparators, true); }

void ParseKeyList(KeyList& out, std::string_view text) {
  out.keys.clear();
  for (const std::string& token : ListTokens(text)) out.keys.emplace_back(token);
  // Taken from the raw text, not the keys, so a change of spacing alone can alter it.
  out.textHash = HashNoCase(text);
}

bool KeyListContains(const KeyList& list, int32_t hash) {
  for (auto it = list.keys.rbegin(); it != list.keys.rend(); ++it)
    if (it->GetHash() == hash) return true;
  return false;
}

bool KeyListContainsName(const KeyList& list, std::string_view name) {
  return KeyListContains(list, ListNameHash(name));
}

std::string KeyListToString(const KeyList& list) {
  std::string out;
  for (const HashedName& key : list.keys) {
    // Testing the output rather than an index works because parsed lists hold no empty names.
    if (!out.empty()) out += ", ";
    out += key.GetName();
  }
  return out;
}

// For example "gold[5]|wood" gives gold with 5 and wood with 0.
void ParseKeyCountList(std::vector<KeyCount>& out, std::string_view text) {
  out.clear();
  std::string inner;
  for (const std::string& token : ListTokens(text)) {
    KeyCount kc;
    SplitBracket(token, kc.name, inner, '[', ']');
    kc.hash = ListNameHash(kc.name);
    kc.count = ReadInt(inner);
    out.push_back(std::move(kc));
  }
}

// In "gold[1],gold[5]" a search for "GOLD" finds the record with count 5.
const KeyCount* FindKeyCount(const std::vector<KeyCount>& list, std::string_view name) {
  return FindLastByHash(list, ListNameHash(name));
}

std::string FormatKeyCount(const KeyCount& record) {
  return FormatString("%s[%i]", record.name.c_str(), record.count);
}

void ParseKeyPairList(std::vector<KeyPair>& out, std::string_view text) {
  out.clear();
  for (const std::string& token : ListTokens(text)) {
    KeyPair kp;
    SplitBracket(token, kp.name, kp.value, '[', ']');
    kp.hash = ListNameHash(kp.name);
    kp.valueHash = ListNameHash(kp.value);
    out.push_back(std::move(kp));
  }
}

const KeyPair* FindKeyPair(const std::vector<KeyPair>& list, std::string_view name) {
  return FindLastByHash(list, ListNameHash(name));
}

// Scans by character because bars inside brackets must survive and empty items count: "a,,b" gives
// three records, the middle one with an empty name and hash -1.
void ParseKeyValueList(std::vector<KeyValue>& out, std::string_view text) {
  out.clear();
  // An empty list has no entries, not one empty one.
  if (text.empty()) return;
  std::string item;
  bool inBrackets = false;
  for (const char c : text) {
    if (c == ',' || (c == '|' && !inBrackets)) {
      // The trimmed view points into item, so the record must be built before item is cleared.
      out.push_back(MakeKeyValue(TrimView(item)));
      item.clear();
      continue;
    }
    if (c == '[') inBrackets = true;
    else if (c == ']') inBrackets = false;
    item += c;
  }
  // The last item has no separator behind it; after a trailing comma it is an empty record.
  out.push_back(MakeKeyValue(TrimView(item)));
}

NameValue ParseNameValue(std::string_view text) {
  NameValue nv;
  const std::string_view t = TrimView(text);
  // Only the first "=" splits: "a=b=c" gives the value "b=c". "a=" has an empty value, which AsInt
  // reads as 0, while a bare "a" reads as 1.
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) {
    nv.name = t;
    nv.value.assign(1, '1');  // assigning a literal trips a false -Wrestrict in GCC 12
  } else {
    nv.name = TrimView(t.substr(0, eq));
    nv.value = TrimView(t.substr(eq + 1));
  }
  nv.hash = ListNameHash(nv.name);
  return nv;
}

KeyGroup ParseKeyGroup(std::string_view text) {
  KeyGroup group;
  std::string inner;
  SplitBracket(text, group.name, inner, '[', ']');
  group.hash = ListNameHash(group.name);
  if (group.name.empty()) return group;
  for (const std::string& part : ListTokens(inner)) {
    NameValue nv = ParseNameValue(part);
    if (!nv.name.empty()) group.values.push_back(std::move(nv));
  }
  return group;
}

void ParseKeyGroupList(std::vector<KeyGroup>& out, std::string_view text) {
  out.clear();
  std::string_view rest = text;
  while (!rest.empty()) {
    // The first "]" closes the group, so groups cannot nest.
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) break;  // an unclosed group is discarded
    out.push_back(ParseKeyGroup(rest.substr(0, close + 1)));
    // Skips separators and stray "]". In "A[x=1, y=2], B[z=3]" close is 10 and next is 13, the
    // "B". Since next lies beyond close, the text shrinks each turn and the loop ends.
    const size_t next = rest.find_first_not_of(" ,|]", close + 1);
    rest = (next == std::string_view::npos) ? std::string_view() : rest.substr(next);
  }
}

}  // namespace util

// With duplicates the first position wins. Absence is -1, not 0.
int FindOneBasedIndex(int value, const std::vector<int>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i) + 1;
  return -1;
}
