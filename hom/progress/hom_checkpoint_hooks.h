#pragma once
// The checkpoints' answers to the framework's core: the policy object's
// stages make and connect the manager, the record store posts its keyword
// events and keeps the checkpoints' block through HOMCheckpointBlock. The
// framework's composition root installs both.

#include <string>

#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_progress_hooks.h"

namespace hom {

class HOMCheckpointHooks : public HOMProgressHooks {
 public:
  void EnsureCheckpointManager() override;
  void InitCheckpointManager() override;
  checkpoint::CheckpointManager* Checkpoints() override;
  void PostCheckpointEvent(const std::string& kind, const std::string& name) override;
  void PostRoomCheckpointEvent(const std::string& kind, const std::string& name, HOMRoom* room) override;
  bool StartChapter(const std::string& name) override;
  bool SetCheckpoint(const std::string& name) override;
};

class HOMCheckpointBlock : public HOMSaveBlock {
 public:
  static HOMCheckpointBlock& Instance();
  bool SaveAll(util::AbstractFile& file) override;
  bool LoadAll(vfs::FileBuffer& buffer) override;
  bool SaveSlot(util::AbstractFile& file, int slot) override;
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override;
  void ClearSlot(int slot) override;
  void RemoveSlot(int slot) override;
  void ClearAll() override;
  void SelectSlot(int slot) override;
  void Dump() override;
};

}  // namespace hom
