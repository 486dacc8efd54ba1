// The keyword layer of the framework's record store: setting and testing
// keyword strings, keyword levels, temporary keywords and watchers.

#include <cstdio>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/logic_expr.h"
#include "core/string_util.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_keyword_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/core/hom_save_level.h"

namespace {

// name[value]: the first "[" that is not the first character and the last
// "]" after it. Without such a pair the whole term is the name.
bool SplitTerm(std::string_view term, std::string_view& name, std::string_view& value) {
  // For "coin[+2]" the name is "coin" and the value "+2"; the caller interprets the sign. Both
  // results are views into the term, so they last only as long as the caller's text.
  const size_t open = term.find('[');
  const size_t close = term.rfind(']');
  if (open == std::string_view::npos || open == 0 || close == std::string_view::npos || close < open) {
    name = term;
    value = {};
    return false;
  }
  name = term.substr(0, open);
  value = term.substr(open + 1, close - open - 1);
  return true;
}

void SplitList(std::vector<std::string>& out, std::string_view text) {
  util::Tokenize(out, text, HOMGameRMS::kKeywordDelimiters, true);
}

// Null for a keyword the definitions table doesn't list; callers then treat it as having no level
// of its own and, when setting, as a profile keyword.
const HOMKeywordData::KEYWORD_DATA* TableEntry(std::string_view name) { return HOMKeywordData::Instance().Find(name); }

}  // namespace

// ------------------------------------------------------------------ setting

void HOMGameRMS::SetKeywordList(std::string_view keywords, bool temporary, const hom::HOMRoom* owner, bool notify) {
  SetKeywordsWithFlags(keywords, (temporary ? kKeywordTemporary : 0u) | (notify ? kKeywordNotify : 0u), owner);
}

void HOMGameRMS::SetKeywordsWithFlags(std::string_view keywords, uint32_t flags, const hom::HOMRoom* owner) {
  // A single term skips the splitting, so delimiters inside it stay part of the name.
  if (!UsesKeywordLists() || (flags & kKeywordSingle) != 0) {
    SetKeyword(keywords, flags, owner);
  } else {
    std::vector<std::string> terms;
    SplitList(terms, keywords);
    for (const std::string& term : terms) SetKeyword(term, flags, owner);
  }
  // One save for the whole list, after the last term is set.
  SaveAtParanoidLevel();
}

void HOMGameRMS::SetKeyword(std::string_view term, uint32_t flags, const hom::HOMRoom* owner) {
  std::string_view name, valueText;
  bool relative = false;
  int32_t value = 1;
  if (SplitTerm(term, name, valueText)) {
    bool negative = false;
    if (!valueText.empty() && (valueText[0] == '+' || valueText[0] == '-')) {
      // A sign makes the value a change to the current level. It is cut off before reading, so
      // "[-3]" reads 3 and is negated below, while "[3]" sets the level to 3 outright.
      relative = true;
      negative = valueText[0] == '-';
      valueText.remove_prefix(1);
    }
    value = util::ReadInt(valueText);
    // Clamped before the negation, so the direction of a change comes from the stripped sign
    // alone.
    if (value < 0) value = 0;
    if (negative) value = -value;
  }

  const HOMKeywordData::KEYWORD_DATA* entry = TableEntry(name);
  // Setting can only raise the store's level; RecomputeKeywordLevel, which starts again from zero,
  // is what lowers it.
  if (entry && entry->Level > keywordLevel_) keywordLevel_ = entry->Level;

  if ((flags & kKeywordTemporary) != 0) {
    // A temporary keyword that already exists is updated in place: its owner becomes the latest
    // setter, but ownerBound keeps what was decided at creation.
    TEMP_KEYWORD* keyword = temporary_.Find(name);
    if (!keyword) {
      keyword = new TEMP_KEYWORD;
      keyword->name.assign(name);
      keyword->temporary = true;
      keyword->ownerBound = owner != nullptr;
      // On a refused insert the set has not taken the object, so it is freed here and nobody is
      // notified.
      if (!temporary_.Insert(name, keyword)) {
        delete keyword;
        return;
      }
    }
    // A new entry starts at 0, so "[+2]" gives 2. Level 2 with "[-3]" would give -1 and is held at
    // 0; the entry stays in the set and still answers TestTerm ahead of the stored keyword.
    keyword->level = relative ? keyword->level + value : value;
    if (keyword->level < 0) keyword->level = 0;
    keyword->owner = owner;
  } else {
    // A table entry marked global-off keeps its keyword in the shared set.
    const bool inProfile = !entry || entry->Global;
    keywords_.SetValue(name, inProfile, value, relative);
  }
  // Runs after the value is stored, so watchers that query the store see the new level.
  if ((flags & kKeywordNotify) != 0) NotifyKeywordChanged(name, flags);
}

// ------------------------------------------------------------------ testing

bool HOMGameRMS::TemporaryCounts(const TEMP_KEYWORD& keyword) const {
  // The room hook is asked only about owner-bound keywords; for the others the owner pointer is
  // not looked at.
  return !keyword.ownerBound || hom::HOMRoomHooks::Get().IsOwnerVisible(keyword.owner);
}

bool HOMGameRMS::TestKeywords(std::string_view condition, bool any, const hom::HOMRoom* context) {
  if (condition.empty()) return false;
  // Must come before the plain "%" check, which would otherwise take script logic for a level
  // expression.
  if (condition.size() >= 4 && condition.substr(0, 3) == "%c:") {
    const hom::HOMRoom* room = context ? context : hom::HOMRoomHooks::Get().TopRoom();
    return hom::HOMActionHooks::Get().EvaluateComplexLogic(std::string(condition.substr(3)), room);
  }
  if (condition[0] == '%') return TestLevelExpression(condition.substr(1));
  if (!UsesKeywordLists()) return TestTerm(condition);
  std::vector<std::string> terms;
  SplitList(terms, condition);
  for (const std::string& term : terms) {
    const bool holds = TestTerm(term);
    if (any && holds) return true;
    if (!any && !holds) return false;
  }
  // Reached when no term decided the matter: with any, none held; without it, none failed. A list
  // that yields no terms therefore passes only when any is false.
  return !any;
}

bool HOMGameRMS::TestTerm(std::string_view term) {
  std::string_view name, thresholdText;
  int32_t threshold = 1;
  if (SplitTerm(term, name, thresholdText)) {
    threshold = util::ReadInt(thresholdText);
    // A threshold below 1 tests as 1, so "coin[0]" asks the same as "coin".
    if (threshold < 1) threshold = 1;
  }
  const bool negated = name.size() > 1 && name[0] == '!';
  const std::string_view key = negated ? name.substr(1) : name;

  const HOMKeywordData::KEYWORD_DATA* entry = TableEntry(key);
  // A table keyword below the store's level counts as held whatever its threshold: at level 3 a
  // level 2 keyword passes and its "!" form fails. One of level 3 itself goes on to the checks
  // below.
  if (entry && entry->Level > 0 && entry->Level < keywordLevel_) return !negated;

  // A temporary keyword that counts decides the test alone; the stored level is not added to it or
  // consulted.
  if (const TEMP_KEYWORD* keyword = temporary_.Find(key); keyword && TemporaryCounts(*keyword)) {
    const bool reached = keyword->level >= threshold;
    return negated ? !reached : reached;
  }
  // The name goes in with its "!", since no negation has been applied on this path.
  return keywords_.Test(name, threshold, true, true);
}

bool HOMGameRMS::LevelComparison(const std::string& left, int op, const std::string& right, void* self) {
  HOMGameRMS& store = *static_cast<HOMGameRMS*>(self);
  // Compares the combined level: with 2 stored and 1 temporary, "%coin>=3" holds.
  const int32_t level = store.GetKeywordLevel(left);
  const int32_t value = util::ReadInt(right);
  switch (op) {
    case util::kLogicBare: return level > 0;
    case util::kLogicEqual: return level == value;
    case util::kLogicNotEqual: return level != value;
    case util::kLogicGreater: return level > value;
    case util::kLogicGreaterEqual: return level >= value;
    case util::kLogicLess: return level < value;
    case util::kLogicLessEqual: return level <= value;
    default: return false;
  }
}

bool HOMGameRMS::TestLevelExpression(std::string_view expression) {
  if (expression.empty()) return false;
  const int result = util::EvaluateLogic(
      expression,
      [](const std::string& left, int op, const std::string& right, void* self) -> int {
        return LevelComparison(left, op, right, self) ? util::kLogicTrue : util::kLogicFalse;
      },
      this, "^|");
  // A malformed expression is logged and counts as not held, kept apart from an ordinary false
  // result.
  if (result == util::kLogicError) {
    LOG(MSG_BADDATA) << "Invalid logic syntax in " << expression;
    return false;
  }
  return result == util::kLogicTrue;
}

// ----------------------------------------------------------------- reading

int32_t HOMGameRMS::GetKeywordLevel(std::string_view name) {
  if (!name.empty() && name[0] == '%') {
    LOG(MSG_BADDATA) << "Cannot test logic '" << name << "' using GetKeywordLevel";
    return 0;
  }
  // Stored and temporary levels add up here, unlike in TestTerm. The sum is kept in 64 bits so
  // that it can't wrap before it is limited to 0 through INT32_MAX.
  int64_t level = keywords_.GetValue(name, true, true);
  if (const TEMP_KEYWORD* keyword = temporary_.Find(name); keyword && TemporaryCounts(*keyword))
    level += keyword->level;
  if (level < 0) return 0;
  return level > INT32_MAX ? INT32_MAX : static_cast<int32_t>(level);
}

int32_t HOMGameRMS::GetKeywordLevels(std::string_view list, bool sum) {
  if (!list.empty() && list[0] == '%') {
    LOG(MSG_BADDATA) << "Cannot test logic '" << list << "' using GetKeywordLevels";
    return 0;
  }
  if (!UsesKeywordLists()) return GetKeywordLevel(list);
  std::vector<std::string> terms;
  SplitList(terms, list);
  int64_t result = 0;
  for (const std::string& term : terms) {
    const bool negated = term.size() >= 2 && term[0] == '!';
    const int32_t level = GetKeywordLevel(negated ? std::string_view(term).substr(1) : std::string_view(term));
    // With coin at 5 and fee at 2, "coin;!fee" sums to 3. For the maximum, "!" terms are skipped
    // and the result starts at 0, so the answer is 5.
    if (sum) result += negated ? -static_cast<int64_t>(level) : level;
    else if (!negated && level >= result) result = level;
  }
  if (result > INT32_MAX) return INT32_MAX;
  return result < INT32_MIN ? INT32_MIN : static_cast<int32_t>(result);
}

// ------------------------------------------------------------------ levels

void HOMGameRMS::RecomputeKeywordLevel() {
  keywordLevel_ = 0;
  HOMKeywordData& table = HOMKeywordData::Instance();
  // A temporary keyword counts here by being present; neither its level nor its owner's visibility
  // is checked.
  for (const TEMP_KEYWORD* keyword : temporary_)
    if (const HOMKeywordData::KEYWORD_DATA* entry = table.Find(keyword->name);
        entry && entry->Level > keywordLevel_)
      keywordLevel_ = entry->Level;
  // Only entries above the level found so far are tested, so TestTerm's shortcut for lower levels
  // can't make an entry vouch for itself.
  for (const HOMKeywordData::KEYWORD_DATA* entry : table.Keywords())
    if (entry->Level > 0 && entry->Level > keywordLevel_ && TestKeywords(entry->Name, false, nullptr))
      keywordLevel_ = entry->Level;
}

// --------------------------------------------------------------- temporary

void HOMGameRMS::DeleteTemporaryKeywords() { temporary_.DeleteAll(); }

void HOMGameRMS::ExpireTemporaryKeywords(const hom::HOMRoom* owner, bool notify, bool /*all*/, bool ownerBoundOnly) {
  // What ends is chosen by the owner and the owner-bound switch alone; the
  // callers' "all" switch is always on.
  expiry_.clear();
  // Names are copied first and removed afterwards, because removing during the walk would change
  // the set being iterated. A null owner selects every entry.
  for (const TEMP_KEYWORD* keyword : temporary_) {
    if (owner && keyword->owner != owner) continue;
    if (owner && ownerBoundOnly && !keyword->ownerBound) continue;
    expiry_.push_back(keyword->name);
  }
  if (expiry_.empty()) return;
  for (const std::string& name : expiry_) temporary_.Remove(name, true);
  expiry_.clear();
  // Must follow the removals and precede the notification, so watchers see the lowered level. The
  // whole batch gets one notification, with an empty name.
  RecomputeKeywordLevel();
  if (notify) NotifyKeywordChanged("", 0);
  SaveAtParanoidLevel();
}

void HOMGameRMS::CommitTemporaryKeywords(const hom::HOMRoom* owner) {
  // Empties the set from the front, whichever owner is given; the owner only decides which entries
  // are kept as plain keywords.
  while (!temporary_.IsEmpty()) {
    TEMP_KEYWORD* keyword = temporary_.GetAt(0);
    // Taken out before being set again, so watchers notified by SetKeywordList don't find both the
    // temporary and the plain keyword. The false keeps the object alive until the delete below.
    temporary_.Remove(keyword->name, false);
    if (!keyword->ownerBound && (!owner || keyword->owner == owner)) {
      // A bare name sets level 1, so only higher levels need a bracket: level 3 becomes "coin[3]",
      // which replaces the stored level instead of adding to it.
      if (keyword->level <= 1) {
        SetKeywordList(keyword->name, false, nullptr, true);
      } else {
        char level[16];
        std::snprintf(level, sizeof(level), "[%i]", keyword->level);
        SetKeywordList(keyword->name + level, false, nullptr, true);
      }
    }
    delete keyword;
  }
  SaveAtParanoidLevel();
}

void HOMGameRMS::SaveAtParanoidLevel() {
  if (hom::GetSaveLevel() >= hom::kSaveLevelParanoid) Save();
}

// ---------------------------------------------------------------- watchers

void HOMGameRMS::NotifyKeywordChanged(std::string_view name, uint32_t /*flags*/) {
  // The callbacks take a null-terminated string, which a view doesn't guarantee.
  const std::string text(name);
  watchers_.ForEach(
      [&text](NOTIFY_KEYWORD* watcher, void*) {
        if (watcher->callback)
          watcher->callback(reinterpret_cast<void*>(static_cast<intptr_t>(watcher->owner)), text.c_str(),
                            watcher->value);
      },
      nullptr);
  hom::HOMActionHooks::Get().RequestTriggerPass(false);
  hom::HOMProgressHooks::Get().PostCheckpointEvent("keyword", text);
}

HOMGameRMS::NOTIFY_KEYWORD* HOMGameRMS::SubscribeKeywordNotify(void* owner, KeywordCallback callback, int32_t value,
                                                               bool replace) {
  // The owner's address is the key, so an owner has at most one watcher. Without replace, a second
  // subscription returns the existing one unchanged.
  const int64_t key = static_cast<int64_t>(reinterpret_cast<intptr_t>(owner));
  if (NOTIFY_KEYWORD* existing = watchers_.Find(key)) {
    if (replace) {
      existing->callback = callback;
      existing->value = value;
    }
    return existing;
  }
  auto* watcher = new NOTIFY_KEYWORD{callback, key, value};
  if (!watchers_.Insert(key, watcher)) {
    delete watcher;
    return nullptr;
  }
  return watcher;
}

void HOMGameRMS::UnsubscribeKeywordNotify(void* owner) {
  // Owners must unsubscribe before they are destroyed, as the callback is handed the raw owner
  // pointer.
  watchers_.Remove(static_cast<int64_t>(reinterpret_cast<intptr_t>(owner)), true);
}
