#pragma once
// Two small cutscene effects wrapping engine effects so designers can author,
// pool and play them like any cutscene file: "P2DVFX", a particle system with
// a timed emitter, and "SnowVFX", falling snow of several flake layers with
// wind. Neither has a play position or an end of its own; they run while
// their owner draws them.

#include <memory>
#include <string>

#include "anim/bg_scene_editor.h"
#include "cutscene/vfx_entry.h"

namespace part2d {
class Part2DSystem;
class Part2DEmitter;
}  // namespace part2d
namespace vfx {
class VFXSnow;
}

namespace cutscene {

// A particle-system editor opened on a system and its emitter: it holds both
// while it is open and hands them back to its opener when asked. The editor
// framework sits above the effects and plugs its maker in at start-up;
// without a maker nothing opens.
class ParticleEditorLink : public background::SceneEditor {
 public:
  virtual std::unique_ptr<part2d::Part2DSystem> TakeSystem() = 0;
  virtual std::unique_ptr<part2d::Part2DEmitter> TakeEmitter() = 0;
  virtual part2d::Part2DSystem* GetSystem() const = 0;
};
// A null system makes the editor start an empty one, a null emitter a new one.
using ParticleEditorMaker = std::unique_ptr<ParticleEditorLink> (*)(std::unique_ptr<part2d::Part2DSystem> system,
                                                                    std::unique_ptr<part2d::Part2DEmitter> emitter);
void SetParticleEditorMaker(ParticleEditorMaker maker);
ParticleEditorMaker GetParticleEditorMaker();

class VFXSnowLayer;
// The snow effect's editor; plugged in at start-up like the particle editor.
using SnowEditorMaker = std::unique_ptr<background::SceneEditor> (*)(VFXSnowLayer& effect);
void SetSnowEditorMaker(SnowEditorMaker maker);

// The parts both share: no time, no end, nothing to restart.
class TimelessEntry : public VFXEntry {
 public:
  void RenderDebug(const math::Vec2& /*viewPos*/, float /*viewScale*/) override {}
  void SetTime(float /*seconds*/) override {}
  // This build has no particle or snow editor.
  bool IsEditing() const override { return false; }
  void ToggleEditor() override {}
  void Restart() override {}
  void Stop() override {}
  void ResetState() override {}
  void ReleaseImages() override {}
  void Rewind() override {}
};

class VFXP2D : public TimelessEntry {
 public:
  static constexpr int32_t kUnknownType = 4;

  VFXP2D();
  ~VFXP2D() override;

  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  bool WriteData(WriteLua& writer) override;
  bool ReadData(script::LuaState* state) override;
  // E cycles follow -> burst -> continuous -> follow. While the editor is
  // open every event goes to it instead.
  void OnKeyDown(const int32_t* key) override;
  void OnKeyRepeat(const int32_t* key) override;
  void OnMouseDown(const math::Vec2& point, int32_t button) override;
  void OnMouseUp(const math::Vec2& point, int32_t button) override;
  void OnMouseRepeat(const math::Vec2& point, int32_t button) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  void OnMouseWheel(int32_t delta) override;
  // The particle editor opens on the effect's own system and emitter; the
  // second call takes them back and closes it, the effect running on.
  bool IsEditing() const override { return editor != nullptr; }
  void ToggleEditor() override;
  std::string GetEntryType() const override { return "P2DVFX"; }

  // "follow", "burst", "continuous", or "unknown" for any other type.
  static const char* TypeName(int32_t type);
  static int32_t TypeOf(const std::string& name);

  std::unique_ptr<part2d::Part2DSystem> system;
  std::unique_ptr<part2d::Part2DEmitter> emitter;
  std::unique_ptr<ParticleEditorLink> editor;
};

class VFXSnowLayer : public TimelessEntry {
 public:
  VFXSnowLayer();
  ~VFXSnowLayer() override;

  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  bool WriteData(WriteLua& writer) override;
  bool ReadData(script::LuaState* state) override;
  std::string GetEntryType() const override { return "SnowVFX"; }
  // While the editor is open every event goes to it, and it draws over the
  // snow.
  void OnKeyDown(const int32_t* key) override;
  void OnKeyRepeat(const int32_t* key) override;
  void OnMouseDown(const math::Vec2& point, int32_t button) override;
  void OnMouseUp(const math::Vec2& point, int32_t button) override;
  void OnMouseRepeat(const math::Vec2& point, int32_t button) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  void OnMouseWheel(int32_t delta) override;
  bool IsEditing() const override { return editor != nullptr; }
  void ToggleEditor() override;

  std::unique_ptr<vfx::VFXSnow> snow;
  std::unique_ptr<background::SceneEditor> editor;
};

}  // namespace cutscene
