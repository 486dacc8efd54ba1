#pragma once
// "pz_linksweb": nodes stand on the layout's waypoints and every pair the
// layout joins can be connected; a click near a link switches it on or off.
// Each node needs as many connections as the layout has tagged links at its
// waypoint, and the web is solved when every node has its count. A node
// signals right when it reaches its count and wrong when it leaves it.

#include <cstdint>
#include <utility>
#include <vector>

#include "hom/minigame/links/hom_minigame_links.h"

class PZ2MinigameLinksWeb : public hom::HOMMinigameLinksBase {
 public:
  struct WEB_NODE : LINK_NODE {
    int32_t required = 0;
  };

  // How near the pointer must be to a link to reach it.
  static constexpr float kReach = 0.05f;

  explicit PZ2MinigameLinksWeb(hom::HOMRoom* owner) : HOMMinigameLinksBase(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameLinksWeb(room); }

  bool IsResetEnabled() override { return true; }
  void ReadOptions() override;
  void Tick(float dt) override;
  void Solve() override;
  void Reset(bool flag) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(hom::HOMGameItem* click) override;
  void OnEmptyClick() override;
  LINK_NODE* NewNode() override { return new WEB_NODE(); }
  void Setup(bool restored) override;
  bool IsBoardSolved() override;
  bool IsNodeMovable(LINK_NODE* node) override {
    (void)node;
    return false;
  }
  bool ResolvesOverlaps() override { return false; }
  bool ClampPlacesNode() override { return false; }
  bool AcceptsNodeInput() override { return false; }
  bool NamesNodesByWaypoint() override { return true; }

  // The link under the pointer made the hovered one, unless it was the one
  // just switched and the pointer has not left it.
  void UpdateLinkHover();
  // Switches the hovered link; false when none is hovered.
  bool ToggleHovered();
  void RefreshDisplay();
  int32_t SelectedCount(const LINK_NODE* node) const;
  bool IsComplete(const LINK_NODE* node) const;
  bool IsSelected(const LINK_PAIR* link) const;
  LINK_PAIR* LinkAt(const math::Vec2& point) const;

  LINK_PAIR* hoveredLink = nullptr;
  LINK_PAIR* lastToggled = nullptr;
  std::vector<LINK_PAIR*> selectedLinks;
  bool changed = false;
  std::vector<std::pair<LINK_NODE*, bool>> pendingEvents;

 private:
  void AddEvent(LINK_NODE* node);
};
