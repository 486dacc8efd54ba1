#pragma once
// hom::HOMMatch3Well: the framework's match-three board. The player swaps
// two neighbouring blocks; a swap that lines up three or more blocks of a
// kind clears them, the blocks above hop and fall, fresh blocks drop in
// from the spawn cells and every line the fall makes is cleared in turn. A
// swap that lines up nothing goes back. The board slides in and out of the
// screen, scrolls while the pointer rests at a screen edge, highlights the
// block under the pointer, looks for boards without any move, shows hints
// and keeps its tiles in the "Tiles" table of its well file.
//
// Whether blocks form a line (Matches) and what becomes of the lines found
// (OnMatches) are the concrete board's.
//
// hom::HOMMinigameMatch3 is the minigame kind over such a board.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/well/hom_minigame_well.h"

namespace hom {

class HOMMatch3Well : public HOMWell {
 public:
  // A line on the board, or a move the search found: the first count
  // blocks are meaningful.
  struct MATCH_GROUP {
    std::array<well::BaseBlock*, 5> blocks{};
    int32_t count = 0;
  };
  struct MATCH_RESULT {
    int32_t threes = 0;
    int32_t fours = 0;
    int32_t fives = 0;
    std::vector<MATCH_GROUP> groups;
  };

  explicit HOMMatch3Well(HOMMinigameWell* owner);
  ~HOMMatch3Well() override;

  bool Clear() override;
  void OnSettled() override;
  void RemoveBlock(well::BaseBlock* block, bool destroy) override;
  void Render() override;
  void Tick(float dt) override;
  void WriteExtra(WriteLua& writer) override;
  void ReadExtra(script::LuaState* state) override;
  void Restart() override { ResetSelection(); }
  void Fill() override { ResetSelection(); }
  void DeleteAllBlocks() override;
  void OnClick(const math::Vec2& position, bool flag) override;
  bool RefillsAfterStep() const override { return true; }

  virtual void ShowHint(const MATCH_GROUP& group);
  virtual void SlideIn() { StartSlide({0.0f, -1.0f}, {0.0f, 0.0f}, 1.0f); }
  virtual void SlideOut() { StartSlide({0.0f, 0.0f}, {0.0f, 1.0f}, 1.0f); }
  virtual void RaiseTile(WELL_CELL& cell) { (void)cell; }
  virtual void LowerTile(WELL_CELL& cell) { (void)cell; }
  virtual void TickSwap(float dt);
  virtual void TickHover(float dt);
  virtual void TickDrag(float dt);
  virtual void TickSlide(float dt);
  virtual bool MakesMatch(well::BaseBlock* block);
  virtual bool ResolveMatches();
  virtual void RenderSwap();
  virtual bool HasNoMoves();
  virtual void TickHint(float dt);
  virtual void HighlightGroup(const MATCH_GROUP* group, bool on);
  virtual void WobbleGroup(const MATCH_GROUP* group);
  // Null for the blocks a caller leaves out.
  virtual bool Matches(well::BaseBlock* b1, well::BaseBlock* b2, well::BaseBlock* b3, well::BaseBlock* b4,
                       well::BaseBlock* b5) = 0;
  virtual void OnMatches(MATCH_RESULT& result) = 0;
  virtual void OnSwapStart(well::BaseBlock* a, well::BaseBlock* b) {
    (void)a;
    (void)b;
  }
  virtual void OnSwapDone(well::BaseBlock* a, well::BaseBlock* b) {
    (void)a;
    (void)b;
  }
  virtual void OnSwapMatched(well::BaseBlock* a, well::BaseBlock* b) {
    (void)a;
    (void)b;
  }
  virtual void OnSwapRejected(well::BaseBlock* a, well::BaseBlock* b) {
    (void)a;
    (void)b;
  }
  virtual bool IsClickBlocked(well::BaseBlock* block) {
    (void)block;
    return false;
  }
  virtual bool CanSelect(well::BaseBlock* block) { return block && block->state != well::BaseBlock::kStateRemoved; }
  virtual bool CanSwap(well::BaseBlock* block) {
    (void)block;
    return true;
  }
  virtual bool IsMatchable(well::BaseBlock* block) { return block && !block->moving; }
  virtual bool SwapsBack() { return true; }
  virtual bool EdgeScrolls() { return true; }
  virtual bool ClickDeselects() { return true; }
  virtual bool DragSelects() { return true; }
  virtual bool HoverHighlights() { return true; }
  virtual bool IdleHints() { return false; }
  virtual float EdgeScrollZone() { return 12.0f; }
  virtual float EdgeScrollSpeed() { return 512.0f; }

  void StartSlide(const math::Vec2& from, const math::Vec2& to, float duration);
  static bool AreAdjacent(const well::BaseBlock* a, const well::BaseBlock* b);
  well::BaseBlock* MatchableBlockAt(int32_t column, int32_t row);
  static void AddGroup(MATCH_RESULT& result, well::BaseBlock* b1, well::BaseBlock* b2, well::BaseBlock* b3,
                       well::BaseBlock* b4, well::BaseBlock* b5);
  void ResetSelection();
  // The moves a swap could make: threes, fours and fives switch the
  // pattern families on; a limit of 0 or less means none. Appends each
  // move to the list when one is given; answers how many were found.
  int32_t FindMoves(std::vector<MATCH_GROUP>* list, bool threes, bool fours, bool fives, int32_t limit);
  bool IsSliding() const { return !slideTimer.IsExpired(); }
  bool IsSwapping() const { return !swapTimer.IsExpired(); }

  // The blocks as the framework's blocks (null for another kind).
  static void Highlight(well::BaseBlock* block);
  static void Normal(well::BaseBlock* block);

  std::unique_ptr<well::WellAttachment> border;
  well::BaseBlock* firstSelected = nullptr;
  well::BaseBlock* secondSelected = nullptr;
  well::BaseBlock* hovered = nullptr;
  math::Counter swapTimer{0.2f, -1.0f};
  bool swappingBack = false;
  bool dragging = false;
  bool dragBlocked = false;
  // The button's state at the last drag tick: a drag acts on its press.
  bool pointerWasHeld = false;
  well::BaseBlock* dragOrigin = nullptr;
  math::Vec2 slideFrom{0.0f, 0.0f};
  math::Vec2 slideTo{0.0f, 0.0f};
  math::Counter slideTimer{0.5f, -1.0f};
  math::Counter noMoveTimer{1.0f, 1.0f};
  bool noMoves = false;
  std::unique_ptr<MATCH_GROUP> hint;
  math::Counter hintTimer{3.0f, 3.0f};
  math::Counter idleHintTimer{8.0f, 8.0f};
  bool inputEnabled = true;

 private:
  void ReleaseHint();
  bool PatternHit(well::BaseBlock* anchor, int32_t column, int32_t row, const int32_t (*offsets)[2], int32_t count,
                  MATCH_GROUP& group);
};

class HOMMinigameMatch3 : public HOMMinigameWell {
 public:
  explicit HOMMinigameMatch3(HOMRoom* owner) : HOMMinigameWell(owner) {}

  bool IsWellSolved() override;
  bool ClickWell() override;
  HOMMatch3Well* GetMatchWell() const { return dynamic_cast<HOMMatch3Well*>(GetWell()); }
};

}  // namespace hom
