/*
 * Keeps the list of links switched on and compares each node's share of it with the count of
 * tagged layout links at its waypoint. Hovering is refreshed on each tick and again at a click,
 * which flips the hovered link, queues its two end nodes and marks the board changed. Tick later
 * works off that queue and signals nodes that became complete or stopped being so. Solve and Reset
 * alter the same list, and they queue nodes before touching it, because a queued entry must hold
 * the state from before the change.
 */
#include "game/minigames/pz2_minigame_linksweb.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/play/room/hom_layout.h"
#include "ui/fonts/font_manager.h"

namespace {

// The two colours differ only in the top byte, so a link that is off still has its line, drawn
// with zero there.
constexpr uint32_t kShown = 0xFFFFFFFFu;
constexpr uint32_t kUnseen = 0x00FFFFFFu;

}  // namespace

void PZ2MinigameLinksWeb::ReadOptions() {
  // The base reads its options first, so the four values below win over whatever it read.
  HOMMinigameLinksBase::ReadOptions();
  darkenIntersect = false;
  altIntersectImage = true;
  swapItems = false;
  dragClick = false;
}

void PZ2MinigameLinksWeb::Setup(bool restored) {
  selectedLinks.clear();
  pendingEvents.clear();
  hoveredLink = lastToggled = nullptr;
  HOMMinigameLinksBase::Setup(restored);
  for (LINK_NODE* node : nodes) {
    auto* web = static_cast<WEB_NODE*>(node);
    // Counted from zero at each setup, so a repeated setup does not add up. A waypoint with three
    // links of which two are tagged gives 2; without a layout or waypoint it stays 0.
    web->required = 0;
    if (!layout || !web->slot) continue;
    std::vector<hom::HOMLayout::Link*> at;
    layout->GetLinks(web->slot, at);
    for (const hom::HOMLayout::Link* link : at)
      if (link->tagged) ++web->required;
  }
  RefreshDisplay();
}

// ---- counts

bool PZ2MinigameLinksWeb::IsSelected(const LINK_PAIR* link) const {
  return std::find(selectedLinks.begin(), selectedLinks.end(), link) != selectedLinks.end();
}

int32_t PZ2MinigameLinksWeb::SelectedCount(const LINK_NODE* node) const {
  int32_t count = 0;
  for (const LINK_PAIR* link : selectedLinks)
    if (link->a == node || link->b == node) ++count;
  return count;
}

// The count must match exactly: with 2 required, 3 selected links are as incomplete as 1. A node
// requiring 0 is complete only while none of its links is on.
bool PZ2MinigameLinksWeb::IsComplete(const LINK_NODE* node) const {
  return SelectedCount(node) == static_cast<const WEB_NODE*>(node)->required;
}

// Must run before selectedLinks changes, since it records whether the node is complete at this
// moment. A node already queued keeps its first record, so several switches before the next signal
// are judged as one net change.
void PZ2MinigameLinksWeb::AddEvent(LINK_NODE* node) {
  if (!node) return;
  for (const auto& event : pendingEvents)
    if (event.first == node) return;
  pendingEvents.emplace_back(node, IsComplete(node));
}

// ---- the pointer and the links

void PZ2MinigameLinksWeb::RefreshDisplay() {
  if (!linksItem) return;
  for (LINK_PAIR* link : links) {
    const bool hovered = link == hoveredLink;
    linksItem->UpdateLink(link->lineId, {}, hovered || IsSelected(link) ? kShown : kUnseen, hovered);
  }
}

// The layout finds the nearest joined pair of waypoints, and the nodes standing there lead to the
// link. With either waypoint empty there is no link to reach.
PZ2MinigameLinksWeb::LINK_PAIR* PZ2MinigameLinksWeb::LinkAt(const math::Vec2& point) const {
  if (!layout) return nullptr;
  const hom::HOMLayout::Link* near = layout->FindNearestLink(point, kReach);
  if (!near) return nullptr;
  const LINK_NODE* a = NodeAtWaypoint(near->from, false);
  const LINK_NODE* b = NodeAtWaypoint(near->to, false);
  return a && b ? FindLink(a, b) : nullptr;
}

void PZ2MinigameLinksWeb::UpdateLinkHover() {
  LINK_PAIR* candidate = nullptr;
  // On a won, forced or busy board the candidate stays null, which drops the hover and so makes
  // ToggleHovered refuse the click.
  if (layout && !won && !forced && !IsBusy()) candidate = LinkAt(input::Mouse::Instance().GetPosition(0));
  // hoveredLink and lastToggled are never both set: a toggle clears the first, and this return
  // keeps it cleared while the pointer rests there.
  if (lastToggled && candidate == lastToggled) return;
  // Anywhere else, another link or none, frees the link last switched.
  lastToggled = nullptr;
  if (candidate == hoveredLink) return;
  hoveredLink = candidate;
  RefreshDisplay();
}

bool PZ2MinigameLinksWeb::ToggleHovered() {
  // The link just switched stays out of reach until the pointer leaves it,
  // so a second click in place switches nothing.
  UpdateLinkHover();
  if (!hoveredLink) return false;
  AddEvent(hoveredLink->a);
  AddEvent(hoveredLink->b);
  auto at = std::find(selectedLinks.begin(), selectedLinks.end(), hoveredLink);
  if (at != selectedLinks.end()) selectedLinks.erase(at);
  else selectedLinks.push_back(hoveredLink);
  lastToggled = hoveredLink;
  hoveredLink = nullptr;
  RefreshDisplay();
  changed = true;
  return true;
}

int32_t PZ2MinigameLinksWeb::OnItemClick(hom::HOMGameItem* click) {
  const int32_t taken = HOMMinigameLinksBase::OnItemClick(click);
  if (taken != 0) return taken;
  return ToggleHovered() ? 1 : 0;
}

void PZ2MinigameLinksWeb::OnEmptyClick() { ToggleHovered(); }

void PZ2MinigameLinksWeb::Tick(float dt) {
  HOMMinigameLinksBase::Tick(dt);
  UpdateLinkHover();
  // Walked backwards so that erasing an entry does not shift those still to be visited.
  for (size_t i = pendingEvents.size(); i-- > 0;) {
    // Copied out of the queue, because the entry is erased before its values are used.
    const auto [node, wasComplete] = pendingEvents[i];
    // A node whose item is still animating stays queued, and its signal waits for a later tick.
    if (node->item && itemAnim && itemAnim->IsItemBusy(node->item, 0)) continue;
    pendingEvents.erase(pendingEvents.begin() + static_cast<std::ptrdiff_t>(i));
    if (!node->item) continue;
    const bool complete = IsComplete(node);
    if (complete && !wasComplete) SignalCorrect(node->item, true);
    else if (!complete && wasComplete) OnItemWrong(node->item);
  }
}

// ---- solving

bool PZ2MinigameLinksWeb::IsBoardSolved() {
  // The counts are compared once per change; a failed check is not repeated until another link is
  // switched.
  if (!changed) return false;
  changed = false;
  // A web in which no node requires a link would otherwise count as solved with nothing connected.
  bool needed = false;
  for (const LINK_NODE* node : nodes) {
    if (!node->entry) continue;
    if (!IsComplete(node)) return false;
    if (static_cast<const WEB_NODE*>(node)->required > 0) needed = true;
  }
  return needed;
}

// Switches only the links whose state differs from their layout tag. They are gathered first and
// applied after the loop, so AddEvent sees every node as it was before the solve.
void PZ2MinigameLinksWeb::Solve() {
  hoveredLink = lastToggled = nullptr;
  std::vector<LINK_PAIR*> add;
  std::vector<LINK_PAIR*> remove;
  for (LINK_PAIR* link : links) {
    if (!layout || !link->a || !link->b || !link->a->slot || !link->b->slot) continue;
    const hom::HOMLayout::Link* joined = layout->FindLink(link->a->slot, link->b->slot);
    if (!joined) continue;
    const bool selected = IsSelected(link);
    if (joined->tagged == selected) continue;
    (joined->tagged ? add : remove).push_back(link);
    AddEvent(link->a);
    AddEvent(link->b);
  }
  for (LINK_PAIR* link : remove) selectedLinks.erase(std::find(selectedLinks.begin(), selectedLinks.end(), link));
  selectedLinks.insert(selectedLinks.end(), add.begin(), add.end());
  RefreshDisplay();
  changed = true;
}

void PZ2MinigameLinksWeb::Reset(bool flag) {
  // Cleared so that the emptied web is not checked for a solution until a link is switched again.
  changed = false;
  hoveredLink = lastToggled = nullptr;
  for (LINK_PAIR* link : selectedLinks) {
    AddEvent(link->a);
    AddEvent(link->b);
  }
  selectedLinks.clear();
  RefreshDisplay();
  // Names HOMMinigameBase itself, so a Reset belonging to the links base would not run here.
  HOMMinigameBase::Reset(flag);
}

void PZ2MinigameLinksWeb::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameLinksBase::RenderAnimOverlay(origin, value);
  for (const LINK_NODE* node : nodes) {
    if (!node->item) continue;
    FontManager::Printf((node->item->GetCenter(true) - origin) * value, "[%d/%d]", SelectedCount(node),
                        static_cast<const WEB_NODE*>(node)->required);
  }
}
