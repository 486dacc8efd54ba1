/*
 * Keeps a flat list of owned cell records, each pointing at a room item, and converts between
 * positions and cell coordinates with one origin and one pitch. Whatever adds, removes or
 * renumbers cells drops lookupBuilt, and a later tick outside the editor builds a coordinate table
 * from the list. CellAt reads that table once it stands and walks the list until then, so look-ups
 * work at any moment. A stuck round only raises noMoves; Tick turns it into a popup, whose answer
 * comes back through a static callback.
 */
#include "game/minigames/pz2_minigame_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace {

// Below this a pitch or size component counts as none.
constexpr float kGridSmallest = 0.00001f;

// Loads the image into a temporary sprite just to measure it. Without an image the size is left
// untouched, so the result must be checked first.
bool GridLoadSpriteSize(const std::string& name, math::Vec2& size) {
  ui::UISprite sprite;
  sprite.LoadImage(name);
  if (!sprite.HasImage()) return false;
  sprite.GetImageSize(size, 1.0f);
  return true;
}

void GridAssert(int line) { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- pz2_minigame_grid:" << line; }

// Rounded down and held to what an integer holds; a point that is no
// number lies in cell 0.
int32_t GridFloored(float value, float pitch) {
  // Written as a negated >= so that a NaN pitch, which fails every comparison, is caught along
  // with a tiny one.
  if (!(std::fabs(pitch) >= kGridSmallest)) return 0;
  // Floor, not a plain cast, which would cut towards zero: at pitch 50 a value of -10 gives -0.2
  // and so cell -1, where a cast would give 0 and merge two cells.
  const float cells = std::floor(value / pitch);
  // Only NaN differs from itself; it has to go before the conversion, which is undefined for it.
  if (!(cells == cells)) return 0;
  // The bounds lie inside an int32 (largest 2147483647), so even an infinite quotient converts to
  // a defined value.
  return static_cast<int32_t>(std::clamp(cells, -2.0e9f, 2.0e9f));
}

}  // namespace

PZ2MinigameGrid::SpriteSizer& PZ2MinigameGrid::SpriteSize() {
  // One static for the whole program, handed out by reference: assigning to the result replaces
  // the sizer for every grid.
  static SpriteSizer sizer = &GridLoadSpriteSize;
  return sizer;
}

PZ2MinigameGrid::MessageShower& PZ2MinigameGrid::ShowMessage() {
  // The lambda captures nothing, which is what lets it become a plain function pointer; all
  // context has to travel through value.
  static MessageShower shower = [](const std::string& title, const std::string& text, const std::u16string& button,
                                   void* value, void (*closed)(gameflow::UIPopup*, void*)) {
    HOMPopupManager::Instance().ShowMessage(title, text, button, value, closed);
  };
  return shower;
}

PZ2MinigameGrid::PZ2MinigameGrid(hom::HOMRoom* owner) : HOMMinigameBase(owner) {}

PZ2MinigameGrid::~PZ2MinigameGrid() {
  // The record's destructor is virtual, so records extended by a kind are deleted whole through
  // the base pointer.
  for (GRID_CELL* cell : cells) delete cell;
  cells.clear();
}

// Only marks the item, and frees no memory here.
void PZ2MinigameGrid::ReleaseItem(hom::HOMItem* item) {
  if (!item) return;
  item->SetActive(false);
  item->SetVisible(false);
  item->Deleted = true;
}

bool PZ2MinigameGrid::Clear() {
  for (GRID_CELL* cell : cells) {
    if (cell) ReleaseItem(cell->item);
    delete cell;
  }
  cells.clear();
  // The table still holds pointers to the records just deleted; dropping the flag keeps CellAt
  // from reading them.
  lookupBuilt = false;
  return true;
}

void PZ2MinigameGrid::SetInfo(const hom::MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  LookUpItemList();
}

void PZ2MinigameGrid::ReadOptions() {
  HOMMinigameBase::ReadOptions();
  noLastRoundAnim = GetParamFloat("NoLastRoundAnim", -1.0f) > 0.0f;
}

void PZ2MinigameGrid::Start() {
  CreateEndEffect(false);
  LoadLevel();
  // Comes after LoadLevel because only items that exist and are visible by now are handed to the
  // animation.
  if (itemAnim) {
    for (GRID_CELL* cell : cells)
      if (cell && cell->item && cell->item->IsVisible()) itemAnim->AddItem(cell->item, 0, nullptr);
  }
  HOMMinigameBase::Start();
}

void PZ2MinigameGrid::Tick(float dt) {
  // Building here rather than at each change lets a whole level of CreateCell calls cost one
  // build.
  if (!IsEditing() && !lookupBuilt && !cells.empty()) BuildLookup();
  HOMMinigameBase::Tick(dt);
  if (noMoves && !IsBusy()) {
    // Cleared before the popup goes up, so that later ticks do not raise it again.
    noMoves = false;
    // The record finds the minigame again when the popup is answered: it
    // may have closed meanwhile.
    ShowMessage()("fillgrid_no_moves_header", "fillgrid_no_moves_txt", u"OK_TXT",
                  const_cast<hom::MinigameInfo*>(info), &PZ2MinigameGrid::OnNoMovesClosed);
  }
}

void PZ2MinigameGrid::OnNoMovesClosed(gameflow::UIPopup* popup, void* value) {
  (void)popup;
  if (!value) return;
  // Gives null both when no minigame is found for the record and when the one found is of another
  // type; the answer then does nothing.
  auto* game = dynamic_cast<PZ2MinigameGrid*>(
      hom::MinigameRegistry::Instance().FindByInfo(static_cast<const hom::MinigameInfo*>(value)));
  if (game) game->Reset(false);
}

bool PZ2MinigameGrid::BuildLookup() {
  // The limits start crossed, so a list without cells yields -1000 - 1000 + 1 = -1999 columns and
  // ends at the test for less than 1.
  int32_t lowColumn = 1000;
  int32_t lowRow = 1000;
  int32_t highColumn = -1000;
  int32_t highRow = -1000;
  for (const GRID_CELL* cell : cells) {
    if (!cell) {
      GridAssert(__LINE__);
      continue;
    }
    lowColumn = std::min(lowColumn, cell->column);
    lowRow = std::min(lowRow, cell->row);
    highColumn = std::max(highColumn, cell->column);
    highRow = std::max(highRow, cell->row);
  }
  minColumn = lowColumn;
  minRow = lowRow;
  lookup.clear();
  // In 64 bits: the span of coordinates near both ends of an int32 does not
  // fit one.
  const int64_t columns = static_cast<int64_t>(highColumn) - lowColumn + 1;
  const int64_t rows = static_cast<int64_t>(highRow) - lowRow + 1;
  if (columns < 1 || rows < 1) {
    width = height = -1;
    return false;
  }
  // Coordinates far apart would ask for a table of millions of entries.
  if (columns > kMaxLookup || rows > kMaxLookup || columns * rows > kMaxLookup) {
    // lookupBuilt stays false after a refusal, so Tick comes here again and again; this flag holds
    // the message to one.
    if (!lookupRefused) {
      LOG(MSG_BADDATA) << GetName() << ": cells spread over " << columns << " x " << rows
                       << " places; the grid is searched cell by cell";
    }
    lookupRefused = true;
    width = height = -1;
    return false;
  }
  width = static_cast<int32_t>(columns);
  height = static_cast<int32_t>(rows);
  // Places without a cell stay null, which CellAt hands on as "no cell here".
  lookup.assign(static_cast<size_t>(width) * static_cast<size_t>(height), nullptr);
  for (GRID_CELL* cell : cells) {
    if (!cell) continue;
    // Row by row from the lowest corner: with minColumn -1, minRow 0 and width 4, cell (2, 1) gets
    // 3 + 1 * 4 = 7. CellAt must use the same formula.
    const int64_t index = static_cast<int64_t>(cell->column - minColumn) + static_cast<int64_t>(cell->row - minRow) * width;
    if (index < 0 || index >= static_cast<int64_t>(lookup.size())) {
      GridAssert(__LINE__);
      lookup.clear();
      return false;
    }
    GRID_CELL*& entry = lookup[static_cast<size_t>(index)];
    if (entry) {
      GridAssert(__LINE__);
      continue;
    }
    entry = cell;
  }
  lookupBuilt = true;
  return true;
}

std::string PZ2MinigameGrid::GetLevelPath() {
  const std::string name = info ? info->customData : std::string();
  // The longest 32-bit number, -2147483648, takes 11 characters and the terminator, so 16 are
  // enough.
  char round[16];
  std::snprintf(round, sizeof(round), "%i", static_cast<int>(GetRound()));
  return "layouts/" + name + "_" + round + ".lua";
}

// The pitch includes the spacing, so the gap to the right of a cell and below it counts as that
// cell. With origin 0.1 and pitch 0.05, x = 0.23 gives 2.6 and so column 2.
void PZ2MinigameGrid::PosToCell(const math::Vec2& position, int32_t& column, int32_t& row) const {
  const math::Vec2 pitch = Pitch();
  column = GridFloored(position.x - origin.x, pitch.x);
  row = GridFloored(position.y - origin.y, pitch.y);
}

math::Vec2 PZ2MinigameGrid::CellToPos(int32_t column, int32_t row) const {
  const math::Vec2 pitch = Pitch();
  return {pitch.x * static_cast<float>(column) + origin.x, pitch.y * static_cast<float>(row) + origin.y};
}

PZ2MinigameGrid::GRID_CELL* PZ2MinigameGrid::CellAt(int32_t column, int32_t row) {
  if (lookupBuilt) {
    const int32_t c = column - minColumn;
    const int32_t r = row - minRow;
    // Each axis is tested by itself: a column one past the right edge would otherwise give a valid
    // index, that of the next row's first cell.
    if (c < 0 || r < 0 || c >= width || r >= height) return nullptr;
    return lookup[static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(width)];
  }
  for (GRID_CELL* cell : cells)
    if (cell && cell->item && cell->column == column && cell->row == row) return cell;
  return nullptr;
}

PZ2MinigameGrid::GRID_CELL* PZ2MinigameGrid::CellAtPos(const math::Vec2& position) {
  int32_t column = 0;
  int32_t row = 0;
  PosToCell(position, column, row);
  return CellAt(column, row);
}

PZ2MinigameGrid::GRID_CELL* PZ2MinigameGrid::CellOfItem(const hom::HOMItem* item) {
  if (!item) return nullptr;
  for (GRID_CELL* cell : cells)
    if (cell && cell->item == item) return cell;
  return nullptr;
}

// Rows grow downwards, so up is row - 1. Past the edge the answer is null, as from CellAt.
PZ2MinigameGrid::GRID_CELL* PZ2MinigameGrid::Neighbour(int32_t column, int32_t row, int32_t direction) {
  switch (direction) {
    case kUp:
      return CellAt(column, row - 1);
    case kLeft:
      return CellAt(column - 1, row);
    case kDown:
      return CellAt(column, row + 1);
    case kRight:
      return CellAt(column + 1, row);
    default:
      return CellAt(column, row);
  }
}

void PZ2MinigameGrid::RecomputeCells() {
  for (GRID_CELL* cell : cells) {
    if (!cell || !cell->item) continue;
    // The centre, not the top-left corner: the corner sits right on the border between cells,
    // where rounding could put it in the neighbour.
    PosToCell(cell->item->Position + cell->item->Size * 0.5f, cell->column, cell->row);
  }
  lookupBuilt = false;
}

// Moves items only. The coordinates stay as they are, so a built table remains valid.
void PZ2MinigameGrid::PlaceItems() {
  for (GRID_CELL* cell : cells)
    if (cell && cell->item) cell->item->Position = CellToPos(cell->column, cell->row);
}

bool PZ2MinigameGrid::AddCellAt(const math::Vec2& position) {
  if (CellAtPos(position)) return false;
  int32_t column = 0;
  int32_t row = 0;
  PosToCell(position, column, row);
  lookupBuilt = false;
  return CreateCell(column, row, 0, 0) != nullptr;
}

bool PZ2MinigameGrid::RemoveCellAt(const math::Vec2& position) {
  int32_t column = 0;
  int32_t row = 0;
  PosToCell(position, column, row);
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    // Held apart from the iterator, which the erase below makes invalid, so that the record can
    // still be deleted.
    GRID_CELL* cell = *it;
    if (!cell || !cell->item || cell->column != column || cell->row != row) continue;
    ReleaseItem(cell->item);
    cells.erase(it);
    // Not kept anywhere once out of the list.
    delete cell;
    lookupBuilt = false;
    return true;
  }
  return false;
}

void PZ2MinigameGrid::Validate() {
  // Must be the same name that CreateCell asks the factory for, or the wrong record is marked.
  hom::HOMToolsServices::Get().MarkItemUsed(info ? GetName() + "_item" : std::string("fillgrid_item"));
}

PZ2MinigameGrid::GRID_CELL* PZ2MinigameGrid::CreateCell(int32_t column, int32_t row, int32_t layer, int32_t state) {
  if (!room) return nullptr;
  const std::string name = info ? GetName() + "_item" : std::string("fillgrid_item");
  std::string itemName;
  std::string kind;
  std::string param;
  hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(name, room, itemName, kind, param);
  if (!item) return nullptr;
  // Made only once the item exists, so the early returns above leave no record behind.
  GRID_CELL* cell = NewCellRecord();
  // Nothing of a grid's play is saved: every start lays the round afresh.
  item->SavesState = false;
  item->RestoresState = false;
  const math::Vec2 at = CellToPos(column, row);
  // Cell geometry is in fractions of the screen while Init takes whole pixels: 0.25 on a width of
  // 1024 becomes 256.
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto pixelsX = [&](float value) { return static_cast<int32_t>(std::lround(value * screen.width)); };
  const auto pixelsY = [&](float value) { return static_cast<int32_t>(std::lround(value * screen.height)); };
  item->Init(itemName.empty() ? name : itemName, GetStateImage(state), pixelsX(at.x), pixelsY(at.y),
             pixelsX(cellSize.x), pixelsY(cellSize.y), layer, param);
  item->SetActive(true);
  item->SetVisible(true);
  item->SetLayer(layer, false);
  room->GetItems().Add(item);
  cell->item = item;
  cell->column = column;
  cell->row = row;
  cells.push_back(cell);
  lookupBuilt = false;
  // Last, so that a kind's override finds the cell complete and already in the list, with its item
  // and coordinates set.
  ApplyCellState(cell, state, true);
  return cell;
}

void PZ2MinigameGrid::SetGridOffset(const math::Vec2& offset) {
  origin = offset;
  PlaceItems();
}

void PZ2MinigameGrid::SetGridSpacing(const math::Vec2& gap) {
  // With no negative gap, the pitch never falls below the cell size.
  spacing = math::Vec2(std::max(gap.x, 0.0f), std::max(gap.y, 0.0f));
  PlaceItems();
}

bool PZ2MinigameGrid::ChangeCellLayer(const math::Vec2& position, int32_t delta) {
  GRID_CELL* cell = CellAtPos(position);
  if (!cell || !cell->item) return false;
  cell->item->SetLayer(cell->item->Layer + delta, false);
  return true;
}

bool PZ2MinigameGrid::SetCellSizeFromSprite(const std::string& name) {
  math::Vec2 size(0.0f, 0.0f);
  if (!SpriteSize()(name, size)) {
    LOG(MSG_ERROR) << "Cannot load sprite " << name;
    return false;
  }
  // A flat picture is refused before cellSize is touched: without spacing it would leave an axis
  // with no pitch, and PosToCell would put every point in cell 0 there.
  if (size.x < kGridSmallest || size.y < kGridSmallest) {
    LOG(MSG_BADDATA) << "Invalid sprite " << name;
    return false;
  }
  // Sets the size for later placing and new cells; items already made are neither moved nor
  // resized here.
  cellSize = size;
  return true;
}
