#pragma once
// The link puzzles that slide items along the links between fixed slots:
// hom::HOMMinigameLinkSlider keeps a record per waypoint (some of them empty
// slots), lets the dragged item follow one track towards a free slot and
// snaps it into the nearer end, where the two records exchange their data.
//
// - "linkpuzzle": a sliding puzzle on a graph; the items start shuffled
//   (or on the waypoints their entries name) and must all stand on their
//   home slots, upright where some slots turn what is dropped on them.
// - "linkmaze": tokens walk corridors to the waypoint their entry names,
//   following the pointer at a limited speed and turning to face their way;
//   a hint walks one token a cell along the shortest path.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/angle_follower.h"
#include "core/vec.h"
#include "hom/minigame/links/hom_minigame_links.h"

namespace hom {

class HOMMinigameLinkSlider : public HOMMinigameLinksBase {
 public:
  // The move threshold before a track is chosen, in virtual-screen pixels.
  static constexpr float kThresholdPixels = 6.0f;

  explicit HOMMinigameLinkSlider(HOMRoom* owner) : HOMMinigameLinksBase(owner) {}

  // ---- own operations
  virtual bool CanSlideAlong(LINK_NODE* node, LINK_PAIR* link) {
    (void)node;
    (void)link;
    return true;
  }
  virtual bool NeedsEmptyTarget() { return true; }
  virtual bool AutoSnapNearEnd() { return false; }
  virtual bool UsesItemSizeThreshold() { return false; }

  // ---- replaced operations
  void ReadOptions() override;
  void MoveNode(LINK_NODE* node, const math::Vec2& target, bool placing) override;
  void ClampNode(LINK_NODE* node) override;
  void ClearBoard() override;
  bool AddEmptySlot(WaypointInfo* waypoint) override;
  void Reset(bool flag) override;
  bool CanReset() override;
  bool IsResetEnabled() override { return true; }
  void UpdateLinkLine(LINK_PAIR*) override {}
  // The track being slid along, or the tracks open to the held item.
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  // The item's top-left corner on the slot.
  static math::Vec2 Placement(const LINK_NODE* node, const WaypointInfo* slot);
  LINK_NODE* OtherEnd(const LINK_PAIR* link, const LINK_NODE* node) const {
    return link->a == node ? link->b : link->a;
  }

  LINK_PAIR* activeLink = nullptr;
  std::vector<int32_t> emptyTypes;
  int32_t emptyId = -1;
};

class HOMMinigameLinkPuzzle : public HOMMinigameLinkSlider {
 public:
  explicit HOMMinigameLinkPuzzle(HOMRoom* owner) : HOMMinigameLinkSlider(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameLinkPuzzle(room); }

  // ---- own operations
  virtual void Shuffle(int32_t moves);
  virtual bool CheckSolved();

  void ReadOptions() override;
  void Setup(bool restored) override;
  void Tick(float dt) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  void ClampNode(LINK_NODE* node) override;
  void SwapNodes(LINK_NODE* a, LINK_NODE* b) override;
  bool IsNodeMovable(LINK_NODE* node) override { return node && !solved; }
  bool IsBoardSolved() override { return solved; }
  bool AutoSnapNearEnd() override { return true; }
  bool UsesItemSizeThreshold() override { return true; }
  // A ring round each item at home, a line from each other item to its home.
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  int32_t SnapRotation(LINK_NODE* node);
  void CollectMoves(std::vector<LINK_PAIR*>& out);
  bool IsDummy(const LINK_NODE* node) const;
  bool IsHome(const LINK_NODE* node) const { return node && node->slot == node->home; }
  // Puts each of the two items onto the other's slot and exchanges the data.
  void Exchange(LINK_NODE* a, LINK_NODE* b, bool animated);

  bool solved = false;
  bool recheckPending = false;
  int32_t rotateAngles = -1;
  int32_t customType = -1;
  int32_t dummyId = -1;
  bool noShuffle = false;
  bool freeShuffle = false;
};

class HOMMinigameLinkMaze : public HOMMinigameLinkSlider {
 public:
  static constexpr float kTurnSpeed = 1800.0f;

  struct ROTATOR {
    HOMItem* item = nullptr;
    math::AngleFollower angle{kTurnSpeed, 0.0f};
  };

  explicit HOMMinigameLinkMaze(HOMRoom* owner) : HOMMinigameLinkSlider(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameLinkMaze(room); }

  virtual bool HintJumpsToTarget() { return false; }

  void ReadOptions() override;
  void Setup(bool restored) override;
  void Tick(float dt) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  void MoveNode(LINK_NODE* node, const math::Vec2& target, bool placing) override;
  void SwapNodeData(LINK_NODE* a, LINK_NODE* b) override;
  bool IsNodeMovable(LINK_NODE* node) override { return node && !autoNode; }
  bool IsBoardSolved() override;
  bool ClampPlacesNode() override { return false; }
  void ClearBoard() override;
  // The way each token faces while the pointer drags.
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  int32_t TargetOf(const LINK_NODE* node) const;
  bool IsDummy(const LINK_NODE* node) const;
  LINK_NODE* FindMisplacedNode();
  // Breadth-first over the slots along the links; the path runs from the
  // start to the found slot, both included.
  bool FindPath(LINK_NODE* start, int32_t target, std::vector<LINK_NODE*>& path);
  void SetRotatorTarget(HOMItem* item, float angle);

  std::vector<std::unique_ptr<ROTATOR>> rotators;
  math::Vec2 lastPointer{0.0f, 0.0f};
  math::Vec2 pointerDirection{0.0f, 0.0f};
  LINK_NODE* autoNode = nullptr;
  std::vector<LINK_NODE*> autoPath;
  int32_t dummyId = -1;
  bool noRotate = false;
};

}  // namespace hom
