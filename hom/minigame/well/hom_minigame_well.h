#pragma once
// The well minigames: a board of coloured blocks (well::GameScrollWell)
// turned into a minigame.
//
// hom::HOMWell is the framework's board: beside the blocks it keeps a tile
// per cell that outlives the blocks standing on it, a full-screen backdrop,
// the loader of the current round's well file, and the cells that get a
// fresh block after each gravity step. hom::HOMMinigameWellBlock adds the
// hop that ripples up a column when a block below vanishes and the jitter
// the hints use. hom::HOMItemWell is the room item that owns, ticks and
// draws the board and takes clicks only over a block; hom::HOMMinigameWell
// is the minigame kind base that makes that item, runs the board and shows
// the background items of each round.
//
// The framework makes no board and no block itself: the concrete kind
// creates its board (CreateWell) and the board creates its blocks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "puzzle/game_scroll_well.h"
#include "puzzle/well_block.h"
#include "puzzle/well_editor.h"
#include "ui/ui_sprite.h"

namespace background {
class BGScene;
}

namespace hom {

class HOMMinigameWell;
struct ItemListEntry;

class HOMWell : public well::GameScrollWell {
 public:
  // The tile of a cell: it stays when the blocks on it come and go.
  struct WELL_CELL {
    int32_t col = 0;
    int32_t row = 0;
    // -1: no tile; 0 and up mean what the concrete board says.
    int32_t type = -1;
    ui::UISprite sprite;
    // Shown once the tile's animation has finished its pass.
    std::string pendingImage;
    int32_t hits = 0;
  };

  explicit HOMWell(HOMMinigameWell* owner);
  ~HOMWell() override;

  bool Clear() override;
  void Render() override;
  void Tick(float dt) override;
  void Step() override;
  void SetGeometry(int32_t newColumns, int32_t newRows, const math::Vec2& newOrigin, const math::Vec2& newViewSize,
                   const math::Vec2& newCellSize) override;

  // ---- the board's own operations
  virtual bool LoadRoundFile(const std::string& name);
  virtual void Restart() {}
  virtual void RefreshBlocks();
  virtual void OnClick(const math::Vec2& position, bool flag) {
    (void)position;
    (void)flag;
  }
  virtual void PlayEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size);
  virtual void DeleteAllBlocks();
  virtual void Fill() {}
  virtual void BuildSpawnList();
  virtual bool IsSpawnCell(int32_t column, int32_t row) {
    (void)column;
    (void)row;
    return false;
  }
  virtual void Refill();
  virtual void InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type);
  virtual void TickCell(WELL_CELL& cell, float dt);
  virtual void RenderCell(WELL_CELL& cell);
  virtual bool UsesCells() const { return false; }
  virtual bool RefillsAfterStep() const { return false; }
  // Drawn by the host item after its own drawing; nothing here.
  virtual void RenderOverlay() {}
  // While a tile editor is open on the board.
  virtual bool IsEdited() const { return tileEditing && tileEditing->editor; }
  // The board's editing switch: on, the board opens the tile editor of its
  // kind on itself (none for a board of neither match kind); off, it
  // closes it and deals afresh.
  void SetEditing(bool on);
  // The open tile editor; owned by the board's editable part.
  well::WellEditor* GetEditor() const { return tileEditing ? tileEditing->editor : nullptr; }

  // The well file of a round: the name itself in round 1, else
  // folder + "/" + title + "_" + round + ".lua" (folder "./" without one).
  static std::string RoundFileName(const std::string& name, int32_t round);

  // Null outside the grid or without tiles.
  WELL_CELL* GetCell(int32_t column, int32_t row);
  WELL_CELL* GetCellAt(const math::Vec2& position);
  void PlayEffectAtBlock(const std::string& name, well::BaseBlock* block);
  void PlayEffectAtCell(const std::string& name, int32_t column, int32_t row, int32_t width, int32_t height);
  void SetBaseOrigin(const math::Vec2& position);
  int32_t CellCount() const { return tileCount; }
  WELL_CELL* Tiles() { return tiles.get(); }
  // The editors' decorations: a new one of the image on the board, the
  // top-most one whose picture covers the position (null when none), and
  // one taken off the board and deleted.
  well::BaseDecoration* NewDecoration(const std::string& image);
  well::BaseDecoration* DecorationAt(const math::Vec2& position) const;
  void DeleteDecoration(well::BaseDecoration* decoration);

  // The full-screen picture behind the board.
  ui::UISprite backdrop;
  HOMMinigameWell* owner;
  math::Vec2 baseOrigin{0.0f, 0.0f};
  std::vector<well::Cell> spawnCells;
  // Set by the concrete board once its goal is reached.
  bool complete = false;
  // The editable part a tile editor is open on (hom_well_tile_editor.h);
  // not owned.
  well::EditableWell* tileEditing = nullptr;
  // The editable part the editing switch opens; owned.
  std::unique_ptr<well::EditableWell> editablePart;

 protected:
  // The "Tiles" table of the well file: {x, y, ID} for every cell with a
  // tile, row by row. Reading passes over entries that are not tables,
  // lack a field or lie outside the grid.
  void WriteTiles(WriteLua& writer);
  // Every cell without a tile.
  void ClearTiles();
  void ReadTiles(script::LuaState* state);

  std::unique_ptr<WELL_CELL[]> tiles;
  int32_t tileCount = 0;
};

class HOMMinigameWellBlock : public well::BaseBlock {
 public:
  static constexpr float kBounceTime = 0.15f;
  static constexpr float kBounceHeight = 0.012f;

  explicit HOMMinigameWellBlock(well::BaseWell* owner) : BaseBlock(owner) {}

  void RenderAt(const math::Vec2& position) override;
  bool Update(float dt) override;
  void OnRemoved() override;
  void Fall() override;
  // Highlighted (state 6) and back to normal, the picture rebuilt each time.
  virtual void SetHighlighted();
  virtual void SetNormal();

  virtual void Bounce();
  virtual void Wobble(bool strong, float duration);
  virtual float GetBounceRelayPoint() const { return 0.2f; }
  virtual float GetWobbleFrequency() const { return 7.5f; }
  virtual float GetWobbleAmplitude() const { return 1.0f; }
  virtual bool CanFall() const { return false; }
  virtual bool CanBounce() const { return true; }
  virtual bool CanWobble() const { return true; }
  virtual bool IsHeld() const { return false; }
  virtual void OnCleared() {}

  bool bouncing = false;
  math::Counter bounceTimer{kBounceTime, kBounceTime};
  bool wobbling = false;
  math::Counter wobbleTimer{0.0f, 0.0f};
  math::Vec2 wobbleOffset{0.0f, 0.0f};
  math::Vec2 wobbleFrequency{0.0f, 0.0f};
  math::Vec2 wobblePhase{0.0f, 0.0f};

 private:
  // The block one row up in the same column, when it can hop.
  void BounceAbove();
};

class HOMItemWell : public HOMItem {
 public:
  // Takes the board.
  HOMItemWell(HOMRoom* room, HOMMinigameWell* owner, HOMWell* board);
  ~HOMItemWell() override;

  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "well"; }
  // The item's drawing, then the board's overlay pass.
  void RenderFull(const math::Vec2& offset, float zoom);
  void LoadBackground(const std::string& name);

  HOMMinigameWell* owner;
  std::unique_ptr<HOMWell> well;
  well::BaseBlock* hoveredBlock = nullptr;
  std::unique_ptr<background::BGScene> scene;
};

class HOMMinigameWell : public HOMMinigameBase {
 public:
  struct ROUND_ITEM {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    int32_t round = 0;
  };

  explicit HOMMinigameWell(HOMRoom* owner);
  // The room lets go of the host item, which takes the board with it.
  ~HOMMinigameWell() override;

  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  void Restart() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  void OnRoundWon(bool last, bool advance) override;
  void OpenEditor(bool open) override;
  bool HasEditor() override { return true; }
  void OnEditorClosed() override;
  // A board done and sliding out to its win is not left: a click beside
  // it then would lose the round.
  bool CanLeave(bool commit) override;

  virtual void BuildRoundItems();
  virtual HOMWell* CreateWell() = 0;
  virtual void SetUpWell() = 0;
  virtual void OnNewGame() = 0;
  virtual bool IsWellSolved() = 0;
  virtual bool ClickWell() = 0;
  virtual std::string GetBackgroundName() { return std::string(); }

  HOMWell* GetWell() const { return wellItem ? wellItem->well.get() : nullptr; }

  HOMItemWell* wellItem = nullptr;
  std::vector<std::unique_ptr<ROUND_ITEM>> roundItems;

 private:
  void MakeWellItem();
};

}  // namespace hom
