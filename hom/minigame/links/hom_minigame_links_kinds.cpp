/*
 * Runs link puzzles over several rounds and gives the rules of three kinds: untangling crossed
 * lines, rebuilding a pattern, and tracing each link once. A shared layer compares a zero-based
 * round counter with the number of rounds. When a kind's IsRoundSolved holds, AdvanceRound raises
 * the counter and starts a fade-out, and Tick later loads the next layout and fades it in. Dragged
 * boards are tested in ClampNode, traced ones after a click. Nodes and targets point into the
 * current layout's waypoints, so the board is cleared before a new layout is loaded.
 */
#include "hom/minigame/links/hom_minigame_links_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "base/log.h"
#include "core/path_util.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/effect_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kTraceInputLock = 6;
constexpr int32_t kTraceNotHandled = 0;
constexpr int32_t kTraceHandled = 1;
constexpr int32_t kTraceBlocked = 3;

// An option that is on when its value, truncated toward zero, is 0 or more.
bool OnFromZero(float value) { return static_cast<int32_t>(value) >= 0; }

// A remainder of 32767 gives exactly 1.0, so the far end of a range can be reached as well as the
// near one.
float UnitRandom() { return static_cast<float>(num::CRandom::Next() % 32768) / 32767.0f; }

}  // namespace

// ============================================================ multi-round

HOMMinigameLinksMultiRound::HOMMinigameLinksMultiRound(HOMRoom* owner) : HOMMinigameLinksBase(owner) {}

void HOMMinigameLinksMultiRound::ReadOptions() {
  HOMMinigameLinksBase::ReadOptions();
  fadeNodes = GetParamFloat("FadeNodes", -1.0f) > 0.0f;
  // Known before the saved round is applied, which checks it against them.
  rounds = info ? std::max(1, info->rounds) : 1;
}

void HOMMinigameLinksMultiRound::SetInfo(const MinigameInfo* record) {
  HOMMinigameLinksBase::SetInfo(record);
  rounds = record ? std::max(1, record->rounds) : 1;
  fade.Start(kFadeSeconds);
  fadingOut = false;
}

// The bounds count rounds from 1 while round counts from 0: with round 1, a range of 2 to 3
// matches because 2 <= 2 <= 3. A first of 0 or less, or a last below first, means no limit.
bool HOMMinigameLinksMultiRound::IsRoundInRange(int32_t first, int32_t last) {
  if (first <= 0 || last < first) return true;
  return first <= round + 1 && round + 1 <= last;
}

// The pending flag covers the gap between the end of the fade-out and the loading of the new
// board. Once round reaches rounds the fade no longer counts, so the last fade-out does not make
// the game busy.
bool HOMMinigameLinksMultiRound::IsBusy() {
  return nextRoundPending || HOMMinigameLinksBase::IsBusy() || (round < rounds && FadeRunning());
}

void HOMMinigameLinksMultiRound::Setup(bool restored) {
  HOMMinigameLinksBase::Setup(restored);
  ShowRoundItems(round);
  // The first board shows at once, while a later one starts transparent and relies on a running
  // fade to bring it up in Tick.
  if (round == 0) {
    fade.Stop();
    SetLinkAlpha(1.0f, fadeNodes);
  } else {
    SetLinkAlpha(0.0f, fadeNodes);
  }
}

void HOMMinigameLinksMultiRound::ClampNode(LINK_NODE* node) {
  HOMMinigameLinksBase::ClampNode(node);
  // The bound on round keeps a finished game from advancing again when a node is placed
  // afterwards.
  if (round < rounds && IsRoundSolved()) AdvanceRound();
}

void HOMMinigameLinksMultiRound::AdvanceRound() {
  // The counter is raised before the test, so with 3 rounds solving round 2 gives 3 and nothing is
  // pending, while solving round 1 gives 2 and a load is pending.
  ++round;
  nextRoundPending = round < rounds;
  // Nodes need their own hide animation only when the fade leaves them out; with fadeNodes on,
  // SetLinkAlpha takes them along.
  if (nextRoundPending && itemAnim && !fadeNodes)
    for (LINK_NODE* node : nodes)
      if (node->item && node->item->IsVisible()) itemAnim->HideItem(node->item, 1);
  fade.Start(kFadeSeconds);
  fadingOut = true;
  if (nextRoundPending) {
    if (info && !info->winRoundFX.empty()) StartRoundEffect();
    OnRoundWon(false, true);
  }
}

void HOMMinigameLinksMultiRound::Tick(float dt) {
  HOMMinigameLinksBase::Tick(dt);
  if (FadeRunning()) {
    fade.Tick(dt);
    if (fade.IsExpired()) {
      // Expiry sets the exact end alpha, since the last progress step need not have landed on 0 or
      // 1.
      if (linksItem) SetLinkAlpha(fadingOut ? 0.0f : 1.0f, fadeNodes);
      fadingOut = false;
      if (round >= rounds && linksItem) {
        linksItem->Visible = false;
        linksItem->UpdateVisibility(true);
      }
    } else if (linksItem) {
      const float p = fade.GetProgress();
      SetLinkAlpha(fadingOut ? 1.0f - p : p, fadeNodes);
    }
  }
  // Loading waits for the fade and for each node's queued actions and animations, because
  // ClearBoard takes those nodes away. The flag stays set on an early return, so the test is
  // repeated on the next tick.
  if (nextRoundPending && !FadeRunning()) {
    if (itemAnim) {
      if (itemAnim->IsBusy()) return;
      for (LINK_NODE* node : nodes)
        if (node->item && (!node->item->ActionQueue.empty() || itemAnim->IsItemBusy(node->item, 0))) return;
    }
    LoadNextRound();
  }
}

void HOMMinigameLinksMultiRound::LoadNextRound() {
  nextRoundPending = false;
  ClearBoard();
  // The suffix counts from 1: with round at 1, a layout called "board" loads "board_2".
  if (info) LoadLayout(info->layout + "_" + std::to_string(round + 1));
  Setup(false);
  // Setup has left this later round at alpha 0, so the fade-in must start after it.
  fade.Start(kFadeSeconds);
  fadingOut = false;
  if (holder) holder->ShowRoundItems(round, false);
}

// ================================================================ untangle

HOMMinigameUntangle::~HOMMinigameUntangle() { DeleteSolution(); }

void HOMMinigameUntangle::ReadOptions() {
  HOMMinigameLinksMultiRound::ReadOptions();
  disableHint = OnFromZero(GetParamFloat("DisableHint", -1.0f));
  useLayoutHint = OnFromZero(GetParamFloat("UseLayoutHint", -1.0f));
}

void HOMMinigameUntangle::DeleteSolution() {
  if (!solution) return;
  solution->Clear();
  delete solution;
  solution = nullptr;
}

// The solution layout is loaded on first need and kept for further hints in the same round. A
// failed load leaves solution null, so the next request tries again.
bool HOMMinigameUntangle::LoadSolution() {
  if (solution) return true;
  if (!room || !layout) return false;
  const std::string path = "layouts/" + util::GetFileTitle(layout->GetPath()) + "_solution.lua";
  auto* made = new HOMLayout(room, false);
  if (!made->Load(path)) {
    delete made;
    LOG(MSG_BADDATA) << "Failed to load layout " << path << " for minigame hint!!!";
    return false;
  }
  solution = made;
  return true;
}

// Entries share their index with nodes, and a node without an item keeps a zero entry so the two
// stay in step.
void HOMMinigameUntangle::TakeStartPositions() {
  startPositions.assign(nodes.size(), math::Vec2(0.0f, 0.0f));
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->item) startPositions[i] = nodes[i]->item->GetWorldPosition(true);
}

// Each pair of links is tested once, so 4 links take 6 tests. During a hint or solve motion the
// answer is false, so lines that happen to be clear on the way do not win the round, and a board
// with fewer than two links does not count as solved.
bool HOMMinigameUntangle::IsRoundSolved() {
  if (MotionRunning() || links.size() < 2) return false;
  for (size_t i = 0; i < links.size(); ++i)
    for (size_t j = i + 1; j < links.size(); ++j)
      if (LinksIntersect(links[i], links[j], nullptr)) return false;
  return true;
}

bool HOMMinigameUntangle::IsBoardSolved() {
  // A forced win waits for the solve motion to end; when Solve started none, it holds at once.
  if (forced && !MotionRunning()) return true;
  return HOMMinigameLinksMultiRound::IsBoardSolved();
}

bool HOMMinigameUntangle::CanForceWin() {
  if (MotionRunning()) return false;
  return HOMMinigameLinksMultiRound::CanForceWin();
}

bool HOMMinigameUntangle::CanReset() { return !MotionRunning() && IsResetEnabled() && !IsEndEffectRunning(false); }

void HOMMinigameUntangle::Reset(bool flag) {
  for (LINK_NODE* node : nodes)
    if (node->item && node->home)
      node->item->SetPosition(AlignToWaypoint(node->home->Alignment, node->home->GetPosition(), node->item->Size),
                              true);
  UpdateLinks(nullptr);
  HOMMinigameBase::Reset(flag);
}

void HOMMinigameUntangle::OnRoundWon(bool last, bool sound) {
  HOMMinigameLinksMultiRound::OnRoundWon(last, sound);
  // The solution's file name comes from the current layout's, so the cached one does not fit the
  // next round.
  if (!last) DeleteSolution();
}

void HOMMinigameUntangle::Solve() {
  if (MotionRunning() || !useLayoutHint) return;
  if (!LoadSolution()) return;
  TakeStartPositions();
  motion.Start(kSolveSeconds);
}

// Without a layout hint, it points out one end node of the first crossing pair found. With one, it
// starts a motion that shows the solved positions and takes the nodes back. The result is 1 when a
// hint was given and 0 otherwise.
int32_t HOMMinigameUntangle::GiveHint(int32_t kind) {
  (void)kind;
  if (disableHint || IsBusy()) return 0;
  if (!useLayoutHint) {
    for (size_t i = 0; i < links.size(); ++i)
      for (size_t j = i + 1; j < links.size(); ++j)
        if (links[i]->a && links[i]->a->item && LinksIntersect(links[i], links[j], nullptr)) {
          if (room) room->HintItem(links[i]->a->item, 0);
          return 1;
        }
    return 0;
  }
  if (MotionRunning() || !LoadSolution()) return 0;
  TakeStartPositions();
  motion.Start(kHintSeconds);
  return 1;
}

void HOMMinigameUntangle::Tick(float dt) {
  HOMMinigameLinksMultiRound::Tick(dt);
  if (!MotionRunning()) return;
  motion.Tick(dt);
  const float p = motion.GetProgress();
  // A forced solve goes straight to the goal. A hint goes out, holds and returns: progress 0 gives
  // weight 0, 0.125 gives 0.5, 0.25 to 0.75 gives 1, 0.875 gives 0.5 and 1 gives 0.
  const float w = forced ? p : 1.0f - std::clamp(4.0f * std::fabs(p - 0.5f) - 1.0f, 0.0f, 1.0f);
  if (nodes.size() != startPositions.size()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
  } else if (solution) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      LINK_NODE* node = nodes[i];
      if (!node->item || !node->slot) continue;
      // The solution must use the same waypoint UIDs as the board; a node whose slot has no
      // counterpart there stays where it is.
      const WaypointInfo* goal = solution->FindWaypoint(node->slot->UID);
      if (!goal) continue;
      const math::Vec2 target = AlignToWaypoint(goal->Alignment, goal->GetPosition(), node->item->Size);
      // Interpolating from the stored start, not from the current position, lets a hint end
      // exactly where it began.
      node->item->SetPosition(startPositions[i] + (target - startPositions[i]) * w, true);
      UpdateLinks(node);
    }
  }
  if (motion.IsExpired()) {
    motion.Stop();
    // The motion moves items without going through ClampNode, so no round is advanced on the way;
    // the counter is put at its end here.
    if (forced) round = rounds;
  }
}

// ============================================================== link match

HOMMinigameLinkMatch::~HOMMinigameLinkMatch() { DeleteTargets(); }

void HOMMinigameLinkMatch::DeleteTargets() {
  for (LINK_ITEMSET* target : targets) delete target;
  targets.clear();
}

// Each home waypoint becomes a target with its layout links, then the nodes are scattered at
// random within the box around those homes.
void HOMMinigameLinkMatch::Setup(bool restored) {
  HOMMinigameLinksMultiRound::Setup(restored);
  DeleteTargets();
  // The box starts inside out, so the first waypoint within 0 to 1 sets both corners: homes at
  // (0.2, 0.3) and (0.7, 0.9) end up as exactly those corners.
  math::Vec2 boxMin(1.0f, 1.0f), boxMax(0.0f, 0.0f);
  for (LINK_NODE* node : nodes) {
    if (!node->item || !node->home) continue;
    auto* target = new LINK_ITEMSET();
    target->target = node->home;
    if (layout) layout->GetLinks(node->home, target->waypointLinks);
    targets.push_back(target);
    const math::Vec2 p = node->home->GetPosition();
    boxMin = {std::min(boxMin.x, p.x), std::min(boxMin.y, p.y)};
    boxMax = {std::max(boxMax.x, p.x), std::max(boxMax.y, p.y)};
  }
  for (LINK_NODE* node : nodes) {
    if (!node->item) continue;
    const float x = boxMin.x + (boxMax.x - boxMin.x) * UnitRandom();
    const float y = boxMin.y + (boxMax.y - boxMin.y) * UnitRandom();
    node->item->SetPosition({x, y}, true);
    ResolveOverlap(node, true);
    // Clamping follows the overlap step, since pushing nodes apart can move one past the edge of
    // the area.
    ClampItemToArea(node->item);
  }
  UpdateLinks(nullptr);
}

// Any node may fill any target; what counts is that the nodes on two linked targets are linked
// themselves. The taken set stops one large item from filling two targets.
bool HOMMinigameLinkMatch::IsRoundSolved() {
  if (targets.empty()) return false;
  std::set<const LINK_NODE*> taken;
  for (LINK_ITEMSET* target : targets) {
    target->matched = nullptr;
    const math::Vec2 at = target->target ? target->target->GetPosition() : math::Vec2(-1.0f, -1.0f);
    for (LINK_NODE* node : nodes)
      if (node->item && !taken.count(node) && node->item->HitTest(at)) {
        target->matched = node;
        taken.insert(node);
        break;
      }
    if (!target->matched) return false;
  }
  // This needs a second pass, because LinkMatches reads the matched nodes at both ends of a link.
  for (LINK_ITEMSET* target : targets)
    for (HOMLayout::Link* link : target->waypointLinks)
      if (!LinkMatches(target, link)) return false;
  return true;
}

void HOMMinigameLinkMatch::ClampNode(LINK_NODE* node) {
  HOMMinigameLinksMultiRound::ClampNode(node);
  if (CoversTarget(node)) SignalCorrect(node->item, true);
}

// Covering any target is enough, whether or not it is the node's own home or its links fit there.
bool HOMMinigameLinkMatch::CoversTarget(const LINK_NODE* node) const {
  if (!node || !node->item) return false;
  for (const LINK_ITEMSET* target : targets)
    if (target->target && node->item->HitTest(target->target->GetPosition())) return true;
  return false;
}

// Finds the targets at the link's two ends and asks whether their matched nodes are joined on the
// board. An end without a target makes the link fail.
bool HOMMinigameLinkMatch::LinkMatches(LINK_ITEMSET* target, HOMLayout::Link* link) {
  if (!target || !target->matched || !target->target || !link || !link->from || !link->to) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  LINK_ITEMSET* first = nullptr;
  LINK_ITEMSET* second = nullptr;
  for (LINK_ITEMSET* t : targets) {
    if (t->target != link->from && t->target != link->to) continue;
    if (!first) {
      first = t;
    } else {
      second = t;
      break;
    }
  }
  if (!first || !second) return false;
  return FindLink(first->matched, second->matched) != nullptr;
}

void HOMMinigameLinkMatch::Solve() {
  // Item positions are top-left corners, so half the size is taken off to centre each item on its
  // home.
  for (LINK_NODE* node : nodes)
    if (node->item && node->home) node->item->SetPosition(node->home->GetPosition() - node->item->Size * 0.5f, true);
  UpdateLinks(nullptr);
  round = rounds;
}

// ============================================================== link trace

void HOMMinigameLinkTrace::ReadOptions() {
  HOMMinigameLinksMultiRound::ReadOptions();
  // Traced links are drawn with the alternative line.
  altIntersectImage = true;
  hintWaypoints.clear();
  std::vector<std::string> pieces;
  util::Tokenize(pieces, GetParamString("HintFX", std::string()), "|,");
  for (const std::string& piece : pieces) {
    // The option counts waypoints from 1 and the UIDs from 0: "3|5" gives 2 and 4. Text that is
    // not a number reads as 0 and is dropped.
    const int32_t n = std::atoi(piece.c_str());
    if (n > 0) hintWaypoints.push_back(n - 1);
  }
  alertNoMoves = GetParamFloat("AlertNoMoves", -1.0f) > 0.0f;
}

void HOMMinigameLinkTrace::Start() {
  HOMMinigameLinksMultiRound::Start();
  noMovesPending = false;
}

bool HOMMinigameLinkTrace::IsTraced(const LINK_PAIR* link) const {
  return std::find(traced.begin(), traced.end(), link) != traced.end();
}

// Here movable means clickable: any node may start the path, the last one may be clicked to step
// back, and another needs an untraced link to the last. A node may come up again, but a link may
// not.
bool HOMMinigameLinkTrace::IsNodeMovable(LINK_NODE* node) {
  if (!node || noMovesPending) return false;
  if (path.empty()) return true;
  if (node == path.back()) return true;
  LINK_PAIR* link = FindLink(node, path.back());
  return link && !IsTraced(link);
}

int32_t HOMMinigameLinkTrace::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kTraceInputLock)) return kTraceNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kTraceBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kTraceBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kTraceBlocked;
    if (rules->HandleItemClick(item)) return kTraceHandled;
  }
  LINK_NODE* node = FindNode(item);
  if (!node || !IsNodeMovable(node)) return kTraceNotHandled;
  // The last node passes IsNodeMovable too, so the step back must be handled before StepTo would
  // append it again.
  if (!path.empty() && node == path.back()) {
    StepBack(node);
    UpdateUI();
    return kTraceHandled;
  }
  StepTo(node);
  // The solved test comes first because a completed trace has no untraced link left and would also
  // look stuck.
  if (IsRoundSolved()) {
    AdvanceRound();
    UpdateUI();
  } else {
    if (alertNoMoves && !noMovesPending && IsStuck()) noMovesPending = true;
    UpdateUI();
  }
  return kTraceHandled;
}

void HOMMinigameLinkTrace::StepTo(LINK_NODE* node) {
  if (!node) return;
  path.push_back(node);
  Glow(node->item, true, true);
  // The first node brings no link, so a path of n nodes goes with n - 1 traced links, in the same
  // order.
  if (path.size() >= 2)
    if (LINK_PAIR* link = FindLink(path[path.size() - 2], node)) {
      traced.push_back(link);
      if (itemAnim) itemAnim->LinkItems(link->a ? link->a->item : nullptr, link->b ? link->b->item : nullptr);
    }
  UpdateLinks(nullptr);
}

void HOMMinigameLinkTrace::StepBack(LINK_NODE* node) {
  if (!node || path.empty()) return;
  if (path.size() >= 2) {
    LINK_PAIR* last = FindLink(path[path.size() - 2], path.back());
    if (node != path.back() || traced.empty() || last != traced.back()) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      return;
    }
    traced.pop_back();
    if (itemAnim) itemAnim->UnlinkItems(last->a ? last->a->item : nullptr, last->b ? last->b->item : nullptr);
  }
  path.pop_back();
  // A path may cross a node more than once: after A B C A, undoing the last step leaves A in the
  // path, so it keeps its glow.
  if (std::find(path.begin(), path.end(), node) == path.end()) Glow(node->item, false, false);
  UpdateLinks(nullptr);
}

// The node is ignored, since nodes stay put here and a step only changes which links are traced;
// every link is sent again with its traced flag.
void HOMMinigameLinkTrace::UpdateLinks(LINK_NODE* node) {
  (void)node;
  if (!linksItem) return;
  for (LINK_PAIR* link : links) linksItem->UpdateLink(link->lineId, {}, kLineWhite, IsTraced(link));
}

// Since a traced link is refused a second time, equal counts mean every link is done. On a square
// of 4 nodes and 4 links, A B C D has only 3 links and fails, while A B C D A passes.
bool HOMMinigameLinkTrace::IsRoundSolved() {
  if (path.empty() || path.size() < nodes.size()) return false;
  const size_t total = layout ? layout->GetLinkRecords().size() : 0;
  return traced.size() == total;
}

bool HOMMinigameLinkTrace::IsBoardSolved() {
  if (forced) return true;
  return HOMMinigameLinksMultiRound::IsBoardSolved();
}

// Callers must test noMovesPending first: while it is set, IsNodeMovable refuses every node and
// this would be true regardless of the board.
bool HOMMinigameLinkTrace::IsStuck() {
  if (path.empty()) return true;
  std::vector<LINK_PAIR*> touching;
  LinksOfNode(path.back(), touching);
  for (LINK_PAIR* link : touching) {
    if (IsTraced(link)) continue;
    LINK_NODE* other = link->a == path.back() ? link->b : link->a;
    if (IsNodeMovable(other)) return false;
  }
  return true;
}

void HOMMinigameLinkTrace::Tick(float dt) {
  HOMMinigameLinksMultiRound::Tick(dt);
  UpdateHover();
  // The message waits until animations and fades are over, and the flag is cleared so it shows
  // once.
  if (noMovesPending && !IsBusy()) {
    HOMPopupManager::Instance().ShowMessage(
        "linktrace_no_moves_header", "linktrace_no_moves_txt", u"OK_TXT", this,
        [](gameflow::UIPopup*, void* value) { static_cast<HOMMinigameLinkTrace*>(value)->OnNoMovesClosed(); });
    noMovesPending = false;
  }
}

void HOMMinigameLinkTrace::Reset(bool flag) {
  if (linksItem) linksItem->ClearLinks();
  for (LINK_PAIR* link : links) delete link;
  links.clear();
  for (LINK_NODE* node : path) Glow(node->item, false, false);
  path.clear();
  // traced still holds pointers to the links deleted above, so it must be empty before Setup
  // redraws the board.
  traced.clear();
  noMovesPending = false;
  HOMMinigameBase::Reset(flag);
  Setup(false);
  fade.Start(kFadeSeconds);
  fadingOut = false;
}

// The index k moves on only for waypoints that exist, so the numbering has no gaps: if the second
// of three is missing, the others become x0, y0 and x1, y1.
std::string HOMMinigameLinkTrace::HintParameters() const {
  std::string parameters;
  if (!layout) return parameters;
  int32_t k = 0;
  for (int32_t uid : hintWaypoints) {
    const WaypointInfo* waypoint = layout->FindWaypoint(static_cast<uint32_t>(uid));
    if (!waypoint) continue;
    char text[96];
    std::snprintf(text, sizeof(text), "|x%i[%.5f]|y%i[%.5f]", k, static_cast<double>(waypoint->Pos.x), k,
                  static_cast<double>(waypoint->Pos.y));
    parameters += text;
    ++k;
  }
  return parameters;
}

int32_t HOMMinigameLinkTrace::GiveHint(int32_t kind) {
  (void)kind;
  if (!layout) return 0;
  const std::string name = GetName() + "_hint";
  const EffectData* effects = EffectData::Instance();
  const EffectInfo* effect = effects ? effects->PickVariant(name) : nullptr;
  if (!effect) {
    LOG(MSG_BADDATA) << "Cannot find effect " << name;
    return 0;
  }
  if (hintWaypoints.empty()) {
    LOG(MSG_BADDATA) << "Please specify waypoints number to create hint effect";
    return 0;
  }
  // The effect is created at the origin, and the waypoint positions reach it through the parameter
  // text.
  HOMEffectFactory::Instance().CreateFromInfo(effect, {0.0f, 0.0f}, {0.0f, 0.0f}, HintParameters(), true, 0, nullptr,
                                              false);
  return 1;
}

}  // namespace hom
