/*
 * Three sliding puzzles fill in the hooks of the shared slider base: a picture scrambled by legal
 * slides through one hole, rows slid as a whole until a column matches, and blocks brought to exit
 * cells. Each turns listed room items into tile records and reads the board from cell coordinates,
 * so an item's position and its record's cell have to change together. The tile list holds the
 * records; row lists, goals, hover and anchor are plain pointers into it and must be cleared
 * before a record is deleted. Hints and scrambles move items directly, without a drag.
 */
#include "hom/minigame/slider/hom_minigame_slider_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// A null, hidden or deleted item fails alike, so tiles without an item drop out of any loop that
// filters with this.
bool Shown(const HOMItem* item) { return item && item->IsVisible() && !item->Deleted; }

float PixelX() { return util::ScreenMetrics::Instance().inverseWidth; }

// Adds the room item of each listed name as a tile, or says it is missing.
void AddListedTile(const std::string& name, const ItemListEntry* entry, void* user) {
  auto* slider = static_cast<HOMMinigameSliderBase*>(user);
  HOMItem* item = slider->room ? slider->room->FindItem(name) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Could not find item '" << name << "' in room!!";
    return;
  }
  slider->AddTile(item, entry);
}

// Puts a tile's item back where the room placed it, shown and active.
void SendHome(HOMMinigameSliderBase::SLIDE_TILE* tile) {
  // The flag is set without a test because the tile is about to stand at home. Its column and row
  // are not touched here, so callers follow up with PlaceTile.
  tile->correct = true;
  HOMMinigameSliderBase::ShowTileItem(tile->item, true);
  tile->item->SetActive(true);
  tile->item->SetPosition(tile->item->HomePosition, true);
}

}  // namespace

// ---- picture slide

void HOMMinigamePictureSlide::ReadOptions() {
  HOMMinigameSliderBase::ReadOptions();
  // A missing parameter reads as -1, which leaves the option off; the switches of the block puzzle
  // below work the same way.
  randomHole = GetParamFloat("RandomHole", -1.0f) > 0.0f;
}

void HOMMinigamePictureSlide::BuildTiles() {
  ForEachListedItem(itemList, &AddListedTile, this, kListGroups | kListExpandGroups);
}

void HOMMinigamePictureSlide::HomeCell(SLIDE_TILE* tile, int32_t& column, int32_t& row) const {
  // Both outputs are cleared first, so a null tile or one without an item reports cell 0,0 instead
  // of leaving the caller's values.
  column = row = 0;
  if (tile && tile->item) PosToCell(tile->item->HomePosition, true, column, row);
}

int32_t HOMMinigamePictureSlide::HomeIndex(SLIDE_TILE* tile) const {
  int32_t column = 0, row = 0;
  HomeCell(tile, column, row);
  // Cells are numbered row by row from the top left: with 4 columns, column 1 of row 2 is 2 * 4 +
  // 1 = 9. CurrentIndex numbers the same way, so the two can be compared.
  return row * columns + column;
}

int32_t HOMMinigamePictureSlide::CurrentIndex(SLIDE_TILE* tile) const {
  return tile ? tile->row * columns + tile->column : 0;
}

bool HOMMinigamePictureSlide::IsTileCorrect(SLIDE_TILE* tile) {
  int32_t column = 0, row = 0;
  HomeCell(tile, column, row);
  return tile && tile->column == column && tile->row == row;
}

bool HOMMinigamePictureSlide::IsBoardSolved() {
  // Reads the stored flags instead of comparing cells, so whatever moves a tile has to refresh its
  // flag. This is more than a query: on success it also brings back the item that was taken out
  // for the hole.
  for (SLIDE_TILE* tile : tiles)
    if (!tile->correct) return false;
  if (holeItem) {
    holeItem->SetPosition(holeItem->HomePosition, true);
    holeItem->RunActions("SHOW_ITEM");
  }
  return true;
}

// Starts from the finished picture and only slides neighbours into the hole, so the scramble can
// be undone by legal moves. Random placement could give a board with no solution.
void HOMMinigamePictureSlide::Shuffle() {
  for (SLIDE_TILE* tile : tiles) {
    if (!tile->item) continue;
    SendHome(tile);
    PlaceTile(tile, false);
  }
  // A negative column means that no hole has been found; the check before the scramble relies on
  // it.
  holeColumn = holeRow = -1;
  if (randomHole && !tiles.empty()) {
    const size_t index = static_cast<size_t>(RandomIndex(tiles.size()));
    SLIDE_TILE* tile = tiles[index];
    holeColumn = tile->column;
    holeRow = tile->row;
    holeHomeRow = tile->row;
    // The item outlives its tile record: it is kept here so that IsBoardSolved can show it again,
    // while the record is erased and deleted below.
    holeItem = tile->item;
    ShowTileItem(holeItem, false);
    if (hovered == tile) hovered = nullptr;
    tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(index));
    delete tile;
  } else if (!randomHole && columns > 0 && rows > 0) {
    // Without a random hole, the first cell that no tile covers is used, in reading order. On a 4
    // by 4 board with only the last cell free, i is 15, giving column 15 % 4 = 3 and row 15 / 4 =
    // 3.
    std::vector<bool> taken(static_cast<size_t>(columns * rows), false);
    for (SLIDE_TILE* tile : tiles)
      if (tile->column >= 0 && tile->column < columns && tile->row >= 0 && tile->row < rows)
        taken[static_cast<size_t>(tile->row * columns + tile->column)] = true;
    for (int32_t i = 0; i < columns * rows; ++i)
      if (!taken[static_cast<size_t>(i)]) {
        holeColumn = i % columns;
        holeRow = i / columns;
        holeHomeRow = holeRow;
        break;
      }
  }
  if (holeColumn < 0) {
    LOG(MSG_BADDATA) << "Warning! Could not get a proper hole slot for minigame " << GetName() << " !!!";
    return;
  }
  int32_t movesLeft = kScrambleMoves;
  int32_t extraBatches = kExtraBatches;
  while (movesLeft > 0) {
    --movesLeft;
    if (SLIDE_TILE* t = PickNeighbour(holeColumn, holeRow)) {
      // The position must be set while holeColumn and holeRow still name the empty cell. The two
      // swaps then give that cell to the tile and the tile's old cell to the hole, and only after
      // them can the correct flag be worked out.
      t->item->SetPosition(CellToPos(holeColumn, holeRow), true);
      std::swap(t->column, holeColumn);
      std::swap(t->row, holeRow);
      t->correct = IsTileCorrect(t);
    }
    if (movesLeft == 0 && extraBatches >= 1) {
      int32_t correct = 0;
      for (SLIDE_TILE* tile : tiles)
        if (tile->correct) ++correct;
      // Another batch is added while at least a quarter of the tiles are still at home. With 15
      // tiles, 4 correct ones give 16 >= 15 and go on, 3 give 12 and stop. The batch counter
      // bounds the loop even if the share never falls.
      if (4 * correct >= static_cast<int32_t>(tiles.size())) {
        --extraBatches;
        movesLeft += kBatchMoves;
      }
    }
  }
}

// Returns a random tile that shares an edge with the given cell, or null if there is none.
// Diagonal neighbours do not count, as they could not slide in.
HOMMinigameSliderBase::SLIDE_TILE* HOMMinigamePictureSlide::PickNeighbour(int32_t column, int32_t row) {
  std::vector<SLIDE_TILE*> right, wrong;
  for (SLIDE_TILE* tile : tiles) {
    if (!tile->item) continue;
    const bool beside = (std::abs(tile->column - column) == 1 && tile->row == row) ||
                        (std::abs(tile->row - row) == 1 && tile->column == column);
    if (beside) (tile->correct ? right : wrong).push_back(tile);
  }
  // Tiles still at home are preferred, which spreads the scramble instead of pushing the same
  // displaced tiles back and forth.
  std::vector<SLIDE_TILE*>& pool = right.empty() ? wrong : right;
  if (pool.empty()) return nullptr;
  return pool[static_cast<size_t>(RandomIndex(pool.size()))];
}

void HOMMinigamePictureSlide::SwapTiles(SLIDE_TILE* a, SLIDE_TILE* b) {
  if (!a || !b || !a->item || !b->item) return;
  // Positions and cells are exchanged together, and the flags come last because IsTileCorrect
  // compares the new cells. The hole is not involved, so this is not a legal slide and flips the
  // parity that IsSolvable tests.
  const math::Vec2 at = a->item->Position;
  a->item->SetPosition(b->item->Position, true);
  b->item->SetPosition(at, true);
  std::swap(a->column, b->column);
  std::swap(a->row, b->row);
  a->correct = IsTileCorrect(a);
  b->correct = IsTileCorrect(b);
}

bool HOMMinigamePictureSlide::IsSolvable() {
  // Counts the pairs of tiles whose present order differs from their home order. On a board 4
  // wide, a vertical slide passes 3 tiles and so changes the count by an odd number while the hole
  // moves one row; a sideways slide changes neither. The parity of the sum therefore survives
  // every legal move.
  int32_t inversions = 0;
  int32_t rowSum = 0;
  for (SLIDE_TILE* p : tiles) {
    rowSum += p->row;
    for (SLIDE_TILE* q : tiles)
      if (CurrentIndex(q) < CurrentIndex(p) && HomeIndex(p) < HomeIndex(q)) ++inversions;
  }
  // The hole's row is what the tiles' rows lack from the sum over a full board. On 4 by 4 that sum
  // is 6 * 4 = 24, so tile rows adding up to 21 put the hole in row 3. This needs exactly one
  // empty cell.
  const int32_t holeRowNow = rows * (rows - 1) / 2 * columns - rowSum;
  // The solved board has no inversions and its hole in the home row, which makes the sum twice
  // that row and so even. Odd sums cannot be reached from it.
  return (inversions + holeRowNow + holeHomeRow) % 2 == 0;
}

int32_t HOMMinigamePictureSlide::GiveHint(int32_t kind) {
  (void)kind;
  // The parity rule is used for the 4 by 4 board only. A return of 0 means that nothing was
  // changed.
  if (columns != 4 || rows != 4 || !IsSolvable()) return 0;
  SLIDE_TILE* p = nullptr;
  // Takes the misplaced tile whose home comes first in reading order, so repeated hints fill the
  // picture from the top left.
  for (SLIDE_TILE* tile : tiles)
    if (tile->item && !tile->correct && (!p || HomeIndex(tile) < HomeIndex(p))) p = tile;
  if (!p) return 0;
  SLIDE_TILE* occupant = nullptr;
  // Looks for the tile standing on p's home cell. If none is found, that cell is the hole and p
  // can go straight there, leaving the hole where p was.
  for (SLIDE_TILE* tile : tiles)
    if (tile->item && !tile->correct && CurrentIndex(tile) == HomeIndex(p)) {
      occupant = tile;
      break;
    }
  if (occupant) {
    SwapTiles(p, occupant);
  } else {
    p->item->SetPosition(p->item->HomePosition, true);
    UpdateTileCell(p, true);
    p->correct = IsTileCorrect(p);
  }
  if (room) room->HintItems({p->item});
  // Exchanging two tiles always flips the parity, and a jump into the hole can. A second exchange
  // of two other tiles makes the board solvable again.
  if (!IsSolvable()) {
    SLIDE_TILE* first = nullptr;
    SLIDE_TILE* second = nullptr;
    bool both = false;
    // The pair must be next to each other in reading order, so that the swap changes the
    // inversions by exactly one. Tile p is skipped to keep the hinted piece at home. A pair with
    // both tiles misplaced ends the search; until then the latest pair found is kept, even if it
    // disturbs a correct tile.
    for (auto d = tiles.rbegin(); d != tiles.rend() && !both; ++d) {
      if (*d == p) continue;
      for (auto h = tiles.rbegin(); h != tiles.rend(); ++h) {
        if (*h == *d || *h == p) continue;
        if (std::abs(CurrentIndex(*d) - CurrentIndex(*h)) != 1) continue;
        first = *d;
        second = *h;
        if (!(*d)->correct && !(*h)->correct) {
          both = true;
          break;
        }
      }
    }
    if (first) SwapTiles(first, second);
    if (!IsSolvable()) LOG(MSG_ERROR) << "Seems like this algorithm is not always correct.";
  }
  return 2;
}

void HOMMinigamePictureSlide::Solve() {
  for (SLIDE_TILE* tile : tiles) {
    // The flag is set before the item test, so a tile without an item cannot keep IsBoardSolved
    // from succeeding.
    tile->correct = true;
    if (!tile->item) continue;
    tile->item->SetPosition(tile->item->HomePosition, true);
    UpdateTileCell(tile, false);
  }
}

// ---- vertical match slide

void HOMMinigameVertMatchSlide::BuildTiles() {
  ForEachListedItem(itemList, &AddListedTile, this, kListGroups | kListExpandGroups);
  // While this is set, MoveTile moves single tiles instead of whole rows, as the row lists are not
  // built yet.
  settingUp = true;
  matchedColumn = -1;
}

int32_t HOMMinigameVertMatchSlide::HomeColumn(SLIDE_TILE* tile) const {
  int32_t column = 0, row = 0;
  // The home column serves as the piece's kind: FindMatch treats pieces from the same home column
  // as alike, wherever they stand now.
  if (tile && tile->item) PosToCell(tile->item->HomePosition, false, column, row);
  return column;
}

void HOMMinigameVertMatchSlide::AddToRow(SLIDE_TILE* tile) {
  for (SLIDE_ROW& record : rowRecords)
    if (record.row == tile->row) {
      record.tiles.push_back(tile);
      return;
    }
  // The first tile met in a row opens its record, so rowRecords holds only rows that had a tile
  // and its size is the number of rows a match must span.
  rowRecords.push_back(SLIDE_ROW{{tile}, tile->row});
}

void HOMMinigameVertMatchSlide::DetachTile(SLIDE_TILE* tile) {
  // The record leaves the list with its item: a record without an item
  // would block its cell for good.
  auto found = std::find(tiles.begin(), tiles.end(), tile);
  if (found == tiles.end()) return;
  // Each pointer to the record is dropped before it is deleted. The row lists are not searched
  // here, so the caller must already have taken the tile out of its row.
  if (held == tile) held = nullptr;
  if (hovered == tile) hovered = nullptr;
  if (anchoredTile == tile) anchoredTile = nullptr;
  std::erase_if(anchoredRow, [tile](const auto& entry) { return entry.first == tile; });
  tiles.erase(found);
  delete tile;
}

void HOMMinigameVertMatchSlide::Shuffle() {
  settingUp = true;
  rowRecords.clear();
  anchoredTile = nullptr;
  anchoredRow.clear();
  for (SLIDE_TILE* tile : tiles) {
    if (!tile->item) continue;
    SendHome(tile);
    PlaceTile(tile, false);
    AddToRow(tile);
  }
  for (SLIDE_ROW& record : rowRecords) {
    const size_t n = record.tiles.size();
    if (n == 0) LOG(MSG_BADDATA) << "Warning! Minigame " << GetName() << " has empty rows!!!";
    // A lone tile has nothing to swap with, and the loop below would have no later tile to pick.
    if (n < 2) continue;
    for (size_t j = 0; j + 1 < n; ++j) {
      // The partner is always a later tile, never the tile itself, which makes the whole shuffle
      // one cycle: no tile keeps its starting place in the row. With two tiles they simply trade
      // places.
      const size_t g = j + 1 + static_cast<size_t>(RandomIndex(n - j - 1));
      SLIDE_TILE* a = record.tiles[j];
      SLIDE_TILE* b = record.tiles[g];
      const math::Vec2 at = a->item->Position;
      a->item->SetPosition(b->item->Position, true);
      b->item->SetPosition(at, true);
      std::swap(a->column, b->column);
    }
    // The swaps changed the columns but not the list order. MoveRow takes list neighbours for
    // neighbours on the board, and RemoveColumn closes gaps from left to right, so the list has to
    // follow the columns again.
    std::sort(record.tiles.begin(), record.tiles.end(),
              [](const SLIDE_TILE* a, const SLIDE_TILE* b) { return a->column < b->column; });
  }
  settingUp = false;
  matchedColumn = -1;
}

bool HOMMinigameVertMatchSlide::IsBoardSolved() {
  // One row running empty is enough to win, since no column can then match across all rows. With
  // no row records the board does not count as solved.
  for (const SLIDE_ROW& record : rowRecords)
    if (record.tiles.empty()) return true;
  return false;
}

void HOMMinigameVertMatchSlide::MoveTile(SLIDE_TILE* tile, const math::Vec2& delta, bool push, bool nested) {
  // Only a plain drag step moves the whole row. Setup, pushes and nested moves concern one tile
  // and go straight to the base.
  if (settingUp || push || nested) {
    HOMMinigameSliderBase::MoveTile(tile, delta, push, nested);
    return;
  }
  if (!tile) return;
  for (SLIDE_ROW& record : rowRecords)
    if (record.row == tile->row) {
      MoveRow(record.tiles, delta);
      return;
    }
}

void HOMMinigameVertMatchSlide::MoveRow(std::vector<SLIDE_TILE*>& rowTiles, const math::Vec2& delta) {
  // The leading tile moves first, so the others follow without blocking.
  // A tile that would reach its leading neighbour stays: pieces lying
  // exactly on one another do not collide, and a row must never stack two.
  // A copy: a tile's row may change under a move.
  const std::vector<SLIDE_TILE*> order = rowTiles;
  // Tells whether the step would carry the tile into the one ahead, with half a pixel of
  // tolerance. In pixels, a tile at 100 that is 50 wide, with its neighbour at 150, may move right
  // by 0.25 but not by 1, as 151 is past 150.5.
  const auto reaches = [&](SLIDE_TILE* tile, SLIDE_TILE* lead) {
    if (!lead || !lead->item || !Shown(lead->item)) return false;
    const float x = tile->item->Position.x + delta.x;
    return delta.x > 0.0f ? x + TileSize(tile).x > lead->item->Position.x + 0.5f * PixelX()
                          : x < lead->item->Position.x + TileSize(lead).x - 0.5f * PixelX();
  };
  const size_t n = order.size();
  for (size_t k = 0; k < n; ++k) {
    // Lists run from left to right, so a move to the left starts at index 0 and a move to the
    // right at the last. Of four tiles going right the order is 3, 2, 1, 0, and each one is tested
    // against a neighbour that has already moved.
    const size_t i = delta.x < 0.0f ? k : n - 1 - k;
    SLIDE_TILE* tile = order[i];
    if (!tile || !tile->item) continue;
    SLIDE_TILE* lead = nullptr;
    if (delta.x < 0.0f && i > 0) lead = order[i - 1];
    if (delta.x > 0.0f && i + 1 < n) lead = order[i + 1];
    if (reaches(tile, lead)) continue;
    HOMMinigameSliderBase::MoveTile(tile, delta, false, false);
  }
}

bool HOMMinigameVertMatchSlide::FindMatch(SLIDE_TILE* tile) {
  if (!tile) return false;
  // The tile counts for its own row, and every other row can add one, so the total equals the
  // number of rows only if the whole column is alike. With three rows, a column with one odd piece
  // stops at 2.
  size_t count = 1;
  const int32_t home = HomeColumn(tile);
  for (const SLIDE_ROW& record : rowRecords) {
    if (record.row == tile->row) continue;
    for (SLIDE_TILE* other : record.tiles)
      if (other->column == tile->column) {
        if (HomeColumn(other) == home) ++count;
        break;
      }
  }
  if (count != rowRecords.size()) return false;
  // The column is only noted here; Tick removes it, so no record is deleted while a release is
  // still being handled.
  matchedColumn = tile->column;
  return true;
}

bool HOMMinigameVertMatchSlide::FindMatch() {
  if (rowRecords.empty()) return false;
  // A full match needs a piece in every row, so trying the pieces of the first row covers each
  // possible column.
  for (SLIDE_TILE* tile : rowRecords.front().tiles)
    if (FindMatch(tile)) return true;
  return false;
}

void HOMMinigameVertMatchSlide::ReleaseHeld() {
  // A released row settles on its nearest cells: the match test and the
  // closing of a gap work on cells, and a row left between cells would have
  // the pieces moved in beside a removed one land on its neighbours.
  if (held) SettleRow(held->row);
  // Forgetting the anchor makes the next hold take a new snapshot, even if it starts with the same
  // tile at the same place.
  anchoredTile = nullptr;
  anchoredRow.clear();
  HOMMinigameSliderBase::ReleaseHeld();
  FindMatch();
}

void HOMMinigameVertMatchSlide::SettleRow(int32_t row) {
  for (SLIDE_ROW& record : rowRecords) {
    if (record.row != row) continue;
    for (SLIDE_TILE* tile : record.tiles) {
      if (!tile->item) continue;
      // The cell is rounded from the present position first, then the position is taken from the
      // cell, which removes any remainder of the drag.
      UpdateTileCell(tile, true);
      tile->item->SetPosition(CellToPos(tile->column, tile->row), true);
      // The animation learns where the row came to rest (the lamps that
      // watch its cells).
      if (itemAnim) itemAnim->ItemPlaced(tile->item, 0);
    }
  }
}

// Puts the whole row back to where it stood at the anchor, since the drag step that follows moves
// every piece of it. Resetting the held tile alone would let the others pile up the movement of
// earlier steps.
void HOMMinigameVertMatchSlide::PlaceHeldAt(SLIDE_TILE* tile, const math::Vec2& at) {
  if (!tile || !tile->item) return;
  SLIDE_ROW* record = nullptr;
  for (SLIDE_ROW& r : rowRecords)
    if (r.row == tile->row) record = &r;
  if (!record) {
    tile->item->SetPosition(at, true);
    return;
  }
  // A new anchor (a fresh hold, or the held piece entered a cell): the row's
  // pieces are taken at the cells they stand on, the held one at the anchor.
  if (anchoredTile != tile || anchoredAt.x != at.x || anchoredAt.y != at.y) {
    anchoredTile = tile;
    anchoredAt = at;
    // Steps with the same tile and anchor reuse this snapshot. Reading the cells again on each
    // step would start from positions that the last step had already shifted.
    anchoredRow.clear();
    for (SLIDE_TILE* other : record->tiles) {
      if (!other->item) continue;
      UpdateTileCell(other, true);
      anchoredRow.emplace_back(other, other == tile ? at : CellToPos(other->column, other->row));
    }
  }
  for (const auto& [other, position] : anchoredRow) {
    other->item->SetPosition(position, true);
    UpdateTileCell(other, true);
  }
}

// Takes one piece out of each row at the given column and moves the pieces after it one cell left.
// Removing column 1 from columns 0, 1, 2, 3 leaves 0, 1, 2, with the old 2 and 3 shifted.
void HOMMinigameVertMatchSlide::RemoveColumn(int32_t column) {
  for (SLIDE_ROW& record : rowRecords) {
    bool removed = false;
    for (size_t i = 0; i < record.tiles.size();) {
      SLIDE_TILE* tile = record.tiles[i];
      if (!removed && tile->column == column) {
        ShowTileItem(tile->item, false);
        // The piece must leave the row list before DetachTile deletes it. The index stays put
        // afterwards, because the next piece has dropped into this slot.
        record.tiles.erase(record.tiles.begin() + static_cast<std::ptrdiff_t>(i));
        DetachTile(tile);
        removed = true;
        continue;
      }
      if (removed) {
        tile->column -= 1;
        if (tile->item) {
          tile->item->SetPosition(CellToPos(tile->column, record.row), true);
          if (itemAnim) itemAnim->ItemPlaced(tile->item, 0);
        }
      }
      ++i;
    }
  }
}

void HOMMinigameVertMatchSlide::Tick(float dt) {
  if (matchedColumn >= 0) {
    // The glows go first, while the hovered and held records still exist.
    DropGlows();
    RemoveColumn(matchedColumn);
    matchedColumn = -1;
    UpdateUI();
    // Closing the gaps can line up another column. The mark was reset above, so a new match is
    // stored and removed on the next tick, which lets chains run one column per tick.
    FindMatch();
  }
  HOMMinigameSliderBase::Tick(dt);
}

void HOMMinigameVertMatchSlide::Stop() {
  rowRecords.clear();
  anchoredTile = nullptr;
  anchoredRow.clear();
  HOMMinigameSliderBase::Stop();
}

// ---- unblock

HOMMinigameUnblock::EffectMaker& HOMMinigameUnblock::HintEffectMaker() {
  // The maker is created on the first call and handed out by reference, so assigning to the result
  // changes how later hint effects are made.
  static EffectMaker maker = [](const EffectInfo* info, const std::string& parameters) -> HOMEffect* {
    const math::Vec2 zero(0.0f, 0.0f);
    return HOMEffectFactory::Instance().CreateFromInfo(info, zero, zero, parameters, true, 0, nullptr, false);
  };
  return maker;
}

void HOMMinigameUnblock::ReadOptions() {
  HOMMinigameSliderBase::ReadOptions();
  freeMove = GetParamFloat("FreeMove", -1.0f) > 0.0f;
  exitItemFreeMove = GetParamFloat("ExitItemFreeMove", -1.0f) > 0.0f;
  gridSizeX = static_cast<int32_t>(GetParamFloat("GridSizeX", -1.0f));
  gridSizeY = static_cast<int32_t>(GetParamFloat("GridSizeY", -1.0f));
  // Cleared first, so reading the options again does not append to the old path.
  hintPath.clear();
  const std::string path = GetParamString("HintFX", std::string());
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find_first_of("|,", start);
    const std::string token = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const int32_t n = std::atoi(token.c_str());
    // Numbers are written from 1 and stored from 0: "3|1,2" gives 2, 0, 1. Empty tokens and plain
    // words read as 0 and are skipped.
    if (n > 0) hintPath.push_back(n - 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  hintRemove = GetParamFloat("HintRemove", -1.0f) > 0.0f;
  if (!hintPath.empty() && info && !info->layout.empty() && !layout) LoadLayout(info->layout);
}

void HOMMinigameUnblock::ExitOf(const ItemListEntry* entry, int32_t& x, int32_t& y) {
  // The values stay as written, counted from 1, with -1 for a missing one; callers subtract 1 to
  // get a cell.
  x = y = -1;
  if (!entry) return;
  x = static_cast<int32_t>(entry->params.GetFloat("X", -1.0f));
  y = static_cast<int32_t>(entry->params.GetFloat("Y", -1.0f));
}

void HOMMinigameUnblock::BuildTiles() {
  ForEachListedItem(
      itemList,
      [](const std::string& name, const ItemListEntry* entry, void* user) {
        static_cast<HOMMinigameUnblock*>(user)->AddListedBlock(name, entry);
      },
      this, 0);
}

void HOMMinigameUnblock::AddListedBlock(const std::string& name, const ItemListEntry* entry) {
  HOMItem* item = room ? room->FindItem(name) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Could not find item '" << name << "' in room!!";
    return;
  }
  AddTile(item, entry);
  SLIDE_TILE* tile = tiles.back();
  int32_t x = -1, y = -1;
  ExitOf(entry, x, y);
  const bool current = !entry || IsRoundInRange(entry->roundMin, entry->roundMax);
  // exitTiles collects the exit blocks of all rounds, while goals has only those of the current
  // one. BeginRound rebuilds goals from exitTiles.
  if (x - 1 >= 0 && y - 1 >= 0) {
    exitTiles.push_back(tile);
    if (current) goals.push_back(UNBLOCK_GOAL{tile, {{x - 1, y - 1}}});
  }
  ShowTileItem(item, current);
}

bool HOMMinigameUnblock::IsGoalTile(SLIDE_TILE* tile) const {
  for (const UNBLOCK_GOAL& goal : goals)
    if (goal.tile == tile) return true;
  return false;
}

bool HOMMinigameUnblock::CanMoveX(SLIDE_TILE* tile) {
  if (!tile || lockX) return false;
  // A block slides along its longer side: 3 by 1 goes sideways, 1 by 3 up and down, a square both
  // ways. While code is placing blocks either axis is open, but the axis lock is checked before
  // that.
  return placing || freeMove || tile->width >= tile->height || (exitItemFreeMove && IsGoalTile(tile));
}

bool HOMMinigameUnblock::CanMoveY(SLIDE_TILE* tile) {
  if (!tile || lockY) return false;
  return placing || freeMove || tile->height >= tile->width || (exitItemFreeMove && IsGoalTile(tile));
}

bool HOMMinigameUnblock::IsBoardSolved() {
  for (const UNBLOCK_GOAL& goal : goals) {
    const SLIDE_TILE* t = goal.tile;
    bool met = false;
    for (const auto& [c, r] : goal.cells)
      if (t->column <= c && c <= t->column + t->width - 1 && t->row <= r && r <= t->row + t->height - 1) met = true;
    if (!met) return false;
  }
  return true;
}

int32_t HOMMinigameUnblock::CellCount(float length, float cell) {
  if (std::fabs(cell) <= 0.00001f) return 0;
  const float q = length / cell;
  const float whole = std::floor(q);
  // A tiny excess from float division must not add a cell: 3.000005 stays 3, while 2.5 becomes 3.
  // A cell size near zero gives 0 above instead of a division.
  if (std::fabs(q - whole) <= 0.00001f) return static_cast<int32_t>(whole);
  return static_cast<int32_t>(whole) + 1;
}

void HOMMinigameUnblock::SetupGrid() {
  math::Vec2 min(1.0f, 1.0f), max(0.0f, 0.0f), smallest(1000.0f, 1000.0f);
  std::vector<SLIDE_TILE*> blocks;
  for (SLIDE_TILE* tile : tiles)
    if (Shown(tile->item)) blocks.push_back(tile);
  for (SLIDE_TILE* block : blocks) {
    const math::Vec2 p = block->item->HomePosition, s = block->item->Size;
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x + s.x), std::max(max.y, p.y + s.y)};
    smallest = {std::min(smallest.x, s.x), std::min(smallest.y, s.y)};
  }
  math::Vec2 cell = smallest;
  for (SLIDE_TILE* block : blocks) {
    const math::Vec2 s = block->item->Size;
    const float qx = s.x / smallest.x, qy = s.y / smallest.y;
    const float nx = std::trunc(qx), ny = std::trunc(qy);
    // Refines the cell size from blocks that span nearly a whole number of smallest blocks. With a
    // smallest width of 50, a block of 104 gives 2.08, so 104 / 2 = 52 becomes the cell; one of 85
    // gives 1.7 and is ignored.
    if (qx - nx < 0.2f && nx > 0.0f) cell.x = std::max(cell.x, s.x / nx);
    if (qy - ny < 0.2f && ny > 0.0f) cell.y = std::max(cell.y, s.y / ny);
  }
  gridExtent = max - min;
  // With no shown block the extent stays at 0 - 1 = -1 and ends here, before origin and cell size
  // are touched.
  if (gridExtent.x <= 0.0f || gridExtent.y <= 0.0f || cell.x <= 0.0f || cell.y <= 0.0f) {
    LOG(MSG_ERROR) << "Error setting up grid for minigame " << GetName() << " !!!";
    setupFailed = true;
    return;
  }
  if (gridExtent.x <= cell.x || gridExtent.y <= cell.y) {
    LOG(MSG_ERROR) << "Error, some items are larger than the grid for minigame " << GetName() << " !!!";
    setupFailed = true;
    return;
  }
  origin = min;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // A size from the options is in pixels and wins over the measured one, but only when both values
  // are given.
  if (gridSizeX >= 1 && gridSizeY >= 1)
    cellSize = {static_cast<float>(gridSizeX) * screen.inverseWidth,
                static_cast<float>(gridSizeY) * screen.inverseHeight};
  else cellSize = cell;
  columns = CellCount(gridExtent.x, cellSize.x);
  rows = CellCount(gridExtent.y, cellSize.y);
  placing = true;
  for (SLIDE_TILE* block : blocks) {
    const math::Vec2 s = block->item->Size;
    // Rounds to the nearest whole cell, so a block drawn slightly small, at 2.96 cells, still
    // counts as 3. All blocks get their size and cell before the first one is placed.
    block->width = static_cast<int32_t>(std::floor(s.x / cellSize.x + 0.5f));
    block->height = static_cast<int32_t>(std::floor(s.y / cellSize.y + 0.5f));
    UpdateTileCell(block, true);
  }
  for (SLIDE_TILE* block : blocks) PlaceTile(block, true);
  placing = false;
  const auto blocker = [this](int32_t column, int32_t row, int32_t width, int32_t height) {
    AddTile(nullptr, nullptr);
    SLIDE_TILE* tile = tiles.back();
    tile->column = column;
    tile->row = row;
    tile->width = width;
    tile->height = height;
  };
  for (const UNBLOCK_GOAL& goal : goals)
    for (const auto& [c, r] : goal.cells) {
      // An exit beyond the last row or column adds a strip to the board, and blockers fill all of
      // it but the exit. On 6 by 6, an exit at 2,6 puts blockers on columns 0 to 1 and 3 to 5 of
      // row 6, and rows becomes 7. The size is read anew for each exit, since an earlier one may
      // have enlarged it.
      const int32_t C = columns, R = rows;
      if (c < C && r < R) continue;
      if (c < C) {
        if (c > 0) blocker(0, R, c, r - R + 1);
        if (c < C - 1) blocker(c + 1, R, C - c - 1, r - R + 1);
        rows = r + 1;
      } else {
        if (r > 0) blocker(C, 0, c - C + 1, r);
        if (r < R - 1) blocker(C, r + 1, c - C + 1, R - r - 1);
        columns = c + 1;
      }
    }
}

void HOMMinigameUnblock::BeginRound() {
  CreateEndEffect(false);
  placing = true;
  for (SLIDE_TILE* tile : tiles) {
    if (!tile->entry || !tile->item) continue;
    if (!IsRoundInRange(tile->entry->roundMin, tile->entry->roundMax)) continue;
    ShowTileItem(tile->item, true);
    tile->item->SetPosition(tile->item->HomePosition, true);
    PlaceTile(tile, true);
  }
  placing = false;
  goals.clear();
  for (SLIDE_TILE* tile : exitTiles) {
    if (tile->entry && !IsRoundInRange(tile->entry->roundMin, tile->entry->roundMax)) continue;
    int32_t x = -1, y = -1;
    ExitOf(tile->entry, x, y);
    // Only tiles with both values at 1 or more enter exitTiles, so this branch marks a broken
    // assumption, not bad puzzle data.
    if (x - 1 < 0 || y - 1 < 0) LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    else goals.push_back(UNBLOCK_GOAL{tile, {{x - 1, y - 1}}});
  }
  if (goals.empty()) LOG(MSG_BADDATA) << "No exit item for current round!";
  // Later rounds show other blocks, so the grid and its blockers are derived again once these are
  // visible and at home.
  if (holder && holder->roundIndex > 0) SetupGrid();
}

void HOMMinigameUnblock::Start() {
  BeginRound();
  HOMMinigameSliderBase::Start();
}

void HOMMinigameUnblock::Reset(bool flag) {
  placing = true;
  for (SLIDE_TILE* tile : tiles) {
    // Blocks of other rounds and a block removed by a hint are not shown, so they are passed over
    // here.
    if (!Shown(tile->item)) continue;
    tile->item->SetPosition(tile->item->HomePosition, true);
    PlaceTile(tile, true);
  }
  placing = false;
  HOMMinigameBase::Reset(flag);
}

void HOMMinigameUnblock::Solve() {
  // Asking again while the end effect plays cuts it short instead of winning a second time.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  DropGlows();
  Win();
  StartEndEffect(false);
  HOMMinigameSliderBase::Solve();
}

void HOMMinigameUnblock::OnRoundWon(bool last, bool sound) {
  // The blocks brought out are the round's correct pieces: an animation
  // may show them leaving (and keep them while it does).
  if (itemAnim)
    for (const UNBLOCK_GOAL& goal : goals)
      if (goal.tile && goal.tile->item) itemAnim->OnItemCorrect(goal.tile->item, 0);
  // Runs backwards so that erasing a tile does not shift those still to be visited.
  for (size_t i = tiles.size(); i-- > 0;) {
    SLIDE_TILE* tile = tiles[i];
    const bool current = tile->entry && tile->item && IsRoundInRange(tile->entry->roundMin, tile->entry->roundMax);
    if (!sound || last) {
      if (current && itemAnim) itemAnim->FinishItem(tile->item, 1, nullptr);
      continue;
    }
    if (current) {
      // A block that the animation is still moving stays visible; hiding it would cut its exit
      // short.
      if (!(itemAnim && itemAnim->IsItemBusy(tile->item, 0))) ShowTileItem(tile->item, false);
    } else if (!tile->item) {
      if (held == tile) held = nullptr;
      if (hovered == tile) hovered = nullptr;
      // Blockers belong to one round's grid and go with it, as SetupGrid adds new ones for the
      // next round.
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
      delete tile;
    }
  }
  HOMMinigameSliderBase::OnRoundWon(last, sound);
}

int32_t HOMMinigameUnblock::GiveHint(int32_t kind) {
  (void)kind;
  if (hintRemove) {
    // Only a block on the board: taking one already gone would be a hint
    // that changes nothing.
    std::vector<SLIDE_TILE*> candidates;
    for (SLIDE_TILE* tile : tiles)
      if (Shown(tile->item) && !IsGoalTile(tile)) candidates.push_back(tile);
    if (candidates.empty()) return 0;
    SLIDE_TILE* chosen = candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
    if (hovered == chosen) hovered = nullptr;
    // The record stays in the tile list; with its item deleted it no longer passes Shown.
    chosen->item->SetDeleted(true);
    chosen->item->UpdateVisibility(false);
    if (room) room->HintItems({});
    return 2;
  }
  if (!layout || hintPath.empty()) return 0;
  const EffectInfo* effect = EffectData::Instance()->PickVariant(GetName() + "_hint");
  if (!effect) {
    LOG(MSG_BADDATA) << "Cannot find effect " << GetName() << "_hint";
    return 0;
  }
  std::string parameters;
  int32_t k = 0;
  for (int32_t id : hintPath) {
    const WaypointInfo* waypoint = layout->FindWaypoint(static_cast<uint32_t>(id));
    // Unknown waypoints are skipped without using up a number, so the points stay numbered without
    // gaps. A first point at 0.25, 0.5 becomes "|x0[0.25000]|y0[0.50000]".
    if (!waypoint) continue;
    const math::Vec2 at = waypoint->GetPosition();
    char text[96];
    std::snprintf(text, sizeof text, "|x%i[%.5f]|y%i[%.5f]", k, static_cast<double>(at.x), k,
                  static_cast<double>(at.y));
    parameters += text;
    ++k;
  }
  HintEffectMaker()(effect, parameters);
  if (room) room->HintItems({});
  return 1;
}

void HOMMinigameUnblock::RenderAnimOverlay(const math::Vec2& originOffset, float value) {
  HOMMinigameSliderBase::RenderAnimOverlay(originOffset, value);
  if (!room || !room->IsDebugDrawOn(~0u)) return;
  for (SLIDE_TILE* tile : tiles) {
    // Only blockers are labelled, as they have no picture of their own: each covered cell shows
    // the blocker's first cell and its size.
    if (tile->item) continue;
    for (int32_t c = tile->column; c < tile->column + tile->width; ++c)
      for (int32_t r = tile->row; r < tile->row + tile->height; ++r)
        FontManager::Printf(CellToPos(c, r), "%i,%i\n%i,%i", tile->column, tile->row, tile->width, tile->height);
  }
  for (const UNBLOCK_GOAL& goal : goals)
    for (const auto& [c, r] : goal.cells) FontManager::Printf(CellToPos(c, r), "exit");
  // The box shows the extent measured from the blocks, so strips added for exits lie outside it.
  dd::DdMan::Instance().AddBox2D(origin, origin + gridExtent, 0xFFFF8000);
}

}  // namespace hom
