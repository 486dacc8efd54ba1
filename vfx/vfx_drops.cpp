/*
 * Runs one kind of drop: keys become a path, a rhythm and image and particle sources, Update
 * starts drops and moves them, and Render draws them. A pooled slot goes from free to falling to
 * splashing and back to free, and activeCount has to match the slots' active flags because
 * AcquireSlot relies on it. A starting drop copies the path into its slot, so a later path change
 * affects only drops started after it. Trailing particles live in one system shared by the drops,
 * while splash particles belong to each slot, cloned from a template when the slot is made.
 */
#include "vfx/vfx_drops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "ui/sprite_set.h"

namespace vfx {

namespace {

constexpr uint32_t kPathColour = 0xC800FF00u;
constexpr uint32_t kWiggleColour = 0x6400FF00u;

// A particle file made anew; none for an empty name or a file that does
// not load.
std::unique_ptr<part2d::Part2DSystem> LoadParticles(const std::string& file) {
  if (file.empty()) return nullptr;
  auto system = std::make_unique<part2d::Part2DSystem>();
  if (!system->Load(file)) return nullptr;
  return system;
}

// Advances an animation clock under the sprite's timing (its entry's frame
// count and rate, looping or held at the end); nothing without an entry.
void AdvanceUnderSprite(const ui::UISprite& sprite, float& time, float dt) {
  if (!sprite.instance) return;
  uint32_t loops = 0;
  sprite.instance->AdvanceTime(time, loops, dt, sprite.loop);
}

// The seconds a splash shows: its entry's animation length, 1 without one.
float SplashLength(const ui::UISprite& sprite) { return sprite.instance ? sprite.instance->GetLength() : 1.0f; }

// Zero or less gives 0 without drawing a random number; 0.1 gives an offset between -0.1 and 0.1.
float Wiggle(float half) { return half > 0.0f ? num::Random::Global().RangeFloat(-half, half) : 0.0f; }

}  // namespace

// Defined here, where Part2DSystem is a complete type: the header only declares it, and the slot's
// unique_ptr needs the full type to delete it.
DropSlot::DropSlot() = default;
DropSlot::~DropSlot() = default;

VFXDrops::VFXDrops() = default;
VFXDrops::~VFXDrops() = default;

// --- Keys -------------------------------------------------------------------------

void VFXDrops::Read(const script::LuaObject& table, const std::string& source) {
  const std::string newName = script::ReadString(table, "VFXName", kDefaultName);
  const std::string dropImage = script::ReadString(table, "DropSprite", "");
  const std::string splashImage = script::ReadString(table, "SplashSprite", "");
  const std::string dropPart = script::ReadString(table, "DropPart", "");
  const std::string splashPart = script::ReadString(table, "SplashPart", "");
  const math::Vec2 newFrom = script::ReadVec2(table, "From", {0.5f, 0.0f});
  const math::Vec2 newTo = script::ReadVec2(table, "To", {0.5f, 1.0f});
  const math::Vec2 zone = script::ReadVec2(table, "WiggleZone", {0.0f, 0.0f});
  const float newAcceleration = script::ReadFloat(table, "Acceleration", 1.0f);
  const float newPeriod = script::ReadFloat(table, "Frequency", 1.0f);
  const float newRandomDelay = script::ReadFloat(table, "RandomDelay", 0.0f);
  where = source;
  // Only a positive period below the minimum is reported: 0.005 is logged here and then raised to
  // 0.01 by SetPath. Zero or a negative value passes without a log line, and SetPath then keeps
  // the period already set.
  if (newPeriod > 0.0f && newPeriod < kMinPeriod) {
    char given[32];
    std::snprintf(given, sizeof(given), "%g", static_cast<double>(newPeriod));
    LOG(MSG_BADDATA) << (where.empty() ? "Drops " + newName : where) << ": \"Frequency\" " << given
                     << " is below 0.01 seconds; a drop starts at most every 0.01 seconds";
  }
  name = newName;
  SetSources(dropImage, splashImage, dropPart, splashPart);
  // The target goes first, then the source; both are Vec2, so the compiler would not notice them
  // swapped.
  SetPath(newTo, newFrom, newAcceleration, newPeriod);
  wiggle = zone;
  // A wait that is no number would hold every later drop back for good.
  randomDelay = std::isfinite(newRandomDelay) ? newRandomDelay : 0.0f;
}

void VFXDrops::Write(WriteLua& writer) {
  writer.WriteString("VFXName", name);
  if (dropSprite.HasImage()) writer.WriteString("DropSprite", dropSprite.GetImageName());
  if (splashSprite.HasImage()) writer.WriteString("SplashSprite", splashSprite.GetImageName());
  if (!dropParticlesName.empty()) writer.WriteString("DropPart", dropParticlesName);
  if (!splashParticlesName.empty()) writer.WriteString("SplashPart", splashParticlesName);
  writer.WriteVec2("From", from);
  writer.WriteVec2("To", to);
  writer.WriteFloat("Acceleration", acceleration);
  writer.WriteFloat("Frequency", period);
  // Left out when not above 0, since Read falls back to 0 for a missing key; the wiggle zone below
  // follows the same rule.
  if (randomDelay > 0.0f) writer.WriteFloat("RandomDelay", randomDelay);
  if (wiggle.x > 0.0f || wiggle.y > 0.0f) writer.WriteVec2("WiggleZone", wiggle);
}

void VFXDrops::SetSources(const std::string& dropImage, const std::string& splashImage,
                          const std::string& dropParticles, const std::string& splashParticles) {
  dropSprite.Load(dropImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  splashSprite.Load(splashImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (dropImage.empty()) dropSprite.LoadImage("");
  if (splashImage.empty()) splashSprite.LoadImage("");
  dropSize = splashSize = {0.0f, 0.0f};
  dropSprite.GetImageSize(dropSize, 1.0f);
  splashSprite.GetImageSize(splashSize, 1.0f);
  dropParticlesName = dropParticles;
  splashParticlesName = splashParticles;
  // The parameter hides the member of the same name, hence the explicit this.
  this->dropParticles = LoadParticles(dropParticles);
  // Has to be loaded before the pool is topped up below, because AcquireSlot clones this template
  // into each slot it makes.
  splashTemplate = LoadParticles(splashParticles);
  spawnTimer = 0.0f;
  currentDelay = 0.0f;
  while (pool.size() < kInitialSlots) AcquireSlot(false);
}

void VFXDrops::SetPath(const math::Vec2& newTo, const math::Vec2& newFrom, float newAcceleration, float newPeriod) {
  from = newFrom;
  to = newTo;
  if (newAcceleration > 0.0f) acceleration = newAcceleration;
  if (newPeriod > 0.0f) period = std::max(newPeriod, kMinPeriod);
  const math::Vec2 d = to - from;
  const float length = d.Length();
  // Source and target closer than 0.0001 give no usable direction, so straight down (+y) stands in
  // and the division by a tiny length is avoided.
  direction = length > 0.0001f ? d / length : math::Vec2(0.0f, 1.0f);
}

// Copies the settings, not the state: particles are loaded again from their file names, and the
// drops in flight and the log's source text stay behind.
void VFXDrops::CopyFrom(const VFXDrops& other) {
  name = other.name;
  SetSources(other.dropSprite.HasImage() ? other.dropSprite.GetImageName() : std::string(),
             other.splashSprite.HasImage() ? other.splashSprite.GetImageName() : std::string(),
             other.dropParticlesName, other.splashParticlesName);
  SetPath(other.to, other.from, other.acceleration, other.period);
  wiggle = other.wiggle;
  randomDelay = other.randomDelay;
}

// --- Pool -------------------------------------------------------------------------

size_t VFXDrops::AcquireSlot(bool activate) {
  // Fewer active drops than slots means a free one exists, so the search is skipped when the pool
  // is full. An inactive request always appends a slot, which is how SetSources fills the pool.
  if (activate && activeCount < static_cast<int32_t>(pool.size()))
    for (size_t i = 0; i < pool.size(); ++i)
      if (!pool[i]->active) {
        pool[i]->active = 1;
        ++activeCount;
        return i;
      }
  auto slot = std::make_unique<DropSlot>();
  if (splashTemplate) slot->particles.reset(splashTemplate->Clone());
  slot->active = activate ? 1 : 0;
  if (activate) ++activeCount;
  pool.push_back(std::move(slot));
  return pool.size() - 1;
}

void VFXDrops::ReleaseSlot(size_t index) {
  if (index >= pool.size()) return;
  DropSlot& slot = *pool[index];
  // Counted down only if the slot was active, so releasing it twice does not push the count too
  // low.
  if (slot.active) --activeCount;
  slot.active = 0;
  if (slot.particles) slot.particles->Reset();
}

void VFXDrops::DeactivateAll() {
  for (auto& slot : pool) slot->active = 0;
  activeCount = 0;
}

// --- Update -----------------------------------------------------------------------

void VFXDrops::Update(float dt) {
  spawnTimer += dt;
  if (period > 0.0f) {
    bool started = false;
    // A long frame starts several drops: with period 0.5, no delay and the timer at 1.2, two start
    // and 0.2 is left over.
    while (spawnTimer > currentDelay + period) {
      if (activeCount >= kMaxDrops) {
        // Every slot busy: the drops due wait, and the next starts as soon
        // as one is free.
        if (!fullLogged_) {
          LOG(MSG_BADDATA) << (where.empty() ? "Drops " + name : where) << ": more than " << kMaxDrops
                           << " drops would fall at once; the rest wait for a free slot";
          fullLogged_ = true;
        }
        // The backlog is dropped, not saved up. The timer sits exactly on the threshold, which the
        // strict comparison does not pass, so the next Update with a positive dt tries again.
        spawnTimer = currentDelay + period;
        break;
      }
      DropSlot& slot = *pool[AcquireSlot(true)];
      // One offset serves both ends, so the path is shifted but stays parallel and the shared
      // direction still holds.
      const math::Vec2 offset(Wiggle(wiggle.x), Wiggle(wiggle.y));
      slot.position = slot.start = from + offset;
      slot.target = to + offset;
      slot.direction = direction;
      slot.speed = 0.0f;
      slot.acceleration = acceleration;
      slot.animationTime = 0.0f;
      const float length = SplashLength(splashSprite);
      slot.splashTimer.start = slot.splashTimer.remaining = length;
      slot.splashing = 0;
      // Only the period is taken off, not the delay, so random delays do not add up. With period 1
      // and delays 0.4 then 0.1, drops start at 1.4 and 2.1, each measured from the steady beat.
      spawnTimer -= period;
      started = true;
    }
    if (started) currentDelay = randomDelay > 0.0f ? num::Random::Global().RangeFloat(0.0f, randomDelay) : 0.0f;
  }

  for (size_t i = 0; i < pool.size(); ++i) {
    DropSlot& slot = *pool[i];
    if (!slot.active) continue;
    if (slot.splashing) {
      if (slot.splashTimer.remaining >= 0.0f) slot.splashTimer.Tick(dt);
      if (slot.splashTimer.remaining >= 0.0f) AdvanceUnderSprite(splashSprite, slot.animationTime, dt);
      if (slot.particles) slot.particles->Update(dt);
      // The slot is freed only when both the splash time is over and its particles are gone.
      // Releasing does not erase it from the pool, so the loop's index stays valid.
      if (slot.splashTimer.remaining < 0.0f && (!slot.particles || !slot.particles->HasLiveParticles()))
        ReleaseSlot(i);
      continue;
    }
    AdvanceUnderSprite(dropSprite, slot.animationTime, dt);
    if (dropParticles) {
      math::Vec2 shown = dropSprite.size;
      // Emits over the image's rectangle centred on the drop, using the sprite size that Render
      // last set.
      dropParticles->Emit(dt, slot.position - shown * 0.5f, shown, true);
    }
    const math::Vec2 d0 = slot.target - slot.position;
    // Speed grows before the move: from rest with acceleration 1 and dt 0.1, the speed becomes 0.1
    // and the drop moves 0.01.
    slot.speed += dt * slot.acceleration;
    slot.position += slot.direction * (dt * slot.speed);
    const math::Vec2 d1 = slot.target - slot.position;
    // Landing shows as the distance growing: 0.01 short of the target, a step of 0.03 ends 0.02
    // past it, so the drop lands. A step of 0.015 ends only 0.005 past, and the next step lands
    // it. If source and target coincide, the first move already lands.
    if (d0.LengthSquared() < d1.LengthSquared()) {
      slot.animationTime = 0.0f;
      // Snapped back from the overshoot before the burst, which spawns its particles at this
      // position.
      slot.position = slot.target;
      slot.splashing = 1;
      if (slot.particles)
        for (int32_t g = 0; g < slot.particles->GetGroupCount(); ++g) {
          part2d::Part2DGroup* group = slot.particles->GetGroup(g);
          // One spawn for each place in the group's capacity, all at the moment of landing; later
          // frames only update them.
          for (int32_t n = 0; n < group->GetCapacity(); ++n) group->SpawnParticle(slot.position);
        }
    }
  }
  // Once, after the loop, because the system is shared: updating it for each drop would run it
  // faster the more drops there are.
  if (dropParticles) dropParticles->Update(dt);
}

// --- Drawing ----------------------------------------------------------------------

void VFXDrops::Render(const math::Vec2& origin, float scale) {
  // Scaled from the stored image size, not from the last result, so repeated calls do not
  // compound. Update's emission and GetBounds read these sizes too.
  dropSprite.size = dropSize * scale;
  splashSprite.size = splashSize * scale;
  if (dropParticles) dropParticles->Render(origin, scale);
  for (const auto& owned : pool) {
    DropSlot& slot = *owned;
    if (!slot.active) continue;
    if (!slot.splashing) {
      if (dropSprite.HasImage()) {
        // Centres the image on the drop: position 0.5, origin 0.1, scale 2 and a scaled size of
        // 0.1 give 0.8 - 0.05 = 0.75.
        const math::Vec2 p = (slot.position - origin) * scale - dropSprite.size * 0.5f;
        dropList_.push_back({p.x, p.y, slot.animationTime});
      }
      continue;
    }
    if (slot.particles) slot.particles->Render(origin, scale);
    if (slot.splashTimer.remaining >= 0.0f && splashSprite.HasImage()) {
      const math::Vec2 p = (slot.target - origin) * scale - splashSprite.size * 0.5f;
      splashList_.push_back({p.x, p.y, slot.animationTime});
    }
  }
  // Images are gathered in the loop and drawn here, one texture at a time, so they come after the
  // particles, with splashes over drops.
  DrawSpriteList(dropList_, dropSprite);
  DrawSpriteList(splashList_, splashSprite);
}

// A sprite with a plain image draws too, with its own texture rectangle: a
// drop kind made of plain pictures is as visible as one of sprite sets.
void VFXDrops::DrawSpriteList(std::vector<Entry>& list, ui::UISprite& sprite) {
  Graphics* g = Graphics::Instance();
  if (!g || list.empty() || !sprite.HasImage()) {
    // Emptied on this path too, or these entries would be drawn again in a later frame.
    list.clear();
    return;
  }
  ScreenVertex* vertices = GetScratchVertices();
  int32_t count = 0;
  auto flush = [&] {
    if (count == 0) return;
    if (sprite.additive) g->SetAdditiveBlending(true);
    sprite.BindTexture();
    g->DrawArray(vertices, count, Graphics::kTriangleList);
    if (sprite.additive) g->SetAdditiveBlending(false);
    count = 0;
  };
  for (const Entry& entry : list) {
    math::Vec2 uv1, uv2;
    if (sprite.instance) sprite.instance->GetFrameRectAt(entry.time, uv1, uv2);
    else sprite.GetUVRect(uv1, uv2);
    count += BuildOrientedScreenQuad(static_cast<int>(sprite.orientation), {entry.x, entry.y}, sprite.size, uv1, uv2,
                                     sprite.colour, vertices + count);
    // Keeps room for the six vertices of another quad: after 3333 quads the count is 19998, and
    // six more would pass 19999.
    if (count + 6 > kBatchVertices) flush();
  }
  flush();
  list.clear();
}

void VFXDrops::GetBounds(math::Vec2& minimum, math::Vec2& maximum) const {
  const math::Vec2 a = from - wiggle, b = to + wiggle;
  minimum = {std::min(a.x, b.x), std::min(a.y, b.y)};
  maximum = {std::max(a.x, b.x), std::max(a.y, b.y)};
  // Half the larger image on each axis, since drops and splashes are drawn centred on their
  // points.
  const math::Vec2 half(0.5f * std::max(dropSprite.size.x, splashSprite.size.x),
                        0.5f * std::max(dropSprite.size.y, splashSprite.size.y));
  minimum -= half;
  maximum += half;
}

void VFXDrops::DrawDebug(const math::Vec2& view) {
  dd::DdMan& dd = dd::DdMan::Instance();
  const float w = static_cast<float>(util::ScreenMetrics::Instance().width);
  // The radius shrinks with the screen width: at a width of 1000 it is 0.005.
  dd.AddCircle2D(from - view, 5.0f / w, kPathColour);
  dd.AddLine2D(from - view, to - view, kPathColour);
  if (wiggle.x > 0.0f || wiggle.y > 0.0f) {
    // The wiggle is a half extent, so each box spans twice its value around its end of the path.
    dd.AddBox2D(from - wiggle - view, from + wiggle - view, kWiggleColour);
    dd.AddBox2D(to - wiggle - view, to + wiggle - view, kWiggleColour);
  }
}

}  // namespace vfx
