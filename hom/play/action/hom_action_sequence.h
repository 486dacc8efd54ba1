#pragma once
// Action sequences: named lists of steps ("infos/action_sequence.lua") that
// a room plays one after another. A step runs an action list and, unless it
// is instant, waits until what it started has finished (its actions, the
// dialog, story and video overlays it opened, the items it names as
// playing); a step may first wait a delay. A sequence interrupted by the
// room's unloading is remembered per profile and room and goes on when the
// player returns; the remembered entries are kept in the saved game.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/core/hom_types.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileBuffer;
}

namespace hom {

struct ActionSequenceSet;
struct RoomInfo;
class ActionSequenceManager;
class HOMAction;
class HOMOverlay;

class HOMActionSequence {
 public:
  HOMActionSequence(ActionSequenceManager* manager, HOMRoom* room, const ActionSequenceSet* sequence);
  ~HOMActionSequence();
  HOMActionSequence(const HOMActionSequence&) = delete;
  HOMActionSequence& operator=(const HOMActionSequence&) = delete;

  void Start();
  void Restart(int32_t step, float remaining);
  void Tick(float dt);
  bool IsFinished() const;
  bool IsStepPassive() const;
  void SaveState();

  const ActionSequenceSet* GetSequence() const { return sequence_; }
  HOMRoom* GetRoom() const { return room_; }
  int32_t GetIndex() const { return index_; }
  size_t GetWaitCount() const { return waitList_.size(); }
  float GetDelayRemaining() const { return delay_.remaining; }

 private:
  bool RunStep(int32_t step, bool delayServed);
  void Watch();
  void Unwatch();
  void Leave(const void* object);
  void Join(const void* object);
  static void OnActionAdded(HOMAction* action, void* self, intptr_t);
  static void OnActionRemoved(HOMAction* action, void* self, intptr_t);
  static void OnOverlayAdded(HOMOverlay* overlay, void* self, intptr_t);
  static void OnOverlayClosed(HOMOverlay* overlay, void* self, intptr_t);
  static void OnItemHidden(HOMItem* item, void* self, intptr_t);
  static void OnItemGone(HOMItem* item, void* self, intptr_t);

  ActionSequenceManager* manager_;
  HOMRoom* room_;
  const ActionSequenceSet* sequence_;
  math::Counter delay_;
  int32_t index_ = -1;
  std::vector<const void*> waitList_;
  bool collecting_ = false;
  bool repeatLast_ = false;
  bool watching_ = false;
};

class ActionSequenceManager {
 public:
  static constexpr uint32_t kMagic = 0x41534551;  // "QESA"
  static constexpr int kProfiles = 7;

  struct SavedSequence {
    const ActionSequenceSet* sequence = nullptr;
    const RoomInfo* room = nullptr;
    int32_t profile = 0;
    int32_t step = 0;
    float remaining = -1.0f;
  };

  static ActionSequenceManager& Instance();

  HOMActionSequence* Create(const std::string& name, HOMRoom* room);
  void Destroy(HOMActionSequence* sequence);
  void DestroyAll(HOMRoom* room, std::vector<HOMActionSequence*>& list);
  void RestoreAll(HOMRoom* room, std::vector<HOMActionSequence*>& list);
  bool Write(util::AbstractFile& file);
  bool Read(vfs::FileBuffer& buffer);
  void OnProfileDeleted(int profile);
  void OnProfileCleared(int profile);
  void ClearAll();
  // Every running sequence goes unsaved and every entry is dropped (the
  // framework's end).
  void Reset();

  // The room's side: its running sequences, kept here by room.
  bool AddSequence(HOMRoom* room, const std::string& name);
  void TickRoom(HOMRoom* room, float dt);
  void RestoreRoom(HOMRoom* room);
  void DestroyRoom(HOMRoom* room);
  bool IsRoomBusy(const HOMRoom* room) const;
  std::vector<HOMActionSequence*>* RoomList(const HOMRoom* room);

  bool stepRunning = false;
  const std::vector<SavedSequence>& GetSaved() const { return saved_; }
  std::vector<SavedSequence>& GetSaved() { return saved_; }

  void SetSaved(const HOMActionSequence& sequence, int32_t step, float remaining);
  void RemoveSaved(const HOMActionSequence& sequence);

 private:
  ActionSequenceManager() = default;
  SavedSequence* FindSaved(const HOMRoom* room, const ActionSequenceSet* sequence);

  std::vector<SavedSequence> saved_;
  struct RoomSequences {
    const HOMRoom* room;
    std::vector<HOMActionSequence*> list;
  };
  std::vector<RoomSequences> rooms_;
};

}  // namespace hom
