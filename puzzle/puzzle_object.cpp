/*
 * Holds what the kinds of puzzle object share: place, size, a rotation that follows its target, an
 * owned visual that may be missing, and the assigned volumes, each flagged as a target or not. The
 * kinds steer the place or the angle in their own Tick and call the shared Tick to advance the
 * rotation and the visual. SetPosition moves the visual along with Pos. Write and Read carry the
 * shared fields and hand over to WriteExtra and ReadExtra for the rest. The board supplies ids,
 * volumes, the held object and the conversion between screen and puzzle coordinates.
 */
#include "puzzle/puzzle_object.h"

#include <cmath>

#include "app/input_mouse.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/screen_vertex.h"
#include "puzzle/debug_colours.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_visual.h"
#include "puzzle/puzzle_volume.h"

namespace puzzle {

namespace {

// Degrees to radians as the corners are turned (not quite pi / 180).
constexpr float kCornerRadians = 0.01745f;

}  // namespace

PuzObjBase::PuzObjBase(Puzzle* board) : owner(board) { SetPosition(Pos); }

PuzObjBase::~PuzObjBase() { delete visual; }

void PuzObjBase::Draw(const math::Vec2& viewOffset, float viewScale) {
  if (visual) visual->Draw(viewOffset, viewScale);
}

void PuzObjBase::DrawDebug(const math::Vec2& viewOffset, float viewScale) {
  math::Vec2 c[4];
  GetCorners(c);
  const auto screen = [&](const math::Vec2& p) { return (p - viewOffset) * viewScale; };
  const math::Vec2 a = screen(c[0]), b = screen(c[1]), cc = screen(c[2]), d = screen(c[3]);
  dd::DdMan& dd = dd::DdMan::Instance();
  // GetCorners does not go round the box: corners 0 and 3, and 1 and 2, are diagonal. These four
  // pairs are the sides.
  dd.AddLine2D(cc, d, kDebugWhite);
  dd.AddLine2D(cc, a, kDebugWhite);
  dd.AddLine2D(b, d, kDebugWhite);
  dd.AddLine2D(b, a, kDebugWhite);
  const math::Vec2 centre = screen(Pos);
  // The difference of two corners is a direction, so it takes the scale but not the view offset.
  // The line is a fifth of the box height long and turns with the object.
  dd.AddLine2D(centre, centre + (c[3] - c[2]) * (0.2f * viewScale), kDebugYellow);
  if (visual) visual->DrawDebug(viewOffset, viewScale);
}

void PuzObjBase::DrawVolumeLinks(const math::Vec2& viewOffset, float viewScale) {
  for (const auto& [volume, correct] : assignedVolumes) {
    if (!volume) continue;
    dd::DdMan::Instance().AddLine2D((volume->GetCentre() - viewOffset) * viewScale, (Pos - viewOffset) * viewScale,
                                    correct ? kDebugGreen : kDebugRed);
  }
}

// Pivot and spin call this before they set a new rotation target, so the angle starts toward it
// one Tick later.
void PuzObjBase::Tick(float dt) {
  if (visual) visual->Tick(dt);
  rotation.Tick(dt);
}

void PuzObjBase::Write(WriteLua& writer) {
  writer.BeginTable("");
  writer.WriteString("Type", typeName);
  writer.WriteInt("ID", ID);
  writer.WriteVec2("Pos", Pos);
  writer.WriteVec2("Size", Size);
  writer.WriteVec2("Pivot", Pivot);
  writer.WriteFloat("Rotation", rotation.current);
  writer.WriteFloat("SnapDistance", SnapDistance);
  if (visual) {
    writer.WriteString("Vis", visual->kindName);
    // Pictures 0 and 1 share the key "idle": the file keeps picture 1.
    for (int32_t i = 0; i < kStateCount; ++i)
      writer.WriteString(PuzzleVisBase::GetStateName(i), visual->GetImageName(i));
  }
  WriteExtra(writer);
  if (!assignedVolumes.empty()) {
    writer.BeginTable("Volumes");
    for (const auto& [volume, correct] : assignedVolumes) {
      if (!volume) continue;
      writer.BeginTable("");
      writer.WriteInt("ID", volume->ID);
      writer.WriteInt("Correct", correct ? 1 : 0);
      writer.EndTable(true);
    }
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

void PuzObjBase::Read(const script::LuaObject& record) {
  if (!record.IsTable()) return;
  ID = script::ReadInt(record, "ID", -1);
  // Without a board no id is given and ID stays -1.
  if (ID < 0) AssignNewId();
  Pos = script::ReadVec2(record, "Pos", {0.0f, 0.0f});
  Size = script::ReadVec2(record, "Size", {0.0f, 0.0f});
  Pivot = script::ReadVec2(record, "Pivot", {0.0f, 0.0f});
  rotation.Set(script::ReadFloat(record, "Rotation", 0.0f));
  SnapDistance = script::ReadFloat(record, "SnapDistance", -1.0f);
  SetVisual(script::ReadString(record, "Vis", ""));
  if (visual)
    for (int32_t i = 0; i < kStateCount; ++i)
      SetVisualImage(i, script::ReadString(record, PuzzleVisBase::GetStateName(i), ""));
  // Volumes are stored by id and looked up on the board, so they must be there before the object
  // is read; an unknown id is dropped.
  if (AcceptsVolumes()) {
    const script::LuaObject list = record["Volumes"];
    if (list.IsTable()) {
      const int32_t count = list.GetLength();
      for (int32_t i = 1; i <= count; ++i) {
        const script::LuaObject entry = list[i];
        const int32_t id = script::ReadInt(entry, "ID", -1);
        const bool correct = script::ReadBool(entry, "Correct", false);
        if (id < 0 || !owner) continue;
        if (PuzzleVolume* volume = owner->FindVolume(id)) AssignVolume(volume, correct);
      }
    }
  }
  // Runs last so that a kind can override shared fields: a pivot replaces the Rotation read above
  // with its InitialRotation.
  ReadExtra(record);
}

void PuzObjBase::SetState(int32_t index) {
  const int32_t old = state;
  state = index;
  if (visual) visual->SetState(index);
  OnStateChanged(old, index);
}

void PuzObjBase::SetVisualImage(int32_t index, const std::string& name) {
  if (visual) visual->SetImageName(index, name);
}

// The new visual takes over the object's state but is given no picture names here, which is why
// Read sets them afterwards.
void PuzObjBase::SetVisual(const std::string& kind) {
  delete visual;
  visual = PuzzleVisFactory::Instance().Create(kind, this);
  if (visual) visual->SetState(state);
}

void PuzObjBase::AssignVolume(PuzzleVolume* volume, bool correct) {
  if (!volume) return;
  // Keeps each volume in the list once. Assigning it again replaces the flag and moves it to the
  // end, which matters where the first target is chosen. The call is virtual: a swap also leaves
  // the volume if it occupies it.
  UnassignVolume(volume);
  assignedVolumes.emplace_back(volume, correct);
}

void PuzObjBase::UnassignVolume(PuzzleVolume* volume) {
  for (auto it = assignedVolumes.begin(); it != assignedVolumes.end(); ++it) {
    if (it->first != volume) continue;
    assignedVolumes.erase(it);
    return;
  }
}

void PuzObjBase::PlaceInVolume(PuzzleVolume* volume) {
  if (volume) SetPosition(volume->GetCentre());
}

// Changes only the visual; state keeps its value and OnStateChanged is not called.
void PuzObjBase::Select() {
  if (visual) visual->SetState(1);
}

void PuzObjBase::Deselect() {
  if (visual) visual->SetState(0);
}

void PuzObjBase::SetPosition(const math::Vec2& point) {
  Pos = point;
  if (visual) visual->SetPosition(point);
}

// The box test ignores the rotation and includes the edges. An object without a visual is never
// hit.
bool PuzObjBase::HitTest(const math::Vec2& point) {
  if (std::fabs(point.x - Pos.x) > Size.x * 0.5f || std::fabs(point.y - Pos.y) > Size.y * 0.5f) return false;
  return visual && visual->HitTest(point);
}

bool PuzObjBase::IsOnScreen(const math::Vec2& viewOffset, float viewScale, float margin) const {
  // Takes the whole Size to each side, not half. With Pos.x 0.5, Size.x 0.2, no offset and scale 1
  // the span is 0.3 to 0.7.
  const math::Vec2 low = (Pos - Size - viewOffset) * viewScale;
  const math::Vec2 high = (Pos + Size - viewOffset) * viewScale;
  return high.x >= -margin && high.y >= -margin && low.x <= 1.0f + margin && low.y <= 1.0f + margin;
}

void PuzObjBase::GetCorners(math::Vec2 corners[4]) const {
  const float w = Size.x * 0.5f, h = Size.y * 0.5f;
  const math::Vec2 offsets[4] = {{w, h}, {w, -h}, {-w, h}, {-w, -h}};
  // At 90 degrees this is -1.5705.
  const float radians = -(rotation.current * kCornerRadians);
  for (int32_t i = 0; i < 4; ++i) {
    math::Vec2 v = offsets[i];
    RotateScreenVector(v, radians);
    corners[i] = Pos + v;
  }
}

void PuzObjBase::AssignNewId() {
  if (owner) ID = owner->NextObjectId();
}

// Looks at targets and other volumes alike. On equal distances the earlier one wins: 3, 1, 1 gives
// the second. Null when none is assigned.
PuzzleVolume* PuzObjBase::FindNearestVolume(const math::Vec2& point) const {
  PuzzleVolume* nearest = nullptr;
  float best = 0.0f;
  for (const auto& [volume, correct] : assignedVolumes) {
    if (!volume) continue;
    const float d = (volume->GetCentre() - point).Length();
    if (!nearest || d < best) {
      nearest = volume;
      best = d;
    }
  }
  return nearest;
}

// Picks the target that Solve uses for a pickup or swap; where is left untouched on false.
bool PuzObjBase::HintTarget(math::Vec2& where) const {
  for (const auto& [volume, correct] : assignedVolumes)
    if (correct && volume) {
      where = volume->GetCentre();
      return true;
    }
  return false;
}

// One target containing the object is enough; without targets the result is false.
bool PuzObjBase::IsInCorrectVolume() const {
  for (const auto& [volume, correct] : assignedVolumes)
    if (correct && volume && volume->ContainsObject(*this)) return true;
  return false;
}

bool PuzObjBase::EditorOpen() const { return owner && owner->editor; }

// Being the board's held object is not enough: once the button is up this is false, and the kinds
// run their release steps.
bool PuzObjBase::IsHeld() const {
  return owner && owner->held == this && input::Mouse::Instance().GetPointer(0).buttons[0].down;
}

math::Vec2 PuzObjBase::Pointer() { return input::Mouse::Instance().GetPosition(0); }

// Without a board, points pass through unconverted, here and in ToScreen.
math::Vec2 PuzObjBase::ToPuzzle(const math::Vec2& screen) const {
  return owner ? owner->ToPuzzle(screen) : screen;
}

math::Vec2 PuzObjBase::ToScreen(const math::Vec2& point) const { return owner ? owner->ToScreen(point) : point; }

}  // namespace puzzle
