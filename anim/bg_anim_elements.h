#pragma once
// The elements of a background scene that wrap a resource of another
// module: a particle system from the particle cache ("partsys"), a vertex
// animation ("vanim"), a biped animation ("biped") and a soft body
// ("softbody"). Each places its resource at the element every frame and,
// where the resource has a size, takes it as the element's size once the
// resource is set (the file's "Size" then only stands until it loads).

#include <cstdint>
#include <memory>
#include <string>

#include "anim/bg_element.h"
#include "anim/vanim_instance.h"
#include "ui/ui_sprite.h"

namespace part2d {
class Part2DSystem;
}
namespace bones {
class BipedInstance;
}

namespace background {

class BGPartSys : public BGElement {
 public:
  // Pre-warming runs the system ahead in steps of this many seconds.
  static constexpr float kPrewarmStep = 0.01f;
  // The most particle updates (steps x the groups' slots) one pre-warm may
  // take: a start time over a system of thousands of particles runs it
  // ahead by fewer steps, with a log line naming the scene and element.
  static constexpr int64_t kMaxPrewarmWork = 2000000;

  explicit BGPartSys(BGScene* owner);
  ~BGPartSys() override;

  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  void OnReset() override;
  std::string GetResourceName() const override { return systemName; }
  void CopyFrom(const BGElement& other) override;

  // Exchanges the system for one of the named file from the particle cache.
  void SetPartSys(const std::string& name);
  // Seconds the system runs ahead on its first tick; the pending pre-warm
  // is left as it is.
  void SetStartTime(float seconds) { startTime = seconds; }
  float GetStartTime() const { return startTime; }

  part2d::Part2DSystem* system = nullptr;
  std::string systemName;
  float startTime = -1.0f;
  bool prewarmPending = false;
  // The pre-warm was cut once (logged once).
  bool prewarmCutLogged = false;
};

class BGVAnim : public BGElement {
 public:
  explicit BGVAnim(BGScene* owner);

  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  // Half extents of half the size on each axis.
  void UpdateExtent() override;
  void ReloadImages() override;
  void OnReset() override;
  std::string GetResourceName() const override { return animationName; }
  void CopyFrom(const BGElement& other) override;

  // Binds the animation and sizes the element to its bounding box.
  void SetAnimation(const std::string& name);

  std::string animationName;
  bones::VAnimInstance instance;
  float alpha = 1.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
};

class BGBiped : public BGElement {
 public:
  explicit BGBiped(BGScene* owner);
  ~BGBiped() override;

  void Render(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  void UpdateExtent() override;
  void ReloadImages() override;
  void OnReset() override;
  std::string GetResourceName() const override { return bipedName; }
  void CopyFrom(const BGElement& other) override;

  // A new instance of the animation with its bone images, the element sized
  // to the animation's stored bounds.
  void SetBiped(const std::string& name);

  std::unique_ptr<bones::BipedInstance> instance;
  std::string bipedName;
};

// What a soft-body element drives: a cloth, paper or flag made by the
// visual effects, which plug their maker in at start-up (see SetSoftbodyMaker).
// The element sets the placement fields before each call and reads the size
// and rotation back.
class SoftbodyResource {
 public:
  virtual ~SoftbodyResource() = default;

  // Reads the soft-body file; false when it cannot be read.
  virtual bool Load(const std::string& name, int32_t useCache) = 0;
  virtual void Tick(float dt) = 0;
  virtual void Render(const math::Vec2& view, float scale) = 0;
  virtual void DebugDraw(const math::Vec2& view, float scale) = 0;
  // The reaction to a click: a swing, a flutter.
  virtual void OnClick() = 0;

  // Where the body hangs: the element's screen centre before a tick, its
  // top-left scene position before a draw.
  math::Vec2 pos;
  uint32_t colour = 0xFFFFFFFFu;
  bool additive = false;
  // The image's size in screen fractions; the element takes it as its size.
  math::Vec2 imageSize;
  // The body's turn in degrees; the element takes it as its rotation.
  float tilt = 0.0f;
  ui::UISprite sprite;
};

using SoftbodyMaker = std::unique_ptr<SoftbodyResource> (*)();

class BGSoftbody : public BGElement {
 public:
  explicit BGSoftbody(BGScene* owner);
  ~BGSoftbody() override;

  // The visual effects' maker of soft bodies; without one every soft-body
  // element stays without soft body and draws nothing.
  static void SetSoftbodyMaker(SoftbodyMaker maker);

  void Render(const math::Vec2& view, float scale) override;
  void DebugDraw(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  void ReloadImages() override;
  void OnReset() override;
  void TakeInitialState() override;
  void OnClick(const math::Vec2& point) override;
  std::string GetResourceName() const override { return softbodyName; }
  void CopyFrom(const BGElement& other) override;

  // A new soft body loaded from the file; false when it does not load (the
  // unloaded body stays attached and draws nothing).
  bool SetSoftbody(const std::string& name);

  std::unique_ptr<SoftbodyResource> softbody;
  std::string softbodyName;
  float alpha = 1.0f;
  float initialAlpha = 1.0f;
  bool additive = false;
  bool initialAdditive = false;
};

}  // namespace background
