/*
 * Three games built on one shared base, which holds the nodes and paths, places the nodes on
 * waypoints and routes clicks; the classes here mostly answer its questions. In the base's click
 * route CanAddNode judges a click, OnNodeClicked acts on the verdict, and IsPathComplete is asked
 * after an accepted click. The infect game has its own click handler instead and keeps a queue of
 * nodes for a spreading value. Static Create functions return each game as a pointer to the common
 * minigame base.
 */
#pragma once
// The node-path kinds. "nodepath": one path from a start waypoint to an end
// waypoint, one linked node at a time, optionally stepping through order
// numbers in a ring; the last step can be taken back. "connect_dots": the
// dots are the waypoints in UID order as a ring, joined up or down until the
// line closes. "node_infect": infector items spread their value through the
// regions of equal value until every node shows one value.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/links/hom_minigame_nodepathbase.h"

namespace hom {

class HOMItemIndicatorSet;

class HOMMinigameNodePath : public HOMMinigameNodepathBase {
 public:
  explicit HOMMinigameNodePath(HOMRoom* owner) : HOMMinigameNodepathBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameNodePath(room); }

  void ReadOptions() override;
  void SetupRound(int32_t index) override;
  // Called at the end of a node's set-up, when its item, entry and waypoint are filled in and the
  // base's node list already holds it.
  void OnNodeAdded(PATH_NODE* node) override;
  bool CanAddNode(PATH_NODE* node) override;
  bool IsPathComplete() override;
  // The base's click route adds no segment by itself, so the node has to be joined by the time
  // this returns. IsPathComplete runs right after it and relies on the new link.
  void OnNodeClicked(PATH_NODE* node, bool accepted) override;
  bool CanRemoveNode(PATH_NODE* node) override;
  void RemoveNodeSegments(PATH_NODE* node) override;
  void ClearAllPaths() override;
  void GetNeighbours(WaypointInfo* waypoint, std::vector<WaypointInfo*>& out, bool filtered) override;
  void RefreshNodeGlows() override;
  // While undo is allowed, a click on a node of the current path goes to CanRemoveNode and
  // RemoveNodeSegments; with disableToggle set, CanAddNode judges it like a first click.
  bool AllowsUndo() override { return !disableToggle; }
  // Makes the base build a fresh graph whenever it sets up a round.
  bool UsesGraph() override { return true; }
  bool IsResetEnabled() override { return true; }
  void Reset(bool flag) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  void OnAutomatorDone() override;
  bool GetStatusFlags(int32_t& bits) override;

  bool AreLinked(const PATH_NODE* a, const PATH_NODE* b) const;
  bool IsOrderStep(int32_t a, int32_t b) const;
  bool IsValidStep(const PATH_NODE* from, const PATH_NODE* to) const;
  static int32_t OrderOf(const PATH_NODE* node);

  WaypointInfo* start = nullptr;
  WaypointInfo* end = nullptr;
  int32_t startId = -1;
  int32_t endId = -1;
  int32_t maxOrder = 0;
  int32_t firstWrong = -1;
  bool disableStartGlow = false;
  bool zeroBasedOrders = false;
  bool allowWrongLink = false;
  bool disableToggle = false;
  bool resetOnWrong = false;
  bool searchingFromStart = false;
  bool startGlowToggled = false;
};

class HOMMinigameConnectTheDots : public HOMMinigameNodepathBase {
 public:
  explicit HOMMinigameConnectTheDots(HOMRoom* owner) : HOMMinigameNodepathBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameConnectTheDots(room); }

  void ReadOptions() override;
  void SetupRound(int32_t index) override;
  bool CanAddNode(PATH_NODE* node) override;
  bool IsPathComplete() override;
  void OnNodeClicked(PATH_NODE* node, bool accepted) override;
  void RemoveNodeSegments(PATH_NODE* node) override;
  void ClearAllPaths() override;
  void RefreshNodeGlows() override;
  // Leaves the list as it is, so a route search over this game would find no way out of a
  // waypoint.
  void GetNeighbours(WaypointInfo* waypoint, std::vector<WaypointInfo*>& out, bool filtered) override {
    (void)waypoint;
    (void)out;
    (void)filtered;
  }
  bool IsResetEnabled() override { return true; }
  void Reset(bool flag) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  void OnAutomatorDone() override;

  int32_t IndexOfDot(const WaypointInfo* waypoint) const;
  int32_t StepBetween(const PATH_NODE* a, const PATH_NODE* b) const;
  // A line drawn between two dots, told to the item animation.
  void Linked(PATH_NODE* from, PATH_NODE* to);

  // Borrowed from the base's node list. ClearNodes deletes the nodes, so this pointer must not be
  // followed after it.
  PATH_NODE* firstNode = nullptr;
  WaypointInfo* start = nullptr;
  int32_t startId = -1;
  int32_t direction = 0;
  bool oneWay = false;
  bool resetOnWrong = false;
  std::vector<WaypointInfo*> dots;
};

class HOMMinigameNodeInfect : public HOMMinigameNodepathBase {
 public:
  // The base's node record with the infection values added. NewNode returns this type, so entries
  // of the base's node list can be cast down to it.
  struct INFECT_NODE : PATH_NODE {
    std::string image;
    int32_t value = -1;
    int32_t startValue = -1;
    int32_t timesInfected = 0;
  };
  struct INFECT_TARGET {
    WaypointInfo* waypoint = nullptr;
    std::string tag;
    int32_t uid = -1;
  };
  struct INFECTOR {
    HOMItem* item = nullptr;
    HOMItem* textItem = nullptr;
    const ItemListEntry* entry = nullptr;
    std::string indicator;
    int32_t value = -1;
    int32_t uses = 0;
    int32_t maxUses = -1;
    bool active = false;
    bool nonInitial = false;
    bool usedCursorShown = false;
    std::vector<INFECT_TARGET> targets;
  };
  struct SPREAD_ENTRY {
    INFECT_NODE* node = nullptr;
    int32_t distance = 0;
  };

  explicit HOMMinigameNodeInfect(HOMRoom* owner) : HOMMinigameNodepathBase(owner) {}
  ~HOMMinigameNodeInfect() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameNodeInfect(room); }

  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Tick(float dt) override;
  void Reset(bool flag) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  // A running spread counts as busy, which makes the base hold back the next round and the end
  // effect until spreading is null again.
  bool IsBusy() override { return spreading != nullptr || HOMMinigameNodepathBase::IsBusy(); }
  // A bed is correct once it holds the infection the game asks for, so
  // that counters and indicators can read the beds' state.
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  bool GetStatusFlags(int32_t& bits) override;
  // Read while the base creates its visuals in SetInfo, so visibleLinks must be set by then;
  // without it no render helper is made.
  bool DrawsPaths() override { return visibleLinks; }
  // The base copies this answer into its refresh flag, so false keeps its Tick from calling
  // RefreshNodeGlows.
  bool TracksNodeGlow() override { return false; }
  bool UsesGraph() override { return true; }
  bool StartsNodesInactive() override { return true; }
  PATH_NODE* NewNode() override { return new INFECT_NODE(); }
  // Entries for which this returns true are left out when the base turns the item list into node
  // templates.
  bool ConsumesItemListEntry(const ItemListEntry* entry) override;
  void SetupRound(int32_t index) override;
  void OnNodeAdded(PATH_NODE* node) override;
  void ClearNodes() override;
  // Refuses every node, so a click that reaches the base's route cannot complete a path there.
  bool CanAddNode(PATH_NODE* node) override {
    (void)node;
    return false;
  }
  bool IsPathComplete() override;
  void GetNeighbours(WaypointInfo* waypoint, std::vector<WaypointInfo*>& out, bool filtered) override;
  bool IsResetEnabled() override { return true; }

  // ---- the kind's operations, in slot order
  virtual void TriggerInfector(INFECTOR* infector);
  virtual void SetNodeValue(INFECT_NODE* node, int32_t value, bool force);
  virtual void UpdateInfectorDisplay(INFECTOR* infector);
  virtual void GetInfectorUses(const INFECTOR* infector, int32_t& remaining, float& fraction) const;
  virtual void CollectSpread(INFECT_NODE* node, int32_t distance);
  virtual bool TickSpread(float dt);
  virtual void EndSpread();
  virtual bool IsStuck();
  virtual void ShowNoMovesMessage();
  virtual void OnNoMovesClosed() { Reset(false); }

  int32_t IndexInSpread(const INFECT_NODE* node) const;
  void OrderSpread(const std::vector<INFECT_NODE*>& starts);
  void RankSpreadDistances();
  INFECT_NODE* InfectNodeAt(const WaypointInfo* waypoint) const;

  std::vector<INFECTOR*> infectors;
  std::vector<int32_t> valuePool;
  HOMItemIndicatorSet* indicator = nullptr;
  INFECTOR* spreading = nullptr;
  float stepInterval = 0.1f;
  float stepTimer = 0.0f;
  float infectTime = 1.0f;
  std::vector<SPREAD_ENTRY> spreadQueue;
  std::string usedCursor;
  int32_t correctValue = -1;
  bool visibleLinks = false;
  bool immediateIndicator = false;
  bool variableInfectTime = false;
  bool usePathSpread = false;
  bool unitCount = false;
};

}  // namespace hom
