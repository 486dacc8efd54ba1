#pragma once
// hom::HOMMinigameTripeaks ("tripeaks"): the tri-peaks solitaire on a
// table-top board. The minigame data's CustomData names the layout in
// "infos/tripeaks.lua" (its round 1); the game is won when no board card is
// left; when no card can be played the stock is drawn, and when the stock
// is empty too the board is dealt again from its file.

#include <cstdint>

#include "hom/minigame/tabletop/hom_minigame_tabletop.h"

namespace hom {

struct TripeaksInfo;
class HOMTripeaksTable;

class HOMMinigameTripeaks : public HOMMinigameTabletop {
 public:
  using HOMMinigameTabletop::HOMMinigameTabletop;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTripeaks(room); }

  int32_t GiveHint(int32_t kind) override;
  void Validate() override;
  tabletop::TableBase* CreateBoard() override;
  void LoadBoard() override;
  void NewBoardGame() override {}
  bool IsBoardSolved() override;
  bool OnBoardClick() override;
  // The editor wrapper, made by the developer tools.
  bool HasEditor() override { return true; }
  void OpenEditor(bool open) override;

  HOMTripeaksTable* Table() const;

  const TripeaksInfo* layout = nullptr;
};

}  // namespace hom
