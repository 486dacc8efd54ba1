#include "hom/fx/hom_effect_part.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"

namespace hom {

HOMEffectPart2D::HOMEffectPart2D(bool oneShot, bool point, bool trail)
    : oneShot_(oneShot), point_(point), trail_(trail) {}

HOMEffectPart2D::~HOMEffectPart2D() {
  if (!system_) return;
  if (pooled_ && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
  else delete system_;
  system_ = nullptr;
}

bool HOMEffectPart2D::IsUntimed() const { return oneShot_ || !record || record->duration < 0.0f; }

void HOMEffectPart2D::Start() {
  if (!record) {
    finished = true;
    return;
  }
  pooled_ = UsesPool();
  if (pooled_) {
    system_ = part2d::Part2DCache::Instance().Acquire(record->file);
  } else {
    auto own = std::make_unique<part2d::Part2DSystem>();
    if (own->Load(record->file)) system_ = own.release();
  }
  if (!system_) {
    LOG(MSG_WARNING) << "Unable to load part2d effect " << record->file << " !!!";
    finished = true;
    return;
  }
  const int32_t groups = system_->GetGroupCount();
  for (int32_t i = 0; i < groups && i < static_cast<int32_t>(record->items.size()); ++i)
    system_->GetGroup(i)->SetImage(record->items[static_cast<size_t>(i)]);
  if (oneShot_) {
    Burst();
  } else {
    if (record->duration > 0.0f) counter.Start(record->duration);
    ComputeLongestLife();
  }
  lastEmission_ = position;
  HOMEffect::Start();
}

void HOMEffectPart2D::Burst() {
  num::Random& random = num::Random::Global();
  for (int32_t g = 0; g < system_->GetGroupCount(); ++g) {
    part2d::Part2DGroup* group = system_->GetGroup(g);
    if (!group || group->isSecondary) continue;
    for (int32_t n = 0; n < group->GetCapacity(); ++n) {
      const math::Vec2 at = point_ ? position + target * 0.5f : random.RangeVec2(position, position + target);
      group->SpawnParticle(at);
    }
  }
}

void HOMEffectPart2D::ComputeLongestLife() {
  longestLife_ = 0.0f;
  if (!system_) return;
  for (int32_t g = 0; g < system_->GetGroupCount(); ++g)
    if (const part2d::Part2DGroup* group = system_->GetGroup(g))
      longestLife_ = std::max(longestLife_, std::max(group->lifespan.x, group->lifespan.y));
}

void HOMEffectPart2D::Spend() {
  if (finished || !system_ || !(oneShot_ || ending_)) return;
  if (system_->HasLiveParticles()) return;
  OnStop();
  finished = true;
}

void HOMEffectPart2D::Expire() {
  ending_ = true;
  counter.remaining = std::min(counter.remaining, longestLife_);
}

void HOMEffectPart2D::Kill() {
  if (system_)
    for (int32_t g = 0; g < system_->GetGroupCount(); ++g)
      if (part2d::Part2DGroup* group = system_->GetGroup(g)) group->KillAll();
  Expire();
}

void HOMEffectPart2D::OnStop() {
  if (system_ && system_->HasLiveParticles()) {
    HOMEffectFactory& manager = HOMEffectFactory::Instance();
    // Listed effects leave theirs over the popups' top pass, held ones
    // under the room's effects.
    manager.AdoptParticles(system_, manager.Contains(this) ? 2 : 0, pooled_, true);
    system_ = nullptr;
  }
  HOMEffect::OnStop();
}

bool HOMEffectPart2D::EmitAt(float dt, const math::Vec2& at, const math::Vec2& area) {
  return system_ && system_->Emit(dt, at, area, true);
}

void HOMEffectPart2D::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  const bool emits = !oneShot_ && !ending_ && (IsUntimed() || longestLife_ < counter.remaining);
  if (emits) {
    if (trail_) {
      const float r = num::Random::Global().RangeFloat(0.0f, 1.0f);
      const math::Vec2 at = lastEmission_ + (position - lastEmission_) * r + target * 0.5f;
      if (EmitAt(dt, at, math::Vec2())) lastEmission_ = position;
    } else if (point_) {
      EmitAt(dt, position + target * 0.5f, math::Vec2());
    } else {
      EmitAt(dt, position, target);
    }
  }
  system_->Update(dt);
  Spend();
}

void HOMEffectPart2D::Render(const math::Vec2& viewOffset, float scale) {
  // The record's offset moves the particles the way it moves a sprite.
  if (system_) system_->Render(viewOffset - offset, scale);
}

}  // namespace hom

namespace hom {

HOMEffectHint::HOMEffectHint(bool noLeave, bool oval, bool circular)
    : HOMEffectPart2D(false, true, false), noLeave_(noLeave), oval_(oval), circular_(circular) {}

void HOMEffectHint::Start() {
  HOMEffectPart2D::Start();
  if (noLeave_) radius_ = targetRadius_;
  const num::ParamSet params(parameters);
  speedFactor_ = params.GetFloat("SpeedFactor", 1.0f);
  radiusFactor_ = params.GetFloat("RadiusFactor", 1.0f);
  noLeave_ = params.HasFlag("DisableEnterLeave", noLeave_);
  minTargetRadius_ = params.GetFloat("MinTargetRadius", 0.09f);
  targetRadius_ = 0.6f * (circular_ ? std::min(target.x, target.y) : target.x);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float k = target.y * screen.heightOverWidth;
  if (target.x > k) targetRadius_ = std::max(targetRadius_, minTargetRadius_);
  else if (k > 0.0f) targetRadius_ = std::max(targetRadius_, target.x / k * minTargetRadius_);
  areaSize_ = target;
}

void HOMEffectHint::Kill() {
  noLeave_ = true;
  HOMEffectPart2D::Kill();
}

void HOMEffectHint::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !system_) return;
  system_->Update(dt);
  // An untimed hint told to stop ends with its last particle.
  Spend();
  if (finished) return;
  if (!ending_ && longestLife_ > counter.remaining) Expire();
  if (ending_) {
    if (noLeave_) return;
    radius_ += radiusFactor_ * dt;
  } else if (targetRadius_ < radius_) {
    radius_ -= radiusFactor_ * dt;
    if (radius_ <= targetRadius_) {
      radius_ = targetRadius_;
      if (!noLeave_) entering_ = false;
    }
  } else if (targetRadius_ > radius_) {
    radius_ = std::min(radius_ + radiusFactor_ * dt, targetRadius_);
  }
  const float spin = entering_ ? 4.0f : 2.5f;
  angle_ += speedFactor_ * dt * spin;
  wobble_ += speedFactor_ * dt * 3.0f;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  math::Vec2 v(std::sin(angle_), std::cos(angle_));
  float q = oval_ ? screen.widthOverHeight : 1.0f;
  if (!circular_ && areaSize_.x > 0.0f) q = (areaSize_.y / areaSize_.x) * screen.heightOverWidth * q;
  v.y *= q;
  v = v * (radius_ + 0.01f * std::sin(wobble_));
  const float turn = 1.047f;
  for (int i = 0; i < 6; ++i) {
    system_->Emit(dt, position + v + target * 0.5f, math::Vec2(), true);
    if (oval_ && q != 0.0f) {
      const float c = std::cos(turn);
      const float s = std::sin(turn);
      v = math::Vec2(c * v.x - s * v.y / q, q * s * v.x + c * v.y);
    } else {
      v.Rotate(60.0f);
    }
  }
}

}  // namespace hom

namespace hom {

void HOMEffectFuzzyPart2D::Start() {
  HOMEffectPart2D::Start();
  if (!system_) return;
  for (int32_t g = 0; g < system_->GetGroupCount(); ++g) {
    part2d::Part2DGroup* group = system_->GetGroup(g);
    if (!group) continue;
    group->fuzzyBirth = target * 0.5f;
    group->fuzzyLife = true;
  }
}

}  // namespace hom
