/*
 * Runs a particle effect by passing each call to the groups it owns, in list order. Groups marked
 * secondary are updated and drawn like the others, but Emit and the spawn calls pass them by
 * unless SpawnInRect is told to include them. Loading runs the script first, then takes the source
 * size from its globals, then builds the groups, whose coordinates are adapted through
 * RescaleCallback using that size. From then on the held values belong to the current screen,
 * which is why saving records the screen's size as the source.
 */
#include "anim/part2d_system.h"

#include <cmath>

#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"

namespace part2d {

namespace {

int32_t VirtualWidth() { return static_cast<int32_t>(util::ScreenMetrics::Instance().width); }
int32_t VirtualHeight() { return static_cast<int32_t>(util::ScreenMetrics::Instance().height); }

}  // namespace

Part2DSystem::Part2DSystem() : sourceWidth_(VirtualWidth()), sourceHeight_(VirtualHeight()) {}

Part2DSystem::~Part2DSystem() = default;

// The name is stored before the tables are read because the messages in ReadTables quote it. A
// script that runs but defines no group still counts as loaded.
bool Part2DSystem::Load(const std::string& path) {
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "\t Error loading Particle system object " << path;
    script::CloseLuaState(state);
    return false;
  }
  name_ = path;
  ReadTables(state);
  script::CloseLuaState(state);
  return true;
}

bool Part2DSystem::ReadTables(script::LuaState* state) {
  const int32_t w = VirtualWidth(), h = VirtualHeight();
  sourceWidth_ = w;
  sourceHeight_ = h;
  const script::LuaObject system = script::GetGlobal(state, "System");
  if (system.IsTable()) {
    sourceWidth_ = script::ReadInt(system, "SrcWidth", w);
    sourceHeight_ = script::ReadInt(system, "SrcHeight", h);
    // One bad dimension discards both, so a width from the file is never paired with a height from
    // the screen.
    if (sourceWidth_ <= 0 || sourceHeight_ <= 0) {
      sourceWidth_ = w;
      sourceHeight_ = h;
    }
  }
  const RescaleFn rescale = (sourceWidth_ != w || sourceHeight_ != h) ? &Part2DSystem::RescaleCallback : nullptr;
  const script::LuaObject parts = script::GetGlobal(state, "Part2D");
  if (parts.IsTable()) {
    const int count = parts.CountEntries();
    // Particle slots still available to this file's groups, handed out in file order. With 8192 in
    // total, groups asking for 4096, 3000 and 2000 get 4096, 3000 and 1096; a later group is cut
    // to 0 but still joins the list.
    int32_t left = kMaxFileParticles;
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = parts[i];
      if (!entry.IsTable()) continue;
      // Groups held before this call count towards the limit too.
      if (GetGroupCount() >= kMaxFileGroups) {
        LOG(MSG_BADDATA) << "Particle file " << name_ << " has more than " << kMaxFileGroups
                         << " groups; the rest are left out";
        break;
      }
      auto group = std::make_unique<Part2DGroup>(this);
      group->Read(entry, rescale, this);
      if (group->GetCapacity() > left) {
        LOG(MSG_BADDATA) << "Particle file " << name_ << ", " << group->GetName() << ": its groups ask for more than "
                         << kMaxFileParticles << " particles together; the group holds " << left;
        group->SetCapacity(left);
      }
      if (group->GetCapacity() > 0) left -= group->GetCapacity();
      groups_.push_back(std::move(group));
    }
  }
  return !groups_.empty();
}

bool Part2DSystem::Save(const std::string& path) {
  name_ = path;
  WriteLua writer;
  if (!writer.Open(path)) return false;
  WriteTables(writer);
  writer.Close();
  return true;
}

bool Part2DSystem::WriteTables(WriteLua& writer) {
  // The values held are already adapted to the current screen.
  sourceWidth_ = VirtualWidth();
  sourceHeight_ = VirtualHeight();
  writer.BeginTable("Part2D");
  for (const auto& group : groups_) {
    writer.BeginTable("");
    group->Write(writer);
    writer.EndTable(true);
  }
  writer.EndTable(false);
  // System may follow Part2D in the file, since ReadTables looks up both globals only after the
  // whole script has run.
  writer.BeginTable("System");
  writer.WriteUInt("SrcWidth", static_cast<uint32_t>(sourceWidth_));
  writer.WriteUInt("SrcHeight", static_cast<uint32_t>(sourceHeight_));
  writer.EndTable(false);
  return true;
}

// The result tells whether at least one group generated something; the loop does not stop at the
// first success, so every primary group gets its time step.
bool Part2DSystem::Emit(float dt, const math::Vec2& point, const math::Vec2& area, bool several) {
  bool generated = false;
  for (const auto& group : groups_)
    if (!group->isSecondary && group->Emit(point, dt, area, several)) generated = true;
  return generated;
}

bool Part2DSystem::Update(float dt) {
  if (groups_.empty()) return false;
  for (const auto& group : groups_) group->Update(dt);
  return true;
}

bool Part2DSystem::Render(const math::Vec2& viewOrigin, float scale) {
  for (const auto& group : groups_) group->Render(viewOrigin, scale);
  return true;
}

void Part2DSystem::Reset() {
  for (const auto& group : groups_) group->KillAll();
}

void Part2DSystem::SpawnOne(const math::Vec2& at) {
  for (const auto& group : groups_)
    if (!group->isSecondary) group->SpawnParticle(at);
}

// The count is per primary group: 10 with three such groups makes 30 spawn calls. Zero or less
// does nothing.
void Part2DSystem::SpawnMany(int32_t count, const math::Vec2& at) {
  for (int32_t i = 0; i < count; ++i) SpawnOne(at);
}

// Each group draws its own random point, so one call scatters the groups along the line.
void Part2DSystem::SpawnAlongLine(const math::Vec2& from, const math::Vec2& to) {
  for (const auto& group : groups_) {
    if (group->isSecondary) continue;
    const float t = num::Random::Global().RangeFloat(0.0f, 1.0f);
    group->SpawnParticle(from + (to - from) * t);
  }
}

void Part2DSystem::SpawnInRect(const math::Vec2& corner1, const math::Vec2& corner2, bool includeSecondary) {
  for (const auto& group : groups_) {
    if (group->isSecondary && !includeSecondary) continue;
    // Attempts follow the capacity, not the free slots: a group of 100 with 60 alive is still
    // asked 100 times.
    const int32_t attempts = group->GetCapacity();
    for (int32_t i = 0; i < attempts; ++i) group->SpawnParticle(num::Random::Global().RangeVec2(corner1, corner2));
  }
}

// Reaches only the groups present now; one added later by AddGroup starts without a callback.
void Part2DSystem::SetSpawnCallback(SpawnCallback callback, void* user) {
  for (const auto& group : groups_) group->SetSpawnCallback(callback, user);
}

void Part2DSystem::SetColor(const math::Vec4& tint) {
  // Stored before the rebuild because BuildColorTable takes no tint argument.
  colour_ = tint;
  for (const auto& group : groups_) group->BuildColorTable();
}

// Gives the largest capacity, or else the smallest above zero: 100, 0 and 40 yield 100 or 40.
// Without groups it is 0.
int32_t Part2DSystem::GetCapacity(bool largest) const {
  int32_t result = 0;
  for (const auto& group : groups_) {
    const int32_t c = group->GetCapacity();
    if (largest) {
      if (c >= result) result = c;
    } else if (c > 0 && (result < 1 || result >= c)) {
      result = c;
    }
  }
  return result;
}

Part2DGroup* Part2DSystem::GetGroup(int32_t index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  return groups_[static_cast<size_t>(index)].get();
}

bool Part2DSystem::HasLiveParticles() const {
  for (const auto& group : groups_)
    if (group->GetLiveCount() > 0) return true;
  return false;
}

Part2DGroup* Part2DSystem::AddGroup() {
  groups_.push_back(std::make_unique<Part2DGroup>(this));
  if (GetGroupCount() > kGroupWarning)
    LOG(MSG_ERROR) << "You're creating a VERY VERY big particle system. Are you sure you know what you're doing?";
  Part2DGroup* group = groups_.back().get();
  // A new group has no particle slots until it is given a capacity.
  group->SetCapacity(100);
  return group;
}

// Destroys the group, so pointers to it become invalid and later groups move down one index. An
// unknown pointer changes nothing.
void Part2DSystem::RemoveGroup(Part2DGroup* group) {
  for (auto it = groups_.begin(); it != groups_.end(); ++it)
    if (it->get() == group) {
      groups_.erase(it);
      return;
    }
}

// The caller owns the result. Its groups have the copy as owner, while tint, position and
// mirroring keep their defaults and the source size is the current screen's.
Part2DSystem* Part2DSystem::Clone() const {
  auto* copy = new Part2DSystem();
  copy->name_ = name_;
  for (const auto& group : groups_) {
    auto g = std::make_unique<Part2DGroup>(copy);
    g->CopyFrom(*group);
    copy->groups_.push_back(std::move(g));
  }
  return copy;
}

bool Part2DSystem::RescaleCallback(math::Vec2* position, math::Vec2* size, Part2DSystem* system) {
  if ((!position && !size) || !system) return false;
  const int32_t sw = system->sourceWidth_, sh = system->sourceHeight_;
  const int32_t vw = VirtualWidth(), vh = VirtualHeight();
  if (sw == 0 || sh == 0 || vw == 0 || vh == 0) return false;
  if (sw == vw && sh == vh) return false;
  const float source = static_cast<float>(sw) / static_cast<float>(sh);
  const float screen = static_cast<float>(vw) / static_cast<float>(vh);
  // Fractions already fit a screen of nearly the same shape, so 800x600 on 1024x768 needs no
  // change.
  if (!(std::fabs(source - screen) > 0.05f)) return false;
  // Keeps the width in pixels and centres the layout; y stays as it is. From 800x600 to 1600x900,
  // s is 0.5: a width of 0.1 becomes 0.05, 80 pixels either way, and x of 0, 0.5 and 1 become
  // 0.25, 0.5 and 0.75.
  const float s = static_cast<float>(sw) / static_cast<float>(vw);
  if (position)
    position->x = position->x * s + static_cast<float>(vw - sw) / (2.0f * static_cast<float>(vw));
  if (size) size->x = size->x * s;
  return true;
}

}  // namespace part2d
