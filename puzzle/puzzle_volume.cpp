/*
 * Keeps the regions and tracks of a puzzle board, saves and loads them as Lua tables, and answers
 * whether points or whole objects lie in or near them. Changes to a volume's boxes end in
 * UpdateBounds, which either recomputes the overall rectangle or, with no box left, marks the
 * volume dead and tells the board. Paths die only through MarkDead. Elements do not delete
 * themselves: they set a flag, and the notification lets the board's objects drop their pointers
 * first.
 */
#include "puzzle/puzzle_volume.h"

#include <algorithm>
#include <utility>

#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "puzzle/debug_colours.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_kinds.h"
#include "ui/fonts/font_manager.h"

namespace puzzle {

namespace {

bool InBox(const PuzzleBox& box, const math::Vec2& p) {
  return box.Min.x <= p.x && p.x <= box.Max.x && box.Min.y <= p.y && p.y <= box.Max.y;
}

}  // namespace

// ---- Volume ----

PuzzleVolume::~PuzzleVolume() {
  // A board being cleared deletes its volumes before its objects.
  for (PuzObjSwap* swap : occupants)
    if (swap) swap->ForgetVolume(this);
}

void PuzzleVolume::DrawDebug(const math::Vec2& viewOffset, float viewScale) {
  for (const PuzzleBox& box : boxes) {
    const math::Vec2 a = (box.Min - viewOffset) * viewScale;
    const math::Vec2 b = (box.Max - viewOffset) * viewScale;
    dd::DdMan::Instance().AddBox2D(a, b, kDebugDarkGrey);
    FontManager::Printf((a + b) * 0.5f, "%i", ID);
  }
}

void PuzzleVolume::Write(WriteLua& writer) {
  if (boxes.empty()) return;
  writer.BeginTable("");
  writer.WriteInt("ID", ID);
  writer.BeginTable("Volumes");
  for (const PuzzleBox& box : boxes) {
    writer.BeginTable("");
    writer.WriteVec2("Min", box.Min);
    writer.WriteVec2("Max", box.Max);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

void PuzzleVolume::Read(const script::LuaObject& record) {
  ID = script::ReadInt(record, "ID", -1);
  const script::LuaObject list = script::GetField(record, "Volumes");
  if (list.IsTable()) {
    const int32_t count = list.GetLength();
    for (int32_t i = 1; i <= count; ++i) {
      const script::LuaObject entry = list[i];
      if (!entry.IsTable()) continue;
      // The defaults make a missing entry unusable: with neither corner given, Max.y is -1 and
      // Min.y is 1, so the test below drops the box.
      const PuzzleBox box{script::ReadVec2(entry, "Min", {0.0f, 1.0f}), script::ReadVec2(entry, "Max", {0.0f, -1.0f})};
      // The corners stay as written: a box whose x runs backwards holds no point.
      if (box.Max.y > box.Min.y) boxes.push_back(box);
    }
  }
  UpdateBounds();
}

// The result points into the vector, so it must not be kept across a call that adds or removes
// boxes.
const PuzzleBox* PuzzleVolume::BoxAt(const math::Vec2& point) const {
  for (const PuzzleBox& box : boxes)
    if (InBox(box, point)) return &box;
  return nullptr;
}

bool PuzzleVolume::ContainsObject(const PuzObjBase& object) const {
  math::Vec2 corners[4];
  object.GetCorners(corners);
  // Only the corners are tested, so a gap between boxes under the object's middle does not count
  // against it.
  for (const math::Vec2& corner : corners)
    if (!BoxAt(corner)) return false;
  return true;
}

math::Vec2 PuzzleVolume::GetCentre() const {
  return {bounds[0] + (bounds[2] - bounds[0]) * 0.5f, bounds[1] + (bounds[3] - bounds[1]) * 0.5f};
}

void PuzzleVolume::AddBox(const math::Vec2& a, const math::Vec2& b) {
  boxes.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
  UpdateBounds();
}

void PuzzleVolume::RemoveBox(const PuzzleBox* box) {
  for (auto it = boxes.begin(); it != boxes.end(); ++it) {
    if (&*it != box) continue;
    // Erasing invalidates the iterator and moves later boxes down, so the search ends here.
    boxes.erase(it);
    UpdateBounds();
    return;
  }
}

void PuzzleVolume::Move(const math::Vec2& delta) {
  for (PuzzleBox& box : boxes) {
    box.Min += delta;
    box.Max += delta;
  }
  UpdateBounds();
}

void PuzzleVolume::Grow(const math::Vec2& delta) {
  for (PuzzleBox& box : boxes) {
    // Half the delta goes to each side. A box from 0 to 0.1 grown by -0.3 becomes 0.15 to -0.05,
    // and the exchange below makes it -0.05 to 0.15.
    box.Max += delta * 0.5f;
    box.Min -= delta * 0.5f;
    if (box.Max.x < box.Min.x) std::swap(box.Max.x, box.Min.x);
    if (box.Max.y < box.Min.y) std::swap(box.Max.y, box.Min.y);
  }
  UpdateBounds();
}

void PuzzleVolume::UpdateBounds() {
  if (boxes.empty()) {
    // The bounds keep their last values here. Nothing clears the flag again, so a box added later
    // does not revive the volume.
    dead = true;
    if (owner) owner->NotifyVolumeRemoved(this);
    return;
  }
  // Starting from the first box rather than from zero keeps the origin out of the bounds of a
  // region lying away from it.
  bounds[0] = boxes[0].Min.x;
  bounds[1] = boxes[0].Min.y;
  bounds[2] = boxes[0].Max.x;
  bounds[3] = boxes[0].Max.y;
  for (const PuzzleBox& box : boxes) {
    bounds[0] = std::min(bounds[0], box.Min.x);
    bounds[1] = std::min(bounds[1], box.Min.y);
    bounds[2] = std::max(bounds[2], box.Max.x);
    bounds[3] = std::max(bounds[3], box.Max.y);
  }
}

void PuzzleVolume::AssignNewId() {
  if (owner) ID = owner->NextVolumeId();
}

void PuzzleVolume::AddOccupant(PuzObjSwap* swap) {
  // One entry per swap matters because RemoveOccupant erases a single match; a duplicate would
  // outlive it.
  if (!swap || std::find(occupants.begin(), occupants.end(), swap) != occupants.end()) return;
  occupants.push_back(swap);
}

void PuzzleVolume::RemoveOccupant(PuzObjSwap* swap) {
  if (!swap) return;
  const auto it = std::find(occupants.begin(), occupants.end(), swap);
  if (it != occupants.end()) occupants.erase(it);
}

// ---- Path ----

void PuzzlePath::DrawDebug(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  dd::DdMan::Instance().AddSpline2(&spline, 0.0f, kDebugYellow, false, {0.0f, 0.0f}, 1.0f);
}

void PuzzlePath::Write(WriteLua& writer) {
  const int32_t count = spline.GetNodeCount();
  if (count < 2) return;
  writer.BeginTable("");
  writer.WriteInt("ID", ID);
  writer.BeginTable("Spline");
  for (int32_t i = 0; i < count; ++i) {
    writer.BeginTable("");
    writer.WriteVec2("Pos", spline.GetNode(i)->Pos());
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

void PuzzlePath::Read(const script::LuaObject& record) {
  ID = script::ReadInt(record, "ID", -1);
  const script::LuaObject nodes = script::GetField(record, "Spline");
  // A record with fewer than two nodes leaves the present track alone, though the ID has already
  // been replaced.
  if (!nodes.IsTable() || nodes.GetLength() < 2) return;
  spline.Clear();
  const int32_t count = nodes.GetLength();
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = nodes[i];
    if (entry.IsTable()) spline.AddNode(script::ReadVec2(entry, "Pos", {0.0f, 0.0f}));
  }
  spline.FreeCache();
}

void PuzzlePath::SetSpline(const math::Spline2D& source) {
  spline.Clear();
  for (int32_t i = 0; i < source.GetNodeCount(); ++i) {
    const math::Spline2D::Node* node = source.GetNode(i);
    if (!node) break;
    spline.AddNode(node->Pos());
  }
  // The curve kind is copied only here; the records of Write and Read carry just the ID and node
  // positions.
  spline.kind = source.kind;
  spline.FreeCache();
}

bool PuzzlePath::IsNear(const math::Vec2& point) const {
  // The pixel radius becomes a fraction of the screen height: at a height of 600, 15 pixels give
  // 0.025.
  const float radius = kNearPixels * util::ScreenMetrics::Instance().inverseHeight;
  return spline.FindSegment(radius, point, nullptr);
}

void PuzzlePath::AssignNewId() {
  if (owner) ID = owner->NextPathId();
}

void PuzzlePath::MarkDead() {
  // The flag is set before the board is told, so the path already reports dead during the
  // notification.
  dead = true;
  if (owner) owner->NotifyPathRemoved(this);
}

}  // namespace puzzle
