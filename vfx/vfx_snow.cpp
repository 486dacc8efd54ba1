/*
 * Moves layers of falling flakes through the view under a shared, gusting wind. VFXSnow::Update
 * refreshes the wind first and then the layers, so the flakes of one frame move with the same
 * wind. A flake that leaves the view is respawned while the snow is emitting and ended otherwise;
 * once emission stops, the live counts run down and IsFinished turns true. BoundFlakeCount limits
 * a requested layer size against both the layer's and the whole effect's maximum.
 */
#include "vfx/vfx_snow.h"

#include <algorithm>
#include <cmath>

#include "anim/unified_environment.h"
#include "base/log.h"
#include "core/random.h"
#include "core/timer.h"

namespace vfx {

// ------------------------------------------------------------------ wind

void VFXSnowWind::SetDirection(const math::Vec2& v) {
  const float length = v.Length();
  // A vector of length 0.4 gives a base strength of 0.2 and gusts of 0.4 give or take 0.08.
  gustStrength = length;
  baseStrength = length * 0.5f;
  direction = v.Normalized();
  strengthRandomness = length * 0.2f;
  // An expired timer makes the next Update without an environment wind draw a new gust from these
  // values.
  gustTimer.remaining = -1.0f;
}

void VFXSnowWind::Update(float dt) {
  // One wind for the whole scene: the environment's, when one is active.
  math::Vec2 force, gravity;
  part2d::UnifiedEnvironment* environment = part2d::UnifiedEnvironment::Installed();
  fromEnvironment_ = environment && environment->GetActiveForce(force, gravity);
  if (fromEnvironment_) {
    output = force;
    return;
  }
  num::Random& random = num::Random::Global();
  gustTimer.Tick(dt);
  if (gustTimer.remaining < 0.0f) {
    gustTimer.Start(random.RangeFloat(gustPeriod * 0.5f, gustPeriod * 2.0f));
    currentStrength = gustStrength + random.RangeFloat(-strengthRandomness, strengthRandomness);
    gustDirection = direction;
    angleRandomness = std::clamp(angleRandomness, 0.0f, 1.0f);
    gustDirection.Rotate(random.RangeFloat(-angleRandomness, angleRandomness) * 180.0f);
    gustDirection.Normalize();
  }
  const float p = gustTimer.GetProgress();
  // The blend rises over the first tenth of the gust, holds at 1 and falls over the last tenth:
  // progress 0.05 gives 0.5, and 0.1 to 0.9 gives 1. Gusts begin and end at the base strength, so
  // the strength does not jump when the next one is drawn.
  const float a = std::clamp((0.5f - std::fabs(p - 0.5f)) * 10.0f, 0.0f, 1.0f);
  output = gustDirection * ((1.0f - a) * baseStrength + a * currentStrength);
}

// ------------------------------------------------------------------ a layer

VFXSnowPart::VFXSnowPart(const std::string& name, int32_t flakeCount) : CyclicFX(flakeCount) {
  spawnCallback = &VFXSnowPart::SpawnFlake;
  userValue = this;
  imageName = name;
  SetImage(name);
  SetSizeRange({1.0f, 1.0f});
}

void VFXSnowPart::SetSizeRange(const math::Vec2& range) {
  // The bounds may come in either order. The floor of 0.3 also keeps the scale away from zero
  // where SpawnFlake divides by it.
  const float low = std::clamp(std::min(range.x, range.y), 0.3f, 1.0f);
  const float high = std::clamp(std::max(range.x, range.y), 0.3f, 1.0f);
  sizeRange = {low, high};
  // Half the mean size plus a half, so layers of small flakes are darker: a range of 0.4 to 0.8
  // has mean 0.6 and grey 0.8.
  grey = std::clamp(((high - low) * 0.5f + low) * 0.5f + 0.5f, 0.5f, 1.0f);
  const math::Vec4 c(grey, grey, grey, 1.0f);
  SetColourCurves(c, c, c);
}

void VFXSnowPart::Prefill() {
  for (int32_t i = 0; i < count; ++i) SpawnFlake(particles[static_cast<size_t>(i)], this, this);
  liveCount = count;
  firstFill = false;
}

void VFXSnowPart::SpawnFlake(CyclicParticle& p, CyclicFX* /*effect*/, void* user) {
  auto* layer = static_cast<VFXSnowPart*>(user);
  num::Random& random = num::Random::Global();
  // After the first fill, the sideways wind sets the odds of entering from the side: at 0.5 the
  // chance is 0.5 * 0.6 + 0.2 = 0.5. Otherwise the flake starts just above the top.
  const float wx = layer->wind ? layer->wind->output.x : 0.0f;
  const float scale = random.RangeFloat(layer->sizeRange.x, layer->sizeRange.y);
  p.scaleX = p.scaleY = scale;
  if (layer->firstFill) {
    p.x = random.RangeFloat(0.0f, 1.0f);
    p.y = random.RangeFloat(0.0f, 1.0f);
  } else if (std::fabs(wx) > 0.001f && random.RangeFloat(0.0f, 1.0f) < std::fabs(wx) * 0.6f + 0.2f) {
    // From the side the wind blows from.
    p.y = random.RangeFloat(0.0f, 1.0f);
    p.x = wx > 0.0f ? 0.0f : 1.0f;
  } else {
    p.x = random.RangeFloat(0.0f, 1.0f);
    p.y = -(layer->spriteSize.y * scale);
  }
  p.vy = layer->fallSpeed * scale;
  // Long enough to fall five view heights at the flake's own speed: fall speed 0.5 and scale 0.5
  // give 0.25 a second and a life of 20 seconds.
  p.animationSpan = 5.0f / (layer->fallSpeed * scale);
  p.spin = scale * 90.0f;
  if (random.Next() % 2 == 0) p.spin = -p.spin;
  p.birthTime = util::Timer::Instance().GetTotalTime();
  p.life.Start(p.animationSpan);
}

void VFXSnowPart::Update(float dt) {
  if (dt < 0.00001f) return;
  particleLife = fallSpeed > 0.0f ? 5.0f / fallSpeed : 5.0f;
  const math::Vec2 w = wind ? wind->output : math::Vec2();
  // Ten thousand flakes a frame: everything the loop reads stays in locals.
  const float halfW = spriteSize.x * 0.5f, halfH = spriteSize.y * 0.5f;
  const float minX = viewMin.x, maxX = viewMax.x, maxY = viewMax.y;
  const bool east = w.x > 0.0f, west = w.x < 0.0f;
  CyclicParticle* const flakes = particles.get();
  int32_t live = 0;
  for (int32_t i = 0; i < count; ++i) {
    CyclicParticle& p = flakes[i];
    if (p.life.remaining < 0.0f) continue;
    p.life.remaining -= dt;
    const float hw = halfW * p.scaleX, hh = halfH * p.scaleY;
    // The sides are tested only downwind, as a flake beyond the upwind side is still being carried
    // in. The top is not tested, because flakes start above it.
    if ((east && maxX < p.x - hw) || (west && minX > p.x + hw) || maxY < p.y - hh) [[unlikely]] {
      // A flake lives longer than its fall across the window: brought back,
      // it would keep a stopped snow falling for good.
      if (recycle) SpawnFlake(p, this, this);
      else p.life.remaining = -1.0f;
      continue;
    }
    ++live;
    p.x += dt * p.vx;
    p.y += dt * p.vy;
    p.x += dt * p.scaleX * w.x;
    p.y += dt * p.scaleY * w.y;
    p.angle += dt * p.spin;
  }
  liveCount = live;
}

// ------------------------------------------------------------------ the snow

int32_t BoundFlakeCount(int32_t asked, int32_t held, const std::string& where, const char* field) {
  int32_t count = asked;
  if (count > CyclicFX::kMaxCount) {
    LOG(MSG_BADDATA) << where << ": \"" << field << "\" " << asked << " is above " << CyclicFX::kMaxCount
                     << "; the layer holds " << CyclicFX::kMaxCount << " flakes";
    count = CyclicFX::kMaxCount;
  }
  // What the effect already holds is taken off its total. A result of 0 means no layer and must
  // not go on to AddLayer, which reads counts below 1 as the default count.
  const int32_t left = std::max(CyclicFX::kMaxEffectCount - std::max(held, 0), 0);
  if (count > left) {
    LOG(MSG_BADDATA) << where << ": the layers ask for more than " << CyclicFX::kMaxEffectCount
                     << " flakes together (\"" << field << "\"); "
                     << (left > 0 ? "the layer holds " + std::to_string(left) : std::string("the layer is left out"));
    count = left;
  }
  return count;
}

int32_t VFXSnow::GetFlakeCount() const {
  int32_t total = 0;
  for (const auto& layer : layers) total += layer->GetCount();
  return total;
}

VFXSnow::~VFXSnow() = default;

void VFXSnow::Update(float dt) {
  wind.Update(dt);
  for (const auto& layer : layers) {
    layer->recycle = emitting;
    layer->Update(dt);
    if (emitting) layer->Emit(dt);
  }
}

void VFXSnow::Render(const math::Vec2& view, float scale) {
  for (const auto& layer : layers) layer->Render(view, scale);
}

void VFXSnow::SetSpeed(float value) {
  // Flakes already falling keep the speed they were spawned with; only later ones take the new
  // value.
  speed = std::clamp(value, 0.0f, 1.0f);
  for (const auto& layer : layers) layer->fallSpeed = speed;
}

VFXSnowPart* VFXSnow::AddLayer(const std::string& imageName, int32_t flakeCount, const math::Vec2& sizeRange) {
  if (imageName.empty()) return nullptr;
  auto layer = std::make_unique<VFXSnowPart>(imageName, flakeCount < 1 ? defaultFlakeCount : flakeCount);
  layer->SetSizeRange(sizeRange);
  layer->wind = &wind;
  layer->fallSpeed = speed;
  VFXSnowPart* added = layer.get();
  layers.push_back(std::move(layer));
  // Prefill spawns flakes at once, so it comes after the size range, wind and speed are set. The
  // returned pointer stays owned by layers and is invalid once RemoveLayer drops that layer.
  if (prefill) added->Prefill();
  return added;
}

bool VFXSnow::IsFinished() const {
  if (emitting) return false;
  return std::all_of(layers.begin(), layers.end(), [](const auto& l) { return l->GetLiveCount() <= 0; });
}

void VFXSnow::RemoveLayer(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(layers.size())) return;
  layers.erase(layers.begin() + index);
}

}  // namespace vfx
