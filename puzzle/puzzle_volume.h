#pragma once
// The static elements of a physics puzzle board. A volume is a target region
// made of axis-aligned boxes: pickups settle into the nearest of their
// volumes, swaps occupy one volume each and trade volumes, and an object is
// correct once it lies wholly inside a volume flagged as its target. A path
// is a spline track that sliders run along. Both live in the board's lists,
// are drawn only by the board's debug pass and are deleted by the board once
// they report dead.

#include <cstdint>
#include <vector>

#include "core/scripthelper.h"
#include "core/spline.h"
#include "core/vec.h"

class WriteLua;

namespace puzzle {

class Puzzle;
class PuzObjBase;
class PuzObjSwap;

struct PuzzleBox {
  math::Vec2 Min;
  math::Vec2 Max;
};

class PuzzleVolume {
 public:
  explicit PuzzleVolume(Puzzle* board) : owner(board) {}
  // Swaps still occupying the volume forget it.
  virtual ~PuzzleVolume();
  PuzzleVolume(const PuzzleVolume&) = delete;
  PuzzleVolume& operator=(const PuzzleVolume&) = delete;

  virtual void Draw(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {}
  // Each box in dark grey with the ID at its middle.
  virtual void DrawDebug(const math::Vec2& viewOffset, float viewScale);
  virtual void Tick(float /*dt*/) {}
  // Nothing for a volume without boxes.
  virtual void Write(WriteLua& writer);
  // Boxes whose Max.y is not above Min.y are dropped; a record without a
  // usable box makes a dead volume.
  virtual void Read(const script::LuaObject& record);
  virtual bool CanRemove() { return true; }
  virtual bool IsDead() { return dead; }

  // The first box holding the point (edges count), or null.
  const PuzzleBox* BoxAt(const math::Vec2& point) const;
  bool ContainsPoint(const math::Vec2& point) const { return BoxAt(point) != nullptr; }
  // Every turned corner of the object lies in some box (not necessarily one).
  bool ContainsObject(const PuzObjBase& object) const;
  math::Vec2 GetCentre() const;
  // Appends the box spanned by the two points.
  void AddBox(const math::Vec2& a, const math::Vec2& b);
  // Removes that box (by identity); nothing when it is not this volume's.
  void RemoveBox(const PuzzleBox* box);
  void Move(const math::Vec2& delta);
  // Every box grows by the delta about its centre; a side that turns inside
  // out has its edges exchanged.
  void Grow(const math::Vec2& delta);
  // Without a box the volume dies and the board's objects drop it.
  void UpdateBounds();
  void AssignNewId();
  void AddOccupant(PuzObjSwap* swap);
  void RemoveOccupant(PuzObjSwap* swap);

  const std::vector<PuzzleBox>& GetBoxes() const { return boxes; }
  const std::vector<PuzObjSwap*>& GetOccupants() const { return occupants; }
  Puzzle* GetBoard() const { return owner; }

  // Min x, min y, max x, max y of every box.
  float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t ID = -1;

 private:
  Puzzle* owner;
  bool dead = false;
  std::vector<PuzzleBox> boxes;
  // The swaps in the volume; not owned.
  std::vector<PuzObjSwap*> occupants;
};

class PuzzlePath {
 public:
  static constexpr int32_t kNodeLimit = 50;
  static constexpr float kSampleSpacing = 0.001f;
  // The pick radius in virtual-screen pixels, divided by the screen height.
  static constexpr float kNearPixels = 15.0f;

  explicit PuzzlePath(Puzzle* board) : owner(board) {}
  virtual ~PuzzlePath() = default;
  PuzzlePath(const PuzzlePath&) = delete;
  PuzzlePath& operator=(const PuzzlePath&) = delete;

  virtual void Draw(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {}
  // The spline in yellow where its puzzle points fall on the screen: no view.
  virtual void DrawDebug(const math::Vec2& viewOffset, float viewScale);
  virtual void Tick(float /*dt*/) {}
  // Nothing for fewer than two nodes.
  virtual void Write(WriteLua& writer);
  virtual void Read(const script::LuaObject& record);
  virtual bool CanRemove() { return true; }
  virtual bool IsDead() { return dead; }

  // Takes the nodes and the curve kind of a drawn spline.
  void SetSpline(const math::Spline2D& source);
  // A straight piece between two nodes passes within 15 pixels, its foot
  // strictly between them.
  bool IsNear(const math::Vec2& point) const;
  void AssignNewId();
  // Sliders on the path let go of it; the board deletes it on its next Tick.
  void MarkDead();

  Puzzle* GetBoard() const { return owner; }

  int32_t ID = -1;
  // The track, in puzzle space.
  math::SplineCache2D spline{kSampleSpacing, kNodeLimit};

 private:
  Puzzle* owner;
  bool dead = false;
};

}  // namespace puzzle
