#pragma once
// Lightning bolts between two points: a jagged line by recursive midpoint
// displacement with random side branches, drawn as textured strips that
// fade out, reshaped a few times and then removed. A strike is two bolts
// of the same path, the second showing half a flash later: the flicker. The
// strike's callback hears of each shape of the first bolt as it ends, so
// the owner can flash its layer or play its sound in step.
//
// Positions are fractions of the virtual screen; the ray width is in pixels
// of the virtual screen's width.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/sfx_set.h"

namespace vfx {

struct LightningBranch {
  math::Vec2 from;
  math::Vec2 to;
  float displacement = 0.0f;
  float alpha = 1.0f;
  int32_t depth = 0;
};

struct LightningSegment {
  math::Vec2 from;
  math::Vec2 to;
  math::Vec2 normal;
  float alpha = 1.0f;
  float displacement = 0.0f;
};

struct LightningBolt {
  using Callback = void (*)(const math::Vec2& start, const math::Vec2& end, int32_t shapesShown, void* user);

  std::deque<LightningBranch> pending;
  std::vector<LightningSegment> segments;
  math::Counter delay;
  math::Counter shape;
  int32_t repeats = 0;
  int32_t shapesShown = 0;
  bool notify = true;
  math::Vec2 start;
  math::Vec2 end;
  Callback callback = nullptr;
  void* user = nullptr;
};

class Lightning : public SFXSet {
 public:
  static constexpr const char* kImage = "effects/lightning.png";
  static constexpr int32_t kBatchVertices = 20000;

  Lightning();
  ~Lightning() override;

  // A bolt from start to end, shown after half a flash, without callback.
  LightningBolt* MakeBolt(const math::Vec2& startPoint, const math::Vec2& endPoint);
  // Two bolts: the first at once and reporting its shapes, the second half
  // a flash later and silent. Returns the second.
  LightningBolt* Strike(const math::Vec2& startPoint, const math::Vec2& endPoint, LightningBolt::Callback callback,
                        void* user);
  void Update(float dt) override;
  void Render(const math::Vec2& view, float scale) override;

  const std::vector<std::unique_ptr<LightningBolt>>& GetBolts() const { return bolts; }
  // A new shape for the bolt between its ends (its segments replaced).
  void Generate(LightningBolt& bolt);

  std::vector<std::unique_ptr<LightningBolt>> bolts;
  ui::UISprite sprite;
  float jitter = 0.14f;
  float jitterReduction = 0.3f;
  // Kept for the owner's data: the depth follows the bolt's length.
  int32_t recursions = 5;
  int32_t branchProbability = 30;  // percent
  float branchDeviation = 0.2f;
  float branchAlpha = 0.3f;
  float branchLength = 0.55f;
  float duration = 0.1f;
  int32_t repeats = 3;
  float rayWidth = 1.0f;
  math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  void Subdivide(LightningBolt& bolt, const math::Vec2& a, const math::Vec2& b, float displacement, int32_t depth,
                 float alpha);
};

}  // namespace vfx
