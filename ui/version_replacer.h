#pragma once
// The UI's version tags: the active tags that select variants of UI panels.
// Minimal stand-in: it keeps the tags in the application's version tags
// (app/version_tags.h), where the layers below the UI test them too;
// applying them to panels comes with the panel loader of the UI toolkit.

#include <string>
#include <vector>

class UIVersionReplacer {
 public:
  static UIVersionReplacer& Instance();

  // With replaceAll every tag is removed first; otherwise a tag already
  // present (without regard to case) is not added again.
  void AddVersion(const std::string& tag, bool replaceAll);
  // The tags joined by "," in the order they were added.
  std::string GetVersionString() const;
  // A term beginning with "!" holds when the rest is not an active tag;
  // any other term holds when it is one.
  bool TestCondition(const std::string& term) const;
  const std::vector<std::string>& GetTags() const;

 private:
  UIVersionReplacer() = default;
};
