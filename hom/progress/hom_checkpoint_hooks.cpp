/*
 * Passes the framework's checkpoint calls on to the checkpoint and chapter managers and holds no
 * state of its own. Instance only builds the checkpoint manager, while Init connects it to the
 * game's events; events posted before that are dropped. The save block forwards whole-store and
 * single-slot work in the same way and refreshes the manager after a load.
 */
#include "hom/progress/hom_checkpoint_hooks.h"

#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "res/chunk.h"

namespace hom {

void HOMCheckpointHooks::EnsureCheckpointManager() { HOMCheckpointManager::Instance(); }

void HOMCheckpointHooks::InitCheckpointManager() { HOMCheckpointManager::Instance().Init(); }

checkpoint::CheckpointManager* HOMCheckpointHooks::Checkpoints() { return &HOMCheckpointManager::Instance(); }

void HOMCheckpointHooks::PostCheckpointEvent(const std::string& kind, const std::string& name) {
  // The store's keyword changes wait for the next frame: a keyword is often
  // set from inside the actions a checkpoint runs.
  HOMCheckpointManager::Instance().PostEvent(kind, name, nullptr, nullptr, kind == "keyword");
}

// Handled at once with the given room as the place for the checkpoint's actions, unless another
// event is being handled; then it waits its turn.
void HOMCheckpointHooks::PostRoomCheckpointEvent(const std::string& kind, const std::string& name, HOMRoom* room) {
  HOMCheckpointManager::Instance().PostEvent(kind, name, nullptr, room, false);
}

bool HOMCheckpointHooks::StartChapter(const std::string& name) {
  // The call counts as reached by play, so shortfalls are logged, cheat actions are left out and
  // the room is not forced.
  return HOMChapterManager::Instance().StartChapter(name, true, false);
}

bool HOMCheckpointHooks::SetCheckpoint(const std::string& name) {
  return HOMCheckpointManager::Instance().TriggerByName(name, true);
}

HOMCheckpointBlock& HOMCheckpointBlock::Instance() {
  static HOMCheckpointBlock block;
  return block;
}

bool HOMCheckpointBlock::SaveAll(util::AbstractFile& file) {
  return HOMCheckpointManager::Instance().SaveAllProfiles(file);
}

// An empty chunk was written before the block existed: nothing to read.
bool HOMCheckpointBlock::LoadAll(vfs::FileBuffer& buffer) {
  if (res::BytesLeft(buffer) == 0) return true;
  HOMCheckpointManager& manager = HOMCheckpointManager::Instance();
  const bool good = manager.LoadAllProfiles(buffer);
  // The refresh follows even a failed load, so the manager does not go on with what it derived
  // from the earlier data; the caller still gets the load's own result.
  manager.RefreshFromProfile();
  return good;
}

bool HOMCheckpointBlock::SaveSlot(util::AbstractFile& file, int slot) {
  return HOMCheckpointManager::Instance().SaveProfile(file, slot);
}

bool HOMCheckpointBlock::LoadSlot(vfs::FileBuffer& buffer, int slot) {
  // An empty slot chunk counts as a good load and leaves the manager untouched.
  if (res::BytesLeft(buffer) == 0) return true;
  HOMCheckpointManager& manager = HOMCheckpointManager::Instance();
  const bool good = manager.LoadProfile(buffer, slot);
  manager.RefreshFromProfile();
  return good;
}

void HOMCheckpointBlock::ClearSlot(int slot) { HOMCheckpointManager::Instance().ClearProfile(slot); }
void HOMCheckpointBlock::RemoveSlot(int slot) { HOMCheckpointManager::Instance().DeleteProfile(slot); }
void HOMCheckpointBlock::ClearAll() { HOMCheckpointManager::Instance().ResetProfiles(); }
// The slot number is not passed on; the manager is just told to refresh.
void HOMCheckpointBlock::SelectSlot(int) { HOMCheckpointManager::Instance().RefreshFromProfile(); }
void HOMCheckpointBlock::Dump() { HOMCheckpointManager::Instance().DumpToLog(); }

}  // namespace hom
