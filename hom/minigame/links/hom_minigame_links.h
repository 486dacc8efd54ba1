#pragma once
// hom::HOMMinigameLinksBase: the base of the link puzzles. Nodes stand on
// the waypoints of the minigame's layout, each showing a sprite item made
// from an entry of the item list, and the layout's links join them with
// textured lines drawn by one links item. The player drags the nodes (or, in
// swap mode, clicks two to exchange them) until the kind's goal holds; the
// lines follow the nodes, and with "DarkenIntersect" the crossing ones turn
// grey. A solved board wins, hides its nodes and plays the end effect.
//
// The kinds supply IsBoardSolved and replace any of the operations below;
// the multi-round kinds build a board per round by calling Setup again.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

class HOMItem;
class HOMItemLinks;
struct ItemListEntry;

class HOMMinigameLinksBase : public HOMMinigameBase {
 public:
  static constexpr uint32_t kLineWhite = 0xFFFFFFFFu;
  static constexpr uint32_t kLineGrey = 0xFF808080u;
  // Two links from one node lie on top of each other within this angle.
  static constexpr float kSameDirectionDegrees = 0.5f;

  struct LINK_NODE {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    WaypointInfo* slot = nullptr;
    WaypointInfo* home = nullptr;
  };
  struct LINK_PAIR {
    LINK_NODE* a = nullptr;
    LINK_NODE* b = nullptr;
    int32_t lineId = 0;
    std::vector<math::Vec2> points;
  };
  // A waypoint of the link match's goal and the node found covering it.
  struct LINK_ITEMSET {
    LINK_NODE* matched = nullptr;
    WaypointInfo* target = nullptr;
    std::vector<HOMLayout::Link*> waypointLinks;
  };
  struct LINK_BGITEM {
    HOMItem* item = nullptr;
    int32_t firstRound = -1;
    int32_t lastRound = -1;
  };

  explicit HOMMinigameLinksBase(HOMRoom* owner);
  ~HOMMinigameLinksBase() override;

  // ---- the family's own operations
  virtual HOMItemLinks* CreateLinksItem();
  virtual LINK_NODE* NewNode() { return new LINK_NODE(); }
  virtual void SetupLinksItem();
  virtual void SetLinkAlpha(float alpha, bool alsoNodes);
  virtual void Setup(bool restored);
  virtual void ShowRoundItems(int32_t round);
  virtual void AddNode(const ItemListEntry* entry, WaypointInfo* waypoint);
  virtual void MoveNode(LINK_NODE* node, const math::Vec2& position, bool placing);
  virtual void ClampNode(LINK_NODE* node);
  virtual bool NodesOverlap(LINK_NODE* node, LINK_NODE* other, math::Vec2& push);
  virtual bool ResolveOverlap(LINK_NODE* node, bool apply);
  virtual bool LinksIntersect(LINK_PAIR* first, LINK_PAIR* second, math::Vec2* point);
  virtual void CreateLinkLine(LINK_PAIR* link);
  virtual void UpdateLinkLine(LINK_PAIR* link);
  virtual void UpdateLinks(LINK_NODE* node);
  virtual void SwapNodes(LINK_NODE* a, LINK_NODE* b);
  virtual void UpdateHover();
  virtual bool IsDragging() { return selected != nullptr && !swapItems; }
  virtual bool IsBoardSolved() = 0;
  virtual bool IsNodeMovable(LINK_NODE* node) {
    (void)node;
    return true;
  }
  virtual int32_t GetLinePointCount() { return 2; }
  virtual bool ResolvesOverlaps() { return true; }
  virtual bool ClampPlacesNode() { return true; }
  virtual bool AcceptsNodeInput() { return true; }
  virtual bool WarnsWithoutLinks() { return true; }
  virtual bool NamesNodesByWaypoint() { return false; }
  virtual bool AddEmptySlot(WaypointInfo* waypoint) {
    (void)waypoint;
    return false;
  }
  virtual bool SkipsEntry(const ItemListEntry* entry) {
    (void)entry;
    return false;
  }
  virtual void OnNodeAdded(LINK_NODE* node) { (void)node; }
  virtual void SwapNodeData(LINK_NODE* a, LINK_NODE* b);
  virtual void ClearBoard();
  // Where a node's sprite item comes from: the layout's layered item on the
  // waypoint (the tests put items of their own there).
  virtual HOMItem* MakeNodeItem(const std::string& name, const std::string& image, WaypointInfo* waypoint);

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override {}
  int32_t OnItemClick(HOMGameItem* click) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  bool CanForceWin() override;
  bool RequestLeave() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  void ClampAllItems() override;
  bool AnimClampsToArea() override { return true; }

  // ---- helpers
  LINK_PAIR* FindLink(const LINK_NODE* a, const LINK_NODE* b) const;
  LINK_NODE* NodeAtWaypoint(const WaypointInfo* waypoint, bool byHome) const;
  int32_t LinksOfNode(const LINK_NODE* node, std::vector<LINK_PAIR*>& out) const;
  // The first node whose item it is.
  LINK_NODE* FindNode(const HOMItem* item) const;
  // The top-left corner that keeps the node's item inside the area.
  math::Vec2 ClampedPosition(const LINK_NODE* node, const math::Vec2& position);
  // The middle of the node's item, or its slot's position without one.
  math::Vec2 NodeEnd(const LINK_NODE* node) const;
  static bool CanPickItem(HOMItem* item, HOMMinigameBase* minigame);
  static void OnItemAnimDone(HOMItem* item, HOMMinigameBase* minigame);
  // The item animation's done event, when it offers one; null otherwise.
  HOMMinigameItemAnim::ItemEvent* ItemDoneEvent() const;
  static void Glow(HOMItem* item, bool on, bool select);

  // ---- the fields
  std::vector<LINK_NODE*> nodes;
  std::vector<LINK_PAIR*> links;
  std::vector<LINK_BGITEM*> bgItems;
  LINK_NODE* hovered = nullptr;
  LINK_NODE* selected = nullptr;
  math::Vec2 grabOffset{0.0f, 0.0f};
  bool overlapLine = false;
  bool darkenIntersect = false;
  bool altIntersectImage = false;
  bool swapItems = false;
  bool dragClick = false;
  int32_t dragSession = 0;
  HOMItemLinks* linksItem = nullptr;
  // The links layer of the last board built.
  int32_t linksLayer = -1;

 protected:
  void DeleteRecords();
};

}  // namespace hom
