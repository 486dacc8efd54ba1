#pragma once
// hom::HOMMinigameDominoesBase and its kind hom::HOMMinigameDominoes
// ("dominoes"): tiles with two numbered halves, laid against each other so
// that touching ends show the same number. Item-list entries whose item is
// in the room are the design's fixed tiles, laid on the board at the start;
// entries without a room item are templates, dealt at random onto the free
// waypoints of the layout (the tray). The player drags tray tiles onto the
// board, turns them in quarter turns, and a tile dropped where it fits snaps
// into place; a tile at the end of a chain can be taken back. "dominoes" is
// done once its tray is empty; the abstract base refills its tray from
// templates without a count limit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "ui/ui_sprite.h"

namespace hom {

struct ItemListEntry;
struct WaypointInfo;

class HOMMinigameDominoesBase : public HOMMinigameJigsaw {
 public:
  // Its pieces reach the item animation as they are dealt or shown.
  bool AddsPiecesOnStart() override { return false; }
  // Sides of a tile: 0 above, 1 left, 2 below, 3 right.
  static constexpr int32_t kNoSide = 4;
  static constexpr int32_t kAnySide = 5;

  struct ATTACH_POINT {
    int32_t side = 0;
    // Where the joining tile's centre goes.
    math::Vec2 position;
    // The joining tile must be standing (long side along y).
    bool standing = false;
  };
  struct TILE {
    JIGSAW_PIECE* piece = nullptr;
    std::vector<ATTACH_POINT> attachPoints;
    std::array<TILE*, 4> neighbours{};
    WaypointInfo* waypoint = nullptr;
    // The top half of a standing image, the left one of a flat image.
    int32_t first = 0;
    int32_t second = 0;
    bool standing = false;
    bool fixed = false;
  };
  struct TEMPLATE {
    const ItemListEntry* entry = nullptr;
    // -1: without limit.
    int32_t count = -1;
  };

  explicit HOMMinigameDominoesBase(HOMRoom* owner);
  ~HOMMinigameDominoesBase() override;

  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  bool CheckFinished() override;
  void Solve() override;
  void Reset(bool flag) override;
  int32_t GiveHint(int32_t kind) override;
  void OnItemSelected(HOMItem* item) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  // The scramble: the design's tiles laid, then the tray dealt.
  void Shuffle() override;
  void OnMissingItem(const ItemListEntry* entry) override;
  void IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) override;
  void GetSnapTolerance(float& x, float& y) override;
  bool CanPickPiece(JIGSAW_PIECE* piece) override;
  // The design's tiles are never handled for the player.
  bool IsPieceHintable(JIGSAW_PIECE* piece) override;
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override;
  void DropPiece(JIGSAW_PIECE* piece, int32_t pointer) override;
  void RotatePiece(JIGSAW_PIECE* piece, const math::Vec2& pivot, int32_t direction) override;
  // Board tiles stay movable; which may be picked is CanPickPiece's say.
  bool LocksPlacedPieces() override { return false; }

  // ---- the family's own operations
  virtual bool IsRoundDone() { return false; }
  virtual void LayDesignTiles();
  virtual void DealTiles();
  virtual bool ReturnsOthersOnPick() { return true; }
  virtual bool RotatesTiles() { return true; }
  virtual bool RefillsTray() { return true; }
  // The side of the board tile where the tile can join near where it lies,
  // kNoSide for none; side kAnySide tries every side. out receives the
  // tile's item position that joins it.
  virtual int32_t FindAttachSide(TILE* tile, TILE* boardTile, int32_t side, math::Vec2* out);
  virtual bool TilesMatch(TILE* tile, TILE* boardTile, int32_t side);
  virtual void DetachTile(size_t index);
  virtual void AttachTile(TILE* tile);
  virtual void UpdateAttachPoints(TILE* tile);
  // False when no tray waypoint is free for the tile.
  virtual bool ReturnToWaypoint(TILE* tile);
  // The sprite item of a dealt tile on its waypoint; the tests replace it.
  virtual HOMItem* MakeTrayItem(const ItemListEntry* entry, WaypointInfo* waypoint);

  void DetachTileOf(TILE* tile);
  TILE* FindTileByPiece(const JIGSAW_PIECE* piece, bool* inTray = nullptr, size_t* index = nullptr) const;
  TILE* FindTileByItem(const HOMItem* item, bool* inTray = nullptr, size_t* index = nullptr) const;
  bool IsOnBoard(const TILE* tile) const;
  void MeasureTiles(const HOMItem* item);
  void CheckTileSize(const HOMItem* item);
  int32_t PickTemplate(bool consume);
  static void ReadTileValues(const std::string& text, TILE* tile);
  TILE* NewTile(JIGSAW_PIECE* piece, const ItemListEntry* entry);
  // 0..3: the piece's rotation index for a standing image, one more for a
  // flat one; 0 and 2 stand.
  int32_t Orientation(const TILE* tile) const;
  // The number at a side of a tile turned to the orientation; -1 for none
  // (the long sides of a tile that is no double).
  static int32_t EndValue(const TILE* tile, int32_t orientation, int32_t side);
  static int32_t Opposite(int32_t side) { return (side + 2) % 4; }
  int32_t CountNeighbours(const TILE* tile) const;

  std::vector<TILE*> tray;
  std::vector<TILE*> board;
  std::vector<TILE*> designTiles;
  std::vector<TEMPLATE> templates;
  bool outOfTemplates = false;
  ui::UISprite hintImage;
  // Screen fractions: a tile lying flat (long side along x) and standing.
  math::Vec2 flatSize;
  math::Vec2 standingSize;
  bool sizesUnknown = true;

 private:
  // The joining tile's rectangle at the point stays inside the area and
  // the layout's volumes.
  bool CandidateFits(const ATTACH_POINT& point);
  void DeleteTiles();
};

class HOMMinigameDominoes : public HOMMinigameDominoesBase {
 public:
  explicit HOMMinigameDominoes(HOMRoom* owner) : HOMMinigameDominoesBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameDominoes(room); }
  std::string GetTypeName() const override { return "dominoes"; }

  bool IsRoundDone() override { return tray.empty() || forced; }
  bool ReturnsOthersOnPick() override { return false; }
  bool RefillsTray() override { return false; }
};

}  // namespace hom
