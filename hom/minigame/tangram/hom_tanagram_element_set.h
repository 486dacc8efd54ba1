#pragma once
// hom::TngElementSet: a room item that owns a list of tangram elements
// (grid shapes at positions with rotations). hom::TngPiece is a piece the
// player drags and turns; the layout (hom_tanagram_layout.h) is the target
// figure. A set registers itself with its room's item list for its life.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/tangram/hom_tanagram_element_base.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace hom {

class TngGrid;

class TngElementSet : public HOMItem {
 public:
  TngElementSet(HOMRoom* owner, TngGrid* grid);
  ~TngElementSet() override;

  // ---- the set's operations
  virtual TNG_ELEMENT* AddElement(const TNG_ELEMENT& element);
  virtual void RemoveMatching(const TNG_ELEMENT& element);
  virtual TNG_ELEMENT* GetElement(int32_t i) const;
  virtual TNG_ELEMENT* FindMatching(const TNG_ELEMENT& element) const;
  virtual int32_t GetElementCount() const { return static_cast<int32_t>(elements.size()); }
  virtual void SetAngle(float degrees);
  virtual std::string GetImageName() const { return sprite.name; }
  virtual void Write(::WriteLua& writer) const;
  virtual void Read(const platform::lua::Object& table);
  virtual void ComputeBounds();
  virtual void ClearElements();
  virtual TNG_ELEMENT* NewElement() const { return new TNG_ELEMENT(); }

  void SetRotationStep(int32_t step);
  void RotateStep() { SetRotationStep(rotationStep + 1); }
  int32_t GetRotationCount() const;
  void UpdateElementPositions();
  // The editor's pointer selection of the set's elements, as the grid's
  // ToggleCellAt selects cells.
  void ToggleElementsAt(const math::Vec2& point, bool exclusive);
  // The picture moves over the elements; nothing without a picture.
  void NudgePicture(const math::Vec2& delta);

  // ---- the item's
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    Draw(drawPos, offset, zoom);
  }
  bool HitTest(const math::Vec2& point) override;
  void SetPosition(const math::Vec2& pos, bool absolute) override;
  // The elements follow the item's turn, as they follow its moves (an item
  // animation turns the item).
  void SetRotation(float degrees, bool viaState) override;
  void SetImage(const std::string& path) override;

  std::vector<TNG_ELEMENT*> elements;  // owned
  TngGrid* grid;
  int32_t rotationStep = 0;
  ui::UISprite sprite;
  int32_t colourIndex = 0;
  bool selected = false;
  bool highlighted = false;
  math::Vec2 pos{0.0f, 0.0f};
  math::Vec2 spriteOffset{0.0f, 0.0f};
  bool keepPictureAnchored = false;

 protected:
  // The offset between where the room draws the item and where it lies.
  math::Vec2 DrawShift(const math::Vec2& drawPos) const { return Position - drawPos; }
  bool IsEqual(const TNG_ELEMENT& mine, const TNG_ELEMENT& other) const;
};

class TngPiece : public TngElementSet {
 public:
  TngPiece(HOMRoom* owner, TngGrid* grid);
  // Elements whose "Idx" names no base of the grid are dropped.
  void Read(const platform::lua::Object& table) override;
  void Write(::WriteLua& writer) const override;
  bool placed = false;
  // The centre the piece had as loaded: its solved place.
  math::Vec2 home{0.0f, 0.0f};
};

}  // namespace hom
