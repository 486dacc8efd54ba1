#include "ui/version_replacer.h"

#include "core/string_util.h"

UIVersionReplacer& UIVersionReplacer::Instance() {
  static UIVersionReplacer replacer;
  return replacer;
}

bool UIVersionReplacer::Has(const std::string& tag) const {
  const std::string key = util::ToLower(tag);
  for (const std::string& t : tags_)
    if (util::ToLower(t) == key) return true;
  return false;
}

void UIVersionReplacer::AddVersion(const std::string& tag, bool replaceAll) {
  if (replaceAll) tags_.clear();
  else if (Has(tag)) return;
  tags_.push_back(tag);
}

std::string UIVersionReplacer::GetVersionString() const {
  std::string out;
  for (const std::string& t : tags_) {
    if (!out.empty()) out += ",";
    out += t;
  }
  return out;
}

bool UIVersionReplacer::TestCondition(const std::string& term) const {
  if (term.size() > 1 && term[0] == '!') return !Has(term.substr(1));
  return Has(term);
}
