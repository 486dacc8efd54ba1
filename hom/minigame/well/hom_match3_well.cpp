/*
 * Runs a match-three board from pointer input to cleared lines, leaving the judging of lines and
 * their outcome to the concrete board. OnClick gathers two neighbouring blocks, and TickSwap
 * exchanges them once the swap time is over, then either resolves the lines or sends the pair
 * back. OnSettled resolves again after a fall, and when nothing lines up it starts the delay
 * before the search for a dead board. Selection, hover, drag and hint hold plain block pointers,
 * so they have to be dropped when a block is destroyed. Swapping and sliding lock selection.
 */
#include "hom/minigame/well/hom_match3_well.h"

#include <algorithm>
#include <cstdlib>

#include "app/input_mouse.h"
#include "core/screen_metrics.h"

namespace hom {

namespace {

math::Vec2 Pointer() { return input::Mouse::Instance().GetPosition(0); }
bool ButtonHeld() { return input::Mouse::Instance().GetPointer(0).buttons[0].down; }

}  // namespace

HOMMatch3Well::HOMMatch3Well(HOMMinigameWell* ownerMinigame) : HOMWell(ownerMinigame) {}

HOMMatch3Well::~HOMMatch3Well() = default;

void HOMMatch3Well::Highlight(well::BaseBlock* block) {
  if (auto* own = dynamic_cast<HOMMinigameWellBlock*>(block)) own->SetHighlighted();
  else if (block) block->Select();
}

void HOMMatch3Well::Normal(well::BaseBlock* block) {
  if (auto* own = dynamic_cast<HOMMinigameWellBlock*>(block)) own->SetNormal();
  else if (block) block->Deselect();
}

bool HOMMatch3Well::Clear() {
  ResetSelection();
  noMoves = false;
  noMoveTimer.Restart();
  return HOMWell::Clear();
}

// The dead-board delay starts over only when no line was found. Once noMoves is set, it is not
// restarted outside the editor.
void HOMMatch3Well::OnSettled() {
  if (ResolveMatches()) return;
  if (!IsEdited() && noMoves) return;
  noMoveTimer.Restart();
}

void HOMMatch3Well::RemoveBlock(well::BaseBlock* block, bool destroy) {
  if (!block) return;
  int32_t column, row;
  block->GetCell(column, row);
  // The cell is emptied only if it still holds this block; another block may have taken the place
  // since.
  if (InGrid(column, row) && CellAt(column, row) == block) CellAt(column, row) = nullptr;
  if (!destroy) return;
  // The tile editor deletes the block under the pointer; the next tick's
  // hover, selection or hint must not reach it.
  if (hint) {
    // The clamp keeps the end iterator inside the five slots. The hint has to be released before
    // DeleteBlock, as switching it off touches the block.
    const auto end = hint->blocks.begin() + std::clamp<int32_t>(hint->count, 0, 5);
    if (std::find(hint->blocks.begin(), end, block) != end) ReleaseHint();
  }
  if (hovered == block) hovered = nullptr;
  if (firstSelected == block) firstSelected = nullptr;
  if (secondSelected == block) secondSelected = nullptr;
  if (dragOrigin == block) dragOrigin = nullptr;
  DeleteBlock(block);
}

void HOMMatch3Well::Render() {
  if (border) border->Render();
  HOMWell::Render();
  // Drawn after the board, so the two travelling blocks appear on top of it.
  RenderSwap();
}

void HOMMatch3Well::DeleteAllBlocks() {
  HOMWell::DeleteAllBlocks();
  ResetSelection();
}

// The swap is advanced before drag and hover are handled, so these see the selection as the
// finished swap leaves it. TickHint, and with it the timed end of a shown hint, runs only while
// IdleHints() is true.
void HOMMatch3Well::Tick(float dt) {
  HOMWell::Tick(dt);
  if (border) border->Tick(dt);
  TickSwap(dt);
  if (IsSliding()) TickSlide(dt);
  if (DragSelects()) TickDrag(dt);
  if (HoverHighlights()) TickHover(dt);
  if (IdleHints()) TickHint(dt);
  // Disabled input stops edge scrolling and the dead-board search; swaps, slides and hovering
  // above still advance.
  if (!inputEnabled) return;
  if (!dragging && EdgeScrolls() && !IsSliding()) {
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    const math::Vec2 e(EdgeScrollZone() * screen.inverseWidth, EdgeScrollZone() * screen.inverseHeight);
    const math::Vec2 speed(EdgeScrollSpeed() * screen.inverseWidth, EdgeScrollSpeed() * screen.inverseHeight);
    const math::Vec2 m = Pointer();
    // The speed grows linearly from the zone's inner edge to the screen's edge. With a zone of
    // 0.01 and a speed of 0.5, a pointer at 0.005 gives -0.25, one at 0 gives -0.5 and one at 1
    // gives 0.5.
    const auto axis = [](float mv, float ev, float sv) {
      if (mv < ev) return (ev - mv) * -sv / ev;
      if (mv > 1.0f - ev) return (ev + mv - 1.0f) * sv / ev;
      return 0.0f;
    };
    const math::Vec2 d(axis(m.x, e.x, speed.x), axis(m.y, e.y, speed.y));
    if (d.x != 0.0f || d.y != 0.0f) SetScroll(scroll + d * dt);
  }
  if (!IsEdited() && !noMoves && !noMoveTimer.IsExpired()) {
    noMoveTimer.Tick(dt);
    // The costly search runs once, on the tick the delay runs out, and not again until the timer
    // is restarted.
    if (noMoveTimer.IsExpired()) noMoves = HasNoMoves();
  }
}

// ---- selection and swapping

void HOMMatch3Well::OnClick(const math::Vec2& position, bool flag) {
  // ClickWell passes DragSelects() as the flag, so boards that select on the press ignore ordinary
  // clicks here; TickDrag passes false.
  if (!inputEnabled || IsSliding() || flag || (DragSelects() && dragBlocked) || IsSwapping()) return;
  well::BaseBlock* b = GetBlockAtPos(position);
  if (!b || !CanSelect(b) || IsClickBlocked(b)) return;
  if (dragging && b == dragOrigin) {
    dragging = false;
    dragOrigin = nullptr;
    return;
  }
  // A hovered block is lit already. Clearing hovered hands that highlight over to the selection,
  // or TickHover would switch it off when the pointer leaves.
  const auto take = [this](well::BaseBlock* block) {
    if (block == hovered) hovered = nullptr;
    else Highlight(block);
  };
  if (!firstSelected) {
    firstSelected = b;
    take(b);
    return;
  }
  if (b == firstSelected) {
    if (ClickDeselects()) {
      Normal(b);
      firstSelected = nullptr;
      secondSelected = nullptr;
    }
    return;
  }
  secondSelected = b;
  take(b);
  // The blocks stay in their own cells while the timer runs; TickSwap makes the exchange at the
  // end.
  if (CanSwap(firstSelected) && CanSwap(secondSelected) && AreAdjacent(firstSelected, secondSelected)) {
    swapTimer.Restart();
    swappingBack = false;
    OnSwapStart(firstSelected, secondSelected);
    return;
  }
  // A second block that cannot be swapped becomes the new first selection and keeps the highlight
  // it was just given.
  Normal(firstSelected);
  firstSelected = b;
  secondSelected = nullptr;
}

// Exactly one axis may differ, and by one. Cells (3, 3) and (4, 4) differ by one on both, so
// diagonal neighbours fail, as does a block compared with itself.
bool HOMMatch3Well::AreAdjacent(const well::BaseBlock* a, const well::BaseBlock* b) {
  if (!a || !b) return false;
  int32_t ac, ar, bc, br;
  a->GetCell(ac, ar);
  b->GetCell(bc, br);
  const int32_t dx = std::abs(ac - bc);
  const int32_t dy = std::abs(ar - br);
  return (dx == 1 && dy == 0) || (dx == 0 && dy == 1);
}

void HOMMatch3Well::TickDrag(float dt) {
  (void)dt;
  const bool held = ButtonHeld();
  const bool pressed = held && !pointerWasHeld;
  // Updated before the early returns, so a press made while input is locked is not mistaken for a
  // new one later.
  pointerWasHeld = held;
  if (!inputEnabled || IsSwapping() || IsSliding()) {
    // A button held through a swap or slide has to be released before it can select again; only
    // the branch for a released button lifts the block.
    dragBlocked = true;
    dragging = false;
    dragOrigin = nullptr;
    return;
  }
  if (!held) {
    dragBlocked = false;
    dragging = false;
    dragOrigin = nullptr;
    return;
  }
  if (dragBlocked) return;
  const math::Vec2 at = Pointer();
  well::BaseBlock* b = GetBlockAtPos(at);
  // Leaving the origin acts as a click on whatever lies under the pointer: a neighbour starts the
  // swap, an empty spot just ends the drag.
  if (dragging) {
    if (b == dragOrigin) return;
    dragOrigin = nullptr;
    dragging = false;
    OnClick(at, false);
    return;
  }
  // A press selects once; holding on without moving does not toggle the
  // selection on every tick.
  if (!pressed) return;
  OnClick(at, false);
  // If the press deselected its block, firstSelected is null and no drag begins.
  if (firstSelected && !secondSelected) {
    dragOrigin = firstSelected;
    dragging = true;
  }
}

void HOMMatch3Well::TickHover(float dt) {
  (void)dt;
  well::BaseBlock* candidate = GetBlockAtPos(Pointer());
  // Selected blocks are never hover candidates, so moving the pointer off them does not remove
  // their highlight.
  if (dragging || dragBlocked || candidate == firstSelected || candidate == secondSelected ||
      (candidate && !CanSelect(candidate)))
    candidate = nullptr;
  if (candidate == hovered) return;
  if (hovered) Normal(hovered);
  hovered = candidate;
  if (hovered) Highlight(hovered);
}

void HOMMatch3Well::TickSwap(float dt) {
  if (!IsSwapping()) return;
  swapTimer.Tick(dt);
  // Only the tick on which the timer runs out gets past this point, so what follows happens once
  // per trip.
  if (IsSwapping()) return;
  well::BaseBlock* a = firstSelected;
  well::BaseBlock* b = secondSelected;
  // The cells change hands here on both trips; the second exchange puts a rejected pair back where
  // it was.
  if (a && b) {
    SwapBlocks(a, b);
    OnSwapDone(a, b);
  }
  if (swappingBack) {
    Normal(a);
    Normal(b);
    swappingBack = false;
    firstSelected = secondSelected = nullptr;
    return;
  }
  // Both blocks are tested, since either may complete a line, and only after the exchange, because
  // MakesMatch reads the neighbouring cells.
  if (MakesMatch(a) || MakesMatch(b)) {
    Normal(a);
    Normal(b);
    OnSwapMatched(a, b);
    // The selection is dropped first, so that OnMatches does not meet pointers to blocks it may
    // take off the board.
    firstSelected = secondSelected = nullptr;
    ResolveMatches();
    return;
  }
  if (SwapsBack()) {
    // The way back reuses the same timer and selection. A rejected swap therefore calls
    // OnSwapStart and OnSwapDone twice, with OnSwapRejected between the trips.
    swapTimer.Restart();
    swappingBack = true;
    OnSwapStart(a, b);
    OnSwapRejected(a, b);
    return;
  }
  Normal(a);
  Normal(b);
  firstSelected = secondSelected = nullptr;
}

void HOMMatch3Well::RenderSwap() {
  if (!IsSwapping() || !firstSelected || !secondSelected) return;
  const float p = swapTimer.GetProgress();
  const math::Vec2 p1 = firstSelected->GetPixelPos();
  const math::Vec2 p2 = secondSelected->GetPixelPos();
  const uint32_t tintA = firstSelected->tint;
  const uint32_t tintB = secondSelected->tint;
  firstSelected->tint = 0xFFFFFFFFu;
  secondSelected->tint = 0xFFFFFFFFu;
  // The two cross over: at progress 0.25 the first has covered a quarter of the way and the second
  // is three quarters of the way from the first's place. Their own tints are put back after
  // drawing.
  firstSelected->RenderAt(p1 + (p2 - p1) * p);
  secondSelected->RenderAt(p1 + (p2 - p1) * (1.0f - p));
  firstSelected->tint = tintA;
  secondSelected->tint = tintB;
}

// ---- lines

well::BaseBlock* HOMMatch3Well::MatchableBlockAt(int32_t column, int32_t row) {
  if (!InGrid(column, row)) return nullptr;
  well::BaseBlock* block = CellAt(column, row);
  return block && IsMatchable(block) ? block : nullptr;
}

bool HOMMatch3Well::MakesMatch(well::BaseBlock* block) {
  if (!block || !IsMatchable(block)) return false;
  int32_t c, r;
  block->GetCell(c, r);
  const auto m = [this](int32_t x, int32_t y) { return MatchableBlockAt(x, y); };
  const auto line = [this](well::BaseBlock* a, well::BaseBlock* b, well::BaseBlock* d) {
    return a && b && d && Matches(a, b, d, nullptr, nullptr);
  };
  // The block is tried as start, middle and end of a three, along the row and then the column. In
  // column 4 that means 4-5-6, 3-4-5 and 2-3-4.
  return line(block, m(c + 1, r), m(c + 2, r)) || line(m(c - 1, r), block, m(c + 1, r)) ||
         line(m(c - 2, r), m(c - 1, r), block) || line(block, m(c, r + 1), m(c, r + 2)) ||
         line(m(c, r - 1), block, m(c, r + 1)) || line(m(c, r - 2), m(c, r - 1), block);
}

void HOMMatch3Well::AddGroup(MATCH_RESULT& result, well::BaseBlock* b1, well::BaseBlock* b2, well::BaseBlock* b3,
                             well::BaseBlock* b4, well::BaseBlock* b5) {
  MATCH_GROUP group;
  // Nulls are skipped, so the blocks are packed at the front and the count decides which tally
  // goes up.
  for (well::BaseBlock* block : {b1, b2, b3, b4, b5})
    if (block) group.blocks[static_cast<size_t>(group.count++)] = block;
  if (group.count == 3) ++result.threes;
  else if (group.count == 4) ++result.fours;
  else if (group.count == 5) ++result.fives;
  result.groups.push_back(group);
}

// Tries the longest line first at each position and then skips past it. In a row of seven with a
// four at columns 1 to 4, index 0 fails, index 1 takes the four and the scan ends at 5. Rows and
// columns are scanned separately, so a block where two lines cross is in two groups. OnMatches is
// called even when nothing was found.
bool HOMMatch3Well::ResolveMatches() {
  MATCH_RESULT result;
  // One line of the board: at(i) is its i-th cell, n its length.
  const auto scan = [&](int32_t n, auto&& at) {
    int32_t i = 0;
    while (i < n - 2) {
      well::BaseBlock* b[5];
      for (int32_t k = 0; k < 5; ++k) b[k] = i + k < n ? at(i + k) : nullptr;
      if (!b[0] || !b[1] || !b[2]) {
        ++i;
        continue;
      }
      if (b[3] && b[4] && Matches(b[0], b[1], b[2], b[3], b[4])) {
        AddGroup(result, b[0], b[1], b[2], b[3], b[4]);
        i += 5;
      } else if (b[3] && Matches(b[0], b[1], b[2], b[3], nullptr)) {
        AddGroup(result, b[0], b[1], b[2], b[3], nullptr);
        i += 4;
      } else if (Matches(b[0], b[1], b[2], nullptr, nullptr)) {
        AddGroup(result, b[0], b[1], b[2], nullptr, nullptr);
        i += 3;
      } else {
        ++i;
      }
    }
  };
  for (int32_t r = 0; r < rows; ++r) scan(columns, [&](int32_t c) { return MatchableBlockAt(c, r); });
  for (int32_t c = 0; c < columns; ++c) scan(rows, [&](int32_t r) { return MatchableBlockAt(c, r); });
  OnMatches(result);
  return result.threes > 0 || result.fours > 0 || result.fives > 0;
}

// ---- sliding

void HOMMatch3Well::StartSlide(const math::Vec2& from, const math::Vec2& to, float duration) {
  slideTimer.Start(duration);
  slideFrom = from;
  slideTo = to;
  // The origin moves at once, so a frame drawn before the next tick already shows the starting
  // place.
  origin = baseOrigin + from;
}

void HOMMatch3Well::TickSlide(float dt) {
  slideTimer.Tick(dt);
  // The tick that ends the slide sets the exact end position, leaving no rounding remainder.
  if (slideTimer.IsExpired()) origin = baseOrigin + slideTo;
  else origin = baseOrigin + slideFrom + (slideTo - slideFrom) * slideTimer.GetProgress();
}

// ---- the tiles of the well file

void HOMMatch3Well::WriteExtra(WriteLua& writer) { WriteTiles(writer); }

void HOMMatch3Well::ReadExtra(script::LuaState* state) {
  if (!tiles) return;
  // The well file's blocks are read before this section: only the tiles
  // start afresh, or the board would lose the blocks it has just read.
  ClearTiles();
  ReadTiles(state);
}

void HOMMatch3Well::ResetSelection() {
  // A negative remainder ends the swap without the exchange or its callbacks, which TickSwap would
  // otherwise perform.
  swapTimer.remaining = -1.0f;
  dragOrigin = nullptr;
  // Cleared before ReleaseHint, which would otherwise leave a hinted block under the pointer
  // highlighted.
  hovered = nullptr;
  secondSelected = nullptr;
  firstSelected = nullptr;
  ReleaseHint();
  complete = false;
  noMoves = false;
  dragBlocked = false;
  swappingBack = false;
  dragging = false;
}

// ================================================================ the minigame

bool HOMMinigameMatch3::IsWellSolved() {
  HOMMatch3Well* board = GetMatchWell();
  // A board still sliding does not count as solved, even when it is complete.
  return board && !board->IsSliding() && board->complete;
}

// Answers true even when the board ignores the click; false means only that the well is not a
// match-three board.
bool HOMMinigameMatch3::ClickWell() {
  HOMMatch3Well* board = GetMatchWell();
  if (!board) return false;
  // A board that selects with the button's press has taken this click
  // already; handing it over again would undo a deselection.
  board->OnClick(input::Mouse::Instance().GetPosition(0), board->DragSelects());
  return true;
}

}  // namespace hom
