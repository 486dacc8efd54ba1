#pragma once
// The puzzle item: a physics puzzle board (puzzle::Puzzle: pivots, spinners,
// pickups, swaps and sliders on paths and volumes) living in a room or a
// minigame. The item loads the board from "puzzle/" + name + ".lua", feeds
// it the left button and the pointer every tick (over the whole screen, not
// only over the item, so a drag can leave the piece's picture), ticks and
// draws it in the room's view, and after every release plays the item's
// correct or wrong sound as the board is solved or not. The room's own
// click handling of the item is the base item's.
//
// Loading a board into an item clears the board first: the board's own
// Load appends, and a reload in place would otherwise double every piece.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"

namespace puzzle {
class Puzzle;
}

namespace hom {

class HOMItemPuzzle : public HOMItem {
 public:
  explicit HOMItemPuzzle(HOMRoom* owner);
  ~HOMItemPuzzle() override;

  // The board is the param's, else the image's, else the name's.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // Loads "puzzle/" + name + ".lua" into the board (made on first use).
  void SetImage(const std::string& name) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawDebug(const math::Vec2& offset, float zoom, bool full) override;
  // Everywhere while a piece is held, so the room keeps the item under the
  // pointer during a drag; else over a piece that takes input.
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "puzzle"; }
  void* GetKindId() override { return board_.get(); }

  // Empties the board.
  virtual void ClearPuzzle();

  bool IsPuzzleSolved() const;
  bool IsHoldingPiece() const;
  puzzle::Puzzle* GetBoard() const { return board_.get(); }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemPuzzle(owner); }

  math::Vec2 lastMouse{0.0f, 0.0f};
  bool pressed = false;

 protected:
  // The board the item plays; a test hands in its own.
  virtual puzzle::Puzzle* MakeBoard();
  // One of the item's sound events after a release.
  virtual void PlayReleaseSound(int32_t event);

 private:
  std::unique_ptr<puzzle::Puzzle> board_;
};

}  // namespace hom
