#pragma once
// hom::HOMMinigameNodepathBase: the base of the minigames in which the player
// builds a path over nodes standing on the waypoints of a layout (node path,
// connect the dots, node infect). It turns item-list entries into templates
// that say which waypoints they may stand on, places one node item on every
// waypoint of the round's layout, keeps the paths as lists of segments
// between nodes, applies the click rules, runs the rounds and the node
// glows, and draws the segments as textured lines or image quads through a
// helper item in the room's draw list. The kinds decide what a right step
// and a complete path are.
//
// hom::HOMNodepathGraph lets the kinds search the fewest steps between two
// waypoints over the adjacency their GetNeighbours gives at that moment.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "platform/path/path_search.h"
#include "ui/ui_sprite.h"

namespace vfx {
class VFXTexturedLine;
}

namespace hom {

struct ItemListEntry;
struct WaypointInfo;
class HOMMinigameNodepathBase;

// Draws the minigame's paths in the room's layer order; never hit, never
// saved, never part of the room's bounds.
class HOMNodePathRenderHelper : public HOMItem {
 public:
  HOMNodePathRenderHelper(HOMRoom* owner, HOMMinigameNodepathBase* minigame) : HOMItem(owner), minigame(minigame) {}
  ~HOMNodePathRenderHelper() override = default;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override {
    (void)point;
    return false;
  }
  std::string GetTypeName() const override { return "__nodepath_render_helper"; }
  bool CountsForRoomBounds() const override { return false; }

  HOMMinigameNodepathBase* minigame;
};

class HOMNodepathGraph : public platform::path::Graph {
 public:
  explicit HOMNodepathGraph(HOMMinigameNodepathBase* owner) : minigame(owner) {}
  float EstimateCost(platform::path::State from, platform::path::State to) override;
  void ListAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& adjacent) override;
  void PrintState(platform::path::State state) override { (void)state; }
  // The whole path from start to end appended to out; false (out untouched)
  // without one, and when start is end.
  bool FindPath(WaypointInfo* start, WaypointInfo* end, std::vector<WaypointInfo*>& out);

  HOMMinigameNodepathBase* minigame;
};

class HOMMinigameNodepathBase : public HOMMinigameBase {
 public:
  static constexpr int32_t kDerivedLayer = 9999;
  static constexpr int32_t kNotHandled = 0;
  static constexpr int32_t kHandled = 1;
  static constexpr int32_t kBlocked = 3;

  struct PATH_NODE {
    virtual ~PATH_NODE() = default;
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    WaypointInfo* waypoint = nullptr;
    const num::ParamSet* params = nullptr;
  };
  struct NODE_TEMPLATE {
    bool MatchesWaypoint(const WaypointInfo* waypoint) const;
    const ItemListEntry* entry = nullptr;
    std::unique_ptr<num::ParamSet> params;
    std::vector<int32_t> types;
    std::vector<int32_t> uids;
  };
  struct PATH_SEGMENT {
    PATH_NODE* from = nullptr;
    PATH_NODE* to = nullptr;
  };
  struct NODE_PATH {
    ~NODE_PATH();
    vfx::VFXTexturedLine* line = nullptr;
    ui::UISprite sprite;
    std::vector<PATH_SEGMENT> segments;
  };

  explicit HOMMinigameNodepathBase(HOMRoom* owner);
  ~HOMMinigameNodepathBase() override;

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  bool IsSolved() override { return solved; }
  void UpdateUI() override;
  void Solve() override { solved = true; }
  int32_t OnItemClick(HOMGameItem* click) override;

  // ---- the family's operations, in slot order
  virtual void RenderPaths(const math::Vec2& offset, float scale);
  virtual void RefreshNodeGlows();
  virtual float GetDefaultPathSize() { return 4.0f; }
  virtual bool DrawsPaths() { return true; }
  virtual bool AllowsUndo() { return false; }
  virtual bool TracksNodeGlow() { return true; }
  virtual bool UsesRoundRanges() { return false; }
  virtual bool UsesGraph() { return false; }
  virtual bool UsesTexturedLines() { return true; }
  virtual bool ReadsPathCount() { return false; }
  virtual bool StartsNodesInactive() { return false; }
  virtual PATH_NODE* NewNode() { return new PATH_NODE(); }
  virtual void BuildTemplates();
  virtual void CreateVisuals();
  virtual void CreateRenderHelper();
  virtual void CreatePathLines();
  virtual bool ConsumesItemListEntry(const ItemListEntry* entry) {
    (void)entry;
    return false;
  }
  virtual bool AcceptsTemplate(NODE_TEMPLATE* candidate) {
    (void)candidate;
    return true;
  }
  virtual void SetupRound(int32_t index);
  virtual HOMLayout* GetRoundLayout(int32_t index) {
    (void)index;
    return layout;
  }
  virtual void AddNodeAtWaypoint(WaypointInfo* waypoint);
  virtual void OnNodeAdded(PATH_NODE* node) { (void)node; }
  virtual void ClearNodes();
  virtual void OnNodeRemoved(PATH_NODE* node) { (void)node; }
  virtual bool CanAddNode(PATH_NODE* node) = 0;
  virtual bool IsPathComplete() = 0;
  virtual void OnNodeClicked(PATH_NODE* node, bool accepted);
  virtual void OnPathComplete();
  virtual bool IsNodeOnPath(PATH_NODE* node);
  virtual bool CanRemoveNode(PATH_NODE* node) {
    (void)node;
    return true;
  }
  virtual int32_t AddSegment(PATH_NODE* from, PATH_NODE* to);
  virtual void RemoveNodeSegments(PATH_NODE* node);
  virtual void ClearAllPaths();
  virtual void ReleaseCurrentPath();
  virtual void GetNeighbours(WaypointInfo* waypoint, std::vector<WaypointInfo*>& out, bool filtered) = 0;
  virtual void RenderPath(NODE_PATH* path, const math::Vec2& offset, float scale);
  // Where a node's item comes from: the layout's layered item on the
  // waypoint (the tests put items of their own there).
  virtual HOMItem* MakeNodeItem(const std::string& name, WaypointInfo* waypoint);

  // ---- helpers
  PATH_NODE* FindNodeByWaypoint(const WaypointInfo* waypoint) const;
  PATH_NODE* FindNodeByItem(const HOMItem* item) const;
  NODE_PATH* GetCurrentPath() const;
  int32_t FindSegment(const PATH_NODE* a, const PATH_NODE* b) const;
  bool IsNodeOnAnyPath(const PATH_NODE* node);
  void CreatePaths();
  // The hint node's item handed to the room; 2 when there was one, else 0.
  int32_t HintNode(PATH_NODE* node);

  // ---- the fields
  std::vector<PATH_NODE*> nodes;
  std::vector<NODE_TEMPLATE*> templates;
  HOMNodePathRenderHelper* renderHelper = nullptr;
  HOMNodepathGraph* graph = nullptr;
  int32_t round = 0;
  bool betweenRounds = false;
  bool solved = false;
  bool refreshGlows = false;
  bool explicitWidth = false;
  float pathWidth = 4.0f;
  int32_t pathLayer = kDerivedLayer;
  bool pathOnTop = false;
  std::vector<NODE_PATH*> paths;
  int32_t pathCount = 1;
  int32_t currentPath = 0;
  // The item the last hint pointed at (developer view and tests).
  HOMItem* lastHint = nullptr;

 private:
  static void OnItemRemoved(HOMItem* item, void* self, intptr_t value);
};

}  // namespace hom
