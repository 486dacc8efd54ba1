/*
 * Loads a solved round of tiles from a Lua layout, lets the base class scramble it, and judges
 * after a move whether the tiles link up. A tile is kept both as a piece, with its type, turn and
 * solution, and as a grid cell with its opening mask; the room item is the key between the two.
 * Moves change item and cell first and then call RecheckTile, which renews the done flags and the
 * complete flag that IsBoardSolved reads. The solution must therefore be recorded before the
 * scramble. The editor methods near the end work on the same pieces and grid.
 */
#include "hom/minigame/swap/hom_minigame_swap_links.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>

#include "app/file_dialog_path.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/minigame/swap/hom_minigame_swaplinks_editor.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// Indexed by NodeType, so the order must match that enum. The names are also the layout file's
// words: keys of the sprite names in "Grid" and values of "Node", so renaming one orphans existing
// layouts.
constexpr const char* kNodeNames[HOMMinigameSwapLinks::kNodeTypes] = {"line",  "turn", "tcross",  "cross",  "block",
                                                                      "start", "stop", "custom1", "custom2"};
// Up, right, down, left.
constexpr int32_t kNodeOpenings[HOMMinigameSwapLinks::kNodeTypes] = {1 | 4, 1 | 2, 2 | 4 | 8, 15, 0, 1, 1, 0, 0};
constexpr int32_t kLinksInputLock = 6;
// A layout file asks for no more tiles than a grid may hold.
constexpr int32_t kMostTiles = HOMMinigameItemGridset::kMaxCells;

bool LoadSpriteSize(const std::string& name, math::Vec2& size) {
  ui::UISprite sprite;
  sprite.LoadImage(name);
  if (!sprite.HasImage()) return false;
  sprite.GetImageSize(size, 1.0f);
  return true;
}

int32_t Opposite(int32_t side) { return (side + 2) % 4; }

}  // namespace

// ================================================================== grid

void HOMItemSwapGridset::SetCellSize(const math::Vec2& newSize) {
  HOMMinigameEditableGrid::SetCellSize(newSize);
  // Read back after the base call, so the anchors follow the size the grid holds. They run up,
  // right, down, left like kSideBits: a cell of 0.1 by 0.2 gets (0.05, 0), (0.1, 0.1), (0.05, 0.2)
  // and (0, 0.1).
  const float w = cellSize.x;
  const float h = cellSize.y;
  sideAnchors = {math::Vec2(w * 0.5f, 0.0f), math::Vec2(w, h * 0.5f), math::Vec2(w * 0.5f, h),
                 math::Vec2(0.0f, h * 0.5f)};
}

// Adds one opening to the mask and leaves the others, so a change of type has to call ClearSides
// first. The side is counted before the item's turn. An item without a cell is ignored, and the
// done flag is not renewed here.
void HOMItemSwapGridset::OpenSide(HOMItem* item, int32_t side) {
  ItemGridCell* cell = FindCellOfItem(item);
  if (cell && side >= 0 && side < 4) cell->value |= kSideBits[side];
}

void HOMItemSwapGridset::ClearSides(HOMItem* item) {
  if (ItemGridCell* cell = FindCellOfItem(item)) cell->value = 0;
}

// Gives 0 to 3 for any finite angle: -90 becomes 270 and gives 3. Float angles can land just short
// of a quarter, so a quotient of 0.999999 counts as 1; just below 360 the quotient becomes 4,
// which the last remainder brings back to 0.
int32_t HOMItemSwapGridset::QuarterTurns(float degrees) {
  double angle = std::fmod(static_cast<double>(degrees), 360.0);
  if (angle < 0.0) angle += 360.0;
  double quotient = angle / 90.0;
  const double whole = std::ceil(quotient);
  if (whole - quotient < 0.00001) quotient = whole;
  return static_cast<int32_t>(std::floor(quotient)) % 4;
}

// The mask stays as the unturned tile has it; the turn is added to the side looked up. A turn tile
// (mask 1 | 2) turned once is open up, since side 0 reads bit 2, and left, since side 3 wraps
// round to bit 1. A cell without an item counts as not turned.
bool HOMItemSwapGridset::IsSideOpen(const ItemGridCell* cell, int32_t side) const {
  if (!cell || side < 0 || side > 3) return false;
  const int32_t turns = cell->item ? QuarterTurns(cell->item->Rotation) : 0;
  return (cell->value & kSideBits[(side + turns) % 4]) != 0;
}

void HOMItemSwapGridset::RefreshItem(HOMItem* item) {
  ItemGridCell* cell = FindCellOfItem(item);
  if (!cell) return;
  // A tile with no openings has nothing to match and stays linked. An open side at the edge of the
  // grid, or facing a closed side, makes the tile unlinked.
  bool linked = true;
  for (int32_t side = 0; side < 4 && linked; ++side) {
    if (!IsSideOpen(cell, side)) continue;
    const ItemGridCell* neighbour = NeighbourOfCell(cell, side);
    if (!neighbour || !IsSideOpen(neighbour, Opposite(side))) linked = false;
  }
  cell->done = linked;
  // The path depends on the whole board, so it is walked again after any single tile. While
  // loading, only the done flag is renewed and the caller has to run PathTest itself afterwards.
  if (!loading) complete = PathTest();
}

// Judges the tiles around the item, not the item itself; RecheckTile pairs this with RefreshItem.
void HOMItemSwapGridset::RecheckNeighbours(HOMItem* item) {
  for (int32_t side = 0; side < 4; ++side)
    if (ItemGridCell* neighbour = NeighbourOfItem(item, side))
      if (neighbour->item) RefreshItem(neighbour->item);
}

// Ends are known by a mask of exactly one bit, not by node type. The turn does not matter, because
// it moves the opening without changing how many there are. A third such cell is ignored, and with
// just one found start is set although the result is false.
bool HOMItemSwapGridset::FindEnds(ItemGridCell*& start, ItemGridCell*& end) {
  start = end = nullptr;
  for (ItemGridCell& cell : cells) {
    const int32_t mask = cell.value;
    if (mask != 1 && mask != 2 && mask != 4 && mask != 8) continue;
    if (!start) start = &cell;
    else {
      end = &cell;
      return true;
    }
  }
  return false;
}

template <class Visit>
bool HOMItemSwapGridset::Walk(ItemGridCell* start, ItemGridCell* end, Visit&& visit) {
  // Cells are marked when queued, not when expanded, so loops in the pipes end and no cell is
  // queued twice.
  std::set<const ItemGridCell*> seen{start};
  std::deque<ItemGridCell*> queue{start};
  while (!queue.empty()) {
    ItemGridCell* cell = queue.front();
    queue.pop_front();
    // Visited before the end test, so that the end cell is handed over too.
    visit(cell);
    if (cell == end) return true;
    for (int32_t side = 0; side < 4; ++side) {
      if (!IsSideOpen(cell, side)) continue;
      ItemGridCell* next = NeighbourOfCell(cell, side);
      // Both sides must be open towards each other; an opening against a closed side does not let
      // the walk through.
      if (!next || seen.count(next) || !IsSideOpen(next, Opposite(side))) continue;
      seen.insert(next);
      queue.push_back(next);
    }
  }
  return false;
}

bool HOMItemSwapGridset::PathTest() {
  ItemGridCell* start = nullptr;
  ItemGridCell* end = nullptr;
  // With fewer than two ends there is no path to ask for, so the test passes. An empty grid passes
  // as well, which is why IsBoardSolved also looks at layoutLoaded.
  if (!FindEnds(start, end)) return true;
  return Walk(start, end, [](ItemGridCell*) {});
}

// Meaningful on the solved board, so it has to run before the scramble. The walk spreads
// breadth-first, so side branches expanded before the end is reached are in the list along with
// the direct path. If the end is never reached, the list holds what could be reached from the
// start.
std::vector<HOMItem*> HOMItemSwapGridset::SolutionSide() {
  std::vector<HOMItem*> items;
  ItemGridCell* start = nullptr;
  ItemGridCell* end = nullptr;
  if (!FindEnds(start, end)) return items;
  Walk(start, end, [&items](ItemGridCell* cell) {
    if (cell->item) items.push_back(cell->item);
  });
  return items;
}

bool HOMItemSwapGridset::IsComplete() {
  if (!linkAll) return complete;
  // A joined path is needed in both modes; "LinkAll" then also asks for the done flag of every
  // cell that has an item, so loose tiles away from the path count too.
  if (!complete) return false;
  for (const ItemGridCell& cell : cells)
    if (cell.item && !cell.done) return false;
  return true;
}

void HOMItemSwapGridset::DebugDraw(float dt) {
  (void)dt;
  dd::DdMan& draw = dd::DdMan::Instance();
  // Five pixels, turned into the fractions of the screen width used for drawing.
  const float radius = 5.0f * util::ScreenMetrics::Instance().inverseWidth;
  constexpr uint32_t kBlue = 0xFF0000FFu;
  constexpr uint32_t kOrange = 0xFFC04000u;
  constexpr uint32_t kGreen = 0xFF00C040u;
  for (ItemGridCell& cell : cells) {
    if (!cell.item) continue;
    // The circle in the middle shows the done flag, those on the edges show single openings, so an
    // orange edge circle points at the side that keeps a tile unlinked.
    draw.AddCircle2D(cell.item->GetCenter(true), radius, cell.done ? kBlue : kOrange, true);
    math::Vec2 corner;
    CellToPos(corner, cell.column, cell.row);
    for (int32_t side = 0; side < 4; ++side) {
      if (!IsSideOpen(&cell, side)) continue;
      const ItemGridCell* neighbour = NeighbourOfCell(&cell, side);
      const bool met = neighbour && IsSideOpen(neighbour, Opposite(side));
      // The anchors belong to the cell and do not turn with the item, because IsSideOpen has
      // already taken the turn into account.
      draw.AddCircle2D(corner + sideAnchors[static_cast<size_t>(side)], radius, met ? kGreen : kOrange, true);
    }
  }
}

// ============================================================== minigame

HOMMinigameSwapLinks::SpriteSizer& HOMMinigameSwapLinks::SpriteSize() {
  // One function pointer shared by all instances and handed out by reference: assigning to the
  // result replaces the sizer for later loads until it is assigned again.
  static SpriteSizer sizer = &LoadSpriteSize;
  return sizer;
}

HOMMinigameSwapLinks::HOMMinigameSwapLinks(HOMRoom* owner) : HOMMinigamePictureSwap(owner) { ResetGrid(); }

HOMMinigameSwapLinks::~HOMMinigameSwapLinks() = default;

const char* HOMMinigameSwapLinks::NodeName(int32_t type) {
  return type >= 0 && type < kNodeTypes ? kNodeNames[type] : kNodeNames[kBlock];
}

int32_t HOMMinigameSwapLinks::NodeTypeOf(const std::string& name) {
  for (int32_t type = 0; type < kNodeTypes; ++type)
    if (util::EqualsNoCase(name, kNodeNames[type])) return type;
  // An unknown name becomes a block, a tile without openings, so a misspelt layout entry closes
  // the path there instead of failing the load.
  return kBlock;
}

int32_t HOMMinigameSwapLinks::NodeOpenings(int32_t type) {
  return type >= 0 && type < kNodeTypes ? kNodeOpenings[type] : 0;
}

void HOMMinigameSwapLinks::ReadOptions() {
  HOMMinigamePictureSwap::ReadOptions();
  // The default of -1 means an option that is absent is off; it takes a value above 0 to switch it
  // on.
  noSwap = GetParamFloat("NoSwap", -1.0f) > 0.0f;
  noRotate = GetParamFloat("NoRotate", -1.0f) > 0.0f;
  linkAll = GetParamFloat("LinkAll", -1.0f) > 0.0f;
  useLockSprite = GetParamFloat("UseLockSprite", -1.0f) > 0.0f;
  // The grid keeps its own copy of the flag for IsComplete. ResetGrid copies it too, so it is
  // right whether the options or the grid come first.
  if (grid) grid->linkAll = linkAll;
  rotateSteps = 4;
  if (noSwap && noRotate)
    LOG(MSG_BADDATA) << "NoSwap and NoRotate should not be enabled together!! Bad designer no cookie!!";
}

void HOMMinigameSwapLinks::ResetGrid() {
  grid = std::make_unique<HOMItemSwapGridset>();
  grid->linkAll = linkAll;
}

std::string HOMMinigameSwapLinks::LayoutPath() {
  char path[512];
  // The round is padded to three digits: a minigame named "pipes" in round 2 reads
  // "layouts/pipes_002.lua".
  std::snprintf(path, sizeof path, "layouts/%s_%.3d.lua", GetName().c_str(), GetRound());
  return path;
}

void HOMMinigameSwapLinks::Start() {
  layoutLoaded = LoadLinks(LayoutPath());
  // Holds the complete flag still while the base class moves tiles, so a half-scrambled board is
  // not walked again at each step. The done flags are still renewed.
  grid->loading = true;
  // Taken now, while the tiles stand as the file has them; after the base Start the walk would
  // follow the scrambled pipes and hints would pick the wrong tiles.
  solutionItems = grid->SolutionSide();
  HOMMinigamePictureSwap::Start();
  grid->loading = false;
  // The scramble moved tiles while the complete flag was held still.
  grid->complete = grid->PathTest();
}

void HOMMinigameSwapLinks::Stop() {
  HOMMinigamePictureSwap::Stop();
  ClearLinks();
}

void HOMMinigameSwapLinks::ClearLinks() {
  // The selection points into pieces, so it is dropped before the pieces are freed.
  ForgetSelection();
  lastDeselected = nullptr;
  if (grid) grid->Clear();
  pieces.clear();
  solutionItems.clear();
  // The room lets them go at its next tick, forgetting them wherever it
  // still points at them (the item under the pointer, say).
  for (HOMItem* item : std::vector<HOMItem*>(madeItems)) LetGo(item);
  madeItems.clear();
}

// Makes the room item first and then a piece for it, which ends up last in pieces; callers that
// must undo the tile rely on that and pop the back. The tile has no cell yet, so PlaceItem has to
// follow, and then SetNodeType to give it its openings.
HOMMinigameSwapLinks::LINK_PIECE* HOMMinigameSwapLinks::CreateNode(const math::Vec2& position, const math::Vec2& size,
                                                                   int32_t layer, int32_t type) {
  if (!room) return nullptr;
  if (type < 0 || type >= kNodeTypes) type = kBlock;
  const std::string& sprite = spriteNames[static_cast<size_t>(type)];
  // Each tile has a name of its own, so the room tells them apart.
  char name[256];
  std::snprintf(name, sizeof name, "%s_tile_%.3d", GetName().c_str(), static_cast<int>(madeItems.size()) + 1);
  std::string itemName;
  std::string kind;
  std::string param;
  HOMItem* item = HOMItemFactory::Instance().CreateItem(name, room, itemName, kind, param);
  if (!item) return nullptr;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto pixelsX = [&](float value) { return static_cast<int32_t>(std::lround(value * screen.width)); };
  const auto pixelsY = [&](float value) { return static_cast<int32_t>(std::lround(value * screen.height)); };
  item->SavesState = false;
  item->RestoresState = false;
  // A tile's sprite is an entry of the sprite set, not a picture file: as
  // the image alone Init would look for it as a file beside the room's
  // pictures and report it missing, so it is handed over as the picture to
  // load, and the item keeps the factory's own param.
  const bool fromSet = param.empty() && !sprite.empty() && sprite.find('.') == std::string::npos;
  item->Init(itemName, sprite, pixelsX(position.x), pixelsY(position.y), pixelsX(size.x), pixelsY(size.y), layer,
             fromSet ? sprite : param);
  item->Param = param;
  item->SetActive(true);
  item->SetVisible(true);
  room->GetItems().Add(item);
  item->SetLayer(layer, true);
  // Listed before the piece is made, so that ClearLinks still takes the item out of the room if no
  // piece comes of it.
  madeItems.push_back(item);
  // By the item itself: a tile of the same name from an earlier load may
  // still wait in the room to be let go.
  AddPieceForItem(item, nullptr);
  if (pieces.empty() || pieces.back()->item != item) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  if (type == kStart || type == kStop) item->SetActive(false);
  // The cast holds because NewPiece makes a LINK_PIECE.
  return AsLink(pieces.back().get());
}

// The item must already be in the grid: the openings live in its cell, and without one they are
// lost. The linked state is not judged here, so callers follow with RecheckTile or their own pass
// over the tiles.
void HOMMinigameSwapLinks::SetNodeType(LINK_PIECE* piece, int32_t type) {
  if (!piece || !piece->item) return;
  if (type < 0 || type >= kNodeTypes) type = kBlock;
  const std::string& sprite = spriteNames[static_cast<size_t>(type)];
  if (!sprite.empty()) piece->item->SetImage(sprite);
  // OpenSide adds bits, so the old ones must go first: a cross (15) made a line (5) would
  // otherwise stay 15.
  grid->ClearSides(piece->item);
  piece->nodeType = type;
  for (int32_t side = 0; side < 4; ++side)
    if (kNodeOpenings[type] & HOMItemSwapGridset::kSideBits[side]) grid->OpenSide(piece->item, side);
}

// Changes the picture alone, leaving type and openings as they are. With useLockSprite a locked
// tile of sprite "pipe" shows "pipe_lock"; a type without a sprite keeps its present picture.
void HOMMinigameSwapLinks::SetNodeImage(HOMItem* item, int32_t type, bool locked) {
  if (!item || type < 0 || type >= kNodeTypes) return;
  const std::string& sprite = spriteNames[static_cast<size_t>(type)];
  if (sprite.empty()) return;
  item->SetImage(locked && useLockSprite ? sprite + "_lock" : sprite);
}

// Replaces the whole board. The old tiles are cleared before the file is opened, so a failed load
// leaves no tiles rather than the previous ones. Success returns true even if single entries were
// left out.
bool HOMMinigameSwapLinks::LoadLinks(const std::string& path) {
  ClearLinks();
  const script::OwnedLuaState state = script::LoadDataScript(path);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error loading swaplink data " << path;
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state.get(), "Grid");
  // Without this, tiles refreshed one by one would have the path tested on a half-built board.
  // Each way out from here on has to switch it off again, or the complete flag would stop
  // following moves.
  grid->loading = true;
  grid->LoadFromTable(table);
  for (int32_t type = 0; type < kNodeTypes; ++type)
    spriteNames[static_cast<size_t>(type)] = table.IsTable() ? script::ReadString(table, kNodeNames[type], "") : "";
  const std::string& block = spriteNames[kBlock];
  math::Vec2 size(0.0f, 0.0f);
  // The block sprite gives the size of all cells and tiles, so a layout needs it even if it places
  // no block.
  if (!SpriteSize()(block, size)) {
    LOG(MSG_ERROR) << "Cannot load sprite " << block;
    grid->loading = false;
    return false;
  }
  if (size.x < 0.00001f || size.y < 0.00001f) {
    LOG(MSG_BADDATA) << "Invalid sprite " << block;
    grid->loading = false;
    return false;
  }
  grid->SetCellSize(size);
  const script::LuaObject items = table.IsTable() ? table["Items"] : script::LuaObject();
  const int32_t count = items.IsTable() ? std::min(items.GetLength(), kMostTiles) : 0;
  const bool sized = count == 0 || grid->DeclaresSize(path);
  // Lua lists count from 1.
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = items[i];
    if (!entry.IsTable()) continue;
    const int32_t layer = script::ReadInt(entry, "Layer", 0);
    const int32_t column = script::ReadInt(entry, "X", 0);
    const int32_t row = script::ReadInt(entry, "Y", 0);
    // A turn is kept to the four the tiles have.
    const int32_t turn = ((script::ReadInt(entry, "Rot", 0) % 4) + 4) % 4;
    const bool locked = script::ReadInt(entry, "Locked", 0) > 0;
    const int32_t type = NodeTypeOf(script::ReadString(entry, "Node", kNodeNames[kBlock]));
    // Checked before CreateNode, so that a refused entry leaves no item in the room.
    if (!grid->AcceptsRow(path, i, column, row, sized)) continue;
    LINK_PIECE* piece = CreateNode(math::Vec2(0.0f, 0.0f), size, layer, type);
    if (!piece) continue;
    if (!grid->PlaceItem(piece->item, column, row, piece)) {
      LOG(MSG_BADDATA) << "Tile " << i << " of " << path << " cannot take cell " << column << ", " << row
                       << "; it is left out";
      // Kept aside because pop_back frees the piece that holds the pointer.
      HOMItem* item = piece->item;
      pieces.pop_back();
      LetGo(item);
      continue;
    }
    // Needs the cell PlaceItem has just given the tile.
    SetNodeType(piece, type);
    // A "Rot" of -1 arrives as 3 and one of 6 as 2. The turn is set before ApplyPieceVisual, which
    // brings the item to it.
    piece->rotation = turn;
    ApplyPieceVisual(piece);
    piece->locked = locked;
    // The file describes the solved board, so the place and turn a tile loads with are its
    // solution.
    piece->solutionRotation = turn;
    piece->item->SetActive(!locked && type != kStart && type != kStop);
    piece->solutionColumn = column;
    piece->solutionRow = row;
    // Comes after SetNodeType, which has put the plain sprite on the item.
    if (locked && useLockSprite) SetNodeImage(piece->item, type, true);
  }
  // A second pass, because tiles judged during the loop above had neighbours that were not placed
  // yet.
  for (const auto& piece : pieces) {
    grid->RefreshItem(piece->item);
    grid->RecheckNeighbours(piece->item);
  }
  grid->loading = false;
  grid->complete = grid->PathTest();
  return true;
}

// Writes the tiles where they stand now, and the next LoadLinks takes that as the solution. Save a
// solved board: after a scramble or a player's moves those would become the solution instead.
bool HOMMinigameSwapLinks::SaveLinks(const std::string& path) {
  WriteLua writer;
  if (!grid || !writer.Open(path)) return false;
  writer.BeginTable("Grid");
  grid->SaveToTable(writer);
  for (int32_t type = 0; type < kNodeTypes; ++type)
    writer.WriteString(kNodeNames[type], spriteNames[static_cast<size_t>(type)]);
  writer.BeginTable("Items");
  for (const auto& owned : pieces) {
    LINK_PIECE* piece = AsLink(owned.get());
    if (!piece->item) continue;
    const ItemGridCell* cell = grid->FindCellOfItem(piece->item);
    writer.BeginTable("");
    writer.WriteString("Node", NodeName(piece->nodeType));
    writer.WriteInt("X", cell ? cell->column : 0);
    writer.WriteInt("Y", cell ? cell->row : 0);
    writer.WriteInt("Rot", piece->rotation);
    writer.WriteInt("Layer", piece->item->Layer);
    // Left out for unlocked tiles; LoadLinks reads a missing "Locked" as 0.
    if (piece->locked) writer.WriteInt("Locked", 1);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  writer.Close();
  return true;
}

// Decides whether two tiles may change places, not whether they are alike. Locks are not looked at
// here; IsPieceMovable handles them.
bool HOMMinigameSwapLinks::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  if (noSwap || !a || !b) return false;
  for (SWAP_PIECE* piece : {a, b})
    if (AsLink(piece)->nodeType == kStart || AsLink(piece)->nodeType == kStop) return false;
  return true;
}

bool HOMMinigameSwapLinks::IsPieceMovable(SWAP_PIECE* piece) {
  return piece && !AsLink(piece)->locked && HOMMinigamePictureSwap::IsPieceMovable(piece);
}

// Correct means linked to its neighbours, wherever the tile stands, so a board solved in another
// way than the file's counts as well. The solution fields serve AutoSolve and GiveHint.
bool HOMMinigameSwapLinks::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  (void)index;
  const ItemGridCell* cell = piece && grid ? grid->FindCellOfItem(piece->item) : nullptr;
  return cell && cell->done;
}

bool HOMMinigameSwapLinks::IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) {
  (void)rotationIndex;
  return IsPieceCorrect(piece, slot);
}

// A board whose layout failed to load may have no ends, and PathTest passes such a board;
// layoutLoaded keeps it from counting as solved.
bool HOMMinigameSwapLinks::IsBoardSolved() { return layoutLoaded && grid && grid->IsComplete(); }

// Turning or moving a tile changes what its neighbours meet, so their done flags go stale together
// with its own.
void HOMMinigameSwapLinks::RecheckTile(SWAP_PIECE* piece) {
  if (!grid || !piece || !piece->item) return;
  grid->RefreshItem(piece->item);
  grid->RecheckNeighbours(piece->item);
}

void HOMMinigameSwapLinks::ApplyPieceVisual(SWAP_PIECE* piece) {
  HOMMinigamePictureSwap::ApplyPieceVisual(piece);
  // After the base call, since the openings are read from the item's Rotation. Neighbours are not
  // judged here; a real move needs RecheckTile too.
  if (grid && piece && piece->item) grid->RefreshItem(piece->item);
}

void HOMMinigameSwapLinks::SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) {
  HOMMinigamePictureSwap::SwapTwo(a, b);
  if (!grid || !a || !b || !a->item || !b->item) return;
  // The grid has to follow the exchange before either tile is judged, since each RecheckTile looks
  // at the cells around it and the two may be neighbours.
  grid->SwapCells(a->item, b->item);
  RecheckTile(a);
  RecheckTile(b);
}

void HOMMinigameSwapLinks::RotatePiece(SWAP_PIECE* piece) {
  HOMMinigamePictureSwap::RotatePiece(piece);
  RecheckTile(piece);
}

int32_t HOMMinigameSwapLinks::OnItemClick(HOMGameItem* click) {
  // With exchanges allowed, the base class handles the click. Without them there is no second tile
  // to choose, so a click turns the tile at once.
  if (!noSwap) return HOMMinigamePictureSwap::OnItemClick(click);
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kLinksInputLock)) return kNotHandled;
  // A click during the end effect just finishes the effect and does not reach the tile below.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    // The rules come before the turn: they may refuse the click or use it up themselves.
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  if (rotateSteps < 2 || !item) return kNotHandled;
  SWAP_PIECE* piece = FindPiece(item);
  if (!piece) return kNotHandled;
  if (!IsPieceMovable(piece)) return kBlocked;
  RotatePiece(piece);
  return kHandled;
}

// Returns the column and hands the row back by reference; both are -1 when the piece has no cell.
int32_t HOMMinigameSwapLinks::CellColumn(const SWAP_PIECE* piece, int32_t& row) const {
  const ItemGridCell* cell = grid && piece ? grid->FindCellOfItem(piece->item) : nullptr;
  row = cell ? cell->row : -1;
  return cell ? cell->column : -1;
}

// The piece's rotation changes at once while the animation turns the item after it. Without an
// animator the item itself is not turned, so callers follow with ApplyPieceVisual, and they must
// recheck the links as well.
bool HOMMinigameSwapLinks::TurnToSolution(LINK_PIECE* piece) {
  if (piece->rotation == piece->solutionRotation) return false;
  const float from = StepAngle() * static_cast<float>(piece->rotation);
  piece->rotation = piece->solutionRotation;
  if (itemAnim)
    itemAnim->RotateItem(piece->item, from, StepAngle() * static_cast<float>(piece->rotation),
                         piece->item->GetCenter(true), 0, nullptr);
  return true;
}

void HOMMinigameSwapLinks::AutoSolve() {
  // Cleared first and set again by any unlocked tile still out of place or wrongly turned, so it
  // stays false once a pass finds nothing left. One call is one pass; busy tiles wait for a later
  // one.
  autoSolving = false;
  if (!grid || pieces.empty()) return;
  for (size_t i = 0; i < pieces.size(); ++i) {
    LINK_PIECE* piece = AsLink(pieces[i].get());
    if (!piece->item || piece->locked) continue;
    int32_t row = 0;
    const int32_t column = CellColumn(piece, row);
    const bool inCell = column == piece->solutionColumn && row == piece->solutionRow;
    if (inCell && piece->rotation == piece->solutionRotation) continue;
    autoSolving = true;
    if (IsItemBusy(piece->item, 1)) continue;
    if (inCell) {
      TurnToSolution(piece);
      ApplyPieceVisual(piece);
      RecheckTile(piece);
      continue;
    }
    // Looks for the tile that belongs in this cell, so a swap brings that one home. With A in B's
    // cell, B in C's and C in A's, A swaps with B, which is then home, and A stands in C's cell;
    // the next swap, with C, settles both. Looking forward is enough there, because the first tile
    // of such a ring has its partner later in the list. Turns are put right once a tile is in its
    // cell.
    for (size_t s = i + 1; s < pieces.size(); ++s) {
      LINK_PIECE* other = AsLink(pieces[s].get());
      if (!other->item || other->locked) continue;
      int32_t otherRow = 0;
      const int32_t otherColumn = CellColumn(other, otherRow);
      if (otherColumn == other->solutionColumn && otherRow == other->solutionRow) continue;
      if (other->solutionColumn != column || other->solutionRow != row) continue;
      if (!IsItemBusy(other->item, 1)) SwapAndNotify(piece, other);
      break;
    }
  }
}

// Gathers the possible moves, plays one at random and returns 2, or returns 0 when there is none.
// The first tile of a move must be in solutionItems, so hints stay with the tiles walked from the
// start; its partner may be any tile.
int32_t HOMMinigameSwapLinks::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || !grid || pieces.empty()) return 0;
  struct Candidate {
    LINK_PIECE* tile;
    LINK_PIECE* partner;
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    LINK_PIECE* piece = AsLink(pieces[i].get());
    if (!piece->item || IsItemBusy(piece->item, 1) ||
        std::find(solutionItems.begin(), solutionItems.end(), piece->item) == solutionItems.end())
      continue;
    int32_t row = 0;
    const int32_t column = CellColumn(piece, row);
    if (column == piece->solutionColumn && row == piece->solutionRow) {
      if (piece->rotation != piece->solutionRotation && !piece->locked) candidates.push_back({piece, nullptr});
      continue;
    }
    for (size_t s = i + 1; s < pieces.size(); ++s) {
      LINK_PIECE* other = AsLink(pieces[s].get());
      if (!other->item) continue;
      int32_t otherRow = 0;
      const int32_t otherColumn = CellColumn(other, otherRow);
      if (other->solutionColumn != column || other->solutionRow != row) continue;
      if (otherColumn == other->solutionColumn && otherRow == other->solutionRow) continue;
      if (!IsItemBusy(other->item, 1)) candidates.push_back({piece, other});
      break;
    }
  }
  if (candidates.empty()) return 0;
  const Candidate chosen = candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
  if (chosen.partner) {
    // The partner belongs in the cell the chosen tile stands in, so turning it before the swap
    // leaves it fully solved. The chosen tile gets its right turn but may still land in a wrong
    // cell.
    TurnToSolution(chosen.tile);
    TurnToSolution(chosen.partner);
    SwapAndNotify(chosen.tile, chosen.partner);
    if (room) room->HintItems({chosen.tile->item, chosen.partner->item});
    return 2;
  }
  if (!TurnToSolution(chosen.tile) || !itemAnim) RecheckTile(chosen.tile);
  ApplyPieceVisual(chosen.tile);
  RecheckTile(chosen.tile);
  if (room) room->HintItem(chosen.tile->item, 0);
  return 2;
}

void HOMMinigameSwapLinks::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigamePictureSwap::RenderAnimOverlay(origin, value);
  HOMStateServices& state = HOMStateServices::Get();
  // The open editor draws them itself, over its own drawing.
  if (IsEditing() || !state.IsItemDebugOn(state.CurrentState())) return;
  RenderLinksOverlay();
}

void HOMMinigameSwapLinks::RenderLinksOverlay() {
  if (!grid) return;
  dd::DdMan& draw = dd::DdMan::Instance();
  constexpr uint32_t kHalfRed = 0x80FF0000u;
  for (const auto& owned : pieces) {
    const LINK_PIECE* piece = AsLink(owned.get());
    if (!piece->locked || !piece->item) continue;
    const math::Vec2 a = piece->item->Position;
    const math::Vec2 b = a + piece->item->Size;
    // The two diagonals of the item's rectangle cross out a locked tile.
    draw.AddLine2D(a, b, kHalfRed);
    draw.AddLine2D({a.x, b.y}, {b.x, a.y}, kHalfRed);
  }
  grid->DebugDraw(0.0f);
}

// ================================================================ editor

void HOMMinigameSwapLinks::ReloadRound() {
  ClearLinks();
  layoutLoaded = LoadLinks(LayoutPath());
  // No scramble follows, so the tiles stand solved, as SolutionSide needs. Opening and closing the
  // editor both come through here, and the player's moves so far are dropped.
  solutionItems = grid->SolutionSide();
}

void HOMMinigameSwapLinks::OpenEditor(bool open) {
  if (!open) {
    // Closing is a request to the editor; the pointer is left as it is here.
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  ReloadRound();
  editor = new HOMMinigameSwaplinksEditor(this);
  editor->Open();
}

void HOMMinigameSwapLinks::OnEditorClosed() { ReloadRound(); }

bool HOMMinigameSwapLinks::Save(const std::string& path) {
  // The file is not tried if its folder cannot be made; both failures end in the same message.
  if (app::MakeFolderOf(path) && SaveLinks(path)) return true;
  LOG(MSG_ERROR) << "Cannot write swaplink data " << path;
  return false;
}

bool HOMMinigameSwapLinks::Load(const std::string& path) {
  const bool loaded = LoadLinks(path);
  // LoadLinks has emptied the list through ClearLinks, so it is gathered anew for the hints.
  solutionItems = grid->SolutionSide();
  return loaded;
}

// The item is marked and hidden but not freed here, so the pointer can still be used by the
// caller. Its piece and its grid cell are left alone and must be dropped by the caller. It erases
// from madeItems, so a loop over that list has to run over a copy, as ClearLinks does.
void HOMMinigameSwapLinks::LetGo(HOMItem* item) {
  if (!item) return;
  item->SetActive(false);
  item->SetVisible(false);
  item->Deleted = true;
  madeItems.erase(std::remove(madeItems.begin(), madeItems.end(), item), madeItems.end());
  solutionItems.erase(std::remove(solutionItems.begin(), solutionItems.end(), item), solutionItems.end());
}

HOMMinigameSwapLinks::LINK_PIECE* HOMMinigameSwapLinks::TileAt(const math::Vec2& point) {
  ItemGridCell* cell = grid ? grid->CellAtPos(point) : nullptr;
  if (!cell || !cell->item) return nullptr;
  SWAP_PIECE* piece = FindPiece(cell->item);
  return piece ? AsLink(piece) : nullptr;
}

bool HOMMinigameSwapLinks::AddNodeAt(const math::Vec2& point) {
  if (!grid) return false;
  // An occupied cell is refused before anything is made. A point outside the present cells gives
  // no cell here and goes on to PlaceItem.
  if (ItemGridCell* taken = grid->CellAtPos(point); taken && taken->item) return false;
  int32_t column = 0;
  int32_t row = 0;
  grid->PosToCell(point, column, row);
  // Left of or above the grid there is no cell to grow into.
  if (column < 0 || row < 0) return false;
  LINK_PIECE* piece = CreateNode(math::Vec2(0.0f, 0.0f), grid->cellSize, 0, kBlock);
  if (!piece) return false;
  if (!grid->PlaceItem(piece->item, column, row, piece)) {
    HOMItem* item = piece->item;
    pieces.pop_back();
    LetGo(item);
    return false;
  }
  SetNodeType(piece, kBlock);
  // In the editor the place a tile is put is its solution; the solution turn stays at its default
  // of 0, matching a new tile.
  piece->solutionColumn = column;
  piece->solutionRow = row;
  RecheckTile(piece);
  return true;
}

bool HOMMinigameSwapLinks::RemoveNodeAt(const math::Vec2& point) {
  ItemGridCell* cell = grid ? grid->CellAtPos(point) : nullptr;
  if (!cell || !cell->item) return false;
  HOMItem* item = cell->item;
  const auto found = std::find_if(pieces.begin(), pieces.end(), [item](const auto& p) { return p->item == item; });
  if (found == pieces.end()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  SWAP_PIECE* piece = found->get();
  // The base class keeps plain pointers to pieces, so each that names this one is cleared before
  // the erase frees it.
  if (hover == piece) hover = nullptr;
  if (selected == piece) ForgetSelection();
  if (lastDeselected == piece) lastDeselected = nullptr;
  for (SWAP_PIECE*& slot : pointerHover)
    if (slot == piece) slot = nullptr;
  // Leaves pieces untouched, so the iterator found is still valid for the erase below.
  LetGo(item);
  pieces.erase(found);
  grid->ClearCellAt(point);
  return true;
}

bool HOMMinigameSwapLinks::CycleNodeTypeAt(const math::Vec2& point) {
  LINK_PIECE* piece = TileAt(point);
  if (!piece) return false;
  int32_t type = piece->nodeType;
  // Takes the next type that has a sprite, wrapping round: from stop (6), with no custom sprites
  // set, 7 and 8 are passed over and 9 % 9 gives line. If no other type has one, the type stays.
  for (int32_t step = 1; step < kNodeTypes; ++step) {
    const int32_t next = (piece->nodeType + step) % kNodeTypes;
    if (!spriteNames[static_cast<size_t>(next)].empty()) {
      type = next;
      break;
    }
  }
  piece->item->SetVisible(!spriteNames[static_cast<size_t>(type)].empty());
  SetNodeType(piece, type);
  RecheckTile(piece);
  return true;
}

bool HOMMinigameSwapLinks::ChangeLayerAt(const math::Vec2& point, int32_t step) {
  LINK_PIECE* piece = TileAt(point);
  if (!piece) return false;
  piece->item->SetLayer(piece->item->Layer + step, true);
  return true;
}

bool HOMMinigameSwapLinks::RotateAt(const math::Vec2& point) {
  LINK_PIECE* piece = TileAt(point);
  if (!piece) return false;
  RotatePiece(piece);
  return true;
}

bool HOMMinigameSwapLinks::ToggleLockAt(const math::Vec2& point) {
  LINK_PIECE* piece = TileAt(point);
  if (!piece) return false;
  piece->locked = !piece->locked;
  if (useLockSprite) SetNodeImage(piece->item, piece->nodeType, piece->locked);
  piece->item->SetActive(!piece->locked);
  return true;
}

bool HOMMinigameSwapLinks::SetTypeSprite(int32_t type, const std::string& name) {
  if (!grid || type < 0 || type >= kNodeTypes) return false;
  spriteNames[static_cast<size_t>(type)] = name;
  // The block sprite sets the cell size here just as in LoadLinks.
  if (type == kBlock) {
    math::Vec2 size(0.0f, 0.0f);
    if (!SpriteSize()(name, size)) return false;
    grid->SetCellSize(size);
  }
  // Tiles already on the board take the new picture, in its locked form where that applies; their
  // openings do not change.
  for (const auto& owned : pieces) {
    LINK_PIECE* piece = AsLink(owned.get());
    if (piece->nodeType == type && piece->item) SetNodeImage(piece->item, type, piece->locked);
  }
  return true;
}

}  // namespace hom
