/*
 * Runs a picking game on pieces placed on a layout's waypoints. SetInfo gathers the slots, the
 * kinds' BuildRound can fill them through PlaceItems, and OnItemClick asks IsMatch whether a pick
 * counts. A find raises foundCount and goes to OnPairFound, which may move a piece to a found
 * slot, start a flight or set items aside for later deletion. Tick advances the flights and builds
 * the next round once roundOver is set and nothing is busy, while CheckFinished compares
 * foundCount with requiredCount. The pointers selected, hovered and lastDeselected point into
 * pieces, so they must be cleared when that list is emptied.
 */
#include "hom/minigame/collection/hom_minigame_collection.h"

#include <algorithm>
#include <cstdlib>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Only items drawn this near the top count for the hover glow.
constexpr int32_t kHoverDepthLimit = 1000;

// Turns a comma list of types counted from 1 into types counted from 0: "3, 5" gives {2, 4}. Empty
// parts are skipped, so an empty text gives an empty list.
std::vector<int32_t> ParseTypeList(const std::string& text) {
  std::vector<int32_t> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = util::Trim(text.substr(at, end - at));
    if (!part.empty()) out.push_back(std::atoi(part.c_str()) - 1);
    at = end + 1;
  }
  return out;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The waypoints go through a list of their own, so what earlier calls put into out stays there
// whatever GetWaypoints does to its argument.
void AppendOfType(const HOMLayout* layout, int32_t type, std::vector<WaypointInfo*>& out) {
  std::vector<WaypointInfo*> found;
  layout->GetWaypoints(found, type, nullptr);
  out.insert(out.end(), found.begin(), found.end());
}

// The position depends on the item's size as well as on the slot, so two items of different size
// on one slot can get different positions.
math::Vec2 Placement(const WaypointInfo* slot, const HOMItem* item) {
  return AlignToWaypoint(slot->Alignment, slot->GetPosition(), item ? item->Size : math::Vec2());
}

}  // namespace

// ---------------------------------------------------------------- the flight

HOMCollectionSwapAnim::Creator& HOMCollectionSwapAnim::CreatorHook() {
  // The hook is handed out by reference, so assigning to it replaces the flight class for later
  // finds. A creator may return null; OnPairFound then places or removes the piece without a
  // flight.
  static Creator creator = &HOMCollectionSwapAnim::CreateStandard;
  return creator;
}

HOMCollectionSwapAnim* HOMCollectionSwapAnim::CreateStandard(HOMMinigameCollection* owner, HOMItem* item,
                                                             WaypointInfo* target, WaypointInfo* firstSlot,
                                                             WaypointInfo* secondSlot) {
  return new HOMCollectionSwapAnim(owner, item, target, firstSlot, secondSlot);
}

HOMCollectionSwapAnim::HOMCollectionSwapAnim(HOMMinigameCollection* owner, HOMItem* item, WaypointInfo* target,
                                             WaypointInfo* firstSlot, WaypointInfo* secondSlot)
    : owner(owner), item(item), target(target), firstSlot(firstSlot), secondSlot(secondSlot) {}

// The item is deleted here only if OnPairFound gave it to the flight, which it does when there was
// no found slot. It leaves its room's item list first, so the room does not keep a pointer to a
// deleted item.
HOMCollectionSwapAnim::~HOMCollectionSwapAnim() {
  if (ownsItem && item) {
    if (item->Room) item->Room->GetItems().Remove(item, false);
    delete item;
  }
}

void HOMCollectionSwapAnim::PlayEffect(const std::string& suffix, const math::Vec2& position) {
  if (owner && item) owner->PlayItemEffect(suffix, item, position);
}

// Sets up the flights in two phases: in phase 0 the two pieces meet halfway, in phase 1 the joined
// piece goes to the target. Without a second slot there is just the phase 1 flight from the first
// slot.
void HOMCollectionSwapAnim::Start() {
  if (!item) return;
  if (target && firstSlot) {
    CollectionSwapFlight flight;
    flight.from = Placement(firstSlot, item);
    flight.to = Placement(target, item);
    flight.angleFrom = firstSlot->Rot;
    flight.angleTo = target->Rot;
    flight.phase = 1;
    if (effects) PlayEffect("_onbegin", flight.from);
    flights.push_back(flight);
  }
  if (secondSlot && firstSlot) {
    const math::Vec2 a = Placement(firstSlot, item);
    const math::Vec2 b = Placement(secondSlot, item);
    const math::Vec2 middle = (a + b) * 0.5f;
    const float angle = (firstSlot->Rot + secondSlot->Rot) * 0.5f;
    // At this point the list holds at most the flight to the target, which must now start where
    // the pieces meet. With slots placed at (100, 200) and (300, 200) that is (200, 200). The two
    // meeting flights are added after this loop so that it does not change their starts.
    for (CollectionSwapFlight& flight : flights) {
      flight.from = middle;
      flight.angleFrom = angle;
    }
    if (effects) {
      if (!target) PlayEffect("_onbegin", a);
      PlayEffect("_onbegin", b);
    }
    flights.push_back({a, middle, firstSlot->Rot, angle, 0});
    flights.push_back({b, middle, secondSlot->Rot, angle, 0});
  } else {
    // Nothing has to meet, so the join and the pause are closed at once and the first Tick goes
    // straight to the flight timer.
    joinTimer.remaining = -1.0f;
    pauseTimer.remaining = -1.0f;
  }
  // Hides the item from ordinary drawing; Render lifts the flag just while it draws a flight.
  item->TempInvisible = true;
}

// The timers run one after another: join, pause, flight. When one runs out, the same call goes on
// to the next with the full dt. The join block is skipped once its timer has expired, so the match
// effect plays once, and it does not play at all if Start closed the join.
void HOMCollectionSwapAnim::Tick(float dt) {
  if (!joinTimer.IsExpired()) {
    joinTimer.Tick(dt);
    if (!joinTimer.IsExpired()) return;
    // When there was a join, the last flight is the second piece's, and its end is the meeting
    // point.
    if (effects && !flights.empty()) PlayEffect("_onmatch", flights.back().to);
  }
  if (!pauseTimer.IsExpired()) {
    pauseTimer.Tick(dt);
    if (!pauseTimer.IsExpired()) return;
  }
  // With no target there is nowhere to fly, so the flight timer is closed at once; that is the
  // timer the minigame's Tick watches to finish and delete this flight.
  if (target) flightTimer.Tick(dt);
  else flightTimer.remaining = -1.0f;
}

// Reports the first flight of the current phase, so during the join it follows the piece from the
// first slot. Returns false and leaves both outputs alone if the phase has no flight, as after a
// join without a target.
bool HOMCollectionSwapAnim::GetPose(math::Vec2& position, float& angle) const {
  const int32_t phase = joinTimer.IsExpired() ? 1 : 0;
  const float progress = phase == 1 ? flightTimer.GetProgress() : joinTimer.GetProgress();
  for (const CollectionSwapFlight& flight : flights) {
    if (flight.phase != phase) continue;
    position = flight.from + (flight.to - flight.from) * progress;
    // The spin is added to the turn between the two slot angles: with spins at 2 and progress at
    // 0.25 it adds 180 degrees.
    angle = flight.angleFrom + (flight.angleTo - flight.angleFrom) * progress +
            progress * static_cast<float>(spins) * 360.0f;
    return true;
  }
  return false;
}

// Draws one and the same item once for each flight of the phase, so during the join it appears
// twice, moving in from both slots. The item's own position and rotation are put back afterwards,
// because the flight poses are meant for drawing alone.
void HOMCollectionSwapAnim::Render(const math::Vec2& origin, float value) {
  if (!item) return;
  const int32_t phase = joinTimer.IsExpired() ? 1 : 0;
  const float progress = phase == 1 ? flightTimer.GetProgress() : joinTimer.GetProgress();
  const math::Vec2 keptPosition = item->Position;
  const float keptRotation = item->Rotation;
  for (const CollectionSwapFlight& flight : flights) {
    if (flight.phase != phase) continue;
    item->Position = flight.from + (flight.to - flight.from) * progress;
    item->Rotation = flight.angleFrom + (flight.angleTo - flight.angleFrom) * progress +
                     progress * static_cast<float>(spins) * 360.0f;
    item->TempInvisible = false;
    item->Render(origin, value);
    item->TempInvisible = true;
  }
  item->Position = keptPosition;
  item->Rotation = keptRotation;
}

// Makes the item visible again and sets its final pose. It does not free anything; the destructor
// does that, so this has to run before the flight is deleted.
void HOMCollectionSwapAnim::Finish() {
  if (!item) return;
  item->TempInvisible = false;
  if (target) {
    item->SetPositionQuiet(Placement(target, item), true);
    item->SetRotationQuiet(target->Rot, false);
    // A negative target layer leaves the item on its own layer. The room is sorted again only if
    // the layer really changed.
    if (item->Layer != target->Layer && target->Layer >= 0) {
      item->SetLayer(target->Layer, false);
      if (item->Room) item->Room->SortItemsByLayer(false);
    }
    if (effects) PlayEffect("_onend", item->Position);
  } else if (!flights.empty()) {
    // Without a found slot the piece ends where the two met.
    item->Position = flights.back().to;
  }
}

// ---------------------------------------------------------------- the minigame

HOMMinigameCollection::HOMMinigameCollection(HOMRoom* room) : HOMMinigameBase(room) { familyCode = kFamilyCollection; }

HOMMinigameCollection::~HOMMinigameCollection() {
  // Must come before the pieces are deleted, because it looks through them and reads hovered,
  // which points to one of them.
  ReleaseDeparting(true);
  for (HOMCollectionSwapAnim* anim : swapAnims) delete anim;
  swapAnims.clear();
  for (CollectionPiece* piece : pieces) delete piece;
  pieces.clear();
}

// Flights count as busy, so a win cannot be forced while a found piece is still on its way.
bool HOMMinigameCollection::CanForceWin() { return !IsBusy(); }

// Splits the text into rounds at "|" and each round at ":" into types for the first and the second
// piece. "2,3|4:5" gives round 1 the types {1, 2} for both pieces, and round 2 {3} for the first
// and {4} for the second. An empty group still uses up a round number and gets empty lists, which
// PlaceItems takes as any slot.
std::vector<CollectionRoundWaypoints> HOMMinigameCollection::ParseRoundWaypoints(const std::string& text) {
  std::vector<CollectionRoundWaypoints> out;
  if (text.empty()) return out;
  size_t at = 0;
  int32_t round = 1;
  // Each turn consumes a group, so the text's length bounds the loop.
  while (at <= text.size()) {
    size_t end = text.find('|', at);
    if (end == std::string::npos) end = text.size();
    const std::string group = text.substr(at, end - at);
    CollectionRoundWaypoints entry;
    entry.round = round++;
    const size_t colon = group.find(':');
    if (colon == std::string::npos) {
      entry.firstTypes = ParseTypeList(group);
      entry.secondTypes = entry.firstTypes;
    } else {
      entry.firstTypes = ParseTypeList(group.substr(0, colon));
      entry.secondTypes = ParseTypeList(group.substr(colon + 1));
    }
    out.push_back(entry);
    at = end + 1;
  }
  return out;
}

// Reads two types from between the first "[" and the last "]": "[3,4]" gives 2 and 3. There must
// be exactly two parts, the first at least 2 and the second at least 3 as written. On failure the
// outputs keep their values.
bool HOMMinigameCollection::ParseExtraTypes(const std::string& customData, int32_t& first, int32_t& second) {
  const size_t open = customData.find('[');
  const size_t close = customData.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return false;
  const std::string inside = customData.substr(open + 1, close - open - 1);
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= inside.size()) {
    size_t end = inside.find_first_of(",;|", at);
    if (end == std::string::npos) end = inside.size();
    const std::string part = util::Trim(inside.substr(at, end - at));
    if (!part.empty()) parts.push_back(part);
    at = end + 1;
  }
  if (parts.size() != 2) return false;
  const int32_t a = std::atoi(parts[0].c_str()) - 1;
  const int32_t b = std::atoi(parts[1].c_str()) - 1;
  if (a <= 0 || b <= 1) return false;
  first = a;
  second = b;
  return true;
}

void HOMMinigameCollection::ReadOptions() {
  // The fallback of -1 makes an option that is not given read as off, since the switches below
  // need a value above 0. Here it is raised to 0, so the scaling cannot be negative.
  roundScaling = std::max(0, static_cast<int32_t>(GetParamFloat("RoundScaling", -1.0f)));
  maxScaling = static_cast<int32_t>(GetParamFloat("MaxScaling", -1.0f));
  // The upper limit may not lie below the record's own itemC, so a missing MaxScaling ends up as
  // itemC when that is 0 or more.
  if (info && maxScaling < info->itemC) maxScaling = info->itemC;
  useFoundIcon = GetParamFloat("UseFoundIcon", -1.0f) > 0.0f;
  enableAnimation = GetParamFloat("EnableAnimation", -1.0f) > 0.0f;
  shuffleIncorrect = GetParamFloat("ShuffleIncorrect", -1.0f) > 0.0f;
  disableToggle = GetParamFloat("DisableToggle", -1.0f) > 0.0f;
  enableFX = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  limitedSlots = GetParamFloat("LimitedSlots", -1.0f) > 0.0f;
  distantPairs = GetParamFloat("DistantPairs", -1.0f) > 0.0f;
  roundWaypoints = ParseRoundWaypoints(GetParamString("RoundWP", std::string()));
}

void HOMMinigameCollection::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!info) return;
  LookUpItemList();
  CreateRules();
  if (!info->layout.empty()) LoadLayout(info->layout);
  // Type 0 waypoints hold the pieces in play and type 1 waypoints take the found ones. Further
  // types come from the round lists or, if there are none, from the pair in customData, and join
  // the slots in play.
  if (layout) {
    slots.clear();
    foundSlots.clear();
    AppendOfType(layout, 0, slots);
    AppendOfType(layout, 1, foundSlots);
    if (roundWaypoints.empty() && !info->customData.empty()) {
      int32_t first = -1;
      int32_t second = -1;
      if (ParseExtraTypes(info->customData, first, second)) {
        AppendOfType(layout, first, slots);
        if (second != first) AppendOfType(layout, second, slots);
        extraFirstType = first;
        extraSecondType = second;
      }
    } else if (!roundWaypoints.empty()) {
      // Types named by several rounds are gathered once. Otherwise their waypoints would be in
      // slots twice, and two pieces could be put on one place. Type 0 is left out below because it
      // has already been added.
      std::vector<int32_t> types;
      for (const CollectionRoundWaypoints& entry : roundWaypoints)
        for (const std::vector<int32_t>* list : {&entry.firstTypes, &entry.secondTypes})
          for (int32_t type : *list)
            if (!Contains(types, type)) types.push_back(type);
      for (int32_t type : types)
        if (type != 0) AppendOfType(layout, type, slots);
    }
  }
  if (!info->itemAnim.empty()) {
    SetItemAnim(info->itemAnim);
    if (itemAnim) itemAnim->SetMatchEffect(enableFX);
  }
  CreateEndEffect(!AlwaysCreatesEndEffect());
  // Comes last, after the slots, the rules and the animation are set up. If a state was loaded,
  // fresh goes off and Start leaves out its BuildRound call.
  if (itemList && LoadState(info)) fresh = false;
}

int32_t HOMMinigameCollection::RoundIndex() const { return holder ? holder->roundIndex : 0; }

// The holder counts rounds from 0 and the parsed entries from 1, so holder index 0 looks for entry
// 1. A round without an entry falls back to the customData types; an empty result puts no limit on
// the slots.
std::vector<int32_t> HOMMinigameCollection::GetRoundTypes(bool second) {
  const int32_t round = RoundIndex() + 1;
  for (const CollectionRoundWaypoints& entry : roundWaypoints)
    if (entry.round == round) return second ? entry.secondTypes : entry.firstTypes;
  const int32_t extra = second ? extraSecondType : extraFirstType;
  if (extra >= 0) return {extra};
  return {};
}

// Gives the layout's file name without folders and without its last extension:
// "rooms/cellar/pairs.xml" becomes "pairs". A name without a dot is kept whole.
std::string HOMMinigameCollection::LayoutName(const char* fallback) const {
  if (!layout) return fallback;
  const std::string& path = layout->GetPath();
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void HOMMinigameCollection::Start() {
  CreateEndEffect(!AlwaysCreatesEndEffect());
  roundOver = false;
  if (fresh) BuildRound(false);
  // The cursor lock the kinds ask for (LocksCursor) is not taken: its class
  // also stops room clicks, and the pieces are clicked through the
  // minigame's room.
  HOMMinigameBase::Start();
}

// Frees the records, not the items they name. The three pointers go with them, since they would
// otherwise point to deleted records.
void HOMMinigameCollection::DeletePieces() {
  for (CollectionPiece* piece : pieces) delete piece;
  pieces.clear();
  selected = nullptr;
  hovered = nullptr;
  lastDeselected = nullptr;
}

// The animation forgets the items before the layout removes them, so it cannot go on working with
// items that are gone. The records go last.
void HOMMinigameCollection::ClearBoard() {
  if (layout) {
    std::vector<HOMItem*> items;
    layout->GetLayeredItems(items, -1);
    if (itemAnim)
      for (HOMItem* item : items) itemAnim->ForgetItem(item, 0);
    layout->RemoveAllLayeredItems();
  }
  DeletePieces();
}

void HOMMinigameCollection::Stop() {
  // Items set aside and items owned by a flight are no longer on the layout, so ClearBoard would
  // not reach them; they are released here first.
  ReleaseDeparting(true);
  for (HOMCollectionSwapAnim* anim : swapAnims) delete anim;
  swapAnims.clear();
  ClearBoard();
  roundOver = false;
  HOMMinigameBase::Stop();
}

// Sorts the round's usable entries into the two lists. Either list may be null when the caller
// does not need that sort, and OnItemEntry still hears of the entry. The pointers are borrowed
// from itemList and are good only as long as its entries live.
void HOMMinigameCollection::CollectItemEntries(std::vector<const ItemListEntry*>* normal,
                                               std::vector<const ItemListEntry*>* statics) {
  if (!itemList) return;
  for (const auto& entry : itemList->entries) {
    if (!entry || entry->isGroup || entry->isExternal) continue;
    if (!IsRoundInRange(entry->roundMin, entry->roundMax)) continue;
    if (entry->isStatic) {
      if (statics) statics->push_back(entry.get());
    } else if (normal) {
      normal->push_back(entry.get());
    }
    OnItemEntry(entry.get());
  }
}

// Gives the caller a copy, so PlaceItems can strike out used slots without touching slots. With
// LimitedSlots on, 20 slots and a required count of 12, it is the first 12 in layout order.
void HOMMinigameCollection::GetSlots(std::vector<WaypointInfo*>& out) {
  const int32_t n = limitedSlots ? GetRequiredCount() : 0;
  if (limitedSlots && n > 0 && n < static_cast<int32_t>(slots.size())) out.assign(slots.begin(), slots.begin() + n);
  else out = slots;
}

// Puts count items with the same key on free slots and strikes each used slot from freeSlots.
// Returns true only if all were placed; on false, those already placed stay on the board. An empty
// types list allows any slot.
bool HOMMinigameCollection::PlaceItems(const std::string& name, const std::string& itemName, int32_t key, int32_t count,
                                       std::vector<WaypointInfo*>& freeSlots, const std::vector<int32_t>& types) {
  if (!layout) return false;
  int32_t placed = 0;
  for (int32_t j = 0; j < count && !freeSlots.empty(); ++j) {
    const WaypointInfo* anchor = nullptr;
    // With DistantPairs, a piece that follows one of the same key is measured from that one. The
    // first piece of a pair follows a different key, so it still gets a random slot.
    if (distantPairs && !pieces.empty() && pieces.back()->key == key) anchor = pieces.back()->slot;
    size_t chosen = 0;
    if (!types.empty() || anchor) {
      std::vector<size_t> candidates;
      for (size_t i = 0; i < freeSlots.size(); ++i)
        if (types.empty() || Contains(types, freeSlots[i]->Type)) candidates.push_back(i);
      if (candidates.empty()) return placed == count;
      if (anchor) {
        const math::Vec2 from = anchor->GetPosition();
        // Starting below 0 lets even a slot at distance 0 be chosen. Squared lengths are enough to
        // compare, and on a tie the earlier slot stays.
        float best = -1.0f;
        for (size_t i : candidates) {
          const float distance = (freeSlots[i]->GetPosition() - from).LengthSquared();
          if (distance > best) {
            best = distance;
            chosen = i;
          }
        }
      } else {
        chosen = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
      }
    } else {
      chosen = static_cast<size_t>(std::rand()) % freeSlots.size();
    }
    WaypointInfo* slot = freeSlots[chosen];
    HOMItem* item = layout->AddLayeredItem(name, name, slot);
    // The slot has not been taken out of freeSlots yet, so a later turn can still use it; the
    // missing item makes the result false.
    if (!item) continue;
    if (count < 2) {
      if (!itemName.empty()) item->Name = itemName;
    } else {
      // Several copies need names that differ: two of "cup" become "cupa" and "cupb". An item name
      // that differs from name by more than case is given to all copies as it is.
      const bool ownName = !itemName.empty() && !util::EqualsNoCase(itemName, name);
      item->Name = ownName ? itemName : name + static_cast<char>('a' + j);
    }
    item->SetActive(true);
    auto* piece = new CollectionPiece{key, item, slot, false};
    pieces.push_back(piece);
    freeSlots.erase(freeSlots.begin() + static_cast<std::ptrdiff_t>(chosen));
    ++placed;
    OnPieceAdded(piece);
    if (itemAnim) itemAnim->ShowItem(item, 0);
  }
  return placed == count;
}

// A negative type stands for no limit, the same as an empty list.
bool HOMMinigameCollection::PlaceItemsOfType(const std::string& name, const std::string& itemName, int32_t key,
                                             int32_t count, std::vector<WaypointInfo*>& freeSlots, int32_t type) {
  std::vector<int32_t> types;
  if (type >= 0) types.push_back(type);
  return PlaceItems(name, itemName, key, count, freeSlots, types);
}

// Passing name as the item name too means a single item gets it unchanged, while several get the
// letter endings.
bool HOMMinigameCollection::PlaceItemsIn(const std::string& name, int32_t key, int32_t count,
                                         std::vector<WaypointInfo*>& freeSlots, const std::vector<int32_t>& types) {
  return PlaceItems(name, name, key, count, freeSlots, types);
}

bool HOMMinigameCollection::PlaceItemsOfTypeNamed(const std::string& name, int32_t key, int32_t count,
                                                  std::vector<WaypointInfo*>& freeSlots, int32_t type) {
  return PlaceItemsOfType(name, name, key, count, freeSlots, type);
}

// With notDoneOnly set, a found piece that still names its item is passed over, so a click on it
// does not count as a pick.
CollectionPiece* HOMMinigameCollection::FindPiece(const HOMItem* item, bool notDoneOnly) const {
  if (!item) return nullptr;
  for (CollectionPiece* piece : pieces)
    if (piece->item == item && !(notDoneOnly && piece->done)) return piece;
  return nullptr;
}

// Accepts null and pieces whose item is gone, so callers can pass selected and hovered without
// checking them.
void HOMMinigameCollection::SetPieceGlow(CollectionPiece* piece, bool on, bool selectedStyle) {
  if (!piece || !piece->item) return;
  piece->item->SetGlow(on, selectedStyle, false, std::string());
}

// Null means that no found slot is free; OnPairFound then has the piece leave the board instead of
// moving it.
WaypointInfo* HOMMinigameCollection::FindFreeFoundSlot() {
  for (WaypointInfo* slot : foundSlots)
    if (!layout || !layout->GetItemAt(slot)) return slot;
  return nullptr;
}

// On touch input, a pointer other than 0 counts as an ordinary click, so a second finger can pick
// pieces too.
int32_t HOMMinigameCollection::OnItemAltClick(int32_t pointer, HOMGameItem* click) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->IsTouchInput() && pointer != 0) return OnItemClick(click);
  return kNotHandled;
}

// The checks run in a fixed order: locks, a running end effect, a busy item, the rules, and then
// the pick itself. A click during the end effect only finishes the effect and picks nothing.
int32_t HOMMinigameCollection::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLock)) return kNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  // No effect was running at the check above, so this catches one that began during the calls in
  // between.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kNotHandled;
  }
  if (selected && selected->item == item) {
    if (disableToggle || !AllowsSelection()) return kNotHandled;
    SetPieceGlow(selected, false, true);
    // Remembered so that UpdateHover does not light the piece again at once while the pointer is
    // still on it.
    lastDeselected = selected;
    SetPieceGlow(hovered, false, false);
    selected = nullptr;
    hovered = nullptr;
    UpdateUI();
    return kHandled;
  }
  CollectionPiece* piece = FindPiece(item, true);
  if (!piece) return kNotHandled;
  SetPieceGlow(selected, false, true);
  SetPieceGlow(hovered, false, false);
  if (!selected) {
    // A null partner asks whether this piece wins alone, as an odd item can. This comes before
    // selecting, so such a piece is never merely selected.
    if (IsMatch(piece, nullptr)) {
      SignalCorrect(item, true);
      ++foundCount;
      OnPairFound(piece, nullptr);
      // With three finds required, the first gives 1 >= 3, so roundOver is set and Tick builds
      // another round. At the third it stays off if CanFinish agrees, and the board is left for
      // CheckFinished.
      if (EndsRoundOnFind()) roundOver = !(foundCount >= requiredCount && CanFinish());
      if (!IsLastRound()) OnRoundWon(false, true);
    } else if (AllowsSelection() && CanSelect(piece)) {
      selected = piece;
      SetPieceGlow(piece, true, true);
      if (hovered == piece) hovered = nullptr;
    } else if (shuffleIncorrect) {
      // With ShuffleIncorrect a wrong pick ends the round without raising foundCount; Tick then
      // builds a new board.
      OnItemWrong(item);
      roundOver = true;
      OnRoundWon(false, false);
    }
    UpdateUI();
    return kHandled;
  }
  CollectionPiece* first = selected;
  if (IsMatch(first, piece)) {
    SignalCorrect(item, true);
    ++foundCount;
    OnPairFound(first, piece);
    if (EndsRoundOnFind()) {
      const bool finished = foundCount >= requiredCount && CanFinish();
      OnRoundWon(finished, true);
      roundOver = !finished;
    }
  } else if (!shuffleIncorrect) {
    OnMismatch(first, piece);
    // The selection passes to the hovered piece, not to the variable piece. With nothing hovered,
    // no piece stays selected and the glow call does nothing.
    selected = hovered;
    SetPieceGlow(selected, true, true);
    hovered = nullptr;
    UpdateUI();
    return kHandled;
  } else {
    OnItemWrong(item);
    roundOver = true;
    OnRoundWon(false, false);
  }
  selected = nullptr;
  hovered = nullptr;
  UpdateUI();
  return kHandled;
}

// Marks the pieces as done and settles who holds their items from here on. The first piece is the
// one that can move on to a found slot; the second goes at most as far as the meeting point.
// Either may be null, as when an odd item is found alone.
void HOMMinigameCollection::OnPairFound(CollectionPiece* first, CollectionPiece* second) {
  const bool move = MovesFoundPieces();
  const bool remove = RemovesFoundPieces();
  // Tells whether a removed item can be given up at once. If so, the piece's item pointer is
  // cleared; if not, the item goes to Depart and is deleted once the animation is idle.
  const bool animate = itemAnim ? itemAnim->KeepsItemPositions() : remove;
  WaypointInfo* target = move ? FindFreeFoundSlot() : nullptr;
  if (layout) {
    HOMItem* mover = nullptr;
    if (first && first->item) {
      HOMItem* item = first->item;
      item->SetActive(false);
      first->done = true;
      if (move) {
        // The item is taken off the item linked to its slot, so that it can move on its own.
        if (HOMItem* holderItem = layout->FindLinkedItem(first->slot)) holderItem->RemoveChild(item);
        mover = item;
      }
      if (itemAnim && !move && animate) itemAnim->ForgetItem(item, 0);
      if (remove) {
        layout->RemoveLayeredItem(first->slot, !move && animate);
        if (!move && animate) first->item = nullptr;
        // Out of the room but kept for an animation that may still carry
        // it (the mover's own fate is settled below).
        if (!move && !animate) Depart(item);
      }
    }
    if (second && second->item) {
      HOMItem* item = second->item;
      item->SetActive(false);
      second->done = true;
      if (move)
        if (HOMItem* holderItem = layout->FindLinkedItem(second->slot)) holderItem->RemoveChild(item);
      if (itemAnim && animate) itemAnim->ForgetItem(item, 0);
      if (remove) {
        layout->RemoveLayeredItem(second->slot, animate);
        if (animate) second->item = nullptr;
        // An animation that carries pieces may still draw the partner on
        // its way: nothing else holds it once it is out of the room.
        if (!animate) Depart(item);
      }
    }
    if (mover && move) {
      if (useFoundIcon) {
        HOMSysOpt* policy = HOMSysOpt::Instance();
        // Without the options object the name is built here: image "cup" becomes "icon_cup_sm".
        // The item animation may make the change itself; otherwise the image is set directly.
        const std::string image = policy ? policy->GetSmallIconName(mover->Image) : "icon_" + mover->Image + "_sm";
        if (!itemAnim || !itemAnim->ChangeImage(mover, image, 0, nullptr)) mover->SetImage(image);
      }
      bool flying = false;
      bool animated = false;
      if (enableAnimation) {
        const math::Vec2 to = second && second->slot ? Placement(second->slot, mover) : mover->Position;
        // The item animation is asked first, and a flight is made only if it declines, so the two
        // do not both move the piece.
        animated = itemAnim && itemAnim->MoveItem(mover, to.x, to.y, second ? second->item : nullptr, target);
        if (!animated) {
          HOMCollectionSwapAnim* anim = HOMCollectionSwapAnim::CreatorHook()(
              this, mover, target, first ? first->slot : nullptr, second ? second->slot : nullptr);
          if (anim) {
            // With a found slot the layout takes the item below; without one the flight is its
            // last holder and deletes it. The piece stops naming the item in both cases. Ownership
            // and effects are set before Start, which already plays the first effects.
            anim->ownsItem = target == nullptr;
            if (first) first->item = nullptr;
            anim->effects = enableFX;
            anim->Start();
            swapAnims.push_back(anim);
            flying = true;
          }
        }
      }
      // A piece the animation did not take on is placed or removed here; an
      // animation that keeps pieces moving must let it go first, or it
      // would move it off its found slot or go on with a deleted item.
      if (itemAnim && !animated) itemAnim->ForgetItem(mover, 0);
      if (target) {
        layout->PlaceItemOnWaypoint(mover, target, !flying && !itemAnim);
      } else if (!flying && remove) {
        // Without a found slot the piece leaves the room (and nothing holds
        // it). An animation that took the move still draws it on its way,
        // so it is deleted only once the animation is done with it.
        layout->RemoveItemFromRoom(mover, !animated);
        if (animated) Depart(mover);
        if (first && first->item == mover) first->item = nullptr;
      }
    }
  }
  // A found piece must not stay hovered, since it can no longer be picked.
  if (hovered && (hovered == first || hovered == second)) hovered = nullptr;
}

bool HOMMinigameCollection::IsBusy() {
  if (!swapAnims.empty()) return true;
  return HOMMinigameBase::IsBusy();
}

bool HOMMinigameCollection::IsLastRound() { return foundCount >= requiredCount; }

// Of the pieces under the pointer, the one with the smallest DrawIndex wins. The selected piece
// counts as none, so its own glow is left alone.
void HOMMinigameCollection::UpdateHover() {
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  CollectionPiece* best = nullptr;
  for (CollectionPiece* piece : pieces) {
    if (!piece->item || piece->done || IsItemBusy(piece->item, 0)) continue;
    if (piece->item->DrawIndex >= kHoverDepthLimit) continue;
    if (!piece->item->HitTest(pointer)) continue;
    if (!best || piece->item->DrawIndex < best->item->DrawIndex) best = piece;
  }
  if (best == selected) best = nullptr;
  if (best != hovered) {
    if (hovered && hovered != selected) SetPieceGlow(hovered, false, false);
    hovered = best;
    // A piece just deselected becomes hovered but stays dark. Once the pointer leaves it,
    // lastDeselected is cleared below, and the next visit lights it as usual.
    if (hovered && hovered != lastDeselected) SetPieceGlow(hovered, true, false);
  }
  if (lastDeselected && lastDeselected != hovered) lastDeselected = nullptr;
}

// An item is listed once at most, because ReleaseDeparting deletes each entry and a double one
// would be deleted twice.
void HOMMinigameCollection::Depart(HOMItem* item) {
  if (item && std::find(departing.begin(), departing.end(), item) == departing.end()) departing.push_back(item);
}

// Waits while the item animation is busy, since it may still draw these items. With force, used
// when the game stops or is destroyed, they go at once, and the animation is told to forget each
// one before it is deleted.
void HOMMinigameCollection::ReleaseDeparting(bool force) {
  if (departing.empty()) return;
  if (!force && itemAnim && itemAnim->IsBusy()) return;
  for (HOMItem* item : departing) {
    if (itemAnim) itemAnim->ForgetItem(item, 0);
    // A found piece may still name its item until now; it must not go on
    // naming a deleted one.
    for (CollectionPiece* piece : pieces)
      if (piece->item == item) piece->item = nullptr;
    if (hovered && hovered->item == nullptr) hovered = nullptr;
    if (item->Room) item->Room->GetItems().Remove(item, false);
    delete item;
  }
  departing.clear();
}

void HOMMinigameCollection::Tick(float dt) {
  ReleaseDeparting(false);
  // Goes from the back so that erasing a finished flight does not shift those still to be visited.
  // Finish has to put the item in place before the flight is deleted.
  for (size_t i = swapAnims.size(); i-- > 0;) {
    HOMCollectionSwapAnim* anim = swapAnims[i];
    anim->Tick(dt);
    if (anim->flightTimer.IsExpired()) {
      anim->Finish();
      delete anim;
      swapAnims.erase(swapAnims.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!IsEndEffectRunning(false)) {
    // Hovering goes on while the round is open or something still moves. After that the new board
    // waits until no unfound piece has actions queued, so a piece is not replaced in the middle of
    // them.
    if (!roundOver || IsBusy()) {
      UpdateHover();
    } else {
      bool queued = false;
      for (CollectionPiece* piece : pieces)
        if (piece->item && !piece->done && !piece->item->ActionQueue.empty()) queued = true;
      if (!queued) {
        SetPieceGlow(selected, false, true);
        SetPieceGlow(hovered, false, false);
        // Cleared before the build, so that no pointer to a piece of the old round is carried into
        // the new one.
        selected = nullptr;
        hovered = nullptr;
        roundOver = false;
        BuildRound(true);
        UpdateUI();
      }
    }
  }
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameCollection::OnRoundWon(bool last, bool sound) {
  if (!itemAnim) return;
  // Hides just the pieces that are left over; found ones have already been dealt with by
  // OnPairFound.
  for (CollectionPiece* piece : pieces)
    if (piece->item && !piece->done && piece->item->IsVisible()) itemAnim->HideItem(piece->item, 0);
  HOMMinigameBase::OnRoundWon(last, sound);
}

// Meant to be asked again and again. Once the last pair is found and Win has taken effect, it
// returns false while a flight is under way, then starts the end effect, and returns true when
// that is done or if none runs.
bool HOMMinigameCollection::CheckFinished() {
  if (IsEndEffectRunning(false)) return IsEndEffectDone();
  if (!info) return true;
  if (!over) {
    if (foundCount >= requiredCount && IsBoardSolved()) Win();
    if (!over) return false;
  }
  if (!IsBusy() && CanFinish()) {
    StartEndEffect(!AlwaysCreatesEndEffect());
    // If the game is over without the required finds, the end effect is cut short.
    if (!IsLastRound() && IsEndEffectRunning(false)) FinishEndEffect(true);
    return !IsEndEffectRunning(false);
  }
  return false;
}

// Does not win by itself: it raises the count, and the next CheckFinished calls Win if
// IsBoardSolved agrees. During the end effect it just finishes the effect.
void HOMMinigameCollection::Solve() {
  if (IsEndEffectRunning(false)) FinishEndEffect(true);
  else foundCount = requiredCount;
}

void HOMMinigameCollection::UpdateUI() {
  if (!ui) return;
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  std::vector<HOMItem*> items;
  for (CollectionPiece* piece : pieces)
    if (piece->item) items.push_back(piece->item);
  // A later round may place more pieces than the records were made for.
  if (displayRecords && displayRecords->size() < items.size()) displayRecords->resize(items.size());
  int32_t count = 0;
  BuildItemLabels(items, count, nullptr, nullptr, nullptr);
  if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
}

// Flying items are hidden from ordinary drawing, so this pass is what shows them.
void HOMMinigameCollection::RenderMain(const math::Vec2& origin, float value) {
  // The flights first; the base draws the item animation's pass.
  for (HOMCollectionSwapAnim* anim : swapAnims) anim->Render(origin, value);
  HOMMinigameBase::RenderMain(origin, value);
}

// Adds its bits to flags without clearing those already set. An item that no piece names gives
// false and leaves flags as it was, which includes a found piece whose item pointer has been
// cleared.
bool HOMMinigameCollection::GetItemState(HOMItem* item, int32_t& flags) {
  if (!item) return false;
  for (CollectionPiece* piece : pieces) {
    if (piece->item != item) continue;
    flags |= kPieceShown;
    if (piece->done) flags |= kPieceDone;
    if (piece == selected) flags |= kPieceSelected;
    return true;
  }
  return false;
}

}  // namespace hom
