/*
 * Turns presses on trigger items into steps of the switches linked to them. A click moves the
 * trigger's own variation at once and counts a pending press; Tick later hands the trigger's links
 * to StepLinked, once the trigger item is no longer busy. The starting arrangement goes through
 * the same StepLinked, so bringing each trigger to its target undoes it, which is what Solve and
 * GiveHint rely on. The rotating kind replaces the picture change with a list of turns that its
 * Tick advances, and holds the finish back until that list is empty.
 */
#include "hom/minigame/combi/hom_minigame_combi_switch.h"

#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/combination.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The interaction manager's lock class that stops minigame clicks.
constexpr int32_t kSwitchClickLock = 6;
// Results of OnPieceClick. Blocked is returned for a busy item, for a click a rule refuses and for
// the click that cuts an end effect short.
constexpr int32_t kSwitchNotHandled = 0;
constexpr int32_t kSwitchHandled = 1;
constexpr int32_t kSwitchBlocked = 3;

std::string SwitchIndexedName(const std::string& name, int32_t index) {
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) return policy->FormatIndexedName(name, -1, index);
  return HOMSysOpt::FrameworkIndexedName(name, -1, index);
}

// Brings a step count into 0 to count - 1. The remainder of a negative value is negative in C++,
// so -1 with count 4 gives -1 and then 3. The 64-bit argument lets callers multiply or add two
// 32-bit numbers without overflow.
int32_t Wrap(int64_t value, int32_t count) {
  if (count <= 0) return 0;
  const int64_t wrapped = value % count;
  return static_cast<int32_t>(wrapped < 0 ? wrapped + count : wrapped);
}

// Index 3 of 8 variations is 135 degrees. Without variations the angle is 0, which avoids a
// division by zero.
float AngleOf(int32_t index, int32_t variations) {
  return variations > 0 ? static_cast<float>(index) * 360.0f / static_cast<float>(variations) : 0.0f;
}

// Restores the flag's earlier value on every way out of the scope, so the early returns in
// ScramblePieces cannot leave scrambling set.
struct ScrambleGuard {
  bool& flag;
  bool was;
  explicit ScrambleGuard(bool& f) : flag(f), was(f) { flag = true; }
  ~ScrambleGuard() { flag = was; }
};

}  // namespace

// ---- building

void HOMMinigameCombiSwitch::ReadOptions() {
  HOMMinigameCombi::ReadOptions();
  rotateTriggers = GetParamFloat("RotateTriggers", -1.0f) > 0.0f;
  staticTriggers = GetParamFloat("StaticTriggers", -1.0f) > 0.0f;
  // Static triggers imply this option, which sends Solve and GiveHint to the base class instead of
  // clicking triggers.
  hintSkipItems = GetParamFloat("HintSkipItems", -1.0f) > 0.0f || staticTriggers;
  itemAnimBlocksTrigger = GetParamFloat("ItemAnimBlocksTrigger", -1.0f) > 0.0f;
  useSelectedFX = GetParamFloat("UseSelectedFX", -1.0f) > 0.0f;
}

void HOMMinigameCombiSwitch::CollectPieceEntries(std::vector<const ItemListEntry*>& out) {
  // pressedTrigger points into triggers, so the two are cleared together; otherwise Tick would use
  // a dangling pointer.
  triggers.clear();
  pressedTrigger = nullptr;
  switchesHaveInit = false;
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (IsEntryExcluded(entry)) continue;
    // The random start is drawn from 1 to variations - 1, a range that is empty below two
    // variations.
    if (entry->variationC < 2) {
      LOG(MSG_BADDATA) << "Item " << entry->item << " does not have enough variations for combination minigame!!!";
      continue;
    }
    if (entry->customData.empty()) {
      LOG(MSG_BADDATA) << "Item " << entry->item
                       << " does not have valid CustomData for switched combination minigame!!!";
      continue;
    }
    std::string name;
    std::string inner;
    util::SplitBracket(entry->customData, name, inner, '[', ']');
    if (inner.empty()) {
      // A single switch with a nonzero "init" puts the whole minigame on fixed starts;
      // ScramblePieces then presses no trigger.
      if (entry->params.GetInt("init", 0) != 0) switchesHaveInit = true;
      out.push_back(entry);
      continue;
    }
    COMBI_TRIGGER trigger;
    // The trigger stands in the room under the indexed name of its first variation. An entry
    // without that item is dropped, so its links never act.
    const std::string sought = SwitchIndexedName(entry->item, 1);
    trigger.item = room ? room->FindItem(sought) : nullptr;
    if (!trigger.item) {
      LOG(MSG_BADDATA) << "Warning! Could not find trigger item " << sought << " in room!!!";
      continue;
    }
    trigger.entry = entry;
    trigger.name = entry->item;
    trigger.variations = entry->variationC;
    std::vector<std::string> links;
    util::Tokenize(links, inner, ",");
    for (const std::string& link : links) {
      const size_t colon = link.find(':');
      if (colon == std::string::npos) {
        trigger.links.emplace_back(link, 1);
      } else {
        trigger.links.emplace_back(util::Trim(link.substr(0, colon)),
                                   util::StringToInt(util::Trim(link.substr(colon + 1)), 1));
      }
    }
    triggers.push_back(std::move(trigger));
  }
}

// ---- the arrangement

void HOMMinigameCombiSwitch::ShowTrigger(COMBI_TRIGGER& trigger) {
  // Static triggers keep their look, but their current variation is still counted.
  if (staticTriggers || !trigger.item) return;
  if (rotateTriggers) trigger.item->SetRotation(AngleOf(trigger.current, trigger.variations), false);
  else ApplyVariation(trigger.item, trigger.name, trigger.current);
}

void HOMMinigameCombiSwitch::ScrambleByTriggers() {
  for (size_t i = 0; i < triggers.size(); ++i) {
    COMBI_TRIGGER& trigger = triggers[i];
    if (!trigger.item) continue;
    const int32_t v = trigger.entry ? trigger.entry->initialVariation : -1;
    // The minigame's own starting variation wins over the entry's, and both count from 1: a 3 on a
    // trigger with four variations gives current 2. Otherwise the draw leaves out 0, so a random
    // trigger is always moved.
    if (initialVariation >= 1 && initialVariation <= trigger.variations) trigger.current = initialVariation - 1;
    else if (v > 0 && trigger.variations >= v) trigger.current = v - 1;
    else trigger.current = num::Random::Global().RangeInt(1, trigger.variations - 1);
    trigger.initial = trigger.current;
    trigger.item->SetActive(true);
    ShowTrigger(trigger);
    for (const auto& [label, multiplier] : trigger.links) {
      // Stands for pressing the trigger current times in one go. With multiplier 1, current 3 and
      // four variations this is 3 steps, or 1 when the direction is reversed; both reversals
      // together cancel out for odd triggers.
      int32_t steps = Wrap(static_cast<int64_t>(multiplier) * trigger.current, trigger.variations);
      if (reverseDirection) steps = trigger.variations - steps;
      if (alternateDirection && i % 2 == 1) steps = trigger.variations - steps;
      StepLinked(label, steps);
    }
  }
}

// Steps every switch whose label matches, ignoring case, so one label may drive several switches.
// Negative steps wrap round: from 0, a step of -1 on four variations gives 3.
void HOMMinigameCombiSwitch::StepLinked(const std::string& label, int32_t steps) {
  for (const auto& owned : pieces) {
    COMBI_ITEM& piece = *owned;
    if (!piece.item || !piece.entry || !util::EqualsNoCase(piece.entry->customData, label)) continue;
    const int32_t previous = piece.current;
    piece.current = Wrap(static_cast<int64_t>(piece.current) + steps, piece.variations);
    ApplyVariation(piece.item, piece.name, piece.current);
    // Right and wrong signals belong to play; while the arrangement is being made they would fire
    // for passing states.
    if (!scrambling) {
      if (IsPieceCorrect(piece)) SignalCorrect(piece.item, true);
      else OnItemWrong(piece.item);
    }
    // Several links may step the same switch during a scramble. Storing the start after each one
    // leaves the final position there, for a reset to return to.
    if (scrambling && !resetting) piece.initial = piece.current;
    TurnCombination(piece, steps, previous);
  }
}

void HOMMinigameCombiSwitch::ScramblePieces() {
  ScrambleGuard guard(scrambling);
  // A reset makes no new arrangement: triggers return to their stored start here, and the base
  // class deals with the switches.
  if (resetting) {
    for (COMBI_TRIGGER& trigger : triggers) {
      if (!trigger.item) continue;
      trigger.current = trigger.initial;
      trigger.item->SetActive(true);
      ShowTrigger(trigger);
    }
    HOMMinigameCombi::ScramblePieces();
    return;
  }
  if (switchesHaveInit) {
    for (const auto& piece : pieces) {
      // "init" counts from 1, and a switch without it starts at variation 0. A value past the end
      // wraps: 6 on four variations becomes 5, then 1.
      const int32_t init = piece->entry ? piece->entry->params.GetInt("init", 0) - 1 : 0;
      piece->current = piece->initial = init < 0 ? 0 : Wrap(init, piece->variations);
      ApplyVariation(piece->item, piece->name, piece->current);
      if (num::Combination* dial = DialOf(*piece)) dial->SetPosition(piece->current);
    }
    return;
  }
  ScrambleByTriggers();
  // A start with a switch already right is tried again, up to four times. The switches go back to
  // 0 first because StepLinked adds to the present variation. After the last try a partly right
  // start is kept, and only a fully right one is logged.
  for (int retry = 0; retry < 4 && !IsNoneCorrect(); ++retry) {
    for (const auto& piece : pieces) {
      piece->current = 0;
      ApplyVariation(piece->item, piece->name, 0);
    }
    ScrambleByTriggers();
  }
  if (!pieces.empty() && AreAllCorrect()) LOG(MSG_BADDATA) << "Cannot shuffle items to non-correct combination!";
}

// ---- play

HOMMinigameCombiSwitch::COMBI_TRIGGER* HOMMinigameCombiSwitch::FindTrigger(const HOMItem* item, int32_t* index) {
  // The pointer leads into the triggers vector and holds only until that list changes. The index
  // matters for its parity, which picks the alternate direction.
  if (!item) return nullptr;
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].item == item) {
      if (index) *index = static_cast<int32_t>(i);
      return &triggers[i];
    }
  return nullptr;
}

bool HOMMinigameCombiSwitch::IsTriggerBlocked(const COMBI_TRIGGER& trigger) {
  if (!itemAnim) return false;
  for (const auto& [label, multiplier] : trigger.links)
    for (const auto& piece : pieces)
      if (piece->item && piece->entry && util::EqualsNoCase(piece->entry->customData, label) &&
          itemAnim->IsItemBusy(piece->item, 0))
        return true;
  return false;
}

// Only the trigger itself changes here. Its links wait in pendingPresses, so that the switches
// move after the trigger's animation and quick clicks add up.
void HOMMinigameCombiSwitch::ClickTrigger(COMBI_TRIGGER& trigger, bool oddIndex, bool alternate) {
  const int32_t old = trigger.current;
  StepPiece(trigger, oddIndex, alternate);
  if (!staticTriggers && trigger.item) {
    if (rotateTriggers) {
      const float from = AngleOf(old, trigger.variations);
      const float to = AngleOf(trigger.current, trigger.variations);
      // Without an item animation, or when it does not take the turn, the trigger jumps to its new
      // angle.
      if (!itemAnim || !itemAnim->RotateItem(trigger.item, from, to, trigger.item->GetCenter(true), 0, nullptr))
        trigger.item->SetRotation(to, false);
    } else {
      ApplyVariation(trigger.item, trigger.name, trigger.current);
    }
  }
  ++trigger.pendingPresses;
}

int32_t HOMMinigameCombiSwitch::OnPieceClick(HOMGameItem* click, bool alternate) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kSwitchClickLock)) return kSwitchNotHandled;
  // A click during the end effect only finishes the effect and presses nothing.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kSwitchBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kSwitchBlocked;
  // Rules come before the trigger lookup, so they can refuse or use up clicks on items that are
  // not triggers too.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kSwitchBlocked;
    if (rules->HandleItemClick(item)) return kSwitchHandled;
  }
  int32_t index = 0;
  COMBI_TRIGGER* trigger = FindTrigger(item, &index);
  if (!trigger) return kSwitchNotHandled;
  if (itemAnimBlocksTrigger && IsTriggerBlocked(*trigger)) return kSwitchNotHandled;
  // The parity must be worked out as in ScrambleByTriggers, Solve and GiveHint, or an alternating
  // trigger would turn against the steps counted for it.
  ClickTrigger(*trigger, index % 2 == 1, alternate);
  return kSwitchHandled;
}

void HOMMinigameCombiSwitch::Tick(float dt) {
  HOMMinigameCombi::Tick(dt);
  if (useSelectedFX && room) {
    input::Mouse& mouse = input::Mouse::Instance();
    const math::Vec2 at = mouse.GetPosition(0);
    COMBI_TRIGGER* under = nullptr;
    // Where triggers overlap, the first in list order is taken.
    for (COMBI_TRIGGER& trigger : triggers)
      if (trigger.item && trigger.item->HitTest(at)) {
        under = &trigger;
        break;
      }
    // The old trigger's glow is cleared only when the pointer has left it. The one under the
    // pointer is set anew each tick, following the mouse button.
    if (under != pressedTrigger && pressedTrigger && pressedTrigger->item)
      pressedTrigger->item->SetGlow(false, false, false, std::string());
    pressedTrigger = under;
    if (pressedTrigger && pressedTrigger->item)
      pressedTrigger->item->SetGlow(mouse.GetPointer(0).buttons[0].down, false, false, std::string());
  }
  for (COMBI_TRIGGER& trigger : triggers) {
    if (!trigger.item || trigger.pendingPresses <= 0 || IsItemBusy(trigger.item, 3)) continue;
    // Each press is applied once its trigger's own animation has ended.
    const int32_t presses = trigger.pendingPresses;
    // Cleared before the links run, so a press counted meanwhile is kept for a later tick.
    trigger.pendingPresses = 0;
    for (int32_t press = 0; press < presses; ++press)
      for (const auto& [label, multiplier] : trigger.links) StepLinked(label, multiplier);
    UpdateUI();
  }
}

void HOMMinigameCombiSwitch::Reset(bool flag) {
  // Presses still waiting would otherwise step the switches away from the restored start on a
  // later tick.
  for (COMBI_TRIGGER& trigger : triggers) trigger.pendingPresses = 0;
  HOMMinigameCombi::Reset(flag);
}

void HOMMinigameCombiSwitch::Solve() {
  if (hintSkipItems) {
    HOMMinigameCombi::Solve();
    return;
  }
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  std::vector<HOMItem*> clicks;
  for (size_t i = 0; i < triggers.size(); ++i) {
    COMBI_TRIGGER& trigger = triggers[i];
    if (!trigger.item || IsPieceCorrect(trigger)) continue;
    // Each wrong trigger is listed as often as it has steps to go: two for the first and one for
    // the second give first, first, second. Steps on a switch simply add up, so the order of
    // triggers does not change the result.
    const int32_t steps = StepsToTarget(trigger, i % 2 == 1);
    for (int32_t n = 0; n < steps; ++n) clicks.push_back(trigger.item);
  }
  if (!clicks.empty()) AddAutomator(HOMMinigameAutomateClicks::Create(this, clicks, hintInterval, false));
}

int32_t HOMMinigameCombiSwitch::GiveHint(int32_t kind) {
  if (hintSkipItems) return HOMMinigameCombi::GiveHint(kind);
  if (IsEndEffectRunning(false)) return 0;
  std::vector<std::pair<COMBI_TRIGGER*, bool>> wrong;
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].item && !IsPieceCorrect(triggers[i])) wrong.emplace_back(&triggers[i], i % 2 == 1);
  if (wrong.empty()) return 0;
  const auto& [trigger, odd] =
      wrong[static_cast<size_t>(num::Random::Global().RangeInt(0, static_cast<int32_t>(wrong.size()) - 1))];
  const int32_t steps = StepsToTarget(*trigger, odd);
  // A negative count would become a huge size_t, hence the floor of 0.
  AddAutomator(HOMMinigameAutomateClicks::Create(
      this, std::vector<HOMItem*>(static_cast<size_t>(steps > 0 ? steps : 0), trigger->item), hintInterval, false));
  if (room) room->HintItem(trigger->item, 0);
  return 2;
}

// ================================================================ rotating kind

void HOMMinigameCombiSwitchRot::SetInfo(const MinigameInfo* record) {
  HOMMinigameCombiSwitch::SetInfo(record);
  // The sign is dropped, so -90 means 90. A speed under the slowest falls back to the default, not
  // to the limit: 10 becomes 180.
  rotateSpeed = std::fabs(GetParamFloat("RotateSpeed", kDefaultRotateSpeed));
  if (rotateSpeed < kSlowestRotateSpeed) rotateSpeed = kDefaultRotateSpeed;
}

void HOMMinigameCombiSwitchRot::Stop() {
  HOMMinigameCombiSwitch::Stop();
  // Turns hold plain pointers to pieces and must not outlive them.
  turns.clear();
}

HOMMinigameCombiSwitchRot::Turn* HOMMinigameCombiSwitchRot::FindTurn(const HOMItem* item) {
  for (const auto& turn : turns)
    if (turn->piece && turn->piece->item == item) return turn.get();
  return nullptr;
}

void HOMMinigameCombiSwitchRot::ApplyVariation(HOMItem* item, const std::string& name, int32_t index) {
  // Triggers are not pieces, so they take the base class's picture change.
  COMBI_ITEM* piece = FindPiece(item);
  if (!piece) {
    HOMMinigameCombi::ApplyVariation(item, name, index);
    return;
  }
  // The picture stays that of the first variation; the angle alone tells variations apart.
  item->SetImage(SwitchIndexedName(name, 1));
  const float angle = AngleOf(index, piece->variations);
  if (scrambling) {
    item->SetRotation(angle, false);
    return;
  }
  if (itemAnim && itemAnim->RotateItem(item, item->Rotation, angle, item->GetCenter(true), 0, nullptr)) return;
  Turn* turn = FindTurn(item);
  if (!turn) {
    turns.push_back(std::make_unique<Turn>());
    turn = turns.back().get();
    turn->piece = piece;
    // Target equal to angle marks the new turn as idle, so the test below sends it off directly
    // instead of queueing.
    turn->angle = turn->target = item->Rotation;
    turn->speed = rotateSpeed;
    turn->queued.clear();
  }
  // The switch turns the short way round to the new variation's angle,
  // going on from the last angle it was sent to.
  const float last = turn->queued.empty() ? turn->target : turn->queued.back();
  // Adds whole turns to bring the angle near the last one: going from 270 to 0 gives round(0.75) =
  // 1, hence 360, a quarter turn onwards instead of three back.
  float to = angle + 360.0f * std::round((last - angle) / 360.0f);
  if (to - last > 180.0f) to -= 360.0f;
  if (last - to > 180.0f) to += 360.0f;
  if (turn->target == turn->angle && turn->queued.empty()) turn->target = to;
  else turn->queued.push_back(to);
}

void HOMMinigameCombiSwitchRot::Tick(float dt) {
  // Runs backwards so that erasing a finished turn does not shift those still to be visited.
  for (size_t i = turns.size(); i-- > 0;) {
    Turn& turn = *turns[i];
    HOMItem* item = turn.piece ? turn.piece->item : nullptr;
    const float travel = turn.speed * dt;
    const float remaining = turn.target - turn.angle;
    // At 180 degrees a second, a tick of 0.05 seconds travels 9 degrees, so a turn with 5 left
    // lands exactly on its target. Travel left over is not carried into the next queued angle.
    if (std::fabs(remaining) <= travel) {
      turn.angle = turn.target;
      if (!turn.queued.empty()) {
        turn.target = turn.queued.front();
        turn.queued.pop_front();
        if (item) item->SetRotation(turn.angle, false);
        continue;
      }
      // Angles may have run past a full turn; the end position is taken afresh from the variation,
      // so 360 comes to rest as 0.
      if (item) item->SetRotation(AngleOf(turn.piece->current, turn.piece->variations), false);
      turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    turn.angle += remaining > 0.0f ? travel : -travel;
    if (item) item->SetRotation(turn.angle, false);
  }
  // Runs last, so turns started by presses applied in there first move on the next tick.
  HOMMinigameCombiSwitch::Tick(dt);
}

bool HOMMinigameCombiSwitchRot::CheckFinished() {
  // Variations change before the turns are seen, so without this the game could finish while
  // switches still move.
  if (!turns.empty()) return false;
  return HOMMinigameCombiSwitch::CheckFinished();
}

int32_t HOMMinigameCombiSwitchRot::OnPieceClick(HOMGameItem* click, bool alternate) {
  // Turns belong to switches, so only a click on a turning switch stops here; triggers can be
  // pressed on and queue further angles.
  if (click && FindTurn(click->GetItem())) return kSwitchNotHandled;
  return HOMMinigameCombiSwitch::OnPieceClick(click, alternate);
}

bool HOMMinigameCombiSwitchRot::CanResetNow() {
  return turns.empty() && IsResetEnabled() && !IsEndEffectRunning(false);
}

}  // namespace hom
