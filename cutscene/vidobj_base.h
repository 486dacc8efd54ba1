#pragma once
// One object of a keyframed scene: a named thing whose position, size,
// colour, scale and rotation follow its keyframe track, drawn by its visual
// (which decides what kind of thing it is). It applies keyframes when the
// scene moves the play position, switching the visual's image, visibility,
// mirroring and blending, and fires the keyframe's sound and event.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/meta_factory.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "cutscene/vid_keyframe.h"

class WriteLua;

namespace cutscene {

class Video;
class VideoVisBase;

class VidObjBase {
 public:
  VidObjBase(Video* scene, std::string_view type);
  virtual ~VidObjBase();
  VidObjBase(const VidObjBase&) = delete;
  VidObjBase& operator=(const VidObjBase&) = delete;

  virtual void Render(const math::Vec2& viewPos, float viewScale);
  virtual void RenderDebug(const math::Vec2& viewPos, float viewScale);
  virtual void Update(float dt);
  // Applies the keyframes at time; true when a keyframe was applied.
  virtual bool SetTime(float time, bool eventsAllowed, bool soundsAllowed);
  virtual void Write(WriteLua& writer);
  virtual void Read(const script::LuaObject& table);
  virtual void SetImage(const std::string& name);
  virtual void Stop();
  virtual void ResetState();
  virtual bool CanBeRemoved() const { return true; }
  virtual bool IsRemoveFlagged() const { return removeFlag; }
  virtual void Layout(const math::Vec2& viewPos, float viewScale);
  virtual void WriteExtra(WriteLua& /*writer*/) {}
  virtual void ReadExtra(const script::LuaObject& /*table*/) {}

  // The scene's origin plus the position.
  math::Vec2 GetScreenPos() const;
  // The scene's scale times the object's, per axis.
  math::Vec2 GetScreenScale() const;
  bool HitTest(const math::Vec2& point);
  const VidKeyframe* GetKeyframeAtCurrentFrame() const;
  void CaptureKeyframe(int32_t frame);
  void CopyKeyframesFrom(const VidObjBase& other, bool copyPositions = true);
  void AssignFreeID();
  // Replaces the visual (owned).
  void SetVisual(VideoVisBase* newVisual);
  bool HasKeyframes() const { return !sequence.Empty(); }

  int32_t index = -1;
  Video* scene;
  std::string type;
  std::string name;
  math::Vec2 size{0.1f, 0.1f};
  math::Vec2 pos;
  bool visible = false;
  bool flipped = false;
  bool additive = false;
  bool enabled = true;
  bool canClick = false;
  bool canMask = true;
  bool removeFlag = false;
  // ARGB, already times the scene's colour.
  uint32_t colour = 0xFFFFFFFFu;
  // Lower IDs are drawn first.
  int32_t id = -1;
  VideoVisBase* visual = nullptr;
  VidKeyframeSequence sequence;
  float rotation = 0.0f;
  math::Vec2 scale{1.0f, 1.0f};
  // The screen rectangle the visual last drew: min x, min y, max x, max y.
  float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float lastTime = 0.0f;
};

// The object types by name; each gives its object a visual of its kind.
class VidObjFactory : public num::MetaFactory1<VidObjBase, Video*> {
 public:
  static VidObjFactory& Instance();
  // A new object whose type is the name; null, logged, otherwise.
  VidObjBase* Create(std::string_view typeName, Video* scene) const;
  void ListTypeNames(std::vector<std::string>& names) const;

 private:
  VidObjFactory();
};

}  // namespace cutscene
