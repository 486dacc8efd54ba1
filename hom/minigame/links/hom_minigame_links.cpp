/*
 * Builds and runs a board of items on waypoints joined by drawn lines. SetInfo prepares rules, the
 * line item, layout, animation and drag session; Start then calls Setup, which turns item list
 * entries and layout links into node and link records. Tick moves the held item in drag mode,
 * OnItemClick picks pairs in swap mode, and both end in ClampNode and UpdateLinks, so the lines
 * follow the items. CheckFinished polls the board and leads from the win to the end effect. The
 * hovered and selected pointers refer to node records and are cleared whenever these are deleted.
 */
#include "hom/minigame/links/hom_minigame_links.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kLinkInputLock = 6;
constexpr int32_t kLinkNotHandled = 0;
constexpr int32_t kLinkHandled = 1;
constexpr int32_t kLinkBlocked = 3;

math::Vec2 LinkItemPos(const HOMItem* item) { return item->GetWorldPosition(true); }

// Subscribe is given a HOMMinigameLinksBase pointer as the owner, so the void pointer has to be
// cast back to exactly that type before it may convert to the base class.
void ItemAnimDone(HOMMinigameItemAnim*, HOMItem* item, void* owner, intptr_t) {
  HOMMinigameLinksBase::OnItemAnimDone(item, static_cast<HOMMinigameLinksBase*>(owner));
}

}  // namespace

HOMMinigameLinksBase::HOMMinigameLinksBase(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilyLinks; }

HOMMinigameLinksBase::~HOMMinigameLinksBase() {
  // The animation outlives this part of the minigame.
  if (HOMMinigameItemAnim::ItemEvent* done = ItemDoneEvent()) done->Unsubscribe(this);
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
  if (linksItem) {
    // Taken out of the room's list before the delete, so that the list is not left holding a freed
    // item.
    if (room) room->GetItems().Remove(linksItem, false);
    delete linksItem;
    linksItem = nullptr;
  }
  DeleteRecords();
}

// Frees the records but not the items they point at. The hover and selection point into the node
// list and have to go with it; a subclass that keeps record pointers of its own, such as the
// slider's activeLink, must drop them itself.
void HOMMinigameLinksBase::DeleteRecords() {
  for (LINK_PAIR* link : links) delete link;
  for (LINK_NODE* node : nodes) delete node;
  for (LINK_BGITEM* bg : bgItems) delete bg;
  links.clear();
  nodes.clear();
  bgItems.clear();
  hovered = nullptr;
  selected = nullptr;
}

void HOMMinigameLinksBase::Glow(HOMItem* item, bool on, bool select) {
  if (item) item->SetGlow(on, select, false, std::string());
}

// ---- set-up

void HOMMinigameLinksBase::ReadOptions() {
  // An option counts as on when its value is above zero. The default of -1 makes a missing option
  // read as off, the same as an explicit 0.
  overlapLine = GetParamFloat("OverlapLine", -1.0f) > 0.0f;
  darkenIntersect = GetParamFloat("DarkenIntersect", -1.0f) > 0.0f;
  altIntersectImage = GetParamFloat("AltIntersectImage", -1.0f) > 0.0f;
  swapItems = GetParamFloat("SwapItems", -1.0f) > 0.0f;
  dragClick = GetParamFloat("DragClick", -1.0f) > 0.0f;
}

// The order matters: the line item must exist before its width can be set, and the animation
// before its event can be subscribed to. A null record stops after the base class has seen it.
void HOMMinigameLinksBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  SetupLinksItem();
  const float lineWidth = GetParamFloat("LineWidth", -1.0f);
  // The option is scaled by the inverse screen width before it reaches the line item. A missing,
  // zero or negative width leaves the item's own default in place.
  if (lineWidth > 0.0f && linksItem) linksItem->SetLineWidth(lineWidth * util::ScreenMetrics::Instance().inverseWidth);
  if (!record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) {
    SetItemAnim(record->itemAnim);
    // Told when the animation has put an item down, so that its node is
    // clamped and the goal looked at then.
    if (HOMMinigameItemAnim::ItemEvent* done = ItemDoneEvent()) done->Subscribe(this, &ItemAnimDone, 0);
  }
  // With swapItems on, no session is started here: Tick then skips its drag branch and OnItemClick
  // does the selecting instead.
  if (!swapItems && room) dragSession = DragSessionRegistry::Instance().StartSession(room, false);
  CreateEndEffect(false);
  // A successfully loaded state clears fresh, and Start hands the opposite of fresh to Setup as
  // its restored argument.
  if (itemList && LoadState(record)) fresh = false;
}

HOMItemLinks* HOMMinigameLinksBase::CreateLinksItem() { return new HOMItemLinks(room); }

void HOMMinigameLinksBase::SetupLinksItem() {
  if (!room) return;
  linksItem = CreateLinksItem();
  if (!linksItem) return;
  // The lines are rebuilt from the layout's links by each Setup, so the item carries no state of
  // its own worth saving.
  linksItem->SavesState = false;
  linksItem->RestoresState = false;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const std::string image = info ? info->customData : std::string();
  linksItem->Init(GetName() + "_linkobj", image, 0, 0, screen.width, screen.height, 0, std::string());
  // Whether the line's pieces overlap is the line's own business; the
  // minigame only passes its option on.
  if (linksItem->mainStyle) linksItem->mainStyle->capped = overlapLine;
  // The second image is found by name: an image called "rope" is paired with "rope_alt".
  // UpdateLinks switches crossing lines over to it.
  if (altIntersectImage && !image.empty()) linksItem->SetAltImage(image + "_alt");
  room->GetItems().Add(linksItem);
}

HOMItem* HOMMinigameLinksBase::MakeNodeItem(const std::string& name, const std::string& image, WaypointInfo* waypoint) {
  return layout ? layout->AddLayeredItem(name, image, waypoint) : nullptr;
}

// Rebuilds the board in three passes: sort the entries into background items and candidates, give
// each waypoint at most one node, then join the nodes by the layout's links. Links come last
// because they are resolved through the finished nodes. The base version ignores restored; it is
// there for overrides.
void HOMMinigameLinksBase::Setup(bool restored) {
  (void)restored;
  ClearBoard();
  int32_t layer = -1;
  if (!layout) {
    LOG(MSG_BADDATA) << "Warning!!! Minigame " << GetName() << " requires a valid layout with links!!!";
  } else {
    // Background items and the entries that may stand on a waypoint.
    std::vector<const ItemListEntry*> candidates;
    if (itemList)
      for (const auto& owned : itemList->entries) {
        const ItemListEntry* entry = owned.get();
        if (util::EqualsNoCase(entry->customData, "background")) {
          if (HOMItem* item = room ? room->GetItems().FindByName(entry->item) : nullptr)
            bgItems.push_back(new LINK_BGITEM{item, entry->roundMin, entry->roundMax});
          // A background entry stops here whether or not its item was found, so it can't be drawn
          // as a node.
          continue;
        }
        if (IsRoundInRange(entry->roundMin, entry->roundMax) && !SkipsEntry(entry)) candidates.push_back(entry);
      }
    const std::vector<WaypointInfo*> waypoints = layout->GetWaypointRecords();
    for (WaypointInfo* waypoint : waypoints) {
      if (!waypoint) continue;
      // Counted before the empty-slot test, so that empty slots raise the layer too. Waypoints on
      // layers 2 and 5 give 6, one above the highest; without any waypoint it stays at -1.
      layer = std::max(layer, waypoint->Layer + 1);
      // A true result means the waypoint has been dealt with as an empty slot, and no entry is
      // drawn for it.
      if (AddEmptySlot(waypoint)) continue;
      std::vector<const ItemListEntry*> matches;
      const ItemListEntry* fixed = nullptr;
      for (const ItemListEntry* entry : candidates) {
        bool match = true;
        // An entry without custom data fits any waypoint. Otherwise the data lists UID ranges with
        // both ends included: low 3 and high 5 accept 3, 4 and 5. Data that yields no range is
        // reported and fits nothing.
        if (!entry->customData.empty()) {
          std::vector<util::Range> ranges;
          util::ParseRanges(ranges, entry->customData);
          if (ranges.empty()) {
            LOG(MSG_BADDATA) << "Warning!!! Itemlist item " << entry->item << " does not contain valid CustomData!!!";
            match = false;
          } else {
            const int64_t uid = waypoint->UID;
            match = std::any_of(ranges.begin(), ranges.end(),
                                [uid](const util::Range& r) { return r.low <= uid && uid <= r.high; });
          }
        }
        if (!match) continue;
        // A static entry beats the random draw. If two ordinary entries have matched already, they
        // are thrown away, the search ends, and the empty match list makes the pick below fall
        // back to this entry. Of several static ones, the first in list order wins.
        if (entry->isStatic) {
          fixed = entry;
          matches.clear();
          break;
        }
        matches.push_back(entry);
      }
      // The pick is not taken out of the candidates, so one entry can end up on several waypoints.
      // With no match at all the waypoint gets no node, and links to it are skipped below.
      const ItemListEntry* picked = nullptr;
      if (!matches.empty())
        picked = matches[static_cast<size_t>(num::CRandom::Next() % static_cast<int32_t>(matches.size()))];
      else picked = fixed;
      if (picked) AddNode(picked, waypoint);
    }
    std::vector<HOMLayout::Link*> layoutLinks(layout->GetLinkRecords().begin(), layout->GetLinkRecords().end());
    if (layoutLinks.empty() && WarnsWithoutLinks())
      LOG(MSG_BADDATA) << "No links were found in layout " << (info ? info->layout : std::string()) << " !!!";
    for (HOMLayout::Link* record : layoutLinks) {
      // Looked up by slot, not by home: the link belongs to the place, whichever item stands
      // there.
      LINK_NODE* a = NodeAtWaypoint(record->from, false);
      LINK_NODE* b = NodeAtWaypoint(record->to, false);
      if (!a || !b) {
        LOG(MSG_BADDATA) << "Could not find items to link " << (record->from ? record->from->UID : 0u) << ", "
                         << (record->to ? record->to->UID : 0u) << " !!!";
        continue;
      }
      auto* link = new LINK_PAIR();
      link->a = a;
      link->b = b;
      links.push_back(link);
      CreateLinkLine(link);
    }
  }
  linksLayer = layer;
  if (linksItem) {
    linksItem->SetLayer(layer, true);
    if (room) room->SortItemsByLayer(false);
  }
  // Null refreshes the whole board, which also marks the lines that cross from the start.
  UpdateLinks(nullptr);
}

void HOMMinigameLinksBase::AddNode(const ItemListEntry* entry, WaypointInfo* waypoint) {
  if (!entry || !waypoint) return;
  // Since one entry may fill several waypoints, naming by UID keeps the item names apart: minigame
  // "maze" and waypoint 12 give "maze_node12".
  const std::string name =
      NamesNodesByWaypoint() && info ? GetName() + "_node" + std::to_string(waypoint->UID) : entry->item;
  HOMItem* item = MakeNodeItem(name, entry->item, waypoint);
  if (!item) return;
  LINK_NODE* node = NewNode();
  node->item = item;
  node->entry = entry;
  node->slot = waypoint;
  node->home = waypoint;
  item->SetActive(true);
  // Listed before ShowItem is called, because OnItemAnimDone finds the node by searching this
  // list.
  nodes.push_back(node);
  item->SetPosition(AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), item->Size), true);
  if (itemAnim) itemAnim->ShowItem(item, 0);
  OnNodeAdded(node);
}

void HOMMinigameLinksBase::ShowRoundItems(int32_t round) {
  for (LINK_BGITEM* bg : bgItems) {
    HOMItem* item = bg->item;
    if (!item) continue;
    // The round argument counts from 0, the stored limits from 1. Limits 2 to 3 therefore show the
    // item for arguments 1 and 2, and hide it for 0 and 3. A last round below 1 means no limit.
    const bool wanted = bg->lastRound < 1 || (bg->firstRound <= round + 1 && round + 1 <= bg->lastRound);
    if (item->IsVisible() == wanted) continue;
    // In the first round the flag is set at once, without waiting for the animation to agree.
    if (round == 0) {
      item->Visible = wanted;
      item->UpdateVisibility(true);
    }
    if (wanted) {
      // In later rounds the flag changes here only if there is no animation or the animation call
      // returns true; otherwise it is left as it was.
      if (!itemAnim || itemAnim->ShowItem(item, 0)) {
        item->Visible = true;
        item->UpdateVisibility(true);
      }
    } else if (!itemAnim || itemAnim->HideItem(item, 0)) {
      item->Visible = false;
      item->UpdateVisibility(true);
    }
  }
}

void HOMMinigameLinksBase::SetLinkAlpha(float alpha, bool alsoNodes) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (linksItem) linksItem->Alpha = alpha;
  // This reaches the layout's whole set of layered items, not just those that have a node.
  if (alsoNodes && layout)
    for (const HOMLayout::LayeredItem& layered : layout->GetLayeredItemRecords())
      if (layered.item) layered.item->Alpha = alpha;
}

// Items go back through the layout that added them, while DeleteRecords frees just the
// bookkeeping. Setup and Stop both call this, so it has to cope with a board that is already
// empty.
void HOMMinigameLinksBase::ClearBoard() {
  if (layout) layout->RemoveAllLayeredItems();
  if (linksItem) linksItem->ClearLinks();
  DeleteRecords();
}

// Exchanges what stands on two places. The slot, the entry and the links stay with the record; the
// item and its home travel together, so comparing slot with home still tells whether an item is
// where it belongs. The selection follows the item, so a held item remains the held one.
void HOMMinigameLinksBase::SwapNodeData(LINK_NODE* a, LINK_NODE* b) {
  if (!a || !b || a == b) return;
  std::swap(a->item, b->item);
  std::swap(a->home, b->home);
  if (selected == a) selected = b;
  else if (selected == b) selected = a;
}

// ---- lines and geometry

math::Vec2 HOMMinigameLinksBase::NodeEnd(const LINK_NODE* node) const {
  if (!node) return {0.0f, 0.0f};
  // Lines run to the centre of the item. A node without an item, such as an empty slot, uses its
  // waypoint's position.
  if (node->item) return LinkItemPos(node->item) + node->item->Size * 0.5f;
  return node->slot ? node->slot->GetPosition() : math::Vec2(0.0f, 0.0f);
}

void HOMMinigameLinksBase::CreateLinkLine(LINK_PAIR* link) {
  if (!link) return;
  const math::Vec2 a = NodeEnd(link->a), b = NodeEnd(link->b);
  // At least two points, since the spacing divides by count - 1. Five points lie at 0, 0.25, 0.5,
  // 0.75 and 1 of the way, so both ends are hit exactly.
  const int32_t count = std::max(2, GetLinePointCount());
  link->points.clear();
  for (int32_t i = 0; i < count; ++i)
    link->points.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(count - 1)));
  if (linksItem) link->lineId = linksItem->AddLink(link->points, 0, kLineWhite, false);
}

// Keeps the number of points chosen when the line was created. It also sends the line as white
// with the normal image, which wipes any crossing mark; UpdateLinks puts the marks back
// afterwards.
void HOMMinigameLinksBase::UpdateLinkLine(LINK_PAIR* link) {
  if (!link) return;
  const math::Vec2 a = NodeEnd(link->a), b = NodeEnd(link->b);
  const size_t count = std::max<size_t>(2, link->points.size());
  link->points.resize(count);
  for (size_t i = 0; i < count; ++i)
    link->points[i] = a + (b - a) * (static_cast<float>(i) / static_cast<float>(count - 1));
  if (linksItem) linksItem->UpdateLink(link->lineId, link->points, kLineWhite, false);
}

// Redraws the lines of one node, or of the whole board for null. The crossing pass then covers
// every pair regardless of the node, because one moved line can start or stop crossing lines that
// were not redrawn. Its cost grows with the square of the number of links.
void HOMMinigameLinksBase::UpdateLinks(LINK_NODE* node) {
  for (LINK_PAIR* link : links)
    if (!node || link->a == node || link->b == node) UpdateLinkLine(link);
  if (!darkenIntersect || !linksItem || links.size() < 2) return;
  std::set<const LINK_PAIR*> crossing;
  for (size_t i = 0; i < links.size(); ++i)
    for (size_t j = i + 1; j < links.size(); ++j)
      if (LinksIntersect(links[i], links[j], nullptr)) {
        crossing.insert(links[i]);
        crossing.insert(links[j]);
      }
  for (LINK_PAIR* link : links) {
    const bool crosses = crossing.count(link) != 0;
    // With the alternative image on, a crossing is shown by the image and the colour stays white;
    // otherwise by grey.
    const uint32_t colour = crosses && !altIntersectImage ? kLineGrey : kLineWhite;
    linksItem->UpdateLink(link->lineId, {}, colour, crosses && altIntersectImage);
  }
}

// Links without a common node cross if the straight segments between their end points meet. Links
// that share a node always touch there, so they count only when they leave it in nearly the same
// direction and lie on top of each other. The point is written only in the first case.
bool HOMMinigameLinksBase::LinksIntersect(LINK_PAIR* first, LINK_PAIR* second, math::Vec2* point) {
  if (!first || !second || first->points.size() < 2 || second->points.size() < 2) return false;
  const bool shared = first->a == second->a || first->a == second->b || first->b == second->a || first->b == second->b;
  if (!shared) {
    math::Vec2 at;
    if (!math::SegmentIntersect(first->points.front(), first->points.back(), second->points.front(),
                                second->points.back(), at))
      return false;
    if (point) *point = at;
    return true;
  }
  // Both directions are taken from the shared node outwards. Points run from a to b, so the shared
  // node is at the front of a link that has it as a and at the back of one that has it as b.
  math::Vec2 common, far1, far2;
  if (first->a == second->a) {
    common = first->points.front();
    far1 = first->points.back();
    far2 = second->points.back();
  } else if (first->a == second->b) {
    common = first->points.front();
    far1 = first->points.back();
    far2 = second->points.front();
  } else if (first->b == second->a) {
    common = first->points.back();
    far1 = first->points.front();
    far2 = second->points.back();
  } else {
    common = first->points.back();
    far1 = first->points.front();
    far2 = second->points.front();
  }
  math::Vec2 d1 = far1 - common, d2 = far2 - common;
  // A link of no length has no direction to compare and could not be normalised.
  if (d1.Length() == 0.0f || d2.Length() == 0.0f) return false;
  d1.Normalize();
  d2.Normalize();
  // Wrapped, so that two links pointing left (179.8 and -179.9 degrees) are
  // seen as the same direction.
  float angle = math::AngleBetween(d1, d2);
  while (angle > 180.0f) angle -= 360.0f;
  while (angle <= -180.0f) angle += 360.0f;
  return angle >= -kSameDirectionDegrees && angle <= kSameDirectionDegrees;
}

// Treats the items as circles whose radius is half the shorter side. Sizes 40x60 and 40x40 give 20
// + 20 = 40; centres 30 apart yield a push of length 10, pointing from node to other. Circles that
// just touch don't overlap. Coinciding centres return true with a zero push, as no direction
// exists.
bool HOMMinigameLinksBase::NodesOverlap(LINK_NODE* node, LINK_NODE* other, math::Vec2& push) {
  if (!node || !other || !node->item || !other->item) return false;
  const float r1 = 0.5f * std::min(node->item->Size.x, node->item->Size.y);
  const float r2 = 0.5f * std::min(other->item->Size.x, other->item->Size.y);
  math::Vec2 d = NodeEnd(other) - NodeEnd(node);
  const float length = d.Length();
  if (!(length < r1 + r2)) return false;
  if (length > 0.0f) d = d * (1.0f / length);
  push = d * (r1 + r2 - length);
  return true;
}

// Deals with the first overlapping node in list order and returns, so one call settles one pair.
// The push points towards the other node and is subtracted to move away from it. With apply off
// this is a plain test.
bool HOMMinigameLinksBase::ResolveOverlap(LINK_NODE* node, bool apply) {
  if (!node || !node->item) return false;
  for (LINK_NODE* other : nodes) {
    if (other == node || !other->item) continue;
    math::Vec2 push;
    if (!NodesOverlap(node, other, push)) continue;
    if (apply) node->item->SetPosition(LinkItemPos(node->item) - push, true);
    return true;
  }
  return false;
}

math::Vec2 HOMMinigameLinksBase::ClampedPosition(const LINK_NODE* node, const math::Vec2& position) {
  if (!node || !node->item) return position;
  math::Vec2 min, max;
  GetArea(min, max);
  math::Vec2 p = position;
  const math::Vec2 size = node->item->Size;
  // Raised to the minimum first, so that a node larger than the area ends
  // on its maximum.
  p.x = std::min(std::max(p.x, min.x), max.x - size.x);
  p.y = std::min(std::max(p.y, min.y), max.y - size.y);
  return p;
}

// Takes the wanted top-left corner. With placing set, the node stays where the clamp puts it and
// is not pushed off its neighbours.
void HOMMinigameLinksBase::MoveNode(LINK_NODE* node, const math::Vec2& position, bool placing) {
  if (!node || !node->item) return;
  node->item->SetPosition(ClampedPosition(node, position), true);
  if (!placing && ResolvesOverlaps()) ResolveOverlap(node, true);
}

void HOMMinigameLinksBase::ClampNode(LINK_NODE* node) {
  if (!node || !node->item) return;
  // Clamped before the call as well, so that an override of MoveNode gets a target inside the
  // area.
  MoveNode(node, ClampedPosition(node, LinkItemPos(node->item)), ClampPlacesNode());
  UpdateLinks(darkenIntersect ? nullptr : node);
}

// ---- look-ups

HOMMinigameLinksBase::LINK_PAIR* HOMMinigameLinksBase::FindLink(const LINK_NODE* a, const LINK_NODE* b) const {
  // Links have no direction here, so the two nodes may be given in either order.
  for (LINK_PAIR* link : links)
    if ((link->a == a && link->b == b) || (link->a == b && link->b == a)) return link;
  return nullptr;
}

HOMMinigameLinksBase::LINK_NODE* HOMMinigameLinksBase::NodeAtWaypoint(const WaypointInfo* waypoint, bool byHome) const {
  // By slot finds the record of a place; by home finds the record whose item belongs there. The
  // two differ once SwapNodeData has moved items about.
  for (LINK_NODE* node : nodes)
    if ((byHome ? node->home : node->slot) == waypoint) return node;
  return nullptr;
}

// Appends to the list without clearing it; the result counts just the links added by this call.
int32_t HOMMinigameLinksBase::LinksOfNode(const LINK_NODE* node, std::vector<LINK_PAIR*>& out) const {
  int32_t count = 0;
  for (LINK_PAIR* link : links)
    if (link->a == node || link->b == node) {
      out.push_back(link);
      ++count;
    }
  return count;
}

HOMMinigameLinksBase::LINK_NODE* HOMMinigameLinksBase::FindNode(const HOMItem* item) const {
  // Without this test a null item would match the first empty slot, whose node has no item either.
  if (!item) return nullptr;
  for (LINK_NODE* node : nodes)
    if (node->item == item) return node;
  return nullptr;
}

// Passed to the drag session as its filter, so that items without a node, or whose node may not
// move now, can't be picked up.
bool HOMMinigameLinksBase::CanPickItem(HOMItem* item, HOMMinigameBase* minigame) {
  auto* self = dynamic_cast<HOMMinigameLinksBase*>(minigame);
  if (!self) return false;
  LINK_NODE* node = self->FindNode(item);
  return node && self->IsNodeMovable(node);
}

HOMMinigameItemAnim::ItemEvent* HOMMinigameLinksBase::ItemDoneEvent() const {
  if (!itemAnim) return nullptr;
  return dynamic_cast<HOMMinigameItemAnim::ItemEvent*>(itemAnim->GetEvent(HOMMinigameItemAnim::kItemDoneEvent));
}

void HOMMinigameLinksBase::OnItemAnimDone(HOMItem* item, HOMMinigameBase* minigame) {
  auto* self = dynamic_cast<HOMMinigameLinksBase*>(minigame);
  if (!self || !item) return;
  // Background items run through the same animation but have no node, so their events end here.
  if (LINK_NODE* node = self->FindNode(item)) self->ClampNode(node);
}

// ---- input

void HOMMinigameLinksBase::Start() {
  if (itemList) Setup(!fresh);
  CreateEndEffect(false);
  HOMMinigameBase::Start();
}

void HOMMinigameLinksBase::Stop() {
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  // A zero id means no session, which keeps the destructor from removing it a second time.
  dragSession = 0;
  ClearBoard();
  HOMMinigameBase::Stop();
}

void HOMMinigameLinksBase::UpdateHover() {
  if (!room) return;
  const math::Vec2 mouse = input::Mouse::Instance().GetPosition(0);
  HOMItem* under = room->HitTestItems(mouse);
  LINK_NODE* candidate = nullptr;
  if (under)
    for (LINK_NODE* node : nodes)
      if (node->item == under && IsNodeMovable(node)) {
        candidate = node;
        break;
      }
  // Nothing changed, so the glow is left alone.
  if (candidate == hovered && (!hovered || hovered->item)) return;
  // A selected item keeps its glow when the pointer leaves it, and below it is not taken as
  // hovered, so hover changes can't overwrite the selection's look.
  if (hovered && hovered->item && !hovered->item->IsSelected()) Glow(hovered->item, false, false);
  hovered = candidate;
  if (hovered && (!hovered->item || hovered->item->IsSelected())) hovered = nullptr;
  if (hovered) Glow(hovered->item, true, false);
}

void HOMMinigameLinksBase::Tick(float dt) {
  const bool ending = IsEndEffectRunning(false);
  if (!ending && swapItems && itemAnim && itemAnim->IsBusy()) {
    // While a swap plays, the lines are redrawn each tick to follow the items. OnItemClick clears
    // the selection before it swaps, so null is passed here and the lines of both moving items are
    // covered.
    UpdateLinks(darkenIntersect ? nullptr : selected);
  } else if (!ending && !IsBusy() && AcceptsNodeInput()) {
    UpdateHover();
    if (dragSession) {
      const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
      math::Vec2 position(0.0f, 0.0f);
      HOMItem* item = nullptr;
      const int32_t flags = DragSessionRegistry::kRawPosition | (dragClick ? DragSessionRegistry::kClickToPick : 0);
      const int32_t code =
          DragSessionRegistry::Instance().UpdateSession(dragSession, position, item, flags, &CanPickItem, this, 0);
      LINK_NODE* node = FindNode(item);
      auto press = [&]() {
        // Remembers where in the item it was grabbed: pointer (320, 200) on an item at (300, 180)
        // gives (20, 20). A pointer at (350, 210) then asks for (330, 190), so the item doesn't
        // jump to the pointer.
        if (node && node->item) grabOffset = pointer - LinkItemPos(node->item);
        hovered = nullptr;
        if (room) room->SortItemsByLayer(false);
        UpdateUI();
      };
      switch (code) {
        case DragSessionRegistry::kPressed: press(); break;
        case DragSessionRegistry::kDragBegan:
          // In click-to-pick mode the grab offset is taken again as the drag begins; the
          // fall-through then moves the item in the same tick.
          if (dragClick) {
            press();
            selected = node;
            UpdateUI();
          }
          [[fallthrough]];
        case DragSessionRegistry::kDragging:
          if (node) {
            selected = node;
            MoveNode(selected, pointer - grabOffset, false);
            UpdateLinks(darkenIntersect ? nullptr : selected);
          }
          break;
        case DragSessionRegistry::kDropped:
        case DragSessionRegistry::kClicked:
          if (selected && !swapItems) {
            // Kept in a local because an override of ClampNode may exchange node data, and
            // SwapNodeData then moves the selection to the other record.
            LINK_NODE* dropped = selected;
            Glow(dropped->item, false, false);
            ClampNode(dropped);
            selected = nullptr;
            UpdateUI();
          }
          break;
        default: break;
      }
    }
  }
  HOMMinigameBase::Tick(dt);
}

int32_t HOMMinigameLinksBase::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kLinkInputLock)) return kLinkNotHandled;
  // A click during the end effect just finishes it and goes no further.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kLinkBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kLinkBlocked;
  // The rules come before the board's own handling: they can refuse the click or use it up, and
  // selection sees what is left.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kLinkBlocked;
    if (rules->HandleItemClick(item)) return kLinkHandled;
  }
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kLinkNotHandled;
  }
  if (swapItems && AcceptsNodeInput()) {
    // In swap mode the first click selects, a second on the same item deselects, and one on
    // another movable node swaps the two. A click elsewhere leaves the selection standing.
    if (selected && item && selected->item == item) {
      Glow(selected->item, false, false);
      if (hovered) Glow(hovered->item, false, false);
      hovered = nullptr;
      selected = nullptr;
      UpdateUI();
      return kLinkHandled;
    }
    LINK_NODE* node = nullptr;
    for (LINK_NODE* candidate : nodes)
      if (item && candidate->item == item && IsNodeMovable(candidate)) {
        node = candidate;
        break;
      }
    if (node) {
      if (selected) {
        Glow(selected->item, false, false);
        if (hovered) Glow(hovered->item, false, false);
        LINK_NODE* first = selected;
        selected = nullptr;
        SwapNodes(first, node);
      } else {
        selected = node;
        Glow(node->item, true, true);
        if (hovered && hovered != node) Glow(hovered->item, false, false);
      }
      hovered = nullptr;
      UpdateUI();
      return kLinkHandled;
    }
  }
  // Claims clicks on the hovered or held item, so that in drag mode the press is not reported as
  // unhandled.
  if (item && ((hovered && hovered->item == item) || (selected && selected->item == item))) return kLinkHandled;
  return kLinkNotHandled;
}

// Both positions are read before anything moves, or the second item would be sent to the first
// one's new place. If the animation takes the swap, ClampNode follows through OnItemAnimDone; if
// not, the items are placed and clamped at once. The records keep their items here; SwapNodeData
// is what exchanges those.
void HOMMinigameLinksBase::SwapNodes(LINK_NODE* a, LINK_NODE* b) {
  if (!a || !b || a == b || !a->item || !b->item) return;
  const math::Vec2 pa = LinkItemPos(a->item), pb = LinkItemPos(b->item);
  if (!itemAnim || !itemAnim->SwapItems(a->item, b->item, 0, 0, pb, pa, 0, 0)) {
    a->item->SetPosition(pb, true);
    b->item->SetPosition(pa, true);
    ClampNode(a);
    ClampNode(b);
  }
  Glow(a->item, false, false);
  Glow(b->item, false, false);
  UpdateUI();
}

// ---- finishing and the framework's hooks

bool HOMMinigameLinksBase::CheckFinished() {
  // Once started, the end effect decides, also after it is done.
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  // Polled repeatedly: the solved board wins first, then running animations are waited for, and
  // after that the end effect starts. Until that effect is done the answer stays false.
  if (!over) {
    if (IsBoardSolved()) Win();
    if (!over) return false;
  }
  if (IsBusy()) return false;
  StartEndEffect(false);
  if (itemAnim)
    for (LINK_NODE* node : nodes)
      if (node->item && node->item->IsVisible()) itemAnim->HideItem(node->item, 1);
  if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  return false;
}

void HOMMinigameLinksBase::UpdateUI() {
  if (!ui) return;
  if (ui->HasItemList()) {
    std::vector<HOMItem*> items;
    items.reserve(nodes.size());
    // One entry per node in node order, so an empty slot contributes a null item.
    for (LINK_NODE* node : nodes) items.push_back(node->item);
    int32_t count = 0;
    BuildItemLabels(items, count, nullptr, nullptr, nullptr);
    if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
  } else {
    ui->Refresh();
  }
  ui->SetLocked(IsDragging());
}

// The flags are written only when the item belongs to a node; on false the caller's value is
// untouched.
bool HOMMinigameLinksBase::GetItemState(HOMItem* item, int32_t& flags) {
  if (!item || nodes.empty()) return false;
  LINK_NODE* node = FindNode(item);
  if (!node) return false;
  int32_t bits = 0;
  if (IsNodeMovable(node)) bits |= kItemClickable;
  if (node == selected) bits |= kItemSelected;
  flags = bits;
  return true;
}

bool HOMMinigameLinksBase::RequestLeave() {
  // Leaving is refused while an item is held or, in swap mode, while one waits for its partner.
  if (selected) return false;
  return HOMMinigameBase::RequestLeave();
}

bool HOMMinigameLinksBase::CanForceWin() {
  if (IsDragging()) return false;
  return HOMMinigameBase::CanForceWin();
}

void HOMMinigameLinksBase::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderAnimOverlay(origin, value);
  // The layout's own waypoints and links, drawn only while the game's debug
  // drawing is on.
  if (layout && room && room->IsDebugDrawOn(~0u)) layout->RenderDebug(origin, value);
}

// Works on the items directly and not through ClampNode, so no UpdateLinks call is made from here.
void HOMMinigameLinksBase::ClampAllItems() {
  for (LINK_NODE* node : nodes)
    if (node->item) ClampItemToArea(node->item);
}

}  // namespace hom
