/*
 * Adds indicator items to the link maze, each lit while some node stands on one of its waypoints.
 * SkipsEntry collects them from the item list, UpdateIndicators works out the lit flags after
 * setup, clamping and solving, and Tick brings the items' visibility into line. The board counts
 * as solved by the indicators alone.
 */
#include "game/minigames/pz2_minigame_linkmaze.h"

#include <string>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

// How near a node's item must stand to where a waypoint puts it.
constexpr float kLitDistanceSquared = 0.001f;

}  // namespace

void PZ2MinigameLinkMaze::ReadOptions() {
  HOMMinigameLinkMaze::ReadOptions();
  // Set after the base has read its options, so that it holds whatever they say.
  noRotate = true;
}

bool PZ2MinigameLinkMaze::SkipsEntry(const hom::ItemListEntry* entry) {
  if (!entry || entry->customData.empty()) return HOMMinigameLinkMaze::SkipsEntry(entry);
  std::string name;
  std::string inner;
  // An entry such as "indicator[3,7]" splits into the name "indicator" and the waypoint ids 3 and
  // 7; entries of any other name go to the base.
  util::SplitBracket(entry->customData, name, inner, '[', ']');
  if (!util::EqualsNoCase(util::Trim(name), "indicator")) return HOMMinigameLinkMaze::SkipsEntry(entry);
  INDICATOR indicator;
  indicator.entry = entry;
  indicator.item = room ? room->FindItem(entry->item) : nullptr;
  std::vector<std::string> ids;
  util::Tokenize(ids, inner, ",;:|");
  // Ids without a waypoint are passed over; one that is found is enough to keep the indicator.
  if (layout)
    for (const std::string& id : ids)
      if (hom::WaypointInfo* waypoint = layout->FindWaypoint(static_cast<uint32_t>(util::ReadInt(id))))
        indicator.waypoints.push_back(waypoint);
  if (!indicator.item) {
    LOG(MSG_BADDATA) << "Item does not exist in room: " << entry->item;
  } else if (indicator.waypoints.empty()) {
    LOG(MSG_BADDATA) << " Some waypoints do not exist in layout: " << inner;
  } else {
    // Starts hidden; Tick shows it once it is lit.
    if (indicator.item->Visible) indicator.item->SetVisible(false);
    indicators.push_back(indicator);
  }
  return true;
}

void PZ2MinigameLinkMaze::Setup(bool restored) {
  // Comes before the base setup, during which SkipsEntry fills the list again; otherwise a second
  // setup would list every indicator twice.
  indicators.clear();
  HOMMinigameLinkMaze::Setup(restored);
  UpdateIndicators();
}

void PZ2MinigameLinkMaze::ClampNode(LINK_NODE* node) {
  HOMMinigameLinkMaze::ClampNode(node);
  UpdateIndicators();
}

void PZ2MinigameLinkMaze::Solve() {
  HOMMinigameLinkMaze::Solve();
  UpdateIndicators();
}

void PZ2MinigameLinkMaze::UpdateIndicators() {
  for (INDICATOR& indicator : indicators) {
    // A forced solution lights every indicator, wherever the nodes stand.
    indicator.lit = forced;
    if (forced) continue;
    for (LINK_NODE* node : nodes) {
      if (!node->item || !node->entry) continue;
      for (const hom::WaypointInfo* waypoint : indicator.waypoints) {
        const math::Vec2 at = hom::AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), node->item->Size);
        // Compares squares to spare the root: 0.001 is a distance of about 0.032.
        if ((at - node->item->GetWorldPosition(true)).LengthSquared() <= kLitDistanceSquared) {
          indicator.lit = true;
          break;
        }
      }
      // The break above leaves only the waypoint loop; this one ends the search through the nodes.
      if (indicator.lit) break;
    }
  }
}

void PZ2MinigameLinkMaze::Tick(float dt) {
  HOMMinigameLinkMaze::Tick(dt);
  for (const INDICATOR& indicator : indicators) {
    hom::HOMItem* item = indicator.item;
    // A change is put off while the item is still showing or hiding. The flag is read afresh each
    // tick, so quick changes still end in the right state.
    if (!item || !item->ActionQueue.empty() || (itemAnim && itemAnim->IsItemBusy(item, 0))) continue;
    if (indicator.lit == item->IsVisible()) continue;
    item->RunActions(indicator.lit ? "SHOW_ITEM[0.25]" : "HIDE_ITEM[0.25]");
    if (itemAnim) {
      if (indicator.lit) itemAnim->ShowItem(item, 0);
      else itemAnim->HideItem(item, 0);
    }
  }
}

bool PZ2MinigameLinkMaze::IsBoardSolved() {
  // Waits for the show action to run out as well, so the win does not cut it short. The item needs
  // no null test, since SkipsEntry keeps only indicators that have one.
  for (const INDICATOR& indicator : indicators)
    if (!indicator.lit || !indicator.item->ActionQueue.empty()) return false;
  return true;
}
