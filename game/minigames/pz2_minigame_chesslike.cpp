/*
 * Runs a board puzzle in which pieces jump by their own lists of moves, on top of the jigsaw base
 * that handles picking and dragging. Each piece's truth is its cell; the item's position on screen
 * is worked out from that cell plus an offset measured when the pieces are placed. Placing
 * therefore comes first, then the move lists are read and the reachable cells computed, and drops,
 * solving and hints rely on all of these. A hint asks the route search at the end for a path over
 * free cells, and the tick then shows it one cell at a time without moving the piece.
 */
#include "game/minigames/pz2_minigame_chesslike.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/item_list_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace {

// The board's sides in cells, and the seconds of a hint's step, a record may
// ask for: beyond them the cells are too small to see or the hint too fast
// or too slow to follow. A side of one cell is kept: the board says it
// cannot be built and nothing moves.
constexpr int32_t kMinBoardSide = 1;
constexpr int32_t kMaxBoardSide = 32;
constexpr float kMinHintStep = 0.05f;
constexpr float kMaxHintStep = 60.0f;

// Where a piece stands: a point low on its item, under the figure's foot.
math::Vec2 ReferencePoint(const hom::HOMItem* item) {
  // The point decides which cell a tall figure is on. An item at (160, 95) of size (40, 80) gives
  // (180, 155), so its upper part may overlap the row above without counting there.
  return item->GetWorldPosition(true) + math::Vec2(item->Size.x * 0.5f, item->Size.y * 0.75f);
}

// Alpha goes in the top byte, rounded to nearest: 0.5 gives 128, so the colour is 0x80FFFFFF. The
// clamp keeps a progress slightly outside 0 to 1 from spilling over the byte.
uint32_t WhiteWithAlpha(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

// "move[1,2]" into its two numbers; false (logged) for anything else.
bool ReadPair(const std::string& token, const std::string& inner, PZ2MinigameChesslike::Cell& out) {
  std::vector<std::string> values;
  util::Tokenize(values, inner, ",;:");
  if (values.size() != 2) {
    LOG(MSG_BADDATA) << "Invalid parameter: " << token;
    return false;
  }
  out = {util::ReadInt(values[0]), util::ReadInt(values[1])};
  return true;
}

}  // namespace

PZ2MinigameChesslike::PZ2MinigameChesslike(hom::HOMRoom* owner)
    : HOMMinigameJigsaw(owner), gridImage(std::make_unique<ui::UISprite>()), hintStep(1.0f, 1.0f) {}

PZ2MinigameChesslike::~PZ2MinigameChesslike() = default;

// Turning a move swaps its two numbers. For equal or opposite numbers the swap yields cells
// already listed, so [2,2] gives four and [1,2] gives eight. A straight move such as [1,0] still
// gives eight entries with repeats, which callers must tolerate.
std::vector<PZ2MinigameChesslike::Cell> PZ2MinigameChesslike::MirrorImages(const Cell& move) {
  const auto [dx, dy] = move;
  std::vector<Cell> cells = {{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
  if (dx != dy && dx + dy != 0) {
    const std::vector<Cell> turned = {{dy, dx}, {-dy, dx}, {dy, -dx}, {-dy, -dx}};
    cells.insert(cells.end(), turned.begin(), turned.end());
  }
  return cells;
}

// ---- options and building

void PZ2MinigameChesslike::ReadOptions() {
  HOMMinigameJigsaw::ReadOptions();
  const std::string image = GetParamString("GridImage", "cursor");
  // Released before the name is tested, so an image from an earlier read does not linger when the
  // new record names none.
  gridImage->Release();
  if (!image.empty()) gridImage->Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
  width = GetParamInt("Width", 8, kMinBoardSide, kMaxBoardSide);
  height = GetParamInt("Height", 8, kMinBoardSide, kMaxBoardSide);
  float seconds = GetParamFloat("HintTime", 1.0f, kMinHintStep, kMaxHintStep);
  if (seconds <= 0.0f) seconds = 1.0f;
  hintStep.Start(seconds);
  // Set after the base has read its options, so these values win over whatever it left there.
  // Pieces here snap to cells by DropPiece's own rule, not by the jigsaw's rotation, scattering or
  // return settings.
  rotateAngles = 0;
  darkenIncorrect = false;
  initialPlacementEnabled = false;
  constrainDragReturn = false;
  enableDragReturn = false;
  dragTopmost = true;
}

// True means the entry was taken as a board. The first one wins; a later one is logged and still
// answered with true.
bool PZ2MinigameChesslike::IsItemSkipped(hom::HOMItem* item, const hom::ItemListEntry* entry) {
  if (!entry || !util::EqualsNoCase(util::Trim(entry->appData), "board")) return false;
  if (board) {
    LOG(MSG_BADDATA) << entry->item << ": Another board already exists: " << board->Name << " !!";
    return true;
  }
  board = item;
  // A board 400 wide with 8 columns gets cells 50 wide. With a side of one the cell size stays
  // zero, which makes CellAt refuse every point, so no piece is ever given a cell.
  if (width > 1 && height > 1)
    cellSize = math::Vec2(board->Size.x / static_cast<float>(width), board->Size.y / static_cast<float>(height));
  else LOG(MSG_BADDATA) << "Unable to initialize game board, invalid grid size!!";
  return true;
}

void PZ2MinigameChesslike::ReadCustomData() {
  // Cleared before the base reads, because IsItemSkipped treats any board already set as the first
  // one and would reject the real entry as a duplicate.
  board = nullptr;
  cellSize = math::Vec2(0.0f, 0.0f);
  HOMMinigameJigsaw::ReadCustomData();
}

// Called from RefreshPieces on its initial pass only, so moves and destinations survive a Reset.
void PZ2MinigameChesslike::ReadAppData(CHESS_PIECE* piece) {
  piece->moves.clear();
  piece->destinations.clear();
  if (!piece->entry) return;
  std::vector<std::string> tokens;
  // The bracket pairs keep a group whole: "move[1,2],dest[4,4]" splits at the middle comma only,
  // and ReadPair later splits the inner numbers.
  util::Tokenize(tokens, piece->entry->appData, ",;|", true, "[]{}()");
  for (const std::string& token : tokens) {
    std::string name;
    std::string inner;
    util::SplitBracket(token, name, inner, '[', ']');
    name = util::Trim(name);
    Cell pair;
    if (util::EqualsNoCase(name, "move")) {
      if (ReadPair(token, inner, pair)) piece->moves.push_back(pair);
    } else if (util::EqualsNoCase(name, "dest")) {
      if (ReadPair(token, inner, pair)) piece->destinations.push_back(pair);
    } else if (util::EqualsNoCase(name, "blocker")) {
      piece->blocker = true;
    }
  }
  if (!piece->blocker) {
    if (piece->moves.empty()) LOG(MSG_BADDATA) << piece->entry->item << ": has no moves!!";
    if (piece->destinations.empty()) LOG(MSG_BADDATA) << piece->entry->item << ": has no correct moves!!";
  } else {
    // A decoy is never judged correct and gets no hints, so a blocker needs neither moves nor
    // destinations.
    piece->decoy = true;
  }
}

// ---- cells

math::Vec2 PZ2MinigameChesslike::CellPosition(int32_t x, int32_t y) const {
  const math::Vec2 origin = board ? board->GetWorldPosition(true) : math::Vec2(0.0f, 0.0f);
  return origin + math::Vec2(static_cast<float>(x) * cellSize.x, static_cast<float>(y) * cellSize.y);
}

// Inverse of CellPosition. With the board at (100, 100) and cells of 50, the point (180, 155)
// gives 1.6 and 1.1, hence cell (1, 1).
bool PZ2MinigameChesslike::CellAt(const math::Vec2& point, Cell& cell) const {
  if (!board || cellSize.x <= 0.0f || cellSize.y <= 0.0f) return false;
  const math::Vec2 origin = board->GetWorldPosition(true);
  const math::Vec2 end = origin + board->Size;
  // Must come before the division: the cast truncates toward zero, so a point just left of the
  // board would otherwise land in column 0.
  if (point.x < origin.x || point.y < origin.y || point.x > end.x || point.y > end.y) return false;
  cell = {static_cast<int32_t>((point.x - origin.x) / cellSize.x),
          static_cast<int32_t>((point.y - origin.y) / cellSize.y)};
  // The far edges belong to the last row and column.
  cell.first = std::min(cell.first, width - 1);
  // On a board of 8 cells a point exactly on the far edge divides to 8, which is no valid index,
  // and becomes 7.
  cell.second = std::min(cell.second, height - 1);
  return true;
}

bool PZ2MinigameChesslike::CellOf(const CHESS_PIECE* piece, Cell& cell) const {
  return piece && piece->item && CellAt(ReferencePoint(piece->item), cell);
}

bool PZ2MinigameChesslike::IsOccupied(const CHESS_PIECE* piece, int32_t x, int32_t y) const {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CHESS_PIECE* other = Piece(i);
    // The piece itself is left out, so its own cell counts as free to it. Pieces off the board
    // hold -1 and never match a board cell.
    if (other != piece && other->cellX == x && other->cellY == y) return true;
  }
  return false;
}

// Must be called again whenever the piece's cell changes. Occupied cells stay in the list, since
// other pieces move without updating it; users test IsOccupied at the moment they need it.
void PZ2MinigameChesslike::ComputeReachable(CHESS_PIECE* piece) const {
  piece->reachable.clear();
  for (const Cell& move : piece->moves)
    for (const Cell& d : MirrorImages(move)) {
      const Cell at{piece->cellX + d.first, piece->cellY + d.second};
      if (!OnBoard(at.first, at.second)) continue;
      // Straight moves and overlapping entries in the move list produce the same cell more than
      // once; repeats would be drawn twice.
      if (std::find(piece->reachable.begin(), piece->reachable.end(), at) == piece->reachable.end())
        piece->reachable.push_back(at);
    }
}

// Checks neither the piece's moves nor whether the cell is free; the caller must do so.
void PZ2MinigameChesslike::MoveTo(CHESS_PIECE* piece, int32_t x, int32_t y) {
  piece->cellX = x;
  piece->cellY = y;
  ComputeReachable(piece);
  if (piece->item) piece->item->SetPosition(CellPosition(x, y) + piece->offset, true);
}

PZ2MinigameChesslike::CHESS_PIECE* PZ2MinigameChesslike::FindChessPiece(const std::string& itemName) const {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (Piece(i)->item && Piece(i)->item->Name == itemName) return Piece(i);
  return nullptr;
}

PZ2MinigameChesslike::CHESS_PIECE* PZ2MinigameChesslike::HeldPiece() const {
  // The cast holds because NewPiece makes every piece a CHESS_PIECE; the base stores them by their
  // base type.
  return static_cast<CHESS_PIECE*>(pointers[0].held);
}

// ---- placing and layers

void PZ2MinigameChesslike::PlacePieces() {
  if (!board || width <= 1 || height <= 1) return;
  board->SetPosition(board->GetWorldPosition(true), true);
  for (size_t i = 0; i < pieces.size(); ++i) {
    CHESS_PIECE* piece = Piece(i);
    if (!piece->item) continue;
    piece->item->SetPosition(piece->item->GetWorldPosition(true), true);
    piece->item->SetActive(!piece->blocker);
    piece->offset = math::Vec2(0.0f, 0.0f);
    piece->placed = false;
    // Stays -1 for a piece standing off the board, which CanPickPiece then refuses and FindRoute
    // cannot start from.
    piece->cellX = piece->cellY = -1;
    Cell cell;
    if (!CellOf(piece, cell)) continue;
    piece->cellX = cell.first;
    piece->cellY = cell.second;
    // Keeps the figure's placement within its cell. An item at (160, 95) on the cell whose corner
    // is (150, 150) gets the offset (10, -55); moved to the corner (200, 250) it stands at (210,
    // 195).
    piece->offset = piece->item->GetWorldPosition(true) - CellPosition(cell.first, cell.second);
  }
}

void PZ2MinigameChesslike::Start() {
  hintRoute.clear();
  // Done before the base starts, because the stacking order and the reachable cells both depend on
  // the cells found here.
  PlacePieces();
  HOMMinigameJigsaw::Start();
}

// Smaller layer numbers lie in front. Pieces are sorted by row, then column, so one lower on the
// board covers those behind it. With the board on layer 50 and three pieces, dragLayer is 49, the
// pieces get 48, 47 and 46, and restingLayer is 46, so a held piece goes to 45.
void PZ2MinigameChesslike::RefreshPieces(bool initial) {
  if (!board) return;
  if (initial) {
    board->SetLayer(board->Layer, false);
    dragLayer = board->Layer - 1;
  }
  std::vector<CHESS_PIECE*> order;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (Piece(i)->item) order.push_back(Piece(i));
  // The stable sort keeps pieces with equal cells, such as several off the board, in list order,
  // so their layers do not swap between calls.
  std::stable_sort(order.begin(), order.end(), [](const CHESS_PIECE* a, const CHESS_PIECE* b) {
    return a->cellY != b->cellY ? a->cellY < b->cellY : a->cellX < b->cellX;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    order[i]->layer = dragLayer - static_cast<int32_t>(i) - 1;
    order[i]->item->SetLayer(order[i]->layer, false);
  }
  if (initial) {
    for (CHESS_PIECE* piece : order) {
      ReadAppData(piece);
      ComputeReachable(piece);
      // Known only now: a blocker takes no clicks from its first frame.
      if (piece->blocker) piece->item->SetActive(false);
    }
    if (!order.empty()) restingLayer = order.back()->layer;
  }
  SortRoomItems();
}

void PZ2MinigameChesslike::SetPieceLayer(JIGSAW_PIECE* piece, int32_t kind) {
  if (!piece || !piece->item) return;
  // A held piece goes over every piece; put down it keeps its row's layer.
  piece->item->SetLayer(kind == kHeld ? restingLayer - 1 : piece->layer, false);
}

// ---- play

bool PZ2MinigameChesslike::CanPickPiece(JIGSAW_PIECE* base) {
  auto* piece = static_cast<CHESS_PIECE*>(base);
  // A piece without a cell has no place to return to after a refused drop, so it may not be picked
  // up.
  return piece && piece->item && HOMMinigameJigsaw::CanPickPiece(piece) && !piece->blocker && piece->cellX >= 0 &&
         piece->cellY >= 0 && !piece->moves.empty();
}

// Judged by the stored cell, not the item's position, so a piece being dragged still counts as
// standing where it was picked up.
bool PZ2MinigameChesslike::IsPieceCorrect(JIGSAW_PIECE* base) {
  auto* piece = static_cast<CHESS_PIECE*>(base);
  if (!piece || piece->decoy || piece->blocker) return false;
  return std::find(piece->destinations.begin(), piece->destinations.end(), Cell{piece->cellX, piece->cellY}) !=
         piece->destinations.end();
}

void PZ2MinigameChesslike::DropPiece(JIGSAW_PIECE* base, int32_t pointer) {
  auto* piece = static_cast<CHESS_PIECE*>(base);
  if (piece && piece->item) {
    Cell cell;
    // The target must be on the board, free, and one move from the old cell. Cells jumped over are
    // not tested, so pieces may leap across others.
    if (CellOf(piece, cell) && !IsOccupied(piece, cell.first, cell.second) &&
        std::find(piece->reachable.begin(), piece->reachable.end(), cell) != piece->reachable.end()) {
      piece->cellX = cell.first;
      piece->cellY = cell.second;
      ComputeReachable(piece);
    }
    // Runs for a refused drop too: the cell is then unchanged, and the item goes back to where it
    // was picked up.
    piece->item->SetPosition(CellPosition(piece->cellX, piece->cellY) + piece->offset, true);
  }
  // The cell is settled before the base handles the release, so any check it makes through
  // IsPieceCorrect sees the new cell. The restacking follows because the row may have changed.
  HOMMinigameJigsaw::DropPiece(piece, pointer);
  RefreshPieces(false);
}

void PZ2MinigameChesslike::Solve() {
  // While the end effect runs, a call just finishes that effect and leaves the pieces alone.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  hintRoute.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    CHESS_PIECE* piece = Piece(i);
    if (piece->blocker || piece->placed) continue;
    piece->placed = true;
    for (const Cell& cell : piece->destinations)
      if (!IsOccupied(piece, cell.first, cell.second)) MoveTo(piece, cell.first, cell.second);
  }
  RefreshPieces(false);
}

void PZ2MinigameChesslike::Reset(bool flag) {
  hintRoute.clear();
  HOMMinigameJigsaw::Reset(flag);
  // The positions are back where the pieces were built: their cells too.
  PlacePieces();
  // PlacePieces set the cells anew, and the old reachable lists still belong to the cells before
  // the reset.
  for (size_t i = 0; i < pieces.size(); ++i) ComputeReachable(Piece(i));
  RefreshPieces(false);
}

// ---- hints

int32_t PZ2MinigameChesslike::GiveHint(int32_t kind) {
  (void)kind;
  // Returns 3 while a route is still being shown, 2 when a new one starts and 0 when there is none
  // to give.
  if (!hintRoute.empty()) return 3;
  if (IsEndEffectRunning(false)) return 0;
  std::vector<CHESS_PIECE*> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    CHESS_PIECE* piece = Piece(i);
    if (piece->item && !piece->decoy && !piece->blocker && !IsPieceCorrect(piece) && !piece->reachable.empty() &&
        !piece->destinations.empty())
      candidates.push_back(piece);
  }
  PZ2ChesslikePather pather(this);
  while (!candidates.empty()) {
    // Pieces are tried in random order, and one with no route to any free destination is dropped
    // from the list, so the loop ends after at most one try per candidate.
    const size_t pick = static_cast<size_t>(num::CRandom::Next()) % candidates.size();
    CHESS_PIECE* piece = candidates[pick];
    // Destinations are tried in their listed order; the first with a route wins, even if a later
    // one is nearer.
    for (const Cell& cell : piece->destinations) {
      if (IsOccupied(piece, cell.first, cell.second)) continue;
      hintRoute.clear();
      if (!pather.FindRoute(piece, cell.first, cell.second, hintRoute)) continue;
      if (room) {
        room->HintAt(CellPosition(hintRoute.front().first, hintRoute.front().second), cellSize, 0);
        room->HintItem(piece->item, 0);
      }
      // The first cell is where the piece stands and has just been pointed out. A found route has
      // at least two cells, so one is left for Tick to show.
      hintRoute.erase(hintRoute.begin());
      hintStep.Restart();
      return 2;
    }
    hintRoute.clear();
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return 0;
}

// With three cells left and a step of one second, each cell shows for a second and the route is
// empty after the third, which also ends the busy state.
void PZ2MinigameChesslike::Tick(float dt) {
  if (!hintRoute.empty()) {
    hintStep.Tick(dt);
    if (hintStep.IsExpired()) {
      hintStep.Restart();
      hintRoute.erase(hintRoute.begin());
      if (room && !hintRoute.empty())
        room->HintAt(CellPosition(hintRoute.front().first, hintRoute.front().second), cellSize, 0);
    }
  }
  HOMMinigameJigsaw::Tick(dt);
}

bool PZ2MinigameChesslike::IsBusy() { return !hintRoute.empty() || HOMMinigameJigsaw::IsBusy(); }

// ---- drawing

void PZ2MinigameChesslike::RenderMain(const math::Vec2& origin, float value) {
  if (gridImage->HasImage()) {
    auto draw = [&](const Cell& cell, uint32_t colour) {
      gridImage->SetRect((CellPosition(cell.first, cell.second) - origin) * value, cellSize * value, 0.0f, colour);
      gridImage->Draw();
    };
    if (!hintRoute.empty()) {
      // The current hint cell starts opaque and fades out over its step. A running hint takes the
      // place of the held piece's cells.
      draw(hintRoute.front(), WhiteWithAlpha(1.0f - hintStep.GetProgress()));
    } else if (CHESS_PIECE* held = HeldPiece()) {
      for (const Cell& cell : held->reachable)
        if (!IsOccupied(held, cell.first, cell.second)) draw(cell, 0xFFFFFFFFu);
    }
  }
  HOMMinigameJigsaw::RenderMain(origin, value);
}

void PZ2MinigameChesslike::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameJigsaw::RenderAnimOverlay(origin, value);
  // The cells' outlines are the developers' view, never a player's.
  hom::HOMStateServices& state = hom::HOMStateServices::Get();
  if (!board || !state.IsItemDebugOn(state.CurrentState())) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  auto box = [&](const Cell& cell, uint32_t colour) {
    const math::Vec2 at = (CellPosition(cell.first, cell.second) - origin) * value;
    dd.AddBox2D(at, at + cellSize * value, colour);
  };
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) box({x, y}, 0x800000FFu);
  CHESS_PIECE* held = HeldPiece();
  if (!held || !held->item) return;
  // Occupied cells are outlined here as well, unlike in RenderMain, so the full set of moves can
  // be checked.
  for (const Cell& cell : held->reachable) box(cell, 0xC800FF00u);
  for (const Cell& cell : held->destinations)
    dd.AddCircle2D((CellPosition(cell.first, cell.second) + cellSize * 0.5f - origin) * value,
                   0.33f * cellSize.x * value, 0xC8FF0000u);
  Cell under;
  if (CellOf(held, under)) box(under, 0xFFFFFF00u);
}

// ---- the route search

PZ2ChesslikePather::PZ2ChesslikePather(PZ2MinigameChesslike* minigame) : minigame_(minigame) {
  if (!minigame || minigame->width <= 0 || minigame->height <= 0) return;
  width_ = minigame->width;
  height_ = minigame->height;
  // The search uses the addresses of these cells as its states, so the vector must not grow or be
  // reordered once filled. It is filled row by row to match the index in Node.
  nodes_.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) nodes_.emplace_back(x, y);
}

platform::path::State PZ2ChesslikePather::Node(int32_t x, int32_t y) {
  if (nodes_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  // On a board 8 wide, cell (3, 2) is index 19. The bounds test above is needed because column 8
  // of one row would otherwise read as column 0 of the next.
  return &nodes_[static_cast<size_t>(x + y * width_)];
}

// Every move costs 1 and a cell other than the target is at least one move away, so the guess
// never exceeds the true remaining cost there. Being constant, it does not favour any direction.
float PZ2ChesslikePather::EstimateCost(platform::path::State from, platform::path::State to) {
  (void)from;
  (void)to;
  return 1.0f;
}

void PZ2ChesslikePather::ListAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& adjacent) {
  if (!moving_ || moving_->moves.empty() || !state) return;
  const auto* cell = static_cast<const PZ2MinigameChesslike::Cell*>(state);
  for (const PZ2MinigameChesslike::Cell& move : moving_->moves)
    for (const PZ2MinigameChesslike::Cell& d : PZ2MinigameChesslike::MirrorImages(move)) {
      const int32_t x = cell->first + d.first;
      const int32_t y = cell->second + d.second;
      platform::path::State next = Node(x, y);
      // The other pieces are taken as standing still, so a route is valid only for the board as it
      // is now.
      if (!next || minigame_->IsOccupied(moving_, x, y)) continue;
      adjacent.push_back({next, 1.0f});
    }
}

bool PZ2ChesslikePather::FindRoute(PZ2MinigameChesslike::CHESS_PIECE* piece, int32_t x, int32_t y,
                                   std::vector<PZ2MinigameChesslike::Cell>& route) {
  // A piece already on the target has no route, which keeps every returned route at two cells or
  // more.
  if (!piece || nodes_.empty() || (piece->cellX == x && piece->cellY == y)) return false;
  platform::path::State start = Node(piece->cellX, piece->cellY);
  platform::path::State end = Node(x, y);
  if (!start || !end) return false;
  // ListAdjacent takes the moves from this piece and lists nothing without it, so it is set just
  // for the duration of the search.
  moving_ = piece;
  std::unique_ptr<platform::path::PathSolver> solver =
      platform::path::CreateAStarSolver(*this, static_cast<size_t>(width_) * static_cast<size_t>(height_));
  std::vector<platform::path::State> path;
  float cost = 0.0f;
  const platform::path::SolveResult result = solver->Solve(start, end, path, cost);
  moving_ = nullptr;
  // The path must truly run from start to end. The output is filled only after this test, so a
  // failed search adds nothing to it.
  if (result == platform::path::SolveResult::kNoSolution || path.size() < 2 || path.front() != start ||
      path.back() != end)
    return false;
  for (platform::path::State state : path) route.push_back(*static_cast<const PZ2MinigameChesslike::Cell*>(state));
  return true;
}
