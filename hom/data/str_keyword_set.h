#pragma once
// hom::StrKeywordSet: a value chosen by the player's progress, written as one
// data string of values guarded by keyword conditions plus one unguarded
// default, as in ⟨door_closed,door_open[door_unlocked]⟩. It resolves to the
// value of the last pair whose condition holds, else to the default. Room
// records keep their ambience this way.

#include <string>
#include <string_view>
#include <vector>

namespace hom {

class StrKeywordSet {
 public:
  struct Pair {
    std::string value;
    std::string keywords;
  };

  StrKeywordSet() = default;
  explicit StrKeywordSet(std::string_view text) { Parse(text, true); }

  // Appends the values of the text (split at ","; each piece value[condition]
  // or a bare default); with clear everything goes first. A second default
  // is reported and ignored.
  void Parse(std::string_view text, bool clear);
  // The value of the last pair that holds in the framework's record store,
  // else the default (also when there is no store).
  std::string Resolve() const;
  // Whether the value is one of the set's (any case): a pair's, writing its
  // condition to keywords when given, or the default's, writing "".
  bool FindValue(std::string_view value, std::string* keywords) const;

  const std::vector<Pair>& GetPairs() const { return pairs_; }
  const std::string& GetDefault() const { return default_; }
  bool IsEmpty() const { return pairs_.empty() && default_.empty(); }

 private:
  std::vector<Pair> pairs_;
  std::string default_;
};

}  // namespace hom
