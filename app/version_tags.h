#pragma once
// The active version tags: the short names ("se" or "ce", "arc", "stream",
// "pc" and the config's "VersionTags") the application sets at start-up to
// select variants of the game's data: UI panels, sound banks, design
// records. The UI's version replacer adds the tags; whatever reads a
// variant tests its condition here.

#include <string>
#include <string_view>
#include <vector>

class VersionTags {
 public:
  static VersionTags& Instance();

  // With replaceAll every tag is removed first; otherwise a tag already
  // present (without regard to case) is not added again.
  void Add(const std::string& tag, bool replaceAll);
  // The tags joined by "," in the order they were added.
  std::string GetVersionString() const;
  // A term longer than one character that begins with "!" holds when the rest is not an active tag;
  // any other term holds when it is one.
  bool TestCondition(std::string_view term) const;
  const std::vector<std::string>& GetTags() const { return tags_; }

 private:
  VersionTags() = default;
  bool Has(std::string_view tag) const;
  std::vector<std::string> tags_;
};
