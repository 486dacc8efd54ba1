#pragma once
// The forces a soft body carries, made by name from the force tables of its
// file: "wind" blows the whole body sideways in gusts of random length and
// strength with calm spells between them; "wave" runs a sine ripple along
// the body by shifting its free nodes up and down. The body's step calls
// Tick and the two Apply operations once per step; the soft-body cache
// keeps a wind's running state in a parameter set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/param_set.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace num {
class Random;
}

namespace vfx {

class SFXSoftbody;
struct SoftbodyNode;
struct SoftbodySpring;

class SFXSoftbodyForce {
 public:
  explicit SFXSoftbodyForce(SFXSoftbody* owner) : body(owner) {}
  virtual ~SFXSoftbodyForce() = default;
  SFXSoftbodyForce(const SFXSoftbodyForce&) = delete;
  SFXSoftbodyForce& operator=(const SFXSoftbodyForce&) = delete;

  // A force of the kind named ("wind" or "wave", any letter case) acting on
  // the body; null for any other name.
  static std::unique_ptr<SFXSoftbodyForce> Create(const std::string& typeName, SFXSoftbody* body);

  virtual void Reset() = 0;
  virtual void Tick(float /*dt*/) {}
  virtual void ApplyToSprings(float /*dt*/, std::vector<SoftbodySpring>& /*springs*/) {}
  virtual void ApplyToNodes(float /*dt*/, std::vector<SoftbodyNode>& /*nodes*/) {}
  virtual void Load(const script::LuaObject& table) = 0;
  virtual void Save(WriteLua& writer) = 0;
  virtual void LoadState(const num::ParamSet& /*state*/) {}
  virtual void SaveState(num::ParamSet& /*state*/) {}

  SFXSoftbody* body;
};

class SFXSoftbodyForceWind : public SFXSoftbodyForce {
 public:
  // Smoothening above this is taken as this: a gust eases in over its first
  // half and out over its second.
  static constexpr float kMaxSmoothening = 0.5f;

  explicit SFXSoftbodyForceWind(SFXSoftbody* owner) : SFXSoftbodyForce(owner) {}

  // A fresh gust.
  void Reset() override;
  // Runs the gust or the calm spell down; a gust that ends starts a calm
  // spell, a calm spell that ends starts a gust.
  void Tick(float dt) override;
  // Every node, pinned or not, gains the gust's push in x.
  void ApplyToNodes(float dt, std::vector<SoftbodyNode>& nodes) override;
  void Load(const script::LuaObject& table) override;
  void Save(WriteLua& writer) override;
  // A gust's strength and progress; nothing while calm.
  void LoadState(const num::ParamSet& state) override;
  void SaveState(num::ParamSet& state) override;

  // The push the next application gives, per second squared.
  float CurrentAcceleration() const;

  // The generator every wind draws its gusts from; seeded with the time on
  // the first gust unless seeded before (tests).
  static num::Random& Generator();
  static void SeedGenerator(uint32_t seed);

  math::Vec2 duration;
  math::Vec2 delay;
  math::Vec2 acceleration;
  math::Counter timer;
  float force = 0.0f;
  float smoothening = -1.0f;
  bool blowing = false;
};

class SFXSoftbodyForceWave : public SFXSoftbodyForce {
 public:
  explicit SFXSoftbodyForceWave(SFXSoftbody* owner) : SFXSoftbodyForce(owner) {}

  // Phase back to 0; the displacement of the moment stays in the nodes.
  void Reset() override;
  void ApplyToNodes(float dt, std::vector<SoftbodyNode>& nodes) override;
  void Load(const script::LuaObject& table) override;
  // Writes its "Type" too, so that what it writes reads back as a wave.
  void Save(WriteLua& writer) override;

  float phase = 0.0f;
  float amplitude = 0.1f;
  float horzScale = 0.1f;
  float timeScale = 1.0f;
  // The offset each node had from the last application; empty until the
  // next one after a reset.
  std::vector<float> offsets;
};

}  // namespace vfx
