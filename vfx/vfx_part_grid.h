#pragma once
// Particle trails along hand-drawn paths. A grid is a chain of line
// segments with a particle system: after its delay an emitter travels the
// chain over the grid's duration (optionally shown by a small head
// sprite), or, in continuous mode, particles rise at random points all
// along it. A set holds several grids, loops or plays once, and is saved to
// and read from a grid file: Lua defining "SFXGridData" (looping and the
// continuous count) and "SFXGrid" (the grids with their particle file,
// delay, duration and lines), read as data without the standard libraries.
//
// The particle-grid editor draws, snaps, moves and deletes lines through
// the editing operations; snapping and picking reach 10 pixels of the
// virtual screen's height.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "anim/game_base.h"
#include "core/counter.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace part2d {
class Part2DSystem;
}

namespace vfx {

struct PartGridLine {
  math::Vec2 from;
  math::Vec2 to;
  float length = 0.0f;
  // length / the grid's total length.
  float share = 0.0f;
};

class VFXPartGrid {
 public:
  // The particle cache keeps this many systems of a grid's file ready.
  static constexpr uint32_t kPoolMinimum = 5;

  VFXPartGrid();
  ~VFXPartGrid();
  VFXPartGrid(const VFXPartGrid&) = delete;
  VFXPartGrid& operator=(const VFXPartGrid&) = delete;

  void Update(float dt, bool looping, int32_t spawnContinuous);
  void Render(const math::Vec2& origin, float scale);
  void DrawDebug(const math::Vec2& origin, float scale);

  // The old system back to the cache, one of the file from it.
  void SetParticles(const std::string& name);
  // An empty name drops the head sprite.
  void SetHeadImage(const std::string& name);
  // Lengths and shares anew; the duration restarts.
  void RecomputeLengths();
  // The point at fraction f of the chain; the last end past it; (0, 0)
  // without lines.
  math::Vec2 PointAt(float f) const;

  // Editing.
  void AddLine(const math::Vec2& start, const math::Vec2& end, bool snap);
  bool ConnectLine(PartGridLine line);
  void MovePoint(const math::Vec2& point, const math::Vec2& target);
  bool DeleteLinesNear(const math::Vec2& point);
  bool HitTest(const math::Vec2& point) const;
  void CopySettings(const VFXPartGrid& other);

  // The snapping and picking reach: 10 pixels of the screen's height.
  static float Threshold();

  std::vector<PartGridLine> lines;
  math::Counter duration{10.0f, 10.0f};
  math::Counter delay{0.0f, 0.0f};
  part2d::Part2DSystem* particles = nullptr;
  bool selected = false;
  std::string particleName;
  std::string headName;
  ui::UISprite head;
};

class VFXGridSet : public editor::GameBase {
 public:
  // The most continuous spawns: every grid then emits at 64 random points
  // a frame. A grid file asking for more gets this, with a log line.
  static constexpr int32_t kMaxSpawnContinuous = 63;

  VFXGridSet() = default;
  ~VFXGridSet() override;

  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override;
  virtual void DeleteGrids();
  virtual void Render(const math::Vec2& origin, float scale);
  virtual void DrawDebug(const math::Vec2& origin, float scale);
  virtual void Update(float dt);

  // Every grid's duration has run out (an empty set counts as finished).
  bool IsFinished() const;
  void Stop();
  void Restart();

  VFXPartGrid* AddGrid();
  VFXPartGrid* GetGrid(int32_t index) const;
  bool RemoveGrid(int32_t index);
  void SelectGrid(const VFXPartGrid* grid);
  int32_t GetGridCount() const { return static_cast<int32_t>(grids.size()); }

  // The grid file's text (what Save writes).
  void WriteTables(WriteLua& writer) const;
  // Reads "SFXGridData" and "SFXGrid" of a state the file has run in; file
  // names it in the log line of a value cut to its bound.
  void ReadTables(script::LuaState* state, const std::string& file = std::string());

  std::vector<std::unique_ptr<VFXPartGrid>> grids;
  bool looping = true;
  // Below 1 the emitter travels; from 1 up every grid spawns at
  // spawnContinuous + 1 random points a frame (kMaxSpawnContinuous + 1 at
  // most, whatever the value).
  int32_t spawnContinuous = -1;
};

// The help line of the particle-grid editor's line brush (the brush itself
// belongs to the editor, vfx::VFXPartGridBrush).
inline constexpr const char* kPartGridBrushHelp =
    "[LMB]:\tPlace point/Line \n[RMB]: Delete Lines(s) \n[CTRL]: Toggle continuous / discreet mode \n"
    "[LEFT/RIGHT]: Toggle initial delay \n[UP/DOWN]: Increase/Decrease Duration of particle movement\n"
    "[2]: Finish editing";

// The particle-grid editor, opened by the in-game state's F5 on its set;
// the editor framework plugs its maker in at start-up.
using GridEditorMaker = std::unique_ptr<background::SceneEditor> (*)(VFXGridSet& set);
void SetGridEditorMaker(GridEditorMaker maker);
GridEditorMaker GetGridEditorMaker();

}  // namespace vfx
