/*
 * Restricts the player's path moves to those of one active switch. HandleEntry collects the
 * switches with their waypoint pairs still as text, and BuildPieces turns that text into path
 * records once the base has built them. Start activates the first switch, a click on another goes
 * through Activate, and CanUsePath then looks only at the paths of the active one. The switches
 * point at path records owned by the base's list, so they have to be dropped and resolved again
 * with each build.
 */
#include "game/minigames/pz2_minigame_pathswap.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace {

void SetShown(hom::HOMItem* item, bool shown) {
  if (item && item->Visible != shown) item->SetVisible(shown);
}

}  // namespace

bool PZ2MinigamePathSwap::HandleEntry(const hom::ItemListEntry* entry) {
  if (!entry || entry->customData.empty()) return HOMMinigamePathSwap::HandleEntry(entry);
  std::string name;
  std::string pairs;
  // "switch[3,4|4,9]" gives the name "switch" and the pairs "3,4|4,9"; entries with another name
  // are left to the base.
  util::SplitBracket(entry->customData, name, pairs, '[', ']');
  if (!util::EqualsNoCase(util::Trim(name), "switch")) return HOMMinigamePathSwap::HandleEntry(entry);
  hom::HOMItem* item = room ? room->FindItem(entry->item) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Could not find item '" << entry->item << "' in room!!";
    // The entry is still claimed when its item is missing, so the base does not get to handle a
    // switch entry.
    return true;
  }
  auto made = std::make_unique<SWITCH>();
  made->item = item;
  // Kept as text, because the path records it refers to are looked up only after the base build.
  made->pairs = pairs;
  item->SetGlow(false, false, false, std::string());
  item->SetActive(true);
  if (!entry->appData.empty()) {
    std::vector<std::string> names;
    util::Tokenize(names, entry->appData, ",;|");
    for (const std::string& shown : names) {
      // A name that is not found is logged and passed over; the switch keeps its other items.
      if (hom::HOMItem* found = room->FindItem(shown)) made->items.push_back(found);
      else LOG(MSG_BADDATA) << "Could not find item '" << shown << "' in room!!";
    }
  } else {
    LOG(MSG_BADDATA) << "Minigame itemlist entry '" << entry->item << "' does not have any visible item sets!!";
  }
  if (pairs.empty())
    LOG(MSG_BADDATA) << "Minigame itemlist entry '" << entry->item << "' does not have waypoint UID pairs!!";
  switches.push_back(std::move(made));
  return true;
}

void PZ2MinigamePathSwap::BuildPieces() {
  // A second build (a reset that builds again) must not double the switches.
  switches.clear();
  active = nullptr;
  // Has to come before ResolvePairs, which searches the path records for each pair.
  HOMMinigamePathSwap::BuildPieces();
  if (!layout) return;
  for (const auto& owned : switches) {
    SWITCH& entry = *owned;
    if (!entry.pairs.empty()) ResolvePairs(entry);
    // Every switch starts with its items hidden, so the activation in Start has only the first
    // switch's items to show.
    for (hom::HOMItem* item : entry.items) SetShown(item, false);
  }
  active = nullptr;
}

// Turns "3,4|4,9" into two lookups, 3 with 4 and 4 with 9, each adding at most one path to the
// switch. A bad pair is logged and skipped without affecting the rest.
void PZ2MinigamePathSwap::ResolvePairs(SWITCH& entry) {
  std::vector<std::string> pairs;
  util::Tokenize(pairs, entry.pairs, "|");
  for (const std::string& pair : pairs) {
    std::vector<std::string> uids;
    util::Tokenize(uids, pair, ",");
    if (uids.size() != 2) {
      LOG(MSG_BADDATA) << "Unrecognized waypoint UID pair data (" << pair << ") in expression: " << entry.pairs;
      continue;
    }
    hom::WaypointInfo* a = layout->FindWaypoint(static_cast<uint32_t>(util::ReadInt(uids[0])));
    hom::WaypointInfo* b = layout->FindWaypoint(static_cast<uint32_t>(util::ReadInt(uids[1])));
    if (!a || !b || a == b) {
      LOG(MSG_BADDATA) << "Bad waypoint UID pair data (" << pair << ") in expression: " << entry.pairs;
      continue;
    }
    std::vector<hom::HOMLayout::Path*> through;
    layout->GetPathsThroughAll({a, b}, through);
    // Two waypoints shared by several paths do not name one of them, so the pair is dropped rather
    // than a path picked at random.
    if (through.size() > 1) {
      LOG(MSG_BADDATA) << "More than one paths were found for UID pair data (" << pair << ")";
      continue;
    }
    if (through.empty()) {
      LOG(MSG_BADDATA) << "Could not find any path for UID pair data (" << pair << ")";
      continue;
    }
    SWAP_PATH* found = nullptr;
    // Records are matched by the address of their layout path.
    for (const auto& record : paths)
      if (record->path == through.front()) found = record.get();
    if (!found) {
      LOG(MSG_BADDATA) << "Could not find minigame path data for UID pair (" << pair << ")";
      continue;
    }
    // A borrowed pointer; the record remains owned by the paths list.
    entry.paths.push_back(found);
  }
}

void PZ2MinigamePathSwap::Start() {
  HOMMinigamePathSwap::Start();
  // The first switch declared in the item list is the one active at the start. Without any switch,
  // active stays null and CanUsePath refuses the player every path.
  if (!switches.empty()) Activate(switches.front().get(), true);
}

// Works out the difference between the two item sets before changing anything. Leaving a switch
// that shows A and B for one that shows B and C hides A and shows C, while B is not touched and
// does not flicker.
void PZ2MinigamePathSwap::Activate(SWITCH* chosen, bool initial) {
  std::vector<hom::HOMItem*> hide;
  std::vector<hom::HOMItem*> show;
  if (active) {
    for (hom::HOMItem* item : active->items)
      if (item->IsVisible()) hide.push_back(item);
    if (active->item) active->item->SetGlow(false, false, false, std::string());
  }
  active = chosen;
  if (active) {
    for (hom::HOMItem* item : active->items) {
      hide.erase(std::remove(hide.begin(), hide.end(), item), hide.end());
      // The search keeps an item listed twice by the switch from being shown twice.
      if (!item->IsVisible() && std::find(show.begin(), show.end(), item) == show.end()) show.push_back(item);
    }
    if (active->item) active->item->SetGlow(true, false, false, std::string());
  }
  // The item animation is asked first, and visibility is set directly only when it is absent or
  // declines. With initial set it is not asked at all.
  for (hom::HOMItem* item : hide)
    if (initial || !itemAnim || !itemAnim->HideItem(item, 0)) SetShown(item, false);
  for (hom::HOMItem* item : show)
    if (initial || !itemAnim || !itemAnim->ShowItem(item, 0)) SetShown(item, true);
}

PZ2MinigamePathSwap::SWITCH* PZ2MinigamePathSwap::FindSwitch(const hom::HOMItem* item) {
  if (!item) return nullptr;
  for (const auto& owned : switches)
    if (owned->item == item) return owned.get();
  return nullptr;
}

int32_t PZ2MinigamePathSwap::OnItemClick(hom::HOMGameItem* click) {
  // The framework sees the click first; only what it leaves unhandled can be a switch.
  const int32_t framework = HOMMinigamePathSwap::OnItemClick(click);
  if (framework != kNotHandled) return framework;
  hom::HOMItem* item = click ? click->GetItem() : nullptr;
  SWITCH* chosen = FindSwitch(item);
  if (!chosen) return kNotHandled;
  // While the board solves itself, is already solved or the item is busy, the click is blocked and
  // the active switch stays.
  if (autoSolving || IsBoardSolved() || IsItemBusy(item, 0)) return kBlocked;
  if (chosen != active) {
    Activate(chosen, false);
    UpdateUI();
  }
  // Clicking the switch already active also counts as handled, though nothing changes.
  return kHandled;
}

bool PZ2MinigamePathSwap::CanUsePath(SWAP_PATH* record) {
  // Scrambling, automatic solving and forced completion may need paths of any switch, so the
  // restriction applies only to ordinary play.
  if (scrambling || autoSolving || forced) return true;
  if (!active) return false;
  return std::find(active->paths.begin(), active->paths.end(), record) != active->paths.end();
}

void PZ2MinigamePathSwap::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigamePathSwap::RenderAnimOverlay(origin, value);
  if (!active || !active->item) return;
  hom::HOMStateServices& state = hom::HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  // Draws a box around an item, with its world corners moved by the origin and then scaled.
  const auto box = [&](const hom::HOMItem* item, uint32_t colour) {
    const math::Vec2 at = item->GetWorldPosition(true);
    dd.AddBox2D((at - origin) * value, (at + item->Size - origin) * value, colour);
  };
  box(active->item, 0xFFFFFF00u);
  for (SWAP_PATH* path : active->paths) {
    SWAP_PIECE* start = nullptr;
    SWAP_PIECE* end = nullptr;
    // A path whose two ends cannot be found gets no boxes.
    if (!FindPathEnds(path, start, end)) continue;
    for (SWAP_PIECE* piece : {start, end})
      if (piece->item) box(piece->item, IsPieceCorrect(piece) ? 0xFF00FF00u : 0xFFFF0000u);
  }
}
