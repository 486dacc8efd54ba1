#pragma once
// hom::HOMMinigameSwapLinks ("linkswap"): a pipe puzzle on the picture
// swap. The pieces are tiles on a square grid, each of a node type with
// openings on some of its sides (line, turn, T-cross, cross, block, start,
// stop and two custom kinds); the player exchanges and turns tiles until a
// chain of matching openings joins the start tile to the stop tile ("LinkAll":
// and no opening is left unmatched). The board is not built from the item
// list: each round's layout file ("layouts/<name>_<round>.lua") gives the
// tiles, their sprites and the solution, and the tiles' room items are made
// when it loads. Start and stop tiles never move; locked tiles never move
// or turn.
//
// hom::HOMItemSwapGridset: the editable item grid that knows the openings of
// its cells: each cell's value is its opening mask (bits 1 up, 2 right,
// 4 down, 8 left, before the item's turn), its done flag says it is linked
// (every open side meets an open side), and its data is its tile.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/grid/hom_minigame_gridset.h"
#include "hom/minigame/swap/hom_minigame_swap.h"

namespace hom {

class HOMItemSwapGridset : public HOMMinigameEditableGrid {
 public:
  static constexpr int32_t kSideBits[4] = {1, 2, 4, 8};

  void SetCellSize(const math::Vec2& newSize) override;
  void OpenSide(HOMItem* item, int32_t side);
  void ClearSides(HOMItem* item);
  // The side of the cell as its item stands turned.
  bool IsSideOpen(const ItemGridCell* cell, int32_t side) const;
  // The item's cell is judged linked or not; the complete flag follows
  // unless the grid is loading.
  void RefreshItem(HOMItem* item) override;
  void RecheckNeighbours(HOMItem* item);
  // Without "LinkAll" the path test; with it every tile linked as well.
  bool IsComplete() override;
  // The first two cells of a single opening are joined by open sides.
  bool PathTest();
  // The items of the cells a walk from the start cell expands until it
  // reaches the end cell, and the end cell's item.
  std::vector<HOMItem*> SolutionSide();
  void DebugDraw(float dt) override;
  // The whole quarter turns of the item: a quotient within 0.00001 below a
  // whole number counts as that number.
  static int32_t QuarterTurns(float degrees);

  std::array<math::Vec2, 4> sideAnchors{};
  bool complete = false;
  bool linkAll = false;
  bool loading = false;

 private:
  // The start and end cells (single openings) in grid order; false with
  // fewer than two.
  bool FindEnds(ItemGridCell*& start, ItemGridCell*& end);
  // Breadth-first from the start; each expanded cell handed to the visitor,
  // true when the end is reached.
  template <class Visit>
  bool Walk(ItemGridCell* start, ItemGridCell* end, Visit&& visit);
};

class HOMMinigameSwapLinks : public HOMMinigamePictureSwap {
 public:
  enum NodeType : int32_t {
    kLine = 0,
    kTurn = 1,
    kTCross = 2,
    kCross = 3,
    kBlock = 4,
    kStart = 5,
    kStop = 6,
    kCustom1 = 7,
    kCustom2 = 8,
    kNodeTypes = 9,
  };
  struct LINK_PIECE : SWAP_PIECE {
    int32_t nodeType = kBlock;
    int32_t solutionColumn = 0;
    int32_t solutionRow = 0;
    int32_t solutionRotation = 0;
    bool locked = false;
  };
  // The picture size of a sprite name, in screen fractions; the tests
  // replace it.
  using SpriteSizer = bool (*)(const std::string& name, math::Vec2& size);
  static SpriteSizer& SpriteSize();

  explicit HOMMinigameSwapLinks(HOMRoom* owner);
  ~HOMMinigameSwapLinks() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameSwapLinks(room); }

  void ReadOptions() override;
  void Start() override;
  // The tiles' items leave the room with the board.
  void Stop() override;
  void BuildPieces() override {}
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
  bool IsPieceMovable(SWAP_PIECE* piece) override;
  bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1) override;
  bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) override;
  bool IsBoardSolved() override;
  bool CanRotate() override { return !noRotate; }
  bool IsResetEnabled() override { return false; }
  void ApplyPieceVisual(SWAP_PIECE* piece) override;
  using HOMMinigamePictureSwap::ApplyPieceVisual;
  void SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) override;
  void RotatePiece(SWAP_PIECE* piece) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  void AutoSolve() override;
  int32_t GiveHint(int32_t kind) override;
  SWAP_PIECE* NewPiece() override { return new LINK_PIECE(); }
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  // The locked tiles' crosses and the grid's openings: under the item
  // debug switch in play, always while the editor is open.
  void RenderLinksOverlay();

  // ---- the editor
  bool HasEditor() override { return true; }
  // The board as the round's file has it, and the editor on it.
  void OpenEditor(bool open) override;
  // The round's file again: what was not saved is gone.
  void OnEditorClosed() override;
  // The editor shell's save, load and clear: the layout file.
  // A folder the path names but the disk lacks (the layouts of a packed
  // game) is made first.
  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override {
    ClearLinks();
    return true;
  }
  bool AddNodeAt(const math::Vec2& point);
  bool RemoveNodeAt(const math::Vec2& point);
  bool CycleNodeTypeAt(const math::Vec2& point);
  bool ChangeLayerAt(const math::Vec2& point, int32_t step);
  bool RotateAt(const math::Vec2& point);
  bool ToggleLockAt(const math::Vec2& point);
  bool SetTypeSprite(int32_t type, const std::string& name);
  // The tile whose item fills the cell under the point, or null.
  LINK_PIECE* TileAt(const math::Vec2& point);

  bool SaveLinks(const std::string& path);
  bool LoadLinks(const std::string& path);
  void ClearLinks();
  std::string LayoutPath();
  LINK_PIECE* CreateNode(const math::Vec2& position, const math::Vec2& size, int32_t layer, int32_t type);
  void SetNodeType(LINK_PIECE* piece, int32_t type);
  void ResetGrid();
  void SetNodeImage(HOMItem* item, int32_t type, bool locked);

  static const char* NodeName(int32_t type);
  static int32_t NodeTypeOf(const std::string& name);
  static int32_t NodeOpenings(int32_t type);
  static LINK_PIECE* AsLink(SWAP_PIECE* piece) { return static_cast<LINK_PIECE*>(piece); }

  std::array<std::string, kNodeTypes> spriteNames;
  std::unique_ptr<HOMItemSwapGridset> grid;
  std::vector<HOMItem*> solutionItems;
  // Items this minigame made for its tiles; it takes them out of the room.
  std::vector<HOMItem*> madeItems;
  bool noSwap = false;
  bool noRotate = false;
  bool linkAll = false;
  bool useLockSprite = false;
  bool layoutLoaded = false;

 private:
  void RecheckTile(SWAP_PIECE* piece);
  // The round's file loaded again, and the tiles hints may use.
  void ReloadRound();
  // The item leaves the room at its next tick.
  void LetGo(HOMItem* item);
  // Turns the tile to its solution turn; false when it already stands so.
  bool TurnToSolution(LINK_PIECE* piece);
  int32_t CellColumn(const SWAP_PIECE* piece, int32_t& row) const;
};

}  // namespace hom
