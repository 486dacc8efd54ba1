#pragma once
// "pz_linkmaze": the framework's link maze, its nodes never turning, solved
// when every indicator is lit. An indicator is a room item declared by an
// item-list entry "indicator[3,7,12]": it shows while a node stands on one
// of those layout waypoints and hides otherwise.

#include <vector>

#include "hom/minigame/links/hom_minigame_link_slider.h"

class PZ2MinigameLinkMaze : public hom::HOMMinigameLinkMaze {
 public:
  struct INDICATOR {
    hom::HOMItem* item = nullptr;
    const hom::ItemListEntry* entry = nullptr;
    bool lit = false;
    std::vector<hom::WaypointInfo*> waypoints;
  };

  explicit PZ2MinigameLinkMaze(hom::HOMRoom* owner) : HOMMinigameLinkMaze(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameLinkMaze(room); }

  void ReadOptions() override;
  void Tick(float dt) override;
  void Solve() override;
  void Setup(bool restored) override;
  void ClampNode(LINK_NODE* node) override;
  bool IsBoardSolved() override;
  // A node clamped into the area is only moved, never pushed apart.
  bool ClampPlacesNode() override { return true; }
  bool SkipsEntry(const hom::ItemListEntry* entry) override;

  // Every indicator lit by the nodes standing on its waypoints, or all of
  // them when the minigame was forced complete.
  void UpdateIndicators();

  std::vector<INDICATOR> indicators;
};
