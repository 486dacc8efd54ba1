/*
 * Splits a data string into values with and without a bracketed condition, and picks one by
 * testing the conditions against the record store. Parse fills the pair list and the default that
 * Resolve and FindValue read.
 */
#include "hom/data/str_keyword_set.h"

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/design_table.h"

namespace hom {

void StrKeywordSet::Parse(std::string_view text, bool clear) {
  if (clear) {
    pairs_.clear();
    default_.clear();
  }
  for (const std::string& piece : SplitList(text, ",")) {
    std::string value, keywords;
    util::SplitBracket(piece, value, keywords, '[', ']');
    if (!keywords.empty()) {
      pairs_.push_back({value, keywords});
    } else if (default_.empty()) {
      default_ = value;
    } else {
      LOG(MSG_WARNING) << "String-keyword set '" << text << "' has more than one default values!!" << AtRow();
    }
  }
}

std::string StrKeywordSet::Resolve() const {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    // Walks backwards so that later pairs win: with a[x],b[y] and both conditions holding, the
    // result is b.
    for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it)
      if (store->TestKeywords(it->keywords, false, nullptr)) return it->value;
  }
  return default_;
}

bool StrKeywordSet::FindValue(std::string_view value, std::string* keywords) const {
  for (const Pair& pair : pairs_) {
    if (EqualsNoCase(pair.value, value)) {
      if (keywords) *keywords = pair.keywords;
      return true;
    }
  }
  // Without a default, an empty value matches here.
  if (EqualsNoCase(default_, value)) {
    if (keywords) keywords->clear();
    return true;
  }
  return false;
}

}  // namespace hom
