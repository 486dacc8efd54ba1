#pragma once
// The visual effects' element kinds of background scenes, and the call that
// plugs the visual effects into the scenes and the toolkit at start-up.
//
// "VFXDrop" (BGDropFX) is the drops element: it owns one VFXDrops and hands
// the element's operations on to it. Its box ("Pos" and "Size") is the
// drops' box, recomputed whenever the editor's brush moves them. Its
// editor brush (which reads "infos/vfx_drops.lua") belongs to the editor
// framework, which plugs its maker in at start-up.

#include <memory>
#include <string>

#include "anim/bg_element.h"
#include "anim/bg_scene_editor.h"
#include "vfx/vfx_drops.h"

namespace background {

class BGDropFX : public BGElement {
 public:
  static constexpr const char* kTypeName = "VFXDrop";
  // The key 7.
  static constexpr int32_t kHotKey = 55;

  explicit BGDropFX(BGScene* owner);
  ~BGDropFX() override;

  void Render(const math::Vec2& view, float scale) override;
  // The element's outline, then the drops' path and wiggle boxes.
  void DebugDraw(const math::Vec2& view, float scale) override;
  void Tick(float dt) override;
  void Read(const script::LuaObject& table) override;
  void Write(WriteLua& writer) override;
  // Takes the drops' box as the element's position and size.
  void UpdateExtent() override;
  bool UsesResource(const std::string& /*text*/) const override { return false; }
  std::string GetResourceName() const override { return drops.name; }
  void CopyFrom(const BGElement& other) override;
  // The images were let go: every drop stops.
  void ReleaseImages() override { drops.DeactivateAll(); }

  static BGElement* Create(BGScene* scene);

  vfx::VFXDrops drops;
};

}  // namespace background

namespace vfx {

// Registers the drops and the weather kinds (bg_weather_fx.h) with the
// custom element registry and makes soft
// bodies for the scenes' soft-body elements; plugs the named fades into the
// widgets' fade registry and the box filter into the image caches' blur.
// Once at start-up, before any scene is read.
void RegisterBackgroundKinds();

// The editor framework's maker of the drops brush (null: the drops kind's
// hot key makes no brush).
void SetDropBrushMaker(editor::BrushCreator maker);

}  // namespace vfx
