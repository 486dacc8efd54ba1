/*
 * Deals domino tiles onto the layout's free waypoints and lets them be chained by matching
 * numbers, on top of the jigsaw's piece handling. Entries passed to OnMissingItem become templates
 * that DealTiles turns into items, pieces and tiles, while non-decoy pieces become the fixed
 * design tiles laid first. A tile lives in one of three owning lists: designTiles, tray or board.
 * Selecting a board tile moves it back to the tray; dropping a tray tile that the jigsaw marks
 * placed moves it to the board, links it to a neighbour and computes where further tiles may lie.
 */
#include "hom/minigame/tabletop/hom_minigame_dominoes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// A waypoint counts as taken while a layered item record is paired with it. DropPiece removes that
// pairing to free the place for DealTiles.
bool OnLayoutWaypoint(const HOMLayout* layout, const WaypointInfo* waypoint) {
  if (!layout || !waypoint) return false;
  for (const HOMLayout::LayeredItem& pair : layout->GetLayeredItemRecords())
    if (pair.waypoint == waypoint) return true;
  return false;
}

}  // namespace

HOMMinigameDominoesBase::HOMMinigameDominoesBase(HOMRoom* owner) : HOMMinigameJigsaw(owner) {}

HOMMinigameDominoesBase::~HOMMinigameDominoesBase() { DeleteTiles(); }

// Neighbour pointers and the tiles' piece pointers own nothing, so deleting the three lists frees
// each tile once, as long as every move between lists erases the tile from the old one.
void HOMMinigameDominoesBase::DeleteTiles() {
  for (TILE* tile : tray) delete tile;
  for (TILE* tile : board) delete tile;
  for (TILE* tile : designTiles) delete tile;
  tray.clear();
  board.clear();
  designTiles.clear();
}

void HOMMinigameDominoesBase::ReadOptions() {
  // The jigsaw reads its options first, so the fixed settings below win over whatever it read.
  HOMMinigameJigsaw::ReadOptions();
  const std::string image = GetParamString("HintImage", "");
  if (!image.empty()) hintImage.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  rotateAngles = RotatesTiles() ? 4 : 0;
  darkenIncorrect = false;
  enableDragReturn = false;
  constrainDragReturn = false;
  alwaysReshuffle = true;
}

void HOMMinigameDominoesBase::Start() {
  // Every start lays the design and deals the tray anew.
  fresh = true;
  HOMMinigameJigsaw::Start();
}

void HOMMinigameDominoesBase::Stop() {
  HOMMinigameJigsaw::Stop();
  DeleteTiles();
}

void HOMMinigameDominoesBase::Shuffle() {
  LayDesignTiles();
  DealTiles();
}

void HOMMinigameDominoesBase::OnMissingItem(const ItemListEntry* entry) {
  if (!entry) return;
  TEMPLATE made;
  made.entry = entry;
  // A count of -1 never runs out, 0 is used up, and a positive count is the number of copies left
  // to deal. Without "Count" a tray that refills gets an endless supply and any other a single
  // copy.
  made.count = entry->params.GetInt("Count", RefillsTray() ? -1 : 1);
  templates.push_back(made);
  outOfTemplates = false;
}

void HOMMinigameDominoesBase::IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) {
  HOMMinigameJigsaw::IsDecoy(piece, tag, value);
  if (piece->decoy) return;
  TILE* tile = NewTile(piece, piece->entry);
  // The numbers come from the tag when there is no value and no customCorrectSprite; otherwise
  // from the value, which may be empty and then gives 0 and 0.
  ReadTileValues(value.empty() && !customCorrectSprite ? tag : value, tile);
  designTiles.push_back(tile);
}

bool HOMMinigameDominoesBase::CheckFinished() {
  if (!IsRoundDone()) return false;
  return HOMMinigameJigsaw::CheckFinished();
}

void HOMMinigameDominoesBase::Solve() {
  // Marks the pieces placed without moving them or touching the tile lists.
  for (const auto& piece : pieces)
    if (!piece->decoy) piece->placed = true;
}

int32_t HOMMinigameDominoesBase::GiveHint(int32_t kind) {
  (void)kind;
  return 0;
}

void HOMMinigameDominoesBase::GetSnapTolerance(float& x, float& y) {
  if (sizesUnknown) {
    HOMMinigameJigsaw::GetSnapTolerance(x, y);
    return;
  }
  // Half the short side both ways.
  x = standingSize.x * 0.5f;
  // Both are the same short side in pixels, once as a fraction of the screen's width and once of
  // its height.
  y = flatSize.y * 0.5f;
}

int32_t HOMMinigameDominoesBase::CountNeighbours(const TILE* tile) const {
  int32_t n = 0;
  for (const TILE* other : tile->neighbours)
    if (other) ++n;
  return n;
}

// A piece without a tile is left to the rules alone. A tray tile has no neighbours, because
// DetachTile clears them, so it passes the count below.
bool HOMMinigameDominoesBase::CanPickPiece(JIGSAW_PIECE* piece) {
  if (!piece) return false;
  if (rules && !rules->AllowItemClick(piece->item)) return false;
  const TILE* tile = FindTileByPiece(piece);
  if (!tile) return true;
  // Only the ends of a chain can be taken back.
  return !tile->fixed && CountNeighbours(tile) <= 1;
}

bool HOMMinigameDominoesBase::IsPieceHintable(JIGSAW_PIECE* piece) {
  const TILE* tile = FindTileByPiece(piece);
  return !(tile && tile->fixed) && HOMMinigameJigsaw::IsPieceHintable(piece);
}

void HOMMinigameDominoesBase::OnItemSelected(HOMItem* item) {
  HOMMinigameJigsaw::OnItemSelected(item);
  bool inTray = false;
  TILE* tile = FindTileByItem(item, &inTray);
  if (!tile) return;
  if (inTray) {
    if (ReturnsOthersOnPick()) {
      const std::vector<TILE*> others = tray;
      for (TILE* other : others)
        if (other != tile) ReturnToWaypoint(other);
    }
    return;
  }
  // Back in the tray, the tile is tested against the board's numbers again: IsPieceCorrect accepts
  // a board tile at once, and DropPiece ignores one.
  DetachTileOf(tile);
}

void HOMMinigameDominoesBase::RotatePiece(JIGSAW_PIECE* piece, const math::Vec2& pivot, int32_t direction) {
  HOMMinigameJigsaw::RotatePiece(piece, pivot, direction);
  TILE* tile = FindTileByPiece(piece);
  // The links and attach points belong to the old orientation, so a turned tile leaves the board.
  if (tile && IsOnBoard(tile)) DetachTileOf(tile);
}

// Acts only when the jigsaw has marked the piece placed and its tile is still in the tray. A tile
// that was on the board before has no waypoint left, so laying it again frees no place and deals
// nothing.
void HOMMinigameDominoesBase::DropPiece(JIGSAW_PIECE* piece, int32_t pointer) {
  HOMMinigameJigsaw::DropPiece(piece, pointer);
  if (!piece || !piece->placed) return;
  bool inTray = false;
  size_t index = 0;
  TILE* tile = FindTileByPiece(piece, &inTray, &index);
  if (!tile || !inTray) return;
  tray.erase(tray.begin() + static_cast<std::ptrdiff_t>(index));
  const bool freed = tile->waypoint != nullptr;
  if (freed) {
    // Only the pairing goes: the item stays in the room, now on the board.
    if (layout && tile->piece->item) layout->RemoveLayeredItemOf(tile->piece->item);
    // The place must be free before DealTiles runs, since dealing skips waypoints that still have
    // an item.
    tile->waypoint = nullptr;
  }
  AttachTile(tile);
  if (freed && RefillsTray()) DealTiles();
}

// ---- tiles

HOMMinigameDominoesBase::TILE* HOMMinigameDominoesBase::NewTile(JIGSAW_PIECE* piece, const ItemListEntry* entry) {
  (void)entry;
  auto* tile = new TILE();
  tile->piece = piece;
  HOMItem* item = piece ? piece->item : nullptr;
  if (item) {
    // The first tile with an item sets both sizes for the whole game; later ones are only compared
    // with them, and a difference is logged, not refused.
    if (sizesUnknown) MeasureTiles(item);
    else CheckTileSize(item);
    tile->standing = item->Size.y > item->Size.x;
  }
  return tile;
}

// Derives the size of the other orientation from one item. At 1920 by 1080 the ratio is 0.5625: a
// lying tile of 0.1 by 0.08 (192 by 86.4 pixels) gives a standing size of 0.045 by about 0.178,
// which is 86.4 by 192 pixels.
void HOMMinigameDominoesBase::MeasureTiles(const HOMItem* item) {
  if (!item) return;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float ratio = static_cast<float>(screen.height) / static_cast<float>(std::max(1u, screen.width));
  const float w = item->Size.x;
  const float h = item->Size.y;
  // Sizes are screen fractions: a turn swaps the pixel sizes.
  if (h < w) {
    flatSize = math::Vec2(w, h);
    standingSize = math::Vec2(h * ratio, w / ratio);
  } else {
    standingSize = math::Vec2(w, h);
    flatSize = math::Vec2(h * ratio, w / ratio);
  }
  sizesUnknown = false;
}

void HOMMinigameDominoesBase::CheckTileSize(const HOMItem* item) {
  if (!item) return;
  const math::Vec2 expected = item->Size.y >= item->Size.x ? standingSize : flatSize;
  if (std::fabs(expected.x - item->Size.x) > 0.00001f || std::fabs(expected.y - item->Size.y) > 0.00001f)
    LOG(MSG_BADDATA) << "Warning!! Dominoes tile '" << item->Name << "' inconsistent size!!";
}

// Splits "3|5" into first 3 and second 5. The added bar flushes the last number, empty parts are
// dropped, and a missing number reads as 0, so "3" gives 3 and 0.
void HOMMinigameDominoesBase::ReadTileValues(const std::string& text, TILE* tile) {
  if (!tile) return;
  std::vector<std::string> tokens;
  std::string token;
  for (char c : text + "|") {
    if (c != '|') {
      token += c;
      continue;
    }
    if (!token.empty()) tokens.push_back(token);
    token.clear();
  }
  tile->first = tokens.size() > 0 ? std::atoi(tokens[0].c_str()) : 0;
  tile->second = tokens.size() > 1 ? std::atoi(tokens[1].c_str()) : 0;
}

// Even means the tile stands as seen on screen, odd that it lies. An item drawn lying starts one
// step on, so its rotation 3 gives 4 % 4 = 0, standing. Adding 4 before the second remainder keeps
// negative rotations in 0 to 3: -1 becomes 3.
int32_t HOMMinigameDominoesBase::Orientation(const TILE* tile) const {
  if (!tile || !tile->piece) return 0;
  const int32_t rotation = tile->piece->rotation;
  const int32_t o = tile->standing ? rotation : rotation + 1;
  return ((o % 4) + 4) % 4;
}

// Sides run 0 top, 1 left, 2 bottom, 3 right. For a tile 3|5 at orientation 0 the top shows 3 and
// the bottom 5; at orientation 2 they change places, and at 1 the left shows 3. Its long sides
// give -1, while a 4|4 shows 4 on all four.
int32_t HOMMinigameDominoesBase::EndValue(const TILE* tile, int32_t orientation, int32_t side) {
  if (!tile) return -1;
  const int32_t both = tile->first == tile->second ? tile->first : -1;
  // The long sides show a number only on a double.
  const bool standing = orientation % 2 == 0;
  if (standing ? (side == 1 || side == 3) : (side == 0 || side == 2)) return both;
  const bool leading = side == 0 || side == 1;
  const bool turned = orientation >= 2;
  return leading != turned ? tile->first : tile->second;
}

bool HOMMinigameDominoesBase::TilesMatch(TILE* tile, TILE* boardTile, int32_t side) {
  if (!tile || !boardTile || !tile->piece || !tile->piece->item || side < 0 || side > 3) return false;
  const int32_t b = EndValue(boardTile, Orientation(boardTile), side);
  const int32_t a = EndValue(tile, Orientation(tile), Opposite(side));
  // The test for b keeps two blank long sides, -1 and -1, from counting as a match.
  return b >= 0 && b == a;
}

bool HOMMinigameDominoesBase::IsOnBoard(const TILE* tile) const {
  return std::find(board.begin(), board.end(), tile) != board.end();
}

// Looks in the tray, then on the board, but not among design tiles still to be laid. The outputs
// are written only on success, so callers must preset them.
HOMMinigameDominoesBase::TILE* HOMMinigameDominoesBase::FindTileByPiece(const JIGSAW_PIECE* piece, bool* inTray,
                                                                        size_t* index) const {
  if (!piece) return nullptr;
  for (size_t i = 0; i < tray.size(); ++i)
    if (tray[i]->piece == piece) {
      if (inTray) *inTray = true;
      if (index) *index = i;
      return tray[i];
    }
  for (size_t i = 0; i < board.size(); ++i)
    if (board[i]->piece == piece) {
      if (inTray) *inTray = false;
      if (index) *index = i;
      return board[i];
    }
  return nullptr;
}

HOMMinigameDominoesBase::TILE* HOMMinigameDominoesBase::FindTileByItem(const HOMItem* item, bool* inTray,
                                                                       size_t* index) const {
  if (!item) return nullptr;
  return FindTileByPiece(FindPiece(item), inTray, index);
}

// ---- dealing

void HOMMinigameDominoesBase::LayDesignTiles() {
  // Each pass takes one tile off the list.
  while (!designTiles.empty()) {
    TILE* tile = designTiles.front();
    designTiles.erase(designTiles.begin());
    // Fixed tiles cannot be picked or hinted, and Reset leaves them on the board.
    tile->fixed = true;
    AttachTile(tile);
  }
}

// Draws evenly among the templates still open, whatever their counts. With counts 0, 2 and -1 it
// picks the second or third; a consumed second drops to 1, the third stays endless. Taking the
// last copy leaves outOfTemplates false until the next call finds nothing.
int32_t HOMMinigameDominoesBase::PickTemplate(bool consume) {
  std::vector<size_t> open;
  for (size_t i = 0; i < templates.size(); ++i)
    if (templates[i].count != 0) open.push_back(i);
  outOfTemplates = open.empty();
  if (open.empty()) return -1;
  const auto pick = num::Random::Global().RangeInt(0, static_cast<int32_t>(open.size()) - 1);
  const size_t chosen = open[static_cast<size_t>(pick)];
  if (consume && templates[chosen].count > 0) --templates[chosen].count;
  return static_cast<int32_t>(chosen);
}

HOMItem* HOMMinigameDominoesBase::MakeTrayItem(const ItemListEntry* entry, WaypointInfo* waypoint) {
  if (!layout || !entry) return nullptr;
  // The picture is the entry's "Image", else the sprite named as its item.
  const std::string image = entry->params.GetString("Image", entry->item);
  return layout->AddLayeredItem(entry->item, image, waypoint);
}

void HOMMinigameDominoesBase::DealTiles() {
  if (!layout) {
    LOG(MSG_BADDATA) << "No valid waypoints found for dominoes minigame!!";
    return;
  }
  std::vector<WaypointInfo*> waypoints;
  layout->GetWaypoints(waypoints, shuffleWaypointType, nullptr);
  if (waypoints.empty()) {
    LOG(MSG_BADDATA) << "No valid waypoints found for dominoes minigame!!";
    return;
  }
  for (WaypointInfo* waypoint : waypoints) {
    // Occupied places are skipped, so the same function serves the first deal and the refill after
    // a drop.
    if (OnLayoutWaypoint(layout, waypoint)) continue;
    const int32_t chosen = PickTemplate(true);
    if (chosen < 0) continue;
    const ItemListEntry* entry = templates[static_cast<size_t>(chosen)].entry;
    HOMItem* item = MakeTrayItem(entry, waypoint);
    if (!item) continue;
    std::unique_ptr<JIGSAW_PIECE> piece(NewPiece());
    piece->item = item;
    piece->entry = entry;
    piece->homePos = waypoint->GetPosition();
    piece->startPos = item->GetWorldPosition(true);
    piece->targetRotation = 0;
    piece->layer = waypoint->Layer;
    piece->rotation = piece->initialRotation = SnapRotationIndex(piece.get());
    // The tile keeps the bare pointer, which stays valid when the unique_ptr moves into pieces
    // below.
    TILE* tile = NewTile(piece.get(), entry);
    tile->waypoint = waypoint;
    std::string name;
    std::string value;
    // Custom data such as "a[3|5]" gives the tag a and the numbers 3 and 5; a plain "3|5" has no
    // bracket part and is read as the numbers themselves.
    util::SplitBracket(entry->customData, name, value, '[', ']');
    if (!value.empty()) {
      ReadTileValues(value, tile);
      piece->tag = util::Trim(name);
    } else {
      ReadTileValues(name, tile);
    }
    item->SetActive(true);
    pieces.push_back(std::move(piece));
    tray.push_back(tile);
    if (itemAnim) itemAnim->AddItem(item, 0, nullptr);
  }
}

// ---- the board

bool HOMMinigameDominoesBase::CandidateFits(const ATTACH_POINT& point) {
  const math::Vec2 half = (point.standing ? standingSize : flatSize) * 0.5f;
  const math::Vec2 a = point.position - half;
  const math::Vec2 b = point.position + half;
  math::Vec2 push;
  // A place that would need any push to stay in the area is refused, not shifted; the push itself
  // is not used.
  if (ClampToArea(a, b - a, push)) return false;
  if (layout && (!layout->IsInVolume(a, -1) || !layout->IsInVolume(b, -1))) return false;
  return true;
}

// Finds the side of boardTile that the tile lies close enough to snap to, ignoring numbers. Any
// side above 3 means all four are tried, lowest first. out is written only on success, which lets
// IsPieceCorrect keep its own starting value.
int32_t HOMMinigameDominoesBase::FindAttachSide(TILE* tile, TILE* boardTile, int32_t side, math::Vec2* out) {
  if (!tile || !boardTile || !tile->piece || !tile->piece->item) return kNoSide;
  if (side > 3) {
    for (int32_t s = 0; s < 4; ++s) {
      const int32_t found = FindAttachSide(tile, boardTile, s, out);
      if (found != kNoSide) return found;
    }
    return kNoSide;
  }
  const bool standing = Orientation(tile) % 2 == 0;
  // The target is the corner of the unturned item, as turning leaves its Size alone, so half of
  // the size it was drawn with is taken off the centre, not half of the turned one.
  const math::Vec2 own = (tile->standing ? standingSize : flatSize) * 0.5f;
  for (const ATTACH_POINT& point : boardTile->attachPoints) {
    if (point.side != side || point.standing != standing) continue;
    if (!CandidateFits(point)) continue;
    const math::Vec2 target = point.position - own;
    if (!IsNearTarget(tile->piece->item, target)) continue;
    if (out) *out = target;
    return side;
  }
  return kNoSide;
}

bool HOMMinigameDominoesBase::IsPieceCorrect(JIGSAW_PIECE* piece) {
  bool inTray = false;
  TILE* tile = FindTileByPiece(piece, &inTray);
  if (!tile) return false;
  if (!inTray) return true;
  // On an empty board the tile is accepted where it lies. Otherwise each board tile it touches
  // overwrites the target, so the last one in board order sets the home position.
  math::Vec2 target = piece->item ? piece->item->GetWorldPosition(true) : math::Vec2(0.0f, 0.0f);
  bool touched = false;
  for (TILE* boardTile : board) {
    const int32_t side = FindAttachSide(tile, boardTile, kAnySide, &target);
    if (side == kNoSide) continue;
    touched = true;
    // Every board tile it touches must show its number.
    if (!TilesMatch(tile, boardTile, side)) return false;
  }
  if (!board.empty() && !touched) return false;
  piece->homePos = target;
  return true;
}

// Numbers are not checked here, so design tiles link whatever they show. Only the first board tile
// touched becomes a neighbour, which keeps the links a chain even where a tile lies next to
// several.
void HOMMinigameDominoesBase::AttachTile(TILE* tile) {
  if (!tile) return;
  for (TILE* boardTile : board) {
    const int32_t side = FindAttachSide(tile, boardTile, kAnySide, nullptr);
    if (side == kNoSide) continue;
    boardTile->neighbours[static_cast<size_t>(side)] = tile;
    tile->neighbours[static_cast<size_t>(Opposite(side))] = boardTile;
    break;
  }
  // Added after the search, so the tile cannot find itself, and before UpdateAttachPoints, which
  // gives points only to board tiles.
  board.push_back(tile);
  if (tile->piece) tile->piece->placed = true;
  UpdateAttachPoints(tile);
}

void HOMMinigameDominoesBase::UpdateAttachPoints(TILE* tile) {
  if (!tile || !tile->piece || !tile->piece->item) return;
  HOMItem* item = tile->piece->item;
  if (sizesUnknown) MeasureTiles(item);
  item->SetPosition(tile->piece->homePos, true);
  const math::Vec2 c = item->GetWorldPosition(true) + item->Size * 0.5f;
  const int32_t o = Orientation(tile);
  const float w1 = flatSize.x, h1 = flatSize.y, w2 = standingSize.x, h2 = standingSize.y;
  tile->attachPoints.clear();
  if (!IsOnBoard(tile)) return;
  const auto add = [&](int32_t side, const math::Vec2& at, bool standing) {
    tile->attachPoints.push_back({side, at, standing});
  };
  // Two tiles never meet along their long sides: a lying tile offers only standing ones above and
  // below, and a standing tile only lying ones left and right.
  if (o % 2 == 1) {
    add(1, c - math::Vec2(w1, 0.0f), false);
    add(3, c + math::Vec2(w1, 0.0f), false);
    add(1, c - math::Vec2((w1 + w2) * 0.5f, 0.0f), true);
    add(3, c + math::Vec2((w1 + w2) * 0.5f, 0.0f), true);
    add(0, c - math::Vec2(0.0f, (h1 + h2) * 0.5f), true);
    add(2, c + math::Vec2(0.0f, (h1 + h2) * 0.5f), true);
  } else {
    add(1, c - math::Vec2((w1 + w2) * 0.5f, 0.0f), false);
    add(3, c + math::Vec2((w1 + w2) * 0.5f, 0.0f), false);
    add(0, c - math::Vec2(0.0f, (h1 + h2) * 0.5f), false);
    add(2, c + math::Vec2(0.0f, (h1 + h2) * 0.5f), false);
    add(0, c - math::Vec2(0.0f, h2), true);
    add(2, c + math::Vec2(0.0f, h2), true);
  }
}

void HOMMinigameDominoesBase::DetachTileOf(TILE* tile) {
  for (size_t i = 0; i < board.size(); ++i)
    if (board[i] == tile) {
      DetachTile(i);
      return;
    }
}

void HOMMinigameDominoesBase::DetachTile(size_t index) {
  if (index >= board.size()) return;
  TILE* tile = board[index];
  board.erase(board.begin() + static_cast<std::ptrdiff_t>(index));
  if (tile->piece) tile->piece->placed = false;
  std::vector<TILE*> former;
  for (size_t side = 0; side < 4; ++side) {
    TILE* other = tile->neighbours[side];
    if (!other) continue;
    TILE*& back = other->neighbours[static_cast<size_t>(Opposite(static_cast<int32_t>(side)))];
    // AttachTile writes a side without looking at what it held, so the other tile may point
    // elsewhere by now; only a link back to this tile is cut.
    if (back == tile) back = nullptr;
    tile->neighbours[side] = nullptr;
    former.push_back(other);
  }
  tray.push_back(tile);
  former.push_back(tile);
  // Losing a link can turn a former neighbour into the end of its chain, so whether each can be
  // picked is worked out again.
  for (TILE* t : former)
    if (t->piece && t->piece->item) t->piece->item->SetActive(CanPickPiece(t->piece));
}

// Sends a tile to its waypoint, or to the first free one if it has none, and remembers that
// choice. False means no place could be had, which Reset takes as the sign to put the tile back
// into its template.
bool HOMMinigameDominoesBase::ReturnToWaypoint(TILE* tile) {
  if (!tile || !tile->piece || !tile->piece->item) return false;
  HOMItem* item = tile->piece->item;
  if (!tile->waypoint) {
    if (!layout) return false;
    std::vector<WaypointInfo*> waypoints;
    layout->GetWaypoints(waypoints, shuffleWaypointType, nullptr);
    for (WaypointInfo* waypoint : waypoints) {
      if (OnLayoutWaypoint(layout, waypoint)) continue;
      if (layout->PlaceItemOnWaypoint(item, waypoint, false)) tile->waypoint = waypoint;
      break;
    }
    if (!tile->waypoint) return false;
  }
  const math::Vec2 target = AlignToWaypoint(tile->waypoint->Alignment, tile->waypoint->GetPosition(), item->Size);
  // Without an animation, or when it refuses the move, the item jumps to the target at once.
  if (!itemAnim || !itemAnim->MoveItem(item, target.x, target.y, nullptr, nullptr)) item->SetPosition(target, true);
  tile->piece->startPos = target;
  ApplyPieceVisual(tile->piece);
  return true;
}

void HOMMinigameDominoesBase::Reset(bool flag) {
  // Collected first, because detaching erases from board while it would be walked.
  std::vector<TILE*> loose;
  for (TILE* tile : board)
    if (!tile->fixed) loose.push_back(tile);
  for (TILE* tile : loose) DetachTileOf(tile);
  // From the last tray tile back to the first, so the erasures keep the
  // indices still to visit.
  for (size_t i = tray.size(); i-- > 0;) {
    TILE* tile = tray[i];
    if (ReturnToWaypoint(tile)) continue;
    const ItemListEntry* entry = tile->piece ? tile->piece->entry : nullptr;
    auto known = std::find_if(templates.begin(), templates.end(),
                              [entry](const TEMPLATE& t) { return entry && t.entry == entry; });
    // A tile whose entry is no template cannot be dealt again, so it stays in the tray.
    if (known == templates.end()) continue;
    // Gives back the copy that PickTemplate took: a template with "Count" 1 went to 0 and returns
    // to 1. An endless one must stay at -1, as adding one would make it 0, used up.
    if (known->count != -1) ++known->count;
    outOfTemplates = false;
    // Kept aside because the tile is deleted before its piece is removed.
    JIGSAW_PIECE* piece = tile->piece;
    if (HOMItem* item = piece->item) {
      if (layout) layout->RemoveLayeredItemOf(item);
      // The room owns the item: it stays in the room's list, out of play,
      // and the room lets it go with its other items (taken out of the list
      // it would be lost).
      item->SetActive(false);
      item->SetVisible(false);
      item->Deleted = true;
      piece->item = nullptr;
    }
    tray.erase(tray.begin() + static_cast<std::ptrdiff_t>(i));
    delete tile;
    RemovePiece(piece);
  }
  HOMMinigameBase::Reset(flag);
}

// ---- drawing

void HOMMinigameDominoesBase::RenderMain(const math::Vec2& origin, float value) {
  if (!sizesUnknown && hintImage.HasImage()) {
    std::vector<TILE*> held;
    for (int32_t i = 0; i < pointerCount; ++i)
      if (TILE* tile = FindTileByPiece(pointers[i].held)) held.push_back(tile);
    for (TILE* boardTile : board)
      for (const ATTACH_POINT& point : boardTile->attachPoints) {
        if (boardTile->neighbours[static_cast<size_t>(point.side)]) continue;
        TILE* fitting = nullptr;
        for (TILE* tile : held)
          if ((Orientation(tile) % 2 == 0) == point.standing && CandidateFits(point)) {
            fitting = tile;
            break;
          }
        if (!fitting || !TilesMatch(fitting, boardTile, point.side)) continue;
        // The picture is sized as a standing tile, so lying places turn it by 90 degrees and keep
        // that size.
        hintImage.size = standingSize * value;
        hintImage.angle = point.standing ? 0.0f : 90.0f;
        hintImage.pos = (point.position - origin) * value;
        hintImage.DrawRotatedAboutCentre();
      }
  }
  HOMMinigameJigsaw::RenderMain(origin, value);
}

void HOMMinigameDominoesBase::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameJigsaw::RenderAnimOverlay(origin, value);
  // A developer aid: only while the room's debug drawing is on.
  if (sizesUnknown || !room || !room->IsDebugDrawOn(~0u)) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  for (const TILE* boardTile : board)
    for (const ATTACH_POINT& point : boardTile->attachPoints) {
      const math::Vec2 half = (point.standing ? standingSize : flatSize) * 0.5f;
      // One link marks the whole side as taken, so both the lying and the standing place there
      // change colour together.
      const bool taken = boardTile->neighbours[static_cast<size_t>(point.side)] != nullptr;
      dd.AddBox2D((point.position - half - origin) * value, (point.position + half - origin) * value,
                  taken ? 0x80FF0000u : 0x80FFFF00u);
    }
}

}  // namespace hom
