#pragma once
// The base of every effect a designer authors as a cutscene file (keyframed
// scenes, particle cutscenes, snow layers, timed emitters, animated panels):
// a savable game object with the run-time interface its owners drive without
// knowing the concrete type. Effects are made by type name through
// VFXEntryFactory and reached by the game through VFXEntryCache.
//
// A cutscene file is data Lua run in a state without the standard libraries;
// which global tables it defines depends on the type, which the caller names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "anim/game_base.h"
#include "core/meta_factory.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace cutscene {

class VFXEntryPool;

class VFXEntry : public editor::GameBase {
 public:
  static constexpr float kFrameTime = 0.033333335f;

  VFXEntry() = default;
  ~VFXEntry() override = default;
  VFXEntry(const VFXEntry&) = delete;
  VFXEntry& operator=(const VFXEntry&) = delete;

  // A new, empty effect of the registered type; null, logged, otherwise.
  static VFXEntry* Create(std::string_view typeName);
  // Appends every registered type name in registry order.
  static void ListTypeNames(std::vector<std::string>& names);
  // The cutscene path of a name: ".lua" added when it has no extension,
  // "cutscenes/" put before it when it names no folder.
  static std::string BuildPath(std::string_view name);
  // The pool's take-or-load step: a free effect of the same path restarted
  // and reset, or a new one loaded and handed out; null when loading fails.
  static VFXEntry* LoadNamed(std::string_view name, VFXEntryPool& pool);

  bool Save(const std::string& path) override;
  // Empties the effect, runs the file and reads its tables; false (logged)
  // when the file does not exist or does not run.
  bool Load(const std::string& path) override;

  virtual void Tick(float dt, bool force) = 0;
  // A point p of the effect lands on screen at (p - viewPos) * viewScale.
  virtual void Render(const math::Vec2& viewPos, float viewScale) = 0;
  virtual void RenderDebug(const math::Vec2& viewPos, float viewScale) = 0;
  virtual bool WriteData(WriteLua& writer) = 0;
  // False when the file cannot make this effect (the cache then drops it).
  virtual bool ReadData(script::LuaState* state) = 0;

  // Input while the effect is being edited.
  virtual void OnMouseRepeat(const math::Vec2& /*point*/, int32_t /*button*/) {}
  virtual void OnMouseDown(const math::Vec2& /*point*/, int32_t /*button*/) {}
  virtual void OnMouseUp(const math::Vec2& /*point*/, int32_t /*button*/) {}
  virtual void OnMouseMove(const math::Vec2& /*from*/, const math::Vec2& /*to*/) {}
  virtual void OnMouseWheel(int32_t /*delta*/) {}
  virtual void OnKeyDown(const int32_t* /*key*/) {}
  virtual void OnKeyRepeat(const int32_t* /*key*/) {}

  virtual void SetTime(float seconds) = 0;
  virtual bool IsEditing() const = 0;
  virtual void ToggleEditor() = 0;
  // Called by an owner once it has acquired and set up the effect.
  virtual void Activate() {}
  virtual void Restart() = 0;
  // Stops the effect and drops its callbacks.
  virtual void Stop() = 0;
  // The run-time state back to what the file said.
  virtual void ResetState() = 0;
  // Frees textures and render targets; they come back when drawn again.
  virtual void ReleaseImages() = 0;
  virtual void Rewind() = 0;
  virtual bool HitTest(const math::Vec2& /*point*/, bool /*anyObject*/) { return false; }
  // The type name as registered.
  virtual std::string GetEntryType() const = 0;
  virtual void Layout(const math::Vec2& /*viewPos*/, float /*viewScale*/) {}

  int32_t GetCurrentFrame() const;
  bool IsAtEnd() const { return GetCurrentFrame() >= frameCount; }
  float GetPlayLength() const { return static_cast<float>(frameCount) * frameTime; }

  // Where the effect was loaded from; the pool matches reuse on it.
  std::string path;
  float speed = 1.0f;
  bool looping = false;
  bool authoredLooping = false;
  bool paused = false;
  bool skipRequested = false;
  bool canSkip = true;
  bool authoredCanSkip = true;
  bool prepared = false;
  // Multiplies every colour the effect draws.
  math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float viewScale = 1.0f;
  math::Vec2 viewPos;
  int32_t frameCount = 100;
  float time = 0.0f;
  float frameTime = kFrameTime;
  int32_t nativeWidth = 0;
  int32_t nativeHeight = 0;
  // A placement of the whole effect.
  math::Vec2 origin;
  float scale = 1.0f;
};

// The type registry: "video", "PartCutscene", "SnowVFX", "P2DVFX", "uianim"
// as their subsystems register them.
class VFXEntryFactory : public num::MetaFactory0<VFXEntry> {
 public:
  static VFXEntryFactory& Instance();

 private:
  VFXEntryFactory();
};

}  // namespace cutscene
