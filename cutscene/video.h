#pragma once
// The keyframed scene, effect type "video": objects (characters, sprites,
// particle systems, soft bodies, vertex animations, Theora clips) that each
// follow a keyframe track, played at 30 frames per second. The scene orders
// and draws its objects, advances the shared play position, lets objects
// apply their keyframes and fire their sounds and events, handles looping,
// the end and skipping, and composes masks through a render target.
//
// A scene file defines "VideoSettings" and the array "VideoObjects".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "audio/audio.h"
#include "core/notify_event.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vid_keyframe.h"

class ImageCache;
namespace audio {
class LipSyncLevels;
}

namespace cutscene {

class VidObjBase;
struct VidKeyframe;

class Video : public VFXEntry {
 public:
  using TriggerCallback = void (*)(VidObjBase* object, const VidKeyframe* keyframe, void* user);
  static constexpr float kMinimumStep = 0.008333334f;
  static constexpr float kMaxTime = 30.0f;

  Video();
  ~Video() override;

  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool WriteData(WriteLua& writer) override;
  bool ReadData(script::LuaState* state) override;
  void OnKeyDown(const int32_t* key) override;
  void SetTime(float seconds) override;
  bool IsEditing() const override { return editor_ != nullptr; }
  // Opens the editor the installed maker makes, or closes the open one.
  void ToggleEditor() override;
  void OnKeyRepeat(const int32_t* key) override;
  void OnMouseDown(const math::Vec2& point, int32_t button) override;
  void OnMouseUp(const math::Vec2& point, int32_t button) override;
  void OnMouseRepeat(const math::Vec2& point, int32_t button) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  void OnMouseWheel(int32_t delta) override;
  // The editor framework sits above the scenes and plugs its maker in at
  // start-up; without one the scene opens no editor.
  using EditorMaker = std::unique_ptr<background::SceneEditor> (*)(Video& scene);
  static void SetEditorMaker(EditorMaker maker);
  background::SceneEditor* GetEditor() const { return editor_.get(); }
  void Restart() override;
  void Stop() override;
  void ResetState() override;
  void ReleaseImages() override;
  void Rewind() override;
  bool HitTest(const math::Vec2& point, bool anyObject) override;
  std::string GetEntryType() const override { return "video"; }
  void Layout(const math::Vec2& viewPos, float viewScale) override;
  // Calls the trigger callback with the object and keyframe.
  virtual void FireTrigger(VidObjBase* object, const VidKeyframe* keyframe);

  VidObjBase* FindObject(const std::string& name) const;
  void SetLipSync(const std::string& target, audio::LipSyncLevels* tracker, const std::string& voice);
  int32_t IndexOf(const VidObjBase* object) const;
  void MoveObjectBack(VidObjBase* object);
  void MoveObjectForward(VidObjBase* object);
  void Refresh(bool fireEvents, bool fireSounds, bool setVisualTime);
  math::Vec2 ComputeFrameBounds(math::Vec2* maskMinOut = nullptr, math::Vec2* maskMaxOut = nullptr);
  void ComputeBounds(math::Vec2& totalMinOut, math::Vec2& totalMaxOut, math::Vec2* maskMinOut = nullptr,
                     math::Vec2* maskMaxOut = nullptr);
  // Appends an object (owned); while objects are being processed it waits
  // until the end of the tick.
  void AddObject(VidObjBase* object);
  // A keyframe's sound, tracked when the scene contains its audio.
  void PlayKeyframeSound(const std::string& name);
  void StopTrackedSounds();
  // Maps positions from the authored screen to the current one.
  PositionMap GetPositionMap() const;

  const std::vector<VidObjBase*>& Objects() const { return objects; }
  bool IsMaskActive() const { return maskActive; }
  ImageCache* GetMaskTarget() const { return maskTarget; }

  VidObjBase* selectedObject = nullptr;
  std::vector<VidObjBase*> objects;
  TriggerCallback triggerCallback = nullptr;
  void* triggerUser = nullptr;
  math::Vec2 maskViewPos;
  float maskViewScale = 0.0f;
  bool absoluteRes = false;
  math::Vec2 maskUV;
  bool disableMask = false;
  bool authoredDisableMask = false;
  bool maskDirty = false;
  float frameBounds[4] = {1.0f, 1.0f, 0.0f, 0.0f};
  math::Vec2 totalMin;
  math::Vec2 totalMax{1.0f, 1.0f};
  math::Vec2 maskMin;
  math::Vec2 maskMax{1.0f, 1.0f};
  std::vector<audio::ChannelHandle> soundChannels;
  bool containAudio = false;
  bool authoredContainAudio = false;
  num::NotifyEvent<Video> finished;
  float stepAccumulator = 0.0f;
  bool renderTargetsOk = false;
  bool restarting = false;
  bool overview = false;

 private:
  void DeleteObjects();
  void ApplyPending();
  void UpdateMaskTarget();
  void RenderMask(bool force, int32_t frameBefore);
  void ReleaseMaskTarget();
  void DrawMaskQuad();

  std::vector<VidObjBase*> pending_;
  bool processing_ = false;
  std::unique_ptr<background::SceneEditor> editor_;
  ImageCache* maskTarget = nullptr;
  bool maskActive = false;
};

// The thin road of owners to keyframed scenes through the effect cache.
class VideoProvider {
 public:
  static VideoProvider& Instance();
  // The scene of the name, or null (logged when the effect is of another type).
  Video* Acquire(const std::string& name);
  void Release(Video* video);
};

}  // namespace cutscene
