/*
 * Keeps one process-wide list of tags and tests terms against it without regard to case.
 */
#include "app/version_tags.h"

#include "core/string_util.h"

VersionTags& VersionTags::Instance() {
  static VersionTags tags;
  return tags;
}

bool VersionTags::Has(std::string_view tag) const {
  for (const std::string& t : tags_)
    if (util::EqualsNoCase(t, tag)) return true;
  return false;
}

void VersionTags::Add(const std::string& tag, bool replaceAll) {
  if (replaceAll) tags_.clear();
  else if (Has(tag)) return;
  tags_.push_back(tag);
}

std::string VersionTags::GetVersionString() const {
  std::string out;
  for (const std::string& t : tags_) {
    if (!out.empty()) out += ",";
    out += t;
  }
  return out;
}

bool VersionTags::TestCondition(std::string_view term) const {
  // With "ce" active, "!CE" is false and "!arc" is true; a lone "!" is looked up as a tag itself.
  if (term.size() > 1 && term[0] == '!') return !Has(term.substr(1));
  return Has(term);
}
