/*
 * Cuts pictures named by an item list into room items and plays them as swap puzzles. SetupRound
 * filters the entries by round, lets HandleEntry take the markers, and passes the rest to
 * SelectPictures or, when that declines, one random entry to BuildPicture. A won round that is not
 * the last only raises nextRoundPending; Tick then cuts and scrambles the next board once nothing
 * is busy. The multi-picture kinds run the same cut once per base, so a picture owns one unbroken
 * range of piece indices, and their rules for trading and solving rest on those ranges.
 */
#include "hom/minigame/swap/hom_minigame_swap_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace hom {

// ================================================================ the piece item

bool HOMItemSwapPiece::MatchesSpriteSet(const std::string& name) const {
  // ClearPieces finds the items to remove by this name, so without it cut pieces would stay in the
  // room after their round.
  return util::EqualsNoCase(name, "swappiece") || HOMItemUVSprite::MatchesSpriteSet(name);
}

// The pointer leads into this item's own pieceRect, so a caller must read it as a math::Vec4 and
// drop it before the item goes.
void* HOMItemSwapPiece::FindSubImage(const std::string& name) {
  if (util::EqualsNoCase(name, "swappiece")) return &pieceRect;
  return HOMItemUVSprite::FindSubImage(name);
}

// The rectangle is kept twice, whole in pieceRect and as corners in uv1 and uv2; change them
// together. All fields are set before ApplySubRect is called.
void HOMItemSwapPiece::SetPieceRect(const math::Vec2& topLeft, const math::Vec2& bottomRight) {
  pieceRect = math::Vec4{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  persistentUV = true;
  uv1 = topLeft;
  uv2 = bottomRight;
  frameCount = 1;
  ApplySubRect();
}

// ================================================================ automatic picture swap

namespace {

// Measures a picture by loading it into a temporary sprite and copying out the numbers, so the
// result outlives the sprite. On failure the default Picture comes back with valid still false.
HOMMinigameAutoPicSwap::Picture LoadPicture(const std::string& name) {
  HOMMinigameAutoPicSwap::Picture picture;
  ui::UISprite sprite;
  if (!sprite.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false) || !sprite.HasImage()) return picture;
  picture.valid = true;
  sprite.GetImageSize(picture.size, 1.0f);
  picture.uv1 = sprite.uv1;
  picture.uv2 = sprite.uv2;
  return picture;
}

}  // namespace

// Returns a reference to one static pointer, so assigning to it changes the reader for all these
// minigames at once, until it is assigned again.
HOMMinigameAutoPicSwap::PictureReader& HOMMinigameAutoPicSwap::ReadPicture() {
  static PictureReader reader = &LoadPicture;
  return reader;
}

// The inherited options are read first, so that the fixed alignment and layout settings below have
// the last word.
void HOMMinigameAutoPicSwap::ReadOptions() {
  HOMMinigameSwapBase::ReadOptions();
  // The share of the whole picture given to the frame, both sides together: 0.2 leaves 80 percent
  // for the pieces and 10 percent for each edge. The limit of 0.5 keeps at least half the picture
  // for the pieces.
  border = std::clamp(GetParamFloat("Border", 0.0f), 0.0f, 0.5f);
  // The board is cut into this many pieces a side; beyond a few dozen they
  // are too small to see.
  width = GetParamInt("Width", 4, 2, 32);
  height = GetParamInt("Height", 4, 2, 32);
  // The pieces are cut to one grid: they keep their corners and no layout.
  alignment = 0;
  useLayoutRotate = false;
}

// Makes no pieces, since SetupRound cuts them round by round. Without info the round count keeps
// its value; at the initial 0 the first win is already the last.
void HOMMinigameAutoPicSwap::BuildPieces() {
  if (info) rounds = info->rounds;
}

// The limits count from 1 while round counts from 0: with min 2 and max 3 the rounds 1 and 2 pass.
// A min of 0 or less, a max below min, or a game of one round means no limit.
bool HOMMinigameAutoPicSwap::IsRoundInRange(int32_t min, int32_t max) {
  if (min <= 0 || max < min || rounds <= 1) return true;
  return min <= round + 1 && round + 1 <= max;
}

// True means the entry is used up and must not be cut as a picture. That holds for a base whose
// marker is not found too; the position and layer then stay as they were.
bool HOMMinigameAutoPicSwap::HandleEntry(const ItemListEntry* entry, const std::string& head,
                                         const std::string& bracket) {
  (void)bracket;
  if (!entry || !util::EqualsNoCase(head, "base")) return false;
  HOMItem* marker = room ? room->FindItem(entry->item) : nullptr;
  if (marker) {
    basePosition = marker->GetWorldPosition(true);
    // One layer value less than the marker's own, used for pictures that name no layer themselves.
    baseLayer = marker->Layer - 1;
  } else {
    LOG(MSG_BADDATA) << "Could not find item '" << entry->item << "' in room!!";
  }
  return true;
}

// The round is stored first because IsRoundInRange reads it. The old pieces go before the early
// return, so a game without a list or info is left with an empty board.
void HOMMinigameAutoPicSwap::SetupRound(int32_t r) {
  round = r;
  ClearPieces();
  if (!itemList || !info) return;
  std::vector<const ItemListEntry*> candidates;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (!IsRoundInRange(entry->roundMin, entry->roundMax)) continue;
    if (!entry->customData.empty()) {
      std::string head;
      std::string bracket;
      util::SplitBracket(entry->customData, head, bracket, '[', ']');
      if (HandleEntry(entry, head, bracket)) continue;
    }
    // Pictures are only gathered here and cut after the loop, so a base marker counts even when it
    // stands behind the pictures in the list.
    candidates.push_back(entry);
  }
  if (candidates.empty()) {
    LOG(MSG_BADDATA) << "No valid nodes available for minigame '" << GetName() << "' during round " << r + 1 << " !!";
    return;
  }
  // The plain kind always declines in SelectPictures and gets one random picture. The
  // multi-picture kind declines only when no base was marked, and then also shows a single
  // picture.
  if (!SelectPictures(candidates)) BuildPicture(candidates[static_cast<size_t>(RandomIndex(candidates.size()))]);
}

// Position and size come in as fractions of the screen and are turned into pixels for Init.
// Returns null only without a room. madeItems merely notes the pointer: ClearPieces marks the
// items deleted through the room and drops the notes without freeing anything.
HOMItemSwapPiece* HOMMinigameAutoPicSwap::MakePieceItem(const std::string& name, const std::string& image,
                                                        const math::Vec2& position, const math::Vec2& size,
                                                        int32_t layer, const math::Vec2& uv1, const math::Vec2& uv2) {
  if (!room) return nullptr;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  // Whole pixels: the corner rounded, the size rounded up (a hair of float
  // error does not make a pixel more).
  const auto up = [](float pixels) { return static_cast<int32_t>(std::ceil(pixels - 0.001f)); };
  auto* item = new HOMItemSwapPiece(room);
  // The pieces belong to one round and their picture is drawn at random, so they take no part in
  // saved state.
  item->SavesState = false;
  item->RestoresState = false;
  item->persistentUV = true;
  // The piece shows the picture the cut measured, found by its name (a
  // sprite-set entry), not a file of that name in the room's folder: given
  // as the item's parameter, the name is loaded as it is.
  item->Init(name, image, static_cast<int32_t>(std::lround(position.x * w)),
             static_cast<int32_t>(std::lround(position.y * h)), up(size.x * w), up(size.y * h), layer, image);
  // Set after Init, which is given the name of the whole image, so that the item ends up with its
  // own part of it.
  item->SetPieceRect(uv1, uv2);
  // A piece has no record of its own name; it takes its picture's, so that
  // the pointer finds it as it finds any item of the room with a record.
  if (!item->Info)
    if (ItemData* items = ItemData::Instance()) item->Info = items->Find(image);
  item->SetActive(true);
  item->SetVisible(true);
  room->GetItems().Add(item);
  item->SetLayer(layer, true);
  madeItems.push_back(item);
  return item;
}

// The entry's own "pos" and "layer" win over the base marker's. A picture that cannot be read adds
// no pieces, and the caller learns of it only from the unchanged piece count.
void HOMMinigameAutoPicSwap::BuildPicture(const ItemListEntry* entry) {
  if (!entry || !room) return;
  math::Vec2 at = entry->params.GetVec2("pos", basePosition);
  const int32_t layer = entry->params.GetInt("layer", baseLayer);
  const Picture picture = ReadPicture()(entry->item);
  if (!picture.valid) {
    LOG(MSG_BADDATA) << "Unable to use '" << entry->item << "' for autopicswap, image is not valid!!";
    return;
  }
  math::Vec2 size = picture.size;
  math::Vec2 uv1 = picture.uv1;
  math::Vec2 uv2 = picture.uv2;
  // With a size of 0.4 by 0.4 and a border of 0.2, inner is 0.32, edge is 0.04 and cut is a tenth
  // of the texture span. The top and bottom strips run the full width while the side strips fill
  // only the height between them, so the corners are covered once.
  if (border > 0.0f) {
    const math::Vec2 inner = size * (1.0f - border);
    const math::Vec2 edge = (size - inner) * 0.5f;
    const math::Vec2 cut = math::Vec2(uv2.x - uv1.x, uv2.y - uv1.y) * (border * 0.5f);
    const struct {
      const char* suffix;
      math::Vec2 position;
      math::Vec2 size;
      math::Vec2 a;
      math::Vec2 b;
    } strips[] = {
        {"_border_top", at, {size.x, edge.y}, uv1, {uv2.x, uv1.y + cut.y}},
        {"_border_bottom", {at.x, at.y + edge.y + inner.y}, {size.x, edge.y}, {uv1.x, uv2.y - cut.y}, uv2},
        {"_border_left",
         {at.x, at.y + edge.y},
         {edge.x, size.y - 2.0f * edge.y},
         {uv1.x, uv1.y + cut.y},
         {uv1.x + cut.x, uv2.y - cut.y}},
        {"_border_right",
         {at.x + edge.x + inner.x, at.y + edge.y},
         {edge.x, size.y - 2.0f * edge.y},
         {uv2.x - cut.x, uv1.y + cut.y},
         {uv2.x, uv2.y - cut.y}},
    };
    // Strips are not handed to AddPieceForItem, so they take no part in swaps or in the solved
    // test. They are still swap piece items, which is how ClearPieces removes them with the rest.
    for (const auto& strip : strips)
      if (HOMItemSwapPiece* item = MakePieceItem(entry->item + strip.suffix, entry->item, strip.position, strip.size,
                                                 layer, strip.a, strip.b))
        item->SetActive(false);
    // From here on position, texture corners and size describe only the part inside the frame,
    // which the grid divides.
    at = at + edge;
    uv1 = uv1 + cut;
    uv2 = uv2 - cut;
    size = inner;
  }
  const math::Vec2 cell(size.x / static_cast<float>(width), size.y / static_cast<float>(height));
  const math::Vec2 span(uv2.x - uv1.x, uv2.y - uv1.y);
  // Row by row, left to right. The order matters: the solved test of the group kind compares
  // pieces by their place in this sequence.
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) {
      char name[512];
      // Column first, then row, both from 1: the third piece of the second row ends in
      // "_autopicswap3_2". A name too long for the buffer is cut short.
      std::snprintf(name, sizeof name, "%s_autopicswap%d_%d", entry->item.c_str(), c + 1, r + 1);
      const float fw = static_cast<float>(width);
      const float fh = static_cast<float>(height);
      // Corners are worked out from the index instead of being added up, so one piece's right edge
      // is the same number as the next one's left edge. With 4 columns over 0 to 1, column 1 runs
      // from 0.25 to 0.5.
      const math::Vec2 a(uv1.x + static_cast<float>(c) / fw * span.x, uv1.y + static_cast<float>(r) / fh * span.y);
      const math::Vec2 b(uv1.x + static_cast<float>(c + 1) / fw * span.x,
                         uv1.y + static_cast<float>(r + 1) / fh * span.y);
      HOMItemSwapPiece* item = MakePieceItem(
          name, entry->item, at + math::Vec2(static_cast<float>(c) * cell.x, static_cast<float>(r) * cell.y), cell,
          layer, a, b);
      // By the item itself: a piece of the same name from an earlier round
      // may still wait in the room to be let go.
      if (item) AddPieceForItem(item, entry);
    }
  room->SortItemsByLayer(false);
}

// Searches the room instead of madeItems, so it also takes the strips and swap pieces this object
// did not note. Items are hidden and marked deleted, not freed, because the room still holds them.
void HOMMinigameAutoPicSwap::ClearPieces() {
  if (room) {
    std::vector<HOMItem*> sprites;
    room->CollectItemsByType("sprite", &sprites, false);
    for (HOMItem* item : sprites)
      if (!item->Deleted && item->MatchesSpriteSet("swappiece")) {
        item->SetActive(false);
        item->SetVisible(false);
        item->SetDeleted(true);
      }
  }
  madeItems.clear();
  HOMMinigameSwapBase::ClearPieces();
}

// The board is cut first, so that the inherited Start finds its pieces.
void HOMMinigameAutoPicSwap::Start() {
  SetupRound(0);
  HOMMinigameSwapBase::Start();
}

// The inherited Stop runs while the pieces still exist. Dropping the pending round keeps a later
// Tick from cutting a new board into a stopped game.
void HOMMinigameAutoPicSwap::Stop() {
  HOMMinigameSwapBase::Stop();
  ClearPieces();
  nextRoundPending = false;
}

// The next round waits until nothing is busy, so the solved pieces are not pulled away in the
// middle of a movement. The flag falls before the new board is cut, which lets CheckFinished judge
// it again.
void HOMMinigameAutoPicSwap::Tick(float dt) {
  HOMMinigameSwapBase::Tick(dt);
  if (!nextRoundPending || IsBusy()) return;
  ++round;
  nextRoundPending = false;
  SetupRound(round);
  Scramble();
}

// Until Tick replaces it, the solved board is still standing; judging it again could count the
// same win twice.
bool HOMMinigameAutoPicSwap::CheckFinished() {
  if (nextRoundPending) return false;
  return HOMMinigameSwapBase::CheckFinished();
}

// With 3 rounds, wins in rounds 0 and 1 only ask for the next board, and the win in round 2 ends
// the game. A forced win ends it at once, whatever the round.
void HOMMinigameAutoPicSwap::Win() {
  if (forced || round >= rounds - 1) {
    HOMMinigameSwapBase::Win();
    return;
  }
  nextRoundPending = true;
  OnRoundWon(false, true);
}

// ================================================================ multi-picture swap

void HOMMinigameMultiPicSwap::ReadOptions() {
  HOMMinigameAutoPicSwap::ReadOptions();
  allowXSwap = GetParamFloat("AllowXSwap", -1.0f) > 0.0f;
}

bool HOMMinigameMultiPicSwap::HandleEntry(const ItemListEntry* entry, const std::string& head,
                                          const std::string& bracket) {
  if (!HOMMinigameAutoPicSwap::HandleEntry(entry, head, bracket)) return false;
  // The inherited call has just put the marker's place in basePosition and baseLayer. The piece
  // range stays -1 until SelectPictures cuts a picture here.
  if (util::EqualsNoCase(head, "base")) bases.push_back({basePosition, baseLayer, -1, -1});
  return true;
}

void HOMMinigameMultiPicSwap::SetupRound(int32_t r) {
  // Each round marks its own bases.
  bases.clear();
  // This call refills the bases through HandleEntry and then uses them in SelectPictures, so they
  // have to be emptied before it, not after.
  HOMMinigameAutoPicSwap::SetupRound(r);
}

// Gives each base a random picture in turn. If pictures run out, the remaining bases keep the
// range -1, and the result is still true so that SetupRound does not cut one more.
bool HOMMinigameMultiPicSwap::SelectPictures(std::vector<const ItemListEntry*>& candidates) {
  if (bases.empty()) {
    LOG(MSG_BADDATA) << "No valid bases to setup multipicswap!!";
    return false;
  }
  // BuildPicture takes its place from these two members, so they are lent to each base in the loop
  // and put back afterwards.
  const math::Vec2 keptPosition = basePosition;
  const int32_t keptLayer = baseLayer;
  for (PICTURE_BASE& base : bases) {
    if (candidates.empty()) {
      LOG(MSG_BADDATA) << "Insufficient items to cover all bases for multipicswap!!";
      break;
    }
    basePosition = base.position;
    baseLayer = base.layer;
    const size_t pick = static_cast<size_t>(RandomIndex(candidates.size()));
    // With 4 by 4 pieces the first base gets 0 to 15 and the second 16 to 31. A picture that fails
    // to load leaves lastPiece one below firstPiece, a range no slot falls into.
    base.firstPiece = static_cast<int32_t>(pieces.size());
    BuildPicture(candidates[pick]);
    base.lastPiece = static_cast<int32_t>(pieces.size()) - 1;
    // Taken out of the draw, so one list entry is not used at two bases in the same round.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  basePosition = keptPosition;
  baseLayer = keptLayer;
  if (allowXSwap && !PicturesOfOneSize()) {
    LOG(MSG_BADDATA) << "Not all pics in multipicswap are identical size; cross-swapping is disabled!!";
    // Stays off for later rounds too, until the options are read again.
    allowXSwap = false;
  }
  return true;
}

// Comparing one piece per picture is enough, because the pictures share the same grid. A base that
// got no picture counts as a mismatch; fewer than two bases have nothing to differ from.
bool HOMMinigameMultiPicSwap::PicturesOfOneSize() const {
  if (bases.size() < 2) return true;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  int32_t firstW = 0;
  int32_t firstH = 0;
  for (size_t i = 0; i < bases.size(); ++i) {
    const int32_t first = bases[i].firstPiece;
    if (first < 0 || first >= static_cast<int32_t>(pieces.size())) return false;
    const HOMItem* item = pieces[static_cast<size_t>(first)]->item;
    if (!item) return false;
    const int32_t w = static_cast<int32_t>(item->Size.x * static_cast<float>(screen.width));
    const int32_t h = static_cast<int32_t>(item->Size.y * static_cast<float>(screen.height));
    if (i == 0) {
      firstW = w;
      firstH = h;
    } else if (w != firstW || h != firstH) {
      return false;
    }
  }
  return true;
}

int32_t HOMMinigameMultiPicSwap::BaseOfSlot(int32_t slot) const {
  for (size_t i = 0; i < bases.size(); ++i)
    if (bases[i].firstPiece >= 0 && slot >= bases[i].firstPiece && slot <= bases[i].lastPiece)
      return static_cast<int32_t>(i);
  return -1;
}

// Compares where the pieces stand now, not where they belong. A null piece is not refused here.
bool HOMMinigameMultiPicSwap::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  if (!a || !b || allowXSwap) return true;
  return BaseOfSlot(a->currentSlot) == BaseOfSlot(b->currentSlot);
}

// ================================================================ multi-picture group swap

void HOMMinigameMultiPicGroupSwap::ReadOptions() {
  HOMMinigameMultiPicSwap::ReadOptions();
  // Overrides the "AllowXSwap" parameter, since this kind is about trading across pictures.
  // SelectPictures can still turn it off when the sizes differ.
  allowXSwap = true;
}

void HOMMinigameMultiPicGroupSwap::SetupRound(int32_t r) {
  completeCount = -1;
  groupSize = -1;
  HOMMinigameMultiPicSwap::SetupRound(r);
  // Known only after the cut. The first range starts at 0, so its last index plus one is the piece
  // count of a picture: 16 for 4 by 4. With one base or unequal sizes it stays -1, and the
  // inherited rules apply.
  if (allowXSwap && bases.size() >= 2) groupSize = bases.front().lastPiece + 1;
}

// The index names a picture, which may be whole in another picture's region. Its first piece picks
// the region: with groups of 16, picture 1 owns pieces 16 to 31, and if piece 16 stands in slot 0,
// piece 17 must be in slot 1 and so on. A first piece in slot 5 fails at once, as 5 is no multiple
// of 16.
bool HOMMinigameMultiPicGroupSwap::IsPictureComplete(int32_t index) const {
  if (groupSize <= 0 || index < 0 || index >= static_cast<int32_t>(bases.size())) return false;
  const PICTURE_BASE& base = bases[static_cast<size_t>(index)];
  const int32_t count = static_cast<int32_t>(pieces.size());
  if (base.firstPiece < 0 || base.firstPiece >= count || base.lastPiece < 0 || base.lastPiece >= count) return false;
  const int32_t s = pieces[static_cast<size_t>(base.firstPiece)]->currentSlot;
  if (s < 0 || s % groupSize != 0) return false;
  const int32_t block = s / groupSize;
  for (int32_t k = 0; base.firstPiece + k <= base.lastPiece; ++k) {
    const SWAP_PIECE* piece = pieces[static_cast<size_t>(base.firstPiece + k)].get();
    if (piece->currentSlot != block * groupSize + k) return false;
    if (RotationOn() && piece->rotation != 0) return false;
  }
  return true;
}

bool HOMMinigameMultiPicGroupSwap::IsBoardSolved() {
  // Without cross-swapping each picture is solved at home.
  if (groupSize == -1) return HOMMinigameSwapBase::IsBoardSolved();
  // -1 means not counted yet. The count is kept because IsPieceCorrect and IsPieceInSlot come here
  // for single pieces; code that changes a currentSlot must set it back to -1.
  if (completeCount == -1) {
    completeCount = 0;
    for (size_t i = 0; i < bases.size(); ++i)
      if (IsPictureComplete(static_cast<int32_t>(i))) ++completeCount;
  }
  return completeCount == static_cast<int32_t>(bases.size());
}

// No piece has one right place while pictures may settle in any region, so a piece is correct only
// when the whole board is. Solving automatically works toward the home slots and needs the
// inherited test.
bool HOMMinigameMultiPicGroupSwap::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  if (autoSolving || groupSize == -1) return HOMMinigameSwapBase::IsPieceCorrect(piece, index);
  return IsBoardSolved();
}

bool HOMMinigameMultiPicGroupSwap::IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) {
  if (autoSolving || groupSize == -1) return HOMMinigameSwapBase::IsPieceInSlot(piece, slot, rotationIndex);
  return IsBoardSolved();
}

// The slots are about to change, so the kept count no longer holds.
void HOMMinigameMultiPicGroupSwap::SwapPieces(const std::vector<SWAP_PIECE*>& list) {
  completeCount = -1;
  HOMMinigameMultiPicSwap::SwapPieces(list);
}

void HOMMinigameMultiPicGroupSwap::SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) {
  completeCount = -1;
  HOMMinigameMultiPicSwap::SwapTwo(a, b);
}

void HOMMinigameMultiPicGroupSwap::AutoSolve() {
  completeCount = -1;
  HOMMinigameMultiPicSwap::AutoSolve();
}

}  // namespace hom
