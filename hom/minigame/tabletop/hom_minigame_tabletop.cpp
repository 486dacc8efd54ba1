/*
 * Runs a board of tiles as one item of a room and carries the game from setup to win. SetInfo
 * makes the rules, the board and its item, then restores a saved state or has the kind load the
 * board; Start deals only if the game is still fresh. The item looks up the tile under the pointer
 * in each tick, and hit tests and clicks read that stored tile. CheckFinished polls the kind for a
 * solved board, and from the win on the end effect decides when the game is over.
 */
#include "hom/minigame/tabletop/hom_minigame_tabletop.h"

#include "app/input_mouse.h"
#include "base/log.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/room/hom_room.h"
#include "puzzle/table_base.h"

namespace hom {

// ---------------------------------------------------------------- the item

HOMItemTabletop::HOMItemTabletop(HOMRoom* owner, HOMMinigameTabletop* minigame, tabletop::TableBase* table)
    : HOMItem(owner), owner(minigame), board(table) {}

// The item owns the board that CreateBoard returned; it goes when the item goes.
HOMItemTabletop::~HOMItemTabletop() { delete board; }

void HOMItemTabletop::Tick(float dt) {
  // Dropped before the board ticks and looked up again after, because a board may delete tiles in
  // its tick.
  hoverTile = nullptr;
  if (board) {
    board->Tick(dt);
    hoverTile = board->TileAtPos(input::Mouse::Instance().GetPosition(0) + board->offset);
  }
  HOMItem::Tick(dt);
}

void HOMItemTabletop::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  (void)offset;
  (void)zoom;
  if (board) board->Render(0);
}

// Answers from the last tick's pointer lookup, whatever point is passed in.
bool HOMItemTabletop::HitTest(const math::Vec2& point) {
  (void)point;
  return hoverTile != nullptr;
}

// ---------------------------------------------------------------- the minigame

HOMMinigameTabletop::HOMMinigameTabletop(HOMRoom* room) : HOMMinigameBase(room) { familyCode = kFamilyTabletop; }

HOMMinigameTabletop::~HOMMinigameTabletop() {
  if (!boardItem) return;
  // The item leaves the room's list before it is deleted, so the room keeps no pointer to it.
  if (boardItem->Room) boardItem->Room->GetItems().Remove(boardItem, false);
  delete boardItem;
  boardItem = nullptr;
}

tabletop::TableBase* HOMMinigameTabletop::GetBoard() const { return boardItem ? boardItem->board : nullptr; }

tabletop::TableTile* HOMMinigameTabletop::GetHoverTile() const { return boardItem ? boardItem->hoverTile : nullptr; }

void HOMMinigameTabletop::SetBoardLayer(int32_t layer) {
  if (!boardItem || boardItem->Layer == layer) return;
  boardItem->SetLayer(layer, false);
  boardItem->SaveState();
  // The room's items are kept sorted by layer, so a changed layer needs a new sort.
  if (room) room->SortItemsByLayer(false);
}

void HOMMinigameTabletop::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!info) return;
  LookUpItemList();
  CreateRules();
  if (room) {
    // Without a room there is no item, and GetBoard and GetHoverTile then return null, which
    // callers must check.
    boardItem = new HOMItemTabletop(room, this, CreateBoard());
    boardItem->InitFromFractions(info->name + "_board", std::string(), {0.0f, 0.0f}, {1.0f, 1.0f}, 0, std::string());
    boardItem->SetActive(true);
    room->GetItems().Add(boardItem);
    room->SortItemsByLayer(false);
  }
  CreateEndEffect(false);
  if (LoadState(info)) fresh = false;
  else LoadBoard();
}

void HOMMinigameTabletop::Start() {
  CreateEndEffect(false);
  if (fresh) NewBoardGame();
  HOMMinigameBase::Start();
}

bool HOMMinigameTabletop::CheckFinished() {
  if (IsEndEffectRunning(false)) return IsEndEffectDone();
  // Once won the game ends as its end effect does; the board is not asked
  // again, so the win comes once.
  if (over) return IsEndEffectDone();
  // A board being edited is no game.
  if (IsEditing()) return false;
  if (IsBoardSolved()) {
    // The winning frame still returns false; later calls wait for the end effect.
    Win();
    StartEndEffect(false);
    if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  }
  return false;
}

void HOMMinigameTabletop::Solve() {
  // A second call while the effect runs finishes it instead of winning twice.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  Win();
  StartEndEffect(false);
}

int32_t HOMMinigameTabletop::OnItemClick(HOMGameItem* click) {
  // The editor takes the clicks on the board while it is open.
  if (IsEditing()) return kHandled;
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLock)) return kNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  if (IsItemBusy(item, 0)) return kBlocked;
  // The rules come before the board: they can refuse a click or use it up, and only what they
  // leave reaches OnBoardClick.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  if (item != boardItem) return kNotHandled;
  if (OnBoardClick()) UpdateUI();
  return kHandled;
}

}  // namespace hom
