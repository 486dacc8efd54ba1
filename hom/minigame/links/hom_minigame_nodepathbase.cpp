/*
 * Runs the part that the linking games share: it turns item list entries into templates, puts one
 * node on each matching waypoint, keeps the links between nodes as path segments and draws them.
 * SetInfo prepares layout, paths and templates, Start sets up the first round, and OnItemClick
 * then adds or takes back nodes. A completed path either marks the game solved, which
 * CheckFinished picks up, or sets betweenRounds, after which Tick swaps in the next round. Segment
 * functions work on the path chosen by currentPath, and glow changes are gathered in refreshGlows
 * for the next Tick.
 */
#include "hom/minigame/links/hom_minigame_nodepathbase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "vfx/vfx_textured_line.h"

namespace hom {

namespace {

constexpr int32_t kClickLockBase = 6;
constexpr const char* kAssertBase = "--- PROGRAMMER ASSERT!!! ---";
constexpr const char* kFallbackImageBase = "framework/blue.png";

// Every number of a list of numbers and ranges ("1-3;5").
std::vector<int32_t> ExpandNodeRanges(const std::string& text) {
  std::vector<util::Range> ranges;
  util::ParseRanges(ranges, text);
  std::vector<int32_t> out;
  // The 64-bit counter can step past the largest 32-bit number without wrapping. The cap keeps a
  // huge range from filling memory; numbers after the first 100000 are dropped.
  for (const util::Range& r : ranges)
    for (int64_t n = r.low; n <= r.high && out.size() < 100000; ++n) out.push_back(static_cast<int32_t>(n));
  return out;
}

}  // namespace

// ============================================================ render helper

void HOMNodePathRenderHelper::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  // The room's item list can still hold the helper after the game has stopped. Stop sets Deleted
  // and clears the pointer, so nothing is drawn through a game that may be gone.
  if (Deleted || !minigame) return;
  minigame->RenderPaths(offset, zoom);
}

// ============================================================ graph

float HOMNodepathGraph::EstimateCost(platform::path::State from, platform::path::State to) {
  (void)from;
  (void)to;
  // The same estimate for every state leaves the search order to the cost so far. As each link
  // costs 1, the route found is one with the fewest links.
  return 1.0f;
}

void HOMNodepathGraph::ListAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& adjacent) {
  if (!minigame || !state) return;
  std::vector<WaypointInfo*> neighbours;
  minigame->GetNeighbours(static_cast<WaypointInfo*>(state), neighbours, true);
  for (WaypointInfo* neighbour : neighbours) adjacent.push_back({neighbour, 1.0f});
}

// Appends the route to out, both ends included, without clearing what is there: from A over B to C
// it adds A, B, C. On failure out is untouched, and a start equal to the end counts as failure.
bool HOMNodepathGraph::FindPath(WaypointInfo* start, WaypointInfo* end, std::vector<WaypointInfo*>& out) {
  if (!start || !end || start == end || !minigame) return false;
  const HOMLayout* layout = minigame->GetLayout();
  const size_t states = layout ? layout->GetWaypointRecords().size() : 0;
  std::unique_ptr<platform::path::PathSolver> solver = platform::path::CreateAStarSolver(*this, states);
  std::vector<platform::path::State> path;
  float cost = 0.0f;
  if (solver->Solve(start, end, path, cost) != platform::path::SolveResult::kSolved) return false;
  if (path.size() < 2 || path.front() != start || path.back() != end) return false;
  for (platform::path::State state : path) out.push_back(static_cast<WaypointInfo*>(state));
  return true;
}

// ============================================================ records

bool HOMMinigameNodepathBase::NODE_TEMPLATE::MatchesWaypoint(const WaypointInfo* waypoint) const {
  if (!waypoint) return false;
  // A UID hit is enough whatever the type. Otherwise the type list decides, and a template with
  // neither list fits every waypoint. With UID 5 and stored type 1, it fits waypoint 5 of any type
  // and all waypoints of type 1.
  if (std::find(uids.begin(), uids.end(), static_cast<int32_t>(waypoint->UID)) != uids.end()) return true;
  if (types.empty()) return uids.empty();
  return std::find(types.begin(), types.end(), waypoint->Type) != types.end();
}

// A path owns its line, while its segments merely point at nodes that the game owns.
HOMMinigameNodepathBase::NODE_PATH::~NODE_PATH() { delete line; }

// ============================================================ life

HOMMinigameNodepathBase::HOMMinigameNodepathBase(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilyNodePath;
  // The registry is shared and keeps a pointer to this object, so the destructor has to
  // unsubscribe or a later removal would call into freed memory.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &HOMMinigameNodepathBase::OnItemRemoved);
}

HOMMinigameNodepathBase::~HOMMinigameNodepathBase() {
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  // Taken out of the room before it is deleted, so the room keeps no dangling pointer. After Stop
  // the pointer is already null and the helper stays with the room.
  if (renderHelper) {
    if (room) room->GetItems().Remove(renderHelper, false);
    delete renderHelper;
    renderHelper = nullptr;
  }
  for (PATH_NODE* node : nodes) delete node;
  nodes.clear();
  for (NODE_TEMPLATE* t : templates) delete t;
  templates.clear();
  for (NODE_PATH* path : paths) delete path;
  paths.clear();
  delete graph;
  graph = nullptr;
}

void HOMMinigameNodepathBase::OnItemRemoved(HOMItem* item, void* self, intptr_t) {
  auto* game = static_cast<HOMMinigameNodepathBase*>(self);
  if (!item || !game || item->Room != game->room) return;
  // This just marks the glows as due. The work waits for a later Tick and does not run inside the
  // removal event.
  if (util::EqualsNoCase(item->GetTypeName(), "effect") && game->TracksNodeGlow()) game->refreshGlows = true;
}

// ============================================================ set-up

void HOMMinigameNodepathBase::ReadOptions() {
  const float size = GetParamFloat("PathSize", -1.0f);
  // Zero and negative sizes count as not given and select the default. The flag also makes
  // RenderPath impose this width on a textured line at each draw.
  explicitWidth = size > 0.0f;
  pathWidth = explicitWidth ? size : GetDefaultPathSize();
  // Without the option the layer is the marker value kDerivedLayer, which CreateRenderHelper
  // replaces with one worked out from the waypoints.
  pathLayer = static_cast<int32_t>(GetParamFloat("PathLayer", static_cast<float>(kDerivedLayer)));
  pathOnTop = GetParamFloat("PathOnTop", -1.0f) > 0.0f;
  pathCount = 1;
  // At least one path is kept even for a count of zero or less, since clicks need a current path.
  if (ReadsPathCount()) pathCount = std::max(1, static_cast<int32_t>(GetParamFloat("PathCount", 1.0f)));
}

void HOMMinigameNodepathBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  // The item list and the layout have to be in place before CreateVisuals, which makes no render
  // helper without them.
  LookUpItemList();
  if (!record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateRules();
  CreateEndEffect(false);
  CreateVisuals();
  if (!itemList) return;
  // With a restored state the method ends here and does not call BuildTemplates, which would
  // append to the template list, not replace it.
  if (LoadState(record)) {
    fresh = false;
    return;
  }
  BuildTemplates();
}

void HOMMinigameNodepathBase::BuildTemplates() {
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (ConsumesItemListEntry(entry)) continue;
    auto* made = new NODE_TEMPLATE();
    made->entry = entry;
    if (!entry->customData.empty()) {
      made->params = std::make_unique<num::ParamSet>(entry->customData);
      const std::string typeText = made->params->GetString("type");
      if (!typeText.empty()) {
        // The data counts types from 1 and waypoints store them from 0, so "1-3;5" becomes 0, 1,
        // 2, 4. UIDs further down are taken unshifted.
        for (int32_t n : ExpandNodeRanges(typeText)) made->types.push_back(n - 1);
      } else {
        // Tried when no text was found. Zero stands for no type here, as the data's types begin at
        // 1.
        const int32_t n = made->params->GetInt("type", 0);
        if (n > 0) made->types.push_back(n - 1);
      }
      const std::string uidText = made->params->GetString("uid");
      if (!uidText.empty()) {
        made->uids = ExpandNodeRanges(uidText);
      } else {
        // UID 0 is a valid number, hence the default of -1 and the test that lets zero through.
        const int32_t n = made->params->GetInt("uid", -1);
        if (n >= 0) made->uids.push_back(n);
      }
    }
    // Accepted templates belong to the list until the destructor runs. Nodes borrow their params
    // from them, so a template must outlive the nodes made from it.
    if (AcceptsTemplate(made)) templates.push_back(made);
    else delete made;
  }
  if (templates.empty()) LOG(MSG_BADDATA) << "Warning: No itemlist data loaded into minigame " << GetName() << " !!";
}

void HOMMinigameNodepathBase::CreatePaths() {
  for (int32_t i = 0; i < pathCount; ++i) paths.push_back(new NODE_PATH());
  currentPath = 0;
}

void HOMMinigameNodepathBase::CreateVisuals() {
  // The paths come first because the lines and sprites of the next two steps are stored in them.
  CreatePaths();
  if (UsesTexturedLines()) CreatePathLines();
  if (itemList) CreateRenderHelper();
}

void HOMMinigameNodepathBase::CreatePathLines() {
  const std::string image = info ? info->customData : std::string();
  for (size_t i = 0; i < paths.size(); ++i) {
    NODE_PATH* path = paths[i];
    // Dropping the earlier line first lets this run again without a leak, and a path whose image
    // fails is left with a null line.
    delete path->line;
    path->line = nullptr;
    if (image.empty()) continue;
    // Several paths have numbered images: "rope" with three paths gives rope1, rope2 and rope3. A
    // single path uses the plain name.
    const std::string name = pathCount > 1 ? image + std::to_string(i + 1) : image;
    auto* line = new vfx::VFXTexturedLine();
    if (!line->Setup(name, vfx::VFXTexturedLine::kStretchedPieces,
                     pathWidth * util::ScreenMetrics::Instance().inverseWidth)) {
      LOG(MSG_BADDATA) << "Failed to initialize textured line with image '" << name << "' !!";
      delete line;
      continue;
    }
    path->line = line;
  }
}

void HOMMinigameNodepathBase::CreateRenderHelper() {
  if (!DrawsPaths() || !room || !layout || !info || paths.empty()) return;
  int32_t layer = pathLayer;
  if (layer == kDerivedLayer) {
    const std::vector<WaypointInfo*>& waypoints = layout->GetWaypointRecords();
    if (waypoints.empty()) {
      layer = 0;
    } else {
      // The derived layer lies just outside the range of the waypoints: for layers 3 to 7 it is 2
      // with pathOnTop and 8 without. The empty case is split off above because front() needs an
      // element.
      int32_t low = waypoints.front()->Layer, high = low;
      for (const WaypointInfo* w : waypoints) {
        low = std::min(low, w->Layer);
        high = std::max(high, w->Layer);
      }
      layer = pathOnTop ? low - 1 : high + 1;
    }
  }
  if (!UsesTexturedLines()) {
    for (size_t i = 0; i < paths.size(); ++i) {
      const std::string name = pathCount > 2 ? info->customData + std::to_string(i + 1) : info->customData;
      paths[i]->sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      // A missing image is replaced by the fallback so that the path can still be seen. The
      // warning is logged for the first path alone, not once per path.
      if (!paths[i]->sprite.GetShownImage()) {
        paths[i]->sprite.Load(kFallbackImageBase, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
        if (i == 0) LOG(MSG_BADDATA) << "Unable to load path image for minigame " << GetName() << " !!";
      }
    }
  }
  auto* helper = new HOMNodePathRenderHelper(room, this);
  // SetInfo makes a new helper each time and the helper points at this game, so it is kept out of
  // saved states.
  helper->SavesState = false;
  helper->RestoresState = false;
  math::Vec2 min, max;
  GetArea(min, max);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // The area is given in fractions of the screen and the item wants pixels: a left edge of 0.25 on
  // a width of 1024 becomes 256.
  helper->Init(helper->GetTypeName(), std::string(), static_cast<int32_t>(min.x * w), static_cast<int32_t>(min.y * h),
               static_cast<int32_t>((max.x - min.x) * w), static_cast<int32_t>((max.y - min.y) * h), layer,
               std::string());
  renderHelper = helper;
  room->GetItems().Add(helper);
  room->SortItemsByLayer(false);
}

// ============================================================ rounds

void HOMMinigameNodepathBase::Start() {
  CreateEndEffect(false);
  // The nodes of the first round are made before the base class starts the game.
  SetupRound(0);
  HOMMinigameBase::Start();
}

void HOMMinigameNodepathBase::Stop() {
  HOMMinigameBase::Stop();
  if (renderHelper) {
    // The helper is not deleted here, as the room's list still holds it. Marking it and cutting
    // the pointers both ways means that neither object reaches the other afterwards, in whatever
    // order they go.
    renderHelper->SetDeleted(true);
    renderHelper->minigame = nullptr;
    renderHelper = nullptr;
  }
}

// Adds nodes without removing old ones, so ClearNodes has to run first when a round follows
// another, as Tick does. Without a layout it returns early and creates neither nodes nor a graph.
void HOMMinigameNodepathBase::SetupRound(int32_t index) {
  betweenRounds = false;
  refreshGlows = TracksNodeGlow();
  layout = GetRoundLayout(index);
  if (!layout) return;
  std::vector<WaypointInfo*> waypoints;
  layout->GetWaypoints(waypoints, -1, nullptr);
  if (waypoints.empty()) {
    LOG(MSG_BADDATA) << "No waypoints found in layout file " << (info ? info->layout : std::string()) << " !!";
  } else {
    for (WaypointInfo* waypoint : waypoints) AddNodeAtWaypoint(waypoint);
    if (nodes.empty()) LOG(MSG_BADDATA) << "No items were added to minigame " << GetName() << " !!";
  }
  delete graph;
  graph = UsesGraph() ? new HOMNodepathGraph(this) : nullptr;
  UpdateUI();
}

void HOMMinigameNodepathBase::AddNodeAtWaypoint(WaypointInfo* waypoint) {
  if (!waypoint || !layout) return;
  std::vector<NODE_TEMPLATE*> candidates;
  for (NODE_TEMPLATE* t : templates)
    if (t->MatchesWaypoint(waypoint) && (!UsesRoundRanges() || IsRoundInRange(t->entry->roundMin, t->entry->roundMax)))
      candidates.push_back(t);
  // A waypoint that no template fits stays without a node; the rest of the round is still set up.
  if (candidates.empty()) {
    LOG(MSG_BADDATA) << "No valid itemlist data found, unable to setup waypoint UID " << waypoint->UID << ", type "
                     << (waypoint->Type + 1) << " !!";
    return;
  }
  // When several templates fit, a random one fills the waypoint, so the same layout can turn out
  // differently each time.
  NODE_TEMPLATE* chosen =
      candidates[static_cast<size_t>(num::CRandom::Next() % static_cast<int32_t>(candidates.size()))];
  HOMItem* item = MakeNodeItem(chosen->entry->item, waypoint);
  if (!item) return;
  // Made through a virtual call so that a derived game can supply a larger record with its own
  // fields.
  PATH_NODE* node = NewNode();
  node->item = item;
  node->entry = chosen->entry;
  node->waypoint = waypoint;
  node->params = chosen->params.get();
  // Items are created anew by the round set-up, so they are not saved or restored one by one.
  item->SavesState = false;
  item->RestoresState = false;
  if (!StartsNodesInactive()) item->SetActive(true);
  else item->SetActive(false);
  // The UID keeps apart items made from the same entry: "gem" at waypoint 12 is named gem_12.
  item->Name = chosen->entry->item + "_" + std::to_string(waypoint->UID);
  if (itemAnim) itemAnim->ShowItem(item, 0);
  nodes.push_back(node);
  // Comes last, so that an override finds the node complete and already in the list.
  OnNodeAdded(node);
}

HOMItem* HOMMinigameNodepathBase::MakeNodeItem(const std::string& name, WaypointInfo* waypoint) {
  return layout ? layout->AddLayeredItem(name, name, waypoint) : nullptr;
}

void HOMMinigameNodepathBase::ClearNodes() {
  for (PATH_NODE* node : nodes) {
    // The order matters: the hook sees the node while it is whole, the animation forgets the item
    // before the layout removes it, and the node record goes last.
    OnNodeRemoved(node);
    if (node->item && node->waypoint) {
      if (itemAnim) itemAnim->ForgetItem(node->item, 0);
      if (layout) layout->RemoveLayeredItem(node->waypoint, true);
    }
    delete node;
  }
  // The segments point at the nodes just deleted, so they must be emptied as well. The paths
  // themselves stay for the next round.
  for (NODE_PATH* path : paths) path->segments.clear();
  nodes.clear();
  if (layout) layout->RemoveAllLayeredItems();
}

void HOMMinigameNodepathBase::OnPathComplete() {
  const int32_t rounds = UsesRoundRanges() && info ? info->rounds : 1;
  // Rounds count from 0: with three rounds, completing 0 or 1 leads on to the next one and
  // completing 2 solves the game. A forced finish skips the remaining rounds.
  if (round >= rounds - 1 || forced) {
    solved = true;
    return;
  }
  if (itemAnim)
    for (PATH_NODE* node : nodes)
      if (node->item) itemAnim->HideItem(node->item, 1);
  // Blocks further clicks on nodes and tells Tick to change rounds once the hiding started above
  // has ended.
  betweenRounds = true;
  OnRoundWon(false, true);
}

void HOMMinigameNodepathBase::Tick(float dt) {
  if (betweenRounds) {
    bool busy = IsBusy();
    // The old nodes must stay alive until their hide animations are over, so one busy item is
    // enough to wait for another Tick.
    if (!busy && itemAnim)
      for (PATH_NODE* node : nodes)
        if (node->item && itemAnim->IsItemBusy(node->item, 0)) {
          busy = true;
          break;
        }
    if (!busy) {
      betweenRounds = false;
      // Clearing has to come before SetupRound, which may switch to another layout; the old items
      // are removed from the layout that holds them.
      ClearNodes();
      ++round;
      SetupRound(round);
    }
  } else if (refreshGlows) {
    RefreshNodeGlows();
  }
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameNodepathBase::RefreshNodeGlows() {
  for (PATH_NODE* node : nodes) {
    if (!node->item) continue;
    const bool onPath = IsNodeOnAnyPath(node);
    // Only nodes whose glow disagrees with their place on a path are touched, so a glow that is
    // already right is not started again.
    if (node->item->Glowing && !onPath) node->item->SetGlow(false, false, false, std::string());
    else if (!node->item->Glowing && onPath) node->item->SetGlow(true, false, false, std::string());
  }
  // Cleared after the loop, so a request raised while the glows are being switched is dropped too
  // and does not cause a refresh on every Tick.
  refreshGlows = false;
}

// ============================================================ finishing

bool HOMMinigameNodepathBase::CheckFinished() {
  // Once started, the end effect decides, also after it is done: a done
  // effect would otherwise be started again on every poll.
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!solved) return false;
  if (!over) Win();
  // The win is reported at once, but the end effect waits until running animations are done; later
  // polls come back here until then.
  if (IsBusy()) return false;
  StartEndEffect(false);
  if (itemAnim)
    for (PATH_NODE* node : nodes)
      if (node->item && node->item->IsVisible()) itemAnim->HideItem(node->item, 1);
  if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  return false;
}

void HOMMinigameNodepathBase::UpdateUI() {
  if (ui) ui->Refresh();
}

// ============================================================ clicks

int32_t HOMMinigameNodepathBase::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLockBase)) return kNotHandled;
  // A click during the end effect skips to its end and does nothing else.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    // The rules can veto a click first and then use it up themselves. Nodes see what is left.
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  // Nodes still exist while they are being hidden, so clicks have to be stopped here or they would
  // add links to a finished path.
  if (betweenRounds || solved) return kBlocked;
  PATH_NODE* node = FindNodeByItem(item);
  if (!node) return kNotHandled;
  // A refused removal still counts as handled and is not reported as a wrong click.
  if (AllowsUndo() && IsNodeOnPath(node)) {
    if (CanRemoveNode(node)) RemoveNodeSegments(node);
  } else {
    const bool accepted = CanAddNode(node);
    // Told of refused clicks too, and called before the completeness test because overrides add
    // their segment in it.
    OnNodeClicked(node, accepted);
    if (accepted && IsPathComplete()) OnPathComplete();
  }
  UpdateUI();
  return kHandled;
}

void HOMMinigameNodepathBase::OnNodeClicked(PATH_NODE* node, bool accepted) {
  if (!node) {
    LOG(MSG_FATAL) << kAssertBase;
    return;
  }
  if (accepted) SignalCorrect(node->item, true);
  else OnItemWrong(node->item);
}

// Looks at the current path alone; IsNodeOnAnyPath covers the others.
bool HOMMinigameNodepathBase::IsNodeOnPath(PATH_NODE* node) { return FindSegment(node, nullptr) >= 0; }

// ============================================================ segments

int32_t HOMMinigameNodepathBase::AddSegment(PATH_NODE* from, PATH_NODE* to) {
  NODE_PATH* path = GetCurrentPath();
  if (!from || !to || from == to || !path) return -1;
  // A link has no direction here: once B-A exists, adding A-B is refused with -1. Otherwise the
  // index of the new segment is returned.
  if (FindSegment(from, to) >= 0) return -1;
  path->segments.push_back({from, to});
  refreshGlows = TracksNodeGlow();
  return static_cast<int32_t>(path->segments.size()) - 1;
}

void HOMMinigameNodepathBase::RemoveNodeSegments(PATH_NODE* node) {
  NODE_PATH* path = GetCurrentPath();
  if (!path || !node) return;
  // Walking from the back keeps the indexes still to be visited valid after an erase. On A-B, B-C,
  // C-D, removing B drops the first two and leaves C-D.
  for (size_t i = path->segments.size(); i-- > 0;) {
    const PATH_SEGMENT s = path->segments[i];
    if (s.from != node && s.to != node) continue;
    if (itemAnim && s.from->item && s.to->item) itemAnim->UnlinkItems(s.from->item, s.to->item);
    path->segments.erase(path->segments.begin() + static_cast<std::ptrdiff_t>(i));
    refreshGlows = TracksNodeGlow();
  }
  if (itemAnim && node->item) itemAnim->FinishItem(node->item, 0, nullptr);
}

void HOMMinigameNodepathBase::ClearAllPaths() {
  for (NODE_PATH* path : paths) {
    if (itemAnim)
      for (size_t i = path->segments.size(); i-- > 0;) {
        // The animation needs both items of a link to undo it, so this comes before the segments
        // are cleared.
        const PATH_SEGMENT& s = path->segments[i];
        if (s.from && s.to && s.from->item && s.to->item) itemAnim->UnlinkItems(s.from->item, s.to->item);
      }
    path->segments.clear();
    refreshGlows = TracksNodeGlow();
  }
  if (itemAnim)
    for (PATH_NODE* node : nodes)
      if (node->item) itemAnim->FinishItem(node->item, 0, nullptr);
}

void HOMMinigameNodepathBase::ReleaseCurrentPath() {
  NODE_PATH* path = GetCurrentPath();
  if (!path) return;
  std::vector<PATH_NODE*> ends;
  for (size_t i = path->segments.size(); i-- > 0;) {
    const PATH_SEGMENT& s = path->segments[i];
    for (PATH_NODE* end : {s.from, s.to})
      if (end && std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
    if (itemAnim && s.from && s.to && s.from->item && s.to->item) itemAnim->UnlinkItems(s.from->item, s.to->item);
  }
  for (PATH_NODE* end : ends)
    if (!IsNodeOnAnyPath(end) && itemAnim && end->item) itemAnim->FinishItem(end->item, 0, nullptr);
}

// ============================================================ look-ups

HOMMinigameNodepathBase::PATH_NODE* HOMMinigameNodepathBase::FindNodeByWaypoint(const WaypointInfo* waypoint) const {
  if (!waypoint) return nullptr;
  for (PATH_NODE* node : nodes)
    if (node->waypoint == waypoint) return node;
  return nullptr;
}

HOMMinigameNodepathBase::PATH_NODE* HOMMinigameNodepathBase::FindNodeByItem(const HOMItem* item) const {
  if (!item) return nullptr;
  for (PATH_NODE* node : nodes)
    if (node->item == item) return node;
  return nullptr;
}

HOMMinigameNodepathBase::NODE_PATH* HOMMinigameNodepathBase::GetCurrentPath() const {
  // Callers have to expect null, as before the paths are created.
  if (currentPath < 0 || currentPath >= static_cast<int32_t>(paths.size())) return nullptr;
  return paths[static_cast<size_t>(currentPath)];
}

int32_t HOMMinigameNodepathBase::FindSegment(const PATH_NODE* a, const PATH_NODE* b) const {
  const NODE_PATH* path = GetCurrentPath();
  if (!path || !a) return -1;
  for (size_t i = 0; i < path->segments.size(); ++i) {
    const PATH_SEGMENT& s = path->segments[i];
    // Both ends are compared without regard to direction. With b null, the first segment touching
    // a is the answer, which is how a single node is looked up.
    if (s.from != a && s.to != a) continue;
    if (b && s.from != b && s.to != b) continue;
    return static_cast<int32_t>(i);
  }
  return -1;
}

bool HOMMinigameNodepathBase::IsNodeOnAnyPath(const PATH_NODE* node) {
  // FindSegment searches just the current path, so the index is moved through all paths for the
  // search and must be put back before returning.
  const int32_t kept = currentPath;
  bool found = false;
  for (int32_t i = 0; i < static_cast<int32_t>(paths.size()) && !found; ++i) {
    currentPath = i;
    found = FindSegment(node, nullptr) >= 0;
  }
  currentPath = kept;
  return found;
}

int32_t HOMMinigameNodepathBase::HintNode(PATH_NODE* node) {
  // The result is 0 when there is no item to point at and 2 otherwise, even without a room to show
  // the hint.
  if (!node || !node->item) return 0;
  lastHint = node->item;
  if (room) room->HintItem(node->item, 0);
  return 2;
}

// ============================================================ drawing

void HOMMinigameNodepathBase::RenderPaths(const math::Vec2& offset, float scale) {
  for (NODE_PATH* path : paths) RenderPath(path, offset, scale);
}

void HOMMinigameNodepathBase::RenderPath(NODE_PATH* path, const math::Vec2& offset, float scale) {
  if (!path || (!path->line && !path->sprite.GetShownImage()) || path->segments.empty()) return;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float width = pathWidth / static_cast<float>(screen.width);
  // The paths take their opacity from the helper item, so fading that item fades them along with
  // it.
  const float alpha = renderHelper ? std::clamp(renderHelper->Alpha, 0.0f, 1.0f) : 1.0f;
  // Opacity goes into the top byte over white, which leaves the image's colours unchanged: 0.5
  // gives 127, so 0x7FFFFFFF.
  const uint32_t colour = static_cast<uint32_t>(alpha * 255.0f) << 24 | 0x00FFFFFFu;
  if (path->line) {
    if (explicitWidth) path->line->width = width;
    for (const PATH_SEGMENT& s : path->segments) {
      if (!s.from || !s.to || !s.from->waypoint) {
        LOG(MSG_FATAL) << kAssertBase;
        continue;
      }
      if (!s.to->waypoint) continue;
      // One line object serves the whole path; it is moved to each segment in turn and drawn
      // there.
      path->line->SetEnds(s.from->waypoint->GetPosition(), s.to->waypoint->GetPosition());
      path->line->colour = colour;
      path->line->Render(offset, scale);
    }
    return;
  }
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* vertices = Graphics::GetScratchVertices();
  // A path longer than the scratch array is drawn in batches.
  constexpr int32_t kBatch = Graphics::kScratchVertexCount - 6;
  int32_t count = 0;
  auto flush = [&]() {
    // An empty batch is skipped, so the closing call does no harm when the last quad has just been
    // flushed.
    if (count == 0) return;
    if (Image* image = path->sprite.GetShownImage()) image->Bind(0);
    g->DrawArray(vertices, count, Graphics::kTriangleList);
    g->SetTexture(0, nullptr);
    count = 0;
  };
  for (const PATH_SEGMENT& s : path->segments) {
    if (!s.from || !s.to || !s.from->waypoint) {
      LOG(MSG_FATAL) << kAssertBase;
      continue;
    }
    if (!s.to->waypoint) continue;
    // Positions are moved by the view offset first and then zoomed, so the view's corner stays at
    // zero at any scale.
    const math::Vec2 a = (s.from->waypoint->GetPosition() - offset) * scale;
    const math::Vec2 b = (s.to->waypoint->GetPosition() - offset) * scale;
    count += BuildLineQuad(a, b, width, colour, vertices + count);
    // Flushing at this mark leaves more than six free vertices before every quad, enough for its
    // two triangles.
    if (count >= kBatch) flush();
  }
  // Draws the last batch, which usually has not reached the limit; without it a short path would
  // not appear.
  flush();
}

}  // namespace hom
