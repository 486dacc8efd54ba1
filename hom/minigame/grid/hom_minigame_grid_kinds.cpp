/*
 * Runs two puzzles on the shared cell grid: one where a line of fill slides from cell to cell,
 * steered by arrows, until no free cell is left, and one where cells are toggled until the runs of
 * rows and columns match their clues. Load makes the cells from a level file; after that, state
 * changes go through ApplyCellState, which keeps the item's image, the record's state and the grid
 * place's value in step. The gridsets judge a solved board from those values or from clues checked
 * against them, and CheckFinished turns that answer into Win and the end effect.
 */
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"

#include <algorithm>
#include <memory>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// The lock number asked of the interaction manager before a click may change a board; ClickGuards
// and the picross OnEmptyClick must use the same one.
constexpr int32_t kGridInputLock = 6;
// These are the answers of OnItemClick. They are zero or more on purpose: ClickGuards uses -1 for
// "go on", so a negative answer here would be taken as permission.
constexpr int32_t kNotHandled = 0;
constexpr int32_t kHandled = 1;
constexpr int32_t kBlocked = 3;
// The item event of a use.
constexpr int32_t kUseEvent = 2;

// The position in the list is the state number, and the word is both the key of the state's image
// and the State of a cell in the level file. Reordering the words changes what saved levels mean,
// and the fill grid's IsSolved relies on "free" being 0.
constexpr const char* kFillNames[3] = {"free", "fill", "block"};
// The order differs from the fill grid's: here 0 is "fill" and 1 is "free", so a state number must
// not be carried from one kind to the other.
constexpr const char* kPicrossNames[3] = {"fill", "free", "block"};


// The common guards of a click: over, closing or input-locked answer "not
// handled"; a running end effect is finished; a busy item and the rules.
// -1 lets the kind go on.
int32_t ClickGuards(HOMMinigameBase& game, HOMItem* item) {
  // Asked before the rules, so that a finished or locked game gives the rules no chance to react
  // to the click.
  if (game.over || game.closing || HOMInteractionManager::Instance().IsLocked(kGridInputLock)) return kNotHandled;
  // The click that cuts an end effect short is used up by doing so and does not reach a cell as
  // well.
  if (game.IsEndEffectRunning(false)) {
    game.FinishEndEffect(false);
    return kBlocked;
  }
  if (game.IsItemBusy(item, 0)) return kBlocked;
  // A rule can veto the click or take it over completely; in both cases the kind's own handling is
  // skipped. Without rules the click goes straight on.
  if (game.rules) {
    if (!game.rules->AllowItemClick(item)) return kBlocked;
    if (game.rules->HandleItemClick(item)) return kHandled;
  }
  return -1;
}

}  // namespace

// ============================================================= fill grid

bool HOMItemFillGridset::IsSolved() {
  // Places without an item do not count, and blocked cells pass because their value is not 0. A
  // cell waiting for its delayed fill still has value 0, so a slide is not a win before its last
  // timer has run. A grid without items answers true, which is why CheckFinished asks for cells
  // first.
  for (const ItemGridCell& cell : cells)
    if (cell.item && cell.value == 0) return false;
  return true;
}

// The reverse of StateName; the comparison is exact, so a word in another case is unknown and Load
// makes no cell for it.
int32_t HOMMinigameFillGrid::StateOf(const std::string& name) {
  for (int32_t state = 0; state < 3; ++state)
    if (name == kFillNames[state]) return state;
  return kNone;
}

const char* HOMMinigameFillGrid::StateName(int32_t state) { return state >= 0 && state < 3 ? kFillNames[state] : ""; }

HOMMinigameFillGrid::HOMMinigameFillGrid(HOMRoom* owner) : HOMMinigameGrid(owner, new HOMItemFillGridset()) {}

// The arrows are not in the cells list, so they are released here. Resetting each record also
// drops its item pointer and target, which would otherwise outlive the things they point to.
void HOMMinigameFillGrid::Stop() {
  HOMMinigameGrid::Stop();
  for (ARROW& arrow : arrows) {
    ReleaseItem(arrow.item);
    arrow = ARROW();
  }
}

void HOMMinigameFillGrid::ReadOptions() {
  HOMMinigameGrid::ReadOptions();
  changeDelay = GetParamFloat("ChangeDelay", 0.2f);
  hintPartGrid = GetParamString("HintPartGrid", "");
  // Options can be read again, so the effect of an earlier reading goes first. Without an effect
  // GiveHint fills the board instead, and a failed load ends in that same state with the name
  // cleared too.
  hintEffect.reset();
  if (hintPartGrid.empty()) return;
  hintEffect = std::make_unique<vfx::VFXGridSet>();
  if (!hintEffect->Load(hintPartGrid)) {
    hintEffect.reset();
    LOG(MSG_BADDATA) << "Cannot load hint partgrid " << hintPartGrid;
    hintPartGrid.clear();
    return;
  }
  // A hint plays the grid once: a looping one would never end, and the
  // puzzle would stay busy for good.
  hintEffect->looping = false;
  // The effect rests until GiveHint restarts it.
  hintEffect->Stop();
}

void HOMMinigameFillGrid::RenderMain(const math::Vec2& origin, float value) {
  HOMMinigameGrid::RenderMain(origin, value);
  if (hintEffect) hintEffect->Render(origin, value);
}

void HOMMinigameFillGrid::Start() {
  head = nullptr;
  // The level file may hold filled cells; play begins with them free. Blocked cells are part of
  // the level and stay as they are.
  for (GRID_CELL* cell : cells)
    if (static_cast<FILL_CELL*>(cell)->state != kBlock) ApplyCellState(cell, kFree, true);
  HOMMinigameGrid::Start();
}

// The immediate way sets up a board: no animation, no sound, and a waiting fill is cancelled. The
// other way is a move in play: it tries the animated image change, falls back to setting the image
// directly, and plays the use sound. It leaves the timer alone, so a caller that must stop a slide
// has to pass true.
void HOMMinigameFillGrid::ApplyCellState(GRID_CELL* base, int32_t state, bool immediate) {
  auto* cell = static_cast<FILL_CELL*>(base);
  if (!cell || !cell->item) return;
  const std::string image = GetStateImage(state);
  if (immediate || !itemAnim || !itemAnim->ChangeImage(cell->item, image, 0, nullptr)) cell->item->SetImage(image);
  // IsSolved reads the place's value and the slide reads the record's state, so the two must be
  // written together.
  if (ItemGridCell* place = gridset ? gridset->FindCellOfItem(cell->item) : nullptr) place->value = state;
  cell->state = state;
  if (immediate) {
    cell->fillTimer.Stop();
    cell->pendingState = kNone;
  } else {
    HOMAudioManager::Instance().PlayItemEvent(cell->item, kUseEvent, false);
  }
}

std::string HOMMinigameFillGrid::GetStateImage(int32_t state) {
  if (state >= 0 && state < 3) return stateImages[static_cast<size_t>(state)];
  return state == kArrow ? arrowImage : std::string();
}

// The grid place keeps the cell record as untyped data, hence the cast. Null means there is no
// grid, no neighbour or no record there, and Slide takes it as the end of the way.
HOMMinigameFillGrid::FILL_CELL* HOMMinigameFillGrid::Neighbour(const FILL_CELL* cell, int32_t direction) {
  if (!cell || !gridset) return nullptr;
  ItemGridCell* next = gridset->NeighbourOfItem(cell->item, direction);
  return next ? static_cast<FILL_CELL*>(next->data) : nullptr;
}

void HOMMinigameFillGrid::HideArrows() {
  for (ARROW& arrow : arrows) {
    if (arrow.item) arrow.item->SetVisible(false);
    arrow.target = nullptr;
  }
}

// Without a head this is the first move: it fills just the given cell and the direction is not
// used. With a head, cell is the first one to fill, already one step away from the head, and the
// walk goes on in that direction until a cell is not free or the grid ends.
void HOMMinigameFillGrid::Slide(FILL_CELL* cell, int32_t direction) {
  if (!gridset || !cell) return;
  if (head) {
    // The value 4 stands for "no direction" and is passed only for the first cell, so it must not
    // arrive once a head exists.
    if (direction > 3) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      return;
    }
    HideArrows();
    float delay = 0.0f;
    // Each step moves to another cell of a bounded grid, so the walk ends.
    while (cell && cell->state == kFree) {
      // The first cell fills at once and each later one waits one changeDelay more: with 0.2 and
      // three free cells the fills come at 0, 0.2 and 0.4 seconds. A changeDelay of 0 fills them
      // all at once.
      if (delay < 0.01f) {
        ApplyCellState(cell, kFill, false);
      } else {
        cell->pendingState = kFill;
        cell->fillTimer.Start(delay);
      }
      // The head runs ahead of the picture: it stands on the last cell of the slide while earlier
      // ones may still wait for their fill.
      head = cell;
      cell = Neighbour(head, direction);
      // A cell already waiting for its fill ends the slide as a filled one.
      if (cell && cell->pendingState != kNone) cell = nullptr;
      delay += changeDelay;
    }
  } else {
    head = cell;
    ApplyCellState(cell, kFill, false);
  }
  // The targets are only candidates here and may be null, filled or blocked. PlaceArrows sorts
  // them out later, when Tick finds no cell still filling and the states are final.
  arrowsOutdated = true;
  for (int32_t d = 0; d < 4; ++d) arrows[static_cast<size_t>(d)].target = Neighbour(head, d);
}

void HOMMinigameFillGrid::PlaceArrows() {
  arrowsOutdated = false;
  if (over) return;
  // Assumes a dead end until one free target is found. With no targets at all the flag stays true,
  // and Tick then shows the no-moves message.
  noMoves = true;
  for (ARROW& arrow : arrows) {
    if (!arrow.target) continue;
    // The arrow needs no hiding here, since CreateArrows and HideArrows left it invisible;
    // dropping the target keeps it out of play.
    if (arrow.target->state != kFree) {
      arrow.target = nullptr;
      continue;
    }
    if (arrow.item && arrow.target->item) {
      // Positions are top left corners, so the two centres are matched: a target at 0.40 with size
      // 0.10 has its centre at 0.45, and an arrow of size 0.06 goes to 0.42.
      const math::Vec2 centre = arrow.target->item->Position + arrow.target->item->Size * 0.5f;
      arrow.item->Position = centre - arrow.item->Size * 0.5f;
      arrow.item->SetVisible(true);
    }
    noMoves = false;
  }
}

void HOMMinigameFillGrid::CreateArrows() {
  // A second call replaces the arrows, so the old items leave the room first. This also happens
  // when the new level names no arrow sprite.
  for (ARROW& arrow : arrows) {
    ReleaseItem(arrow.item);
    arrow = ARROW();
  }
  if (arrowImage.empty() || !room) return;
  math::Vec2 size(0.0f, 0.0f);
  // A sprite without a size is logged but does not stop the work; the items are then made with the
  // size 0 by 0.
  if (!SpriteSize()(arrowImage, size)) LOG(MSG_ERROR) << "Cannot load sprite " << arrowImage;
  for (int32_t d = 0; d < 4; ++d) {
    std::string itemName;
    std::string kind;
    std::string param;
    HOMItem* item = HOMItemFactory::Instance().CreateItem(arrowImage, room, itemName, kind, param);
    if (!item) continue;
    // An arrow is derived from the board and made anew with each load, so its state stays out of
    // the saves.
    item->SavesState = false;
    item->RestoresState = false;
    // The sprite size is a fraction of the screen and Init gets whole pixels; adding 0.5 rounds to
    // the nearest: 0.05 of a width of 1024 is 51.2 and gives 51.
    item->Init(itemName.empty() ? arrowImage : itemName, arrowImage, 0, 0,
               static_cast<int32_t>(size.x * static_cast<float>(util::ScreenMetrics::Instance().width) + 0.5f),
               static_cast<int32_t>(size.y * static_cast<float>(util::ScreenMetrics::Instance().height) + 0.5f), 0,
               param);
    item->SetActive(true);
    item->SetVisible(false);
    // One picture serves the four directions, turned by 0, -90, -180 and -270 degrees, so the
    // index of an arrow is also the direction it slides in.
    item->SetRotation(-90.0f * static_cast<float>(d), false);
    item->SetLayer(0, false);
    room->GetItems().Add(item);
    arrows[static_cast<size_t>(d)].item = item;
  }
}

int32_t HOMMinigameFillGrid::OnItemClick(HOMGameItem* click) {
  HOMItem* item = click ? click->GetItem() : nullptr;
  const int32_t guarded = ClickGuards(*this, item);
  if (guarded >= 0) return guarded;
  // An arrow whose item could not be made holds null, and a null item would match it in the loop
  // below.
  if (!item) return kNotHandled;
  for (int32_t d = 0; d < 4; ++d) {
    ARROW& arrow = arrows[static_cast<size_t>(d)];
    if (arrow.item != item) continue;
    // PlaceArrows shows only arrows that have a target, and HideArrows takes the target and the
    // visibility together, so a click on an arrow without one breaks that rule.
    if (!arrow.target) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      return kNotHandled;
    }
    Slide(arrow.target, d);
    return kHandled;
  }
  if (auto* cell = static_cast<FILL_CELL*>(CellOfItem(item))) {
    // A cell can be chosen only for the first move; from then on the arrows steer. Later clicks on
    // cells count as handled but change nothing.
    if (!head && cell->state == kFree) Slide(cell, 4);
    return kHandled;
  }
  return kNotHandled;
}

void HOMMinigameFillGrid::Tick(float dt) {
  HOMMinigameGrid::Tick(dt);
  if (hintEffect) hintEffect->Update(dt);
  // Worked out afresh each tick from the timers and the item animations. The tick that fills the
  // last waiting cell still counts as filling, so arrows, a pending solve and the no-moves message
  // wait for a later tick.
  filling = false;
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    // A negative remaining time marks a timer that is not running.
    if (cell->fillTimer.remaining < 0.0f) continue;
    filling = true;
    cell->fillTimer.Tick(dt);
    if (cell->fillTimer.remaining < 0.0f) {
      const int32_t state = cell->pendingState;
      // Cleared before the state is applied, because the non-immediate ApplyCellState does not
      // clear it and Slide would go on treating the cell as waiting.
      cell->pendingState = kNone;
      if (state != kNone) ApplyCellState(cell, state, false);
    }
  }
  if (itemAnim && itemAnim->IsBusy()) filling = true;
  if (arrowsOutdated && !filling) PlaceArrows();
  if (!IsBusy()) {
    // Requests that came during a slide are carried out once the board is at rest. A solve goes
    // before a hint, and the hint then keeps waiting.
    if (solvePending) {
      Solve();
    } else if (hintPending) {
      FillAllFree();
      hintPending = false;
    }
  }
  // The slide that lays the last free cell leaves no move either; that is
  // the win, not a dead end.
  if (noMoves && !IsBusy() && Grid() && Grid()->IsSolved()) noMoves = false;
  if (noMoves && !IsBusy()) {
    // Cleared before the message is shown, so that one dead end brings one popup and not one each
    // tick. The popup gets the record instead of this object, which may be gone when it closes.
    noMoves = false;
    ShowMessage()("fillgrid_no_moves_header", "fillgrid_no_moves_txt", u"OK_TXT", const_cast<MinigameInfo*>(info),
                  &HOMMinigameFillGrid::OnNoMovesClosed);
  }
}

// The function is handed out by reference, so a caller can put another one in its place, for
// instance to run without the popup manager.
HOMMinigameFillGrid::MessageShower& HOMMinigameFillGrid::ShowMessage() {
  static MessageShower shower = [](const std::string& title, const std::string& text, const std::u16string& button,
                                   void* value, void (*closed)(gameflow::UIPopup*, void*)) {
    HOMPopupManager::Instance().ShowMessage(title, text, button, value, closed);
  };
  return shower;
}

void HOMMinigameFillGrid::OnNoMovesClosed(gameflow::UIPopup* popup, void* value) {
  (void)popup;
  // The minigame may have closed while the popup was up: it is found
  // again by its record among the open ones.
  auto* game = dynamic_cast<HOMMinigameFillGrid*>(
      MinigameRegistry::Instance().FindByInfo(static_cast<const MinigameInfo*>(value)));
  if (game) game->Reset(false);
}

void HOMMinigameFillGrid::FillAllFree() {
  for (GRID_CELL* cell : cells)
    if (static_cast<FILL_CELL*>(cell)->state == kFree) ApplyCellState(cell, kFill, false);
}

// Uses the immediate way so that fills still waiting from a slide are cancelled; otherwise they
// would land on the freed board.
void HOMMinigameFillGrid::FreeAll() {
  for (GRID_CELL* cell : cells)
    if (static_cast<FILL_CELL*>(cell)->state != kBlock) ApplyCellState(cell, kFree, true);
}

// Called repeatedly, one stage at a time: Win when no free cell is left, then a wait until nothing
// is busy so the last fill is seen, then the end effect. True can come only from the end effect
// once it has started.
bool HOMMinigameFillGrid::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    if (!cells.empty() && Grid() && Grid()->IsSolved()) {
      Win();
      noMoves = false;
    }
    if (!over) return false;
  }
  if (IsBusy()) return false;
  if (!(IsLastRound() && noLastRoundAnim))
    for (GRID_CELL* cell : cells) FinishItemAnim(cell->item, 1);
  StartWonEnd();
  return false;
}

void HOMMinigameFillGrid::Solve() {
  // Filling the board in the middle of a slide would clash with the waiting timers, so the request
  // is kept and Tick calls again.
  if (filling) {
    solvePending = true;
    return;
  }
  solvePending = false;
  HideArrows();
  FillAllFree();
  // The round is set to the record's number of rounds and not moved on by one, so a solve is not
  // limited to the current round.
  if (holder && info) holder->SetRound(info->rounds);
}

// With a hint effect only the effect plays and the cells stay as they are; without one the hint
// fills every free cell, now or after the running slide. The answer is 0 when the effect is still
// playing and nothing new was started, otherwise 2.
int32_t HOMMinigameFillGrid::GiveHint(int32_t kind) {
  (void)kind;
  if (hintEffect) {
    if (!hintEffect->IsFinished()) return 0;
    hintEffect->Restart();
  } else if (filling) {
    hintPending = true;
  } else {
    FillAllFree();
  }
  if (room) room->HintItem(nullptr, 0);
  return 2;
}

void HOMMinigameFillGrid::Reset(bool flag) {
  HideArrows();
  FreeAll();
  head = nullptr;
  // HideArrows has just dropped the targets. If the flag stayed set, the next PlaceArrows would
  // find none, take the empty board for a dead end and bring up the no-moves message.
  arrowsOutdated = false;
  HOMMinigameGrid::Reset(flag);
}

bool HOMMinigameFillGrid::Clear() {
  head = nullptr;
  arrowsOutdated = false;
  solvePending = false;
  HideArrows();
  return HOMMinigameGrid::Clear();
}

bool HOMMinigameFillGrid::IsBusy() {
  // A running hint effect counts as busy, which holds back the pending solve, the message and the
  // won end until it is over.
  return filling || (hintEffect && !hintEffect->IsFinished()) || HOMMinigameGrid::IsBusy();
}

bool HOMMinigameFillGrid::CanForceWin() { return !solvePending && HOMMinigameGrid::CanForceWin(); }

HOMMinigameEditorBase* HOMMinigameFillGrid::MakeEditor() {
  return HOMMinigameEditorMakers::Get().MakeFillGridEditor(this);
}

bool HOMMinigameFillGrid::CycleCellAt(const math::Vec2& position) {
  auto* cell = static_cast<FILL_CELL*>(CellAtPos(position));
  if (!cell) return false;
  // The states go round in the order free, fill, block: 0 to 1, 1 to 2, and 2 back to 0.
  ApplyCellState(cell, (cell->state + 1) % 3, false);
  return true;
}

bool HOMMinigameFillGrid::SetStateImage(int32_t state, const std::string& image) {
  if (state < 0 || state > 3) return false;
  if (state == kArrow) {
    arrowImage = image;
    for (ARROW& arrow : arrows)
      if (arrow.item) arrow.item->SetImage(image);
    return true;
  }
  // The free image sets the size of the cells, so it is refused before anything is stored when no
  // size can be taken from it.
  if (state == kFree && !SetCellSizeFromSprite(image)) return false;
  // Stored before the cells are updated, because ApplyCellState looks the image up again by its
  // state.
  stateImages[static_cast<size_t>(state)] = image;
  for (GRID_CELL* cell : cells)
    if (static_cast<FILL_CELL*>(cell)->state == state) ApplyCellState(cell, state, false);
  return true;
}

bool HOMMinigameFillGrid::Save(const std::string& path) {
  WriteLua writer;
  if (!gridset || !writer.Open(path)) return false;
  writer.BeginTable("FillgridInfo");
  gridset->SaveToTable(writer);
  for (int32_t state = 0; state < 3; ++state)
    writer.WriteString(kFillNames[state], stateImages[static_cast<size_t>(state)]);
  writer.WriteString("ArrowSprite", arrowImage);
  writer.BeginTable("Items");
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    if (!cell->item) continue;
    const ItemGridCell* place = gridset->FindCellOfItem(cell->item);
    writer.BeginTable("");
    writer.WriteString("State", StateName(cell->state));
    writer.WriteInt("X", place ? place->column : 0);
    // X is the column and Y the row, the same way round as Load reads them. A cell whose item has
    // no place in the grid is written at 0, 0.
    writer.WriteInt("Y", place ? place->row : 0);
    writer.WriteInt("Layer", cell->item->Layer);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  writer.Close();
  return true;
}

// Reads the level file on its own and makes no cells, so it leaves the present board untouched. A
// missing path, file, table or sprite name simply marks nothing.
void HOMMinigameFillGrid::Validate() {
  const std::string path = GetLevelPath();
  const script::OwnedLuaState state = path.empty() ? script::OwnedLuaState() : script::LoadDataScript(path);
  if (!state) return;
  const script::LuaObject table = script::GetGlobal(state.get(), "FillgridInfo");
  const std::string arrow = table.IsTable() ? script::ReadString(table, "ArrowSprite", "") : "";
  if (!arrow.empty()) HOMToolsServices::Get().MarkItemUsed(arrow);
}

bool HOMMinigameFillGrid::Load(const std::string& path) {
  // The old board goes before the file is opened, so a failed load leaves no cells of the previous
  // level behind.
  Clear();
  if (!gridset) return false;
  const script::OwnedLuaState state = script::LoadDataScript(path);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error loading fillgrid data " << path;
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state.get(), "FillgridInfo");
  gridset->LoadFromTable(table);
  for (int32_t s = 0; s < 3; ++s)
    stateImages[static_cast<size_t>(s)] = table.IsTable() ? script::ReadString(table, kFillNames[s], "") : "";
  arrowImage = table.IsTable() ? script::ReadString(table, "ArrowSprite", "") : "";
  // Done before the cells are made, so that they are placed on a grid that already has its cell
  // size.
  if (!SetCellSizeFromSprite(stateImages[kFree])) return false;
  const script::LuaObject items = table.IsTable() ? table["Items"] : script::LuaObject();
  // The cap keeps a damaged or oversized file from making an unbounded number of items; entries
  // past it are ignored.
  const int32_t count = items.IsTable() ? std::min(items.GetLength(), HOMMinigameItemGridset::kMaxCells) : 0;
  const bool sized = count == 0 || gridset->DeclaresSize(path);
  // Lua lists count from 1. A bad entry is skipped by itself and the rest of the level still
  // loads.
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = items[i];
    if (!entry.IsTable()) continue;
    const std::string name = script::ReadString(entry, "State", "");
    const int32_t cellState = StateOf(name);
    if (cellState == kNone) {
      LOG(MSG_BADDATA) << path << ": cell " << i << " has the unknown State \"" << name << "\"; no cell is made";
      continue;
    }
    const int32_t column = script::ReadInt(entry, "X", 1);
    const int32_t row = script::ReadInt(entry, "Y", 1);
    if (!gridset->AcceptsRow(path, i, column, row, sized)) continue;
    CreateCell(column, row, script::ReadInt(entry, "Layer", 0), cellState);
  }
  CreateArrows();
  return true;
}

// =============================================================== picross

void HOMItemPicrossGridset::Clear() {
  HOMMinigameEditableGrid::Clear();
  columnClues.clear();
  rowClues.clear();
  built = false;
}

// Collects the lengths of the unbroken stretches of cells that are not free along one line.
// Blocked cells count like filled ones: fill, fill, free, block gives 2 and 1. An item-less
// placeholder ends a run, and a line with nothing filled gives an empty list.
std::vector<int32_t> HOMItemPicrossGridset::Runs(int32_t column, int32_t row, int32_t stepColumn, int32_t stepRow,
                                                 int32_t length) {
  std::vector<int32_t> runs;
  int32_t run = 0;
  for (int32_t i = 0; i < length; ++i, column += stepColumn, row += stepRow) {
    const int32_t index = CellIndex(column, row);
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) continue;
    const ItemGridCell& cell = cells[static_cast<size_t>(index)];
    // A place without a cell neither extends nor ends a run.
    if (!cell.item && !cell.placeholder) continue;
    if (cell.item && cell.value != HOMMinigamePicross::kFree) {
      ++run;
      continue;
    }
    if (run > 0) runs.push_back(run);
    run = 0;
  }
  // A run that reaches the edge has no free cell after it to close it, so it is added here.
  if (run > 0) runs.push_back(run);
  return runs;
}

std::vector<int32_t> HOMItemPicrossGridset::RowRuns(int32_t row) { return Runs(0, row, 1, 0, width); }

std::vector<int32_t> HOMItemPicrossGridset::ColumnRuns(int32_t column) { return Runs(column, 0, 0, 1, height); }

// Takes the clues from the values the board has now, so it must run while the cells still show the
// picture to be found. The satisfied flags begin at their default and mean nothing until CheckAll
// has run.
void HOMItemPicrossGridset::BuildClues() {
  columnClues.assign(static_cast<size_t>(std::max(width, 0)), CLUE());
  rowClues.assign(static_cast<size_t>(std::max(height, 0)), CLUE());
  for (int32_t c = 0; c < width; ++c) columnClues[static_cast<size_t>(c)].runs = ColumnRuns(c);
  for (int32_t r = 0; r < height; ++r) rowClues[static_cast<size_t>(r)].runs = RowRuns(r);
  built = true;
}

void HOMItemPicrossGridset::CheckRow(int32_t row) {
  // Without clues there is nothing to compare, as when a cell is touched before BuildClues; this
  // is a normal case and not an error.
  if (columnClues.empty() || rowClues.empty()) return;
  if (row < 0 || static_cast<size_t>(row) >= rowClues.size()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  CLUE& clue = rowClues[static_cast<size_t>(row)];
  // The runs are compared, not the single cells, so another arrangement with the same runs
  // satisfies the clue too.
  clue.satisfied = RowRuns(row) == clue.runs;
}

void HOMItemPicrossGridset::CheckColumn(int32_t column) {
  if (columnClues.empty() || rowClues.empty()) return;
  if (column < 0 || static_cast<size_t>(column) >= columnClues.size()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  CLUE& clue = columnClues[static_cast<size_t>(column)];
  clue.satisfied = ColumnRuns(column) == clue.runs;
}

void HOMItemPicrossGridset::CheckAll() {
  for (int32_t c = 0; c < static_cast<int32_t>(columnClues.size()); ++c) CheckColumn(c);
  for (int32_t r = 0; r < static_cast<int32_t>(rowClues.size()); ++r) CheckRow(r);
}

// One cell belongs to one row and one column, so rechecking these two is enough after a change. An
// item outside the grid changes nothing.
void HOMItemPicrossGridset::RefreshItem(HOMItem* item) {
  int32_t column = 0;
  int32_t row = 0;
  if (!CellAtItem(item, column, row)) return;
  CheckRow(row);
  CheckColumn(column);
}

void HOMItemPicrossGridset::DebugDraw(float dt) {
  (void)dt;
  if (!built) return;
  math::Vec2 at(0.01f, 0.6f);
  const auto list = [&at](const char* what, const std::vector<CLUE>& clues) {
    for (size_t i = 0; i < clues.size(); ++i) {
      if (clues[i].runs.empty()) continue;
      std::string runs;
      for (int32_t run : clues[i].runs) runs += std::to_string(run) + ", ";
      FontManager::Printf(at, "%s %i: %s : Correct: %s", what, static_cast<int>(i), runs.c_str(),
                          clues[i].satisfied ? "yes" : "no");
      at.y += 0.02f;
    }
  };
  list("row", rowClues);
  list("col", columnClues);
}

// Lines whose clue has no runs are passed over. With no clues at all the answer is true, so the
// caller has to rule out an empty board itself.
bool HOMItemPicrossGridset::IsSolved() {
  for (const CLUE& clue : rowClues)
    if (!clue.runs.empty() && !clue.satisfied) return false;
  for (const CLUE& clue : columnClues)
    if (!clue.runs.empty() && !clue.satisfied) return false;
  return true;
}

int32_t HOMMinigamePicross::StateOf(const std::string& name) {
  for (int32_t state = 0; state < 3; ++state)
    if (name == kPicrossNames[state]) return state;
  return kNone;
}

const char* HOMMinigamePicross::StateName(int32_t state) { return state >= 0 && state < 3 ? kPicrossNames[state] : ""; }

HOMMinigamePicross::HOMMinigamePicross(HOMRoom* owner) : HOMMinigameGrid(owner, new HOMItemPicrossGridset()) {}

// The flag is not used: the image change is animated whenever the animator accepts it. A state
// without an image hides the item, and OnEmptyClick can still find such a cell by its position.
// States outside 0 to 2 are refused, as they would index past the images.
void HOMMinigamePicross::ApplyCellState(GRID_CELL* base, int32_t state, bool immediate) {
  (void)immediate;
  auto* cell = static_cast<PICROSS_CELL*>(base);
  if (!cell || !cell->item || state < 0 || state > 2) return;
  const std::string& image = stateImages[static_cast<size_t>(state)];
  cell->item->SetVisible(!image.empty());
  // Asking again for the image already shown would start a needless change; a cell that was only
  // hidden just becomes visible.
  if (!image.empty() && !util::EqualsNoCase(image, cell->item->Image)) {
    if (!itemAnim || !itemAnim->ChangeImage(cell->item, image, 0, nullptr)) cell->item->SetImage(image);
  }
  if (ItemGridCell* place = gridset ? gridset->FindCellOfItem(cell->item) : nullptr) place->value = state;
  cell->state = state;
}

std::string HOMMinigamePicross::GetStateImage(int32_t state) {
  return state >= 0 && state < 3 ? stateImages[static_cast<size_t>(state)] : std::string();
}

void HOMMinigamePicross::Toggle(PICROSS_CELL* cell) {
  // Null is allowed because OnEmptyClick passes on whatever lies under the pointer, which may be
  // no cell.
  if (!cell || cell->state == kBlock) return;
  ApplyCellState(cell, cell->state == kFree ? kFill : kFree, true);
  if (gridset) gridset->RefreshItem(cell->item);
}

// The order matters: the clues are taken from the picture, then the cells are emptied, then each
// line is checked against the empty board. A second call without reading the level again would
// build the clues from the played board.
void HOMMinigamePicross::PrepareForPlay() {
  if (!Grid()) return;
  Grid()->BuildClues();
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<PICROSS_CELL*>(base);
    if (cell->target != kBlock) ApplyCellState(cell, kFree, true);
  }
  Grid()->CheckAll();
}

void HOMMinigamePicross::Start() {
  HOMMinigameGrid::Start();
  // While editing, the board keeps showing the picture, since emptying it would lose what the
  // editor works on.
  if (!IsEditing()) PrepareForPlay();
}

int32_t HOMMinigamePicross::OnItemClick(HOMGameItem* click) {
  HOMItem* item = click ? click->GetItem() : nullptr;
  const int32_t guarded = ClickGuards(*this, item);
  if (guarded >= 0) return guarded;
  auto* cell = static_cast<PICROSS_CELL*>(CellOfItem(item));
  if (!cell || cell->state == kBlock) return kNotHandled;
  Toggle(cell);
  return kHandled;
}

void HOMMinigamePicross::OnEmptyClick() {
  HOMMinigameGrid::OnEmptyClick();
  // This path does not pass through ClickGuards, so the conditions that end or lock the play are
  // asked here again.
  if (over || closing || HOMInteractionManager::Instance().IsLocked(kGridInputLock)) return;
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  Toggle(static_cast<PICROSS_CELL*>(CellAtPos(pointer)));
}

bool HOMMinigamePicross::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    if (cells.empty()) return false;
    if (Grid() && Grid()->IsSolved()) Win();
    if (!over) return false;
  }
  if (IsBusy()) return false;
  StartWonEnd();
  for (GRID_CELL* cell : cells) FinishItemAnim(cell->item, 1);
  return false;
}

// Cells already right are skipped. Once the rest have their target the board equals the picture,
// so the refreshed clues hold and the next CheckFinished finds the win.
void HOMMinigamePicross::Solve() {
  if (!Grid()) return;
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<PICROSS_CELL*>(base);
    if (cell->state == cell->target) continue;
    ApplyCellState(cell, cell->target, true);
    gridset->RefreshItem(cell->item);
  }
  if (holder && info) holder->SetRound(info->rounds);
}

// Puts one randomly chosen wrong cell right, which may mean clearing a cell as well as filling
// one. Blocked cells do not change in play, so a wrong cell is fill against free and a single
// Toggle corrects it. The answer is 0 when no cell is wrong.
int32_t HOMMinigamePicross::GiveHint(int32_t kind) {
  (void)kind;
  std::vector<PICROSS_CELL*> wrong;
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<PICROSS_CELL*>(base);
    if (cell->state != cell->target) wrong.push_back(cell);
  }
  if (wrong.empty()) return 0;
  PICROSS_CELL* cell =
      wrong[static_cast<size_t>(num::Random::Global().RangeInt(0, static_cast<int32_t>(wrong.size()) - 1))];
  Toggle(cell);
  if (room) room->HintItem(cell->item, 0);
  return 2;
}

void HOMMinigamePicross::Reset(bool flag) {
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<PICROSS_CELL*>(base);
    if (cell->state != kBlock) ApplyCellState(cell, kFree, true);
  }
  // The clues are only checked again and not rebuilt: the board is empty now, and clues taken from
  // it would have no filled runs.
  if (Grid()) Grid()->CheckAll();
  HOMMinigameGrid::Reset(flag);
}

HOMMinigameEditorBase* HOMMinigamePicross::MakeEditor() {
  return HOMMinigameEditorMakers::Get().MakePicrossEditor(this);
}

void HOMMinigamePicross::OnEditorClosed() {
  HOMMinigameGrid::OnEditorClosed();
  // The edited level has new cells and a new picture, so its clues are built and the board emptied
  // as at a start.
  PrepareForPlay();
}

bool HOMMinigamePicross::CycleCellAt(const math::Vec2& position) {
  auto* cell = static_cast<PICROSS_CELL*>(CellAtPos(position));
  if (!cell) return false;
  ApplyCellState(cell, (cell->state + 1) % 3, false);
  // An edit changes the picture itself, so the target follows the state; the clues catch up when
  // PrepareForPlay runs.
  cell->target = cell->state;
  return true;
}

bool HOMMinigamePicross::SetStateImage(int32_t state, const std::string& image) {
  if (state < 0 || state > 2) return false;
  // Here the fill image sets the cell size, not the free one, which may be empty in this kind.
  if (state == kFill && !SetCellSizeFromSprite(image)) return false;
  stateImages[static_cast<size_t>(state)] = image;
  for (GRID_CELL* cell : cells)
    if (static_cast<PICROSS_CELL*>(cell)->state == state) ApplyCellState(cell, state, false);
  return true;
}

bool HOMMinigamePicross::Save(const std::string& path) {
  WriteLua writer;
  if (!gridset || !writer.Open(path)) return false;
  writer.BeginTable("Grid");
  gridset->SaveToTable(writer);
  for (int32_t state = 0; state < 3; ++state)
    writer.WriteString(kPicrossNames[state], stateImages[static_cast<size_t>(state)]);
  writer.BeginTable("Items");
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<PICROSS_CELL*>(base);
    if (!cell->item) continue;
    const ItemGridCell* place = gridset->FindCellOfItem(cell->item);
    writer.BeginTable("");
    writer.WriteInt("X", place ? place->column : 0);
    writer.WriteInt("Y", place ? place->row : 0);
    writer.WriteInt("Layer", cell->item->Layer);
    // The shown state is written and not the target, so the file holds the picture only if the
    // board shows it at that moment, as it does in the editor.
    writer.WriteString("State", StateName(cell->state));
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  writer.Close();
  return true;
}

bool HOMMinigamePicross::Load(const std::string& path) {
  Clear();
  if (!gridset) return false;
  const script::OwnedLuaState state = script::LoadDataScript(path);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error loading fillgrid data " << path;
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state.get(), "Grid");
  gridset->LoadFromTable(table);
  for (int32_t s = 0; s < 3; ++s)
    stateImages[static_cast<size_t>(s)] = table.IsTable() ? script::ReadString(table, kPicrossNames[s], "") : "";
  if (!SetCellSizeFromSprite(stateImages[kFill])) return false;
  const script::LuaObject items = table.IsTable() ? table["Items"] : script::LuaObject();
  const int32_t count = items.IsTable() ? std::min(items.GetLength(), HOMMinigameItemGridset::kMaxCells) : 0;
  const bool sized = count == 0 || gridset->DeclaresSize(path);
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = items[i];
    if (!entry.IsTable()) continue;
    const std::string name = script::ReadString(entry, "State", "");
    const int32_t cellState = StateOf(name);
    if (cellState == kNone) {
      LOG(MSG_BADDATA) << path << ": cell " << i << " has the unknown State \"" << name << "\"; no cell is made";
      continue;
    }
    const int32_t column = script::ReadInt(entry, "X", 1);
    const int32_t row = script::ReadInt(entry, "Y", 1);
    if (!gridset->AcceptsRow(path, i, column, row, sized)) continue;
    auto* cell = static_cast<PICROSS_CELL*>(CreateCell(column, row, script::ReadInt(entry, "Layer", 0), cellState));
    // The state read from the file is the solution; it is kept apart because PrepareForPlay frees
    // the cell's state for play.
    if (cell) cell->target = cellState;
  }
  return true;
}

}  // namespace hom
