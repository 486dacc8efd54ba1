#pragma once
// The five kinds of puzzle object. Each reads the mouse hub in its own Tick
// (the pointer in screen units, and whether the left button is down) and is
// moved by the player while it is the board's held object and the button is
// down:
//   pivot   turns about its position with the pointer and snaps to steps of
//           SnapAngle on release; correct within 1 degree of its target
//   spin    turns with the pointer and keeps spinning when flung, slowing
//           by Friction; never correct (a board holding one stays unsolved)
//   pickup  is dragged and glides into its nearest volume when dropped
//           within SnapDistance; correct inside a target volume
//   swap    occupies one volume and trades volumes with the occupants of
//           the volume it is dropped nearest to
//   slider  runs along a path after the pointer, optionally snapping back
//           to the start on release; correct inside a target volume
// While the board's editor is open every kind leaves its place and angle.

#include <cstdint>

#include "puzzle/puzzle_object.h"

namespace puzzle {

class PuzObjPivot : public PuzObjBase {
 public:
  static constexpr float kDragThreshold = 0.001f;  // squared screen distance
  static constexpr float kDragSpeed = 4800.0f;     // degrees per second
  static constexpr float kSnapSpeed = 200.0f;
  static constexpr float kCorrectWithin = 1.0f;

  explicit PuzObjPivot(Puzzle* board) : PuzObjBase(board) {}

  void DrawDebug(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  bool IsCorrect() override;
  bool Solve() override;
  // A pivot turns where it stands.
  bool HintTarget(math::Vec2& where) const override {
    where = Pos;
    return true;
  }
  bool AcceptsVolumes() override { return false; }
  bool UsesPivot() override { return true; }
  void WriteExtra(WriteLua& writer) override;
  void ReadExtra(const script::LuaObject& record) override;

  float TargetRotation = 0.0f;
  float InitialRotation = 0.0f;
  // Not above 0: no snapping.
  float SnapAngle = 90.0f;

 private:
  math::Vec2 pressPoint;
  math::Vec2 lastPointer;
  bool dragging = false;
};

class PuzObjSpin : public PuzObjBase {
 public:
  static constexpr int32_t kSamples = 10;
  // How far ahead of the angle the target runs while spinning on.
  static constexpr float kLead = 3.14159f * 5.0f;

  explicit PuzObjSpin(Puzzle* board) : PuzObjBase(board) {}

  void Tick(float dt) override;
  bool AcceptsVolumes() override { return false; }
  void WriteExtra(WriteLua& writer) override;
  void ReadExtra(const script::LuaObject& record) override;
  // The share of the spin speed lost per second.
  float Friction = 0.01f;
  float GetDirection() const { return direction; }

 private:
  math::Vec2 lastPointer;
  bool grabbed = false;
  float direction = 0.0f;
  bool wasHeld = false;
  float samples[kSamples] = {};
  int32_t sampleIndex = 0;
  int32_t sampleCount = 0;
};

class PuzObjPickup : public PuzObjBase {
 public:
  // Puzzle units per second toward a volume's centre.
  static constexpr float kGlideSpeed = 2.0f;

  explicit PuzObjPickup(Puzzle* board) : PuzObjBase(board) {}

  void Tick(float dt) override;
  bool IsCorrect() override { return IsInCorrectVolume(); }
  // Jumps into the first target volume.
  bool Solve() override;

 protected:
  // Follows the pointer while held; false when not held.
  bool Drag();
  // Moves toward the point at the glide speed, landing once closer than
  // one step.
  void GlideTo(const math::Vec2& point, float dt);

  bool dragging = false;
  math::Vec2 grabOffset;
};

class PuzObjSwap : public PuzObjPickup {
 public:
  explicit PuzObjSwap(Puzzle* board) : PuzObjPickup(board) {}
  // Leaves the occupants of its volume.
  ~PuzObjSwap() override;

  void Tick(float dt) override;
  // Trades with the occupants of the first target volume.
  bool Solve() override;
  // Joins the volume's occupants (leaving the old one's); the swap glides
  // there in its next Ticks.
  void PlaceInVolume(PuzzleVolume* volume) override;
  // A swap whose own volume is taken from it no longer has one.
  void UnassignVolume(PuzzleVolume* volume) override;
  // The volume is being deleted.
  void ForgetVolume(const PuzzleVolume* volume);

  PuzzleVolume* GetCurrentVolume() const { return current; }

 private:
  PuzzleVolume* current = nullptr;
};

class PuzObjSlider : public PuzObjBase {
 public:
  // Horizontal distance counts ten times as much as vertical (squared) in
  // the nearest-point search along the path.
  static constexpr float kWeightX = 1.0f;
  static constexpr float kWeightY = 0.1f;

  explicit PuzObjSlider(Puzzle* board) : PuzObjBase(board) {}

  void DrawDebug(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  bool IsCorrect() override { return IsInCorrectVolume(); }
  bool UsesPath() override { return true; }
  void AttachToPath(PuzzlePath* newPath, const math::Vec2& point) override;
  void OnPathRemoved(PuzzlePath* removed) override;
  void WriteExtra(WriteLua& writer) override;
  void ReadExtra(const script::LuaObject& record) override;

  // The fraction of the path nearest the point, and the path's point at a
  // fraction; 0 and (0, 0) without a path, 0 and the path's first node on a
  // path too long to sample.
  float FractionNear(const math::Vec2& point) const;
  math::Vec2 PointAt(float fraction) const;

  PuzzlePath* GetPath() const { return path; }
  float GetPosition() const { return position; }
  float GetTarget() const { return target; }

  // Fractions per second while following the pointer.
  float speed = 1.0f;
  bool SnapBackToStart = false;
  float SnapSpeed = 0.0f;

 private:
  PuzzlePath* path = nullptr;
  float position = 0.0f;
  float target = 0.0f;
};

}  // namespace puzzle
