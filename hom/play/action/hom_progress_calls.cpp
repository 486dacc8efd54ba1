/*
 * Calls from the room and the save system are passed on to the two action managers, which hold all
 * the state; the classes here have none. Triggers are saved both as a whole and per slot,
 * sequences just as a whole.
 */
#include "hom/play/action/hom_progress_calls.h"

#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "res/chunk.h"

namespace hom {

// In the forced branch active plays no part; the regular pass hands it on as roomReady.
void HOMProgressCalls::EvaluateTriggers(HOMRoom* room, bool force, bool active) {
  ActionTriggerManager& triggers = ActionTriggerManager::Instance();
  if (force) {
    // A room entered or focused again: a pass of the post-load triggers now,
    // and (while triggers stay primed) a regular pass on the next tick.
    triggers.RequestPass(true);
    triggers.RunPass(room, true, false);
    return;
  }
  triggers.RunPass(room, false, active);
}

void HOMProgressCalls::TickSequences(HOMRoom* room, float dt) { ActionSequenceManager::Instance().TickRoom(room, dt); }
void HOMProgressCalls::RestoreSequences(HOMRoom* room) { ActionSequenceManager::Instance().RestoreRoom(room); }
void HOMProgressCalls::DestroySequences(HOMRoom* room) { ActionSequenceManager::Instance().DestroyRoom(room); }
bool HOMProgressCalls::HasBusySequence(const HOMRoom* room) {
  return ActionSequenceManager::Instance().IsRoomBusy(room);
}
// A list may still hold finished sequences, so its existence is not enough: one unfinished entry
// makes the answer true. A null list means none.
bool HOMProgressCalls::HasRunningSequence(const HOMRoom* room) {
  const std::vector<HOMActionSequence*>* list = ActionSequenceManager::Instance().RoomList(room);
  if (!list) return false;
  for (const HOMActionSequence* sequence : *list)
    if (!sequence->IsFinished()) return true;
  return false;
}

HOMTriggerBlock& HOMTriggerBlock::Instance() {
  static HOMTriggerBlock block;
  return block;
}

bool HOMTriggerBlock::SaveAll(util::AbstractFile& file) { return ActionTriggerManager::Instance().WriteAll(file); }
// An empty chunk was written before the block existed: nothing to read.
bool HOMTriggerBlock::LoadAll(vfs::FileBuffer& buffer) {
  // The size test comes first, so ReadAll is skipped for an empty chunk; the load then counts as a
  // success and the primed lists stay as they were.
  return res::BytesLeft(buffer) == 0 || ActionTriggerManager::Instance().ReadAll(buffer);
}
bool HOMTriggerBlock::SaveSlot(util::AbstractFile& file, int slot) {
  // The slot is used directly as the profile number, 0 to 6 with kProfiles at 7.
  return ActionTriggerManager::Instance().WriteProfile(file, slot);
}
bool HOMTriggerBlock::LoadSlot(vfs::FileBuffer& buffer, int slot) {
  // Same rule as LoadAll: an empty slot chunk succeeds and leaves that profile's list alone.
  return res::BytesLeft(buffer) == 0 || ActionTriggerManager::Instance().ReadProfile(buffer, slot);
}
void HOMTriggerBlock::ClearSlot(int slot) { ActionTriggerManager::Instance().ClearProfile(slot); }
void HOMTriggerBlock::RemoveSlot(int slot) { ActionTriggerManager::Instance().OnProfileDeleted(slot); }
// This does not go through the manager's Reset, which also sets the count of requested passes to
// zero.
void HOMTriggerBlock::ClearAll() { ActionTriggerManager::Instance().ClearAll(); }
void HOMTriggerBlock::Dump() { ActionTriggerManager::Instance().DumpPrimed(); }

HOMSequenceBlock& HOMSequenceBlock::Instance() {
  static HOMSequenceBlock block;
  return block;
}

bool HOMSequenceBlock::SaveAll(util::AbstractFile& file) { return ActionSequenceManager::Instance().Write(file); }
bool HOMSequenceBlock::LoadAll(vfs::FileBuffer& buffer) {
  return res::BytesLeft(buffer) == 0 || ActionSequenceManager::Instance().Read(buffer);
}
// Slot calls report success without touching the file or buffer; sequences come back through
// LoadAll.
bool HOMSequenceBlock::SaveSlot(util::AbstractFile&, int) { return true; }
bool HOMSequenceBlock::LoadSlot(vfs::FileBuffer&, int) { return true; }
// Still needed although slots save nothing, because the manager holds entries of this profile too.
void HOMSequenceBlock::ClearSlot(int slot) { ActionSequenceManager::Instance().OnProfileCleared(slot); }
void HOMSequenceBlock::RemoveSlot(int slot) { ActionSequenceManager::Instance().OnProfileDeleted(slot); }
void HOMSequenceBlock::ClearAll() { ActionSequenceManager::Instance().ClearAll(); }

}  // namespace hom
