#pragma once
// A block of a well board: a rectangle of cells anchored at its top-left
// cell, with a colour, a state and one picture. It slides smoothly from cell
// to cell, falls a row when nothing is anchored under it, and may run a
// periodic timer. The kinds (the match wells' blocks, made by the wells'
// factories) load the picture that fits their colour and state and name
// themselves for the well file.
//
// Rows grow downwards: row 0 is the top row. Positions and sizes are in
// fractions of the virtual screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace ui {
class UIObjEdgeQueue;
}

namespace well {

class BaseWell;

// The colour indices the well files and the block kinds name.
constexpr int32_t kColorBlue = 0;
constexpr int32_t kColorRed = 2;
constexpr int32_t kColorBlack = 5;
constexpr int32_t kColorTurquoise = 6;
constexpr int32_t kColorEmpty = 31;
constexpr int32_t kColorFilled = 32;
constexpr int32_t kColorNone = 33;
// The wildcard: it matches every colour.
constexpr int32_t kColorAny = 34;
constexpr int32_t kColorCount = 35;

// The colour's name; "none" for 30 and for every index outside 0..34.
std::string BlockColorName(int32_t index);
// The first index whose name matches without regard to case; red (2) when
// none does. "none" gives 30, whose name it also is.
int32_t BlockColorFromName(std::string_view name);
// Whether a colour of the name exists (without regard to case).
bool IsBlockColorName(std::string_view name);

class BaseBlock {
 public:
  // The states the board itself gives; the kinds add their own.
  static constexpr int32_t kStateNormal = 0;
  static constexpr int32_t kStateRemoved = 4;
  static constexpr int32_t kStateDiscarded = 5;
  static constexpr int32_t kStateSelected = 6;

  // One cell large, red, unplaced.
  explicit BaseBlock(BaseWell* owner);
  virtual ~BaseBlock();
  BaseBlock(const BaseBlock&) = delete;
  BaseBlock& operator=(const BaseBlock&) = delete;

  // Loads the picture of the colour and state into the sprite.
  virtual void LoadVisual() = 0;
  // The kind's name, the well file's "Type".
  virtual std::string GetKindName() const = 0;

  // The sprite at the position with the block's size and tint.
  virtual void RenderAt(const math::Vec2& position);
  virtual void QueueRender(ui::UIObjEdgeQueue& queue);
  // Whole when it lies inside the clip rectangle, else cut to it.
  virtual void RenderClippedAt(const math::Vec2& position, const math::Vec2& clipMin, const math::Vec2& clipMax);
  // The overlay queue is for layers the kinds draw over every block.
  virtual void QueueRenderClipped(ui::UIObjEdgeQueue& queue, ui::UIObjEdgeQueue& overlay, const math::Vec2& clipMin,
                                  const math::Vec2& clipMax);
  // The picture's animation, the slide and the timer; whether it still moves.
  virtual bool Update(float dt);
  virtual void SetSize(int32_t columns, int32_t rows);
  virtual void OnPlaced() {}
  // May come twice for one removal: when flagged, and when taken out.
  virtual void OnRemoved() {}
  virtual void OnTakenOut() {}
  // Walks down the column of blocks under this one to the first cell where
  // nothing is anchored.
  virtual BaseBlock* PassDown();
  // Falls when it can, then the walk down.
  virtual void Settle();
  virtual void OnTimer() {}
  virtual void OnVisualEnded() {}
  virtual void Select() { state = kStateSelected; }
  virtual void Deselect() { state = kStateNormal; }
  virtual void SetColor(int32_t index) { colour = index; }
  // Either side the wildcard, or the same colour.
  virtual bool Matches(int32_t index) const { return index == kColorAny || colour == kColorAny || colour == index; }
  virtual void SetState(int32_t code) { state = code; }
  // One row down when every anchor under it is empty and it stands inside
  // the well above the bottom row.
  virtual void Fall();
  // Removed once: a removed or discarded block stays as it is.
  virtual void FlagRemoved();

  bool HasImage() const { return sprite.HasImage(); }
  void Render();
  void RenderClipped(const math::Vec2& clipMin, const math::Vec2& clipMax);
  // Starts a slide to the cell; a block anchored there is answered and
  // nothing changes. Otherwise answers what the lookup found (none, or this).
  BaseBlock* MoveTo(int32_t column, int32_t row);
  // Snaps to the cell and registers it there (when it was placed before).
  void SetCell(int32_t column, int32_t row);
  // Puts the block exactly at the position without telling the grid: for
  // blocks the editors hold off the grid.
  void SetPixelPos(const math::Vec2& position);
  math::Vec2 GetPixelPos() const;
  void GetSize(int32_t& columns, int32_t& rows) const {
    columns = width;
    rows = height;
  }
  // The target cell.
  void GetCell(int32_t& column, int32_t& row) const {
    column = targetColumn;
    row = targetRow;
  }
  const math::Vec2& GetPixelSize() const { return pixelSize; }
  // Discarded quietly, without the removal hook.
  void Discard() { state = kStateDiscarded; }
  BaseWell* GetWell() const { return well; }

  BaseWell* well;
  int32_t colour = kColorRed;
  int32_t state = kStateNormal;
  int32_t width = 1;
  int32_t height = 1;
  math::Vec2 pixelSize;
  bool moving = false;
  uint32_t tint = 0xFFFFFFFFu;
  // Where the grid holds it; (-1, -1) until placed.
  int32_t cellColumn = -1;
  int32_t cellRow = -1;
  // Where it stands or slides to.
  int32_t targetColumn = 0;
  int32_t targetRow = 0;
  math::Vec2 slideOffset;
  // Added when drawing; the kinds' effects move it.
  math::Vec2 drawOffset;
  ui::UISprite sprite;
  // Runs while its start value is above 0.
  math::Counter timer{-1.0f, -1.0f};

 private:
  void PlaceSprite(const math::Vec2& position);
};

}  // namespace well
