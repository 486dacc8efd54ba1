/*
 * Swap puzzles whose pieces carry weights and whose goal is a balance between groups, not one
 * fixed arrangement. BuildPieces turns the list into pieces, weights and groups; SwapTwo exchanges
 * the group places of two pieces and calls UpdateGroups, which recounts the sums and settles the
 * balanced flag. Overrides of UpdateGroups pass the sums on to a tilting indicator, to gauges or
 * to moving platforms, and Tick lets these follow over time. Weights and group members both go by
 * piece index, so the order of pieces must not change once they are built.
 */
#include "hom/minigame/swap/hom_minigame_swap_scale.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/swap/hom_minigame_swap_groups.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

// ================================================================ scale swap

void HOMMinigameScaleSwap::ReadOptions() {
  HOMMinigameSwapBase::ReadOptions();
  sameGroupSwap = GetParamFloat("SameGroupSwap", -1.0f) > 0.0f;
  // Changes the goal: each group must reach its own target sum, instead of all groups weighing the
  // same.
  unbalancedGroups = GetParamFloat("UnbalancedGroups", -1.0f) > 0.0f;
}

// Names match without regard to case. The pointer stays good while groups are added, because the
// vector holds owning pointers and not the groups themselves; it ends when BuildPieces clears
// them.
HOMMinigameScaleSwap::SCALEGROUPSWAP_INFO* HOMMinigameScaleSwap::FindGroup(const std::string& name) const {
  for (const auto& group : groups)
    if (util::EqualsNoCase(group->name, name)) return group.get();
  return nullptr;
}

// Takes the index of a piece, not a slot. Null for a negative index and for a piece whose data
// named no group.
HOMMinigameScaleSwap::SCALEGROUPSWAP_INFO* HOMMinigameScaleSwap::GroupHolding(int32_t index) const {
  if (index < 0) return nullptr;
  for (const auto& group : groups)
    if (std::find(group->members.begin(), group->members.end(), index) != group->members.end()) return group.get();
  return nullptr;
}

// Half the number of pieces, but at least 20: 30 pieces give 20 exchanges, 60 give 30.
int32_t HOMMinigameScaleSwap::ScrambleBudget(size_t pieceCount) {
  return std::max(static_cast<int32_t>(pieceCount / 2), 20);
}

void HOMMinigameScaleSwap::BuildPieces() {
  groups.clear();
  weights.clear();
  balanced = false;
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (entry->customData.empty()) {
      // An entry without CustomData is skipped either way; this only decides on the warning. The
      // derived kinds go over such entries again to find their indicator.
      if (!AcceptsBareEntries())
        LOG(MSG_BADDATA) << "Warning: List item " << entry->item
                         << " does not contain CustomData; excluding from groupswap game!";
      continue;
    }
    if (entry->variationC < 2) {
      AddPiece(entry->item, entry);
      continue;
    }
    // A variationC of 3 makes three pieces numbered 1 to 3. They share the entry, so each carries
    // its full weight.
    for (int32_t n = 1; n <= entry->variationC; ++n) AddPiece(SwapNumberedName(entry->item, n), entry);
  }
  // Weights are read in piece order after the last piece is made, which is what lines up
  // weights[i] with pieces[i].
  for (const auto& piece : pieces) ReadPieceWeight(piece.get());
}

// CustomData such as "left|5" puts the piece in group "left" with weight 5. Each path through here
// adds exactly one weight; skipping one would shift the weights of the pieces behind it. With
// fewer than two parts the piece joins no group.
void HOMMinigameScaleSwap::ReadPieceWeight(SWAP_PIECE* piece) {
  // Every piece has its weight at its own index, 0 when its data is bad.
  if (!piece || !piece->entry) {
    weights.push_back(0);
    return;
  }
  const std::string& item = piece->entry->item;
  std::vector<std::string> parts;
  util::Tokenize(parts, piece->entry->customData, "|");
  if (parts.size() < 2) {
    LOG(MSG_BADDATA) << "Warning: List item " << item << " does not contain proper CustomData for scaleswap.";
    weights.push_back(0);
    return;
  }
  // Text that is no number becomes -1, so it shares the warning for negative weights. The piece
  // then still joins its group, weighing 0.
  int32_t weight = util::IsNumber(parts[1]) ? util::ReadInt(parts[1]) : -1;
  if (weight < 0) {
    LOG(MSG_BADDATA) << "Warning: List item " << item << " contains invalid weight " << parts[1] << " for scaleswap.";
    weight = 0;
  }
  weights.push_back(weight);
  SCALEGROUPSWAP_INFO* group = FindGroup(parts[0]);
  if (group) {
    // The target is the sum of the weights the data assigns to the group, which is the sum of the
    // home arrangement.
    group->targetSum += weight;
  } else {
    auto made = std::make_unique<SCALEGROUPSWAP_INFO>();
    made->name = parts[0];
    made->targetSum = weight;
    group = made.get();
    groups.push_back(std::move(made));
  }
  // The slot serves as the piece's index here, which holds only while the pieces still stand at
  // home.
  group->members.push_back(piece->currentSlot);
}

// Sums are counted afresh from the members, so no error can pile up over many swaps: members 0 and
// 3 with weights 5 and 2 give 7. The animation hears about each group only when groups have their
// own targets, and not during a shuffle.
void HOMMinigameScaleSwap::UpdateGroups() {
  for (const auto& group : groups) {
    int32_t sum = 0;
    for (int32_t member : group->members)
      if (member >= 0 && member < static_cast<int32_t>(weights.size())) sum += weights[static_cast<size_t>(member)];
    group->currentSum = sum;
    if (itemAnim && unbalancedGroups && !scrambling)
      itemAnim->Notify("group", group->name, group->currentSum == group->targetSum ? 1 : 0, group.get());
  }
  CheckBalance();
}

void HOMMinigameScaleSwap::CheckBalance() {
  balanced = false;
  // Without this, a board with no groups would count as balanced, because a test over an empty
  // list is true.
  if (groups.empty()) return;
  const int32_t first = groups.front()->currentSum;
  // Sums of 7 and 7 balance in the plain game. With unbalanced groups and targets of 9 and 5 the
  // same sums do not, while 9 and 5 do.
  balanced = std::all_of(groups.begin(), groups.end(), [&](const std::unique_ptr<SCALEGROUPSWAP_INFO>& group) {
    return unbalancedGroups ? group->currentSum == group->targetSum : group->currentSum == first;
  });
}

// A trade inside one group cannot change any sum, so it is refused unless the game allows it.
bool HOMMinigameScaleSwap::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  if (!a || !b || a == b) return false;
  if (sameGroupSwap) return true;
  const SCALEGROUPSWAP_INFO* first = GroupHolding(IndexOfPiece(a));
  const SCALEGROUPSWAP_INFO* second = GroupHolding(IndexOfPiece(b));
  // A piece without a group trades with nothing.
  if (!first || !second) return false;
  return !util::EqualsNoCase(first->name, second->name);
}

// Moves the two pieces between their groups as well as on the board. Nothing happens when either
// has no group, even if PiecesMatch let the pair through.
void HOMMinigameScaleSwap::SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) {
  const int32_t indexA = IndexOfPiece(a);
  const int32_t indexB = IndexOfPiece(b);
  SCALEGROUPSWAP_INFO* groupA = GroupHolding(indexA);
  SCALEGROUPSWAP_INFO* groupB = GroupHolding(indexB);
  if (!groupA || !groupB) return;
  // Within one group the two replacements would undo each other wrongly: members 0 and 1 would
  // become 1 and 1, then 0 and 0, losing a piece. The sum is the same anyway.
  if (groupA != groupB) {
    std::replace(groupA->members.begin(), groupA->members.end(), indexA, indexB);
    std::replace(groupB->members.begin(), groupB->members.end(), indexB, indexA);
  }
  HOMMinigameSwapBase::SwapTwo(a, b);
  UpdateGroups();
}

// Makes a set number of random legal exchanges and, if the board ends up balanced, shuffles on,
// with one exchange fewer on each further repeat. From 20, the repeats run 20, 19, 18 and so on
// down to 0, so this comes to an end even on a board that keeps balancing.
void HOMMinigameScaleSwap::Scramble() {
  if (pieces.size() < 2) {
    LOG(MSG_BADDATA) << "Warning: too few items for scaleswap to shuffle!";
    return;
  }
  const int32_t budget = ScrambleBudget(pieces.size());
  int32_t remaining = budget;
  int32_t retries = budget;
  // While this is up, the group notices are held back and the indicators jump to their values
  // instead of gliding.
  scrambling = true;
  const auto partnersOf = [&](SWAP_PIECE* piece) {
    std::vector<SWAP_PIECE*> found;
    for (const auto& other : pieces)
      if (other.get() != piece && other->item && PiecesMatch(piece, other.get())) found.push_back(other.get());
    return found;
  };
  bool anyPair = false;
  for (const auto& piece : pieces)
    if (piece->item && !partnersOf(piece.get()).empty()) anyPair = true;
  // A board on which no two pieces can trade places cannot be shuffled, and
  // draws are bounded in any case.
  int64_t draws = anyPair ? static_cast<int64_t>(budget) * kDrawsPerExchange : 0;
  bool cut = !anyPair;
  while (remaining > 0) {
    // Counts tries and not exchanges, so drawing pieces without an item or without a partner uses
    // them up too and the loop cannot run forever.
    if (draws-- <= 0) {
      cut = true;
      break;
    }
    SWAP_PIECE* piece = pieces[static_cast<size_t>(RandomIndex(pieces.size()))].get();
    if (!piece->item) continue;
    const std::vector<SWAP_PIECE*> partners = partnersOf(piece);
    if (partners.empty()) continue;
    SwapTwo(piece, partners[static_cast<size_t>(RandomIndex(partners.size()))]);
    if (--remaining >= 1) continue;
    UpdateGroups();
    // The indicator kind answers more broadly than the balanced flag, so a board that leans only
    // slightly is shuffled again as well.
    if (IsBalanced()) {
      remaining = retries;
      balanced = false;
      --retries;
    }
  }
  // A shuffle cut short may have made no exchange at all, and then it has not counted the sums
  // yet.
  if (cut) UpdateGroups();
  scrambling = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item) continue;
    ApplyPieceVisual(piece);
    if (itemAnim) itemAnim->ShowItem(piece->item, IsPieceCorrect(piece, static_cast<int32_t>(i)) ? 1 : 0);
  }
}

// One call makes the exchanges it can, and autoSolving stays up while a piece is away from home. A
// misplaced piece trades with the one that belongs in its slot, which sends that one home. With
// pieces 0, 1, 2 in slots 1, 2, 0, the first trade brings piece 1 home and leaves piece 0 in slot
// 2; a trade with piece 2 then settles both.
void HOMMinigameScaleSwap::AutoSolve() {
  if (pieces.empty()) return;
  autoSolving = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item || piece->currentSlot == static_cast<int32_t>(i)) continue;
    autoSolving = true;
    // autoSolving is already set above, so a piece still moving keeps the solving open for a later
    // call.
    if (IsItemBusy(piece->item, 1)) continue;
    // Looking only at higher indices is enough for progress: for the first misplaced piece, the
    // lower slots are held by pieces already at home.
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      SWAP_PIECE* home = pieces[j].get();
      if (!home->item || home->currentSlot == static_cast<int32_t>(j) || piece->currentSlot != static_cast<int32_t>(j))
        continue;
      if (!IsItemBusy(home->item, 1)) SwapTwo(piece, home);
      break;
    }
  }
}

// Pieces are right or wrong together, depending on the balance, and their own places do not
// matter. Only a hint asks about the home slot; a piece that is not on the board is wrong.
bool HOMMinigameScaleSwap::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  if (hinting) return HOMMinigameSwapBase::IsPieceCorrect(piece, index);
  if (index < 0 && IndexOfPiece(piece) < 0) return false;
  return balanced;
}

bool HOMMinigameScaleSwap::IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) {
  (void)rotationIndex;
  return IsPieceCorrect(piece, slot);
}

int32_t HOMMinigameScaleSwap::GiveHint(int32_t kind) {
  // Hints lead toward the home arrangement.
  const bool was = hinting;
  // Switches IsPieceCorrect to the home test for the length of the inherited call. The earlier
  // value is put back rather than false, so a nested call would not end an outer one.
  hinting = true;
  const int32_t answer = HOMMinigameSwapBase::GiveHint(kind);
  hinting = was;
  return answer;
}

// ================================================================ indicator

void HOMMinigameScaleIndicatorSwap::ReadOptions() {
  HOMMinigameScaleSwap::ReadOptions();
  const float speed = GetParamFloat("TurnSpeed", 45.0f);
  // A speed of 0 or less is ignored and the tilt keeps the speed it had.
  if (speed > 0.0f) tilt.speed = speed;
  scaleAngle = GetParamFloat("ScaleAngle", 90.0f);
  angleOffset = GetParamFloat("AngleOffset", 0.0f);
  forceRotate = GetParamFloat("ForceRotate", -1.0f) > 0.0f;
  reverseIndicator = GetParamFloat("ReverseIndicator", -1.0f) > 0.0f;
}

// Takes as indicator the first entry without CustomData whose item is in the room; the inherited
// pass left these entries out of the pieces.
void HOMMinigameScaleIndicatorSwap::BuildPieces() {
  HOMMinigameScaleSwap::BuildPieces();
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (!entry->customData.empty()) continue;
    if (indicator) {
      LOG(MSG_BADDATA) << "Warning: List item " << entry->item
                       << " does not contain CustomData; only one such item can be in a scaleswap!";
      continue;
    }
    indicator = room ? room->FindItem(entry->item) : nullptr;
    // An item of this type shows the tilt as a level; any other item is turned.
    if (indicator) gaugeMode = util::EqualsNoCase(indicator->GetTypeName(), "indicator");
  }
}

// Maps an angle to a level with 0.5 as the middle. With a scaleAngle of 90, 0 gives 0.5, 45 gives
// 0.25 and 90 gives 0; -45 and its full-circle form 315 both give 0.75. A scaleAngle of 0 or less
// stays in the middle, which also avoids the division.
float HOMMinigameScaleIndicatorSwap::GaugeLevel(float angle) const {
  float level = 0.5f;
  if (scaleAngle > 0.0f)
    level = angle < 180.0f ? 0.5f - angle * 0.5f / scaleAngle : (360.0f - angle) * 0.5f / scaleAngle + 0.5f;
  return reverseIndicator ? 1.0f - level : level;
}

void HOMMinigameScaleIndicatorSwap::ShowTilt(float angle) {
  if (!indicator) return;
  if (gaugeMode) {
    if (auto* gauge = dynamic_cast<HOMItemIndicator*>(indicator)) gauge->SetLevel(GaugeLevel(angle), false);
    // A gauge normally keeps its rotation; with this option it turns as well as showing the level.
    if (forceRotate) indicator->SetRotation(angle + angleOffset, false);
    return;
  }
  indicator->SetRotation(angleOffset + angle, false);
}

void HOMMinigameScaleIndicatorSwap::UpdateGroups() {
  HOMMinigameScaleSwap::UpdateGroups();
  if (groups.size() != 2) {
    LOG(MSG_BADDATA) << "There should be exactly two groups for scaleswap.";
    return;
  }
  const float c0 = static_cast<float>(groups[0]->currentSum);
  const float c1 = static_cast<float>(groups[1]->currentSum);
  // An empty side gives no usable ratio, so the last tilt is kept.
  if (c0 <= 0.0f || c1 <= 0.0f) return;
  // The lighter sum over the heavier sets the lean, and its sign tells the side. With a scaleAngle
  // of 90, sums of 5 and 10 give 45, 10 and 5 give -45, and equal sums give 0; the full angle is
  // approached but not reached.
  const float x = c0 < c1 ? scaleAngle * (1.0f - c0 / c1) : scaleAngle * (c1 / c0 - 1.0f);
  lastTilt = x;
  tilt.SetTarget(x);
  // During a shuffle the indicator is put straight at its angle. In play only the target changes
  // and Tick turns it there.
  if (scrambling) {
    ShowTilt(x);
    tilt.Set(x);
  }
}

// A lean under a third of the full angle counts as balanced, below 30 of 90. Scramble asks this,
// so the board tends to start with a lean that shows; IsPieceCorrect reads the strict flag and is
// not loosened.
bool HOMMinigameScaleIndicatorSwap::IsBalanced() {
  return balanced || std::fabs(lastTilt) * 3.0f < std::fabs(scaleAngle);
}

void HOMMinigameScaleIndicatorSwap::Tick(float dt) {
  HOMMinigameSwapBase::Tick(dt);
  tilt.Tick(dt);
  ShowTilt(tilt.current);
}

// ================================================================ multi-scale

void HOMMinigameMultiScaleSwap::ReadOptions() {
  HOMMinigameScaleSwap::ReadOptions();
  maxWeight = static_cast<int32_t>(GetParamFloat("MaxWeight", -1.0f));
  // Normalizing measures a group against its own target, so it has a meaning only when groups have
  // separate targets.
  normalize = unbalancedGroups && GetParamFloat("Normalize", -1.0f) > 0.0f;
  // Overrides the parameter read by the inherited call.
  sameGroupSwap = true;
  // Both settings would choose the divisor in GroupValue. Normalize wins, and with maxWeight at 0
  // a group without a target above 0 is measured against the total weight.
  if (normalize && maxWeight > 0) {
    LOG(MSG_BADDATA) << "MaxWeight and Normalize parameters do not work together!!";
    maxWeight = 0;
  }
}

void HOMMinigameMultiScaleSwap::BuildPieces() {
  HOMMinigameScaleSwap::BuildPieces();
  if (itemList)
    for (const auto& owned : itemList->entries) {
      const ItemListEntry* entry = owned.get();
      // The first entry without CustomData that names a widget or indicator set of the room
      // becomes the display. A missing or unsuitable item leaves the place open for a later entry.
      if (!entry->customData.empty()) continue;
      if (indicatorObject) {
        LOG(MSG_BADDATA) << "Warning: More than one indicator item '" << entry->item << "' exists in itemlist data!!";
        continue;
      }
      HOMItem* item = room ? room->FindItem(entry->item) : nullptr;
      if (!item) {
        LOG(MSG_BADDATA) << "Warning: Could not find itemlist item '" << entry->item << "' in room!!";
        continue;
      }
      const std::string type = item->GetTypeName();
      if (util::EqualsNoCase(type, "widget")) {
        indicatorObject = item;
        indicatorSetMode = false;
      } else if (util::EqualsNoCase(type, "indicatorset")) {
        indicatorObject = item;
        indicatorSetMode = true;
      } else {
        LOG(MSG_BADDATA) << "Warning: Item '" << entry->item
                         << "' is not a correct indicator object, should be 'widget' or 'indicatorset' only!!";
      }
    }
  int32_t total = 0;
  for (int32_t weight : weights) total += weight;
  // At least 1, because both the gauges and the platform shifts divide by it.
  totalWeight = std::max(total, 1);
}

void HOMMinigameMultiScaleSwap::UpdateGroups() {
  HOMMinigameScaleSwap::UpdateGroups();
  // With an animation the pieces are still on their way, so the gauges wait for Tick to see them
  // land. Without one there is nothing to wait for.
  if (itemAnim) refreshPending = true;
  else RefreshIndicators();
}

void HOMMinigameMultiScaleSwap::Tick(float dt) {
  HOMMinigameSwapBase::Tick(dt);
  if (!refreshPending) return;
  // One busy piece puts off the whole refresh. The request stays raised, so the next Tick tries
  // again.
  if (itemAnim)
    for (const auto& piece : pieces)
      if (piece->item && itemAnim->IsItemBusy(piece->item, 0)) return;
  RefreshIndicators();
  refreshPending = false;
}

void HOMMinigameMultiScaleSwap::RefreshIndicators() {
  for (const auto& group : groups) ShowGroupValue(group->name, group->currentSum);
}

// With a total weight of 40 a sum of 10 shows as 0.25, and with a maxWeight of 20 as 0.5.
// Normalized, a target of 8 makes the divisor 16, so a group on target stands at 0.5. The value is
// not limited here: a sum above maxWeight gives more than 1.
float HOMMinigameMultiScaleSwap::GroupValue(const std::string& name, int32_t sum) const {
  float divisor = static_cast<float>(maxWeight > 0 ? maxWeight : totalWeight);
  if (normalize) {
    const SCALEGROUPSWAP_INFO* group = FindGroup(name);
    if (group && group->targetSum > 0) divisor = 2.0f * static_cast<float>(group->targetSum);
  }
  return divisor > 0.0f ? static_cast<float>(sum) / divisor : 0.0f;
}

// The group's name doubles as the name of its level in an indicator set, or of its child widget. A
// name with no matching child is passed over quietly.
void HOMMinigameMultiScaleSwap::ShowGroupValue(const std::string& name, int32_t sum) {
  if (!indicatorObject || name.empty()) return;
  const float value = GroupValue(name, sum);
  if (indicatorSetMode) {
    if (auto* set = dynamic_cast<HOMItemIndicatorSet*>(indicatorObject)) set->SetLevel(name, value, scrambling);
    return;
  }
  auto* widgetItem = dynamic_cast<HOMItemWidget*>(indicatorObject);
  if (!widgetItem || !widgetItem->widget) return;
  ui::UIWidget* gauge = widgetItem->widget->FindChild(name);
  if (!gauge) return;
  switch (gauge->GetKind()) {
    case ui::UIWidget::kKindProgress: HOMItemWidget::SetGaugeValue(gauge, value, false); break;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      // The scale moves the slider; the player does not.
      static_cast<ui::UISliderBase*>(gauge)->enableInput = false;
      HOMItemWidget::SetGaugeValue(gauge, value, false);
      break;
    case ui::UIWidget::kKindDial: HOMItemWidget::SetGaugeValue(gauge, value, scrambling); break;
    default: break;
  }
}

// ================================================================ moving scale

void HOMMinigameMoveScaleSwap::ReadOptions() {
  HOMMinigameMultiScaleSwap::ReadOptions();
  shiftTime = GetParamFloat("ShiftTime", 0.5f);
  maxShift = GetParamFloat("MaxShift", 0.1f);
  // A zero or negative time or distance falls back to the default, so a shift has a length and
  // goes in the positive direction.
  if (shiftTime <= 0.0f) shiftTime = 0.5f;
  if (maxShift <= 0.0f) maxShift = 0.1f;
}

HOMMinigameMoveScaleSwap::PlatformItems* HOMMinigameMoveScaleSwap::FindPlatform(const std::string& name) const {
  for (const auto& platform : platforms)
    if (util::EqualsNoCase(platform->name, name)) return platform.get();
  return nullptr;
}

// CustomData such as "platform[left]" makes the item part of the scenery that moves with group
// "left". It returns before the inherited call, so a platform becomes neither a piece nor a
// weight.
void HOMMinigameMoveScaleSwap::AddPiece(const std::string& name, const ItemListEntry* entry) {
  if (!room) return;
  if (entry && !entry->customData.empty()) {
    std::string head;
    std::string group;
    util::SplitBracket(entry->customData, head, group, '[', ']');
    if (util::EqualsNoCase(head, "platform")) {
      if (!group.empty()) {
        PlatformItems* platform = FindPlatform(group);
        if (!platform) {
          auto made = std::make_unique<PlatformItems>();
          made->name = group;
          platform = made.get();
          platforms.push_back(std::move(made));
        }
        if (HOMItem* item = room->FindItem(entry->item)) {
          item->SetPosition(item->GetWorldPosition(true), true);
          platform->items.push_back(item);
        } else {
          LOG(MSG_BADDATA) << "Could not find platform item '" << entry->item << "' in room!!";
        }
        return;
      }
      LOG(MSG_BADDATA) << "Platform item '" << entry->item << "' has no group info in CustomData!!";
    }
  }
  HOMMinigameMultiScaleSwap::AddPiece(name, entry);
}

// Platforms are emptied first because the inherited build fills them through AddPiece. Shifts come
// last because they point at the groups that build creates; the old ones are cleared before their
// groups are destroyed.
void HOMMinigameMoveScaleSwap::BuildPieces() {
  platforms.clear();
  shifts.clear();
  HOMMinigameMultiScaleSwap::BuildPieces();
  for (const auto& group : groups) {
    GROUP_SHIFT shift;
    shift.group = group.get();
    shift.timer = math::Counter(shiftTime, -1.0f);
    shifts.push_back(shift);
  }
}

void HOMMinigameMoveScaleSwap::UpdateGroups() {
  HOMMinigameMultiScaleSwap::UpdateGroups();
  for (GROUP_SHIFT& shift : shifts) {
    if (!shift.group) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    // A group whose weight did not change keeps its running movement instead of starting over.
    if (shift.group->currentSum == shift.lastWeight) continue;
    shift.lastWeight = shift.group->currentSum;
    // The movement starts from where the group is now, so a swap in the middle of a shift makes no
    // jump. With a total weight of 40, a sum of 10 and a maxShift of 0.1, the target is 0.025
    // along y.
    shift.start = shift.current;
    shift.target =
        math::Vec2(0.0f, static_cast<float>(shift.group->currentSum) / static_cast<float>(totalWeight) * maxShift);
    shift.timer.Restart();
    shiftPending = true;
  }
}

// Holds the shifts back until the swapped pieces have landed, since both would otherwise move the
// same items. The timers do not run during the wait.
void HOMMinigameMoveScaleSwap::Tick(float dt) {
  HOMMinigameMultiScaleSwap::Tick(dt);
  if (shiftPending && itemAnim)
    for (const auto& piece : pieces)
      if (piece->item && itemAnim->IsItemBusy(piece->item, 0)) return;
  shiftPending = false;
  for (GROUP_SHIFT& shift : shifts) {
    if (shift.timer.IsExpired() || !shift.group) continue;
    const math::Vec2 was = shift.current;
    shift.timer.Tick(dt);
    // The last step lands on the target itself, so rounding leaves no remainder for the next shift
    // to build on.
    if (shift.timer.IsExpired()) shift.current = shift.target;
    else shift.current = shift.start + (shift.target - shift.start) * shift.timer.GetProgress();
    // Only the difference since the last step is added, so pieces and platform items keep their
    // own places relative to each other.
    const math::Vec2 delta = shift.current - was;
    const auto move = [&](HOMItem* item) {
      if (item) item->SetPosition(item->GetWorldPosition(true) + delta, true);
    };
    // The members are the pieces standing with the group now, so a swapped piece rides with its
    // new group.
    for (int32_t member : shift.group->members)
      if (member >= 0 && member < static_cast<int32_t>(pieces.size())) move(pieces[static_cast<size_t>(member)]->item);
    if (PlatformItems* platform = FindPlatform(shift.group->name))
      for (HOMItem* item : platform->items) move(item);
  }
}

// A group still on its way counts as busy, like a piece in motion.
bool HOMMinigameMoveScaleSwap::IsBusy() {
  for (const GROUP_SHIFT& shift : shifts)
    if (!shift.timer.IsExpired()) return true;
  return HOMMinigameMultiScaleSwap::IsBusy();
}

}  // namespace hom
