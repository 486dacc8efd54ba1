#pragma once
// The action triggers' and sequences' answers to the room
// (hom_room_calls.h), and their blocks in the record store. The framework's
// composition root installs them.

#include <string>

#include "hom/core/hom_game_rms.h"
#include "hom/play/room/hom_room_calls.h"

namespace hom {

class HOMProgressCalls : public HOMRoomCalls {
 public:
  void EvaluateTriggers(HOMRoom* room, bool force, bool active) override;
  void TickSequences(HOMRoom* room, float dt) override;
  void RestoreSequences(HOMRoom* room) override;
  void DestroySequences(HOMRoom* room) override;
  bool HasBusySequence(const HOMRoom* room) override;
  bool HasRunningSequence(const HOMRoom* room) override;
};

class HOMTriggerBlock : public HOMSaveBlock {
 public:
  static HOMTriggerBlock& Instance();
  bool SaveAll(util::AbstractFile& file) override;
  bool LoadAll(vfs::FileBuffer& buffer) override;
  bool SaveSlot(util::AbstractFile& file, int slot) override;
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override;
  void ClearSlot(int slot) override;
  void RemoveSlot(int slot) override;
  void ClearAll() override;
  void Dump() override;
};

// The sequences' entries belong to the whole record: the global block
// carries them, and a profile's operations only drop or move its entries.
class HOMSequenceBlock : public HOMSaveBlock {
 public:
  static HOMSequenceBlock& Instance();
  bool SaveAll(util::AbstractFile& file) override;
  bool LoadAll(vfs::FileBuffer& buffer) override;
  bool SaveSlot(util::AbstractFile& file, int slot) override;
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override;
  void ClearSlot(int slot) override;
  void RemoveSlot(int slot) override;
  void ClearAll() override;
};

}  // namespace hom
