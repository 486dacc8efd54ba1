/*
 * Runs a puzzle in which one path slides over a grid of cells until none is left free. Load builds
 * the cells and four shared arrow items from a Lua layout; a click reaches Advance, which fills
 * the first cell at once and gives the later ones a pending state and a delay, and Tick applies
 * these as the delays run out. ApplyCellState is where play changes a cell's state, sprite and
 * arrow together. Work that must wait for the grid to rest is kept in flags, which Tick takes up
 * one at a time once IsBusy is false. CheckFinished then turns a full grid into a win and an end
 * effect.
 */
#include "game/minigames/pz2_minigame_fillgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "game/tools/pz2_grid_editor.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/grid/hom_minigame_gridset.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace {

constexpr int32_t kFillInputLock = 6;
constexpr int32_t kFillNotHandled = 0;
constexpr int32_t kFillHandled = 1;
constexpr int32_t kFillRefused = 3;
// The item event of a use.
constexpr int32_t kFillUseEvent = 2;
// A layout of more cells than this is cut (a broken file would otherwise
// ask for millions of items).
constexpr int32_t kFillMaxCells = 4096;

// Indexed by the State values. Value 7 is not a state and has an empty name, which StateName turns
// into "invalid".
constexpr const char* kFillNames[9] = {"up", "left", "down", "right", "free", "fill", "block", "", "invalid"};
// In the order of the sprites array, which Load and Save both walk by this index.
constexpr const char* kFillSpriteKeys[3] = {"OrigSprite", "FillSprite", "BlockSprite"};


void FillAssert(int line) { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- pz2_minigame_fillgrid:" << line; }

// Sizes are fractions of the screen: 0.05 on a screen 1920 wide gives 96 pixels.
int32_t FillPixelsX(float value) {
  return static_cast<int32_t>(std::lround(value * static_cast<float>(util::ScreenMetrics::Instance().width)));
}
int32_t FillPixelsY(float value) {
  return static_cast<int32_t>(std::lround(value * static_cast<float>(util::ScreenMetrics::Instance().height)));
}

}  // namespace

int32_t PZ2MinigameFillGrid::StateOf(const std::string& name) {
  // The loop ends at kBlock, so neither an empty name nor the word "invalid" can match an entry of
  // the table.
  for (int32_t state = kUp; state <= kBlock; ++state)
    if (util::EqualsNoCase(name, kFillNames[state])) return state;
  return kInvalid;
}

const char* PZ2MinigameFillGrid::StateName(int32_t state) {
  return state >= 0 && state <= kInvalid && kFillNames[state][0] ? kFillNames[state] : kFillNames[kInvalid];
}

PZ2MinigameFillGrid::~PZ2MinigameFillGrid() = default;

void PZ2MinigameFillGrid::ReadOptions() {
  PZ2MinigameGrid::ReadOptions();
  effects = GetParamFloat("EnableFX", 0.0f) > 0.0f;
  changeDelay = GetParamFloat("ChangeDelay", 0.2f);
}

std::string PZ2MinigameFillGrid::GetStateImage(int32_t state) {
  if (state == kFill) return sprites[1];
  if (state == kBlock) return sprites[2];
  // Free, the arrows and what the reader did not know.
  return sprites[0];
}

// Moves a cell to a new state in three steps: give up the arrow it held, take the new arrow,
// change the sprite. The cell's old state is needed by all of them, so it is overwritten last.
void PZ2MinigameFillGrid::ApplyCellState(GRID_CELL* base, int32_t state, bool immediate) {
  auto* cell = static_cast<FILL_CELL*>(base);
  if (!cell || !cell->item) return;
  if (IsArrow(cell->state)) {
    ARROW& arrow = arrows[static_cast<size_t>(cell->state)];
    // There is one arrow item for each direction, and it may already stand on another cell. Only
    // the cell that still owns it may hide it, or the new owner would lose its arrow.
    if (arrow.cell == cell) {
      if (arrow.item && arrow.item->IsVisible()) arrow.item->SetVisible(false);
      arrow.cell = nullptr;
    }
  }
  std::string image;
  if (IsArrow(state)) {
    ARROW& arrow = arrows[static_cast<size_t>(state)];
    if (arrow.item) {
      // The arrow is centred on the cell whatever their sizes: a cell at 0.40 that is 0.10 wide
      // has its centre at 0.45, so an arrow 0.06 wide goes to 0.42.
      const math::Vec2 centre = cell->item->GetWorldPosition(true) + cell->item->Size * 0.5f;
      arrow.item->Position = centre - arrow.item->Size * 0.5f;
      arrow.item->SetVisible(true);
    }
    arrow.cell = cell;
  }
  // The image changes only where the look does. A free cell and an arrow cell share the free
  // sprite, so going between them leaves the image empty and the item untouched.
  if (IsArrow(state) || state == kFree) {
    if (cell->state == kFill) image = sprites[0];
  } else if (state == kFill) {
    if (cell->state != kFill && cell->state != kBlock) image = sprites[1];
  }
  if (!image.empty()) {
    // The sprite is set directly when there is no item animation or when it declines the change.
    if (immediate || !itemAnim || !itemAnim->ChangeImage(cell->item, image, 0, nullptr)) cell->item->SetImage(image);
  }
  if (!immediate && effects) {
    PlayItemEffect("_onfill", cell->item, cell->item->Position);
    hom::HOMAudioManager::Instance().PlayItemEvent(cell->item, kFillUseEvent, false);
  }
  cell->state = state;
}

// ---- the play

bool PZ2MinigameFillGrid::AllDone() const {
  // A grid without cells, as after a failed load, must not count as won.
  if (cells.empty()) return false;
  for (const GRID_CELL* base : cells) {
    const auto* cell = static_cast<const FILL_CELL*>(base);
    if (cell && cell->state != kFill && cell->state != kBlock) return false;
  }
  return true;
}

void PZ2MinigameFillGrid::FillAll() {
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    if (cell && (cell->state == kFree || IsArrow(cell->state))) ApplyCellState(cell, kFill, false);
  }
}

// Starts the path at the cell, or slides it on in the direction of the cell's arrow. The slide is
// planned here in full and head is moved to its last cell at once, while the cells between are
// filled later by Tick.
void PZ2MinigameFillGrid::Advance(FILL_CELL* cell) {
  if (!cell) return;
  float t = 0.0f;
  if (head) {
    // Read before the walk, because filling the first cell overwrites the arrow state that holds
    // the direction.
    const int32_t d = cell->state;
    if (!IsArrow(d)) {
      FillAssert(__LINE__);
      return;
    }
    // The head's other arrows go back to free. The chosen one is left alone, since the walk needs
    // its cell and fills it.
    for (int32_t other = kUp; other <= kRight; ++other) {
      if (other == d) continue;
      FILL_CELL* next = Next(head, other);
      if (next && IsArrow(next->state)) ApplyCellState(next, kFree, false);
    }
    // Every step fills a free cell, so the walk ends within the grid.
    FILL_CELL* current = cell;
    // With a delay of 0.2 and three open cells, the first is filled now, the others after 0.2 and
    // 0.4 seconds, and t ends at 0.6, when the new arrows appear. A cell with a pending state
    // counts as taken, although its state is still free.
    while (current && (current->state == kFree || IsArrow(current->state)) && current->pending == kInvalid) {
      if (t < 0.01f) {
        ApplyCellState(current, kFill, false);
      } else {
        current->pending = kFill;
        current->delay.Start(t);
      }
      head = current;
      current = Next(head, d);
      t += changeDelay;
    }
  } else {
    head = cell;
    ApplyCellState(cell, kFill, false);
  }
  // Assumed stuck until a free neighbour is found below. Tick makes the real decision later,
  // because the last fills may still be waiting.
  stuckCheckPending = true;
  for (int32_t i = kUp; i <= kRight; ++i) {
    FILL_CELL* next = Next(head, i);
    // The pending test keeps an arrow off the cell just behind the head, which the slide has
    // claimed but not yet filled.
    if (!next || next->state != kFree || next->pending != kInvalid) continue;
    stuckCheckPending = false;
    // On the first click t is still 0 and the arrows show at once.
    if (t < 0.00001f) {
      ApplyCellState(next, i, false);
    } else {
      next->pending = i;
      next->delay.Start(t);
    }
  }
}

// The tests run from the general to the particular: locks and a finished round first, then a
// running end effect, a busy item and the rules, and only then the arrows and cells.
int32_t PZ2MinigameFillGrid::OnItemClick(hom::HOMGameItem* click) {
  hom::HOMItem* item = click ? click->GetItem() : nullptr;
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kFillInputLock)) return kFillNotHandled;
  // A click during the end effect only finishes the effect and does nothing to the grid.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return kFillRefused;
  }
  if (IsItemBusy(item, 0)) return kFillRefused;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kFillRefused;
    if (rules->HandleItemClick(item)) return kFillHandled;
  }
  if (!item) return kFillNotHandled;
  for (ARROW& arrow : arrows) {
    if (arrow.item != item) continue;
    // A hidden arrow belongs to no cell and should not receive clicks, hence the assertion.
    if (!arrow.cell) {
      FillAssert(__LINE__);
      return kFillNotHandled;
    }
    Advance(arrow.cell);
    return kFillHandled;
  }
  auto* cell = static_cast<FILL_CELL*>(CellOfItem(item));
  if (!cell) return kFillNotHandled;
  // After the first click only arrow cells move the path. Advance leaves no cell in an arrow state
  // until the slide has ended, so a click during a slide cannot start a second one. Other cells
  // still swallow the click.
  if (IsArrow(cell->state) || (!head && cell->state == kFree)) Advance(cell);
  return kFillHandled;
}

void PZ2MinigameFillGrid::Tick(float dt) {
  PZ2MinigameGrid::Tick(dt);
  if (hintEffect) hintEffect->Update(dt);
  busy = false;
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    // A negative remaining time marks a delay that is not running.
    if (!cell || cell->delay.remaining < 0.0f) continue;
    // Stays set for the tick in which the last delay runs out, so the waiting work below starts no
    // earlier than the next tick.
    busy = true;
    cell->delay.Tick(dt);
    if (cell->delay.remaining < 0.0f) {
      cell->delay.Stop();
      // The pending state is taken out before it is applied, which leaves the cell free to be
      // claimed again.
      const int32_t state = cell->pending;
      cell->pending = kInvalid;
      if (state != kInvalid) ApplyCellState(cell, state, false);
    }
  }
  if (itemAnim && itemAnim->IsBusy()) busy = true;
  if (IsBusy()) return;
  // One piece of waiting work is done per tick, a solve before the others. The flag is dropped
  // first because Solve sets it again if it finds the grid busy.
  if (solvePending) {
    solvePending = false;
    Solve();
  } else if (stuckCheckPending) {
    stuckCheckPending = false;
    // A head without free neighbours is also what a completed grid looks like, so the no-moves
    // state is raised only if some cell is still open.
    if (!AllDone() && !over) noMoves = true;
  } else if (fillAllPending) {
    FillAll();
    fillAllPending = false;
  }
}

bool PZ2MinigameFillGrid::IsBusy() {
  return busy || (hintEffect && !hintEffect->IsFinished()) || PZ2MinigameGrid::IsBusy();
}

// The base is named explicitly: this class's CanForceWin calls CanFinishNow, and an unqualified
// call would recurse without end.
bool PZ2MinigameFillGrid::CanFinishNow() { return !solvePending && PZ2MinigameGrid::CanForceWin(); }

// Works through the end over several calls: a full grid is won, the running animations are waited
// for, the end effect is started, and true is returned only once that effect is done.
bool PZ2MinigameFillGrid::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    // A cell waiting in a slide still has its free state, so the win cannot come before the last
    // cell is really filled.
    if (!AllDone()) return false;
    Win();
    // The last move usually leaves the stuck check waiting; after the win it has nothing more to
    // tell.
    stuckCheckPending = false;
    noMoves = false;
    if (!over) return false;
  }
  if (IsBusy()) return false;
  if (!(IsLastRound() && noLastRoundAnim))
    for (GRID_CELL* cell : cells)
      if (cell) FinishItemAnim(cell->item, 1);
  StartWonEnd();
  return false;
}

// Fills the grid and sets the holder's round to the round count. While something runs this is put
// off, and CanFinishNow answers false until Tick has called it again.
void PZ2MinigameFillGrid::Solve() {
  if (IsBusy()) {
    solvePending = true;
    return;
  }
  FillAll();
  if (holder && info) holder->SetRound(info->rounds);
}

int32_t PZ2MinigameFillGrid::GiveHint(int32_t kind) {
  (void)kind;
  // With a particle grid the hint only plays that effect and leaves the cells alone; a second hint
  // while it plays is turned down with 0. Without one the hint fills the cells, at once or when
  // the grid comes to rest.
  if (hintEffect) {
    if (!hintEffect->IsFinished()) return 0;
    hintEffect->Restart();
  } else if (IsBusy()) {
    fillAllPending = true;
  } else {
    FillAll();
  }
  if (room) room->HintItem(nullptr, 0);
  return 2;
}

void PZ2MinigameFillGrid::ResetCells() {
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    if (!cell) continue;
    // A slide cut short must not go on filling the fresh grid.
    cell->delay.Stop();
    cell->pending = kInvalid;
    // Blocked cells belong to the layout and stay. Everything else becomes free, including cells
    // that the file itself gave as filled or as arrows.
    if (cell->state != kBlock) ApplyCellState(cell, kFree, true);
  }
  // Without a head the next click on a free cell counts as the first one again.
  head = nullptr;
}

void PZ2MinigameFillGrid::Start() {
  ResetCells();
  PZ2MinigameGrid::Start();
}

void PZ2MinigameFillGrid::Reset(bool flag) {
  ResetCells();
  // A stuck check left over from the old path would find the fresh grid unfilled and raise the
  // no-moves state before the player has clicked.
  stuckCheckPending = false;
  fillAllPending = false;
  noMoves = false;
  PZ2MinigameGrid::Reset(flag);
}

void PZ2MinigameFillGrid::RenderMain(const math::Vec2& at, float value) {
  PZ2MinigameGrid::RenderMain(at, value);
  if (hintEffect) hintEffect->Render(at, value);
}

void PZ2MinigameFillGrid::RenderAnimOverlay(const math::Vec2& at, float value) {
  PZ2MinigameGrid::RenderAnimOverlay(at, value);
  // The cells' labels are for the editor and the item debug view, not the
  // player.
  hom::HOMStateServices& state = hom::HOMStateServices::Get();
  if (!IsEditing() && !state.IsItemDebugOn(state.CurrentState())) return;
  if (hintEffect) hintEffect->DrawDebug(at, value);
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    if (!cell || !cell->item) continue;
    FontManager::Printf(cell->item->Position, "%s \n%i %i", StateName(cell->state), static_cast<int>(cell->column),
                        static_cast<int>(cell->row));
  }
}

void PZ2MinigameFillGrid::Validate() {
  PZ2MinigameGrid::Validate();
  if (!info || info->customData.empty()) return;
  // Reads the file on its own instead of through Load, so that the check makes no cells or items
  // in the room.
  const script::OwnedLuaState state = script::LoadDataScript(GetLevelPath());
  if (!state) return;
  const script::LuaObject table = script::GetGlobal(state.get(), "FillgridInfo");
  const std::string arrow = table.IsTable() ? script::ReadString(table, "ArrowSprite", "") : "";
  if (!arrow.empty()) hom::HOMToolsServices::Get().MarkItemUsed(arrow);
}

void PZ2MinigameFillGrid::LoadLevel() {
  if (!room) return;
  if (!info || info->customData.empty()) {
    LOG(MSG_BADDATA) << "No CustomData for " << GetName();
    return;
  }
  // Load adds to what is there, so the old cells and arrows must go first.
  Clear();
  Load(GetLevelPath());
  RecomputeCells();
}

// Closing only asks the editor to close, and opening while one exists does nothing. The layout is
// loaded before the editor is made, so it starts on the file's content.
void PZ2MinigameFillGrid::OpenEditor(bool open) {
  if (!open) {
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  LoadLevel();
  editor = new PZ2MinigameFillGridEditor(this);
  editor->Open();
}

void PZ2MinigameFillGrid::OnEditorClosed() {
  // The grid is rebuilt from the file, so play goes on with what was saved and not with the
  // editor's working state.
  Clear();
  Load(GetLevelPath());
  RecomputeCells();
}

// ---- the layout file

bool PZ2MinigameFillGrid::Load(const std::string& path) {
  // Returns false if the file cannot be read or the free sprite gives no cell size. Bad rows are
  // logged and skipped or repaired, and the load still succeeds.
  const script::OwnedLuaState state = script::LoadDataScript(path);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error loading fillgrid data " << path;
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state.get(), "FillgridInfo");
  const bool isTable = table.IsTable();
  // Every field of a type the reader cannot take is named with the file.
  script::FieldTypeLog mistyped(path);
  for (size_t i = 0; i < sprites.size(); ++i) sprites[i] = isTable ? script::ReadString(table, kFillSpriteKeys[i], "") : "";
  arrowSprite = isTable ? script::ReadString(table, "ArrowSprite", "") : "";
  origin = isTable ? script::ReadVec2(table, "Offset", math::Vec2(0.0f, 0.0f)) : math::Vec2(0.0f, 0.0f);
  spacing = isTable ? script::ReadVec2(table, "Spacing", math::Vec2(0.0f, 0.0f)) : math::Vec2(0.0f, 0.0f);
  // A negative gap would lay cells over each other and make a click find a
  // cell beside the one under it; the editor never makes one either.
  for (float* gap : {&spacing.x, &spacing.y})
    if (!(*gap >= 0.0f)) {
      // The negated comparison is also true for NaN, which is then read as 0 like a negative gap.
      LOG(MSG_BADDATA) << path << ": Spacing " << (gap == &spacing.x ? "x" : "y") << " = " << *gap
                       << " is not a gap of zero or more; it is read as 0";
      *gap = 0.0f;
    }
  hintPartGrid = isTable ? script::ReadString(table, "HintPartGrid", "") : "";
  hintEffect.reset();
  if (!hintPartGrid.empty()) {
    hintEffect = std::make_unique<vfx::VFXGridSet>();
    if (hintEffect->Load(hintPartGrid)) {
      // A hint plays the grid once: a looping one would never finish, and
      // the puzzle would stay busy for good.
      hintEffect->looping = false;
      hintEffect->Stop();
    } else {
      // Dropping the effect as well makes GiveHint fall back to filling the grid.
      hintEffect.reset();
      LOG(MSG_BADDATA) << "Cannot load hint partgrid " << hintPartGrid;
      hintPartGrid.clear();
    }
  }
  // The free sprite fixes the size of all cells, so without it none is created. The fields read so
  // far keep their new values.
  if (!SetCellSizeFromSprite(sprites[0])) return false;
  const script::LuaObject items = isTable ? table["Items"] : script::LuaObject();
  const int32_t length = items.IsTable() ? items.GetLength() : 0;
  if (length > kFillMaxCells)
    LOG(MSG_BADDATA) << path << ": " << length << " cells; only the first " << kFillMaxCells << " are made";
  const int32_t count = std::min(length, kFillMaxCells);
  // A layout that gives its Width and Height is that size: a row outside it
  // would make a cell the board was never meant to have. Without them any
  // place may grow the board.
  const int32_t declaredWidth = isTable ? script::ReadInt(table, "Width", 0) : 0;
  const int32_t declaredHeight = isTable ? script::ReadInt(table, "Height", 0) : 0;
  // Both are needed: a Width of 5 without a Height leaves the layout unsized.
  const bool sized = declaredWidth > 0 && declaredHeight > 0;
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = items[i];
    if (!entry.IsTable()) continue;
    const std::string name = script::ReadString(entry, "State", "");
    int32_t cellState = StateOf(name);
    if (cellState == kInvalid) {
      LOG(MSG_BADDATA) << path << ": cell " << i << " has the unknown State \"" << name << "\"; it is read as free";
      cellState = kFree;
    }
    // A place that is not a whole number would put the cell somewhere the
    // file never named.
    const char* unplaced = nullptr;
    for (const char* key : {"X", "Y"}) {
      const script::LuaObject value = script::GetField(entry, key);
      // A missing coordinate is allowed and becomes 1 below.
      if (value.IsNil()) continue;
      const double number = value.ToNumber(0.5);
      // A value of 2.5 is truncated to 2 and fails the comparison; NaN equals nothing and fails
      // too, because the test is negated.
      if (!value.IsNumber() || !(std::trunc(number) == number)) {
        LOG(MSG_BADDATA) << path << ": row " << i << " of Items: " << key << " is " << script::ValueText(value)
                         << ", not a whole number; the row is left out";
        unplaced = key;
        break;
      }
    }
    if (unplaced) continue;
    const int32_t column = script::ReadInt(entry, "X", 1);
    const int32_t row = script::ReadInt(entry, "Y", 1);
    // A cell far out would put its item where no pixel count reaches and
    // stretch the grid's span past what an integer holds.
    const char* far = std::abs(static_cast<int64_t>(column)) > kMaxCoordinate ? "X"
                      : std::abs(static_cast<int64_t>(row)) > kMaxCoordinate ? "Y"
                                                                              : nullptr;
    // The values are widened to 64 bits before abs because the smallest 32-bit integer has no
    // positive counterpart. far points to the key's name, whose first letter picks the number to
    // log.
    if (far) {
      LOG(MSG_BADDATA) << path << ": cell " << i << " has " << far << " = " << (far[0] == 'X' ? column : row)
                       << ", beyond " << kMaxCoordinate << " cells from the origin; it is left out";
      continue;
    }
    if (sized &&
        hom::HOMMinigameEditableGrid::LiesOutside(path, i, column, row, declaredWidth, declaredHeight, true))
      continue;
    // A second row on one place would lay a cell no slide can reach.
    if (CellAt(column, row)) {
      LOG(MSG_BADDATA) << path << ": row " << i << " of Items: X = " << column << ", Y = " << row
                       << " is the place of an earlier row; the row is left out";
      continue;
    }
    auto* cell = static_cast<FILL_CELL*>(CreateCell(column, row, script::ReadInt(entry, "Layer", 0), kFree));
    if (!cell) continue;
    // Straight to the read state: a cell read as filled or blocked shows its
    // sprite, an arrow the free one.
    cell->state = cellState;
    // ApplyCellState would not do here: it sets no sprite for a blocked cell, and for an arrow it
    // would try to place an item that is created only after this loop.
    cell->item->SetImage(GetStateImage(cellState));
  }
  CreateArrows();
  return true;
}

bool PZ2MinigameFillGrid::Save(const std::string& path) {
  WriteLua writer;
  if (!writer.Open(path)) return false;
  writer.BeginTable("FillgridInfo");
  for (size_t i = 0; i < sprites.size(); ++i) writer.WriteString(kFillSpriteKeys[i], sprites[i]);
  writer.WriteString("ArrowSprite", arrowSprite);
  writer.WriteVec2("Offset", origin.x, origin.y);
  writer.WriteVec2("Spacing", spacing.x, spacing.y);
  if (!hintPartGrid.empty()) writer.WriteString("HintPartGrid", hintPartGrid);
  writer.BeginTable("Items");
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    if (!cell || !cell->item) continue;
    // Written without a key, as Load reads the rows by their number.
    writer.BeginTable("");
    writer.WriteString("State", StateName(cell->state));
    writer.WriteInt("X", cell->column);
    writer.WriteInt("Y", cell->row);
    writer.WriteInt("Layer", cell->item->Layer);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  writer.Close();
  return true;
}

void PZ2MinigameFillGrid::ReleaseArrows() {
  for (ARROW& arrow : arrows) {
    ReleaseItem(arrow.item);
    arrow = ARROW();
  }
}

bool PZ2MinigameFillGrid::Clear() {
  // The head and the arrows point into the cells, so these pointers are dropped before the base
  // clears them.
  head = nullptr;
  ReleaseArrows();
  return PZ2MinigameGrid::Clear();
}

void PZ2MinigameFillGrid::CreateArrows() {
  if (arrowSprite.empty() || !room) return;
  math::Vec2 size(0.0f, 0.0f);
  if (!SpriteSize()(arrowSprite, size)) {
    LOG(MSG_ERROR) << "Cannot load sprite " << arrowSprite;
    return;
  }
  for (int32_t d = kUp; d <= kRight; ++d) {
    ARROW& arrow = arrows[static_cast<size_t>(d)];
    // An arrow that exists is kept, so a second call adds no duplicates to the room.
    if (arrow.item) continue;
    std::string itemName;
    std::string kind;
    std::string param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(arrowSprite, room, itemName, kind, param);
    if (!item) continue;
    // The play is not saved, so the arrows take no part in saving or restoring either.
    item->SavesState = false;
    item->RestoresState = false;
    item->Init(itemName.empty() ? arrowSprite : itemName, arrowSprite, 0, 0, FillPixelsX(size.x), FillPixelsY(size.y), 0,
               param);
    item->SetActive(true);
    // Hidden until ApplyCellState gives the arrow a cell.
    item->SetVisible(false);
    // The State values double as quarter turns: up is 0 degrees, left 90, down 180 and right 270.
    // The sprite must therefore be drawn pointing up.
    item->SetRotation(90.0f * static_cast<float>(d), false);
    item->SetLayer(0, false);
    room->GetItems().Add(item);
    arrow.item = item;
  }
}

// ---- the editors' operations

bool PZ2MinigameFillGrid::AddCellAt(const math::Vec2& position) {
  // An occupied place is refused, which keeps one cell to a place as Load does.
  if (CellAtPos(position)) return false;
  int32_t column = 0;
  int32_t row = 0;
  PosToCell(position, column, row);
  return CreateCell(column, row, 0, kFree) != nullptr;
}

bool PZ2MinigameFillGrid::CycleCellAt(const math::Vec2& position) {
  auto* cell = static_cast<FILL_CELL*>(CellAtPos(position));
  if (!cell || !cell->item) return false;
  if (cell->state == kBlock) {
    cell->state = kFree;
    cell->item->SetImage(sprites[0]);
  } else if (cell->state == kFree) {
    cell->state = kBlock;
    cell->item->SetImage(sprites[2]);
  }
  // True means that a cell was hit, even if its state was one that does not cycle.
  return true;
}

// The numbering here is the editor's and not that of State: 1 stands for sprites[1] and for cells
// in state kFree + 1, which is kFill.
bool PZ2MinigameFillGrid::SetStateImage(int32_t state, const std::string& image) {
  if (state < 0 || state > 3) return false;
  if (state == 3) {
    arrowSprite = image;
    for (ARROW& arrow : arrows)
      if (arrow.item) arrow.item->SetImage(image);
    return true;
  }
  // Only the free sprite sets the cell size. If it gives none, the old image and the cells stay as
  // they were.
  if (state == 0 && !SetCellSizeFromSprite(image)) return false;
  sprites[static_cast<size_t>(state)] = image;
  for (GRID_CELL* base : cells) {
    auto* cell = static_cast<FILL_CELL*>(base);
    if (cell && cell->item && cell->state == kFree + state) cell->item->SetImage(image);
  }
  // A new free sprite may have changed the cell size, which moves every cell.
  PlaceItems();
  return true;
}
