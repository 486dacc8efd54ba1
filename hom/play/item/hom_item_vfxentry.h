#pragma once
// A room layer that shows an effect authored as a cutscene file: a keyframed
// scene, a particle cutscene, a snow layer, a timed emitter or an animated
// panel. The effect-entry item takes the effect from the process-wide effect
// cache by type and name, ticks and draws it with the item's colour and
// fade, lets the player click or skip it, keeps it in step with another
// effect item, plays a matching "_sync" sound beside it, holds the letterbox
// bars while a non-interactive scene plays and can remember its frame in
// the item save data.
//
// The video item is the effect-entry item of the keyframed scene ("video"):
// the scene's keys run room actions, its end is reported as the item's
// animation end, a missing scene is replaced by "temp_video" where the
// application allows it (or reported ended once shown), and a character
// object of the scene can be lip-synced.
//
// The effect is loaded lazily: SetImage only names it, the next update (or
// GetAnimTime, or OnShow) gives the old effect back and acquires the new one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_video_sync.h"

namespace audio {
class LipSyncLevels;
class SyncSound;
}  // namespace audio
namespace cutscene {
class VFXEntry;
class Video;
class VidObjBase;
struct VidKeyframe;
}  // namespace cutscene

namespace hom {

struct NonInteractiveSceneInfo;

class HOMItemVFXEntry : public HOMItem {
 public:
  HOMItemVFXEntry(HOMRoom* owner, const std::string& typeName);
  ~HOMItemVFXEntry() override;

  // ---- the operations the effect kinds add
  virtual int32_t CurrentFrame() const;
  virtual bool RedrawsEveryFrame() const { return false; }
  virtual bool CanSync() const { return false; }
  virtual bool IsSkippable() const;
  // "CanSkip", "ForceLoop" (over "ForceNoLoop") of the item record.
  virtual void ApplyParams();
  virtual void ApplyEntry() {}
  virtual void Update(float dt, bool force);
  virtual cutscene::VFXEntry* AcquireEntry(const std::string& name);

  // ---- the item operations
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // "name[frame]", the bare name without a frame, "" unless Persistent.
  std::string GetSaveParam() override;
  void ApplySaveParam(const std::string& param) override;
  void Tick(float dt) override;
  void DrawDebug(const math::Vec2& offset, float zoom, bool full) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  // The effect places itself: only the room's view is passed on.
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  // A skippable effect takes the click as a request to skip.
  void Click(const math::Vec2& point) override;
  void OnShow() override;
  void FlushActions() override;
  // Only names the effect; the next update loads it.
  void SetImage(const std::string& name) override;
  void AddResources(std::vector<std::string>& list) override;
  bool GetAnimTime(float* outLength, float* outTime) override;
  void SetAnimTime(float time) override;
  std::string GetTypeName() const override { return typeName; }
  void* GetKindId() override { return entry; }
  bool CountsForRoomBounds() const override { return false; }
  bool NeedsRenderPass() const override { return true; }
  bool IsAnimated() const override { return IsAnimatedAsk(false); }
  // The loop flag when asked about looping, else whether the effect runs.
  bool IsAnimatedAsk(bool askLoop) const;

  static HOMItem* Create(HOMRoom* owner, const std::string& typeName) { return new HOMItemVFXEntry(owner, typeName); }
  // Whether the type name is one of the registered effect types (any case).
  static bool IsEffectType(const std::string& typeName);

  cutscene::VFXEntry* entry = nullptr;
  std::string typeName;
  std::string pendingName;
  const NonInteractiveSceneInfo* barsInfo = nullptr;
  bool barsShown = false;
  int32_t seekFrame = -1;
  int32_t savedFrame = -1;
  bool persistent = false;
  std::unique_ptr<audio::SyncSound> syncSound;
  bool updating = false;
  bool showDeferred = false;
  bool loadFailed = false;

 protected:
  void LoadPending();
  // Takes the frame and time of the "SyncTo" partner (else of an effect
  // parent).
  void Synchronise();
  void SetBars(bool show);
  void StoreSaveParam();
  void MarkResort();

 private:
  void SetUpSyncSound();
  static void OnRoomActivated(HOMRoom* room, void* self, intptr_t value);
  static void OnItemRemoved(HOMItem* item, void* self, intptr_t value);
};

class HOMItemVideo : public HOMItemVFXEntry {
 public:
  explicit HOMItemVideo(HOMRoom* owner);
  ~HOMItemVideo() override;

  bool RedrawsEveryFrame() const override;
  bool CanSync() const override { return true; }
  void ApplyEntry() override;
  void Update(float dt, bool force) override;
  cutscene::VFXEntry* AcquireEntry(const std::string& name) override;
  // The registry's animation end, then the item's own end event.
  virtual void OnFinished();
  bool IsPlaying() const override { return true; }

  // The interaction popup's lip-sync of a scene object to a sound.
  void SetLipSync(const std::string& soundName, const std::string& objectSpec, int32_t levelCount);
  cutscene::Video* GetVideo() const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemVideo(owner); }
  // Whether a missing scene may be replaced by "temp_video": asked of the
  // application once; a placeholder that fails to load switches it off.
  static bool PlaceholdersAllowed();
  // Forgets the decision (tests).
  static void ResetPlaceholders();

  num::NotifyEvent<cutscene::Video> onFinished;
  bool missing = false;
  std::unique_ptr<audio::LipSyncLevels> lipSyncLevels;
  std::string lipSyncSound;
  std::string lipSyncObject;
  // The room items that follow the scene's objects, when the video sync
  // table has a set of the item's image name.
  std::unique_ptr<HOMVideoSync> videoSync;

 private:
  static void OnSceneTrigger(cutscene::VidObjBase* object, const cutscene::VidKeyframe* keyframe, void* user);
  static void OnSceneFinished(cutscene::Video* video, void* self, intptr_t value);
  static inline int placeholders_ = -1;
};

}  // namespace hom
