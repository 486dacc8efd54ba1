#pragma once
// hom::HOMCheckpointManager: the framework's checkpoint manager, the one the
// game uses. Over the engine's manager it adds the event kinds the game
// posts (a room entered, a minigame started or ended, an inventory item
// completed, a keyword changed), runs a reached checkpoint's Actions on the
// item or room that caused it, names the current chapter's current
// checkpoint and registers the checkpoints' hint targets. Events posted
// while another is handled wait for a later frame; events posted before
// Init are dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/checkpoint.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMCheckpointManager : public checkpoint::CheckpointManager {
 public:
  static HOMCheckpointManager& Instance();

  // Connects the manager to the game once; nothing with an empty table.
  void Init();
  void Shutdown();
  bool IsInitialised() const { return initialised_; }
  void PostEvent(const std::string& kind, const std::string& value, HOMItem* item, HOMRoom* room, bool queue);
  // Once per frame: one waiting event is handled.
  void Update(float dt);
  size_t GetPendingCount() const { return pending_.size(); }

  void OnReached(checkpoint::CheckpointInfo* checkpoint) override;
  void OnRefreshed(bool fromProfile) override;
  checkpoint::CheckpointInfo* GetCurrentCheckpoint() override;
  void OnBuildBegin() override;
  void OnEntryBuilt(Entry& entry) override;
  void AddDebugMenuEntries(const std::string& groupName, int32_t& index, bool show) override;
  void RenderDebug(void* view, float value) override;

  // The global index of the last checkpoint before the trailing bonus
  // chapters, -1 when every checkpoint is in play.
  int32_t GetBonusBoundary() const { return bonusBoundary_; }
  // One row of the debug list: its sign and name, and whether it is the
  // current checkpoint.
  struct DebugRow {
    std::string text;
    bool reached = false;
    bool current = false;
  };
  // The rows the debug list shows around the current checkpoint.
  std::vector<DebugRow> GetDebugRows();
  void SetRenderInfo(bool on) { renderInfo_ = on; }
  bool GetRenderInfo() const { return renderInfo_; }
  // The context a reached checkpoint's actions run in while an event is
  // handled.
  HOMRoom* GetActiveRoom() const { return activeRoom_; }
  HOMItem* GetActiveItem() const { return activeItem_; }
  // The chapter overlay has finished: the current checkpoint is looked up
  // again.
  void MarkCurrentDirty() { dirty_ = true; }

 private:
  struct PendingCheckpointEvent {
    std::string kind;
    std::string value;
    HOMRoom* room = nullptr;
    HOMItem* item = nullptr;
  };

  HOMCheckpointManager();
  static bool MatchKeyword(const std::string& value, const std::string& argument, void* userData);
  static void OnRoomReleased(HOMRoom* room, void* self, intptr_t value);
  static void OnItemDestroyed(HOMItem* item, void* self, intptr_t value);

  std::vector<PendingCheckpointEvent> pending_;
  HOMItem* activeItem_ = nullptr;
  HOMRoom* activeRoom_ = nullptr;
  checkpoint::CheckpointInfo* current_ = nullptr;
  bool dirty_ = true;
  bool busy_ = false;
  bool initialised_ = false;
  bool reachedSinceUpdate_ = false;
  bool renderInfo_ = false;
  int32_t bonusBoundary_ = -1;
};

}  // namespace hom
