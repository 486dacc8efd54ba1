/*
 * Runs a puzzle in which clicking an infector item gives its value to a connected region of
 * equal-valued nodes. OnItemClick hands the infector to TriggerInfector, which queues the region
 * around its target waypoints, sorts it by distance into rings and sets the pace. Tick then
 * infects ring after ring through TickSpread and, once the queue is empty, checks for a win and
 * after that for a dead end. The pointer "spreading" marks a spread in progress: it blocks clicks,
 * and EndSpread has to clear it together with the queue. Infectors outlive a round, while their
 * waypoints and active state are set anew by SetupRound.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/links/hom_minigame_nodepath.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item_text.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kClickLockInfect = 6;
// Stands for "not measured": OrderSpread keeps an entry's walk depth when no start node gives it a
// smaller distance.
constexpr int32_t kNoDistanceInfect = 999999;

// The minigame whose no-moves message is open: the popup's close callback
// carries no context of its own.
HOMMinigameNodeInfect* gNoMovesOwnerInfect = nullptr;

// The global is cleared before the call, so an owner that opens the message again from
// OnNoMovesClosed keeps its new registration.
void CloseNoMovesInfect() {
  HOMMinigameNodeInfect* owner = gNoMovesOwnerInfect;
  gNoMovesOwnerInfect = nullptr;
  if (owner) owner->OnNoMovesClosed();
}

}  // namespace

// The infectors are owned here and deleted; their items are only pointed at. Clearing the global
// means that a message closed later calls nothing.
HOMMinigameNodeInfect::~HOMMinigameNodeInfect() {
  if (gNoMovesOwnerInfect == this) gNoMovesOwnerInfect = nullptr;
  for (INFECTOR* infector : infectors) {
    // Only an item still in the room gets its cursor back.
    if (infector->usedCursorShown && infector->item && room && room->GetItems().Contains(infector->item))
      infector->item->ResetCursorName();
    delete infector;
  }
  infectors.clear();
  spreadQueue.clear();
}

// The switches are numbers that count as on only above 0, so the default of -1 is off. An
// InfectTime of zero, below zero or under 0.00001 becomes 1.
void HOMMinigameNodeInfect::ReadOptions() {
  HOMMinigameNodepathBase::ReadOptions();
  usedCursor = GetParamString("UsedCursor", std::string());
  visibleLinks = GetParamFloat("VisibleLinks", -1.0f) > 0.0f;
  infectTime = GetParamFloat("InfectTime", 1.0f);
  if (infectTime < 0.00001f) infectTime = 1.0f;
  // Without the parameter this is -1, and the board is then won by any one value shared by all
  // nodes.
  correctValue = static_cast<int32_t>(GetParamFloat("CorrectInfection", -1.0f));
  immediateIndicator = GetParamFloat("ImmediateIndicator", -1.0f) > 0.0f;
  variableInfectTime = GetParamFloat("VariableInfectTime", -1.0f) > 0.0f;
  usePathSpread = GetParamFloat("UsePathSpread", -1.0f) > 0.0f;
  unitCount = GetParamFloat("UnitCount", -1.0f) > 0.0f;
}

// Only the first indicator set collected from the room is used; with none, the level display is
// skipped.
void HOMMinigameNodeInfect::SetInfo(const MinigameInfo* record) {
  HOMMinigameNodepathBase::SetInfo(record);
  if (!room) return;
  std::vector<HOMItem*> sets;
  room->CollectItemsByType("indicatorset", &sets, false);
  indicator = sets.empty() ? nullptr : dynamic_cast<HOMItemIndicatorSet*>(sets.front());
}

// Returns true for every entry named "infector", even one that is logged as bad and dropped; false
// means the entry is not an infector. The name is what stands before the first '[', the parameters
// what stands between it and the last ']'. Without a '[' the whole text is the name.
bool HOMMinigameNodeInfect::ConsumesItemListEntry(const ItemListEntry* entry) {
  if (!entry) return false;
  const std::string& data = entry->customData;
  const size_t open = data.find('['), close = data.rfind(']');
  const std::string name = util::Trim(data.substr(0, open));
  if (!util::EqualsNoCase(name, "infector")) return false;
  const std::string text =
      open != std::string::npos && close != std::string::npos && close > open ? data.substr(open + 1, close - open - 1)
                                                                             : std::string();
  if (util::Trim(text).empty()) {
    LOG(MSG_BADDATA) << "Infector item '" << entry->item << "' does not contain any valid parameters!!";
    return true;
  }
  const num::ParamSet params(text);
  auto* infector = new INFECTOR();
  infector->entry = entry;
  infector->item = room ? room->GetItems().FindByName(entry->item) : nullptr;
  // A value of -1 means none was given and gets the entry rejected below, while a maxuse below 1
  // means unlimited use.
  infector->value = params.GetInt("value", -1);
  infector->maxUses = params.GetInt("maxuse", -1);
  infector->nonInitial = params.HasFlag("noninit");
  infector->indicator = params.GetString("indicator");
  const std::string uidText = params.GetString("uid");
  // Text in "uid" is split at a comma, semicolon or bar into waypoint tags, one target for each;
  // the waypoints are looked up in SetupRound, once the round's layout is there.
  if (!uidText.empty()) {
    std::vector<std::string> parts;
    util::Tokenize(parts, uidText, ",;|", true);
    for (const std::string& tag : parts)
      if (!tag.empty()) infector->targets.push_back({nullptr, tag, -1});
  } else {
    infector->targets.push_back({nullptr, std::string(), params.GetInt("uid", -1)});
  }
  const std::string textName = params.GetString("text");
  if (!textName.empty()) {
    HOMItem* text = room ? room->GetItems().FindByName(textName) : nullptr;
    if (!text) LOG(MSG_BADDATA) << "Could not find item '" << textName << "' in room!!";
    else if (!util::EqualsNoCase(text->GetTypeName(), "text"))
      LOG(MSG_BADDATA) << "Item '" << textName << "' is not a valid text layer!!";
    else infector->textItem = text;
  }
  if (!infector->item) LOG(MSG_BADDATA) << "Could not find item '" << entry->item << "' in room!!";
  if (infector->value < 0) LOG(MSG_BADDATA) << "Undefined infector value for item '" << entry->item << "' !!";
  // The list takes only infectors with an item and a value of 0 or more. SetupRound uses the item
  // without a null check, and IsStuck relies on no infector having the value -1.
  if (infector->item && infector->value >= 0) infectors.push_back(infector);
  else delete infector;
  return true;
}

// The order matters: OnNodeAdded draws start values from valuePool, so the pool is filled before
// the base class sets the round up, and the targets are looked up afterwards in the layout.
void HOMMinigameNodeInfect::SetupRound(int32_t index) {
  valuePool.clear();
  for (INFECTOR* infector : infectors) {
    infector->active = !UsesRoundRanges() || IsRoundInRange(infector->entry->roundMin, infector->entry->roundMax);
    infector->uses = 0;
    // These point into the layout of the round before and must not be kept.
    for (INFECT_TARGET& target : infector->targets) target.waypoint = nullptr;
    if (auto* text = dynamic_cast<HOMItemText*>(infector->textItem)) text->SetTextW(u"");
    if (infector->active) {
      if (!infector->item->IsVisible()) {
        infector->item->Visible = true;
        infector->item->UpdateVisibility(true);
      }
      // Each value enters the pool once, so two infectors of one value don't make it likelier as a
      // start value. A "noninit" value is left out, though its infector can still be clicked.
      if (!infector->nonInitial &&
          std::find(valuePool.begin(), valuePool.end(), infector->value) == valuePool.end())
        valuePool.push_back(infector->value);
      UpdateInfectorDisplay(infector);
    } else if (infector->item->IsVisible()) {
      infector->item->Visible = false;
      infector->item->UpdateVisibility(true);
    }
  }
  if (valuePool.empty())
    LOG(MSG_BADDATA) << "No valid infector values found for this round (" << (index + 1) << ") !!";
  HOMMinigameNodepathBase::SetupRound(index);
  if (!layout) return;
  for (INFECTOR* infector : infectors) {
    if (!infector->active) continue;
    for (INFECT_TARGET& target : infector->targets) {
      if (!target.tag.empty()) {
        target.waypoint = layout->FindWaypointByTag(target.tag, true);
        if (!target.waypoint)
          LOG(MSG_BADDATA) << "Could not find waypoint tag '" << target.tag << "' for infection trigger '"
                           << infector->entry->item << "' !!";
      } else {
        // The sign is tested before the cast, since -1 would turn into a huge unsigned ID.
        target.waypoint = target.uid >= 0 ? layout->FindWaypoint(static_cast<uint32_t>(target.uid)) : nullptr;
        if (!target.waypoint)
          LOG(MSG_BADDATA) << "Could not find waypoint UID " << target.uid << " for infection trigger '"
                           << infector->entry->item << "' !!";
      }
    }
  }
}

// The start value is the entry's own "value" or else a random one from the pool. With neither, the
// node is logged and gets no value or image here.
void HOMMinigameNodeInfect::OnNodeAdded(PATH_NODE* base) {
  auto* node = static_cast<INFECT_NODE*>(base);
  if (!node || !node->entry) return;
  node->image = node->params ? node->params->GetString("image", node->entry->item) : node->entry->item;
  if (node->image.empty()) node->image = node->entry->item;
  int32_t value = node->params ? node->params->GetInt("value", -1) : -1;
  // The remainder picks the slot: with a pool of 0, 2, 3 and a random number of 7, 7 % 3 is 1 and
  // the value is 2.
  if (value < 0 && !valuePool.empty())
    value = valuePool[static_cast<size_t>(num::CRandom::Next() % static_cast<int32_t>(valuePool.size()))];
  if (value < 0) {
    LOG(MSG_BADDATA) << "Could not setup starting Value for itemlist entry '" << node->entry->item << "' !!";
    return;
  }
  // Kept so that Reset brings back the same board instead of drawing new values.
  node->startValue = value;
  SetNodeValue(node, value, true);
}

// The picture's name is the node's image name with the value appended, so "cell" with value 2
// shows "cell2". An unchanged value is ignored unless forced, as it is at setup and in Reset,
// where the picture must be set regardless.
void HOMMinigameNodeInfect::SetNodeValue(INFECT_NODE* node, int32_t value, bool force) {
  if (!node || !node->item || (!force && value == node->value)) return;
  const std::string name = node->image + std::to_string(value);
  node->value = value;
  // A forced change skips the animation; otherwise the picture is set directly only when the
  // animation doesn't take the change.
  if (force || !itemAnim || !itemAnim->ChangeImage(node->item, name, 0, nullptr)) node->item->SetImage(name);
  // Draws the links from this node to the neighbours that now share its value, so node->value has
  // to be set before. FindSegment keeps a pair from being joined twice.
  if (visibleLinks && spreading && node->waypoint) {
    std::vector<WaypointInfo*> neighbours;
    GetNeighbours(node->waypoint, neighbours, true);
    for (WaypointInfo* w : neighbours) {
      PATH_NODE* other = FindNodeByWaypoint(w);
      if (other && FindSegment(node, other) < 0) AddSegment(node, other);
    }
  }
}

// The cast is unchecked: this game's node list must hold nothing but INFECT_NODE objects.
HOMMinigameNodeInfect::INFECT_NODE* HOMMinigameNodeInfect::InfectNodeAt(const WaypointInfo* waypoint) const {
  return static_cast<INFECT_NODE*>(FindNodeByWaypoint(waypoint));
}

// Appends to "out" without clearing it. Filtered, a neighbour counts only if both waypoints hold
// nodes of equal value, which is what bounds a region in CollectSpread.
void HOMMinigameNodeInfect::GetNeighbours(WaypointInfo* waypoint, std::vector<WaypointInfo*>& out, bool filtered) {
  if (!layout || !waypoint) return;
  std::vector<HOMLayout::Link*> links;
  layout->GetLinks(waypoint, links);
  const INFECT_NODE* node = filtered ? InfectNodeAt(waypoint) : nullptr;
  for (HOMLayout::Link* link : links) {
    WaypointInfo* other = link->from == waypoint ? link->to : link->from;
    if (!other) continue;
    if (filtered) {
      const INFECT_NODE* next = InfectNodeAt(other);
      if (!node || !next || node->value != next->value) continue;
    }
    out.push_back(other);
  }
}

int32_t HOMMinigameNodeInfect::OnItemClick(HOMGameItem* click) {
  // A click during a spread is swallowed, so a second infector can't replace "spreading" while the
  // queue still belongs to the first.
  if (betweenRounds || solved || spreading) return kBlocked;
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLockInfect)) return kNotHandled;
  // A click while the end effect runs only finishes that effect and does nothing else.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  INFECTOR* infector = nullptr;
  for (INFECTOR* candidate : infectors)
    if (item && candidate->item == item) {
      infector = candidate;
      break;
    }
  if (!infector) return kNotHandled;
  // An infector of another round swallows the click instead of passing it on.
  if (!infector->active) return kBlocked;
  TriggerInfector(infector);
  UpdateUI();
  return kHandled;
}

// A spent infector does nothing. Otherwise the queue is built, sorted, cut and timed here, but no
// node changes until TickSpread runs.
void HOMMinigameNodeInfect::TriggerInfector(INFECTOR* infector) {
  if (!infector || infector->targets.empty()) return;
  if (infector->maxUses >= 1 && infector->uses >= infector->maxUses) return;
  spreading = infector;
  std::vector<INFECT_NODE*> starts;
  for (const INFECT_TARGET& target : infector->targets) {
    INFECT_NODE* node = target.waypoint ? InfectNodeAt(target.waypoint) : nullptr;
    // Skips a target that already has the infector's value, and one that an earlier target's
    // region has taken in; the latter is then not a start of its own.
    if (!node || node->value == infector->value || IndexInSpread(node) >= 0) continue;
    starts.push_back(node);
    CollectSpread(node, 0);
  }
  // Nothing to infect: the click costs no use, and EndSpread lets clicks through again.
  if (spreadQueue.empty()) {
    EndSpread();
    return;
  }
  OrderSpread(starts);
  // With UnitCount a use is one node. With a maxUses of 10, 7 used and a region of 5, only 3
  // entries stay. The cut comes after sorting, so those are the nearest.
  if (unitCount && infector->maxUses > 0) {
    const auto allowed = static_cast<size_t>(std::max(0, infector->maxUses - infector->uses));
    if (spreadQueue.size() > allowed) spreadQueue.resize(allowed);
  }
  // With VariableInfectTime each ring takes the full infectTime, so larger regions take longer.
  // Otherwise the rings share it, at 0.1 each at most: for a time of 1, 20 rings get 0.05 each,
  // while 4 rings would get 0.25 and are held to 0.1.
  if (variableInfectTime) {
    stepInterval = infectTime;
  } else {
    const int32_t rings = spreadQueue.empty() ? 1 : spreadQueue.back().distance + 1;
    stepInterval = std::min(infectTime / static_cast<float>(rings), 0.1f);
  }
  stepTimer = 0.0f;
  // Without UnitCount a click costs one use whatever the region's size; with it, TickSpread
  // charges the nodes.
  if (!unitCount) {
    ++infector->uses;
    UpdateInfectorDisplay(infector);
  }
}

int32_t HOMMinigameNodeInfect::IndexInSpread(const INFECT_NODE* node) const {
  for (size_t i = 0; i < spreadQueue.size(); ++i)
    if (spreadQueue[i].node == node) return static_cast<int32_t>(i);
  return -1;
}

// Walks depth first through neighbours of equal value. The distance is the depth of the walk,
// which can exceed the shortest way; OrderSpread replaces it where it can. The node is queued
// before its neighbours are visited, or two linked nodes would call each other forever. No value
// may change during the walk, as the values define the region.
void HOMMinigameNodeInfect::CollectSpread(INFECT_NODE* node, int32_t distance) {
  if (!node) return;
  spreadQueue.push_back({node, distance});
  if (!node->waypoint) return;
  std::vector<WaypointInfo*> neighbours;
  GetNeighbours(node->waypoint, neighbours, true);
  // Each node joins the queue once, so the walk ends with the region.
  for (WaypointInfo* w : neighbours) {
    INFECT_NODE* next = InfectNodeAt(w);
    if (next && IndexInSpread(next) < 0) CollectSpread(next, distance + 1);
  }
}

// Gives each entry its distance to the nearest start node and sorts by it. The start nodes keep
// the 0 they were queued with; entry 0 is the first of them, so the loop begins at 1.
void HOMMinigameNodeInfect::OrderSpread(const std::vector<INFECT_NODE*>& starts) {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  for (size_t i = 1; i < spreadQueue.size(); ++i) {
    SPREAD_ENTRY& entry = spreadQueue[i];
    if (!entry.node->item || std::find(starts.begin(), starts.end(), entry.node) != starts.end()) continue;
    int32_t best = kNoDistanceInfect;
    for (INFECT_NODE* s : starts) {
      if (!s->waypoint || !entry.node->waypoint) continue;
      int32_t d = kNoDistanceInfect;
      if (usePathSpread && graph) {
        std::vector<WaypointInfo*> route;
        // A route includes both its ends, so 4 waypoints make a distance of 3.
        if (graph->FindPath(s->waypoint, entry.node->waypoint, route)) d = static_cast<int32_t>(route.size()) - 1;
      } else {
        const math::Vec2 a = s->waypoint->GetPosition(), b = entry.node->waypoint->GetPosition();
        const float dx = b.x - a.x, dy = (b.y - a.y) * screen.heightOverWidth;
        // Scaling and rounding up turn the straight distance into whole steps: 0.03 gives 1.5 and
        // so 2, 0.05 gives 2.5 and so 3. Nodes with equal steps are infected together.
        d = static_cast<int32_t>(std::ceil(50.0f * std::sqrt(dx * dx + dy * dy)));
      }
      best = std::min(best, d);
    }
    if (best != kNoDistanceInfect) entry.distance = best;
  }
  std::stable_sort(spreadQueue.begin(), spreadQueue.end(),
                   [](const SPREAD_ENTRY& a, const SPREAD_ENTRY& b) { return a.distance < b.distance; });
  // Straight distances leave gaps between the rings, which would add empty steps to the ring count
  // taken from the last entry; path distances are left as they are.
  if (!usePathSpread) RankSpreadDistances();
}

// Replaces distances by consecutive ranks: 0, 2, 2, 5 becomes 0, 1, 1, 2. The queue must be
// sorted.
void HOMMinigameNodeInfect::RankSpreadDistances() {
  if (spreadQueue.empty()) return;
  int32_t rank = 0, previous = spreadQueue.front().distance;
  spreadQueue.front().distance = 0;
  for (size_t i = 1; i < spreadQueue.size(); ++i) {
    if (spreadQueue[i].distance > previous) ++rank;
    // The old distance has to be saved before the rank overwrites it, as the next entry is
    // compared with it.
    previous = spreadQueue[i].distance;
    spreadQueue[i].distance = rank;
  }
}

// Returns true once the queue is empty. A long tick can cover several rings: with an interval of
// 0.1 and 0.25 on the timer, two rings go and 0.05 is carried over.
bool HOMMinigameNodeInfect::TickSpread(float dt) {
  stepTimer += dt;
  int32_t infected = 0;
  // An interval of 0 would never take time off the timer: one ring a tick.
  while (!(stepInterval > stepTimer) && !spreadQueue.empty()) {
    stepTimer -= stepInterval;
    const int32_t ring = spreadQueue.front().distance;
    // The whole ring changes in one tick; the entries of a ring are adjacent because the queue is
    // sorted.
    while (!spreadQueue.empty() && spreadQueue.front().distance == ring) {
      INFECT_NODE* node = spreadQueue.front().node;
      spreadQueue.erase(spreadQueue.begin());
      if (spreading) SetNodeValue(node, spreading->value, false);
      ++node->timesInfected;
      ++infected;
    }
    if (stepInterval <= 0.0f) break;
  }
  // UnitCount charges the nodes as they are infected, so the display counts down along with the
  // spread.
  if (unitCount && spreading && infected > 0) {
    spreading->uses += infected;
    UpdateInfectorDisplay(spreading);
  }
  return spreadQueue.empty();
}

void HOMMinigameNodeInfect::EndSpread() {
  spreading = nullptr;
  spreadQueue.clear();
}

void HOMMinigameNodeInfect::Tick(float dt) {
  HOMMinigameNodepathBase::Tick(dt);
  if (!spreading || !TickSpread(dt)) return;
  EndSpread();
  // The win is tested first, since the winning click may also have used up the last infector,
  // which IsStuck would report as a dead end.
  if (IsPathComplete()) OnPathComplete();
  else if (IsStuck()) ShowNoMovesMessage();
}

// With no CorrectInfection set, no node is marked correct.
bool HOMMinigameNodeInfect::GetItemState(HOMItem* item, int32_t& flags) {
  const auto* node = static_cast<const INFECT_NODE*>(FindNodeByItem(item));
  if (!node) return false;
  flags = kItemClickable;
  if (correctValue >= 0 && node->value == correctValue) flags |= kItemCorrect;
  return true;
}

// Without a correct value, nodes of 3, 3, 3 win and 3, 3, 1 don't. A board with no nodes counts as
// complete.
bool HOMMinigameNodeInfect::IsPathComplete() {
  if (nodes.empty()) return true;
  const int32_t first = static_cast<INFECT_NODE*>(nodes.front())->value;
  for (PATH_NODE* base : nodes) {
    const int32_t value = static_cast<INFECT_NODE*>(base)->value;
    if (correctValue >= 0 ? value != correctValue : value != first) return false;
  }
  return true;
}

// The board is stuck when no active infector is left that has uses and could still change
// something.
bool HOMMinigameNodeInfect::IsStuck() {
  bool counted = false;
  for (INFECTOR* infector : infectors) {
    if (!infector->active) continue;
    const bool limited = infector->maxUses >= 1;
    const bool spent = limited && infector->uses >= infector->maxUses;
    // Once the infector of the required value is spent the round counts as stuck, whatever the
    // others have left.
    if (correctValue == infector->value && spent) return true;
    bool useless = false;
    for (const INFECT_TARGET& target : infector->targets) {
      const INFECT_NODE* node = target.waypoint ? InfectNodeAt(target.waypoint) : nullptr;
      // One target that already has the infector's value is enough to leave this infector out of
      // the count.
      if (node && node->value == infector->value) {
        useless = true;
        break;
      }
    }
    if (useless) continue;
    if (!spent) counted = true;
  }
  return !counted;
}

void HOMMinigameNodeInfect::ShowNoMovesMessage() {
  // Registered before the message opens, because the callback finds its minigame only through this
  // pointer.
  gNoMovesOwnerInfect = this;
  HOMOverlayHooks::Get().ShowMessage("nodeinfect_no_moves_header", "nodeinfect_no_moves_txt", "OK_TXT",
                                     &CloseNoMovesInfect);
}

// Gives -1 and a full fraction for unlimited use. With 4 uses and 1 spent it gives 3 and 0.75.
void HOMMinigameNodeInfect::GetInfectorUses(const INFECTOR* infector, int32_t& remaining, float& fraction) const {
  if (!infector || infector->maxUses < 1) {
    remaining = -1;
    fraction = 1.0f;
    return;
  }
  remaining = infector->maxUses - infector->uses;
  fraction = static_cast<float>(remaining) / static_cast<float>(infector->maxUses);
}

// Brings text, level and cursor in line with the uses. Unlimited use shows an empty text. The
// usedCursorShown flag tells the destructor which items need their cursor put back.
void HOMMinigameNodeInfect::UpdateInfectorDisplay(INFECTOR* infector) {
  if (!infector) return;
  int32_t remaining = -1;
  float fraction = 1.0f;
  GetInfectorUses(infector, remaining, fraction);
  if (auto* text = dynamic_cast<HOMItemText*>(infector->textItem))
    text->SetTextW(remaining < 0 ? std::u16string() : util::ToWide(std::to_string(remaining)));
  if (indicator && !infector->indicator.empty()) indicator->SetLevel(infector->indicator, fraction, immediateIndicator);
  if (!usedCursor.empty() && infector->item) {
    if (infector->maxUses >= 1 && infector->uses >= infector->maxUses) {
      infector->item->SetCursorName(usedCursor);
      infector->usedCursorShown = true;
    } else {
      infector->item->ResetCursorName();
      infector->usedCursorShown = false;
    }
  }
}

void HOMMinigameNodeInfect::Reset(bool flag) {
  // The spread has to end first: with "spreading" still set, SetNodeValue would draw new links
  // while the start values are put back.
  EndSpread();
  for (PATH_NODE* base : nodes) {
    auto* node = static_cast<INFECT_NODE*>(base);
    SetNodeValue(node, node->startValue, true);
    node->timesInfected = 0;
  }
  for (INFECTOR* infector : infectors) {
    infector->uses = 0;
    UpdateInfectorDisplay(infector);
  }
  ClearAllPaths();
  HOMMinigameNodepathBase::Reset(flag);
}

// The queue holds pointers to the nodes, so it is emptied before the base class clears them. The
// infectors stay, inactive and without waypoints until the next SetupRound.
void HOMMinigameNodeInfect::ClearNodes() {
  EndSpread();
  HOMMinigameNodepathBase::ClearNodes();
  for (INFECTOR* infector : infectors) {
    for (INFECT_TARGET& target : infector->targets) target.waypoint = nullptr;
    infector->active = false;
  }
}

bool HOMMinigameNodeInfect::GetStatusFlags(int32_t& bits) {
  const bool answer = HOMMinigameNodepathBase::GetStatusFlags(bits);
  if (IsStuck()) bits |= kStatusStuck;
  return answer;
}

}  // namespace hom
