#pragma once
// "pz_pathswap": the framework's path swap whose paths the player may use
// only through a switch. Each switch is a room item declared by an item-list
// entry "switch[3,4|4,9]" (pairs of waypoint UIDs, each pair naming the one
// layout path through both); its AppData lists the room items shown while
// it is the active switch. Exactly one switch is active from the start; a
// click on another switch item makes that one active.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/swap/hom_minigame_swap_kinds.h"

class PZ2MinigamePathSwap : public hom::HOMMinigamePathSwap {
 public:
  struct SWITCH {
    hom::HOMItem* item = nullptr;
    std::string pairs;
    std::vector<hom::HOMItem*> items;
    std::vector<SWAP_PATH*> paths;
  };

  explicit PZ2MinigamePathSwap(hom::HOMRoom* owner) : HOMMinigamePathSwap(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigamePathSwap(room); }

  void Start() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(hom::HOMGameItem* item) override;
  void BuildPieces() override;
  bool HandleEntry(const hom::ItemListEntry* entry) override;
  bool CanUsePath(SWAP_PATH* record) override;

  // Hides the items of the switch left that the new one does not show,
  // shows the new one's, and moves the glow; the first activation at the
  // start runs past the item animation.
  void Activate(SWITCH* chosen, bool initial);
  SWITCH* FindSwitch(const hom::HOMItem* item);

  std::vector<std::unique_ptr<SWITCH>> switches;
  SWITCH* active = nullptr;

 private:
  void ResolvePairs(SWITCH& entry);
};
