#pragma once
// The particle effects: one particle system driven over the effect's area
// (position and size), emitting into the area, at its centre or along the
// path the area moved, continuously or as one burst. A stopped effect whose
// particles still live hands its system to the effect manager, which lets
// them die out.

#include <cstdint>
#include <vector>

#include "core/spline.h"
#include "core/vec.h"
#include "hom/fx/hom_object_edge.h"
#include "hom/play/hom_fx_services.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

struct EffectInfo;

class HOMEffectPart2D : public HOMEffect {
 public:
  // oneShot: every particle at start, none after; point: at the area's
  // centre; trail: along the way the area moved since the last emission.
  HOMEffectPart2D(bool oneShot, bool point, bool trail);
  ~HOMEffectPart2D() override;

  void Start() override;
  void OnStop() override;
  // No more emission; the counter cut to the life of the last particles.
  void Expire() override;
  // Every particle gone at once, then Expire.
  void Kill() override;
  bool IsUntimed() const override;
  bool HasActiveLoop() const override { return !oneShot_; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  // Emits what the groups' rates allow for the step at random points of
  // the rectangle from position over area; true when anything was born.
  virtual bool EmitAt(float dt, const math::Vec2& at, const math::Vec2& area);
  // The system comes from the particle pool (else an own copy is loaded).
  virtual bool UsesPool() const { return true; }

  part2d::Part2DSystem* GetSystem() const { return system_; }
  bool IsEnding() const { return ending_; }
  float GetLongestLife() const { return longestLife_; }

 protected:
  // Every non-secondary group's full capacity, one particle at a time at
  // the kind's point.
  void Burst();
  // A one-shot or ending effect finishes once no particle lives.
  void Spend();
  // The largest particle life over the groups.
  void ComputeLongestLife();

  part2d::Part2DSystem* system_ = nullptr;
  math::Vec2 lastEmission_{0.0f, 0.0f};
  float longestLife_ = 0.0f;
  bool oneShot_;
  bool point_;
  bool trail_;
  bool ending_ = false;
  bool pooled_ = true;
};

}  // namespace hom

namespace hom {

// The orbiting sparkle of a hint: six points circling the area's centre,
// closing in from a wide ring to one around the area ("entering"), then
// spinning slower; once ending the ring widens again as it fades, unless
// the effect neither enters nor leaves.
class HOMEffectHint : public HOMEffectPart2D {
 public:
  // circular: the ring fits the smaller side; oval: the ring is stretched
  // to the screen's aspect.
  HOMEffectHint(bool noLeave, bool oval, bool circular);

  void Start() override;
  void Kill() override;
  void Tick(float dt) override;

  float GetRadius() const { return radius_; }
  float GetTargetRadius() const { return targetRadius_; }
  float GetAngle() const { return angle_; }
  bool IsEntering() const { return entering_; }

 private:
  float radius_ = 1.0f;
  float targetRadius_ = 0.09f;
  float angle_ = 0.0f;
  float wobble_ = 0.0f;
  float speedFactor_ = 1.0f;
  float radiusFactor_ = 1.0f;
  float minTargetRadius_ = 0.09f;
  bool entering_ = true;
  bool noLeave_;
  bool oval_;
  bool circular_;
  math::Vec2 areaSize_{0.0f, 0.0f};
};

}  // namespace hom

namespace hom {

// Particles born all over the area from its centre (each group's birth
// spread set to half the area), on an own copy of the system, since the
// groups' settings change.
class HOMEffectFuzzyPart2D : public HOMEffectPart2D {
 public:
  explicit HOMEffectFuzzyPart2D(bool trail) : HOMEffectPart2D(false, true, trail) {}
  void Start() override;
  bool UsesPool() const override { return false; }
};

}  // namespace hom

namespace hom {

// Particles on the outline of the owner item (while the item registry
// still knows it), else of the widget, else of the rectangle; from the
// particle pool always.
class HOMEffectPartBorder : public HOMEffect {
 public:
  explicit HOMEffectPartBorder(bool oneShot) : oneShot_(oneShot) {}
  ~HOMEffectPartBorder() override;

  void Start() override;
  void OnStop() override;
  void Expire() override;
  bool IsUntimed() const override { return oneShot_; }
  bool HasActiveLoop() const override { return !oneShot_; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  part2d::Part2DSystem* GetSystem() const { return system_; }
  const HOMObjectEdge& GetEdge() const { return edge_; }

 private:
  part2d::Part2DSystem* system_ = nullptr;
  HOMObjectEdge edge_;
  float longestLife_ = 0.0f;
  bool oneShot_;
  bool ending_ = false;
};

}  // namespace hom

namespace hom {

// Particles inside the owner item's shape (points where the item is hit on
// a fine grid, while the item registry still knows it), else anywhere in
// the area; from the particle pool always.
class HOMEffectPartInside : public HOMEffect {
 public:
  explicit HOMEffectPartInside(bool oneShot) : oneShot_(oneShot) {}
  ~HOMEffectPartInside() override;

  void Start() override;
  void OnStop() override;
  void Expire() override;
  bool IsUntimed() const override { return oneShot_; }
  bool HasActiveLoop() const override { return !oneShot_; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  part2d::Part2DSystem* GetSystem() const { return system_; }
  // Relative to the area's top-left corner.
  const std::vector<math::Vec2>& GetInsidePoints() const { return inside_; }

 private:
  math::Vec2 RandomPoint() const;

  part2d::Part2DSystem* system_ = nullptr;
  std::vector<math::Vec2> inside_;
  float longestLife_ = 0.0f;
  bool oneShot_;
  bool ending_ = false;
};

}  // namespace hom

namespace hom {

// Particles along a path of up to 50 points given as "x0", "y0", "x1",
// "y1", ... (screen fractions), run through at "speed" screen widths a
// second: moving along it once or over and over, or born anywhere on it.
class HOMEffectPart2DLine : public HOMEffectPart2D {
 public:
  HOMEffectPart2DLine(bool move, bool loop) : HOMEffectPart2D(false, true, false), move_(move), loop_(loop) {}

  void Start() override;
  // The path runs its own counter.
  bool IsUntimed() const override { return true; }
  bool HasActiveLoop() const override { return true; }
  void Tick(float dt) override;

  const math::Spline2D& GetPath() const { return path_; }

 private:
  math::Spline2D path_{50};
  bool move_;
  bool loop_;
};

}  // namespace hom
