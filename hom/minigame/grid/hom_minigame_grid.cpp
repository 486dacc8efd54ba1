/*
 * Keeps a board of item cells in three linked places: the cells list owns the records, the grid
 * set finds a record by place through its data pointer, and the room holds the items shown.
 * CreateCell fills all three, while Clear and RemoveCellAt undo them and only flag the items for
 * the room to drop. Start loads the level before the animation and the base class begin, and the
 * editor's opening and closing both rebuild the cells from the level.
 */
#include "hom/minigame/grid/hom_minigame_grid.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The size is left untouched when no image could be loaded.
bool LoadSpriteSize(const std::string& name, math::Vec2& size) {
  ui::UISprite sprite;
  sprite.LoadImage(name);
  if (!sprite.HasImage()) return false;
  sprite.GetImageSize(size, 1.0f);
  return true;
}

}  // namespace

// Returns a reference to one static function object shared by all grids, so assigning through it
// changes how every grid measures sprites.
HOMMinigameGrid::SpriteSizer& HOMMinigameGrid::SpriteSize() {
  static SpriteSizer sizer = &LoadSpriteSize;
  return sizer;
}

HOMMinigameGrid::HOMMinigameGrid(HOMRoom* owner, HOMMinigameEditableGrid* grid)
    : HOMMinigameBase(owner), gridset(grid) {}

HOMMinigameGrid::~HOMMinigameGrid() {
  // The items are the room's: Stop let them go, and the room may already
  // be gone here.
  for (GRID_CELL* cell : cells) delete cell;
  cells.clear();
}

void HOMMinigameGrid::Stop() {
  HOMMinigameBase::Stop();
  Clear();
}

void HOMMinigameGrid::ReleaseItem(HOMItem* item) {
  if (!item) return;
  // The room lets it go at its next tick, forgetting it wherever it still
  // points at it.
  item->SetActive(false);
  item->SetVisible(false);
  item->Deleted = true;
}

bool HOMMinigameGrid::Clear() {
  for (GRID_CELL* cell : cells) {
    // The item is released before its record is deleted, because the record holds the pointer to
    // it.
    ReleaseItem(cell->item);
    delete cell;
  }
  cells.clear();
  // Until this call the grid's places still point at the deleted records, so no lookup may come in
  // between.
  if (gridset) gridset->Clear();
  return true;
}

void HOMMinigameGrid::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  // A null record reaches the base but leaves the animation and the item list as they were.
  if (!record) return;
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  LookUpItemList();
}

void HOMMinigameGrid::ReadOptions() {
  HOMMinigameBase::ReadOptions();
  noLastRoundAnim = GetParamFloat("NoLastRoundAnim", -1.0f) > 0.0f;
}

void HOMMinigameGrid::Start() {
  CreateEndEffect(false);
  // The cells must exist before the loop below can hand their visible items to the animation.
  LoadLevel();
  if (itemAnim) {
    for (GRID_CELL* cell : cells)
      if (cell->item && cell->item->IsVisible()) itemAnim->AddItem(cell->item, 0, nullptr);
  }
  HOMMinigameBase::Start();
}

void HOMMinigameGrid::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderAnimOverlay(origin, value);
  // The grid's lines and lists are for the item debug view only.
  HOMStateServices& state = HOMStateServices::Get();
  if (gridset && state.IsItemDebugOn(state.CurrentState())) gridset->DebugDraw(0.0f);
}

void HOMMinigameGrid::OpenEditor(bool open) {
  if (!open) {
    // Closing is only requested here; the cells are rebuilt in OnEditorClosed.
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  // Play may have changed the cells, so they are dropped and the level is loaded again before the
  // editor is made.
  Clear();
  LoadLevel();
  editor = MakeEditor();
  if (editor) editor->Open();
}

void HOMMinigameGrid::OnEditorClosed() {
  Clear();
  LoadLevel();
}

// Without a layout name the minigame's own name is used: "maze" in round 2 gives
// "layouts/maze_2.lua". A layout name replaces only the first part, so each round still has its
// own file. Without a record the path is empty.
std::string HOMMinigameGrid::GetLevelPath() {
  if (!info) return std::string();
  const std::string& name = info->layout.empty() ? GetName() : info->layout;
  return "layouts/" + name + "_" + std::to_string(GetRound()) + ".lua";
}

HOMMinigameGrid::GRID_CELL* HOMMinigameGrid::CellAt(int32_t column, int32_t row) {
  ItemGridCell* cell = gridset ? gridset->GetCell(column, row) : nullptr;
  // The cast relies on CreateCell being given a GRID_CELL as the place's data, which is the record
  // it passes to PlaceItem.
  return cell ? static_cast<GRID_CELL*>(cell->data) : nullptr;
}

HOMMinigameGrid::GRID_CELL* HOMMinigameGrid::CellAtPos(const math::Vec2& position) {
  ItemGridCell* cell = gridset ? gridset->CellAtPos(position) : nullptr;
  return cell ? static_cast<GRID_CELL*>(cell->data) : nullptr;
}

HOMMinigameGrid::GRID_CELL* HOMMinigameGrid::CellOfItem(const HOMItem* item) {
  // Without this test a null item would match a cell that has no item.
  if (!item) return nullptr;
  for (GRID_CELL* cell : cells)
    if (cell->item == item) return cell;
  return nullptr;
}

bool HOMMinigameGrid::AddCellAt(const math::Vec2& position) {
  if (!gridset || CellAtPos(position)) return false;
  int32_t column = 0;
  int32_t row = 0;
  gridset->PosToCell(position, column, row);
  // A place left of or above the grid is turned down here, before CreateCell makes an item it
  // would have to let go again.
  if (column < 0 || row < 0) return false;
  return CreateCell(column, row, 0, 0) != nullptr;
}

bool HOMMinigameGrid::RemoveCellAt(const math::Vec2& position) {
  if (!gridset) return false;
  ItemGridCell* place = gridset->CellAtPos(position);
  if (!place) return false;
  GRID_CELL* record = static_cast<GRID_CELL*>(place->data);
  const auto found = std::find(cells.begin(), cells.end(), record);
  // The place and the list must agree on the record. If they do not, nothing is removed from
  // either.
  if (!record || found == cells.end()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  cells.erase(found);
  ReleaseItem(record->item);
  delete record;
  gridset->ClearCellAt(position);
  return true;
}

HOMMinigameGrid::GRID_CELL* HOMMinigameGrid::CreateCell(int32_t column, int32_t row, int32_t layer, int32_t state) {
  if (!gridset || !room) return nullptr;
  GRID_CELL* record = NewCellRecord();
  const std::string image = GetStateImage(state);
  const std::string name = info ? GetName() + "_item" : std::string("grid_item");
  std::string itemName;
  std::string kind;
  std::string param;
  HOMItem* item = HOMItemFactory::Instance().CreateItem(name, room, itemName, kind, param);
  if (!item) {
    delete record;
    return nullptr;
  }
  item->SavesState = false;
  item->RestoresState = false;
  math::Vec2 position(0.0f, 0.0f);
  gridset->CellToPos(position, column, row);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Grid positions are fractions of the screen while Init takes whole pixels: 0.3 on a width of
  // 1024 is 307.2 and becomes 307. Rounding to the nearest keeps the error within half a pixel.
  const auto pixelsX = [&](float value) { return static_cast<int32_t>(std::lround(value * screen.width)); };
  const auto pixelsY = [&](float value) { return static_cast<int32_t>(std::lround(value * screen.height)); };
  item->Init(itemName.empty() ? name : itemName, image, pixelsX(position.x), pixelsY(position.y),
             pixelsX(gridset->cellSize.x), pixelsY(gridset->cellSize.y), layer, param);
  item->SetActive(true);
  item->SetVisible(true);
  item->SetLayer(layer, false);
  room->GetItems().Add(item);
  record->item = item;
  // A place beyond the grid grows it; one the grid cannot take (negative,
  // or past the size limit) is refused and its item let go.
  if (!gridset->PlaceItem(item, column, row, record)) {
    LOG(MSG_BADDATA) << GetName() << ": no cell can be made at " << column << ", " << row;
    // The room already has the item by now, so it is flagged for release and not deleted directly;
    // the record is still ours alone.
    ReleaseItem(item);
    delete record;
    return nullptr;
  }
  // The record joins the list only once the grid has accepted it, so a refusal has nothing to undo
  // here. The state is applied last, when the cell can already be found by place and by item.
  cells.push_back(record);
  ApplyCellState(record, state, true);
  return record;
}

void HOMMinigameGrid::SetGridOffset(const math::Vec2& offset) {
  if (gridset) gridset->SetOffset(offset);
}

void HOMMinigameGrid::SetGridSpacing(const math::Vec2& spacing) {
  // Negative spacing is raised to 0 on each axis separately: (-0.1, 0.02) becomes (0, 0.02).
  if (gridset) gridset->SetSpacing(math::Vec2(std::max(spacing.x, 0.0f), std::max(spacing.y, 0.0f)));
}

math::Vec2 HOMMinigameGrid::GetGridSpacing() const { return gridset ? gridset->spacing : math::Vec2(0.0f, 0.0f); }

bool HOMMinigameGrid::ChangeCellLayer(const math::Vec2& position, int32_t delta) {
  GRID_CELL* cell = CellAtPos(position);
  if (!cell || !cell->item) return false;
  // The delta is added to the item's current layer, and no limit is applied here.
  cell->item->SetLayer(cell->item->Layer + delta, false);
  return true;
}

bool HOMMinigameGrid::SetCellSizeFromSprite(const std::string& name) {
  math::Vec2 size(0.0f, 0.0f);
  if (!SpriteSize()(name, size)) {
    LOG(MSG_ERROR) << "Cannot load sprite " << name;
    return false;
  }
  // An image can load and still have no usable size. Zero, negative or tiny sides are refused, and
  // the grid keeps its old cell size.
  if (size.x < 0.00001f || size.y < 0.00001f) {
    LOG(MSG_BADDATA) << "Invalid sprite " << name;
    return false;
  }
  if (gridset) gridset->SetCellSize(size);
  return true;
}

}  // namespace hom
