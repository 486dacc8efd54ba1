#pragma once
// A 2D particle effect: an ordered list of emitter groups with a position,
// a tint and a mirror flag, read from a particle file (".p2d", a Lua script
// defining the tables "Part2D" and "System") and written back by the
// particle editor. The system forwards its owner's calls to the groups.
//
// The usual frame of an owner: set the position, Emit with the frame time
// (or a spawn call for a burst), Update, then Render with the view origin
// and zoom; HasLiveParticles tells when a finished effect has faded out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_group.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace part2d {

class Part2DSystem {
 public:
  // More groups than this draw a warning when the editor adds one.
  static constexpr int32_t kGroupWarning = 5;
  // The most particles a file's groups hold together: the groups past it
  // get what is left (a copy of the system is made for every user, and
  // each draws every live particle a frame).
  static constexpr int32_t kMaxFileParticles = 2 * Part2DGroup::kMaxCapacity;
  // The most groups read from a file; the editor warns above kGroupWarning.
  static constexpr int32_t kMaxFileGroups = 256;

  Part2DSystem();
  ~Part2DSystem();
  Part2DSystem(const Part2DSystem&) = delete;
  Part2DSystem& operator=(const Part2DSystem&) = delete;

  // Runs the file and appends its groups; false (the system unchanged) when
  // it cannot be loaded or run.
  bool Load(const std::string& path);
  // True when the system has a group afterwards.
  bool ReadTables(script::LuaState* state);
  bool Save(const std::string& path);
  bool WriteTables(WriteLua& writer);

  bool Emit(float dt, const math::Vec2& point, const math::Vec2& area, bool several);
  bool Update(float dt);
  bool Render(const math::Vec2& viewOrigin, float scale);
  // Every particle dead at once, without death rules.
  void Reset();
  void SpawnOne(const math::Vec2& at);
  void SpawnMany(int32_t count, const math::Vec2& at);
  void SpawnAlongLine(const math::Vec2& from, const math::Vec2& to);
  void SpawnInRect(const math::Vec2& corner1, const math::Vec2& corner2, bool includeSecondary);
  void SetSpawnCallback(SpawnCallback callback, void* user);
  // The tint, and every group's colour table rebuilt with it.
  void SetColor(const math::Vec4& tint);
  const math::Vec4& GetColor() const { return colour_; }
  int32_t GetCapacity(bool largest) const;
  Part2DGroup* GetGroup(int32_t index) const;
  int32_t GetGroupCount() const { return static_cast<int32_t>(groups_.size()); }
  bool HasLiveParticles() const;
  Part2DGroup* AddGroup();
  void RemoveGroup(Part2DGroup* group);
  // A copy of the groups' settings for the particle cache.
  Part2DSystem* Clone() const;

  static bool RescaleCallback(math::Vec2* position, math::Vec2* size, Part2DSystem* system);

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int32_t GetSourceWidth() const { return sourceWidth_; }
  int32_t GetSourceHeight() const { return sourceHeight_; }

  // Set by the owner.
  math::Vec2 position;
  bool mirrored = false;

 private:
  std::string name_;
  std::vector<std::unique_ptr<Part2DGroup>> groups_;
  math::Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t sourceWidth_;
  int32_t sourceHeight_;
};

}  // namespace part2d
