/*
 * Plays, edits and saves a particle effect made of groups, each with its own particle pool, source
 * shape and set of timelines. On each tick a group first steps its frame, and ApplyFrame copies
 * the timeline values of that frame into plain fields. Update then emits and moves the particles,
 * and SpawnParticle reads those same fields for every new particle before the source places it.
 * The effect owns its groups and a group owns its source, so deleting a group ends both. Reading
 * appends groups under the file's authoring size and then applies frame 0; an optional editor gets
 * input before the effect's own keys.
 */
#include "cutscene/particle_cutscene.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"

namespace cutscene {

namespace {

constexpr int32_t kPartKeyL = 76;
constexpr int32_t kPartKeyP = 80;
constexpr int32_t kPartKeyR = 82;

// Hashed once here for the lookups of every frame. Each text must match the name the group's
// constructor gives to AddTimeline, or the lookup finds nothing and the field silently keeps its
// old value.
const util::HashedName kPartPos("Pos");
const util::HashedName kPartTexture("Texture");
const util::HashedName kPartSize("Size");
const util::HashedName kPartLifespan("Lifespan");
const util::HashedName kPartColorStart("ColorStart");
const util::HashedName kPartColorMid("ColorMid");
const util::HashedName kPartColorEnd("ColorEnd");
const util::HashedName kPartPartSize("PartSize");
const util::HashedName kPartGravity("Gravity");
const util::HashedName kPartDirection("Direction");
const util::HashedName kPartInitialForce("InitialForce");
const util::HashedName kPartDirRandom("DirRandom");

float HeightOverWidth() { return util::ScreenMetrics::Instance().heightOverWidth; }

}  // namespace

// ---- Sources ----

void ParticleSource::Write(WriteLua& writer) {
  // "Type" is the name that Read hands to SetSource, so it has to be one the factory knows.
  writer.BeginTable("Source");
  writer.WriteString("Type", typeName);
  writer.EndTable(true);
}

// Picks a point by angle and radius. The cosine carries the height/width ratio because x and y are
// fractions of different lengths: with a ratio of 0.5625 and an area of (0.1, 0.1), the rim lies
// 0.05625 of the width to the side and 0.1 of the height up, the same number of pixels. The radius
// is drawn evenly, so points lie denser near the centre; with unit set they all lie on the rim.
void ParticleSourceSphere::Spawn(vfx::CyclicParticle& p, const math::Vec2& c, const math::Vec2& a) {
  num::Random& random = ParticleSystem::Random();
  const float t = random.RangeFloat(0.0f, 6.28f);
  const float k = std::cos(t) * HeightOverWidth();
  const float m = std::sin(t);
  const float r = unit ? 1.0f : random.RangeFloat(0.0f, 1.0f);
  p.x = c.x + a.x * k * r;
  p.y = c.y + a.y * m * r;
  // The velocity SpawnParticle has already set serves only as a size here; the direction becomes
  // the one from the centre to the new point, so the particle flies outwards.
  if (burst) {
    p.vx = k * std::fabs(p.vx);
    p.vy = m * std::fabs(p.vy);
  }
}

void ParticleSourceSphere::RenderDebug(const math::Vec2& v, float s, const math::Vec2& area) {
  if (!group || !group->owner) return;
  const math::Vec2 centre = (group->owner->origin + group->position - v) * s;
  // A circle of radius 1 stretched to the two radii.
  dd::DdMan::Instance().AddCircle2D(centre, 1.0f, 0xFFFF0000u, false, area * s);
}

// A round test whose radius is the length of the area vector: with an area of (0.3, 0.4), a point
// hits when it is nearer than 0.5 to the group's centre.
bool ParticleSourceSphere::HitTest(const math::Vec2& point) {
  if (!group || !group->owner) return false;
  const math::Vec2 d = point - (group->owner->origin + group->position);
  return d.Length() < group->areaSize.Length();
}

ParticleCutsceneFactory& ParticleCutsceneFactory::Instance() {
  static ParticleCutsceneFactory factory;
  return factory;
}

// These names are stored in cutscene files as the source's "Type"; renaming one makes the files
// that use it lose their source on reading.
ParticleCutsceneFactory::ParticleCutsceneFactory() {
  Register("sphere", [](ParticleCutsceneGroup* g) -> ParticleSource* { return new ParticleSourceSphere(g, false, false); });
  Register("unit_sphere",
           [](ParticleCutsceneGroup* g) -> ParticleSource* { return new ParticleSourceSphere(g, false, true); });
  Register("burst_sphere",
           [](ParticleCutsceneGroup* g) -> ParticleSource* { return new ParticleSourceSphere(g, true, false); });
}

// Answers null for an unknown name. A group copes with that: SpawnParticle returns at once, and
// drawing, picking and writing skip the source.
ParticleSource* ParticleCutsceneFactory::CreateSource(const std::string& name, ParticleCutsceneGroup* group) {
  ParticleSource* source = Instance().Create(name, group);
  if (!source) {
    LOG(MSG_ERROR) << "unable to create particle cutscene object " << name;
    return nullptr;
  }
  // Kept because Write saves this name, not the class.
  source->typeName = name;
  return source;
}

void ParticleCutsceneFactory::ListSourceTypes(std::vector<std::string>& names) {
  for (const auto* record : Instance()) names.push_back(record->name);
}

// ---- Groups ----

ParticleCutsceneGroup::ParticleCutsceneGroup(ParticleSystem* owner) : vfx::CyclicFX(0), owner(owner) {
  // The base starts with a pool of 0, so nothing is emitted until Read or SetLifespanAndRate sizes
  // it. The timelines made below exist for the group's whole life; Read and Write use Pos, Size
  // and Texture without a null check.
  spawnCallback = &SpawnParticle;
  source = ParticleCutsceneFactory::CreateSource("sphere", this);
  auto* pos = static_cast<TimelineVec2Key*>(timelines.AddTimeline("Pos", new TimelineVec2Key, 0xFFFFFF00u));
  timelines.AddTimeline("Texture", new TimelineStringKey, 0xFFFFFF00u);
  auto* size = static_cast<TimelineVec2Key*>(timelines.AddTimeline("Size", new TimelineVec2Key, 0xFFFF0000u));
  // Only positions and sizes follow the authoring screen; lives, particle
  // scales and gravity keep their authored values.
  pos->scalesWithScreen = true;
  size->scalesWithScreen = true;
  timelines.AddTimeline("Lifespan", new TimelineVec2Key, 0xFFFF00FFu);
  timelines.AddTimeline("ColorStart", new TimelineVec4Key, 0xFFFFFFFFu);
  timelines.AddTimeline("ColorMid", new TimelineVec4Key, 0xFFFFFFFFu);
  timelines.AddTimeline("ColorEnd", new TimelineVec4Key, 0xFFFFFFFFu);
  timelines.AddTimeline("PartSize", new TimelineVec2Key, 0xFFFF00FFu);
  timelines.AddTimeline("Gravity", new TimelineVec2Key, 0xFFFF64FFu);
  timelines.AddTimeline("Direction", new TimelineFloatKey, 0xFFFF00FFu);
  timelines.AddTimeline("InitialForce", new TimelineFloatKey, 0xFFFF8080u);
  timelines.AddTimeline("DirRandom", new TimelineFloatKey, 0xFF80F4FFu);
}

ParticleCutsceneGroup::~ParticleCutsceneGroup() { delete source; }

// Fills a slot from the group's current fields. The angle lies within directionRandomness either
// side of direction, and the speed within 20 percent of initialForce: 0.5 gives 0.4 to 0.6.
void ParticleCutsceneGroup::SpawnParticle(vfx::CyclicParticle& p, vfx::CyclicFX* effect, void* /*user*/) {
  auto* g = static_cast<ParticleCutsceneGroup*>(effect);
  if (!g->source) return;
  p.birthTime = util::Timer::Instance().GetTotalTime();
  p.scaleX = p.scaleY = g->particleSize.x;
  num::Random& random = ParticleSystem::Random();
  const float angle = g->direction + random.RangeFloat(-g->directionRandomness, g->directionRandomness);
  const float speed = random.RangeFloat(0.8f * g->initialForce, 1.2f * g->initialForce);
  const math::Vec2 velocity = math::AngleToVector(angle) * speed;
  p.vx = velocity.x;
  p.vy = velocity.y;
  num::Random& shared = num::Random::Global();
  const float life = shared.RangeFloat(g->lifespan.x, g->lifespan.y);
  p.animationSpan = life;
  p.life.start = life;
  p.life.remaining = life;
  if (g->rotating) {
    p.spin = shared.RangeFloat(g->spinRange[0], g->spinRange[1]);
  } else {
    p.angle = 0.0f;
    p.spin = 0.0f;
  }
  // Has to come after the velocity is set, since a burst source turns the speeds it finds in the
  // particle.
  g->source->Spawn(p, g->position, g->areaSize);
  if (g->squareSize) p.scaleX = p.scaleY;
}

void ParticleCutsceneGroup::Update(float dt) {
  if (!particles) return;
  // Taken again on every update, so the group follows when the effect's origin is moved.
  if (owner) offset = owner->origin;
  Emit(dt);
  sprite.Tick(dt);
  liveCount = 0;
  for (int32_t i = 0; i < count; ++i) {
    vfx::CyclicParticle& p = particles[static_cast<size_t>(i)];
    // A negative remaining life marks a slot as free. A particle whose life runs out in the Tick
    // below is still moved and counted this once, and skipped from the next update on.
    if (p.life.remaining < 0.0f) continue;
    p.life.Tick(dt);
    const float progress = p.life.GetProgress();
    // Velocity changes before position, so gravity already acts on this step's move.
    p.vx += dt * gravity.x;
    p.vy += dt * gravity.y;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.angle += p.spin * dt;
    // Goes from particleSize.x to particleSize.y over the life: (0.1, 0.3) at progress 0.5 gives
    // 0.2. It uses the group's present value, so a PartSize key also resizes particles already in
    // flight. With uniformSize they keep the size of their birth.
    if (!uniformSize) p.scaleX = p.scaleY = particleSize.x + (particleSize.y - particleSize.x) * progress;
    ++liveCount;
  }
}

// Stores the point relative to the effect's origin: origin (0.5, 0.5) and point (0.7, 0.5) give
// position (0.2, 0). If Pos has keys, the next ApplyFrame replaces it.
void ParticleCutsceneGroup::SetOffset(const math::Vec2& point) {
  position = owner ? point - owner->origin : point;
}

// Turns uneven tick lengths into whole frames and carries the rest over. At 30 frames a second, a
// dt of 0.08 steps two frames and keeps about 0.013; only the last frame reached is applied.
void ParticleCutsceneGroup::Tick(float dt) {
  frameAccumulator += dt;
  if (frameAccumulator > VFXEntry::kFrameTime) {
    do {
      ++currentFrame;
      frameAccumulator -= VFXEntry::kFrameTime;
    } while (frameAccumulator > VFXEntry::kFrameTime);
    ApplyFrame(currentFrame);
  }
  sprite.Tick(dt);
}

void ParticleCutsceneGroup::SetFrame(int32_t frame) {
  // Drops the partial frame, so the next step comes a full frame after the jump.
  frameAccumulator = 0.0f;
  ApplyFrame(frame);
}

// A getter leaves its field untouched when the timeline has no keys, so values from Read or set by
// hand survive there.
void ParticleCutsceneGroup::ApplyFrame(int32_t frame) {
  currentFrame = frame;
  timelines.GetVec2(kPartPos, frame, position);
  timelines.GetVec2(kPartSize, frame, areaSize);
  timelines.GetVec2(kPartLifespan, frame, lifespan);
  timelines.GetVec2(kPartPartSize, frame, particleSize);
  timelines.GetFloat(kPartDirection, frame, direction);
  timelines.GetFloat(kPartInitialForce, frame, initialForce);
  timelines.GetFloat(kPartDirRandom, frame, directionRandomness);
  timelines.GetVec2(kPartGravity, frame, gravity);
  std::string texture;
  // GetString answers true only on a key's own frame, so the image is set when it changes and not
  // on every frame.
  if (timelines.GetString(kPartTexture, frame, texture)) SetTexture(texture);
  // Unlike the fields above, the colours start from opaque white on each call, so a colour track
  // without keys means white.
  math::Vec4 start{1.0f, 1.0f, 1.0f, 1.0f}, middle = start, end = start;
  timelines.GetVec4(kPartColorStart, frame, start);
  timelines.GetVec4(kPartColorMid, frame, middle);
  timelines.GetVec4(kPartColorEnd, frame, end);
  SetColourCurves(start, middle, end);
}

// The old source is gone even when the new name is unknown; the group then has none and emits
// nothing visible of its own until another is set.
void ParticleCutsceneGroup::SetSource(const std::string& typeName) {
  delete source;
  source = ParticleCutsceneFactory::CreateSource(typeName, this);
}

void ParticleCutsceneGroup::SetTexture(const std::string& textureNameIn) {
  textureName = textureNameIn;
  SetImage(textureName);
}

// Throws away all living particles. A size of 0 leaves the pool null, which Update checks for, and
// nextSlot restarts because it could lie beyond a smaller pool.
void ParticleCutsceneGroup::ResizePool(int32_t n) {
  particles.reset();
  count = std::clamp(n, 0, kMaxCount);
  if (count > 0) particles = std::make_unique<vfx::CyclicParticle[]>(static_cast<size_t>(count));
  nextSlot = 0;
  liveCount = 0;
}

// Sizes the pool for the most particles alive at once, the longest life times the rate: a span of
// (2, 1) at rate 10 becomes (1, 2) and needs 20 slots. A rate that is zero or negative empties the
// pool.
void ParticleCutsceneGroup::SetLifespanAndRate(const math::Vec2& span, float rate) {
  lifespan = {std::min(span.x, span.y), std::max(span.x, span.y)};
  // Converted only once it fits: a huge rate would not fit an integer.
  const float wanted = lifespan.y * rate;
  ResizePool(wanted > 0.0f ? static_cast<int32_t>(std::min(wanted, static_cast<float>(kMaxCount))) : 0);
  particleLife = lifespan.y;
}

// Finds the path's centre and its two borders at a frame. The step to the next frame is turned a
// quarter, made length 1 and scaled by the size: moving right with size (0.2, 0.1) gives a side of
// (0, 0.1). Both timelines must exist and hold two-vectors; DrawDebug checks this first.
void ParticleCutsceneGroup::PathPoints(int32_t frame, math::Vec2& centre, math::Vec2& edge1, math::Vec2& edge2) {
  auto* pos = static_cast<TimelineVec2Key*>(timelines.FindTimeline(kPartPos));
  auto* size = static_cast<TimelineVec2Key*>(timelines.FindTimeline(kPartSize));
  centre = pos->GetValue(frame);
  math::Vec2 d = pos->GetValue(frame + 1) - centre;
  d = {-d.y, d.x};
  d.Normalize();
  const math::Vec2 z = size->GetValue(frame);
  const math::Vec2 side(d.x * z.x * HeightOverWidth(), d.y * z.y);
  edge1 = centre + side;
  edge2 = centre - side;
}

void ParticleCutsceneGroup::DrawDebug(const math::Vec2& v, float s, bool showSource) {
  if (showSource && source) source->RenderDebug(v, s, areaSize);
  dd::DdMan& dd = dd::DdMan::Instance();
  const math::Vec2 origin = owner ? owner->origin : math::Vec2{0.0f, 0.0f};
  const math::Vec2 at = (origin + position - v) * s;
  // The fan covers the same range of angles SpawnParticle draws from.
  dd.AddFan2D(at, initialForce * s, direction - directionRandomness, direction + directionRandomness, 0xFFFF0000u,
              0x28FFFFFFu);
  TimelineAbstractBase* pos = timelines.FindTimeline(kPartPos);
  TimelineAbstractBase* size = timelines.FindTimeline(kPartSize);
  if (!pos || !size || pos->type != TimelineAbstractBase::kVec2 || size->type != TimelineAbstractBase::kVec2) return;
  auto place = [&](const math::Vec2& p) { return (origin + p - v) * s; };
  // Joins frames 0 to 99; the first pass uses frame 0 for both ends, which avoids asking for frame
  // -1.
  for (int32_t i = 0; i < 100; ++i) {
    math::Vec2 c0, a0, b0, c1, a1, b1;
    PathPoints(i == 0 ? 0 : i - 1, c0, a0, b0);
    PathPoints(i, c1, a1, b1);
    dd.AddLine2D(place(c0), place(c1), 0xFF00FF00u);
    dd.AddLine2D(place(a0), place(a1), 0xFF009B00u);
    dd.AddLine2D(place(b0), place(b1), 0xFF009B00u);
  }
}

bool ParticleCutsceneGroup::Read(const script::LuaObject& table) {
  name = script::ReadString(table, "Name", "");
  int32_t maxCount = script::ReadInt(table, "MaxC", 100);
  lifespan = script::ReadVec2(table, "Lifespan", {0.5f, 1.0f});
  // One frame moves and draws every slot of every group: the file's counts
  // are held to what a frame can take.
  const std::string file = owner ? owner->path : std::string();
  if (maxCount > kMaxCount) {
    LOG(MSG_BADDATA) << "Particle cutscene " << file << ", group '" << name << "': \"MaxC\" " << maxCount
                     << " is above " << kMaxCount << "; the group holds " << kMaxCount << " particles";
    maxCount = kMaxCount;
  }
  // This group joins owner->groups only after Read returns, so the sum covers just the groups read
  // before it. Were the limit 1000 with 900 held, a group asking for 300 would get 100.
  int32_t held = 0;
  if (owner)
    for (const ParticleCutsceneGroup* g : owner->groups) held += g->GetCount();
  const int32_t left = std::max(kMaxEffectCount - held, 0);
  if (maxCount > left) {
    LOG(MSG_BADDATA) << "Particle cutscene " << file << ", group '" << name << "': its groups ask for more than "
                     << kMaxEffectCount << " particles together (\"MaxC\"); the group holds " << left;
    maxCount = left;
  }
  ResizePool(maxCount);
  uniformSize = script::ReadBool(table, "UniformSize", false);
  squareSize = script::ReadBool(table, "SquareSize", false);
  additive = script::ReadBool(table, "IsAdditive", false);
  rotating = script::ReadBool(table, "Rotating", true);
  timelines.Read(script::GetField(table, "Timeline"));
  const script::LuaObject sourceTable = script::GetField(table, "Source");
  // Without a Source table the constructor's sphere stays.
  if (sourceTable.IsTable()) {
    SetSource(script::ReadString(sourceTable, "Type", ""));
    if (source) source->Read(sourceTable);
  }
  std::string texture = textureName;
  // ApplyFrame(0) would set a texture only from a key exactly at frame 0. Here the track's value
  // at frame 0 is taken whatever GetString answers.
  if (!timelines.FindTimeline(kPartTexture)->IsEmpty()) timelines.GetString(kPartTexture, 0, texture);
  if (!timelines.FindTimeline(kPartSize)->IsEmpty()) timelines.GetVec2(kPartSize, 0, areaSize);
  SetTexture(texture);
  return true;
}

void ParticleCutsceneGroup::Write(WriteLua& writer) {
  writer.BeginTable("");
  writer.WriteString("Name", name);
  // The size after the limits, not the number the file asked for.
  writer.WriteInt("MaxC", count);
  writer.WriteVec2("Lifespan", lifespan);
  writer.WriteInt("UniformSize", uniformSize ? 1 : 0);
  writer.WriteInt("SquareSize", squareSize ? 1 : 0);
  writer.WriteInt("IsAdditive", additive ? 1 : 0);
  writer.WriteInt("Rotating", rotating ? 1 : 0);
  // Position, area and texture have no entry of their own in the table, so an empty track gets a
  // key at frame 0 to carry the value. Saving therefore changes the timelines in memory too.
  if (timelines.FindTimeline(kPartPos)->IsEmpty()) timelines.SetVec2(0, kPartPos, position);
  if (timelines.FindTimeline(kPartSize)->IsEmpty()) timelines.SetVec2(0, kPartSize, areaSize);
  if (timelines.FindTimeline(kPartTexture)->IsEmpty() && !textureName.empty())
    timelines.SetString(0, kPartTexture, textureName);
  writer.BeginTable("Timeline");
  timelines.Write(writer);
  writer.EndTable(true);
  if (source) source->Write(writer);
  writer.EndTable(true);
}

// ---- The effect ----

num::Random& ParticleSystem::Random() {
  // Seeded once, at the first call, so spawn angles and places differ from run to run.
  static num::Random random(static_cast<uint32_t>(std::time(nullptr)));
  return random;
}

ParticleSystem::ParticleSystem() {
  frameTime = kFrameTime;
  origin = {0.5f, 0.5f};
}

ParticleSystem::~ParticleSystem() {
  // The editor holds rows of the groups' timelines.
  editor_.reset();
  Clear();
}

bool ParticleSystem::Clear() {
  // Called while the groups still exist, so a listener can let go of its pointers before they are
  // deleted.
  if (onCleared) onCleared();
  for (ParticleCutsceneGroup* g : groups) delete g;
  groups.clear();
  time = 0.0f;
  looping = true;
  // After a clear the timelines stand still until paused is turned off or Tick is forced.
  paused = true;
  return true;
}

void ParticleSystem::Tick(float dt, bool force) {
  // Pausing or editing stops only the timelines. Update below runs regardless, so particles go on
  // being emitted and moved with the values of the frame last applied.
  if (force || (!IsEditing() && !paused)) {
    time += dt;
    for (ParticleCutsceneGroup* g : groups) g->Tick(dt);
  }
  for (ParticleCutsceneGroup* g : groups) g->Update(dt);
  if (editor_) editor_->Tick(dt);
}

void ParticleSystem::Render(const math::Vec2& newViewPos, float newViewScale) {
  viewPos = newViewPos;
  viewScale = newViewScale;
  for (ParticleCutsceneGroup* g : groups) g->Render(newViewPos, newViewScale);
  // Taken anew on each render, because keys can be added or moved after the file was read.
  int32_t last = 0;
  for (ParticleCutsceneGroup* g : groups) last = std::max(last, g->timelines.lastFrame);
  frameCount = last;
  if (editor_) editor_->Render(newViewPos, newViewScale);
}

void ParticleSystem::RenderDebug(const math::Vec2& v, float s) {
  for (ParticleCutsceneGroup* g : groups) g->DrawDebug(v, s, true);
}

// Adds to the groups already present, so a reload needs Clear first. Answers false, with nothing
// changed, when the global table is absent.
bool ParticleSystem::ReadData(script::LuaState* state) {
  const script::LuaObject root = script::GetGlobal(state, "ParticleCutscene");
  if (!root.IsTable()) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The default is the present screen, so a file that names no size is read without scaling.
  nativeWidth = static_cast<int32_t>(m.width);
  nativeHeight = static_cast<int32_t>(m.height);
  const script::LuaObject settings = script::GetField(root, "Settings");
  if (settings.IsTable()) {
    // authoredLooping keeps the file's choice, which ResetState restores after the L key has
    // changed looping.
    looping = authoredLooping = script::ReadBool(settings, "Looping", false);
    nativeWidth = script::ReadInt(settings, "NativeWidth", nativeWidth);
    nativeHeight = script::ReadInt(settings, "NativeHeight", nativeHeight);
  }
  // This file's own authoring size scales its positions and areas, whatever
  // file was read before.
  ReadMembersAtNativeSize(root, "Particles", nativeWidth, nativeHeight, this, groups);
  // The groups start from their first frame's settings (colours included),
  // not from the defaults until the first frame is applied.
  for (ParticleCutsceneGroup* g : groups) g->ApplyFrame(0);
  int32_t last = 0;
  for (ParticleCutsceneGroup* g : groups) last = std::max(last, g->timelines.lastFrame);
  frameCount = last;
  if (onReloaded) onReloaded();
  return true;
}

bool ParticleSystem::WriteData(WriteLua& writer) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  writer.BeginTable("ParticleCutscene");
  writer.BeginTable("Settings");
  writer.WriteInt("Looping", looping ? 1 : 0);
  // Writes the present screen size, not nativeWidth, because reading has already converted the
  // keys to it. An x of 0.5 authored at 1280 becomes 0.333 on a 1920 screen; saved with 1280 it
  // would be scaled a second time on the next read.
  writer.WriteUInt("NativeWidth", m.width);
  writer.WriteUInt("NativeHeight", m.height);
  writer.EndTable(true);
  writer.BeginTable("Particles");
  for (ParticleCutsceneGroup* g : groups) g->Write(writer);
  writer.EndTable(true);
  writer.EndTable(false);
  return true;
}

namespace {
ParticleSystem::EditorMaker gParticleEditorMaker = nullptr;
}  // namespace

void ParticleSystem::SetEditorMaker(EditorMaker maker) { gParticleEditorMaker = maker; }

// The editor comes from the maker given to SetEditorMaker; with none set, this only resets the
// time.
void ParticleSystem::ToggleEditor() {
  time = 0.0f;
  if (editor_) editor_.reset();
  else if (gParticleEditorMaker) editor_ = gParticleEditorMaker(*this);
}

void ParticleSystem::OnKeyRepeat(const int32_t* key) {
  if (key && editor_) editor_->OnKeyRepeat(*key);
}
void ParticleSystem::OnMouseDown(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseDown(button, point);
}
void ParticleSystem::OnMouseUp(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseUp(button, point);
}
void ParticleSystem::OnMouseRepeat(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseRepeat(button, point);
}
void ParticleSystem::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  if (editor_) editor_->OnMouseMove(from, to);
}
void ParticleSystem::OnMouseWheel(int32_t delta) {
  if (editor_) editor_->OnMouseWheel(delta);
}

void ParticleSystem::OnKeyDown(const int32_t* key) {
  if (!key) return;
  // A key the editor reports as handled goes no further, so it can use L, P or R for itself.
  if (editor_ && editor_->OnKeyDown(*key)) return;
  switch (*key) {
    case kPartKeyL:
      looping = !looping;
      break;
    case kPartKeyP:
      paused = !paused;
      break;
    case kPartKeyR:
      SetTime(0.0f);
      break;
    default:
      break;
  }
}

// Cuts the time down to a whole frame: 1.05 seconds at 30 a second is 31.5 and gives frame 31.
// Particles in flight are not removed.
void ParticleSystem::SetTime(float seconds) {
  time = seconds;
  const auto frame = static_cast<int32_t>(seconds / kFrameTime);
  for (ParticleCutsceneGroup* g : groups) g->SetFrame(frame);
}

void ParticleSystem::ResetState() {
  speed = 1.0f;
  looping = authoredLooping;
  canSkip = authoredCanSkip;
  skipRequested = false;
  prepared = false;
}

// Unlike SetTime(0), this leaves each group's partial frame in place.
void ParticleSystem::Rewind() {
  time = 0.0f;
  for (ParticleCutsceneGroup* g : groups) g->ApplyFrame(0);
}

void ParticleSystem::ApplyFrame(int32_t frame) {
  for (ParticleCutsceneGroup* g : groups) g->ApplyFrame(frame);
}

// Deletes the group, so the caller's pointer and any to its timelines are dead afterwards. A group
// not in the list is ignored. onCleared is not called here.
void ParticleSystem::RemoveGroup(ParticleCutsceneGroup* group) {
  auto it = std::find(groups.begin(), groups.end(), group);
  if (it == groups.end()) return;
  delete *it;
  groups.erase(it);
}

// Where groups overlap, the earliest in the list wins; a group without a source cannot be picked.
ParticleCutsceneGroup* ParticleSystem::FindGroupAt(const math::Vec2& point) const {
  for (ParticleCutsceneGroup* g : groups)
    if (g->source && g->source->HitTest(point)) return g;
  return nullptr;
}

}  // namespace cutscene
