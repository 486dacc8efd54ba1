#pragma once
// hom::TngLayout: the tangram's target figure, the union of the pieces in
// their solved places. Each of its elements records the piece elements
// lying on it; the figure is covered when each holds exactly one.

#include <cstdint>
#include <vector>

#include "hom/minigame/tangram/hom_tanagram_element_set.h"

namespace hom {

struct TNG_LAYOUT_ELEMENT : TNG_ELEMENT {
  std::vector<TNG_ELEMENT*> links;
};

class TngPiece;

class TngLayout : public TngElementSet {
 public:
  TngLayout(HOMRoom* owner, TngGrid* grid);

  TNG_ELEMENT* AddElement(const TNG_ELEMENT& element) override;
  TNG_ELEMENT* NewElement() const override { return new TNG_LAYOUT_ELEMENT(); }
  void Write(::WriteLua& writer) const override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawDebug(const math::Vec2& offset, float zoom, bool full) override;

  void SetShowGrid(bool on) { showGrid = on; }
  // Snaps the piece so its first element sits on the figure element it
  // fits, then links every element; false (the piece put back where it was
  // dropped, nothing linked) when some element fits none.
  bool TryPlace(TngPiece* piece);
  void Unlink(TngPiece* piece);
  bool IsCovered() const;
  void DrawOverlaps(const math::Vec2& offset, float dt);
  TNG_LAYOUT_ELEMENT* LayoutElement(size_t i) const { return static_cast<TNG_LAYOUT_ELEMENT*>(elements[i]); }

  bool showGrid = false;
};

}  // namespace hom
