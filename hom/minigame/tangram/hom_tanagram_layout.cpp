/*
 * Keeps the tangram's target figure and tracks which piece elements lie on it. AddElement fills
 * the figure. TryPlace then snaps a dropped piece and records its elements in the links of the
 * figure elements under them, and Unlink takes those entries out again. The links are the shared
 * state: IsCovered, the grey drawing, the overlap overlay and the debug counts all read them.
 */
#include "hom/minigame/tangram/hom_tanagram_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"

namespace hom {

TngLayout::TngLayout(HOMRoom* owner, TngGrid* setGrid) : TngElementSet(owner, setGrid) {
  keepPictureAnchored = true;
  pos = math::Vec2(-1.0f, -1.0f);
}

TNG_ELEMENT* TngLayout::AddElement(const TNG_ELEMENT& element) {
  if (FindMatching(element)) return nullptr;
  // LayoutElement casts each entry of elements to TNG_LAYOUT_ELEMENT without a check, so this
  // method and NewElement must both create that type.
  auto* added = new TNG_LAYOUT_ELEMENT();
  added->base = element.base;
  added->pos = element.pos;
  added->relPos = element.pos;
  added->rotation = element.rotation;
  elements.push_back(added);
  return added;
}

void TngLayout::Write(::WriteLua& writer) const { TngElementSet::Write(writer); }

void TngLayout::Draw(const math::Vec2& drawPos, const math::Vec2&, float) {
  const math::Vec2 shift = DrawShift(drawPos);
  if (showGrid && grid) grid->DrawCells(shift, 0.0f);
  if (sprite.HasImage()) {
    sprite.angle = 0.0f;
    sprite.colour = 0xFFFFFFFFu;
    sprite.pos = pos + spriteOffset - shift;
    sprite.DrawRotated();
  } else {
    // Without a picture the figure is drawn from its elements, grey where a piece lies and white
    // where the figure is still open.
    for (size_t i = 0; i < elements.size(); ++i) {
      TNG_LAYOUT_ELEMENT* element = LayoutElement(i);
      if (!element->base) continue;
      const bool grey = selected || element->selected || !element->links.empty();
      element->base->Draw(element->pos - shift, grey ? TngElementBase::kGreySprite : TngElementBase::kWhiteSprite,
                          element->rotation, 0.0f);
    }
  }
  if (highlighted) dd::DdMan::Instance().AddBox2D(Position - shift, Position - shift + Size, 0xFFFF0000u);
}

void TngLayout::DrawDebug(const math::Vec2& offset, float zoom, bool full) {
  HOMItem::DrawDebug(offset, zoom, full);
  for (size_t i = 0; i < elements.size(); ++i)
    FontManager::PrintfEx((elements[i]->pos - offset) * zoom, "%d", static_cast<int>(LayoutElement(i)->links.size()));
}

// A piece must be unlinked before it is placed again, or its elements would be recorded twice and
// IsCovered would fail.
bool TngLayout::TryPlace(TngPiece* piece) {
  if (!piece) return false;
  math::Vec2 shift(0.0f, 0.0f);
  std::vector<TNG_LAYOUT_ELEMENT*> matched;
  matched.reserve(piece->elements.size());
  for (size_t k = 0; k < piece->elements.size(); ++k) {
    const TNG_ELEMENT* element = piece->elements[k];
    TNG_LAYOUT_ELEMENT* found = nullptr;
    for (size_t i = 0; i < elements.size() && !found; ++i)
      if (elements[i]->Matches(*element, piece->rotationStep, 0.5f)) found = LayoutElement(i);
    if (!found) {
      // Takes back the snap made for the first element. If the first element itself fits nothing,
      // shift is still zero and the piece stays put.
      piece->SetPosition(piece->Position - shift, true);
      return false;
    }
    // The first match fixes the offset for the whole piece, so the elements after it are tested at
    // the snapped place.
    if (k == 0) {
      shift = found->pos - element->pos;
      piece->SetPosition(piece->Position + shift, true);
    }
    matched.push_back(found);
  }
  // Links are written after the whole piece has fitted, so a failed attempt leaves none behind.
  // matched runs parallel to piece->elements.
  for (size_t k = 0; k < matched.size(); ++k) matched[k]->links.push_back(piece->elements[k]);
  return true;
}

void TngLayout::Unlink(TngPiece* piece) {
  if (!piece) return;
  for (TNG_ELEMENT* element : piece->elements)
    for (size_t i = 0; i < elements.size(); ++i) {
      std::vector<TNG_ELEMENT*>& links = LayoutElement(i)->links;
      auto it = std::find(links.begin(), links.end(), element);
      if (it != links.end()) links.erase(it);
    }
}

// Two links on one element fail as surely as none. A figure without elements counts as covered.
bool TngLayout::IsCovered() const {
  for (size_t i = 0; i < elements.size(); ++i)
    if (LayoutElement(i)->links.size() != 1) return false;
  return true;
}

void TngLayout::DrawOverlaps(const math::Vec2& offset, float dt) {
  (void)dt;
  for (size_t i = 0; i < elements.size(); ++i) {
    TNG_LAYOUT_ELEMENT* element = LayoutElement(i);
    if (element->links.size() >= 2 && element->base)
      element->base->Draw(element->pos - offset, TngElementBase::kOverlaySprite, element->rotation, 0.0f);
  }
}

}  // namespace hom
