#pragma once
// util::HashedName: a name kept with its case-insensitive hash, so that call
// sites that compare or look up the same name often hash it only once.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/hash.h"

namespace util {

class HashedName {
 public:
  static constexpr int32_t kEmptyHash = -1;

  HashedName() = default;
  explicit HashedName(std::string_view name) { Assign(name); }

  // Stores the name and its hash; an empty name gets -1.
  void Assign(std::string_view name) {
    name_.assign(name);
    hash_ = name.empty() ? kEmptyHash : static_cast<int32_t>(HashNoCase(name));
  }

  // True when the text hashes (ignoring case) to the stored hash. An empty
  // hashed name matches nothing.
  bool Matches(std::string_view text) const {
    return !name_.empty() && static_cast<int32_t>(HashNoCase(text)) == hash_;
  }

  int32_t GetHash() const { return hash_; }
  // The hash as a named-set key (for num::NamedSet::FindValue on sets that
  // ignore case).
  uint32_t GetKey() const { return static_cast<uint32_t>(hash_); }
  const std::string& GetName() const { return name_; }
  bool IsEmpty() const { return name_.empty(); }

  // Two hashed names are equal when their hashes are.
  bool operator==(const HashedName& other) const { return hash_ == other.hash_; }

 private:
  int32_t hash_ = kEmptyHash;
  std::string name_;
};

}  // namespace util
