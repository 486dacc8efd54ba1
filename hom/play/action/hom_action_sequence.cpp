/*
 * A sequence walks the steps of one ActionSequenceSet, and the manager owns the running sequences
 * by room. RunStep starts a step's actions through the room; while collecting_ is set, the
 * registry and popup events put what starts into waitList_, and the matching end events take it
 * out again. Tick goes on to the next step once that list is empty and the delay is over. When a
 * sequence is destroyed unfinished, its position goes into saved_ under profile, room and
 * sequence. RestoreRoom turns such entries back into running sequences, and Write and Read carry
 * them through the saved game by name.
 */
#include "hom/play/action/hom_action_sequence.h"

#include <algorithm>
#include <cstring>

#include "base/file_io.h"
#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/action_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "res/chunk.h"
#include "res/vfs.h"

namespace hom {

namespace {

// -1 when there is no store, which matches no entry that Read lets in.
int CurrentProfile() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? store->GetCurrentIndex() : -1;
}

// Events after which an item no longer holds up a step. Watch and Unwatch walk this same array, so
// an event added here is both subscribed and unsubscribed.
constexpr HOMItemRegistry::Event kItemGoneEvents[] = {HOMItemRegistry::kAnimationFinished, HOMItemRegistry::kRemoved,
                                                      HOMItemRegistry::kDestroyed};

}  // namespace

// ---------------------------------------------------------------- sequence

HOMActionSequence::HOMActionSequence(ActionSequenceManager* manager, HOMRoom* room, const ActionSequenceSet* sequence)
    : manager_(manager), room_(room), sequence_(sequence) {}

// The events hold a raw pointer to this object, so it has to be off their lists before its memory
// goes.
HOMActionSequence::~HOMActionSequence() { Unwatch(); }

// May be called again at no cost: Start calls it and then Restart does so too. Without the flag
// each callback would be subscribed twice.
void HOMActionSequence::Watch() {
  if (watching_) return;
  watching_ = true;
  HOMActionRegistry::Instance().OnActionAdded.Subscribe(this, &OnActionAdded);
  HOMActionRegistry::Instance().OnActionRemoved.Subscribe(this, &OnActionRemoved);
  HOMPopupManager::Instance().OnOverlayAdded.Subscribe(this, &OnOverlayAdded);
  HOMPopupManager::Instance().OnOverlayClosed.Subscribe(this, &OnOverlayClosed);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kVisibilityChanged).Subscribe(this, &OnItemHidden);
  for (HOMItemRegistry::Event event : kItemGoneEvents) items.GetEvent(event).Subscribe(this, &OnItemGone);
}

void HOMActionSequence::Unwatch() {
  if (!watching_) return;
  watching_ = false;
  HOMActionRegistry::Instance().OnActionAdded.Unsubscribe(this);
  HOMActionRegistry::Instance().OnActionRemoved.Unsubscribe(this);
  // The popup manager may be gone already, taking its events along.
  if (HOMPopupManager::Exists()) {
    HOMPopupManager::Instance().OnOverlayAdded.Unsubscribe(this);
    HOMPopupManager::Instance().OnOverlayClosed.Unsubscribe(this);
  }
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kVisibilityChanged).Unsubscribe(this);
  for (HOMItemRegistry::Event event : kItemGoneEvents) items.GetEvent(event).Unsubscribe(this);
}

// Ignores null and an object already in the list, so a single end event is enough to release it.
void HOMActionSequence::Join(const void* object) {
  if (object && std::find(waitList_.begin(), waitList_.end(), object) == waitList_.end()) waitList_.push_back(object);
}

// Compares addresses and never looks into the object, so it also works for one that is just being
// destroyed. An object that is not in the list changes nothing.
void HOMActionSequence::Leave(const void* object) {
  waitList_.erase(std::remove(waitList_.begin(), waitList_.end(), object), waitList_.end());
}

void HOMActionSequence::OnActionAdded(HOMAction* action, void* self, intptr_t) {
  auto* s = static_cast<HOMActionSequence*>(self);
  // The registry reports actions of any origin. Only those added while a step that is not instant
  // runs its list are waited for, including those that other actions start in that time.
  if (s->collecting_) s->Join(action);
}

void HOMActionSequence::OnActionRemoved(HOMAction* action, void* self, intptr_t) {
  // Does not ask for collecting_: an action may end inside the step that started it or many frames
  // later.
  static_cast<HOMActionSequence*>(self)->Leave(action);
}

void HOMActionSequence::OnOverlayAdded(HOMOverlay* overlay, void* self, intptr_t) {
  auto* s = static_cast<HOMActionSequence*>(self);
  if (!s->collecting_ || !overlay) return;
  // Overlays of other types do not hold up the sequence.
  if (overlay->type == HOMOverlay::kTypeDialog || overlay->type == HOMOverlay::kTypeStory ||
      overlay->type == HOMOverlay::kTypeVideo)
    s->Join(overlay);
}

void HOMActionSequence::OnOverlayClosed(HOMOverlay* overlay, void* self, intptr_t) {
  static_cast<HOMActionSequence*>(self)->Leave(overlay);
}

void HOMActionSequence::OnItemHidden(HOMItem* item, void* self, intptr_t) {
  auto* s = static_cast<HOMActionSequence*>(self);
  // The event reports changes both ways, so an item that has just become visible must stay in the
  // list.
  if (!s->waitList_.empty() && item && !item->IsVisible()) s->Leave(item);
}

void HOMActionSequence::OnItemGone(HOMItem* item, void* self, intptr_t) {
  auto* s = static_cast<HOMActionSequence*>(self);
  if (!s->waitList_.empty()) s->Leave(item);
}

// index_ is the step to run next: with 3 steps the sequence is finished at 3. The size is cast to
// signed because index_ is -1 before the start, and as an unsigned number that would exceed any
// size.
bool HOMActionSequence::IsFinished() const {
  return !sequence_ || index_ >= static_cast<int32_t>(sequence_->steps.size());
}

// Reads the flag of the step at index_. RunStep has already moved index_ on, so while the actions
// of step 1 are awaited this answers for step 2; during a delay it answers for the delayed step.
bool HOMActionSequence::IsStepPassive() const {
  return sequence_ && index_ >= 0 && index_ < static_cast<int32_t>(sequence_->steps.size()) &&
         sequence_->steps[static_cast<size_t>(index_)].isPassive;
}

void HOMActionSequence::Start() {
  Watch();
  Restart(0, -1.0f);
}

// Begins at any step, either fresh (Start passes 0 and -1) or from a saved entry. It runs steps at
// once unless a rest of a delay or a playing item has to be waited out first; Tick then takes
// over. A step at or past the end leaves the sequence finished.
void HOMActionSequence::Restart(int32_t step, float remaining) {
  Watch();
  delay_.remaining = -1.0f;
  repeatLast_ = false;
  index_ = step < 0 ? 0 : step;
  if (IsFinished()) return;
  bool waiting = false;
  const ActionSequenceStep& current = sequence_->steps[static_cast<size_t>(index_)];
  if (remaining > 0.0f) {
    delay_.start = current.delay;
    // The rest is capped by the delay in the table, which may have become shorter since the save:
    // 5.0 saved against a delay of 2.0 waits 2.0.
    delay_.remaining = std::min(remaining, current.delay);
    waiting = true;
  }
  // The saved entry holds no wait list. The items named by the step before are therefore looked up
  // again, and those still visible and playing are waited for as before the break.
  if (room_ && index_ > 0) {
    for (const std::string& name : sequence_->steps[static_cast<size_t>(index_ - 1)].waitForItem) {
      HOMItem* item = room_->FindItem(name);
      if (item && item->IsVisible() && item->IsPlaying()) {
        Join(item);
        waiting = true;
      }
    }
  }
  if (!waiting) {
    // The loop passes through a run of instant steps and stops at the first one that waits, starts
    // a delay or ends the sequence.
    while (RunStep(index_, false)) {
    }
  }
}

// Returns true when the caller should run the step at index_ right away, which happens after an
// instant step that was not the last. delayServed tells that the step's delay has already run out;
// without it a delayed step would start its delay again and never run.
bool HOMActionSequence::RunStep(int32_t step, bool delayServed) {
  if (!sequence_ || step < 0 || step >= static_cast<int32_t>(sequence_->steps.size())) return false;
  const ActionSequenceStep& s = sequence_->steps[static_cast<size_t>(step)];
  // index_ stays where it is, so Tick finds the same step once the delay is over.
  if (!delayServed && s.delay > 0.0f) {
    delay_.start = delay_.remaining = s.delay;
    return false;
  }
  // A negative value means that no delay is running; Tick and SaveState both rely on it.
  delay_.remaining = -1.0f;
  const bool wasCollecting = collecting_;
  // What an instant step starts is not collected, so the next step does not wait for it.
  collecting_ = !s.instant;
  // While this is set, Create refuses every request, so an action list run directly from a step
  // cannot start another sequence.
  manager_->stepRunning = true;
  if (room_ && !s.action.empty()) room_->RunActions(s.action, std::string(), false);
  // These items join directly, whatever collecting_ says. A name the room does not hold is logged
  // and skipped, as waiting for it would never end.
  for (const std::string& name : s.waitForItem) {
    HOMItem* item = room_ ? room_->FindItem(name) : nullptr;
    if (item) Join(item);
    else LOG(MSG_BADDATA) << (room_ ? room_->GetName() : std::string()) << ": Could not find item: " << name;
  }
  manager_->stepRunning = false;
  collecting_ = wasCollecting;
  // Kept for SaveState, which needs to know whether the step just run is to be run again after a
  // return.
  repeatLast_ = s.repeat;
  index_ = step + 1;
  return s.instant && !IsFinished();
}

// Nothing advances while something is awaited, so the delay of the next step starts counting only
// after the wait list has emptied.
void HOMActionSequence::Tick(float dt) {
  if (IsFinished() || !waitList_.empty()) return;
  bool next = false;
  if (delay_.remaining >= 0.0f) {
    delay_.Tick(dt);
    // Zero still counts as running; the step starts once the counter has gone below zero.
    if (delay_.remaining >= 0.0f) return;
    next = RunStep(index_, true);
  } else if (dt > 0.0f || index_ == 0) {
    next = RunStep(index_, false);
  }
  while (next) next = RunStep(index_, false);
}

// Files the position to resume from, or drops the entry of a sequence that has ended so that it
// can be created again.
void HOMActionSequence::SaveState() {
  if (IsFinished()) {
    manager_->RemoveSaved(*this);
    return;
  }
  // A repeating step is played again on return: after step 1 has run, index_ is 2 and 1 is saved.
  // Other steps resume at the next one.
  const int32_t step = repeatLast_ && index_ > 0 ? index_ - 1 : index_;
  manager_->SetSaved(*this, step, delay_.remaining);
}

// ----------------------------------------------------------------- manager

ActionSequenceManager& ActionSequenceManager::Instance() {
  static ActionSequenceManager manager;
  return manager;
}

// Compares table records by address, so an entry belongs to exactly one profile, room and
// sequence. The pointer leads into saved_ and is valid only until that vector changes.
ActionSequenceManager::SavedSequence* ActionSequenceManager::FindSaved(const HOMRoom* room,
                                                                       const ActionSequenceSet* sequence) {
  if (!HOMGameRMS::Instance() || !room || !room->GetRoomInfo()) return nullptr;
  const int profile = CurrentProfile();
  for (SavedSequence& s : saved_)
    if (s.profile == profile && s.room == room->GetRoomInfo() && s.sequence == sequence) return &s;
  return nullptr;
}

// Updates an existing entry in place, which keeps one entry for each combination; FindSaved and
// RemoveSaved look only at the first match.
void ActionSequenceManager::SetSaved(const HOMActionSequence& sequence, int32_t step, float remaining) {
  const HOMRoom* room = sequence.GetRoom();
  if (!HOMGameRMS::Instance() || !room || !room->GetRoomInfo()) return;
  if (SavedSequence* s = FindSaved(room, sequence.GetSequence())) {
    s->step = step;
    s->remaining = remaining;
    return;
  }
  saved_.push_back({sequence.GetSequence(), room->GetRoomInfo(), CurrentProfile(), step, remaining});
}

void ActionSequenceManager::RemoveSaved(const HOMActionSequence& sequence) {
  if (SavedSequence* s = FindSaved(sequence.GetRoom(), sequence.GetSequence()))
    saved_.erase(saved_.begin() + (s - saved_.data()));
}

// Null for a missing room or name, during a running step, for an unknown or empty sequence, and
// when a saved entry exists. The caller owns the result and gives it back through Destroy.
HOMActionSequence* ActionSequenceManager::Create(const std::string& name, HOMRoom* room) {
  if (!room || name.empty() || stepRunning) return nullptr;
  ActionSequenceData* table = ActionSequenceData::Instance();
  const ActionSequenceSet* sequence = table ? table->Find(name) : nullptr;
  if (!sequence) return nullptr;
  if (FindSaved(room, sequence)) {
    LOG(MSG_BADDATA) << "Action sequence '" << name << "' is already active in room " << room->GetName() << " !!";
    return nullptr;
  }
  if (sequence->steps.empty()) return nullptr;
  return new HOMActionSequence(this, room, sequence);
}

void ActionSequenceManager::Destroy(HOMActionSequence* sequence) {
  if (!sequence) return;
  // Has to come before the delete, since the position and the remaining delay live in the
  // sequence.
  sequence->SaveState();
  delete sequence;
}

void ActionSequenceManager::DestroyAll(HOMRoom*, std::vector<HOMActionSequence*>& list) {
  std::vector<HOMActionSequence*> going;
  // Empties the caller's list first, so it holds no pointer to a sequence that is already deleted.
  going.swap(list);
  for (HOMActionSequence* s : going) Destroy(s);
}

void ActionSequenceManager::RestoreAll(HOMRoom* room, std::vector<HOMActionSequence*>& list) {
  if (!HOMGameRMS::Instance() || !room || !room->GetRoomInfo()) return;
  const int profile = CurrentProfile();
  std::vector<SavedSequence> entries;
  // The entries are copied out and erased before any sequence is created, because Create refuses a
  // sequence that still has one. A running sequence thus has no entry until it is destroyed
  // unfinished.
  for (auto it = saved_.begin(); it != saved_.end();) {
    if (it->profile == profile && it->room == room->GetRoomInfo()) {
      entries.push_back(*it);
      it = saved_.erase(it);
    } else {
      ++it;
    }
  }
  for (const SavedSequence& entry : entries) {
    HOMActionSequence* s = Create(entry.sequence->name, room);
    if (!s) continue;
    list.push_back(s);
    // Comes after the push: Restart may run steps straight away, and the sequence should have its
    // place in the list by then.
    s->Restart(entry.step, entry.remaining);
  }
}

void ActionSequenceManager::OnProfileDeleted(int profile) {
  saved_.erase(std::remove_if(saved_.begin(), saved_.end(), [profile](const SavedSequence& s) {
                 return s.profile == profile;
               }),
               saved_.end());
  // Later profiles move down one slot: when 2 is deleted, entries of 3 become 2 and those of 1
  // stay. The removal above must come first, or the entries just moved to 2 would be erased as
  // well.
  for (SavedSequence& s : saved_)
    if (s.profile > profile) --s.profile;
}

// The slot remains in use, so the entries of other profiles keep their numbers.
void ActionSequenceManager::OnProfileCleared(int profile) {
  saved_.erase(std::remove_if(saved_.begin(), saved_.end(), [profile](const SavedSequence& s) {
                 return s.profile == profile;
               }),
               saved_.end());
}

void ActionSequenceManager::ClearAll() { saved_.clear(); }

void ActionSequenceManager::Reset() {
  for (RoomSequences& r : rooms_)
    for (HOMActionSequence* s : r.list) delete s;
  rooms_.clear();
  saved_.clear();
  stepRunning = false;
}

// ---- the room's side

std::vector<HOMActionSequence*>* ActionSequenceManager::RoomList(const HOMRoom* room) {
  // The result points into rooms_ and is no longer valid once an entry is added or erased there.
  for (RoomSequences& r : rooms_)
    if (r.room == room) return &r.list;
  return nullptr;
}

bool ActionSequenceManager::AddSequence(HOMRoom* room, const std::string& name) {
  HOMActionSequence* s = Create(name, room);
  if (!s) {
    LOG(MSG_BADDATA) << "Failed to add action sequence '" << name << "' to room!!";
    return false;
  }
  std::vector<HOMActionSequence*>* list = RoomList(room);
  if (!list) {
    rooms_.push_back({room, {}});
    list = &rooms_.back().list;
  }
  list->push_back(s);
  // Start may run steps at once, so the sequence is stored first and the list pointer is not used
  // afterwards.
  s->Start();
  return true;
}

void ActionSequenceManager::TickRoom(HOMRoom* room, float dt) {
  std::vector<HOMActionSequence*>* list = RoomList(room);
  if (!list) return;
  // A step may add a sequence to this room: walk by index.
  for (size_t i = 0; i < list->size(); ++i) (*list)[i]->Tick(dt);
  list = RoomList(room);
  // Goes backwards so that an erase does not shift positions still to be visited. Each sequence
  // leaves the list before it is deleted.
  for (size_t i = list->size(); i-- > 0;) {
    HOMActionSequence* s = (*list)[i];
    if (!s->IsFinished()) continue;
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    Destroy(s);
  }
}

void ActionSequenceManager::RestoreRoom(HOMRoom* room) {
  std::vector<HOMActionSequence*> restored;
  RestoreAll(room, restored);
  if (restored.empty()) return;
  // Looked up only after RestoreAll, whose steps may run actions; a pointer taken before could be
  // stale if rooms_ had grown.
  std::vector<HOMActionSequence*>* list = RoomList(room);
  if (!list) {
    rooms_.push_back({room, {}});
    list = &rooms_.back().list;
  }
  list->insert(list->end(), restored.begin(), restored.end());
}

void ActionSequenceManager::DestroyRoom(HOMRoom* room) {
  for (size_t i = 0; i < rooms_.size(); ++i) {
    if (rooms_[i].room != room) continue;
    std::vector<HOMActionSequence*> list;
    // The list is taken out and the room's entry erased before anything is destroyed, so a lookup
    // made meanwhile finds no dying sequence. A room has one entry at most, hence the return.
    list.swap(rooms_[i].list);
    rooms_.erase(rooms_.begin() + static_cast<std::ptrdiff_t>(i));
    DestroyAll(room, list);
    return;
  }
}

// A room without sequences is not busy; one sequence that is neither finished nor at a passive
// step is enough to make it so.
bool ActionSequenceManager::IsRoomBusy(const HOMRoom* room) const {
  for (const RoomSequences& r : rooms_) {
    if (r.room != room) continue;
    for (const HOMActionSequence* s : r.list)
      if (!s->IsFinished() && !s->IsStepPassive()) return true;
  }
  return false;
}

// --------------------------------------------------------------- save data

namespace {

bool WriteName(util::AbstractFile& file, const std::string& name) {
  // The length counts the closing zero: "intro" is stored as 6 and six bytes. ReadName takes up to
  // 1023, which is a name of 1022 characters.
  const uint16_t length = static_cast<uint16_t>(name.size() + 1);
  return res::WriteU16(file, length) && file.Write(name.c_str(), length);
}

// False on a length of 0 or above 1023 or on data that ends early.
bool ReadName(vfs::FileBuffer& buffer, std::string& name) {
  uint16_t length = 0;
  if (!res::ReadU16(buffer, length) || length == 0 || length > 1023 || res::BytesLeft(buffer) < length) return false;
  std::string bytes(length, '\0');
  if (!buffer.Read(bytes.data(), length)) return false;
  const size_t zero = bytes.find('\0');
  name = zero == std::string::npos ? bytes : bytes.substr(0, zero);
  return true;
}

}  // namespace

// Layout: magic, version 0, count, then for each entry both names, profile, step and delay. Read
// must follow the same order.
bool ActionSequenceManager::Write(util::AbstractFile& file) {
  if (!res::WriteU32(file, kMagic) || !res::WriteU32(file, 0) ||
      !res::WriteU32(file, static_cast<uint32_t>(saved_.size())))
    return false;
  for (const SavedSequence& s : saved_) {
    float remaining = s.remaining;
    uint32_t bits = 0;
    // Copies the float's bits unchanged, so -1.0f, the mark for no delay, comes back exactly.
    std::memcpy(&bits, &remaining, sizeof bits);
    if (!WriteName(file, s.sequence->name) || !WriteName(file, s.room->name) ||
        !res::WriteU32(file, static_cast<uint32_t>(s.profile)) || !res::WriteU32(file, static_cast<uint32_t>(s.step)) ||
        !res::WriteU32(file, bits))
      return false;
  }
  return true;
}

// False means the data is not usable as a block; entries read before the failure stay in saved_. A
// single entry that no longer fits is skipped and does not fail the read.
bool ActionSequenceManager::Read(vfs::FileBuffer& buffer) {
  saved_.clear();
  if (res::BytesLeft(buffer) < 4) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  uint32_t magic = 0, version = 0, count = 0;
  if (!res::ReadU32(buffer, magic) || magic != kMagic) return false;
  if (!res::ReadU32(buffer, version) || version != 0) return false;
  if (!res::ReadU32(buffer, count)) return false;
  // All fields of an entry are read before it is judged, so a skipped one leaves the buffer at the
  // start of the next.
  for (uint32_t i = 0; i < count; ++i) {
    std::string sequenceName, roomName;
    uint32_t profile = 0, step = 0, bits = 0;
    if (!ReadName(buffer, sequenceName) || !ReadName(buffer, roomName) || !res::ReadU32(buffer, profile) ||
        !res::ReadU32(buffer, step) || !res::ReadU32(buffer, bits))
      return false;
    float remaining = 0.0f;
    std::memcpy(&remaining, &bits, sizeof remaining);
    const int32_t profileIndex = static_cast<int32_t>(profile);
    // A profile index outside the seven slots can never be restored.
    if (sequenceName.empty() || roomName.empty() || profileIndex < 0 || profileIndex >= kProfiles) {
      LOG(MSG_ERROR) << "Failed to restore action sequence " << sequenceName << "," << roomName << " !!";
      continue;
    }
    ActionSequenceData* sequences = ActionSequenceData::Instance();
    RoomData* rooms = RoomData::Instance();
    const ActionSequenceSet* sequence = sequences ? sequences->Find(sequenceName) : nullptr;
    const RoomInfo* room = rooms ? rooms->Find(roomName) : nullptr;
    if (!sequence || !room) {
      LOG(MSG_WARNING) << "Failed to restore action sequence " << sequenceName << "," << roomName
                       << " due to data that may no longer exist!!";
      continue;
    }
    // The step is not checked against the table here: Restart raises a negative one to 0 and
    // treats one past the end as finished.
    saved_.push_back({sequence, room, profileIndex, static_cast<int32_t>(step), remaining});
  }
  return true;
}

}  // namespace hom
