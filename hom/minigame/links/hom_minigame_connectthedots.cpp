/*
 * A minigame in which waypoints sorted by UID form a ring, and the player links neighbouring dots
 * until the line closes on itself. CanAddNode decides whether a clicked dot may follow, and
 * OnNodeClicked then draws the segment. The first dot is held in firstNode because no segment
 * exists yet, and the first segment fixes direction, which the later steps must match. Solve and
 * GiveHint walk the same ring by index, so they depend on the dots that SetupRound has sorted.
 */
#include <algorithm>
#include <string>

#include "base/log.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/links/hom_minigame_nodepath.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

namespace {

constexpr int32_t kHintLockDots = 5;
constexpr const char* kAssertDots = "--- PROGRAMMER ASSERT!!! ---";

}  // namespace

void HOMMinigameConnectTheDots::ReadOptions() {
  HOMMinigameNodepathBase::ReadOptions();
  startId = static_cast<int32_t>(GetParamFloat("StartID", -1.0f));
  oneWay = GetParamFloat("OneWay", -1.0f) > 0.0f;
  resetOnWrong = GetParamFloat("ResetOnWrong", -1.0f) > 0.0f;
}

void HOMMinigameConnectTheDots::SetupRound(int32_t index) {
  HOMMinigameNodepathBase::SetupRound(index);
  start = nullptr;
  direction = 0;
  dots.clear();
  if (!layout) return;
  layout->GetWaypoints(dots, -1, nullptr);
  const std::string name = info ? info->layout : std::string();
  if (dots.empty()) {
    LOG(MSG_BADDATA) << "Layout file '" << name << "' has no waypoints!!";
  } else {
    // A dot's place in this order is its ring index, which StepBetween, Solve and GiveHint count
    // with. Dots with equal UIDs keep the order the layout gave them.
    std::stable_sort(dots.begin(), dots.end(),
                     [](const WaypointInfo* a, const WaypointInfo* b) { return a->UID < b->UID; });
  }
  // Without a positive StartID, or when the waypoint is not found, start stays null and any dot
  // may be the first.
  if (startId > 0) {
    start = layout->FindWaypoint(static_cast<uint32_t>(startId));
    if (!start)
      LOG(MSG_BADDATA) << "Could not find starting waypoint UID " << startId << " in layout '" << name << "' !!";
  }
}

int32_t HOMMinigameConnectTheDots::IndexOfDot(const WaypointInfo* waypoint) const {
  const auto it = std::find(dots.begin(), dots.end(), waypoint);
  return it == dots.end() ? -1 : static_cast<int32_t>(it - dots.begin());
}

// Signed distance along the ring from a to b; 0 stands for the same dot as well as for one that
// cannot be placed. With five dots, 0 to 4 gives -1, 4 to 0 gives 1 and 1 to 3 gives 2.
int32_t HOMMinigameConnectTheDots::StepBetween(const PATH_NODE* a, const PATH_NODE* b) const {
  if (!a || !b || !a->waypoint || !b->waypoint) return 0;
  const int32_t ia = IndexOfDot(a->waypoint), ib = IndexOfDot(b->waypoint);
  if (ia < 0 || ib < 0) return 0;
  const auto n = static_cast<int32_t>(dots.size());
  // The ring rules come first, so the step between the last and the first
  // dot is one in either direction.
  if (ia == 0 && ib == n - 1) return -1;
  if (ia == n - 1 && ib == 0) return 1;
  return ib - ia;
}

bool HOMMinigameConnectTheDots::CanAddNode(PATH_NODE* node) {
  NODE_PATH* path = GetCurrentPath();
  if (!node || !node->waypoint || !path) return false;
  // Once a segment exists the new dot must be exactly one step onward in the chosen direction, so
  // skipping a dot or turning back is refused.
  if (!path->segments.empty()) return StepBetween(path->segments.back().to, node) == direction;
  if (firstNode) {
    const int32_t s = StepBetween(firstNode, node);
    // The second dot picks the direction, so this is the one place where the one-way option has to
    // act.
    if (s < 0 && oneWay) return false;
    return s == 1 || s == -1;
  }
  return !start || node->waypoint == start;
}

void HOMMinigameConnectTheDots::OnNodeClicked(PATH_NODE* node, bool accepted) {
  HOMMinigameNodepathBase::OnNodeClicked(node, accepted);
  if (!node || !node->waypoint) return;
  if (!accepted) {
    if (resetOnWrong) ClearAllPaths();
    return;
  }
  NODE_PATH* path = GetCurrentPath();
  if (!path) return;
  if (!firstNode) {
    firstNode = node;
    // Zero means the direction is still open; the second dot settles it. The glow refresh is
    // requested because a lone first dot has no segment to show it.
    direction = 0;
    refreshGlows = true;
    return;
  }
  // Every line drawn is told to the item animation, as every line taken
  // away is (the base's removals): an animation that follows the links
  // sees both.
  if (path->segments.empty()) {
    AddSegment(firstNode, node);
    Linked(firstNode, node);
    direction = StepBetween(firstNode, node);
    return;
  }
  PATH_NODE* last = path->segments.back().to;
  AddSegment(last, node);
  Linked(last, node);
  PATH_NODE* first = path->segments.front().from;
  // The ring closes by itself when the new dot is one step before the first. With five dots begun
  // at 2 and going up, reaching 1 adds the segment from 1 to 2 without another click.
  if (StepBetween(node, first) == direction) {
    AddSegment(node, first);
    Linked(node, first);
  }
}

void HOMMinigameConnectTheDots::Linked(PATH_NODE* from, PATH_NODE* to) {
  if (itemAnim && from && to && from->item && to->item) itemAnim->LinkItems(from->item, to->item);
}

bool HOMMinigameConnectTheDots::IsPathComplete() {
  NODE_PATH* path = GetCurrentPath();
  // Three segments are the smallest closed ring, and the last one must end on the dot where the
  // first began.
  return path && path->segments.size() >= 3 && path->segments.front().from == path->segments.back().to;
}

void HOMMinigameConnectTheDots::RemoveNodeSegments(PATH_NODE* node) {
  HOMMinigameNodepathBase::RemoveNodeSegments(node);
  // Once its last segment is gone the first dot is forgotten, so the player can begin again at any
  // dot that start permits.
  if (firstNode && FindSegment(firstNode, nullptr) < 0) firstNode = nullptr;
}

void HOMMinigameConnectTheDots::ClearAllPaths() {
  HOMMinigameNodepathBase::ClearAllPaths();
  firstNode = nullptr;
}

void HOMMinigameConnectTheDots::RefreshNodeGlows() {
  HOMMinigameNodepathBase::RefreshNodeGlows();
  NODE_PATH* path = GetCurrentPath();
  if (path && path->segments.empty() && firstNode && firstNode->item && !firstNode->item->Glowing)
    firstNode->item->SetGlow(true, false, false, std::string());
}

void HOMMinigameConnectTheDots::Reset(bool flag) {
  // Clearing through this class also drops firstNode before the base resets.
  ClearAllPaths();
  HOMMinigameNodepathBase::Reset(flag);
}

void HOMMinigameConnectTheDots::Solve() {
  const auto n = static_cast<int32_t>(dots.size());
  NODE_PATH* path = GetCurrentPath();
  // With fewer than three dots, or with a path count other than one, there is no single ring to
  // click through, so the round is marked solved directly.
  if (n <= 2 || pathCount != 1 || !path) {
    solved = true;
    return;
  }
  int32_t a = 0;
  if (!path->segments.empty()) a = IndexOfDot(path->segments.back().to->waypoint) + direction;
  else if (firstNode) a = IndexOfDot(firstNode->waypoint) + 1;
  else a = start ? IndexOfDot(start) : 0;
  // Stepping off either end continues at the other, as in StepBetween.
  if (a < 0) a = n - 1;
  if (a >= n) a = 0;
  const int32_t step = direction < 0 ? -1 : 1;
  std::vector<HOMItem*> items;
  // Adding n before the modulo keeps the index from going negative. With five dots, a last dot of
  // 3 and direction -1, a is 2 and the order is 2, 1, 0, 4, 3.
  for (int32_t k = 0, i = a; k < n; ++k, i = (i + step + n) % n) {
    PATH_NODE* node = FindNodeByWaypoint(dots[static_cast<size_t>(i)]);
    if (node && node->item) items.push_back(node->item);
  }
  if (items.empty()) {
    solved = true;
    return;
  }
  AddAutomator(HOMMinigameAutomateClicks::Create(this, items, 0.1f, false));
}

void HOMMinigameConnectTheDots::OnAutomatorDone() {
  // This acts only in a forced solve, after the last automator has gone. If the clicks did not
  // finish the round, it is marked solved anyway so that the game cannot stall.
  if (!forced || !automators.empty() || solved) return;
  if (info)
    LOG(MSG_WARNING) << "Warning: automators have completed but minigame " << GetName()
                     << " did not auto-complete!!";
  solved = true;
}

int32_t HOMMinigameConnectTheDots::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || HOMInteractionManager::Instance().IsLocked(kHintLockDots)) return 0;
  if (betweenRounds || solved) return 3;
  NODE_PATH* path = GetCurrentPath();
  if (!path) {
    LOG(MSG_FATAL) << kAssertDots;
    return 0;
  }
  const auto n = static_cast<int32_t>(dots.size());
  if (n == 0) return 0;
  PATH_NODE* hint = nullptr;
  if (!path->segments.empty() || firstNode) {
    int32_t index = !path->segments.empty() ? IndexOfDot(path->segments.back().to->waypoint) + direction
                                            : IndexOfDot(firstNode->waypoint) + direction;
    if (index < 0) index = n - 1;
    if (index >= n) index = 0;
    hint = FindNodeByWaypoint(dots[static_cast<size_t>(index)]);
  } else {
    // Before the first click the hint goes to the required start or, without one, to the dot with
    // the lowest UID.
    hint = FindNodeByWaypoint(start ? start : dots.front());
  }
  return HintNode(hint);
}

}  // namespace hom
