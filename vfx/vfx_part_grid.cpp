/*
 * Sends particles along chains of line segments, at a point that travels with time or at random
 * points, and edits, saves and loads those chains. VFXGridSet passes each Update and Render to its
 * grids; a grid waits out its delay, turns the duration's progress into a place with PointAt and
 * emits there. PointAt works from each line's share, which RecomputeLengths sets, so that must be
 * called after the lines are edited. Load drops the old grids, runs the file as Lua and lets
 * ReadTables rebuild them; WriteTables writes the same tables back.
 */
#include "vfx/vfx_part_grid.h"

#include <algorithm>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"

namespace vfx {

namespace {

float PixelsDown(float pixels) { return pixels * util::ScreenMetrics::Instance().inverseHeight; }

bool Near(const math::Vec2& a, const math::Vec2& b) { return (a - b).Length() <= VFXPartGrid::Threshold(); }

}  // namespace

// ------------------------------------------------------------------ a grid

VFXPartGrid::VFXPartGrid() = default;

VFXPartGrid::~VFXPartGrid() { SetParticles(std::string()); }

namespace {
GridEditorMaker gGridEditorMaker = nullptr;
}  // namespace

void SetGridEditorMaker(GridEditorMaker maker) { gGridEditorMaker = maker; }
GridEditorMaker GetGridEditorMaker() { return gGridEditorMaker; }

float VFXPartGrid::Threshold() { return PixelsDown(10.0f); }

void VFXPartGrid::SetParticles(const std::string& name) {
  if (particles) {
    // The cache may already be gone when a grid dies; the grid then deletes the system itself
    // instead of calling a dead cache.
    if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(particles);
    else delete particles;
    particles = nullptr;
  }
  if (!name.empty()) particles = part2d::Part2DCache::Instance().Acquire(name, kPoolMinimum);
  particleName = name;
}

void VFXPartGrid::SetHeadImage(const std::string& name) {
  if (name.empty()) head.LoadImage(std::string());
  else head.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  headName = name;
}

void VFXPartGrid::RecomputeLengths() {
  float total = 0.0f;
  for (PartGridLine& l : lines) {
    l.length = (l.to - l.from).Length();
    total += l.length;
  }
  // Shares need the full total, hence the second pass: lengths 0.3 and 0.1 give 0.75 and 0.25.
  // When no line has any length the shares are 0 rather than a division by zero.
  for (PartGridLine& l : lines) l.share = total > 0.0f ? l.length / total : 0.0f;
  duration.Restart();
}

math::Vec2 VFXPartGrid::PointAt(float f) const {
  if (lines.empty()) return {0.0f, 0.0f};
  for (const PartGridLine& l : lines) {
    // With shares 0.75 and 0.25, f = 0.8 passes the first line with 0.05 left, which is 0.2 of the
    // way along the second. The test for a share above 0 skips lines without length, which would
    // divide by zero.
    if (f <= l.share && l.share > 0.0f) return l.from + (l.to - l.from) * (f / l.share);
    f -= l.share;
  }
  return lines.back().to;
}

void VFXPartGrid::Update(float dt, bool looping, int32_t spawnContinuous) {
  delay.Tick(dt);
  // During the delay the particles are not updated either, so those left from the last lap stand
  // still while Render goes on drawing them.
  if (delay.remaining >= 0.0f) return;
  if (particles) particles->Update(dt);
  duration.Tick(dt);
  if (duration.IsExpired()) {
    if (looping) {
      duration.Restart();
      delay.Restart();
    }
    return;
  }
  if (!particles) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 box(3.0f * m.inverseWidth, 3.0f * m.inverseHeight);
  if (spawnContinuous < 1) {
    particles->Emit(dt, PointAt(duration.GetProgress()), box, true);
    return;
  }
  num::Random& random = num::Random::Global();
  // The cap comes before the + 1, so a huge count cannot overflow: 5 gives 6 points, 500 gives 64.
  const int32_t points = std::min(spawnContinuous, VFXGridSet::kMaxSpawnContinuous) + 1;
  for (int32_t i = 0; i < points; ++i) particles->Emit(dt, PointAt(random.RangeFloat(0.0f, 1.0f)), box, true);
}

void VFXPartGrid::Render(const math::Vec2& origin, float scale) {
  if (particles) particles->Render(origin, scale);
  if (!head.HasImage()) return;
  const math::Vec2 saved = head.size;
  head.pos = (PointAt(duration.GetProgress()) - origin) * scale;
  // The size is scaled for this draw and then restored; otherwise a scale of 0.5 would halve the
  // head again every frame.
  head.size = saved * scale;
  head.DrawRotated();
  head.size = saved;
}

void VFXPartGrid::DrawDebug(const math::Vec2& origin, float scale) {
  dd::DdMan& dd = dd::DdMan::Instance();
  const uint32_t alpha = selected ? 255u : 120u;
  const uint32_t white = (alpha << 24) | 0xFFFFFFu, red = (alpha << 24) | 0xFF0000u;
  auto at = [&](const math::Vec2& p) { return (p - origin) * scale; };
  int32_t number = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const PartGridLine& l = lines[i];
    dd.AddLine2D(at(l.from), at(l.to), white);
    if (!selected) continue;
    const math::Vec2 below(0.0f, PixelsDown(10.0f));
    // A start gets its own number only when it lies over 5 pixels from the previous end: two
    // joined lines show 0, 1, 2, two separate ones 0 to 3.
    if (i == 0 || (l.from - lines[i - 1].to).Length() > PixelsDown(5.0f))
      FontManager::Printf(at(l.from) + below, "%i", number++);
    FontManager::Printf(at(l.to) + below, "%i", number++);
  }
  if (selected)
    FontManager::Printf({0.0f, 0.0f}, "Delay : %.2f\nDuration : %.2f\n", static_cast<double>(delay.start),
                        static_cast<double>(duration.start));
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 reach(3.0f * scale * m.inverseWidth, 3.0f * scale * m.inverseHeight);
  const math::Vec2 p = at(PointAt(duration.GetProgress()));
  dd.AddBox2D(p - reach, p + reach, red);
}

void VFXPartGrid::AddLine(const math::Vec2& start, const math::Vec2& end, bool snap) {
  PartGridLine line;
  line.from = start;
  line.to = end;
  if (snap) {
    if (ConnectLine(line)) return;
    // The line may have been drawn against the chain's direction, so its ends are swapped for a
    // second try; if that fails too, it is added unsnapped at the end.
    PartGridLine reversed;
    reversed.from = end;
    reversed.to = start;
    if (ConnectLine(reversed)) return;
  }
  lines.push_back(line);
}

// Tries the places where the line could fit: before the first line, after the last, or in a gap
// between two neighbours, where both ends must be in reach. The line is a copy, so its ends can be
// pulled onto the neighbours without changing the caller's.
bool VFXPartGrid::ConnectLine(PartGridLine line) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && Near(line.to, lines[i].from)) {
      line.to = lines[i].from;
      lines.insert(lines.begin(), line);
      return true;
    }
    if (!Near(lines[i].to, line.from)) continue;
    if (i + 1 == lines.size()) {
      line.from = lines[i].to;
      lines.push_back(line);
      return true;
    }
    if (Near(line.to, lines[i + 1].from)) {
      line.from = lines[i].to;
      line.to = lines[i + 1].from;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i + 1), line);
      return true;
    }
  }
  return false;
}

void VFXPartGrid::MovePoint(const math::Vec2& point, const math::Vec2& target) {
  for (PartGridLine& l : lines) {
    // Both lines meeting at a joint follow the move, while a line short enough to have both ends
    // in reach moves only its from.
    if (Near(l.from, point)) l.from = target;
    else if (Near(l.to, point)) l.to = target;
  }
}

bool VFXPartGrid::DeleteLinesNear(const math::Vec2& point) {
  bool any = false;
  // Runs backwards so that an erase shifts only lines already tested.
  for (size_t i = lines.size(); i-- > 0;)
    if (math::DistanceToSegment(lines[i].from, lines[i].to, point) <= Threshold()) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      any = true;
    }
  return any;
}

bool VFXPartGrid::HitTest(const math::Vec2& point) const {
  for (const PartGridLine& l : lines)
    if (math::DistanceToSegment(l.from, l.to, point) <= Threshold()) return true;
  return false;
}

void VFXPartGrid::CopySettings(const VFXPartGrid& other) {
  SetParticles(other.particleName);
  // Takes the other grid's full times, not what is left of them; the lines and the head image stay
  // as they are.
  duration.Start(other.duration.start);
  delay.Start(other.delay.start);
}

// ------------------------------------------------------------------ the set

VFXGridSet::~VFXGridSet() { DeleteGrids(); }

bool VFXGridSet::Clear() {
  DeleteGrids();
  return true;
}

void VFXGridSet::DeleteGrids() { grids.clear(); }

void VFXGridSet::Update(float dt) {
  for (const auto& g : grids) g->Update(dt, looping, spawnContinuous);
}

void VFXGridSet::Render(const math::Vec2& origin, float scale) {
  for (const auto& g : grids) g->Render(origin, scale);
}

void VFXGridSet::DrawDebug(const math::Vec2& origin, float scale) {
  for (const auto& g : grids) g->DrawDebug(origin, scale);
  FontManager::Printf({0.0f, 0.04f}, "Continuous : %i\nLoop : %i", spawnContinuous, looping ? 1 : 0);
}

// A looping grid with a duration above zero restarts it within the same Update, so a looping set
// does not finish by itself.
bool VFXGridSet::IsFinished() const {
  for (const auto& g : grids)
    if (!g->duration.IsExpired()) return false;
  return true;
}

void VFXGridSet::Stop() {
  for (const auto& g : grids) g->duration.Stop();
}

void VFXGridSet::Restart() {
  for (const auto& g : grids) {
    g->duration.Restart();
    g->delay.Restart();
  }
}

VFXPartGrid* VFXGridSet::AddGrid() {
  grids.push_back(std::make_unique<VFXPartGrid>());
  return grids.back().get();
}

VFXPartGrid* VFXGridSet::GetGrid(int32_t index) const {
  if (index < 0 || index >= GetGridCount()) return nullptr;
  return grids[static_cast<size_t>(index)].get();
}

bool VFXGridSet::RemoveGrid(int32_t index) {
  if (index < 0 || index >= GetGridCount()) return false;
  grids.erase(grids.begin() + index);
  return true;
}

void VFXGridSet::SelectGrid(const VFXPartGrid* grid) {
  for (const auto& g : grids) g->selected = g.get() == grid;
}

void VFXGridSet::WriteTables(WriteLua& w) const {
  w.BeginTable("SFXGridData");
  w.WriteInt("Looping", looping ? 1 : 0);
  w.WriteInt("SpawnContinuousC", spawnContinuous);
  w.EndTable(false);
  w.BeginTable("SFXGrid");
  for (const auto& g : grids) {
    // Grids without lines are not written, so after a reload the grids behind them have lower
    // indices.
    if (g->lines.empty()) continue;
    w.BeginTable("");
    w.WriteString("ParticleSystem", g->particleName);
    // The starting values are written, not the remaining ones, so saving during play does not
    // alter the timing; "Progress" holds the whole duration.
    w.WriteFloat("Delay", g->delay.start);
    w.WriteFloat("Progress", g->duration.start);
    w.BeginTable("Lines");
    for (const PartGridLine& l : g->lines) {
      w.BeginTable("");
      w.WriteVec2("From", l.from);
      w.WriteVec2("To", l.to);
      w.EndTable(true);
    }
    w.EndTable(true);
    w.EndTable(true);
  }
  w.EndTable(false);
}

bool VFXGridSet::Save(const std::string& path) {
  WriteLua writer;
  if (!writer.Open(path)) {
    LOG(MSG_ERROR) << "Unable to open file!";
    writer.Close();
    return false;
  }
  WriteTables(writer);
  writer.Close();
  return true;
}

void VFXGridSet::ReadTables(script::LuaState* state, const std::string& file) {
  const script::LuaObject data = script::GetGlobal(state, "SFXGridData");
  if (data.IsTable()) {
    // A missing field gives false or -1, while a missing "SFXGridData" table leaves both settings
    // as they were.
    looping = script::ReadBool(data, "Looping", false);
    spawnContinuous = script::ReadInt(data, "SpawnContinuousC", -1);
    if (spawnContinuous > kMaxSpawnContinuous) {
      LOG(MSG_BADDATA) << "Grid file " << file << ": \"SpawnContinuousC\" " << spawnContinuous << " is above "
                       << kMaxSpawnContinuous << "; each grid spawns at " << kMaxSpawnContinuous + 1
                       << " points a frame";
      spawnContinuous = kMaxSpawnContinuous;
    }
  }
  const script::LuaObject list = script::GetGlobal(state, "SFXGrid");
  if (!list.IsTable()) return;
  const int n = list.CountEntries();
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject entry = list.GetByIndex(i);
    if (!entry.IsTable()) continue;
    VFXPartGrid* grid = AddGrid();
    grid->SetParticles(script::ReadString(entry, "ParticleSystem", ""));
    grid->delay.Start(script::ReadFloat(entry, "Delay", 0.0f));
    grid->duration.Start(script::ReadFloat(entry, "Progress", 0.0f));
    const script::LuaObject lineList = script::GetField(entry, "Lines");
    const int count = lineList.IsTable() ? lineList.CountEntries() : 0;
    for (int k = 1; k <= count; ++k) {
      const script::LuaObject line = lineList.GetByIndex(k);
      if (!line.IsTable()) continue;
      PartGridLine l;
      l.from = script::ReadVec2(line, "From", {0.0f, 0.0f});
      l.to = script::ReadVec2(line, "To", {0.0f, 0.0f});
      grid->lines.push_back(l);
    }
    // The lines just read have a share of 0 until this runs, and PointAt would put everything at
    // the last end.
    grid->RecomputeLengths();
  }
}

bool VFXGridSet::Load(const std::string& path) {
  // Dropped before the file is tried, so a failed load leaves the set empty.
  DeleteGrids();
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "\t Error loading Grid " << path;
    script::CloseLuaState(state);
    return false;
  }
  ReadTables(state, path);
  script::CloseLuaState(state);
  return true;
}

}  // namespace vfx
