/*
 * Reads a short data string into named entries of one type each and answers typed lookups on them.
 * Parse splits the text, judges each value by its form and stores it through the setters, which
 * create entries through Add; Add refuses a taken name, so the first value stays. The getters
 * return the default unless both name and type match. Integer values are worked out when a number
 * is stored, so a later change of rounding leaves existing entries as they are.
 */
#include "core/param_set.h"

#include <cmath>
#include <vector>

#include "core/string_util.h"

namespace num {

ParamSet::ParamSet(std::string_view text, int32_t rounding)
    : rounding_(rounding), separators_(kDefaultSeparators), brackets_(kDefaultBrackets) {
  if (!text.empty()) Parse(text);
}

ParamSet::ParamSet(const ParamSet& other) : rounding_(other.rounding_) { CopyFrom(other); }

ParamSet& ParamSet::operator=(const ParamSet& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

ParamSet::~ParamSet() = default;

// For 2.1 truncating gives 2, half-up 2 and ceiling 3; for -2.7 they give -2, -3 and -2.
int32_t ParamSet::RoundValue(float x, int32_t rounding) {
  double r;
  if (rounding == kRoundHalfUp) r = std::floor(static_cast<double>(x) + 0.5);
  else if (rounding == kRoundUp) r = std::ceil(static_cast<double>(x));
  else r = std::trunc(static_cast<double>(x));
  // Casting a NaN or an out-of-range value to int32_t is undefined, so these cases are settled
  // before the cast.
  if (std::isnan(r)) return 0;
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

void ParamSet::Parse(std::string_view text, bool clearFirst) {
  if (clearFirst) entries_.DeleteAll();

  std::vector<std::string> items;
  util::Tokenize(items, text, separators_, true, brackets_);
  std::string name, value;
  for (const std::string& item : items) {
    util::SplitBracket(item, name, value, '[', ']');
    if (name.empty()) continue;
    if (value.empty()) {
      SetFlag(name);
      continue;
    }

    // Quotes are tested first, so quoted text that looks like a pair or a number stays text. A
    // lone quote has equal first and last positions and does not count as quoting.
    const size_t firstQuote = value.find('\'');
    const size_t lastQuote = value.rfind('\'');
    if (firstQuote != std::string::npos && firstQuote < lastQuote) {
      SetString(name, std::string_view(value).substr(firstQuote + 1, lastQuote - firstQuote - 1));
      continue;
    }
    // Comes after the quote test, so quotes are stripped in this mode as well.
    if (stringsOnly_) {
      SetString(name, value);
      continue;
    }

    const size_t open = value.find('(');
    const size_t close = value.rfind(')');
    if (open != std::string::npos && close != std::string::npos && open < close) {
      std::vector<std::string> parts;
      util::Tokenize(parts, std::string_view(value).substr(open + 1, close - open - 1), ",;", true);
      // Any other count than two is not a pair and stores nothing.
      if (parts.size() == 2)
        SetVec2(name, static_cast<float>(util::ReadDouble(parts[0])), static_cast<float>(util::ReadDouble(parts[1])));
      continue;
    }

    // "2.5" and "-.5" have a dot after the first character and become floats; "25" goes to the
    // integer branch.
    const size_t dot = value.rfind('.');
    if (dot != std::string::npos && dot > 0) {
      SetFloat(name, static_cast<float>(util::ReadDouble(value)));
    } else {
      // No "." or only a leading one: the integer reading, so ⟨.5⟩ is 0.
      SetInt(name, util::ReadInt(value));
    }
  }
}

void ParamSet::ParseAsStrings(std::string_view text) {
  const bool was = stringsOnly_;
  stringsOnly_ = true;
  Parse(text, false);
  // Puts back the earlier setting, so a following Parse judges value types again.
  stringsOnly_ = was;
}

std::string ParamSet::GetString(std::string_view name, std::string_view defaultValue) const {
  const ParamSetData* d = entries_.Find(name);
  return (d != nullptr && d->type == kText) ? d->text : std::string(defaultValue);
}

float ParamSet::GetFloat(std::string_view name, float defaultValue) const {
  const ParamSetData* d = entries_.Find(name);
  return (d != nullptr && d->type == kNumber) ? d->value : defaultValue;
}

int32_t ParamSet::GetInt(std::string_view name, int32_t defaultValue) const {
  const ParamSetData* d = entries_.Find(name);
  // A float entry can be read here too: 2.7 stored with truncation gives 2.
  return (d != nullptr && d->type == kNumber) ? d->intValue : defaultValue;
}

bool ParamSet::GetPair(std::string_view name, float& x, float& y) const {
  const ParamSetData* d = entries_.Find(name);
  if (d == nullptr || d->type != kPair) return false;
  x = d->x;
  y = d->y;
  return true;
}

bool ParamSet::HasFlag(std::string_view name, bool defaultValue) const {
  const ParamSetData* d = entries_.Find(name);
  return (d != nullptr && d->type == kFlag) ? true : defaultValue;
}

// Null means the name is taken, whatever its type, and the setters then leave the old entry alone.
ParamSet::ParamSetData* ParamSet::Add(std::string_view name, uint32_t type) {
  if (entries_.Contains(name)) return nullptr;
  auto* d = new ParamSetData;
  d->name = name;
  d->type = type;
  entries_.Insert(name, d);
  return d;
}

void ParamSet::SetString(std::string_view name, std::string_view text) {
  if (ParamSetData* d = Add(name, kText)) d->text = text;
}

void ParamSet::SetInt(std::string_view name, int32_t n) {
  if (ParamSetData* d = Add(name, kNumber)) {
    // A float holds integers exactly only up to 16777216, so a larger n may differ here while
    // intValue keeps it exact.
    d->value = static_cast<float>(n);
    d->intValue = n;
  }
}

void ParamSet::SetFloat(std::string_view name, float x, bool overwrite) {
  ParamSetData* d = entries_.Find(name);
  if (d == nullptr) {
    // Cannot be null, since the lookup above just found the name free.
    d = Add(name, kNumber);
  } else if (!overwrite || d->type != kNumber) {
    return;
  }
  d->value = x;
  d->intValue = RoundValue(x, rounding_);
}

void ParamSet::SetVec2(std::string_view name, float x, float y) {
  if (ParamSetData* d = Add(name, kPair)) {
    d->x = x;
    d->y = y;
  }
}

void ParamSet::SetFlag(std::string_view name) { Add(name, kFlag); }

void ParamSet::CopyFrom(const ParamSet& other) {
  // Without this test, copying a set onto itself would delete the entries it is about to read.
  if (this == &other) return;
  entries_.DeleteAll();
  rounding_ = other.rounding_;
  separators_ = other.separators_;
  brackets_ = other.brackets_;
  for (const ParamSetData* d : other.entries_) {
    // Each entry is duplicated, so the two sets share none and can be changed or destroyed
    // independently.
    auto* copy = new ParamSetData(*d);
    // A copy the set did not accept has no other owner and would leak.
    if (!entries_.Insert(d->name, copy)) delete copy;
  }
}

}  // namespace num
