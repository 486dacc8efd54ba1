#include "ui/version_replacer.h"

#include "app/version_tags.h"

UIVersionReplacer& UIVersionReplacer::Instance() {
  static UIVersionReplacer replacer;
  return replacer;
}

void UIVersionReplacer::AddVersion(const std::string& tag, bool replaceAll) {
  VersionTags::Instance().Add(tag, replaceAll);
}

std::string UIVersionReplacer::GetVersionString() const { return VersionTags::Instance().GetVersionString(); }

bool UIVersionReplacer::TestCondition(const std::string& term) const {
  return VersionTags::Instance().TestCondition(term);
}

const std::vector<std::string>& UIVersionReplacer::GetTags() const { return VersionTags::Instance().GetTags(); }
