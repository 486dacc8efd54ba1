#pragma once
// The video commands. PLAY_VIDEO[video[kind]|list] switches the game to the
// policy object's video state to play the video and runs the list after it
// (at once when the video does not load; nothing without a video state).
// SYNC_TO_VIDEO[$item|video item|object] makes its item follow one object of
// the keyframed scene a video item of the room shows: opacity, rotation,
// scale and position, for as long as the action lives. It waits without a
// message for a scene that arrives late and ends when the scene goes back
// to the effect cache.

#include <cstdint>

#include "core/vec.h"
#include "hom/play/action/hom_action.h"

namespace cutscene {
class VFXEntry;
class VidObjBase;
class Video;
}  // namespace cutscene

namespace hom {

class HOMActionPlayVideo : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionSyncToVideo : public HOMAction {
 public:
  using HOMAction::HOMAction;
  ~HOMActionSyncToVideo() override;

  void Run() override;
  void Update(float dt) override;
  bool AffectsAlpha() const override { return object != nullptr; }
  bool AffectsRotation() const override { return object != nullptr; }
  bool AffectsScale() const override { return object != nullptr; }
  bool AffectsPosition() const override { return object != nullptr; }
  math::Vec2 GetOffset() const override { return offset; }
  bool IsBlocking() const override { return false; }
  bool IsPersistent() const override { return true; }

  HOMItem* videoItem = nullptr;
  cutscene::Video* video = nullptr;
  cutscene::VidObjBase* object = nullptr;
  math::Vec2 offset{0.0f, 0.0f};

 private:
  void Attach();
  void Unsubscribe();
  static void OnItemDestroyed(HOMItem* item, void* self, intptr_t value);
  static void OnEntryReleased(cutscene::VFXEntry* entry, void* self, intptr_t value);
  bool watchingItems_ = false;
  bool watchingCache_ = false;
};

// The creators the keyword table registers.
HOMAction* CreatePlayVideo(HOMItem* target, ActionInfo* row, HOMRoom* room);
HOMAction* CreateSyncToVideo(HOMItem* target, ActionInfo* row, HOMRoom* room);

}  // namespace hom
