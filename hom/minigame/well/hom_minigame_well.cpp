/*
 * Supplies the common base for minigames played on a grid of blocks: the board with its tiles, the
 * hopping and wobbling blocks, the room item that hosts the board, and the minigame itself. The
 * minigame creates the board and wraps it in a screen-sized item; that item's Tick and Draw drive
 * the board, and clicks on it come back through OnItemClick. Tiles are a second layer beside the
 * blocks, in an array indexed by column + row * columns. CheckFinished leads from a solved board
 * to the win and then to the end effect. A restart empties the board and starts again as a new
 * game.
 */
#include "hom/minigame/well/hom_minigame_well.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "anim/bg_scene.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/minigame/well/hom_well_tile_editor.h"
#include "hom/play/room/hom_room.h"
#include "puzzle/lua_records.h"

namespace hom {

namespace {

constexpr float kPi = 3.14159f;
constexpr int32_t kWellClickLock = 6;
// The answers of OnItemClick: the click is not ours, it was taken, or it was used up by a running
// effect, a busy item or a rule.
constexpr int32_t kNotHandled = 0;
constexpr int32_t kHandled = 1;
constexpr int32_t kBlocked = 3;
// Groups and external entries left out, the current round's entries only.
constexpr int32_t kRoundItemWalk = HOMMinigameBase::kListRoundOnly | 4;

bool IsGone(const well::BaseBlock* block) {
  return block->state == well::BaseBlock::kStateRemoved || block->state == well::BaseBlock::kStateDiscarded;
}

// Scales the generator's number so that 32767 becomes 1.
float Unit() { return static_cast<float>(num::CRandom::Next()) / 32767.0f; }

}  // namespace

// ================================================================ the board

HOMWell::HOMWell(HOMMinigameWell* ownerMinigame) : GameScrollWell(0), owner(ownerMinigame) {}

HOMWell::~HOMWell() {
  // The editor goes while the board it edits is whole.
  editablePart.reset();
}

void HOMWell::SetEditing(bool on) {
  // The editing part is made on first use and kept when editing is switched off; switching off
  // before that does nothing.
  if (on && !editablePart) editablePart = std::make_unique<HOMWellEditablePart>(this);
  if (editablePart) editablePart->SetEditing(on);
}

bool HOMWell::Clear() {
  GameScrollWell::Clear();
  ClearTiles();
  return true;
}

void HOMWell::ClearTiles() {
  // Type -1 marks a cell without a tile, which ticking, drawing and writing all skip. With no tile
  // array tileCount is 0, so the loop needs no null test.
  for (int32_t i = 0; i < tileCount; ++i) InitCell(tiles[i], tiles[i].col, tiles[i].row, -1);
}

void HOMWell::Render() {
  // Back to front: the backdrop, then the tiles, then the blocks over them.
  if (backdrop.HasImage()) backdrop.Draw();
  for (int32_t i = 0; i < tileCount; ++i) RenderCell(tiles[i]);
  GameScrollWell::Render();
}

void HOMWell::Tick(float dt) {
  for (int32_t i = 0; i < tileCount; ++i) TickCell(tiles[i], dt);
  GameScrollWell::Tick(dt);
  if (backdrop.HasImage()) backdrop.Tick(dt);
}

void HOMWell::Step() {
  BaseWell::Step();
  // Comes after the base step, so that spawn cells emptied by that step are filled in the same
  // one.
  if (RefillsAfterStep()) Refill();
}

void HOMWell::SetGeometry(int32_t newColumns, int32_t newRows, const math::Vec2& newOrigin,
                          const math::Vec2& newViewSize, const math::Vec2& newCellSize) {
  GameScrollWell::SetGeometry(newColumns, newRows, newOrigin, newViewSize, newCellSize);
  // One more than the whole cells that fit, to cover a cell cut by the edge: a view of 0.85 with
  // cells of 0.1 gives 8 + 1 = 9. A cell size of zero keeps the old count instead of dividing by
  // it.
  if (newCellSize.x > 0.0f) visibleColumns = static_cast<int32_t>(newViewSize.x / newCellSize.x) + 1;
  if (newCellSize.y > 0.0f) visibleRows = static_cast<int32_t>(newViewSize.y / newCellSize.y) + 1;
  if (!UsesCells()) return;
  // The old tiles go even when the new size is empty; a board that gets a new geometry starts
  // without any tile.
  tiles.reset();
  tileCount = 0;
  if (newColumns <= 0 || newRows <= 0) return;
  tileCount = newColumns * newRows;
  tiles = std::make_unique<WELL_CELL[]>(static_cast<size_t>(tileCount));
  for (int32_t row = 0; row < newRows; ++row)
    for (int32_t column = 0; column < newColumns; ++column) InitCell(tiles[column + row * newColumns], column, row, -1);
}

std::string HOMWell::RoundFileName(const std::string& name, int32_t round) {
  // Round 1 uses the name as given. For round 3, "wells/a.lua" becomes "wells/a_3.lua"; the ending
  // is .lua whatever the first name had.
  if (round <= 1) return name;
  const size_t slash = name.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string("./") : name.substr(0, slash);
  const std::string rest = slash == std::string::npos ? name : name.substr(slash + 1);
  // Searched only in the part after the folder, so a dot in a folder name is not taken for the
  // start of the ending.
  const size_t dot = rest.find_last_of('.');
  const std::string title = dot == std::string::npos ? rest : rest.substr(0, dot);
  return folder + "/" + title + "_" + std::to_string(round) + ".lua";
}

bool HOMWell::LoadRoundFile(const std::string& name) {
  const int32_t round = owner ? owner->GetRound() : 1;
  const bool loaded = LoadFile(RoundFileName(name, round), -1.0f, kPartAll);
  // Done whether or not the file loaded; an empty name leaves the backdrop as it is.
  if (!background.empty()) backdrop.Load(background, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return loaded;
}

well::BaseDecoration* HOMWell::NewDecoration(const std::string& image) {
  return AddDecoration(image, 0, 0, 0, 0, {0.0f, 0.0f}, 3, 0);
}

well::BaseDecoration* HOMWell::DecorationAt(const math::Vec2& position) const {
  // Drawn in list order, so the last one covering the point is on top.
  for (auto it = decorations.rbegin(); it != decorations.rend(); ++it) {
    const math::Vec2 corner = (*it)->GetPixelPos();
    const math::Vec2 size = (*it)->GetTurnedSize();
    // The left and top edges belong to the decoration, the right and bottom ones do not, so two
    // that lie side by side never both claim a point.
    if (position.x >= corner.x && position.y >= corner.y && position.x < corner.x + size.x &&
        position.y < corner.y + size.y)
      return *it;
  }
  return nullptr;
}

void HOMWell::DeleteDecoration(well::BaseDecoration* decoration) {
  const auto it = std::find(decorations.begin(), decorations.end(), decoration);
  // Only a decoration found in the list is deleted, so a null or foreign pointer is left alone.
  if (it == decorations.end()) return;
  decorations.erase(it);
  delete decoration;
}

void HOMWell::RefreshBlocks() {
  for (well::BaseBlock* block : cells)
    if (block) block->LoadVisual();
}

void HOMWell::PlayEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  HOMRoom* room = owner ? owner->GetRoom() : nullptr;
  if (!room) return;
  // The effect gets a layer one below the host item's, or -2 while there is no item.
  const int32_t layer = owner->wellItem ? owner->wellItem->Layer - 1 : -2;
  room->SpawnItemEffect(name, position, size, layer, nullptr);
}

void HOMWell::DeleteAllBlocks() {
  // Taken by reference so that the grid's own slot is nulled and no pointer to a deleted block
  // stays behind.
  for (well::BaseBlock*& block : cells) {
    if (block) DeleteBlock(block);
    block = nullptr;
  }
}

void HOMWell::BuildSpawnList() {
  // Refill walks this stored list and does not ask IsSpawnCell again, so the list has to be
  // rebuilt when the spawn cells change.
  spawnCells.clear();
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column)
      if (IsSpawnCell(column, row)) spawnCells.push_back({column, row});
}

void HOMWell::Refill() {
  for (const well::Cell& cell : spawnCells) {
    if (GetBlock(cell.column, cell.row)) continue;
    // SpawnBlock may answer null; the cell then stays empty until a later refill.
    if (well::BaseBlock* block = SpawnBlock(cell.column, cell.row, -1.0f)) PutBlock(block, cell.column, cell.row);
  }
}

void HOMWell::InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) {
  // Sets place, type and hit count only; the sprite and a pending image stay as they were.
  cell.col = column;
  cell.row = row;
  cell.type = type;
  cell.hits = 0;
}

void HOMWell::TickCell(WELL_CELL& cell, float dt) {
  if (cell.type < 0 || !cell.sprite.HasImage()) return;
  // The sprite answers false on the tick that ends a pass, and always when
  // it has no animation.
  const bool running = cell.sprite.Tick(dt);
  // A pending image waits for the running animation to end, then replaces the picture. A tile
  // without animation changes on its next tick.
  if (running || cell.pendingImage.empty()) return;
  cell.sprite.Load(cell.pendingImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  cell.sprite.Tick(0.0f);
  cell.pendingImage.clear();
}

void HOMWell::RenderCell(WELL_CELL& cell) {
  if (cell.type < 0 || !cell.sprite.HasImage()) return;
  // Worked out at each draw, so no stored position has to be kept in step with the board.
  cell.sprite.pos = CellToPixel(cell.col, cell.row);
  cell.sprite.Draw();
}

HOMWell::WELL_CELL* HOMWell::GetCell(int32_t column, int32_t row) {
  // The column is tested by itself because the index alone would wrap: on 8 columns, column 8 of
  // row 0 gives index 8, which is column 0 of row 1.
  if (!tiles || column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
  const int32_t index = column + row * columns;
  return index < tileCount ? &tiles[index] : nullptr;
}

HOMWell::WELL_CELL* HOMWell::GetCellAt(const math::Vec2& position) {
  const well::Cell cell = PixelToCell(position);
  return GetCell(cell.column, cell.row);
}

void HOMWell::PlayEffectAtBlock(const std::string& name, well::BaseBlock* block) {
  if (block) PlayEffect(name, block->GetPixelPos(), block->GetPixelSize());
}

void HOMWell::PlayEffectAtCell(const std::string& name, int32_t column, int32_t row, int32_t width, int32_t height) {
  PlayEffect(name, CellToPixel(column, row), CellSize(width, height));
}

void HOMWell::WriteTiles(WriteLua& writer) {
  if (!tiles) return;
  writer.BeginTable("Tiles");
  for (int32_t i = 0; i < tileCount; ++i) {
    const WELL_CELL& cell = tiles[i];
    // Cells without a tile are left out, and ReadTiles leaves cells it finds no record for
    // untouched. Hit counts are not written, so a tile read back starts at 0.
    if (cell.type < 0) continue;
    writer.BeginTable("");
    writer.WriteInt("x", cell.col);
    writer.WriteInt("y", cell.row);
    writer.WriteInt("ID", cell.type);
    writer.EndTable(true);
  }
  writer.EndTable(false);
}

void HOMWell::ReadTiles(script::LuaState* state) {
  if (!tiles) return;
  boards::ForEachRecord(script::GetGlobal(state, "Tiles"), [this](const script::LuaObject& entry, int32_t) {
    const int32_t x = script::ReadInt(entry, "x", -1);
    const int32_t y = script::ReadInt(entry, "y", -1);
    const int32_t id = script::ReadInt(entry, "ID", -1);
    // A missing field reads as -1, so an incomplete record is skipped. One outside the grid is
    // dropped by GetCell, and of two records for the same cell the later one stands.
    if (x < 0 || y < 0 || id < 0) return;
    if (WELL_CELL* cell = GetCell(x, y)) InitCell(*cell, x, y, id);
  });
}

void HOMWell::SetBaseOrigin(const math::Vec2& position) {
  // Sets the resting place and the current one together. Slides add their offset to baseOrigin, so
  // changing origin alone would be undone by the next slide tick.
  origin = position;
  baseOrigin = position;
}

// ================================================================ the blocks

void HOMMinigameWellBlock::RenderAt(const math::Vec2& position) {
  // The wobble shifts only the drawing; the block's own position and cell do not change.
  BaseBlock::RenderAt(wobbling ? position + wobbleOffset : position);
}

bool HOMMinigameWellBlock::Update(float dt) {
  const bool gone = IsGone(this);
  if (bouncing && !gone) {
    const float before = bounceTimer.GetProgress();
    bounceTimer.Tick(dt);
    const float after = bounceTimer.GetProgress();
    const float relay = GetBounceRelayPoint();
    // Passes the hop to the block above on the tick that crosses the relay point. With the point
    // at 0.5, a tick from 0.45 to 0.55 does it; later ticks start past the point and do not repeat
    // it.
    if (before < relay && relay < after) BounceAbove();
    // Half a sine wave: no offset at the start, the full height at progress 0.5 and none again at
    // the end. The minus sign lifts the block, as y grows downwards.
    drawOffset.y = std::sin(before * kPi) * -kBounceHeight;
    if (bounceTimer.IsExpired()) bouncing = false;
  }
  // On the tick a hop ends, this overrides the offset just set, so the block lands exactly in its
  // place.
  if (!bouncing || gone) drawOffset.y = 0.0f;
  if (wobbling) {
    // A block that starts to move loses its wobble at once.
    if (moving) {
      wobbling = false;
    } else {
      wobbleTimer.Tick(dt);
      if (wobbleTimer.IsExpired()) {
        wobbling = false;
      } else {
        const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
        // A frequency of 2 gives one full swing a second, since the phase is multiplied by pi. The
        // amplitude is in pixels and is scaled to screen units by the inverse screen size.
        wobblePhase = wobblePhase + wobbleFrequency * dt;
        wobbleOffset = {std::sin(wobblePhase.x * kPi) * GetWobbleAmplitude() * screen.inverseWidth,
                        std::sin(wobblePhase.y * kPi) * GetWobbleAmplitude() * screen.inverseHeight};
      }
    }
  }
  // A hop keeps the board busy, so the board looks at it again once every
  // hop has landed and every block has fallen.
  const bool hopping = bouncing && !gone;
  // The base update stands first because || would skip it during a hop if the two were swapped.
  return BaseBlock::Update(dt) || hopping;
}

void HOMMinigameWellBlock::BounceAbove() {
  // The top row has nothing above it. The test against this below covers a block that GetBlock
  // also reports for the cell over its own.
  if (cellRow <= 0 || !well) return;
  auto* above = dynamic_cast<HOMMinigameWellBlock*>(well->GetBlock(cellColumn, cellRow - 1));
  if (above && above != this && above->CanBounce()) above->Bounce();
}

void HOMMinigameWellBlock::OnRemoved() {
  // Has to run before the state changes to removed; on a block already gone it does nothing, so
  // the hop and OnCleared are not repeated.
  if (IsGone(this)) return;
  BounceAbove();
  OnCleared();
}

void HOMMinigameWellBlock::Fall() {
  // A block in mid-hop does not fall; Update reports the hop as busy, so the board comes back to
  // it after the landing.
  if (bouncing || moving || !CanFall() || IsHeld()) return;
  BaseBlock::Fall();
}

void HOMMinigameWellBlock::SetHighlighted() {
  state = kStateSelected;
  LoadVisual();
}

void HOMMinigameWellBlock::SetNormal() {
  // Writes over any state, removed included, so it must not be used on a block that is already
  // gone.
  state = kStateNormal;
  LoadVisual();
}

void HOMMinigameWellBlock::Bounce() {
  // A hop under way is not started afresh, so a second push from below changes nothing.
  if (bouncing || !CanBounce()) return;
  bouncing = true;
  bounceTimer.Restart();
}

void HOMMinigameWellBlock::Wobble(bool strong, float duration) {
  if (!CanWobble()) return;
  if (!wobbling) {
    // Unit() + 0.5 spreads the frequency between half and one and a half times the base value,
    // separately for each axis, so neighbouring blocks do not swing together.
    const float x = GetWobbleFrequency() * (Unit() + 0.5f);
    const float y = GetWobbleFrequency() * (Unit() + 0.5f);
    wobbleFrequency = strong ? math::Vec2(x * 5.0f, y * 5.0f) : math::Vec2(x, y);
    wobbleOffset = {0.0f, 0.0f};
    wobblePhase = {0.0f, Unit()};
    wobbling = true;
    wobbleTimer.Start(duration);
    return;
  }
  // A running wobble keeps its frequency, so strong has no effect here, and only its time is
  // renewed. With a length of 1.0, a call with 0.3 starts the 1.0 again, while a call with 2.0
  // makes it 2.0.
  if (duration > wobbleTimer.start) wobbleTimer.start = duration;
  wobbleTimer.Restart();
}

// ================================================================ the host item

HOMItemWell::HOMItemWell(HOMRoom* roomOwner, HOMMinigameWell* minigame, HOMWell* board)
    : HOMItem(roomOwner), owner(minigame), well(board) {}

HOMItemWell::~HOMItemWell() = default;

void HOMItemWell::Tick(float dt) {
  // Looked up afresh after the board's tick, since that tick may move or delete the block found
  // before.
  hoveredBlock = nullptr;
  if (well) {
    well->Tick(dt);
    hoveredBlock = well->HasCells() ? well->GetBlockAtPos(input::Mouse::Instance().GetPosition(0)) : nullptr;
  }
  if (scene) scene->Update(dt);
  HOMItem::Tick(dt);
}

void HOMItemWell::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (scene) {
    // The view is set before either half of the scene is drawn; the board goes between background
    // and foreground.
    scene->ClampView(offset);
    scene->RenderBackground(zoom);
  }
  if (well) well->Render();
  if (scene) scene->RenderForeground(zoom);
}

bool HOMItemWell::HitTest(const math::Vec2& point) {
  (void)point;
  // Goes by the block found under the mouse in the last Tick, not by the point, so gaps between
  // blocks do not count as the item.
  return hoveredBlock != nullptr;
}

void HOMItemWell::RenderFull(const math::Vec2& offset, float zoom) {
  Render(offset, zoom);
  if (well && Visible && !TempInvisible) well->RenderOverlay();
}

void HOMItemWell::LoadBackground(const std::string& name) {
  scene.reset();
  if (name.empty()) return;
  scene = std::make_unique<background::BGScene>();
  scene->Load(name);
}

// ================================================================ the minigame

HOMMinigameWell::HOMMinigameWell(HOMRoom* roomOwner) : HOMMinigameBase(roomOwner) { familyCode = kFamilyWell; }

HOMMinigameWell::~HOMMinigameWell() {
  if (wellItem && room) {
    // Taken off the room's list before it is deleted, so the list is not left with a dead pointer.
    room->GetItems().Remove(wellItem, false);
    delete wellItem;
  }
  wellItem = nullptr;
}

void HOMMinigameWell::MakeWellItem() {
  if (!room) return;
  HOMWell* board = CreateWell();
  // Without a room or a board wellItem stays null, which is why its users test it.
  if (!board) return;
  wellItem = new HOMItemWell(room, this, board);
  wellItem->SavesState = false;
  wellItem->RestoresState = false;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // No picture of its own: the item draws the board.
  wellItem->Init(GetName(), std::string(), 0, 0, screen.width, screen.height, -1, std::string());
  wellItem->SavesState = false;
  wellItem->RestoresState = false;
  wellItem->SetActive(true);
  wellItem->SetVisible(true);
  room->GetItems().Add(wellItem);
  room->SortItemsByLayer(true);
}

void HOMMinigameWell::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  LookUpItemList();
  CreateRules();
  // The item and its board have to exist before a saved state is loaded or SetUpWell runs. A
  // loaded state clears fresh, so Start does not call OnNewGame over it.
  MakeWellItem();
  CreateEndEffect(false);
  if (LoadState(record)) {
    fresh = false;
  } else {
    SetUpWell();
    if (wellItem) wellItem->LoadBackground(GetBackgroundName());
  }
}

void HOMMinigameWell::Start() {
  CreateEndEffect(false);
  if (fresh) OnNewGame();
  BuildRoundItems();
  HOMMinigameBase::Start();
}

void HOMMinigameWell::BuildRoundItems() {
  // Start runs again on each restart, so the old records go first or every item would be listed
  // twice.
  roundItems.clear();
  if (!itemList) return;
  ForEachListedItem(
      itemList,
      [](const std::string& name, const ItemListEntry* entry, void* user) {
        auto* self = static_cast<HOMMinigameWell*>(user);
        HOMItem* item = self->room ? self->room->FindItem(name) : nullptr;
        if (!item) return;
        auto record = std::make_unique<ROUND_ITEM>();
        record->item = item;
        record->entry = entry;
        // An item without an entry, or without a "bg" value, counts as round 0.
        record->round = entry ? entry->params.GetInt("bg", 0) : 0;
        const bool shown = self->IsRoundInRange(record->round, record->round);
        if (item->Visible != shown) item->SetVisible(shown);
        self->roundItems.push_back(std::move(record));
      },
      this, kRoundItemWalk);
}

void HOMMinigameWell::OnRoundWon(bool last, bool advance) {
  HOMMinigameBase::OnRoundWon(last, advance);
  // Items change only on a step to a further round. A hidden item of round 2 runs SHOW_ITEM once
  // IsRoundInRange(2, 2) holds; one whose round has passed runs HIDE_ITEM.
  if (!advance || last) return;
  for (const auto& record : roundItems) {
    HOMItem* item = record->item;
    if (!item) continue;
    const bool inRange = IsRoundInRange(record->round, record->round);
    if (item->Visible && !inRange) item->RunActions("HIDE_ITEM");
    else if (!item->Visible && inRange) item->RunActions("SHOW_ITEM");
  }
  StartRoundEffect();
}

bool HOMMinigameWell::CheckFinished() {
  // Called repeatedly, it moves one stage at a time: wait for queued actions, win when the board
  // is solved, start the end once nothing is busy, and answer true only when that effect is done.
  if (wellItem && !wellItem->ActionQueue.empty()) return false;
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    if (IsWellSolved()) Win();
    // Win need not end the minigame; if over is still false, play goes on.
    if (!over) return false;
  }
  if (!IsBusy()) StartWonEnd();
  return false;
}

void HOMMinigameWell::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  Win();
  StartEndEffect(false);
}

void HOMMinigameWell::Restart() {
  if (HOMWell* board = GetWell()) board->Restart();
  over = false;
  won = false;
  // Has to be set before Start, which calls OnNewGame only for a fresh game.
  fresh = true;
  Start();
}

void HOMMinigameWell::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderAnimOverlay(origin, value);
  if (wellItem) wellItem->RenderFull(origin, value);
}

int32_t HOMMinigameWell::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kWellClickLock)) return kNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    // A rule may refuse the click or take it for itself before the board sees it.
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  if (!item || item != wellItem) return kNotHandled;
  // The click counts as handled even if ClickWell answers false; only the UI update is left out.
  if (ClickWell()) UpdateUI();
  return kHandled;
}

void HOMMinigameWell::OpenEditor(bool open) {
  if (!open) {
    // Only asks the editor to close. The pointer stays set here, so opening again does nothing
    // until it has been cleared.
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  editor = HOMMinigameEditorMakers::Get().MakeWellEditor(this);
  if (editor) editor->Open();
}

bool HOMMinigameWell::CanLeave(bool commit) {
  // The board can be complete some ticks before CheckFinished calls Win; leaving is refused in
  // between so that the win is not lost.
  if (const HOMWell* board = GetWell(); board && board->complete && !over) return false;
  return HOMMinigameBase::CanLeave(commit);
}

void HOMMinigameWell::OnEditorClosed() {
  if (HOMWell* board = GetWell()) board->RefreshBlocks();
}

}  // namespace hom
