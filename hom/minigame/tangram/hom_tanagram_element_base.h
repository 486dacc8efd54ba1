#pragma once
// hom::TngElementBase: one shape of a tangram grid (a triangle, a square
// ...), drawn from its image and turned in the grid's fixed steps, with its
// symmetry: two rotations equal modulo its RotationCount look the same.
// TNG_ELEMENT: one such shape placed at a position with a rotation, as a
// cell of the grid's lattice or an element of a piece.

#include <array>
#include <cstdint>
#include <string>

#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;
namespace platform::lua {
class Object;
}

namespace hom {

class TngGrid;
class TngElementBase;

struct TNG_ELEMENT {
  virtual ~TNG_ELEMENT() = default;
  TngElementBase* base = nullptr;
  math::Vec2 pos{0.0f, 0.0f};
  math::Vec2 relPos{0.0f, 0.0f};
  int32_t rotation = 0;
  bool selected = false;

  // Same base, an equivalent rotation (the other's turned on by the offset)
  // and a position within tolerance times the image's size on both axes.
  bool Matches(const TNG_ELEMENT& other, int32_t rotationOffset, float tolerance) const;
};

class TngElementBase {
 public:
  static constexpr int32_t kSprites = 17;
  static constexpr int32_t kOverlaySprite = 13;
  static constexpr int32_t kGreySprite = 14;
  static constexpr int32_t kWhiteSprite = 15;
  static constexpr int32_t kMainSprite = 16;
  static constexpr int32_t kMaxRotations = 12;
  static const uint32_t kColours[kSprites];

  explicit TngElementBase(TngGrid* owner);
  virtual ~TngElementBase();
  TngElementBase(const TngElementBase&) = delete;
  TngElementBase& operator=(const TngElementBase&) = delete;

  // "Image" into the main sprite, "RotationCount" as read (0 when missing).
  void Read(const platform::lua::Object& table);
  void Write(::WriteLua& writer) const;
  bool LoadImage(int32_t sprite, const std::string& name);
  // Taken only with a grid, 1 <= n <= 12 and the grid's count a multiple of n.
  void SetRotationCount(int32_t n);
  int32_t GetGridRotationCount() const;
  bool SameRotation(int32_t a, int32_t b) const;
  // The main image's size in screen fractions.
  math::Vec2 GetSize() const { return sprites[kMainSprite].size; }
  void Draw(const math::Vec2& pos, int32_t sprite, int32_t rotation, float angle);
  // Virtual for shapes hit by other means than their picture (the tests).
  virtual bool HitTest(const math::Vec2& point, int32_t rotation, float angle);

  int32_t rotationCount = 1;
  int32_t index = -1;
  std::array<ui::UISprite, kSprites> sprites;
  TngGrid* grid;
};

}  // namespace hom
