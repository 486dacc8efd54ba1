#pragma once
// The particle cutscene ("PartCutscene"): groups of pooled particles whose
// emission settings (position, area, life, size, colours, gravity,
// direction, force) change frame by frame from their timelines, new
// particles placed by a source chosen by name. The groups keep emitting and
// moving every frame; the timelines are applied at 30 frames a second while
// the effect runs.
//
// Positions and sizes are fractions of the virtual screen, group positions
// relative to the effect's origin; times are seconds, angles degrees.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "core/meta_factory.h"
#include "core/random.h"
#include "cutscene/cutscene_timeline.h"
#include "cutscene/vfx_entry.h"
#include "vfx/cyclic_fx.h"

namespace cutscene {

class ParticleSystem;
class ParticleCutsceneGroup;

// Places the new particles of a group.
class ParticleSource {
 public:
  virtual ~ParticleSource() = default;
  // Places a new particle about the centre within the area.
  virtual void Spawn(vfx::CyclicParticle& particle, const math::Vec2& centre, const math::Vec2& area) = 0;
  virtual void RenderDebug(const math::Vec2& viewPos, float viewScale, const math::Vec2& area) = 0;
  // The table "Source" with the type name.
  virtual void Write(WriteLua& writer);
  virtual bool Read(const script::LuaObject& /*table*/) { return true; }
  virtual bool HitTest(const math::Vec2& point) = 0;

  std::string typeName;
};

// An ellipse of the group's area: spread inside it, on its rim ("unit"), or
// bursting outward from the centre.
class ParticleSourceSphere : public ParticleSource {
 public:
  ParticleSourceSphere(ParticleCutsceneGroup* group, bool burst, bool unit) : group(group), burst(burst), unit(unit) {}
  void Spawn(vfx::CyclicParticle& particle, const math::Vec2& centre, const math::Vec2& area) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale, const math::Vec2& area) override;
  bool HitTest(const math::Vec2& point) override;

  ParticleCutsceneGroup* group;
  bool burst;
  bool unit;
};

// The source kinds by name: "sphere", "unit_sphere", "burst_sphere".
class ParticleCutsceneFactory : public num::MetaFactory1<ParticleSource, ParticleCutsceneGroup*> {
 public:
  static ParticleCutsceneFactory& Instance();
  // Null, logged, for a name not registered.
  static ParticleSource* CreateSource(const std::string& name, ParticleCutsceneGroup* group);
  static void ListSourceTypes(std::vector<std::string>& names);

 private:
  ParticleCutsceneFactory();
};

class ParticleCutsceneGroup : public vfx::CyclicFX {
 public:
  explicit ParticleCutsceneGroup(ParticleSystem* owner);
  ~ParticleCutsceneGroup() override;

  // Emission and motion; particles keep their place relative to the owner's
  // origin.
  void Update(float dt) override;
  void SetOffset(const math::Vec2& point) override;

  void DrawDebug(const math::Vec2& viewPos, float viewScale, bool showSource);
  void Write(WriteLua& writer);
  bool Read(const script::LuaObject& table);

  // Frames at 30 a second; only the last frame reached is applied.
  void Tick(float dt);
  void SetFrame(int32_t frame);
  void ApplyFrame(int32_t frame);
  void SetSource(const std::string& typeName);
  void SetTexture(const std::string& name);
  // count fresh, dead particle records (at most kMaxCount), also for an
  // unchanged count.
  void ResizePool(int32_t count);
  void SetLifespanAndRate(const math::Vec2& span, float rate);
  void SetUniformSize(bool on) { uniformSize = on; }
  void SetSquareSize(bool on) { squareSize = on; }
  // The centre and the two edges of the emission path at a frame.
  void PathPoints(int32_t frame, math::Vec2& centre, math::Vec2& edge1, math::Vec2& edge2);

  ParticleSource* GetSource() const { return source; }
  ParticleSystem* GetOwner() const { return owner; }
  CutsceneTimeline& GetTimelines() { return timelines; }

  std::string name;
  std::string textureName;
  ParticleSource* source = nullptr;
  ParticleSystem* owner;
  CutsceneTimeline timelines;
  float frameAccumulator = 0.0f;
  int32_t currentFrame = 0;
  math::Vec2 position{0.0f, 0.0f};
  bool uniformSize = false;
  bool squareSize = false;
  bool rotating = true;
  float direction = 0.0f;
  float directionRandomness = 20.0f;
  float initialForce = 0.2f;
  float spinRange[2] = {0.0f, 100.0f};
  math::Vec2 lifespan{0.5f, 1.0f};
  math::Vec2 areaSize{0.2f, 0.2f};
  math::Vec2 particleSize{1.0f, 1.0f};

 private:
  static void SpawnParticle(vfx::CyclicParticle& particle, vfx::CyclicFX* effect, void* user);
};

class ParticleSystem : public VFXEntry {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool WriteData(WriteLua& writer) override;
  bool ReadData(script::LuaState* state) override;
  // The editor first; then L toggles looping, P pausing, R goes back to
  // the start.
  void OnKeyDown(const int32_t* key) override;
  void OnKeyRepeat(const int32_t* key) override;
  void OnMouseDown(const math::Vec2& point, int32_t button) override;
  void OnMouseUp(const math::Vec2& point, int32_t button) override;
  void OnMouseRepeat(const math::Vec2& point, int32_t button) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  void OnMouseWheel(int32_t delta) override;
  void SetTime(float seconds) override;
  bool IsEditing() const override { return editor_ != nullptr; }
  // Opens the editor the installed maker makes, or closes the open one;
  // either way the time goes back to 0.
  void ToggleEditor() override;
  using EditorMaker = std::unique_ptr<background::SceneEditor> (*)(ParticleSystem& effect);
  static void SetEditorMaker(EditorMaker maker);
  background::SceneEditor* GetEditor() const { return editor_.get(); }
  void Restart() override {}
  void Stop() override {}
  void ResetState() override;
  void ReleaseImages() override {}
  void Rewind() override;
  std::string GetEntryType() const override { return "PartCutscene"; }

  virtual void ApplyFrame(int32_t frame);

  void RemoveGroup(ParticleCutsceneGroup* group);
  ParticleCutsceneGroup* FindGroupAt(const math::Vec2& point) const;
  const std::vector<ParticleCutsceneGroup*>& Groups() const { return groups; }

  // The generator of the directions, speeds and sphere draws, seeded from
  // the clock on first use.
  static num::Random& Random();

  std::vector<ParticleCutsceneGroup*> groups;
  // Set by the open editor: the groups went (Clear) or were read again.
  std::function<void()> onCleared;
  std::function<void()> onReloaded;

 private:
  std::unique_ptr<background::SceneEditor> editor_;
};

}  // namespace cutscene
