/*
 * Remembers, for each profile slot, which tutorial event a game state was at and whether triggers
 * were waiting, and turns these records into bytes and back. Running tutorials report through
 * SetEventState and SaveEvent, which work on the record store's current slot, while clearing,
 * deleting and the chunked form take the slot as an argument. There are two binary forms: the flat
 * one holds a single record for every slot, the chunked one all counted records of one slot. Both
 * are built from the same fixed-size record and close with an end tag. The constructor gives every
 * slot a set and deleting a profile only swaps sets, so a valid slot's set is used without a null
 * check.
 */
#include "hom/play/room/hom_tutorial_save_data.h"

#include <cstring>
#include <utility>

#include "base/log.h"
#include "dialog/tutorial_event.h"
#include "res/chunk.h"

namespace hom {

namespace {

// The name must fit the field, which TutorialSaveInfo::Write checks beforehand. The zeroed array
// supplies the closing zero and the padding.
bool WriteNameField(util::AbstractFile& file, const std::string& name) {
  char field[TutorialSaveInfo::kNameField] = {};
  std::memcpy(field, name.data(), name.size());
  return file.Write(field, sizeof(field));
}

// Bounded: a field without its zero byte fails rather than running on into
// the next field.
bool ReadNameField(vfs::FileBuffer& buffer, std::string& name) {
  char field[TutorialSaveInfo::kNameField];
  buffer.Read(field, sizeof(field));
  const void* zero = std::memchr(field, 0, sizeof(field));
  if (!zero) return false;
  name.assign(field, static_cast<const char*>(zero) - field);
  return true;
}

}  // namespace

// ------------------------------------------------------------------ record

void TutorialSaveInfo::Clear() {
  StateName.clear();
  EventName.clear();
  Trigger = 0;
  Reserved1 = 0;
  Reserved2 = 0;
}

bool TutorialSaveInfo::Write(util::AbstractFile& file) const {
  // Checked before the first byte goes out, so a name that is too long leaves no partial record in
  // the file.
  if (StateName.size() > kMaxName || EventName.size() > kMaxName) return false;
  return WriteNameField(file, StateName) && WriteNameField(file, EventName) && res::WriteI32(file, Trigger) &&
         res::WriteI32(file, Reserved1) && res::WriteI32(file, Reserved2);
}

bool TutorialSaveInfo::Read(vfs::FileBuffer& buffer) {
  if (res::BytesLeft(buffer) < kSize) {
    // Too few bytes for a record: the rest is skipped, so later reads from this buffer find
    // nothing instead of misreading the remainder.
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  const uint32_t end = buffer.GetPosition() + kSize;
  const bool names = ReadNameField(buffer, StateName) && ReadNameField(buffer, EventName);
  // The three words take the last 12 bytes of the record. If the state name fails, the event name
  // isn't read, so the position is set outright; a bad record is still consumed to its exact end.
  buffer.SetPosition(end - 12);
  const bool words = res::ReadI32(buffer, Trigger) && res::ReadI32(buffer, Reserved1) && res::ReadI32(buffer, Reserved2);
  return names && words;
}

// ------------------------------------------------------------------ records

HOMTutorialSaveData& HOMTutorialSaveData::Instance() {
  static HOMTutorialSaveData instance;
  return instance;
}

HOMTutorialSaveData::HOMTutorialSaveData() {
  for (auto& set : sets_) set = std::make_unique<RecordSet>(true, true, false);
}

HOMTutorialSaveData::~HOMTutorialSaveData() = default;

HOMTutorialSaveData::RecordSet* HOMTutorialSaveData::GetSet(int slot) const {
  return slot >= 0 && slot < kSlots ? sets_[slot].get() : nullptr;
}

HOMTutorialSaveData::RecordSet* HOMTutorialSaveData::GetCurrentSet() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? GetSet(store->GetCurrentIndex()) : nullptr;
}

// A state has at most one record: a running tutorial creates or updates it, and one that no longer
// runs removes it. Without a store or with an empty state name nothing happens.
void HOMTutorialSaveData::SetEventState(std::string_view stateName, std::string_view eventName, bool triggerHeld,
                                        bool running) {
  RecordSet* set = GetCurrentSet();
  if (!set || stateName.empty()) return;
  if (!running) {
    set->Remove(stateName, true);
    return;
  }
  // A name the field cannot hold would come back cut short, naming another
  // state or event: the tutorial is not remembered instead.
  if (stateName.size() > TutorialSaveInfo::kMaxName || eventName.size() > TutorialSaveInfo::kMaxName) {
    LOG(MSG_BADDATA) << "Tutorial of state " << stateName.substr(0, 32) << " has a name too long to save!!";
    return;
  }
  TutorialSaveInfo* record = set->Find(stateName);
  if (!record) {
    record = new TutorialSaveInfo;
    record->StateName.assign(stateName);
    // A refused insert leaves the record with this function, which must delete it.
    if (!set->Insert(stateName, record)) {
      delete record;
      return;
    }
  }
  record->EventName.assign(eventName);
  record->Trigger = triggerHeld ? 1 : 0;
}

void HOMTutorialSaveData::SetEventState(std::string_view stateName, const tutorial::Tutorial* runner, bool running) {
  if (!runner) return;
  const tutorial::TutorialEvent* current = runner->GetCurrent();
  // Between events the runner has no current one; the record then carries an empty event name.
  SetEventState(stateName, current ? std::string_view(current->GetName()) : std::string_view(),
                runner->HasWaitingTriggers(), running);
}

void HOMTutorialSaveData::SaveEvent(tutorial::Tutorial* runner, tutorial::TutorialEvent* event) {
  if (!runner) return;
  // Waiting triggers alone keep the record alive. The event argument only tells whether one is
  // running; the name saved comes from the runner's current event.
  SetEventState(runner->GetOwnerName(), runner, event != nullptr || runner->HasWaitingTriggers());
}

TutorialSaveInfo* HOMTutorialSaveData::GetSavedState(std::string_view stateName) const {
  RecordSet* set = GetCurrentSet();
  return set && !stateName.empty() ? set->Find(stateName) : nullptr;
}

void HOMTutorialSaveData::ClearProfile(int slot) {
  if (RecordSet* set = GetSet(slot)) set->DeleteAll();
}

void HOMTutorialSaveData::DeleteProfile(int slot) {
  if (!GetSet(slot)) return;
  sets_[slot]->DeleteAll();
  // The emptied set is swapped along to the last slot: after deleting slot 1, old slot 2 is slot
  // 1, old slot 3 is slot 2 and so on, and no slot is left without a set.
  for (int i = slot; i + 1 < kSlots; ++i) std::swap(sets_[i], sets_[i + 1]);
}

void HOMTutorialSaveData::ClearAll() {
  for (auto& set : sets_) set->DeleteAll();
}

// Takes the record over in every case. One without a state name is dropped, which is how the blank
// record that WriteAll puts in for an empty slot reads back as no record.
void HOMTutorialSaveData::Add(RecordSet& set, TutorialSaveInfo* record) {
  if (record->StateName.empty() || !set.Insert(record->StateName, record)) delete record;
}

// ------------------------------------------------------------------ flat form

bool HOMTutorialSaveData::WriteAll(util::AbstractFile& file) const {
  if (!res::WriteU32(file, kMagicFlat) || !res::WriteI32(file, kSlots)) return false;
  for (const auto& set : sets_) {
    // Only one record per slot travels in this form: the slot's first.
    TutorialSaveInfo empty;
    const TutorialSaveInfo* record = set->IsEmpty() ? &empty : set->GetAt(0);
    if (!record->Write(file)) return false;
  }
  return res::WriteU32(file, kEndTag);
}

bool HOMTutorialSaveData::ReadAll(vfs::FileBuffer& buffer) {
  uint32_t magic = 0;
  int32_t slots = 0;
  if (!res::ReadU32(buffer, magic) || magic != kMagicFlat || !res::ReadI32(buffer, slots) || slots != kSlots ||
      res::BytesLeft(buffer) < kSlots * TutorialSaveInfo::kSize + 4)
    return false;
  uint32_t end = 0;
  // The end tag is looked at in advance, without moving the position, so data with a wrong header,
  // slot count, length or tag is refused while the present records are still untouched.
  std::memcpy(&end, buffer.GetData() + buffer.GetPosition() + kSlots * TutorialSaveInfo::kSize, 4);
  if (end != kEndTag) return false;
  // From here on the old records are gone; if a record fails to read, the slots before it keep
  // what was just read.
  ClearAll();
  for (int slot = 0; slot < kSlots; ++slot) {
    auto* record = new TutorialSaveInfo;
    if (!record->Read(buffer)) {
      delete record;
      return false;
    }
    Add(*sets_[slot], record);
  }
  return res::ReadU32(buffer, end);
}

// ------------------------------------------------------------------ chunked form

bool HOMTutorialSaveData::WriteProfile(util::AbstractFile& file, int slot) const {
  RecordSet* set = GetSet(slot);
  if (!set) return false;
  // One byte counts the records; exactly that many follow.
  const uint8_t count = static_cast<uint8_t>(set->Count());
  // The low byte of the tag carries the version, which ReadProfile uses to tell whether a count
  // byte follows.
  if (!res::WriteU32(file, kMagicChunked | kChunkedVersion) || !res::WriteU8(file, count)) return false;
  for (int i = 0; i < count; ++i)
    if (!set->GetAt(i)->Write(file)) return false;
  return res::WriteU32(file, kEndTag);
}

bool HOMTutorialSaveData::ReadProfile(vfs::FileBuffer& buffer, int slot) {
  RecordSet* set = GetSet(slot);
  uint32_t magic = 0;
  if (!set || !res::ReadU32(buffer, magic) || magic < kMagicChunked || magic > (kMagicChunked | kChunkedVersion))
    return false;
  // Earlier versions have no count byte and hold exactly one record, hence the 1 that stays in
  // place for them.
  uint8_t count = 1;
  if ((magic & 0xFF) == kChunkedVersion && !res::ReadU8(buffer, count)) return false;
  // Cleared only once the header has been read; a later failure, even just a wrong end tag, leaves
  // the records added so far.
  set->DeleteAll();
  for (int i = 0; i < count; ++i) {
    auto* record = new TutorialSaveInfo;
    if (!record->Read(buffer)) {
      delete record;
      return false;
    }
    Add(*set, record);
  }
  uint32_t end = 0;
  return res::ReadU32(buffer, end) && end == kEndTag;
}

HOMTutorialSaveBlock& HOMTutorialSaveBlock::Instance() {
  static HOMTutorialSaveBlock block;
  return block;
}

}  // namespace hom
