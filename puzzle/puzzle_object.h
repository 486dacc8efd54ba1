#pragma once
// The common part of every movable piece of a physics puzzle board: a
// rectangle centred on its position in puzzle space, an angle that eases
// toward a target, a visual with six state pictures, an ID unique on its
// board and the volumes it may settle into (some flagged as its target).
// The kinds (pivot, spin, pickup, swap, slider) are made by name through
// PuzzleObjFactory and decide in their Tick how the player moves them.
//
// A puzzle point p is drawn at (p - view offset) x view scale on screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/angle_follower.h"
#include "core/meta_factory.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace puzzle {

class Puzzle;
class PuzzlePath;
class PuzzleVisBase;
class PuzzleVolume;

class PuzObjBase {
 public:
  // The state indexes of the six pictures.
  static constexpr int32_t kStateCount = 6;

  explicit PuzObjBase(Puzzle* board);
  virtual ~PuzObjBase();
  PuzObjBase(const PuzObjBase&) = delete;
  PuzObjBase& operator=(const PuzObjBase&) = delete;

  virtual void Draw(const math::Vec2& viewOffset, float viewScale);
  // The turned outline, an up indicator, then the visual's own.
  virtual void DrawDebug(const math::Vec2& viewOffset, float viewScale);
  // A line from each assigned volume to the object: green for a target.
  virtual void DrawVolumeLinks(const math::Vec2& viewOffset, float viewScale);
  virtual void Tick(float dt);
  virtual void Write(WriteLua& writer);
  virtual void Read(const script::LuaObject& record);
  virtual void SetState(int32_t index);
  virtual bool CanRemove() { return true; }
  virtual bool IsDead() { return dead; }
  virtual bool IsActive() { return active; }
  virtual void SetVisualImage(int32_t index, const std::string& name);
  // Replaces the visual by a new one of the kind (none for an unknown kind).
  virtual void SetVisual(const std::string& kind);
  virtual bool IsCorrect() { return false; }
  virtual bool Solve() { return false; }
  // Where a hint shows the object should go, in puzzle space: its first
  // target volume's centre; false when it has none.
  virtual bool HintTarget(math::Vec2& where) const;
  virtual bool AcceptsVolumes() { return true; }
  // An assignment replaces an earlier one of the same volume.
  virtual void AssignVolume(PuzzleVolume* volume, bool correct);
  virtual void UnassignVolume(PuzzleVolume* volume);
  virtual void PlaceInVolume(PuzzleVolume* volume);
  virtual bool UsesPath() { return false; }
  virtual void AttachToPath(PuzzlePath* /*path*/, const math::Vec2& /*point*/) {}
  virtual void OnPathRemoved(PuzzlePath* /*path*/) {}
  virtual bool UsesPivot() { return false; }
  // A raised object shows picture 1, the one it covered picture 0; the
  // object's own state stays.
  virtual void Select();
  virtual void Deselect();
  virtual void SetActive(bool on) { active = on; }
  virtual bool IsClickable() { return clickable; }
  virtual void SetClickable(bool on) { clickable = on; }
  virtual bool IsActiveAndClickable() { return active && clickable; }
  virtual void OnStateChanged(int32_t /*oldState*/, int32_t /*newState*/) {}
  virtual void WriteExtra(WriteLua& /*writer*/) {}
  virtual void ReadExtra(const script::LuaObject& /*record*/) {}

  void SetPosition(const math::Vec2& point);
  void SetSize(const math::Vec2& newSize) { Size = newSize; }
  // Inside the unturned rectangle (edges count) and on the visual's picture.
  bool HitTest(const math::Vec2& point);
  // The box of twice the size around the position, with the margin (screen
  // units) around the screen.
  bool IsOnScreen(const math::Vec2& viewOffset, float viewScale, float margin) const;
  // The corners (+,+), (+,-), (-,+), (-,-) of the rectangle turned by the
  // current angle, in screen proportions.
  void GetCorners(math::Vec2 corners[4]) const;
  void AssignNewId();
  // The assigned volume whose centre lies nearest; the first wins a tie.
  PuzzleVolume* FindNearestVolume(const math::Vec2& point) const;
  // Some target volume holds all four corners.
  bool IsInCorrectVolume() const;

  Puzzle* GetBoard() const { return owner; }
  PuzzleVisBase* GetVisual() const { return visual; }
  const std::string& GetTypeName() const { return typeName; }
  int32_t GetState() const { return state; }
  const std::vector<std::pair<PuzzleVolume*, bool>>& GetAssignedVolumes() const { return assignedVolumes; }

 protected:
  // The board's editor is open: the kinds leave position and angle alone.
  bool EditorOpen() const;
  // Whether this is the board's held object and the left button is down.
  bool IsHeld() const;
  // The pointer in screen units, and in puzzle space through the board's
  // last view; a puzzle point on screen.
  static math::Vec2 Pointer();
  math::Vec2 ToPuzzle(const math::Vec2& screen) const;
  math::Vec2 ToScreen(const math::Vec2& point) const;

 public:
  // Set by the factory; written as Type.
  std::string typeName;
  math::Vec2 Size{0.1f, 0.1f};
  math::Vec2 Pos{0.5f, 0.5f};
  // Stored for the pivot kind and its editor; no motion uses it.
  math::Vec2 Pivot{0.5f, 0.2f};
  int32_t state = 2;
  // A piece takes input from the start: the room item that owns the board
  // hit-tests only pieces with both flags set.
  bool active = true;
  bool clickable = true;
  bool dead = false;
  math::AngleFollower rotation{0.0f, 0.0f};
  // The biped visual's tint.
  uint32_t colour = 0xFFFFFFFFu;
  int32_t ID = -1;
  // Under this distance a pickup is pulled into its nearest volume.
  float SnapDistance = 0.0f;

 protected:
  Puzzle* owner;
  // Owned.
  PuzzleVisBase* visual = nullptr;
  std::vector<std::pair<PuzzleVolume*, bool>> assignedVolumes;
};

// The kinds by name: "pivot", "pickup", "slider", "swap", "spin".
class PuzzleObjFactory : public num::MetaFactory1<PuzObjBase, Puzzle*> {
 public:
  static PuzzleObjFactory& Instance();

  // A new object of the kind with its type name set to the kind as given;
  // null, logged, for a kind not registered.
  PuzObjBase* Create(std::string_view kind, Puzzle* board) const;
  // Appends every kind's name in the order the set keeps them.
  void ListKinds(std::vector<std::string>& out) const;

 private:
  PuzzleObjFactory();
};

}  // namespace puzzle
