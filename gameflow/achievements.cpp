/*
 * Tracks keywords, counters, timers and unlocks, and fires the triggers whose conditions they
 * meet. A change is written to its store first, then EvaluateCandidates picks the triggers it may
 * concern and EvaluateTrigger tests their full conditions against the stores. A trigger that fires
 * unlocks its achievement and then changes counters and keywords through the same public calls, so
 * one change can set off a chain. Tick drives the timers and the toast queue. The stores have a
 * global and a profile side, and InProfile decides which one a value uses; saving and loading go
 * through them in one fixed order.
 */
#include "gameflow/achievements.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/log.h"
#include "res/chunk.h"
#include "res/game_rms.h"
#include "res/keywords.h"
#include "res/vfs.h"

namespace {

// DumpToLog indexes these titles with the store number, so their order must follow the Store
// values.
const char* const kDumpTitles[Achievements::kStoreCount] = {
    "========================== ACHIEVEMENT KEYWORDS ===========================",
    "========================== ACHIEVEMENT COUNTERS ===========================",
    "=========================== ACHIEVEMENT TIMERS ============================",
    "======================= ACHIEVEMENT INACTIVE TIMERS =======================",
    "========================== ACHIEVEMENTS TRIGGERED =========================",
    "======================= HIDDEN ACHIEVEMENTS TRIGGERED =====================",
};

// The order of the stores inside the saved block; the paused timers came
// last, with the block's version 1.
const Achievements::Store kBlockOrder[] = {Achievements::kKeywords, Achievements::kCounters, Achievements::kTimers,
                                           Achievements::kUnlocked, Achievements::kUnlisted,
                                           Achievements::kPausedTimers};

bool ListHolds(const util::KeyList& list, const std::string& name) { return util::KeyListContainsName(list, name); }

const util::KeyCount* CountFor(const std::vector<util::KeyCount>& list, const std::string& name) {
  return util::FindKeyCount(list, name);
}

}  // namespace

Achievements::Achievements() {
  for (auto& store : stores_) store = std::make_unique<Keywords>(true);
}

Achievements::~Achievements() = default;

// ------------------------------------------------------------------ stores

bool Achievements::InProfile(Store store) const {
  // Profile storage is the main switch. With it on, keywords, counters and timers go to the
  // profile, while the two kinds of unlock can still be kept globally through flags of their own.
  switch (store) {
    case kUnlocked:
      return profileStorage_ && profileUnlocks_;
    case kUnlisted:
      return profileStorage_ && (profileUnlocks_ || profileUnlisted_);
    default:
      return profileStorage_;
  }
}

int32_t Achievements::Read(Store store, const std::string& name) const {
  const bool local = InProfile(store);
  return stores_[store]->GetValue(name, local, !local);
}

void Achievements::Write(Store store, const std::string& name, int32_t value) {
  stores_[store]->SetValue(name, InProfile(store), value, false);
}

void Achievements::Erase(Store store, const std::string& name) {
  const bool local = InProfile(store);
  stores_[store]->Remove(name, local, !local);
}

// ------------------------------------------------------ keywords, counters

void Achievements::SetKeyword(const std::string& name) {
  if (disabled) return;
  Write(kKeywords, name, 1);
  // Must follow the write, since the triggers read the stores again rather than the value passed
  // here.
  EvaluateCandidates(Change::kKeyword, name, 1);
}

void Achievements::ClearKeyword(const std::string& name) {
  if (disabled) return;
  Erase(kKeywords, name);
  // Clearing can satisfy a trigger as well: one that lists the name in keywordsEx.
  EvaluateCandidates(Change::kKeyword, name, 0);
}

bool Achievements::IsKeywordSet(const std::string& name) const {
  if (disabled) return false;
  // A leading "!" asks for the opposite: "!seen" holds while "seen" is below 1.
  if (!name.empty() && name[0] == '!') return Read(kKeywords, name.substr(1)) < 1;
  return Read(kKeywords, name) >= 1;
}

void Achievements::SetCounter(const std::string& name, int32_t value) {
  if (disabled) return;
  Write(kCounters, name, value);
  EvaluateCandidates(Change::kCounter, name, value);
}

void Achievements::IncCounter(const std::string& name) {
  if (disabled) return;
  const int32_t v = stores_[kCounters]->SetValue(name, InProfile(kCounters), 1, true);
  EvaluateCandidates(Change::kCounter, name, v);
}

void Achievements::DecCounter(const std::string& name) {
  if (disabled) return;
  const int32_t v = stores_[kCounters]->SetValue(name, InProfile(kCounters), -1, true);
  EvaluateCandidates(Change::kCounter, name, v);
}

int32_t Achievements::GetCounter(const std::string& name) const { return disabled ? 0 : Read(kCounters, name); }

// ------------------------------------------------------------------ timers

void Achievements::StartTimer(const std::string& name, bool restart) {
  if (disabled) return;
  // A paused timer leaves the paused store either way. Paused at 30, it goes on from 30, or from 1
  // with restart. The start value is 1 because 0 reads as not running.
  const int32_t paused = Read(kPausedTimers, name);
  if (paused > 0) {
    Erase(kPausedTimers, name);
    Write(kTimers, name, restart ? 1 : paused);
    return;
  }
  if (Read(kTimers, name) > 0 && !restart) return;
  Write(kTimers, name, 1);
}

// Moves a running timer to the paused store with its time, or discards the time with drop. A timer
// that is not running is left untouched.
void Achievements::PauseTimer(const std::string& name, bool drop) {
  if (disabled) return;
  const int32_t running = Read(kTimers, name);
  if (running <= 0) return;
  Erase(kTimers, name);
  if (!drop) Write(kPausedTimers, name, running);
}

float Achievements::GetTimer(const std::string& name) const {
  if (disabled) return 0.0f;
  const int32_t running = Read(kTimers, name);
  return static_cast<float>(running > 0 ? running : Read(kPausedTimers, name));
}

bool Achievements::IsTimerAbove(const std::string& name, int32_t seconds) const {
  if (disabled) return false;
  int32_t v = Read(kTimers, name);
  // A paused timer still counts, with the time it stopped at. Reaching the limit is not enough: a
  // limit of 60 is met at 61.
  if (v <= 0) v = Read(kPausedTimers, name);
  return v > 0 && v > seconds;
}

bool Achievements::IsTimerBelow(const std::string& name, int32_t seconds) const {
  if (disabled) return false;
  int32_t v = Read(kTimers, name);
  if (v <= 0) v = Read(kPausedTimers, name);
  // The test for v > 0 keeps a timer that was never started from counting as below the limit.
  return v > 0 && v < seconds;
}

// ---------------------------------------------------------------- unlocks

bool Achievements::IsUnlocked(const std::string& name, int32_t level) const {
  if (disabled) return false;
  return Read(kUnlocked, name) >= level || Read(kUnlisted, name) >= level;
}

void Achievements::Unlock(AchievementInfo* info, int32_t level) {
  if (!info) return;
  if (toastsEnabled) {
    toastQueue_.push_back(info);
    std::stable_sort(toastQueue_.begin(), toastQueue_.end(),
                     [](const AchievementInfo* a, const AchievementInfo* b) { return a->priority < b->priority; });
  }
  // Stored before the event and the evaluation, so that listeners and triggers depending on this
  // achievement already see it unlocked.
  Write(kUnlocked, info->name.GetName(), level);
  OnUnlocked.Fire(info);
  EvaluateCandidates(Change::kUnlock, info->name.GetName(), level);
}

// For a trigger name without an entry in the achievement table: there is no record to show, so
// there is no toast and no event.
void Achievements::UnlockUnlisted(const std::string& name) {
  Write(kUnlisted, name, 1);
  EvaluateCandidates(Change::kUnlock, name, 1);
}

// --------------------------------------------------------------- triggers

bool Achievements::IsDone(const AchievementTriggerInfo& trigger) const { return IsUnlocked(trigger.name, trigger.level); }

// A cheap filter before the full test. The indices are collected first and evaluated afterwards,
// since a trigger that fires calls back into this method and changes the stores. The comparisons
// mirror those of EvaluateTrigger: a counterAbove limit of 10 is reached at 10, a timerAbove limit
// of 10 only at 11.
void Achievements::EvaluateCandidates(Change change, const std::string& name, int32_t value) {
  AchievementTriggerData& table = AchievementTriggerData::Instance();
  std::vector<int32_t> candidates;
  for (int32_t i = 0, n = table.Count(); i < n; ++i) {
    const AchievementTriggerInfo* t = table.GetAt(i);
    if (!t || IsDone(*t)) continue;
    bool concerned = false;
    switch (change) {
      case Change::kKeyword:
        concerned = ListHolds(t->keywordsInc, name) || ListHolds(t->keywordsEx, name);
        break;
      case Change::kCounter: {
        const util::KeyCount* above = CountFor(t->counterAbove, name);
        const util::KeyCount* below = CountFor(t->counterBelow, name);
        concerned = (above && above->count <= value) || (below && below->count >= value);
        break;
      }
      case Change::kTimer: {
        const util::KeyCount* above = CountFor(t->timerAbove, name);
        const util::KeyCount* below = CountFor(t->timerBelow, name);
        concerned = (above && above->count < value) || (below && below->count > value);
        break;
      }
      case Change::kUnlock:
        concerned = CountFor(t->achievements, name) != nullptr;
        break;
    }
    if (concerned) candidates.push_back(i);
  }
  for (int32_t i : candidates) EvaluateTrigger(i);
}

bool Achievements::EvaluateTrigger(int32_t index) {
  AchievementTriggerData& table = AchievementTriggerData::Instance();
  AchievementTriggerInfo* t = table.GetAt(index);
  // Asked again because an earlier candidate of the same change may have unlocked it meanwhile.
  if (!t || IsDone(*t)) return false;
  for (const util::KeyCount& a : t->achievements)
    if (!IsUnlocked(a.name, t->level)) return false;
  for (const util::KeyCount& c : t->counterAbove)
    if (GetCounter(c.name) < c.count) return false;
  for (const util::KeyCount& c : t->counterBelow)
    if (GetCounter(c.name) > c.count) return false;
  for (const util::KeyCount& c : t->timerAbove)
    if (!IsTimerAbove(c.name, c.count)) return false;
  for (const util::KeyCount& c : t->timerBelow)
    if (!IsTimerBelow(c.name, c.count)) return false;
  for (const util::HashedName& k : t->keywordsEx.keys)
    if (IsKeywordSet(k.GetName())) return false;
  for (const util::HashedName& k : t->keywordsInc.keys)
    if (!IsKeywordSet(k.GetName())) return false;

  // A trigger that is never done (an unlisted name above level 1) would
  // otherwise run again from inside its own effects without end.
  if (evaluating_.size() < static_cast<size_t>(table.Count())) evaluating_.resize(table.Count(), 0);
  if (evaluating_[index]) {
    ++guarded_;
    LOG(MSG_WARNING) << "Achievement trigger " << t->name << " is satisfied again by its own effects; not fired again";
    return false;
  }
  // Set before the unlock, as the calls below can come back to this same index. It must be cleared
  // on the way out, or the trigger could not fire again, for example after its unlock was cleared.
  evaluating_[index] = 1;
  if (AchievementInfo* info = AchievementData::Instance().Find(t->name))
    Unlock(info, t->level);
  else
    UnlockUnlisted(t->name);
  // These go through the public calls and so evaluate further triggers, which already see the
  // unlock made above.
  for (const util::HashedName& k : t->incCounters.keys) IncCounter(k.GetName());
  for (const util::HashedName& k : t->decCounters.keys) DecCounter(k.GetName());
  for (const util::HashedName& k : t->setKeywords.keys) SetKeyword(k.GetName());
  evaluating_[index] = 0;
  return true;
}

void Achievements::ForceTriggers() {
  AchievementTriggerData& table = AchievementTriggerData::Instance();
  for (int32_t i = 0; i < table.Count(); ++i) {
    AchievementTriggerInfo* t = table.GetAt(i);
    if (!t) continue;
    for (const util::HashedName& k : t->keywordsInc.keys) SetKeyword(k.GetName());
    for (const util::HashedName& k : t->keywordsEx.keys) ClearKeyword(k.GetName());
    for (const util::KeyCount& c : t->counterAbove) SetCounter(c.name, c.count + 1);
    // The "at most" conditions are met by the lowest value a counter can take.
    for (const util::KeyCount& c : t->counterBelow) SetCounter(c.name, 0);
    for (const util::KeyCount& c : t->timerAbove) {
      StartTimer(c.name, false);
      // Write has no check of its own for disabled. The limit is passed by 1 because the timer
      // test is strict. Write evaluates nothing, so the triggers are looked at when AdvanceTimers
      // next runs.
      if (!disabled) Write(kTimers, c.name, c.count + 1);
    }
    // A timer just started (1 second) is below any limit above 1.
    for (const util::KeyCount& c : t->timerBelow) StartTimer(c.name, true);
  }
}

// ------------------------------------------------------------------- tick

void Achievements::AdvanceTimers() {
  // The set the running timers live in: the profile's, or the global one
  // when achievements are kept for the whole store.
  Keywords& timers = *stores_[kTimers];
  Keywords::KeywordSet* set = InProfile(kTimers) ? timers.Local() : &timers.Global();
  if (!set) return;
  // A trigger that fires runs the listeners of OnUnlocked, and these could start or pause timers,
  // which would change the set during the walk. The copy lets the triggers run after it, when all
  // timers of the set have advanced.
  std::vector<std::pair<std::string, int32_t>> advanced;
  for (Keywords::KEYWORD_DATA* k : *set) {
    ++k->value;
    advanced.emplace_back(k->name, k->value);
  }
  for (const auto& [name, value] : advanced) EvaluateCandidates(Change::kTimer, name, value);
}

void Achievements::Tick(float dt) {
  if (disabled) return;
  if (!toastPopup_ && toastsEnabled) CreateToastPopup();
  seconds_ += dt;
  if (seconds_ > 1.0f) {
    // At most one second is taken per call and the rest is kept: from 3.5 seconds 2.5 remain, and
    // the following calls catch up.
    seconds_ -= 1.0f;
    AdvanceTimers();
  }
  if (!IsToastSuppressed() && !toastHold && CanShowToast()) ShowNextToast();
}

// ------------------------------------------------------------------ block

bool Achievements::Save(util::AbstractFile& writer) {
  // The layout is the tag, the stores in kBlockOrder and the end mark. Load walks the same order,
  // so a change to it needs a new version byte to keep older blocks readable.
  if (!res::WriteU32(writer, kBlockTag)) return false;
  for (Store s : kBlockOrder)
    if (!stores_[s]->Save(writer)) return false;
  return res::WriteU32(writer, kBlockEnd);
}

bool Achievements::SaveProfile(util::AbstractFile& writer, int slot) {
  if (!res::WriteU32(writer, kBlockTag)) return false;
  for (Store s : kBlockOrder)
    if (!stores_[s]->SaveLocal(writer, slot)) return false;
  return res::WriteU32(writer, kBlockEnd);
}

namespace {

// The tag's version byte (0 or 1), or -1 for a block that is none.
int32_t ReadBlockTag(vfs::FileBuffer& reader) {
  if (res::BytesLeft(reader) < 4) {
    reader.Skip(res::BytesLeft(reader));
    return -1;
  }
  uint32_t tag = 0;
  if (!res::ReadU32(reader, tag)) return -1;
  if ((tag & 0xFFFFFF00u) != (Achievements::kBlockTag & 0xFFFFFF00u)) return -1;
  const uint32_t version = tag & 0xFF;
  // The low byte of the tag holds the version: 0 and 1 pass, while 2 or more is refused because
  // its layout is not known here.
  return version > 1 ? -1 : static_cast<int32_t>(version);
}

bool ReadBlockEnd(vfs::FileBuffer& reader) {
  uint32_t end = 0;
  // A wrong end mark shows that the stores did not take exactly the bytes that were written for
  // them.
  return res::ReadU32(reader, end) && end == Achievements::kBlockEnd;
}

}  // namespace

bool Achievements::Load(vfs::FileBuffer& reader) {
  const int32_t version = ReadBlockTag(reader);
  if (version < 0) return false;
  for (Store s : kBlockOrder) {
    // A version 0 block holds no paused timers; reading them would take the end mark for store
    // data.
    if (s == kPausedTimers && version == 0) continue;
    if (!stores_[s]->Load(reader)) return false;
  }
  return ReadBlockEnd(reader);
}

bool Achievements::LoadProfile(vfs::FileBuffer& reader, int slot) {
  const int32_t version = ReadBlockTag(reader);
  if (version < 0) return false;
  for (Store s : kBlockOrder) {
    if (s == kPausedTimers && version == 0) continue;
    if (!stores_[s]->LoadLocal(reader, slot)) return false;
  }
  return ReadBlockEnd(reader);
}

// ----------------------------------------------------------------- slots

void Achievements::ClearProfile(int slot) {
  if (slot >= 0 && slot < Keywords::kSlots)
    for (auto& store : stores_) store->ClearLocal(slot, true);
  // Waiting toasts are dropped whichever slot is given, even one out of range.
  toastQueue_.clear();
}

void Achievements::RemoveProfile(int slot) {
  if (slot >= 0 && slot < Keywords::kSlots)
    for (auto& store : stores_) store->RemoveSlot(slot);
  toastQueue_.clear();
}

void Achievements::ResetAll() {
  for (auto& store : stores_) store->ClearAll(true);
}

void Achievements::DumpToLog() {
  for (int s = 0; s < kStoreCount; ++s) {
    LOG(MSG_COMMENT) << kDumpTitles[s];
    stores_[s]->Dump();
  }
  LOG(MSG_COMMENT) << std::string(75, '=');
}

void Achievements::SetProfileStorage(bool on) {
  profileStorage_ = on;
  // Sets the unlock flag along with the storage flag, so a caller who wants the two to differ must
  // call SetProfileUnlocks afterwards.
  SetProfileUnlocks(on);
}
