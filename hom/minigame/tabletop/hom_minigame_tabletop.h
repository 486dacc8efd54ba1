#pragma once
// hom::HOMMinigameTabletop: the base of the minigames played on a table-top
// board of the engine (layers of tiles on a grid); its kind in the
// framework is tri-peaks. The base puts the board into the minigame's room
// as one item, hom::HOMItemTabletop, which ticks and draws the board and
// knows the tile under the pointer (the item is hit only where a tile
// lies, so a click beside the tiles reaches the room). It forwards clicks
// on that item to the kind, asks the kind every idle frame whether the
// board is solved, and wins. Kinds give the board object and its rules.

#include <cstdint>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"

namespace tabletop {
class TableBase;
class TableTile;
}  // namespace tabletop

namespace hom {

class HOMMinigameTabletop;

class HOMItemTabletop : public HOMItem {
 public:
  HOMItemTabletop(HOMRoom* owner, HOMMinigameTabletop* minigame, tabletop::TableBase* table);
  ~HOMItemTabletop() override;

  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "tabletop"; }

  HOMMinigameTabletop* owner;
  tabletop::TableBase* board;
  tabletop::TableTile* hoverTile = nullptr;
};

class HOMMinigameTabletop : public HOMMinigameBase {
 public:
  enum ClickAnswer : int32_t { kNotHandled = 0, kHandled = 1, kBlocked = 3 };
  static constexpr int32_t kClickLock = 6;

  explicit HOMMinigameTabletop(HOMRoom* room);
  ~HOMMinigameTabletop() override;

  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  int32_t OnItemClick(HOMGameItem* click) override;

  virtual tabletop::TableBase* CreateBoard() = 0;
  virtual void LoadBoard() = 0;
  virtual void NewBoardGame() = 0;
  virtual bool IsBoardSolved() = 0;
  virtual bool OnBoardClick() = 0;

  tabletop::TableBase* GetBoard() const;
  tabletop::TableTile* GetHoverTile() const;
  void SetBoardLayer(int32_t layer);

  HOMItemTabletop* boardItem = nullptr;
};

}  // namespace hom
