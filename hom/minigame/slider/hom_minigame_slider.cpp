/*
 * Lets the player drag tiles about a board, on a grid of equal cells or freely, and decides when
 * the board is solved. SetInfo builds the tiles and measures the grid from them; Tick turns the
 * drag session's codes into hovering, picking up, dragging and releasing, and a drag runs through
 * DragStep to MoveTile, which handles collisions and pushing. A tile's column and row are derived
 * from its item's position, so they must be refreshed after a move before other tiles are tested
 * against them. The hovered and held pointers point into the tile list and must be cleared
 * whenever the tiles are deleted.
 */
#include "hom/minigame/slider/hom_minigame_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/sound_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

void Glow(HOMItem* item, bool on) {
  if (item) item->SetGlow(on, false, false, std::string());
}

float PixelX() { return util::ScreenMetrics::Instance().inverseWidth; }
float PixelY() { return util::ScreenMetrics::Instance().inverseHeight; }

// A tile whose item is shown takes part; a deleted item (a hint took the
// block away) does not.
bool Shown(const HOMItem* item) { return item && item->IsVisible() && !item->Deleted; }

// Whether the cells [c0, c0 + w) x [r0, r0 + h) and [c1, c1 + w1) x [r1, r1 + h1) meet.
bool CellsMeet(int32_t c0, int32_t r0, int32_t w0, int32_t h0, int32_t c1, int32_t r1, int32_t w1, int32_t h1) {
  // The last cell of a span is start + size - 1, so neighbours do not meet: a tile two wide at
  // column 0 ends at column 1 and leaves column 2 free.
  return c0 <= c1 + w1 - 1 && c1 <= c0 + w0 - 1 && r0 <= r1 + h1 - 1 && r1 <= r0 + h0 - 1;
}

int32_t RoundHalfUp(float value) { return static_cast<int32_t>(std::floor(value + 0.5f)); }

}  // namespace

// A count of 0 also gives 0, so a caller must rule out an empty list before using the result as an
// index. No random number is drawn for 0 or 1.
int32_t HOMMinigameSliderBase::RandomIndex(size_t count) {
  if (count <= 1) return 0;
  return num::CRandom::Next() % static_cast<int32_t>(count);
}

HOMMinigameSliderBase::HOMMinigameSliderBase(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilySlider; }

// Stop does the same clean-up and zeroes the session id, so destroying a stopped minigame does not
// remove the session twice.
HOMMinigameSliderBase::~HOMMinigameSliderBase() {
  DeleteTiles();
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
}

void HOMMinigameSliderBase::DeleteTiles() {
  // Both point at tiles about to be deleted, so they must not outlive the loop.
  held = nullptr;
  hovered = nullptr;
  for (SLIDE_TILE* tile : tiles) delete tile;
  tiles.clear();
}

void HOMMinigameSliderBase::ShowTileItem(HOMItem* item, bool visible) {
  if (!item || item->Visible == visible) return;
  item->SetVisible(visible);
}

// ---- set-up

void HOMMinigameSliderBase::ReadOptions() {
  // The default of -1 makes a missing option read as off; a value of 0 is off too, and only a
  // positive one turns it on.
  noLastRoundAnim = GetParamFloat("NoLastRoundAnim", -1.0f) > 0.0f;
  dragClick = GetParamFloat("DragClick", -1.0f) > 0.0f;
}

// The order matters: the base stores the record first, and the tiles must exist before SetupGrid,
// which takes its measurements from their items. A null record ends the set-up after the base
// call.
void HOMMinigameSliderBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  // An animation that looks at the layout's places (the indicators) finds
  // them when it starts.
  if (!record->layout.empty() && !layout) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  // A loaded state clears fresh, so Start will not shuffle over it. The rest of this method is
  // then skipped, and it creates no end effect, tiles, grid or drag session.
  if (LoadState(record)) {
    fresh = false;
    return;
  }
  CreateEndEffect(false);
  BuildTiles();
  if (UsesGrid()) SetupGrid();
  if (room) dragSession = DragSessionRegistry::Instance().StartSession(room, false);
}

void HOMMinigameSliderBase::AddTile(HOMItem* item, const ItemListEntry* entry) {
  auto* tile = new SLIDE_TILE();
  tile->item = item;
  tile->entry = entry;
  tiles.push_back(tile);
}

// Derives the board from the items' home positions: their bounding box is the board and the
// largest width and height among them make the cell. Items of 0.1 x 0.1 reaching from (0.2, 0.1)
// to (0.5, 0.4) give an extent of 0.3 x 0.3, hence 3 columns and 3 rows. On failure setupFailed is
// set and the origin, cell size and counts keep their former values.
void HOMMinigameSliderBase::SetupGrid() {
  // The box starts inside out, so with no items the extent is -1 on both axes and the first check
  // below catches it.
  math::Vec2 min(1.0f, 1.0f), max(0.0f, 0.0f), cell(0.0f, 0.0f);
  for (SLIDE_TILE* tile : tiles) {
    if (!tile->item) continue;
    const math::Vec2 p = tile->item->HomePosition;
    const math::Vec2 s = tile->item->Size;
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x + s.x), std::max(max.y, p.y + s.y)};
    cell = {std::max(cell.x, s.x), std::max(cell.y, s.y)};
  }
  const math::Vec2 extent = max - min;
  if (extent.x <= 0.0f || extent.y <= 0.0f || cell.x <= 0.0f || cell.y <= 0.0f) {
    LOG(MSG_ERROR) << "Error setting up grid for minigame " << GetName() << " !!!";
    setupFailed = true;
    return;
  }
  // The comparison is strict on both axes, so a single row or a single column of equal tiles is
  // refused as well.
  if (!(extent.x > cell.x && extent.y > cell.y)) {
    LOG(MSG_ERROR) << "Error, some items are larger than the grid for minigame " << GetName() << " !!!";
    setupFailed = true;
    return;
  }
  origin = min;
  cellSize = cell;
  // Rounding absorbs small gaps between the items: an extent of 0.31 with cells of 0.1 still gives
  // 3 columns.
  columns = RoundHalfUp(extent.x / cell.x);
  rows = RoundHalfUp(extent.y / cell.y);
}

// ---- cells

math::Vec2 HOMMinigameSliderBase::CellToPos(int32_t column, int32_t row) const {
  return origin + math::Vec2(static_cast<float>(column) * cellSize.x, static_cast<float>(row) * cellSize.y);
}

// With round set, the nearest cell is chosen, so a tile 2.6 cells from the origin is in cell 3.
// Otherwise it is the cell holding the position, here 2, and the tiny bias keeps a position that
// lies a rounding error short of a cell edge from falling into the cell before. Positions left of
// or above the origin give negative cells, which CanPlaceAt refuses.
void HOMMinigameSliderBase::PosToCell(const math::Vec2& position, bool round, int32_t& column, int32_t& row) const {
  const math::Vec2 d = position - origin;
  const math::Vec2 bias = round ? math::Vec2(0.5f, 0.5f) : math::Vec2(0.5f * PixelX(), 0.5f * PixelY());
  column = cellSize.x != 0.0f ? static_cast<int32_t>(std::floor(d.x / cellSize.x + bias.x)) : 0;
  row = cellSize.y != 0.0f ? static_cast<int32_t>(std::floor(d.y / cellSize.y + bias.y)) : 0;
}

void HOMMinigameSliderBase::UpdateTileCell(SLIDE_TILE* tile, bool round) {
  if (!tile || !tile->item || !UsesGrid()) return;
  PosToCell(tile->item->Position, round, tile->column, tile->row);
}

// Tests the tile's whole block of cells against the board and the recorded cells of the others. On
// 5 columns, a tile two wide fits no further right than column 3. Only the target is tested, not
// the way there, so DragStep asks about directly adjacent cells.
bool HOMMinigameSliderBase::CanPlaceAt(SLIDE_TILE* tile, int32_t column, int32_t row) {
  if (!tile || column < 0 || row < 0 || column + tile->width > columns || row + tile->height > rows) return false;
  for (SLIDE_TILE* other : tiles) {
    if (other == tile) continue;
    // A hidden or deleted item frees its cells, but a tile with no item at all still blocks them.
    if (other->item && !Shown(other->item)) continue;
    if (CellsMeet(column, row, tile->width, tile->height, other->column, other->row, other->width, other->height))
      return false;
  }
  return true;
}

math::Vec2 HOMMinigameSliderBase::TileSize(SLIDE_TILE* tile) {
  // On a grid the size comes from the cell count, so an item drawn a little smaller or larger than
  // its cells still collides as whole cells.
  if (UsesGrid()) return {static_cast<float>(tile->width) * cellSize.x, static_cast<float>(tile->height) * cellSize.y};
  return tile->item ? tile->item->Size : math::Vec2(0.0f, 0.0f);
}

// Gives in out the shift that would take a clear of b on each axis, positive to the right and
// down. The argument order therefore matters: MoveTile passes the tile to be pushed as a. When the
// result is false, out is left untouched.
bool HOMMinigameSliderBase::GetOverlap(SLIDE_TILE* a, SLIDE_TILE* b, math::Vec2& out) {
  if (!a || !b || !a->item || !b->item) return false;
  const math::Vec2 pa = a->item->Position, sa = TileSize(a);
  const math::Vec2 pb = b->item->Position, sb = TileSize(b);
  const math::Vec2 ca = pa + sa * 0.5f, cb = pb + sb * 0.5f;
  // Rectangles that only touch, within half a pixel of rounding noise (a
  // row lying on the row below it), do not overlap.
  const float depthX = (sa.x + sb.x) * 0.5f - std::fabs(ca.x - cb.x);
  const float depthY = (sa.y + sb.y) * 0.5f - std::fabs(ca.y - cb.y);
  if (depthX <= 0.5f * PixelX() || depthY <= 0.5f * PixelY()) return false;
  // If a spans 0.25 to 0.35 and b spans 0.2 to 0.3, a starts inside b and the shift is 0.3 - 0.25
  // = 0.05. If a instead ends inside b, the shift is negative. An axis on which the two have the
  // same span gives 0, so tiles in one row are parted only sideways.
  const auto axis = [](float aMin, float aMax, float bMin, float bMax) {
    if (bMin < aMin && aMin < bMax) return bMax - aMin;
    if (bMin < aMax && aMax < bMax) return bMin - aMax;
    return 0.0f;
  };
  math::Vec2 o(axis(pa.x, pa.x + sa.x, pb.x, pb.x + sb.x), axis(pa.y, pa.y + sa.y, pb.y, pb.y + sb.y));
  if (std::fabs(o.x) < 0.5f * PixelX()) o.x = 0.0f;
  if (std::fabs(o.y) < 0.5f * PixelY()) o.y = 0.0f;
  if (o.x == 0.0f && o.y == 0.0f) return false;
  out = o;
  return true;
}

HOMMinigameSliderBase::SLIDE_TILE* HOMMinigameSliderBase::FindTile(const HOMItem* item) const {
  if (!item) return nullptr;
  for (SLIDE_TILE* tile : tiles)
    if (tile->item == item) return tile;
  return nullptr;
}

// ---- moving

void HOMMinigameSliderBase::MoveTile(SLIDE_TILE* tile, const math::Vec2& delta, bool push, bool nested) {
  // Moves a tile by delta, kept within the board or area. Without push mode, a collision undoes
  // the whole move; the tile does not creep up to the obstacle. In push mode the tile goes through
  // and the tiles it overlaps are shifted out of its way.
  if (!tile || !tile->item) return;
  HOMItem* item = tile->item;
  const math::Vec2 start = item->Position;
  const math::Vec2 size = TileSize(tile);
  // A nested call is the move of a pushed tile. It never pushes in turn, which stops the recursion
  // after one level: if its way is taken, the pushed tile goes back to where it was.
  const bool pushMode = !nested && (push || PushesOthers());
  const bool lockedX = lockX || !CanMoveX(tile);
  const bool lockedY = lockY || !CanMoveY(tile);
  const bool gridMode = UsesGrid() && SnapsToGrid();
  math::Vec2 d = delta;
  if (lockedX) d.x = 0.0f;
  if (lockedY) d.y = 0.0f;
  math::Vec2 target = start + d;
  math::Vec2 boundsMin, boundsMax;
  if (SnapsToGrid()) {
    boundsMin = origin;
    boundsMax = origin + math::Vec2(static_cast<float>(columns) * cellSize.x, static_cast<float>(rows) * cellSize.y);
  } else {
    GetArea(boundsMin, boundsMax);
  }
  target.x = std::min(std::max(target.x, boundsMin.x), boundsMax.x - size.x);
  target.y = std::min(std::max(target.y, boundsMin.y), boundsMax.y - size.y);
  // The position is set before the collision test because GetOverlap reads it from the item; a
  // blocked move restores it further down.
  item->SetPosition(target, true);

  bool blocked = false;
  if (!pushMode) {
    if (gridMode) {
      int32_t c = 0, r = 0;
      PosToCell(target, false, c, r);
      // The leading cell: the next one along the move, unless the tile
      // already stands exactly on the cell it moved into.
      const math::Vec2 at = CellToPos(c, r);
      // Rounding down already yields the leading cell for a move left or up, but not for right or
      // down. With cells of 0.1 and the origin at 0, a tile moving from 0.2 to 0.23 is still in
      // cell 2 and must be tested against cell 3, while one moving to 0.17 gives cell 1 directly.
      if (d.x > 0.0f && target.x - at.x > 0.5f * PixelX()) ++c;
      if (d.y > 0.0f && target.y - at.y > 0.5f * PixelY()) ++r;
      for (SLIDE_TILE* other : tiles) {
        if (other == tile || (other->item && !Shown(other->item))) continue;
        if (CellsMeet(c, r, tile->width, tile->height, other->column, other->row, other->width, other->height)) {
          blocked = true;
          break;
        }
      }
    } else {
      math::Vec2 out;
      for (SLIDE_TILE* other : tiles) {
        if (other == tile || !Shown(other->item)) continue;
        if (GetOverlap(tile, other, out)) {
          blocked = true;
          break;
        }
      }
    }
    if (blocked) item->SetPosition(start, true);
  }
  // The recorded cell changes once the tile is more than halfway across. It must be current here,
  // as the push loop compares it with the other tiles' cells.
  UpdateTileCell(tile, true);
  if (blocked || !pushMode) return;

  // This is half a pixel squared, to match the squared length below; smaller shifts are taken as
  // rounding noise.
  const float limit = PixelX() * PixelX() * 0.25f;
  for (SLIDE_TILE* other : tiles) {
    if (other == tile || !Shown(other->item)) continue;
    // On a grid only a tile recorded in the very same cell is pushed. Neighbours that are merely
    // overlapped in passing stay put.
    if (gridMode && (other->column != tile->column || other->row != tile->row)) continue;
    math::Vec2 v;
    if (!GetOverlap(other, tile, v)) continue;
    if (lockedX) v.x = 0.0f;
    if (lockedY) v.y = 0.0f;
    if (v.x * v.x + v.y * v.y > limit) MoveTile(other, v, true, true);
  }
}

// Snaps a tile to its nearest cell. The move is made in push mode, so an occupied cell does not
// reject the snap but has its tile pushed. With cascade, the other tiles are then snapped as well,
// each without a cascade of its own, so the recursion ends there. Without a grid nothing happens.
void HOMMinigameSliderBase::PlaceTile(SLIDE_TILE* tile, bool cascade) {
  if (columns < 1 || rows < 1 || !tile || !tile->item) return;
  PosToCell(tile->item->Position, true, tile->column, tile->row);
  const math::Vec2 delta = CellToPos(tile->column, tile->row) - tile->item->Position;
  // Skips a tile already within about 0.16 of a pixel of its cell (the square root of 0.025), so
  // that resting tiles are not moved again.
  if (delta.x * delta.x + delta.y * delta.y <= 0.025f * PixelX() * PixelX()) return;
  MoveTile(tile, delta, true, false);
  if (cascade && PushesOthers())
    for (SLIDE_TILE* other : tiles)
      if (other != tile && Shown(other->item)) PlaceTile(other, false);
}

// Both move sounds are taken from the held tile's item, so held must be set before the start sound
// and cleared only after the end sound.
void HOMMinigameSliderBase::PlayMoveStart() {
  if (held && held->item) HOMAudioManager::Instance().PlayItemEvent(held->item, kDragStart, false);
}

void HOMMinigameSliderBase::PlayMoveEnd() {
  if (held && held->item) HOMAudioManager::Instance().PlayItemEvent(held->item, kDragRelease, false);
}

// ---- the life cycle

void HOMMinigameSliderBase::Start() {
  // Only a fresh round is shuffled; a restored one keeps its arrangement. The shuffle comes before
  // the base starts.
  if (fresh) {
    Shuffle();
    if (itemAnim)
      for (SLIDE_TILE* tile : tiles)
        if (Shown(tile->item)) itemAnim->ShowItem(tile->item, 0);
  }
  HOMMinigameBase::Start();
}

void HOMMinigameSliderBase::Stop() {
  // The glows must go first, since switching them off needs the hovered and held tiles that
  // DeleteTiles deletes.
  DropGlows();
  DeleteTiles();
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
  HOMMinigameBase::Stop();
}

void HOMMinigameSliderBase::DropGlows() {
  if (hovered) Glow(hovered->item, false);
  if (held) Glow(held->item, false);
  hovered = nullptr;
  held = nullptr;
}

// The drag session calls this to ask whether an item may be picked up. Items that belong to no
// tile are refused, and without rules every tile's item is allowed.
bool HOMMinigameSliderBase::CanDragItem(HOMItem* item, HOMMinigameBase* minigame) {
  auto* slider = dynamic_cast<HOMMinigameSliderBase*>(minigame);
  if (!slider || !slider->FindTile(item)) return false;
  return !slider->rules || slider->rules->AllowItemClick(item);
}

void HOMMinigameSliderBase::Tick(float dt) {
  // While the end effect runs, the drag session is not updated, so no tile can be moved; a click
  // can only cut the effect short, if the record allows it.
  if (IsEndEffectRunning(false)) {
    if (info && info->clickContinue && input::Mouse::Instance().GetPointer(0).buttons[0].down) FinishEndEffect(true);
    HOMMinigameBase::Tick(dt);
    return;
  }
  if (room && dragSession) {
    math::Vec2 position(0.0f, 0.0f);
    HOMItem* item = nullptr;
    const int32_t code = DragSessionRegistry::Instance().UpdateSession(
        dragSession, position, item, dragClick ? DragSessionRegistry::kClickToPick : 0, &CanDragItem, this, 0);
    SLIDE_TILE* t = FindTile(item);
    HOMSysOpt* policy = HOMSysOpt::Instance();
    const bool touch = policy && policy->IsTouchInput();
    switch (code) {
      case DragSessionRegistry::kPressed:
        // A press takes the tile that the default branch marked as hovered on an earlier tick.
        // With touch input the item now under the pointer need not match it.
        if (hovered && (touch || t == hovered)) {
          held = hovered;
          anchor = held->item->Position;
          hovered = nullptr;
          lockX = lockY = false;
          dragging = false;
          UpdateUI();
        }
        break;
      case DragSessionRegistry::kDragBegan:
        // With click-to-pick the tile is taken here and not on a press. The neighbour flags are
        // set to -1, meaning not yet known, so that DragStep works them out.
        if (dragClick && t && t == hovered) {
          dragPointer = position;
          held = hovered;
          anchor = held->item->Position;
          canRight = canDown = canLeft = canUp = -1;
          hovered = nullptr;
          dragging = true;
          displacement = {0.0f, 0.0f};
          if (touch) Glow(held->item, true);
          PlayMoveStart();
          UpdateUI();
        }
        // The first drag step follows in the same tick, for a tile taken just now as well as for
        // one held since the press.
        [[fallthrough]];
      case DragSessionRegistry::kDragging:
        if (held && t == held) DragStep(position);
        break;
      case DragSessionRegistry::kDropped:
      case DragSessionRegistry::kClicked:
        if (held && t == held) ReleaseHeld();
        break;
      default:
        if (t != hovered) {
          if (hovered) Glow(hovered->item, false);
          hovered = t;
          if (t) Glow(t->item, true);
        }
        break;
    }
  }
  HOMMinigameBase::Tick(dt);
}

// Each step places the tile afresh from the anchor, the cell position it was last settled in, and
// not from where the previous step left it. The tile moves at most one cell from there; when its
// recorded cell changes, the new cell becomes the anchor and the free neighbours are looked up
// again.
void HOMMinigameSliderBase::DragStep(const math::Vec2& position) {
  SLIDE_TILE* tile = held;
  if (!tile || !tile->item) return;
  const int32_t column = tile->column, row = tile->row;
  dragPointer = position;
  math::Vec2 d = dragPointer - anchor;
  // The neighbour tests are kept until the tile changes cell, as the result holds for the current
  // cell only.
  if (canRight < 0 || canDown < 0 || canLeft < 0 || canUp < 0) {
    canRight = CanPlaceAt(tile, column + 1, row) ? 1 : 0;
    canDown = CanPlaceAt(tile, column, row + 1) ? 1 : 0;
    canLeft = CanPlaceAt(tile, column - 1, row) ? 1 : 0;
    canUp = CanPlaceAt(tile, column, row - 1) ? 1 : 0;
  }
  lockX = lockY = false;
  const bool wantX = CanMoveX(tile) && ((d.x > 0.0f && canRight) || (d.x < 0.0f && canLeft));
  const bool wantY = CanMoveY(tile) && ((d.y > 0.0f && canDown) || (d.y < 0.0f && canUp));
  // With no free way towards the pointer, the tile returns to its anchor, and the next step may
  // choose its axis anew.
  if (!wantX && !wantY) {
    PlaceHeldAt(tile, anchor);
    displacement = {0.0f, 0.0f};
    return;
  }
  bool horizontal = wantX;
  if (wantX && wantY && !AllowsBothAxes()) {
    // Signed on purpose: only a move right or down keeps its axis.
    if (displacement.x > kAxisLockPixels * PixelX()) horizontal = true;
    else if (displacement.y > kAxisLockPixels * PixelY()) horizontal = false;
    else horizontal = std::fabs(d.x) > std::fabs(util::ScreenMetrics::Instance().widthOverHeight * d.y);
  }
  // The locks are read by MoveTile, for the held tile and for those it pushes. Without diagonal
  // moves exactly one axis stays open.
  if (!AllowsBothAxes()) {
    if (horizontal) lockY = true;
    else lockX = true;
  } else if (!wantX) {
    lockX = true;
  } else if (!wantY) {
    lockY = true;
  }
  PlaceHeldAt(tile, anchor);
  // One cell is the limit because only the adjacent cells were tested. A pointer that runs ahead
  // is caught up with over the following ticks, one cell at a time.
  d.x = std::clamp(d.x, -cellSize.x, cellSize.x);
  d.y = std::clamp(d.y, -cellSize.y, cellSize.y);
  MoveTile(tile, d, false, false);
  if (held != tile || !tile->item) return;
  displacement = tile->item->Position - anchor;
  // With cells of 0.1 and the anchor at 0.2, an offset of 0.06 puts the tile at 0.26, which rounds
  // to cell 3. The anchor becomes 0.3, and the same pointer now gives an offset of -0.04, so the
  // tile stays at 0.26 without a jump.
  if (tile->column != column || tile->row != row) {
    anchor = CellToPos(tile->column, tile->row);
    displacement = {0.0f, 0.0f};
    canRight = canDown = canLeft = canUp = -1;
  }
}

void HOMMinigameSliderBase::PlaceHeldAt(SLIDE_TILE* tile, const math::Vec2& at) {
  if (tile && tile->item) tile->item->SetPosition(at, true);
}

// Needs a held tile; Tick checks this before calling.
void HOMMinigameSliderBase::ReleaseHeld() {
  // The locks left by the last drag step must be cleared first, or MoveTile would drop the part of
  // the snap that lies on the locked axis.
  lockX = lockY = false;
  if (SnapsToGrid()) PlaceTile(held, true);
  // Judged after the snap, so that the test sees the tile at its final place.
  held->correct = IsTileCorrect(held);
  Glow(held->item, false);
  if (dragging) PlayMoveEnd();
  // The released tile counts as hovered at once, so it can be picked up again without the pointer
  // leaving it first.
  hovered = held;
  canRight = canDown = canLeft = canUp = -1;
  held = nullptr;
  dragging = false;
  UpdateUI();
}

// ---- finishing

bool HOMMinigameSliderBase::CheckFinished() {
  // Meant to be called repeatedly: one call notes the win, a later one may start the end effect
  // once nothing is busy, and only after that effect is done does the answer become true. A held
  // tile puts off the whole check, so a board is not won in mid-drag.
  if (held) return false;
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!won) {
    if (IsBoardSolved()) Win();
    if (!won) return false;
  }
  if (!IsBusy()) {
    DropGlows();
    StartEndEffect(false);
    // The tiles are animated away after every round, except after the last one when
    // NoLastRoundAnim is set.
    if (itemAnim && (!IsLastRound() || !noLastRoundAnim))
      for (SLIDE_TILE* tile : tiles)
        if (Shown(tile->item)) itemAnim->HideItem(tile->item, 1);
    if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  }
  return false;
}

// Goes straight to the end effect and leaves the tiles where they are. The first check keeps a
// running effect from being started again.
void HOMMinigameSliderBase::Solve() {
  if (IsEndEffectRunning(false)) return;
  DropGlows();
  StartEndEffect(false);
}

void HOMMinigameSliderBase::UpdateUI() {
  if (!ui) return;
  if (ui->HasItemList()) {
    std::vector<HOMItem*> items;
    items.reserve(tiles.size());
    // An entry is added for each tile, even one without an item, so that the index handed to the
    // callback below matches the tile list.
    for (SLIDE_TILE* tile : tiles) items.push_back(tile->item);
    int32_t count = 0;
    BuildItemLabels(items, count, nullptr, nullptr, [](int32_t index, HOListEntry& record, HOMMinigameBase* self) {
      auto* slider = static_cast<HOMMinigameSliderBase*>(self);
      if (index >= 0 && static_cast<size_t>(index) < slider->tiles.size())
        record.found = slider->tiles[static_cast<size_t>(index)]->correct;
    });
    if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
  } else {
    ui->Refresh();
  }
  // The interface is locked as long as a tile is held, so callers set or clear held before they
  // call this.
  ui->SetLocked(held != nullptr);
}

// For an item that is not a tile the result is false and flags keeps its value; otherwise flags is
// overwritten, not added to.
bool HOMMinigameSliderBase::GetItemState(HOMItem* item, int32_t& flags) {
  SLIDE_TILE* tile = FindTile(item);
  if (tiles.empty() || !tile) return false;
  int32_t bits = 0;
  if (CanMoveX(tile) || CanMoveY(tile)) bits |= kItemClickable;
  if (tile->correct) bits |= kItemCorrect;
  if (tile == held) bits |= kItemSelected;
  flags = bits;
  return true;
}

bool HOMMinigameSliderBase::CanReset() {
  if (dragging || !IsResetEnabled() || IsEndEffectRunning(false)) return false;
  return true;
}

bool HOMMinigameSliderBase::RequestLeave() {
  if (held) return false;
  return HOMMinigameBase::RequestLeave();
}

// ---- the developer overlay

void HOMMinigameSliderBase::RenderAnimOverlay(const math::Vec2& originOffset, float value) {
  HOMMinigameBase::RenderAnimOverlay(originOffset, value);
  // A developer aid: only while the room's debug drawing is on.
  if (!room || !room->IsDebugDrawOn(~0u)) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  for (SLIDE_TILE* tile : tiles) {
    if (!Shown(tile->item)) continue;
    dd.AddBox2D(tile->item->Position, tile->item->Position + tile->item->Size, 0x80FFFF00);
    // Column and row stand on the first line, width and height in cells on the second.
    FontManager::Printf(tile->item->Position, "%i,%i\n%i,%i", tile->column, tile->row, tile->width, tile->height);
  }
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r) dd.AddBox2D(CellToPos(c, r), CellToPos(c + 1, r + 1), 0xC8FF00FF);
  // The cell one past the last column and row has its corner at the far end of the board, so this
  // box frames the whole grid.
  dd.AddBox2D(origin, CellToPos(columns, rows), 0xC80000FF);
  if (dragging) {
    const math::Vec2 half(0.0025f, 0.0025f);
    dd.AddBox2D(anchor - half, anchor + half, 0xFFFF80C0);
    dd.AddBox2D(dragPointer - half, dragPointer + half, 0xFF0000FF);
    dd.AddLine2D(anchor, dragPointer, 0xFFFF80C0);
  }
}

}  // namespace hom
