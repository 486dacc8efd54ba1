#pragma once
// util::SwearFilter: replaces offensive words in text the player types (a
// profile name). The word lists are data: "scripts/swear.lua" defines a
// global "Swear", an array of rules {From = words, FromSubstr = substrings,
// To = replacement (default "-")}. The first rule filters whole words (with
// a plural "s" and "?" wildcards) and substrings; the second filters its
// words wherever they occur.

#include <string>
#include <string_view>
#include <vector>

namespace util {

class SwearFilter {
 public:
  struct Rule {
    std::vector<std::u16string> words;
    std::vector<std::u16string> substrings;
    std::u16string replacement;
  };

  static constexpr const char* kDefaultFile = "scripts/swear.lua";

  // Loads "scripts/swear.lua" on the first call.
  static SwearFilter& Instance();

  // An empty filter: every text passes unchanged.
  SwearFilter() = default;
  // Reads the rules of a file (after those held). A file that does not load
  // leaves the filter as it was.
  bool Load(const std::string& fileName);

  // out = text with the rules applied. complete tells that the text is
  // finished: while the player is still typing, the last word (not followed
  // by a blank) is not tested as a whole word.
  void Filter(std::u16string_view text, std::u16string& out, bool complete) const;

  const std::vector<Rule>& GetRules() const { return rules_; }

 private:
  std::vector<Rule> rules_;
};

}  // namespace util
