/*
 * Holds one group of particles in a fixed array of slots and takes them through birth, movement,
 * death and drawing. Read or CopyFrom sets the group up, ending in a colour table and a slot array
 * that Update and Render rely on. Emit turns elapsed time into spawns; Update applies the forces,
 * moves and ages the particles and retires the dying ones, which may cause births here or in
 * another group of the owner. The live count must match the slots' alive flags, because the slot
 * search and the early exits in Update and Render trust it.
 */
#include "anim/part2d_group.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/random.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "ui/sprite_set.h"

namespace part2d {

namespace {

math::Vec4 Multiply(const math::Vec4& a, const math::Vec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

// Counter progress without the call: 1 - remaining / start clamped to 0..1,
// 1 for a start value not above 0.00001.
inline float LifeProgress(const math::Counter& life) {
  // For a life of 2 with 0.5 remaining the result is 0.75. A start value near zero counts as
  // finished and avoids the division.
  if (life.start <= 0.00001f) return 1.0f;
  const float t = 1.0f - life.remaining / life.start;
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

}  // namespace

float DropWholeIntervals(float time, float interval) {
  if (!(interval > 0.0f) || !(time > interval)) return time;
  // Gives what repeated subtraction would leave while time exceeds the interval: 0.8 at 0.25
  // leaves about 0.05. An exact multiple such as 0.75 leaves 0.25, not 0, because the callers'
  // strict comparison would stop there.
  const float left = std::fmod(time, interval);
  return left > 0.0f ? left : interval;
}

Particle::Particle() = default;

// The number comes from the owner's group count at construction, so a group made while the owner
// has two is called GROUP_3.
Part2DGroup::Part2DGroup(Part2DSystem* owner)
    : owner_(owner), name_("GROUP_" + std::to_string((owner ? owner->GetGroupCount() : 0) + 1)) {
  std::fill(std::begin(colourTable_), std::end(colourTable_), 0xFFFFFFFFu);
}

// Defined here, where the force and death rule classes are complete, as their owning pointers need
// for deletion.
Part2DGroup::~Part2DGroup() = default;

// Fills the group from its table, with a default for each missing field. Forces and colour keys
// are appended to those already present, so it is meant for a fresh group.
bool Part2DGroup::Read(const script::LuaObject& table, RescaleFn rescale, Part2DSystem* value) {
  using script::ReadBool;
  using script::ReadFloat;
  using script::ReadInt;
  using script::ReadVec2;
  const int32_t maxC = ReadInt(table, "MaxC", 100);
  additive = ReadBool(table, "Additive", false);
  lockRect = ReadBool(table, "LockRect", false);
  lockSize = ReadBool(table, "LockSize", false);
  renderDebug = ReadBool(table, "RenderDebug", false);
  fuzzyBirth = ReadVec2(table, "FuzzyBirth", {0.0f, 0.0f});
  sizeFromMin = ReadVec2(table, "SizeFromMin", {0.0f, 0.0f});
  sizeFromMax = ReadVec2(table, "SizeFromMax", {0.0f, 0.0f});
  sizeToMin = ReadVec2(table, "SizeToMin", {0.1f, 0.01f});
  sizeToMax = ReadVec2(table, "SizeToMax", {0.1f, 0.01f});
  lifespan = ReadVec2(table, "Lifespan", {0.4f, 1.0f});
  // Keeps x as the shorter and y as the longer life, the order that SpawnParticle counts on.
  if (lifespan.y < lifespan.x) std::swap(lifespan.x, lifespan.y);
  minSpeed = ReadVec2(table, "MinSpeed", {0.0f, 0.0f});
  maxSpeed = ReadVec2(table, "MaxSpeed", {0.1f, 0.01f});
  offset = ReadVec2(table, "Offset", {0.0f, 0.0f});
  if (rescale) {
    for (math::Vec2* size : {&sizeFromMin, &sizeFromMax, &sizeToMin, &sizeToMax, &minSpeed, &maxSpeed, &offset})
      rescale(nullptr, size, value);
  }
  minSpeedMag = ReadFloat(table, "MinSpeedMag", -1.0f);
  stretchSpeed = ReadFloat(table, "StretchSpeed", 0.0f);
  genRate = ReadFloat(table, "GenRate", 0.016666668f);
  isSecondary = ReadBool(table, "IsSecondary", false);
  fuzzyLife = ReadBool(table, "FuzzyLife", false);
  triggerIndex = ReadInt(table, "TriggerIndex", -1);
  // A tiny positive rate would make the catch-up loop in Emit run a huge number of times. Zero and
  // negative values stay as they are, since TickGeneration takes them as no generation.
  if (genRate > 0.0f && genRate < kMinGenRate) {
    char given[32];
    std::snprintf(given, sizeof(given), "%g", static_cast<double>(genRate));
    LOG(MSG_BADDATA) << "Particle file " << FileName() << ", " << name_ << ": \"GenRate\" " << given
                     << " is below 1e-06 seconds; the group generates at that rate";
    genRate = kMinGenRate;
  }
  // Only reports the value; SetCapacity at the end does the clamping.
  if (maxC > kMaxCapacity) {
    LOG(MSG_BADDATA) << "Particle file " << FileName() << ", " << name_ << ": \"MaxC\" " << maxC
                     << " is above " << kMaxCapacity << "; the group holds " << kMaxCapacity << " particles";
  } else if (maxC < 0) {
    LOG(MSG_BADDATA) << "Particle file " << FileName() << ", " << name_ << ": \"MaxC\" " << maxC
                     << " is below 0; the group holds no particles";
  }
  const std::string image = script::ReadString(table, "Image", "");
  if (!image.empty()) SetImage(image);

  const script::LuaObject forces = script::GetField(table, "Forces");
  if (forces.IsTable()) {
    const int n = forces.GetLength();
    for (int i = 1; i <= n; ++i) {
      P2DForce* force = ReadForce(forces[i]);
      // Only forces that accepted their table are rescaled. ReadForce has already removed a
      // refused one.
      if (force && rescale) force->RescalePoints(rescale, value);
    }
  }
  const script::LuaObject colours = script::GetField(table, "Color");
  if (colours.IsTable()) {
    const int n = colours.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject key = colours[i];
      if (key.IsTable()) colourKeys.push_back(script::LuaObjectToVec4(key, {1.0f, 1.0f, 1.0f, 1.0f}));
    }
  }
  deathRule_.reset(PartDie::Create(script::GetField(table, "PartDie"), owner_));
  // Needs the colour keys read above.
  BuildColorTable();
  SetCapacity(maxC);
  return true;
}

bool Part2DGroup::Write(WriteLua& w) const {
  w.WriteString("Image", imageName_);
  w.WriteInt("MaxC", capacity_);
  w.WriteInt("Additive", additive ? 1 : 0);
  w.WriteInt("LockRect", lockRect ? 1 : 0);
  w.WriteInt("LockSize", lockSize ? 1 : 0);
  w.WriteVec2("FuzzyBirth", fuzzyBirth);
  w.WriteVec2("SizeFromMin", sizeFromMin);
  w.WriteVec2("SizeFromMax", sizeFromMax);
  w.WriteVec2("SizeToMin", sizeToMin);
  w.WriteVec2("SizeToMax", sizeToMax);
  w.WriteVec2("Lifespan", lifespan);
  w.WriteVec2("MinSpeed", minSpeed);
  w.WriteVec2("MaxSpeed", maxSpeed);
  w.WriteVec2("Offset", offset);
  w.WriteFloat("StretchSpeed", stretchSpeed);
  w.WriteFloat("MinSpeedMag", minSpeedMag);
  w.WriteFloat("GenRate", genRate);
  w.WriteInt("IsSecondary", isSecondary ? 1 : 0);
  w.WriteInt("TriggerIndex", triggerIndex);
  if (fuzzyLife) w.WriteInt("FuzzyLife", 1);
  if (!colourKeys.empty()) {
    w.BeginTable("Color");
    for (const math::Vec4& c : colourKeys)
      w.PrintLine("{ %f, %f, %f, %f }, ", static_cast<double>(c.x), static_cast<double>(c.y),
                  static_cast<double>(c.z), static_cast<double>(c.w));
    w.EndTable(true);
  }
  if (deathRule_) {
    w.BeginTable("PartDie");
    w.WriteString("Type", deathRule_->GetTypeName());
    w.WriteInt("Group", deathRule_->GetGroup());
    // The reverse of the percentage kept by the rule: 25 is written as 0.25.
    w.WriteFloat("Probability", static_cast<float>(deathRule_->GetPercent() / 100.0));
    w.EndTable(true);
  }
  if (!forces_.empty()) {
    w.BeginTable("Forces");
    for (const auto& force : forces_) force->Write(w);
    w.EndTable(true);
  }
  return true;
}

// Copies the settings, not the live particles: the group ends up with empty slots of the same
// capacity. Like Read it appends colour keys and forces, so it expects a group that has none yet.
void Part2DGroup::CopyFrom(const Part2DGroup& source) {
  const int32_t capacity = source.capacity_;
  additive = source.additive;
  lockRect = source.lockRect;
  lockSize = source.lockSize;
  fuzzyBirth = source.fuzzyBirth;
  sizeFromMin = source.sizeFromMin;
  sizeFromMax = source.sizeFromMax;
  sizeToMin = source.sizeToMin;
  sizeToMax = source.sizeToMax;
  lifespan = source.lifespan;
  minSpeed = source.minSpeed;
  maxSpeed = source.maxSpeed;
  minSpeedMag = source.minSpeedMag;
  stretchSpeed = source.stretchSpeed;
  genRate = source.genRate;
  isSecondary = source.isSecondary;
  fuzzyLife = source.fuzzyLife;
  triggerIndex = source.triggerIndex;
  offset = source.offset;
  SetImage(source.imageName_);
  colourKeys.insert(colourKeys.end(), source.colourKeys.begin(), source.colourKeys.end());
  // The rule is cloned for this group's owner, so its births land in the new system and not in the
  // source's.
  deathRule_.reset(source.deathRule_ ? source.deathRule_->CloneFor(owner_) : nullptr);
  BuildColorTable();
  SetCapacity(capacity);
  for (const auto& force : source.forces_) forces_.emplace_back(force->Clone());
}

// Replaces the slot array, which drops the live particles without death rules and leaves earlier
// Particle pointers dangling. A capacity of 0 leaves no array, and Emit, Update and Render test
// for that.
void Part2DGroup::SetCapacity(int32_t capacity) {
  capacity = std::clamp(capacity, 0, kMaxCapacity);
  capacity_ = capacity;
  particles_.reset();
  if (capacity > 0) particles_ = std::make_unique<Particle[]>(static_cast<size_t>(capacity));
  liveCount_ = 0;
  searchIndex_ = 0;
}

void Part2DGroup::SetImage(const std::string& imageName) {
  if (imageName.empty()) return;
  imageName_ = imageName;
  sprite_.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

// Bakes the colour keys, multiplied by the owner's tint, into a table that Render indexes by life
// progress. A change of tint or keys shows only after another call.
void Part2DGroup::BuildColorTable() {
  const math::Vec4 tint = owner_ ? owner_->GetColor() : math::Vec4(1.0f, 1.0f, 1.0f, 1.0f);
  const size_t n = colourKeys.size();
  if (n == 0) {
    std::fill(std::begin(colourTable_), std::end(colourTable_), math::PackColor(tint));
    return;
  }
  // Every key gets an equal share of the table, blending towards the next key; the last key has no
  // successor and stays constant. With two keys the blend is over halfway through the table. More
  // keys than entries make the share 0, and the table is filled with the last key alone.
  const int32_t segment = kColourTableSize / static_cast<int32_t>(std::min<size_t>(n, 0x7FFFFFFF));
  for (size_t i = 0; segment > 0 && i < n; ++i) {
    const math::Vec4 c0 = Multiply(colourKeys[i], tint);
    const math::Vec4 c1 = i + 1 < n ? Multiply(colourKeys[i + 1], tint) : c0;
    for (int32_t j = 0; j < segment; ++j) {
      const float f = static_cast<float>(j) / static_cast<float>(segment);
      colourTable_[static_cast<int32_t>(i) * segment + j] = math::PackColor(c0 + (c1 - c0) * f);
    }
  }
  const uint32_t last = math::PackColor(Multiply(colourKeys.back(), tint));
  // Fills what the division left over: in a table of 256 entries, 3 keys take 85 each and leave
  // one.
  for (size_t e = static_cast<size_t>(segment) * n; e < kColourTableSize; ++e) colourTable_[e] = last;
}

bool Part2DGroup::TickGeneration(float dt) {
  if (genRate <= 0.0f) return false;
  genTime += dt;
  if (genTime > genRate) {
    // Takes off one interval and keeps the rest for the next call. Emit passes dt the first time
    // and 0 afterwards, so the same time is not added twice: 0.35 at a rate of 0.1 gives three
    // births.
    genTime -= genRate;
    return true;
  }
  return false;
}

// Returns true when an interval came due, even if the group was full and nothing was born. Without
// several there is at most one birth per call, and the surplus time stays in genTime. No time
// builds up while the sprite or the slots are missing.
bool Part2DGroup::Emit(const math::Vec2& point, float dt, const math::Vec2& area, bool several) {
  if (!HasSprite() || !particles_) return false;
  if (!TickGeneration(dt)) return false;
  do {
    if (!SpawnParticle(num::Random::Global().RangeVec2(point, point + area))) {
      // Full: nothing dies before the next update, so every birth still due
      // would fail the same way.
      if (several) genTime = DropWholeIntervals(genTime, genRate);
      break;
    }
  } while (several && TickGeneration(0.0f));
  return true;
}

Particle* Part2DGroup::FindFreeSlot() {
  if (liveCount_ >= capacity_ || !particles_) return nullptr;
  // Searches from the slot found last time to the end, then wraps to the start, so a run of births
  // does not rescan the occupied front. The slot is not reserved: the caller has to set alive and
  // raise the live count.
  for (int32_t i = searchIndex_; i < capacity_; ++i)
    if (!particles_[i].alive) {
      searchIndex_ = i;
      return &particles_[i];
    }
  for (int32_t i = 0; i < searchIndex_; ++i)
    if (!particles_[i].alive) {
      searchIndex_ = i;
      return &particles_[i];
    }
  return nullptr;
}

math::Vec2 Part2DGroup::RandomVelocity() const {
  math::Vec2 v = num::Random::Global().RangeVec2(minSpeed, maxSpeed);
  if (owner_ && owner_->mirrored) v.x = -v.x;
  return v;
}

void Part2DGroup::SetVelocity(Particle& particle, const math::Vec2& velocity) const {
  particle.direction = velocity;
  const float length = velocity.Length();
  particle.speed = length;
  if (minSpeedMag > 0.0f) particle.speed = std::max(particle.speed, minSpeedMag);
  // A velocity this small has no reliable direction, so the particle gets a fixed one, (0.6, 0.8)
  // once normalised. With a positive minSpeedMag it also moves that way.
  if (length <= 0.001f) particle.direction = {1.0f, 1.3333334f};
  particle.direction.Normalize();
}

Particle* Part2DGroup::SpawnParticle(const math::Vec2& position) {
  Particle* p = FindFreeSlot();
  if (!p) return nullptr;
  num::Random& random = num::Random::Global();
  const math::Vec2 at = position;  // the caller's point may be this slot's own
  const math::Vec2 jitter = random.RangeVec2(-fuzzyBirth, fuzzyBirth);
  p->position = at + offset + jitter;
  p->size = random.RangeVec2(sizeFromMin, sizeFromMax);
  if (lockSize) {
    p->sizeChange = {0.0f, 0.0f};
  } else {
    // Stored as a difference so that Render can use size + change * progress: from 0.1 to 0.3 the
    // change is 0.2, and the size halfway through life is 0.2.
    p->sizeChange = random.RangeVec2(sizeToMin, sizeToMax) - p->size;
  }
  p->AnimTime = 0.0f;
  p->alive = true;
  p->dying = false;
  float life;
  if (fuzzyLife && fuzzyBirth.LengthSquared() > 0.0f) {
    // The further from the birth centre, the shorter the life: y at the centre, x at a corner of
    // the birth box. With a lifespan of 1 to 3 and a jitter half as long as fuzzyBirth, the life
    // is 3 + 0.5 * (1 - 3) = 2.
    life = lifespan.y + (jitter.Length() / fuzzyBirth.Length()) * (lifespan.x - lifespan.y);
  } else {
    life = random.RangeFloat(lifespan.x, lifespan.y);
  }
  p->life.start = life;
  p->life.remaining = life;
  SetVelocity(*p, RandomVelocity());
  if (lockRect) {
    p->size.y = p->size.x;
    p->sizeChange.y = p->sizeChange.x;
  }
  ++liveCount_;
  // Called when the particle is fully set up and counted. SpawnWithVelocity replaces direction and
  // speed only after this, so the callback sees the random velocity there.
  if (spawnCallback_) spawnCallback_(p, spawnUser_);
  return p;
}

Particle* Part2DGroup::SpawnWithVelocity(const math::Vec2& position, const math::Vec2& velocity) {
  // Copied because the reference may point into a slot that the spawn overwrites.
  const math::Vec2 v = velocity;
  Particle* p = SpawnParticle(position);
  if (!p) return nullptr;
  math::Vec2 d = v;
  if (owner_ && owner_->mirrored) d.x = -d.x;
  const float speed = d.Length();
  // A zero velocity still needs a direction that can be normalised; the speed stays 0 and
  // minSpeedMag is not applied.
  if (!(speed > 0.0f)) d = {1.0f, 1.0f};
  d.Normalize();
  p->direction = d;
  p->speed = speed;
  return p;
}

// Empties the group without running death rules or triggers; the slot array is kept for reuse.
void Part2DGroup::KillAll() {
  for (int32_t i = 0; i < capacity_; ++i) particles_[i].alive = false;
  liveCount_ = 0;
  searchIndex_ = 0;
}

bool Part2DGroup::Update(float dt) {
  if (liveCount_ == 0 || !HasSprite() || !particles_) return false;
  // Runs before the death pass so that particles a force marks as dying are retired in this same
  // update.
  for (const auto& force : forces_) force->Apply(owner_->position, particles_.get(), capacity_, dt);
  const ui::SpriteInstance* animation = sprite_.instance;
  Part2DGroup* trigger = nullptr;
  if (triggerIndex >= 0 && owner_) {
    trigger = owner_->GetGroup(triggerIndex);
    // A group that names itself as its trigger is treated as having none.
    if (trigger == this) trigger = nullptr;
  }
  Particle* particles = particles_.get();
  for (int32_t i = 0; i < capacity_; ++i) {
    Particle& p = particles[i];
    if (!p.alive) continue;
    p.life.remaining -= dt;
    if (p.life.remaining < 0.0f) p.dying = true;
    // Dying particles take this last step too, so their position of death includes it.
    p.position += p.direction * p.speed * dt;
    if (animation) {
      int32_t wraps = 0;
      math::Vec2 a, b;
      animation->GetFrameRect(p.AnimTime, wraps, dt, true, a, b);
    }
    if (!p.dying) continue;
    // The slot is freed and the count lowered before the death rule runs, so a full group can
    // still take a rebirth. A particle born into a later slot of this group is aged and moved in
    // the same pass.
    p.alive = false;
    --liveCount_;
    if (!deathRule_ && !trigger) continue;
    // A rebirth into this group may take this very slot.
    Particle dead;
    dead.position = p.position;
    dead.direction = p.direction;
    dead.speed = p.speed;
    if (deathRule_) deathRule_->OnDeath(dead);
    if (trigger) trigger->SpawnWithVelocity(dead.position, dead.direction);
  }
  return true;
}

bool Part2DGroup::Render(const math::Vec2& viewOrigin, float scale) {
  if (liveCount_ == 0 || !HasSprite() || !particles_) return false;
  Graphics* g = Graphics::Instance();
  if (!g) return false;
  if (renderDebug) DrawDebug(viewOrigin, scale);
  if (additive) g->SetAdditiveBlending(true);
  const ui::SpriteInstance* animation = sprite_.instance;
  const bool mirrored = owner_ && owner_->mirrored;
  ScreenVertex* vertices = GetScratchVertices();
  int32_t count = 0;
  const Particle* particles = particles_.get();
  for (int32_t i = 0; i < capacity_; ++i) {
    const Particle& p = particles[i];
    if (!p.alive) continue;
    const float t = LifeProgress(p.life);
    const math::Vec2 current = p.size + p.sizeChange * t;
    const float width = current.x * scale;
    const float length = current.y * scale + stretchSpeed * p.speed;
    const math::Vec2 centre = (p.position - viewOrigin) * scale;
    // The quad runs along the direction of motion, with half its length on either side of the
    // particle's position.
    const math::Vec2 half = p.direction * length / 2.0f;
    int32_t entry = static_cast<int32_t>(t * 256.0f);
    // Progress 0.75 gives entry 192; progress 1 gives 256, one too many, and is held at 255.
    entry = entry < 0 ? 0 : (entry > 255 ? 255 : entry);
    const uint32_t colour = colourTable_[entry];
    math::Vec2 a(0.01f, 0.01f), b(0.99f, 0.99f);
    if (animation) animation->GetFrameRectAt(p.AnimTime, a, b);
    // Swapping the left and right texture edges mirrors the picture, to go with the mirrored
    // velocities.
    if (mirrored) std::swap(a.x, b.x);
    count += BuildSegmentQuad(a, vertices + count, b, centre - half, centre + half, width * 0.5f, colour);
    // Draws early when another six vertices, the two triangles of a quad, might not fit the
    // scratch buffer. What remains is drawn after the loop.
    if (count + 6 >= kBatchVertexLimit) {
      sprite_.BindTexture();
      g->DrawArray(vertices, count, Graphics::kTriangleList);
      count = 0;
    }
  }
  if (count > 0) {
    sprite_.BindTexture();
    g->DrawArray(vertices, count, Graphics::kTriangleList);
  }
  // The early returns come before additive blending is switched on, so it is not left on for later
  // drawing.
  if (additive) g->SetAdditiveBlending(false);
  return true;
}

bool Part2DGroup::DrawDebug(const math::Vec2& viewOrigin, float scale) {
  if (!owner_ || liveCount_ == 0) return false;
  const math::Vec2 origin = owner_->position + offset - viewOrigin;
  for (const auto& force : forces_) force->DrawDebug(origin * scale);
  dd::DdMan::Instance().AddBox2D((origin - fuzzyBirth) * scale, (origin + fuzzyBirth) * scale, 0xFFFF0000u);
  return true;
}

P2DForce* Part2DGroup::ReadForce(const script::LuaObject& table) {
  if (!table.IsTable()) return nullptr;
  const std::string type = script::ReadString(table, "Type", "Linear");
  P2DForce* force = P2DForce::Create(*this, type);
  if (!force) return nullptr;
  if (!force->Read(table)) {
    // Create has already added the force to the group, so a refused one must be taken out, which
    // also destroys it.
    RemoveForce(force);
    return nullptr;
  }
  return force;
}

void Part2DGroup::RemoveForce(P2DForce* force) {
  for (auto it = forces_.begin(); it != forces_.end(); ++it)
    if (it->get() == force) {
      forces_.erase(it);
      return;
    }
}

const std::string& Part2DGroup::FileName() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kNone = "(none)";
  return owner_ ? owner_->GetName() : kNone;
}

void Part2DGroup::SetDeathRule(std::unique_ptr<PartDie> rule) { deathRule_ = std::move(rule); }

void Part2DGroup::AddForce(std::unique_ptr<P2DForce> force) {
  // Null is dropped here, so the loops over the forces can call each one without a test.
  if (force) forces_.push_back(std::move(force));
}

}  // namespace part2d
