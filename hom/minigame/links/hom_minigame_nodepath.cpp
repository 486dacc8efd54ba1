/*
 * Runs a puzzle in which the player clicks linked nodes to lay a path from a start waypoint to an
 * end waypoint, optionally in a repeating order of numbers. CanAddNode judges a step and
 * OnNodeClicked adds its segment to the current path; a step judged wrong may be laid too if the
 * options allow it. Its index is kept in firstWrong, which is -1 while the path is right and
 * otherwise blocks completion until that segment is removed. Solve and GiveHint use the same path
 * and look for a route on the graph from its last node, or from the start if that fails.
 */
#include "hom/minigame/links/hom_minigame_nodepath.h"

#include <string>

#include "base/log.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

namespace {

constexpr int32_t kHintLockPath = 5;
// Two nodes without an order never form a step, since -999 is not one more than -999.
constexpr int32_t kMissingOrderPath = -999;
constexpr const char* kAssertPath = "--- PROGRAMMER ASSERT!!! ---";

}  // namespace

void HOMMinigameNodePath::ReadOptions() {
  HOMMinigameNodepathBase::ReadOptions();
  startId = static_cast<int32_t>(GetParamFloat("StartID", -1.0f));
  endId = static_cast<int32_t>(GetParamFloat("EndID", -1.0f));
  maxOrder = static_cast<int32_t>(GetParamFloat("MaxOrder", 0.0f));
  disableStartGlow = GetParamFloat("DisableStartGlow", -1.0f) > 0.0f;
  allowWrongLink = GetParamFloat("AllowWrongLink", -1.0f) > 0.0f;
  disableToggle = GetParamFloat("DisableToggle", -1.0f) > 0.0f;
  resetOnWrong = GetParamFloat("ResetOnWrong", -1.0f) > 0.0f;
}

// A missing start, end or link is logged, but the round is still set up; later methods therefore
// test for null.
void HOMMinigameNodePath::SetupRound(int32_t index) {
  HOMMinigameNodepathBase::SetupRound(index);
  startGlowToggled = false;
  firstWrong = -1;
  if (!layout) return;
  start = startId >= 0 ? layout->FindWaypoint(static_cast<uint32_t>(startId)) : nullptr;
  end = endId >= 0 ? layout->FindWaypoint(static_cast<uint32_t>(endId)) : nullptr;
  if (layout->GetLinkRecords().empty())
    LOG(MSG_BADDATA) << "Could not find any links for nodepath game in layout " << (info ? info->layout : "")
                     << " !!";
  if (!start) LOG(MSG_BADDATA) << "Could not find starting waypoint ID " << startId << " !!";
  if (!end) LOG(MSG_BADDATA) << "Could not find ending waypoint ID " << endId << " !!";
}

int32_t HOMMinigameNodePath::OrderOf(const PATH_NODE* node) {
  return node && node->params ? node->params->GetInt("order", kMissingOrderPath) : kMissingOrderPath;
}

void HOMMinigameNodePath::OnNodeAdded(PATH_NODE* node) {
  if (maxOrder <= 0 || !node) return;
  if (!node->params) {
    LOG(MSG_BADDATA) << "Warning: Itemlist data '" << (node->entry ? node->entry->item : "")
                     << "' does not contain any 'order' value!!";
    return;
  }
  // A single node of order 0 makes the whole numbering count from 0, which moves the wrap in
  // IsOrderStep.
  if (!zeroBasedOrders && node->params->GetInt("order", -1) == 0) zeroBasedOrders = true;
}

// Besides going up by one, the order wraps from last to first. With a maxOrder of 3 that is 3 to
// 1, or 2 to 0 when counting from 0.
bool HOMMinigameNodePath::IsOrderStep(int32_t a, int32_t b) const {
  if (b == a + 1) return true;
  if (zeroBasedOrders) return b == 0 && a == maxOrder - 1;
  return b == 1 && a == maxOrder;
}

bool HOMMinigameNodePath::AreLinked(const PATH_NODE* a, const PATH_NODE* b) const {
  return a && b && a->waypoint && b->waypoint && layout && layout->FindLink(a->waypoint, b->waypoint);
}

// With maxOrder below 1 a link is enough; otherwise both nodes also need parameters and orders
// that follow each other.
bool HOMMinigameNodePath::IsValidStep(const PATH_NODE* from, const PATH_NODE* to) const {
  if (!AreLinked(from, to)) return false;
  if (maxOrder < 1) return true;
  if (!from->params || !to->params) return false;
  return IsOrderStep(OrderOf(from), OrderOf(to));
}

bool HOMMinigameNodePath::CanAddNode(PATH_NODE* node) {
  if (!node || !node->waypoint) {
    LOG(MSG_FATAL) << kAssertPath;
    return false;
  }
  NODE_PATH* path = GetCurrentPath();
  // After a wrong step nothing more is accepted, not even a step that would fit the last node.
  if (firstWrong >= 0 || !path) return false;
  PATH_NODE* from = nullptr;
  if (!path->segments.empty()) {
    from = path->segments.back().to;
  } else {
    // On an empty path the start node itself is accepted, although OnNodeClicked adds no segment
    // for it; another node must be a valid step from the start.
    if (start && node->waypoint == start) return true;
    from = FindNodeByWaypoint(start);
    if (!from) return false;
  }
  return IsValidStep(from, node);
}

// A rejected click either resets the board, is ignored, or is laid as a wrong step; resetOnWrong
// goes before allowWrongLink.
void HOMMinigameNodePath::OnNodeClicked(PATH_NODE* node, bool accepted) {
  HOMMinigameNodepathBase::OnNodeClicked(node, accepted);
  if (!node) return;
  if (!accepted && resetOnWrong) {
    if (ui) ui->OnReset();
    Reset(false);
    return;
  }
  if (!accepted && !allowWrongLink) return;
  NODE_PATH* path = GetCurrentPath();
  if (!path) return;
  if (path->segments.empty()) {
    PATH_NODE* startNode = FindNodeByWaypoint(start);
    if (!startNode) return;
    // The start has no segment of its own. Clicking it on an empty path at most switches its glow,
    // when that is off by default.
    if (node == startNode) {
      if (disableStartGlow) {
        startGlowToggled = !startGlowToggled;
        refreshGlows = true;
      }
      return;
    }
    if (!accepted) {
      // Even a wrong step must follow a link of the layout.
      if (!AreLinked(startNode, node)) return;
      if (firstWrong == -1) firstWrong = 0;
    }
    AddSegment(startNode, node);
    if (itemAnim && startNode->item && node->item) itemAnim->LinkItems(startNode->item, node->item);
    return;
  }
  PATH_NODE* last = path->segments.back().to;
  if (!accepted) {
    if (!AreLinked(last, node)) return;
    // Taken before AddSegment, so the count is the index of the segment about to be added: with 3
    // segments laid, the wrong one is number 3. Later wrong steps leave the first index in place.
    if (firstWrong == -1) firstWrong = static_cast<int32_t>(path->segments.size());
  }
  AddSegment(last, node);
  PATH_NODE* from = path->segments.back().from;
  if (itemAnim && from && from->item && node->item) itemAnim->LinkItems(from->item, node->item);
}

bool HOMMinigameNodePath::IsPathComplete() {
  NODE_PATH* path = GetCurrentPath();
  if (!path || path->segments.empty() || firstWrong >= 0) return false;
  PATH_NODE* endNode = FindNodeByWaypoint(end);
  return endNode && path->segments.back().to == endNode;
}

// Only the path's last node can be taken off, so the segments stay one unbroken chain.
bool HOMMinigameNodePath::CanRemoveNode(PATH_NODE* node) {
  NODE_PATH* path = GetCurrentPath();
  if (!path || path->segments.empty()) return true;
  return path->segments.back().to == node;
}

void HOMMinigameNodePath::RemoveNodeSegments(PATH_NODE* node) {
  HOMMinigameNodepathBase::RemoveNodeSegments(node);
  NODE_PATH* path = GetCurrentPath();
  const int32_t count = path ? static_cast<int32_t>(path->segments.size()) : 0;
  // The mark goes once its segment is gone: with firstWrong at 2 and 2 segments left, only 0 and 1
  // remain, and both are right.
  if (firstWrong >= count) firstWrong = -1;
}

void HOMMinigameNodePath::ClearAllPaths() {
  HOMMinigameNodepathBase::ClearAllPaths();
  firstWrong = -1;
}

// Filtered, it returns only steps that can still be taken: both waypoints need nodes, their orders
// must follow, and the pair must not be joined already. The search from the start in GiveHint
// lifts that last rule, as it may retrace the present path.
void HOMMinigameNodePath::GetNeighbours(WaypointInfo* waypoint, std::vector<WaypointInfo*>& out, bool filtered) {
  if (!layout || !waypoint) return;
  std::vector<HOMLayout::Link*> links;
  layout->GetLinks(waypoint, links);
  for (HOMLayout::Link* link : links) {
    WaypointInfo* other = link->from == waypoint ? link->to : link->from;
    if (!other) continue;
    if (filtered) {
      PATH_NODE* a = FindNodeByWaypoint(waypoint);
      PATH_NODE* b = FindNodeByWaypoint(other);
      if (!a || !b) continue;
      if (!searchingFromStart && FindSegment(a, b) >= 0) continue;
      if (maxOrder > 0 && (!a->params || !b->params || !IsOrderStep(OrderOf(a), OrderOf(b)))) continue;
    }
    out.push_back(other);
  }
}

// The start glows only while the path is empty. It does so by default, or after being clicked if
// disableStartGlow is set.
void HOMMinigameNodePath::RefreshNodeGlows() {
  HOMMinigameNodepathBase::RefreshNodeGlows();
  NODE_PATH* path = GetCurrentPath();
  if (!start || !path || !path->segments.empty()) return;
  PATH_NODE* startNode = FindNodeByWaypoint(start);
  if (!startNode || !startNode->item) return;
  const bool glow = !disableStartGlow || startGlowToggled;
  if (startNode->item->Glowing != glow) startNode->item->SetGlow(glow, false, false, std::string());
}

bool HOMMinigameNodePath::GetStatusFlags(int32_t& bits) {
  const bool answer = HOMMinigameNodepathBase::GetStatusFlags(bits);
  // A wrong step counts as stuck only where it can't be undone.
  if (firstWrong >= 0) bits |= AllowsUndo() ? kStatusWrong : kStatusStuck;
  return answer;
}

void HOMMinigameNodePath::Reset(bool flag) {
  ClearAllPaths();
  HOMMinigameNodepathBase::Reset(flag);
}

// Lets an automator click the rest of the route. Where there is no usable route, or a node on it
// lacks an item, the puzzle is set to solved at once.
void HOMMinigameNodePath::Solve() {
  if (!graph || !start || !end || pathCount != 1) {
    solved = true;
    return;
  }
  NODE_PATH* path = GetCurrentPath();
  std::vector<WaypointInfo*> route;
  bool found = false;
  // Keeps the right part of the player's path and tries to go on from its last node.
  if (path && !path->segments.empty()) {
    // Each step back shortens the path by one, so this ends.
    while (firstWrong >= 0 && !path->segments.empty()) RemoveNodeSegments(path->segments.back().to);
    if (!path->segments.empty() && path->segments.back().to->waypoint)
      found = graph->FindPath(path->segments.back().to->waypoint, end, route);
  }
  // No way on from there: the path is cleared and the search begins again at the start.
  if (!found) {
    ClearAllPaths();
    route.clear();
    found = graph->FindPath(start, end, route);
  }
  if (!found || route.size() < 2) {
    solved = true;
    return;
  }
  std::vector<HOMItem*> items;
  // Entry 0 is where the path already stands, so the clicks begin with entry 1.
  for (size_t i = 1; i < route.size(); ++i) {
    PATH_NODE* node = FindNodeByWaypoint(route[i]);
    if (!node || !node->item) {
      solved = true;
      return;
    }
    items.push_back(node->item);
  }
  AddAutomator(HOMMinigameAutomateClicks::Create(this, items, 0.1f, false));
  startGlowToggled = false;
}

// A fallback for a forced run: if the last automator has finished and its clicks didn't complete
// the path, the puzzle is set to solved here.
void HOMMinigameNodePath::OnAutomatorDone() {
  if (!forced || !automators.empty() || solved) return;
  if (info)
    LOG(MSG_WARNING) << "Warning: automators have completed but minigame " << GetName()
                     << " did not auto-complete!!";
  solved = true;
}

int32_t HOMMinigameNodePath::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || HOMInteractionManager::Instance().IsLocked(kHintLockPath)) return 0;
  if (betweenRounds || solved) return 3;
  NODE_PATH* path = GetCurrentPath();
  if (!path) {
    LOG(MSG_FATAL) << kAssertPath;
    return 0;
  }
  PATH_NODE* hint = nullptr;
  if (firstWrong >= 0) {
    if (firstWrong >= static_cast<int32_t>(path->segments.size())) {
      LOG(MSG_FATAL) << kAssertPath;
      return 0;
    }
    // Points to the last right node, from which the wrong step was taken.
    hint = path->segments[static_cast<size_t>(firstWrong)].from;
  } else {
    if (!graph) return 0;
    std::vector<WaypointInfo*> route;
    bool fromStart = false;
    if (!path->segments.empty() && path->segments.back().to->waypoint)
      graph->FindPath(path->segments.back().to->waypoint, end, route);
    if (route.empty()) {
      // Set only around this search, so that links already in the path count as open; left on, it
      // would change every later GetNeighbours call.
      searchingFromStart = true;
      graph->FindPath(start, end, route);
      searchingFromStart = false;
      fromStart = true;
    }
    if (route.size() >= 2) {
      if (fromStart && !path->segments.empty()) {
        // Finds the first place where the path leaves the route. With the route S, A, B, E and a
        // path S, A, C, the first step agrees and the second differs, so B is hinted.
        for (size_t i = 0; i + 1 < route.size(); ++i) {
          if (i >= path->segments.size() || path->segments[i].to->waypoint != route[i + 1]) {
            hint = FindNodeByWaypoint(route[i + 1]);
            break;
          }
        }
      } else {
        hint = FindNodeByWaypoint(route[1]);
      }
    }
  }
  return HintNode(hint);
}

}  // namespace hom
