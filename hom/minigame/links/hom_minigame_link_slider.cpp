/*
 * Moves items along straight tracks between slots, and builds a shuffled puzzle and a path-finding
 * maze on that. A node record ties a slot to the item now on it, so a move has two parts: the item
 * is placed, then SwapNodeData trades the contents of the two records. A drag calls MoveNode
 * repeatedly; the first call that goes far enough picks activeLink, later calls follow it, and
 * ClampNode lets it go. The puzzle compares slots with homes, while the maze compares slot UIDs
 * with the target in the item's list entry and can walk items there by itself in Tick.
 */
#include "hom/minigame/links/hom_minigame_link_slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "gfx/dd_man.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

math::Vec2 SliderItemPos(const HOMItem* item) { return item->GetWorldPosition(true); }

// The width of one pixel as a fraction of the screen, the unit in which positions are compared
// here.
float SliderPixel() { return util::ScreenMetrics::Instance().inverseWidth; }

// The tracks, homes and headings are drawn for the item debug view only.
bool DrawsDebug() {
  HOMStateServices& state = HOMStateServices::Get();
  return state.IsItemDebugOn(state.CurrentState());
}

// Zero for an empty list avoids a division by zero but is no valid index there, so the callers
// test for an empty list before they use the result.
int32_t SliderRandom(size_t count) {
  if (count == 0) return 0;
  return num::CRandom::Next() % static_cast<int32_t>(count);
}

// Both helpers need a link with points; the callers test for at least two, or use activeLink,
// which passed that test when it was chosen.
const math::Vec2& FirstPoint(const HOMMinigameLinksBase::LINK_PAIR* link) { return link->points.front(); }
const math::Vec2& LastPoint(const HOMMinigameLinksBase::LINK_PAIR* link) { return link->points.back(); }

}  // namespace

// ================================================================ slider

void HOMMinigameLinkSlider::ReadOptions() {
  HOMMinigameLinksBase::ReadOptions();
  emptyTypes.clear();
  emptyId = static_cast<int32_t>(GetParamFloat("EmptyID", -1.0f));
  if (emptyId >= 0) emptyTypes.push_back(emptyId);
  std::string slots = GetParamString("EmptySlots", std::string());
  // A single number is read as a number by the option reader.
  if (slots.empty() && GetParamFloat("EmptySlots", -1.0f) >= 0.0f)
    slots = std::to_string(static_cast<int32_t>(GetParamFloat("EmptySlots", -1.0f)));
  std::vector<std::string> pieces;
  util::Tokenize(pieces, slots, "+");
  for (const std::string& piece : pieces) {
    const int32_t type = std::atoi(piece.c_str());
    // Negative and repeated types are dropped: EmptyID 2 with EmptySlots "3+5+3" leaves 2, 3 and
    // 5.
    if (type >= 0 && std::find(emptyTypes.begin(), emptyTypes.end(), type) == emptyTypes.end())
      emptyTypes.push_back(type);
  }
}

// Waypoints of a listed type become nodes without an item, which the moves treat as free places.
// For others it returns false and adds nothing.
bool HOMMinigameLinkSlider::AddEmptySlot(WaypointInfo* waypoint) {
  if (!waypoint || std::find(emptyTypes.begin(), emptyTypes.end(), waypoint->Type) == emptyTypes.end()) return false;
  LINK_NODE* node = NewNode();
  node->slot = waypoint;
  node->home = waypoint;
  nodes.push_back(node);
  return true;
}

// The zero result for missing parts is also an ordinary position, so callers have to make sure of
// the item and slot themselves.
math::Vec2 HOMMinigameLinkSlider::Placement(const LINK_NODE* node, const WaypointInfo* slot) {
  if (!node || !node->item || !slot) return {0.0f, 0.0f};
  return slot->GetPlacement(node->item->Size);
}

// Works in two stages: choose a track if none is active, then find the item's position on it. With
// placing false the item follows the pointer; with placing true it is set down at a slot and the
// records are traded if that slot belongs to the other node.
void HOMMinigameLinkSlider::MoveNode(LINK_NODE* node, const math::Vec2& target, bool placing) {
  if (!node || !node->item) return;
  const math::Vec2 size = node->item->Size;
  const float threshold = UsesItemSizeThreshold() ? (size.x + size.y) / 8.0f : kThresholdPixels * SliderPixel();
  const math::Vec2 centre = target + size * 0.5f;
  if (!activeLink) {
    // Small movements choose no track, so a slight tremble does not commit the drag. With the item
    // size rule, an item of 0.1 by 0.06 has to move 0.16 / 8 = 0.02.
    if ((target - SliderItemPos(node->item)).Length() < threshold) {
      if (placing) HOMMinigameLinksBase::MoveNode(node, target, placing);
      return;
    }
    LINK_PAIR* nearest = nullptr;
    LINK_PAIR* free = nullptr;
    float nearestDistance = 9999.0f, freeDistance = 9999.0f;
    for (LINK_PAIR* link : links) {
      if ((link->a != node && link->b != node) || link->points.size() < 2 || !CanSlideAlong(node, link)) continue;
      const float d = math::DistanceToSegment(FirstPoint(link), LastPoint(link), centre);
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = link;
      }
      if (!OtherEnd(link, node)->item && d < freeDistance) {
        freeDistance = d;
        free = link;
      }
    }
    // If a free end is required and no track offers one, the item stays put during the drag and
    // goes back to its own slot when set down.
    if (NeedsEmptyTarget() && !free) {
      if (placing) HOMMinigameLinksBase::MoveNode(node, Placement(node, node->slot), true);
      return;
    }
    // A track with a free far end wins even over a nearer one that is occupied: free at 0.05 is
    // taken before occupied at 0.01.
    LINK_PAIR* chosen = free ? free : nearest;
    if (!chosen) {
      if (placing) HOMMinigameLinksBase::MoveNode(node, target, true);
      return;
    }
    activeLink = chosen;
  }
  LINK_NODE* partner = nullptr;
  math::Vec2 position;
  if (!placing) {
    const math::Vec2 on = math::ClosestPointOnSegment(FirstPoint(activeLink), LastPoint(activeLink), centre, true);
    position = AlignToWaypoint(node->slot ? node->slot->Alignment : 0, on, size);
  } else {
    LINK_NODE* endA = activeLink->a;
    LINK_NODE* endB = activeLink->b;
    LINK_NODE* other = endA == node ? endB : (endB == node ? endA : nullptr);
    // The far slot is taken, so the item returns to its own.
    if (other && other->item) {
      position = Placement(node, node->slot);
    } else {
      const math::Vec2 pa = Placement(node, endA->slot), pb = Placement(node, endB->slot);
      const float da = (pa - target + grabOffset).LengthSquared();
      const float db = (pb - target + grabOffset).LengthSquared();
      // The nearer end wins, and equal distances go to end b. A partner is noted just when that
      // end is not the node's own, since otherwise there is nothing to trade.
      LINK_NODE* end = db > da ? endA : endB;
      position = db > da ? pa : pb;
      if (end != node) partner = end;
    }
  }
  HOMMinigameLinksBase::MoveNode(node, position, placing);
  // Follows the base move because that one still needs the item in the node's record; afterwards
  // the item belongs to partner.
  if (partner) SwapNodeData(node, partner);
  // Sets the item down by itself when a drag comes within a third of the threshold of a track end.
  // The nested call passes placing as true, so it does not enter this block again, and activeLink
  // is still set, so it skips the choice of a track.
  if (AutoSnapNearEnd() && !placing && activeLink) {
    LINK_NODE* holder = partner ? partner : node;
    const float radius = threshold / 3.0f;
    const math::Vec2 saved = grabOffset;
    // The nested call adds grabOffset when it compares the ends, but here the target is the item's
    // real position and not one led by the pointer. The offset is therefore zeroed for that call
    // and put back afterwards.
    grabOffset = {0.0f, 0.0f};
    const math::Vec2 at = SliderItemPos(holder->item);
    const bool nearB = (at - Placement(holder, activeLink->b->slot)).LengthSquared() < radius * radius;
    const bool nearA = !nearB && (at - Placement(holder, activeLink->a->slot)).LengthSquared() < radius * radius;
    if (nearA || nearB) {
      MoveNode(holder, at, true);
      // Released so that the next movement can choose another track from the slot just reached.
      activeLink = nullptr;
    }
    grabOffset = saved;
  }
}

void HOMMinigameLinkSlider::ClampNode(LINK_NODE* node) {
  HOMMinigameLinksBase::ClampNode(node);
  // Released after the base clamp, so that whatever the base does still finds the track of the
  // drag.
  activeLink = nullptr;
}

void HOMMinigameLinkSlider::ClearBoard() {
  HOMMinigameLinksBase::ClearBoard();
  // The pointer refers to a link of the board just cleared and must not be used with the next one.
  activeLink = nullptr;
}

// Sends the items back to their homes. For a node away from home it looks up the record that
// belongs to this slot and trades contents with it, then places whatever item the node now holds.
// Nodes without a slot, a home or such a record are passed over.
void HOMMinigameLinkSlider::Reset(bool flag) {
  for (LINK_NODE* node : nodes) {
    if (!node->slot || !node->home) continue;
    if (node->slot != node->home) {
      LINK_NODE* owner = NodeAtWaypoint(node->slot, true);
      if (!owner) continue;
      SwapNodeData(node, owner);
    }
    if (node->item) {
      const math::Vec2 at = AlignToWaypoint(node->slot->Alignment, node->slot->GetPosition(), node->item->Size);
      // The item is put in place first so that MoveNode finds no distance to cover and hands over
      // to the base at once, without choosing a track.
      node->item->SetPosition(at, true);
      MoveNode(node, at, true);
    }
  }
  UpdateLinks(nullptr);
  HOMMinigameBase::Reset(flag);
}

void HOMMinigameLinkSlider::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameLinksBase::RenderAnimOverlay(origin, value);
  if (!DrawsDebug()) return;
  dd::DdMan& draw = dd::DdMan::Instance();
  if (activeLink && activeLink->points.size() >= 2) {
    draw.AddLine2D(FirstPoint(activeLink), LastPoint(activeLink), 0xFF00FF00u);
    return;
  }
  // Before a track is chosen, those open to the selected node are drawn in the same green at a
  // quarter of its opacity.
  if (!selected) return;
  for (LINK_PAIR* link : links)
    if ((link->a == selected || link->b == selected) && link->points.size() >= 2 && CanSlideAlong(selected, link))
      draw.AddLine2D(FirstPoint(link), LastPoint(link), 0x4000FF00u);
}

// Refused while a track is active, because the MoveNode calls in Reset would then run along that
// track.
bool HOMMinigameLinkSlider::CanReset() { return !activeLink && IsResetEnabled() && !IsEndEffectRunning(false); }

// ============================================================ link puzzle

void HOMMinigameLinkPuzzle::ReadOptions() {
  HOMMinigameLinkSlider::ReadOptions();
  rotateAngles = static_cast<int32_t>(GetParamFloat("RotateAngles", -1.0f));
  customType = static_cast<int32_t>(GetParamFloat("CustomType", -1.0f));
  dummyId = static_cast<int32_t>(GetParamFloat("DummyID", -1.0f));
  noShuffle = GetParamFloat("NoShuffle", -1.0f) > 0.0f;
  freeShuffle = GetParamFloat("FreeShuffle", -1.0f) > 0.0f;
}

// Goes by the type of the home and not of the current slot, so the answer does not depend on where
// the item has been moved. A negative dummyId turns the rule off.
bool HOMMinigameLinkPuzzle::IsDummy(const LINK_NODE* node) const {
  return dummyId >= 0 && node && node->home && node->home->Type == dummyId;
}

// Empty places and dummies do not count. With two or more angles the rotation must be exactly
// zero, which SnapRotation and ClampNode set as a plain 0 and not as a sum that comes close to it.
bool HOMMinigameLinkPuzzle::CheckSolved() {
  for (LINK_NODE* node : nodes) {
    if (!node->item || IsDummy(node)) continue;
    if (node->slot != node->home) return false;
    if (rotateAngles >= 2 && node->item->Rotation != 0.0f) return false;
  }
  return true;
}

// Turns the item to the nearest of rotateAngles steps and returns the index of that step. With 4
// angles, 135 degrees plus half a step is 180; one subtraction leaves 90, which is not above 90,
// so the index is 1 and the item stands at 90. Fewer than two angles means no rotation, and the
// item is set upright.
int32_t HOMMinigameLinkPuzzle::SnapRotation(LINK_NODE* node) {
  if (!node || !node->item) return 0;
  const int32_t n = rotateAngles;
  if (n < 2) {
    if (std::fabs(node->item->Rotation) > 0.000005f) node->item->SetRotation(0.0f, false);
    return 0;
  }
  const float step = 360.0f / static_cast<float>(n);
  float r = node->item->Rotation;
  for (int i = 0; i < 64 && r < 0.0f; ++i) r += 360.0f;
  // The nearest step, a half rounded down.
  int32_t d = 0;
  float rest = r + step / 2.0f;
  for (int i = 0; i < 4096 && rest > step; ++i) {
    rest -= step;
    ++d;
  }
  // A value just below a full turn rounds up to it: 350 degrees with 4 angles gives index 4, which
  // wraps to 0.
  d %= n;
  node->item->SetRotation(step * static_cast<float>(d), false);
  return d;
}

void HOMMinigameLinkPuzzle::CollectMoves(std::vector<LINK_PAIR*>& out) {
  for (LINK_NODE* node : nodes) {
    if (!node->item) continue;
    std::vector<LINK_PAIR*> touching;
    LinksOfNode(node, touching);
    for (LINK_PAIR* link : touching) {
      LINK_NODE* other = OtherEnd(link, node);
      // A move leads from an item to an empty neighbour, but not onto that item's own home, so the
      // shuffle does not solve what it mixes. Links with two items or with none are not listed.
      if (!other->item && other->slot != node->home) out.push_back(link);
    }
  }
}

// Trades two nodes whatever tracks lie between them. Each item is sent to the other's slot while
// the records still hold the old contents, and the swap comes last; the other way round, each item
// would be sent to the slot it came from. An empty node has nothing to send.
void HOMMinigameLinkPuzzle::Exchange(LINK_NODE* a, LINK_NODE* b, bool animated) {
  if (!a || !b || a == b) return;
  auto put = [&](LINK_NODE* from, LINK_NODE* to) {
    if (!from->item) return;
    const math::Vec2 at = Placement(from, to->slot);
    // Without an animator, or if it declines the move, the item is placed at once. The call names
    // the base class so as to pass by the choice of a track.
    if (!(animated && itemAnim && itemAnim->MoveItem(from->item, at.x, at.y, nullptr, to->slot)))
      HOMMinigameLinksBase::MoveNode(from, at, true);
  };
  put(a, b);
  put(b, a);
  SwapNodeData(a, b);
}

// Without freeShuffle an item slides to an empty neighbour at each move, and the shuffle ends
// early when no such move is left. With freeShuffle any two nodes may trade places.
void HOMMinigameLinkPuzzle::Shuffle(int32_t moves) {
  if (!freeShuffle) {
    for (int32_t m = 0; m < moves; ++m) {
      std::vector<LINK_PAIR*> legal;
      CollectMoves(legal);
      if (legal.empty()) return;
      LINK_PAIR* link = legal[static_cast<size_t>(SliderRandom(legal.size()))];
      LINK_NODE* full = link->a->item ? link->a : link->b;
      LINK_NODE* empty = OtherEnd(link, full);
      HOMMinigameLinksBase::MoveNode(full, Placement(full, empty->slot), true);
      SwapNodeData(link->a, link->b);
    }
    return;
  }
  if (nodes.size() < 2 || moves <= 0) return;
  for (int32_t m = 0; m < moves; ++m) {
    const int32_t i = SliderRandom(nodes.size());
    int32_t j = SliderRandom(nodes.size());
    // Moves a repeated pick to a neighbour so that the two differ: 0 becomes 1, and 3 becomes 2.
    if (j == i) j = j == 0 ? 1 : j - 1;
    LINK_NODE* a = nodes[static_cast<size_t>(i)];
    LINK_NODE* b = nodes[static_cast<size_t>(j)];
    // A trade that would bring one of the two onto its home is skipped, though it still counts as
    // a move.
    if (b->slot != a->home && b->home != a->slot) Exchange(a, b, false);
  }
}

void HOMMinigameLinkPuzzle::Setup(bool restored) {
  HOMMinigameLinkSlider::Setup(restored);
  solved = false;
  recheckPending = false;
  if (noShuffle) {
    for (LINK_NODE* node : nodes) {
      if (!node->entry || !node->item || !layout) continue;
      // A text value is looked up as a tag, and without one the value is read as a waypoint
      // number. A waypoint that is not found leaves the item where it is.
      const std::string text = node->entry->params.GetString("startwp");
      WaypointInfo* start =
          !text.empty() ? layout->FindWaypointByTag(text, true)
                        : layout->FindWaypoint(static_cast<uint32_t>(node->entry->params.GetInt("startwp", -1)));
      if (!start) continue;
      SnapRotation(node);
      for (LINK_NODE* other : nodes)
        if (other != node && other->home == start) {
          Exchange(node, other, false);
          break;
        }
    }
    return;
  }
  int32_t items = 0;
  for (LINK_NODE* node : nodes)
    if (node->item) ++items;
  // Six nodes give 30 moves, and four give the minimum of 25.
  int32_t moves = std::max(25, 5 * static_cast<int32_t>(nodes.size()));
  Shuffle(moves);
  // Shuffled again, with half the moves each time, while more than a tenth
  // of the items stand on their home slot.
  for (int round = 0; round < 8 && items > 0 && moves >= 5; ++round) {
    int32_t home = 0;
    for (LINK_NODE* node : nodes)
      if (node->item && IsHome(node)) ++home;
    // One item at home among nine is 0.11 and leads to another shuffle; one among ten is accepted.
    // Starting from 30 moves, the further rounds use 15, 7 and 3 and then stop.
    if (static_cast<float>(home) / static_cast<float>(items) <= 0.1f) break;
    moves /= 2;
    Shuffle(moves);
  }
}

void HOMMinigameLinkPuzzle::ClampNode(LINK_NODE* node) {
  // Remembered before the base clamp, since afterwards the node passed in may hold another item or
  // none.
  HOMItem* item = node ? node->item : nullptr;
  HOMMinigameLinkSlider::ClampNode(node);
  // The item may have moved into the other record of its track.
  if (item)
    if (LINK_NODE* holder = FindNode(item)) node = holder;
  if (!node) return;
  // On a slot of the custom type the item turns by one step and is not judged right or wrong: with
  // 4 angles 180 becomes 270, and 270 becomes 360, which wraps to 0.
  if (customType > 0 && node->slot && node->slot->CustomType == customType && rotateAngles > 1 && node->item) {
    float rotation = static_cast<float>(static_cast<int32_t>(node->item->Rotation) + 360 / rotateAngles);
    if (rotation >= 360.0f) rotation -= 360.0f;
    node->item->SetRotation(rotation, false);
    return;
  }
  if (node->item) {
    if (IsHome(node)) SignalCorrect(node->item, true);
    else OnItemWrong(node->item);
  }
  solved = CheckSolved();
}

void HOMMinigameLinkPuzzle::SwapNodes(LINK_NODE* a, LINK_NODE* b) {
  HOMMinigameLinkSlider::SwapNodes(a, b);
  // The check is left to Tick, which clears the flag first, so several swaps before it cost one
  // check.
  if (itemAnim && !solved) recheckPending = true;
}

void HOMMinigameLinkPuzzle::Tick(float dt) {
  HOMMinigameLinkSlider::Tick(dt);
  if (recheckPending) {
    recheckPending = false;
    solved = CheckSolved();
  }
}

void HOMMinigameLinkPuzzle::Solve() {
  solved = true;
  for (LINK_NODE* node : nodes) {
    if (!node->item || IsHome(node)) continue;
    // Finds the record whose contents belong in this node's slot, so that each exchange puts one
    // slot right.
    LINK_NODE* owner = NodeAtWaypoint(node->slot, true);
    if (!owner) continue;
    Exchange(node, owner, true);
  }
}

int32_t HOMMinigameLinkPuzzle::GiveHint(int32_t kind) {
  (void)kind;
  // A hint trades two nodes directly and ignores the tracks, which suits just the free shuffle.
  if (!freeShuffle || IsEndEffectRunning(false)) return 0;
  std::vector<LINK_NODE*> candidates;
  for (LINK_NODE* node : nodes)
    if (node->item && !IsHome(node) && !IsDummy(node)) candidates.push_back(node);
  if (candidates.empty()) return 0;
  LINK_NODE* picked = candidates[static_cast<size_t>(SliderRandom(candidates.size()))];
  LINK_NODE* there = NodeAtWaypoint(picked->home, false);
  if (!there) return 0;
  // Both items are noted before the exchange, because the records hold different ones after it.
  // The second is null when the home slot was empty.
  HOMItem* first = picked->item;
  HOMItem* second = there->item;
  Exchange(picked, there, true);
  solved = CheckSolved();
  if (room) {
    std::vector<HOMItem*> both{first};
    if (second) both.push_back(second);
    room->HintItems(both);
  }
  return 1;
}

void HOMMinigameLinkPuzzle::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameLinkSlider::RenderAnimOverlay(origin, value);
  if (!DrawsDebug()) return;
  dd::DdMan& draw = dd::DdMan::Instance();
  for (LINK_NODE* node : nodes) {
    if (!node->item) continue;
    const math::Vec2 centre = node->item->GetCenter(true);
    // Items at home get a green circle, and the others a line to the place where they belong.
    if (IsHome(node)) draw.AddCircle2D(centre, std::max(node->item->Size.x, node->item->Size.y), 0xFF00FF00u);
    else if (node->home) draw.AddLine2D(centre, node->home->GetPosition(), 0xFF0000FFu);
  }
}

// ============================================================== link maze

void HOMMinigameLinkMaze::ReadOptions() {
  HOMMinigameLinkSlider::ReadOptions();
  dummyId = static_cast<int32_t>(GetParamFloat("DummyID", -1.0f));
  noRotate = GetParamFloat("NoRotate", -1.0f) > 0.0f;
}

int32_t HOMMinigameLinkMaze::TargetOf(const LINK_NODE* node) const {
  return node && node->entry ? node->entry->params.GetInt("wp", 0) : 0;
}

bool HOMMinigameLinkMaze::IsDummy(const LINK_NODE* node) const {
  return dummyId >= 0 && node && node->home && node->home->Type == dummyId;
}

// Not solved while the automatic walk is running. Each counted item must have its target as slot
// and also stand within about 0.03 of it, the root of 0.001, so an item still gliding there holds
// the result back.
bool HOMMinigameLinkMaze::IsBoardSolved() {
  if (autoNode) return false;
  for (LINK_NODE* node : nodes) {
    if (!node->item || !node->entry || !node->slot || IsDummy(node)) continue;
    if (TargetOf(node) != static_cast<int32_t>(node->slot->UID)) return false;
    if ((SliderItemPos(node->item) - Placement(node, node->slot)).LengthSquared() > 0.001f) return false;
  }
  return true;
}

// The entry names the item's target, so it has to travel with the item; left behind, the target
// would stay with the slot.
void HOMMinigameLinkMaze::SwapNodeData(LINK_NODE* a, LINK_NODE* b) {
  HOMMinigameLinkSlider::SwapNodeData(a, b);
  if (a && b && a != b) std::swap(a->entry, b->entry);
}

void HOMMinigameLinkMaze::ClearBoard() {
  HOMMinigameLinkSlider::ClearBoard();
  // Rotators point to items, and the walk points to nodes, of the board that was just cleared.
  rotators.clear();
  autoNode = nullptr;
  autoPath.clear();
}

void HOMMinigameLinkMaze::Setup(bool restored) {
  HOMMinigameLinkSlider::Setup(restored);
  rotators.clear();
  // With no rotators, SetRotatorTarget finds nothing to turn and Tick leaves the rotations alone.
  if (noRotate) return;
  for (LINK_NODE* node : nodes)
    if (node->item) {
      auto rotator = std::make_unique<ROTATOR>();
      rotator->item = node->item;
      rotators.push_back(std::move(rotator));
    }
}

// Looked up by item and not by node, since an item changes its node with each move.
void HOMMinigameLinkMaze::SetRotatorTarget(HOMItem* item, float angle) {
  for (auto& rotator : rotators)
    if (rotator->item == item) {
      rotator->angle.SetTarget(angle);
      return;
    }
}

HOMMinigameLinksBase::LINK_NODE* HOMMinigameLinkMaze::FindMisplacedNode() {
  for (LINK_NODE* node : nodes)
    if (node->item && node->entry && node->slot && !IsDummy(node) &&
        TargetOf(node) != static_cast<int32_t>(node->slot->UID))
      return node;
  return nullptr;
}

// Searches outward from start, nearest slots first, so the path found has the fewest tracks. It
// holds both start and goal, and has length one if start is already there. Occupied slots do not
// block it. A target of -1 means the one in start's own entry.
bool HOMMinigameLinkMaze::FindPath(LINK_NODE* start, int32_t target, std::vector<LINK_NODE*>& path) {
  path.clear();
  if (!start || !start->entry) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  if (target == -1) target = TargetOf(start);
  std::vector<LINK_NODE*> visit{start};
  std::vector<int32_t> parent{-1};
  // Every slot enters the list once, so the walk ends with the list.
  for (size_t i = 0; i < visit.size(); ++i) {
    LINK_NODE* node = visit[i];
    if (node->slot && static_cast<int32_t>(node->slot->UID) == target) {
      // parent holds, for each entry of visit, the index it was reached from. With links A-B, A-D
      // and B-C, visit is A, B, D, C and parent is -1, 0, 0, 1; from C this leads back over 1 to 0
      // and gives A, B, C.
      for (int32_t k = static_cast<int32_t>(i); k >= 0; k = parent[static_cast<size_t>(k)])
        path.insert(path.begin(), visit[static_cast<size_t>(k)]);
      return true;
    }
    for (LINK_PAIR* link : links) {
      if ((link->a != node && link->b != node) || !CanSlideAlong(node, link) || !link->a->slot) continue;
      LINK_NODE* other = OtherEnd(link, node);
      if (!other->slot || std::find(visit.begin(), visit.end(), other) != visit.end()) continue;
      visit.push_back(other);
      parent.push_back(static_cast<int32_t>(i));
    }
  }
  return false;
}

void HOMMinigameLinkMaze::Tick(float dt) {
  const input::PointerState& pointer = input::Mouse::Instance().GetPointer(0);
  const math::Vec2 at = input::Mouse::Instance().GetPosition(0);
  if (pointer.buttons[0].down) {
    const math::Vec2 d = at - lastPointer;
    // lastPointer moves on just after about 0.003 of travel, so slow motion adds up until it
    // yields a direction instead of being lost.
    if (d.LengthSquared() > 0.00001f) {
      pointerDirection = d.Normalized();
      lastPointer = at;
    }
  } else {
    // A zero direction makes MoveNode skip its test of the track angle.
    pointerDirection = {0.0f, 0.0f};
    lastPointer = at;
  }
  // Takes at most one step of the automatic walk per Tick, and waits while the item is busy. When
  // a node has no further step, the first misplaced node is taken up and gets its path at the next
  // Tick. With none left autoNode becomes null, which lets IsBoardSolved succeed.
  if (autoNode) {
    if (autoPath.empty()) {
      if (FindPath(autoNode, -1, autoPath) && autoPath.size() >= 2) {
        // The first element is the slot the item already stands on.
        autoPath.erase(autoPath.begin());
      } else {
        autoPath.clear();
        autoNode = FindMisplacedNode();
      }
    }
    if (autoNode && !autoPath.empty() && autoNode->item && !IsItemBusy(autoNode->item, 3)) {
      LINK_NODE* next = autoPath.front();
      const math::Vec2 place = Placement(autoNode, next->slot);
      HOMItem* item = autoNode->item;
      if (!itemAnim || !itemAnim->MoveItem(item, place.x, place.y, nullptr, next->slot)) item->SetPosition(place, true);
      SetRotatorTarget(item, math::DirectionAngle(place, SliderItemPos(item)));
      SwapNodeData(autoNode, next);
      // The swap has moved the item into the next record, so the walk follows it there.
      autoNode = next;
      autoPath.erase(autoPath.begin());
    }
  }
  HOMMinigameLinkSlider::Tick(dt);
  for (auto& rotator : rotators) {
    rotator->angle.Tick(dt);
    if (rotator->item) rotator->item->SetRotation(rotator->angle.current, false);
  }
}

void HOMMinigameLinkMaze::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameLinkSlider::RenderAnimOverlay(origin, value);
  if (!DrawsDebug()) return;
  dd::DdMan& draw = dd::DdMan::Instance();
  for (auto& rotator : rotators)
    if (rotator->item) {
      const math::Vec2 at = SliderItemPos(rotator->item);
      draw.AddLine2D(at, at + pointerDirection * 0.05f, 0xFFFFFFFFu);
    }
}

void HOMMinigameLinkMaze::Solve() {
  if (IsEndEffectRunning(false)) return;
  autoNode = FindMisplacedNode();
  // Emptied so that Tick works out a path for the new node; the walk itself takes place there.
  autoPath.clear();
}

int32_t HOMMinigameLinkMaze::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false)) return 0;
  LINK_NODE* token = FindMisplacedNode();
  if (!token) return 0;
  std::vector<LINK_NODE*> path;
  // A path shorter than two has no step to show.
  if (!FindPath(token, -1, path) || path.size() < 2) return 0;
  LINK_NODE* next = HintJumpsToTarget() ? path.back() : path[1];
  const math::Vec2 place = Placement(token, next->slot);
  HOMItem* item = token->item;
  if (!itemAnim || !itemAnim->MoveItem(item, place.x, place.y, nullptr, next->slot)) item->SetPosition(place, true);
  SwapNodeData(token, next);
  // After the swap the moved item is found in next and no longer in token.
  if (room) room->HintItems({next->item});
  return 2;
}

// Chooses the first track as the slider does, but measures from the pointer, and can also change
// tracks at a junction while the drag goes on. The records are traded as soon as the item is
// nearer to another end, not just when it is set down.
void HOMMinigameLinkMaze::MoveNode(LINK_NODE* node, const math::Vec2& target, bool placing) {
  if (!node || !node->item) return;
  const math::Vec2 size = node->item->Size;
  const math::Vec2 pointer = target + grabOffset;
  const math::Vec2 current = SliderItemPos(node->item);
  const float p = SliderPixel();
  if (!activeLink) {
    if ((target - current).Length() < kThresholdPixels * p) {
      if (placing) HOMMinigameLinksBase::MoveNode(node, target, placing);
      return;
    }
    LINK_PAIR* nearest = nullptr;
    LINK_PAIR* free = nullptr;
    float nearestDistance = 9999.0f, freeDistance = 9999.0f;
    for (LINK_PAIR* link : links) {
      if ((link->a != node && link->b != node) || link->points.size() < 2 || !CanSlideAlong(node, link)) continue;
      const float d = math::DistanceToSegment(FirstPoint(link), LastPoint(link), pointer);
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = link;
      }
      if (!OtherEnd(link, node)->item && d < freeDistance) {
        freeDistance = d;
        free = link;
      }
    }
    if (NeedsEmptyTarget() && !free) {
      if (placing) HOMMinigameLinksBase::MoveNode(node, Placement(node, node->slot), true);
      return;
    }
    activeLink = free ? free : nearest;
    if (!activeLink) {
      if (placing) HOMMinigameLinksBase::MoveNode(node, target, true);
      return;
    }
  }
  math::Vec2 pa = Placement(node, activeLink->a->slot), pb = Placement(node, activeLink->b->slot);
  LINK_NODE* snapped = nullptr;
  // Within ten pixels of an end the item counts as standing at that junction; the distances are
  // squared, hence 100.
  if ((pa - current).LengthSquared() < 100.0f * p * p) snapped = activeLink->a;
  else if ((pb - current).LengthSquared() < 100.0f * p * p) snapped = activeLink->b;
  else if (placing && ClampPlacesNode())
    snapped = (pa - current).LengthSquared() < (pb - current).LengthSquared() ? activeLink->a : activeLink->b;
  bool useSnap = false;
  math::Vec2 snapPlace;
  if (snapped) {
    snapPlace = Placement(node, snapped->slot);
    // The active track comes first and a later one has to be strictly nearer, so at equal distance
    // the item stays on its track.
    std::vector<LINK_PAIR*> candidates{activeLink};
    for (LINK_PAIR* link : links)
      if ((link->a == snapped || link->b == snapped) && link != activeLink) candidates.push_back(link);
    LINK_PAIR* best = nullptr;
    float bestDistance = 9999.0f;
    for (LINK_PAIR* link : candidates) {
      if (link->points.size() < 2 || !CanSlideAlong(node, link)) continue;
      if (pointerDirection.LengthSquared() > 0.000001f) {
        const math::Vec2 way = LastPoint(link) - FirstPoint(link);
        // Drops tracks more than about 11.5 degrees off the pointer's direction, where the sine
        // passes 0.2. The sine treats both ways along a track alike: 170 degrees gives 0.17 and
        // passes. The factor turns degrees into radians.
        if (std::fabs(std::sin(math::AngleBetween(way, pointerDirection) * 0.01745f)) > 0.2f) continue;
      }
      const float d = math::DistanceToSegment(FirstPoint(link), LastPoint(link), pointer);
      if (d < bestDistance) {
        bestDistance = d;
        best = link;
      }
    }
    // On a change of track the item goes toward the junction itself, the point both tracks share,
    // and the ends are worked out again for the new track.
    if (best && best != activeLink) {
      activeLink = best;
      pa = Placement(node, activeLink->a->slot);
      pb = Placement(node, activeLink->b->slot);
      useSnap = true;
    } else if (placing && ClampPlacesNode()) {
      useSnap = true;
    }
  }
  const float da = (pa - current).LengthSquared(), db = (pb - current).LengthSquared();
  LINK_NODE* nearer = db > da ? activeLink->a : activeLink->b;
  LINK_NODE* partner = nearer != node ? nearer : nullptr;
  math::Vec2 position = snapPlace;
  if (!useSnap) {
    const math::Vec2 on = math::ClosestPointOnSegment(FirstPoint(activeLink), LastPoint(activeLink), pointer, true);
    position = AlignToWaypoint(node->slot ? node->slot->Alignment : 0, on, size);
  }
  if (!placing || !ClampPlacesNode()) {
    // The smoothed frame time read as a distance: at most a screen a second.
    const float limit = util::Timer::Instance().GetFrameDelta();
    const math::Vec2 way = position - current;
    // Shortens the step but keeps its direction: 0.1 to go with a limit of 0.02 covers a fifth of
    // the way, and later calls bring the item closer.
    if (way.Length() > limit && way.Length() > 0.0f) position = current + way * (limit / way.Length());
  }
  HOMMinigameLinksBase::MoveNode(node, position, placing);
  const math::Vec2 moved = SliderItemPos(node->item);
  // The heading follows the distance really covered, and a move below about 0.0003 leaves it
  // alone, since so short a step gives no reliable angle.
  if ((current - moved).LengthSquared() > 0.0000001f) SetRotatorTarget(node->item, math::VectorAngle(current - moved));
  // Left to the end because the lines above still read the item through node.
  if (partner) SwapNodeData(node, partner);
}

}  // namespace hom
