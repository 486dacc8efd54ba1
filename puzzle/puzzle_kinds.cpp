#include "puzzle/puzzle_kinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "puzzle/debug_colours.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_volume.h"

namespace puzzle {

namespace {


bool LeftButtonDown() { return input::Mouse::Instance().GetPointer(0).buttons[0].down; }

// The turn of the pointer about the centre between two positions, in
// degrees, the short way: a pointer passing below the centre, where the
// direction angles run over from 360 to 0, turns by a few degrees and not
// by nearly a whole turn the other way.
float TurnAbout(const math::Vec2& from, const math::Vec2& to, const math::Vec2& centre) {
  float turn = math::DirectionAngle(to, centre) - math::DirectionAngle(from, centre);
  if (turn > 180.0f) turn -= 360.0f;
  else if (turn <= -180.0f) turn += 360.0f;
  return turn;
}

float Sign(float x) { return x < 0.0f ? -1.0f : (x > 0.0f ? 1.0f : 0.0f); }

template <class Kind>
PuzObjBase* MakeObject(Puzzle* board) {
  return new Kind(board);
}

// The first volume assigned as a target, or null.
PuzzleVolume* FirstTarget(const std::vector<std::pair<PuzzleVolume*, bool>>& assigned) {
  for (const auto& [volume, correct] : assigned)
    if (correct) return volume;
  return nullptr;
}

}  // namespace

// ---- Pivot ----

void PuzObjPivot::DrawDebug(const math::Vec2& viewOffset, float viewScale) {
  PuzObjBase::DrawDebug(viewOffset, viewScale);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float h = static_cast<float>(m.height);
  const float length = 30.0f * viewScale * static_cast<float>(m.width) / (h * h);
  const math::Vec2 foot = (Pivot - viewOffset) * viewScale;
  const math::Vec2 top = foot - math::Vec2(0.0f, length);
  dd::DdMan::Instance().AddLine2D(foot, top, kDebugGreen);
  dd::DdMan::Instance().AddLine2D(foot, top, kDebugRed);
}

void PuzObjPivot::Tick(float dt) {
  PuzObjBase::Tick(dt);
  if (EditorOpen()) return;
  const math::Vec2 pointer = Pointer();
  if (IsHeld()) {
    if (!dragging) {
      // The pivot turns only once the pointer has left the press point.
      lastPointer = pointer;
      if ((pressPoint - pointer).LengthSquared() > kDragThreshold) dragging = true;
      return;
    }
    rotation.target += TurnAbout(lastPointer, pointer, ToScreen(Pos));
    rotation.speed = kDragSpeed;
    lastPointer = pointer;
    return;
  }
  if (SnapAngle > 0.0f) {
    const float q = std::floor(rotation.target / SnapAngle);
    const float lower = q * SnapAngle;
    const float upper = (q + 1.0f) * SnapAngle;
    // A tie goes up.
    rotation.target = std::fabs(rotation.target - lower) < std::fabs(rotation.target - upper) ? lower : upper;
    rotation.speed = kSnapSpeed;
  }
  dragging = false;
  pressPoint = pointer;
}

// The follower keeps the angle within [0, 360), so a target outside it is
// never met.
bool PuzObjPivot::IsCorrect() { return std::fabs(rotation.current - TargetRotation) < kCorrectWithin; }

bool PuzObjPivot::Solve() {
  rotation.target = TargetRotation;
  // A pivot that never snapped nor was dragged has no speed yet, and would
  // stand where it is for ever.
  if (rotation.speed <= 0.0f) rotation.speed = kSnapSpeed;
  return true;
}

void PuzObjPivot::WriteExtra(WriteLua& writer) {
  writer.WriteFloat("InitialRotation", InitialRotation);
  writer.WriteFloat("TargetRotation", TargetRotation);
  writer.WriteFloat("SnapAngle", SnapAngle);
}

void PuzObjPivot::ReadExtra(const script::LuaObject& record) {
  InitialRotation = script::ReadFloat(record, "InitialRotation", 0.0f);
  TargetRotation = script::ReadFloat(record, "TargetRotation", 0.0f);
  SnapAngle = script::ReadFloat(record, "SnapAngle", -1.0f);
  rotation.Set(InitialRotation);
}

// ---- Spin ----

void PuzObjSpin::Tick(float dt) {
  PuzObjBase::Tick(dt);
  if (EditorOpen()) return;
  const math::Vec2 pointer = Pointer();
  const math::Vec2 centre = ToScreen(Pos);
  if (IsHeld()) {
    if (!grabbed) {
      grabbed = true;
      sampleIndex = 0;
      sampleCount = 0;
      std::fill(std::begin(samples), std::end(samples), 0.0f);
      // A hold measures its pointer speed from where it pressed, not from
      // where the last hold ended.
      lastPointer = input::Mouse::Instance().GetPointer(0).buttons[0].pressPosition;
    } else {
      const float turn = TurnAbout(lastPointer, pointer, centre);
      rotation.Set(rotation.current + turn);
      // A release without a last movement flings the way the pointer went.
      if (turn != 0.0f) direction = Sign(turn);
    }
    wasHeld = true;
    samples[sampleIndex] = dt > 0.0f ? (lastPointer - pointer).Length() / dt : 0.0f;
    sampleIndex = (sampleIndex + 1) % kSamples;
    ++sampleCount;
    lastPointer = pointer;
    return;
  }
  if (wasHeld) {
    // The release flings the spinner with the mean pointer speed of the hold.
    if (const float d = TurnAbout(lastPointer, pointer, centre); d != 0.0f) direction = Sign(d);
    float sum = 0.0f;
    for (float s : samples) sum += s;
    rotation.speed = sum / static_cast<float>(std::min(sampleCount, kSamples)) * 1000.0f;
    wasHeld = false;
  }
  rotation.speed = std::max(0.0f, rotation.speed - rotation.speed * Friction * dt);
  grabbed = false;
  if (rotation.speed < 1.0f) {
    rotation.target = rotation.current;
    rotation.speed = 0.0f;
  } else {
    rotation.target = rotation.current + direction * kLead;
  }
}

void PuzObjSpin::WriteExtra(WriteLua& writer) { writer.WriteFloat("Friction", Friction); }

// Without Friction in the file the spinner never slows down.
void PuzObjSpin::ReadExtra(const script::LuaObject& record) { Friction = script::ReadFloat(record, "Friction", 0.0f); }

// ---- Pickup ----

void PuzObjPickup::GlideTo(const math::Vec2& point, float dt) {
  const math::Vec2 toward = point - Pos;
  const float d = toward.Length();
  const float step = kGlideSpeed * dt;
  if (d >= step && d > 0.0f) SetPosition(Pos + toward / d * step);
  else SetPosition(point);
}

bool PuzObjPickup::Drag() {
  if (!IsHeld()) return false;
  const math::Vec2 pointer = ToPuzzle(Pointer());
  if (!dragging) {
    grabOffset = Pos - pointer;
    dragging = true;
  } else {
    SetPosition(pointer + grabOffset);
  }
  return true;
}

void PuzObjPickup::Tick(float dt) {
  if (EditorOpen()) return;
  if (!Drag()) {
    PuzzleVolume* volume = FindNearestVolume(Pos);
    if (volume && SnapDistance > 0.0f) {
      const math::Vec2 centre = volume->GetCentre();
      if (SnapDistance > (centre - Pos).Length()) GlideTo(centre, dt);
    }
    dragging = false;
  }
  PuzObjBase::Tick(dt);
}

bool PuzObjPickup::Solve() {
  PuzzleVolume* volume = FirstTarget(assignedVolumes);
  if (!volume) return false;
  SetPosition(volume->GetCentre());
  return true;
}

// ---- Swap ----

PuzObjSwap::~PuzObjSwap() {
  if (current) current->RemoveOccupant(this);
}

void PuzObjSwap::Tick(float dt) {
  if (EditorOpen()) return;
  if (!Drag()) {
    if (PuzzleVolume* volume = FindNearestVolume(Pos)) {
      // Dropped nearest another volume: its occupants take this one's place.
      if (volume != current && dragging && current) {
        const std::vector<PuzObjSwap*> others = volume->GetOccupants();
        for (PuzObjSwap* other : others) other->PlaceInVolume(current);
        PlaceInVolume(volume);
      }
      if (!current) PlaceInVolume(volume);
      if (current) GlideTo(current->GetCentre(), dt);
    }
    dragging = false;
  }
  PuzObjBase::Tick(dt);
}

bool PuzObjSwap::Solve() {
  PuzzleVolume* volume = FirstTarget(assignedVolumes);
  if (!volume) return false;
  const std::vector<PuzObjSwap*> others = volume->GetOccupants();
  for (PuzObjSwap* other : others) other->PlaceInVolume(current);
  PlaceInVolume(volume);
  return true;
}

void PuzObjSwap::PlaceInVolume(PuzzleVolume* volume) {
  if (!volume || volume == current) return;
  if (current) current->RemoveOccupant(this);
  volume->AddOccupant(this);
  current = volume;
}

void PuzObjSwap::UnassignVolume(PuzzleVolume* volume) {
  PuzObjBase::UnassignVolume(volume);
  if (!volume || volume != current) return;
  current->RemoveOccupant(this);
  current = nullptr;
}

void PuzObjSwap::ForgetVolume(const PuzzleVolume* volume) {
  if (volume == current) current = nullptr;
}

// ---- Slider ----

float PuzObjSlider::FractionNear(const math::Vec2& point) const {
  if (!path) return 0.0f;
  return path->spline.FindNearestSample(point, {kWeightX, kWeightY}, 0, -1);
}

math::Vec2 PuzObjSlider::PointAt(float fraction) const {
  if (!path) return {0.0f, 0.0f};
  const int32_t samples = path->spline.GetSampleCount();
  // A path too long to sample has no samples: the slider stays at its
  // start rather than at the screen's corner.
  if (samples == 0 && path->spline.GetNodeCount() > 0) return path->spline.GetNode(0)->Pos();
  return path->spline.GetPointAt(fraction * static_cast<float>(samples));
}

void PuzObjSlider::DrawDebug(const math::Vec2& viewOffset, float viewScale) {
  PuzObjBase::DrawDebug(viewOffset, viewScale);
  if (!path) return;
  dd::DdMan::Instance().AddLine2D((PointAt(position) - viewOffset) * viewScale, (Pos - viewOffset) * viewScale, kDebugRed);
}

void PuzObjSlider::Tick(float dt) {
  PuzObjBase::Tick(dt);
  if (EditorOpen()) return;
  float step = speed * dt;
  if (LeftButtonDown()) {
    if (path && owner && owner->held == this) target = FractionNear(ToPuzzle(Pointer()));
  } else if (SnapBackToStart) {
    target = 0.0f;
    step = SnapSpeed * dt;
  }
  if (position < target - step) position += step;
  else if (position > target + step) position -= step;
  else position = target;
  if (path) Pos = PointAt(position);
}

void PuzObjSlider::AttachToPath(PuzzlePath* newPath, const math::Vec2& point) {
  path = newPath;
  if (!path) return;
  position = target = FractionNear(point);
  SetPosition(PointAt(position));
}

void PuzObjSlider::OnPathRemoved(PuzzlePath* removed) {
  if (removed == path) AttachToPath(nullptr, {0.0f, 0.0f});
}

void PuzObjSlider::WriteExtra(WriteLua& writer) {
  if (!path) return;
  writer.BeginTable("Path");
  writer.WriteInt("ID", path->ID);
  writer.WriteInt("SnapBackToStart", SnapBackToStart ? 1 : 0);
  writer.WriteFloat("SnapSpeed", SnapSpeed);
  writer.EndTable(true);
}

// The slider stays where it is read; its first Tick puts it at the start
// of its path.
void PuzObjSlider::ReadExtra(const script::LuaObject& record) {
  const script::LuaObject table = record["Path"];
  if (!table.IsTable()) return;
  const int32_t id = script::ReadInt(table, "ID", -1);
  if (id >= 0 && owner) path = owner->FindPath(id);
  SnapBackToStart = script::ReadBool(table, "SnapBackToStart", false);
  SnapSpeed = script::ReadFloat(table, "SnapSpeed", 0.0f);
}

// ---- Factory ----

PuzzleObjFactory::PuzzleObjFactory() {
  Register("pivot", &MakeObject<PuzObjPivot>);
  Register("pickup", &MakeObject<PuzObjPickup>);
  Register("slider", &MakeObject<PuzObjSlider>);
  Register("swap", &MakeObject<PuzObjSwap>);
  Register("spin", &MakeObject<PuzObjSpin>);
}

PuzzleObjFactory& PuzzleObjFactory::Instance() {
  static PuzzleObjFactory factory;
  return factory;
}

PuzObjBase* PuzzleObjFactory::Create(std::string_view kind, Puzzle* board) const {
  PuzObjBase* object = MetaFactory::Create(kind, board);
  if (!object) {
    LOG(MSG_ERROR) << "unable to create physics object " << kind;
    return nullptr;
  }
  object->typeName = std::string(kind);
  return object;
}

void PuzzleObjFactory::ListKinds(std::vector<std::string>& out) const {
  for (int i = 0; i < Count(); ++i) out.emplace_back(GetNameAt(i));
}

}  // namespace puzzle
