// An item's keyword rules and its action queue: the actions aimed at the
// item run here, frame by frame, and drive its alpha, scale, rotation and
// position.

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "core/math_util.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_macro.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// These four are the values TickQueuedActions writes to the item. Callers use the answer to decide
// whether a queue needs a tick in the same frame.
bool DrivesTransform(const HOMAction* action) {
  return action->AffectsAlpha() || action->AffectsScale() || action->AffectsPosition() ||
         action->AffectsRotation();
}

// An empty condition never holds, so a rule left blank in the record cannot fire.
bool Holds(HOMGameRMS& store, const std::string& condition, const HOMRoom* room) {
  return !condition.empty() && store.TestKeywords(condition, false, room);
}

}  // namespace

// ---------------------------------------------------------------- keyword rules

bool HOMItem::ResolveKeywordPair(const std::string& onCondition, const std::string& offCondition, bool current,
                                 bool defaultValue, int32_t mode, const HOMRoom* room) {
  // Without a keyword store nothing can be tested, so the flag keeps its current value.
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return current;
  bool result = current;
  bool onMatched = false;
  // The on condition is not tested when the flag and its default are both true, as it could change
  // nothing. If it fails, a default of false pulls the flag back to false, while a default of true
  // is restored only with mode bit 0.
  if ((!current || !defaultValue) && !onCondition.empty()) {
    if (Holds(*store, onCondition, room)) {
      result = true;
      onMatched = true;
    } else if (result != defaultValue && (!defaultValue || (mode & 1) != 0)) {
      result = defaultValue;
    }
  }
  // The off condition comes second, so it wins when both hold. If it fails, the flag may return to
  // its default, but not when the on condition has just matched: that would undo a flag raised
  // above its false default.
  if ((result || defaultValue) && !offCondition.empty()) {
    if (Holds(*store, offCondition, room)) {
      result = false;
    } else if (!onMatched && result != defaultValue && (defaultValue || mode != 0)) {
      result = defaultValue;
    }
  }
  // Levels above 1 override both results above. On level 2 against off level 1 gives true even
  // though the off condition may hold; a tie such as 2 and 2 gives false. With both levels at 1 or
  // below the earlier result stands.
  if (!onCondition.empty() && !offCondition.empty()) {
    const bool sum = (mode & 2) == 0;
    const int32_t onLevel = store->GetKeywordLevels(onCondition, sum);
    const int32_t offLevel = store->GetKeywordLevels(offCondition, sum);
    if (onLevel > 1 || offLevel > 1) result = onLevel > offLevel;
  }
  return result;
}

void HOMItem::ApplyKeywords() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!Info || IsDataless() || KeywordsFrozen || !store) return;
  // Deletion is tested first and ends the pass, so none of the later rules touch a deleted item.
  if (!Deleted && Holds(*store, Info->keywordDelete, Room)) {
    SetDeleted(true);
    return;
  }
  if (State) State->keywordsDirty = true;
  // Taken before any rule runs, so the comparisons at the end see the net change, including what
  // HideItemByKeyword did.
  const bool wasActive = Active, wasVisible = Visible, wasHint = Hint, wasSparkle = Sparkle;
  // There is no opposite condition for activity. With a record default of inactive, the item is
  // active while keywordActive holds and drops back to inactive once it fails.
  if ((!Active || !Info->isActive) && !Info->keywordActive.empty())
    Active = Holds(*store, Info->keywordActive, Room) ? true : Info->isActive;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool levels = policy && policy->GetOption(HOMSysOpt::kOptionItemKeywordSecondModes);
  bool doneApplied = false;
  // An item that is inactive and has no hint, sparkle or glow skips the done rule. When the rule
  // fires, the hint and sparkle pairs below are left out, so they cannot switch those flags on
  // again.
  if ((Active || Hint || Sparkle || Glowing) && Holds(*store, Info->keywordDone, Room)) {
    if (policy) policy->HideItemByKeyword(this);
    doneApplied = true;
  }
  Visible = ResolveKeywordPair(Info->keywordVisible, Info->keywordHide, Visible, Info->isVisible, levels ? 2 : 0, Room);
  // Passing false defers the work in a room: only its changed-items flag is set, and the room
  // makes the real update later.
  UpdateVisibility(false);
  UpdateActive(false);
  if (!doneApplied) {
    const int32_t mode = levels ? 3 : 1;
    Hint = ResolveKeywordPair(Info->keywordHint, Info->keywordUnhint, Hint, Info->showHint, mode, Room);
    Sparkle = ResolveKeywordPair(Info->keywordSparkle, Info->keywordUnsparkle, Sparkle, Info->isSparkling, mode, Room);
    if (Room && Sparkle != wasSparkle) {
      // Effects are removed whenever sparkling stops, but started only under the policy option and
      // for an active, visible item in a room that has finished loading.
      if (!Sparkle) Room->RemoveItemEffects(Info->sparkleFX, this);
      else if (policy && policy->GetOption(HOMSysOpt::kOptionSparkleOnSwitch) && Active && IsVisible() &&
               !Room->IsLoading())
        Room->SparkleItem(this);
    }
  }
  OnKeywordsApplied();
  if (Active != wasActive || Visible != wasVisible || Hint != wasHint || Sparkle != wasSparkle) SaveState();
}

// ---------------------------------------------------------------- actions

void HOMItem::RunActions(const std::string& actions) {
  if (actions.empty()) return;
  std::vector<HOMItem*> targets;
  for (const std::string& entry : ActionMacroData::ExpandList(actions, this)) {
    std::vector<HOMAction*> made;
    HOMActionFactory::Instance().CreateActions(made, entry, Room, this);
    for (HOMAction* action : made) {
      // The target is noted before QueueAction takes the action over, since the action may never
      // reach a queue. Each target is listed once.
      if (action->item && DrivesTransform(action) &&
          std::find(targets.begin(), targets.end(), action->item) == targets.end())
        targets.push_back(action->item);
      QueueAction(action, true, false);
    }
  }
  // One tick of zero length per target, after everything is queued, so that several actions on one
  // item combine before the first draw and no time is used up.
  for (HOMItem* target : targets) target->TickQueuedActions(0.0f);
}

void HOMItem::QueueAction(HOMAction* action, bool startNow, bool applyNow) {
  if (!action) return;
  HOMItem* receiver = action->item ? action->item : this;
  // A false result ends the matter here: the action is not queued and must not be used further.
  if (startNow && !StartHandedAction(action)) return;
  if (receiver->Room && receiver->Room->IsDeactivated()) {
    CompleteAtOnce(action);
    return;
  }
  receiver->ActionQueue.push_back(action);
  // The tick deletes actions that are done, so the caller must not rely on the pointer after this
  // call.
  if (applyNow && DrivesTransform(action)) receiver->TickQueuedActions(0.0f);
}

void HOMItem::TickQueuedActions(float dt) {
  // With nothing queued the item keeps the alpha, scale, rotation and position last applied.
  if (ActionQueue.empty()) return;
  // Neutral starting values for combining: alpha and scale multiply, rotation and position add.
  // Two fades at 0.5 give 0.25; turns of 30 and 45 degrees give 75.
  float alpha = 1.0f, scale = 1.0f, rotation = 0.0f;
  math::Vec2 position(0.0f, 0.0f);
  bool drivesAlpha = false, drivesScale = false, drivesRotation = false, drivesPosition = false;
  bool blockingFinished = false, stillBlocks = false;
  // Actions queued meanwhile join the walk.
  for (size_t i = 0; i < ActionQueue.size(); ++i) {
    HOMAction* action = ActionQueue[i];
    action->Advance(dt);
    if (action->IsDue()) action->Start();
    if (action->IsDone()) {
      action->Finish();
      if (action->IsBlocking()) blockingFinished = true;
      // A finished action stays in the queue until the walk is over, so the indices hold, but it
      // no longer contributes to the combined values.
      continue;
    }
    if (action->IsBlocking()) stillBlocks = true;
    if (!action->started) continue;
    if (action->AffectsAlpha()) {
      alpha *= action->GetAlpha();
      drivesAlpha = true;
    }
    if (action->AffectsScale()) {
      scale *= action->GetScale();
      drivesScale = true;
    }
    if (action->AffectsRotation()) {
      rotation += action->GetRotation();
      drivesRotation = true;
    }
    if (action->AffectsPosition()) {
      position += action->GetOffset();
      drivesPosition = true;
    }
  }
  // The flags keep a value without a running action untouched; otherwise a lone rotation would
  // reset alpha to 1.
  if (drivesAlpha) Alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (drivesScale) Scale = scale;
  // The sum is taken as the absolute position and is not added to the current one.
  if (drivesPosition) SetPositionQuiet(position, true);
  if (drivesRotation) {
    math::NormalizeAngle(rotation);
    SetRotationQuiet(rotation, true);
  }
  // Walking backwards keeps the unvisited indices valid after an erase. The entry leaves the queue
  // before the delete, so the queue never holds a dead pointer, and the bound is checked again in
  // case the queue shrank meanwhile.
  for (size_t i = ActionQueue.size(); i-- > 0;) {
    if (i >= ActionQueue.size() || !ActionQueue[i]->IsDone()) continue;
    HOMAction* action = ActionQueue[i];
    ActionQueue.erase(ActionQueue.begin() + static_cast<std::ptrdiff_t>(i));
    delete action;
  }
  // An inventory item whose last blocking action ended (a fade, a flight)
  // may show in its slot again.
  if (blockingFinished && !stillBlocks && IsInventoryItem()) HOMProgressServices::Get().InventoryRelayout();
}

void HOMItem::FinishQueuedActions() {
  // On the way out of the program the game has been saved and the systems a
  // waiting action would start (overlays, videos, sounds) are going: what has
  // not started yet is dropped rather than started into them.
  const GameApp* app = GameApp::Instance();
  const bool leavingProgram = app && app->IsShuttingDown();
  // The size is read anew on each pass, so actions queued by a completing one are completed as
  // well. Unlike the tick, this loop does not write the item's transform itself.
  for (size_t i = 0; i < ActionQueue.size(); ++i) {
    HOMAction* action = ActionQueue[i];
    if (leavingProgram && action->IsWaiting()) {
      action->SetDone();
      continue;
    }
    action->Advance(0.0f);
    // Flushed on the way out of the room: an action still waiting for its
    // delay runs now, so what it gives is never lost.
    if (action->IsDue() || action->IsWaiting()) action->Start();
    action->ForceComplete(1);
    // Completed: left queued, a timed action would apply its value again
    // when the room comes back.
    action->SetDone();
  }
  for (size_t i = ActionQueue.size(); i-- > 0;) {
    if (i >= ActionQueue.size() || !ActionQueue[i]->IsDone()) continue;
    HOMAction* action = ActionQueue[i];
    ActionQueue.erase(ActionQueue.begin() + static_cast<std::ptrdiff_t>(i));
    delete action;
  }
}

void HOMItem::FlushActions() {
  // A deleted item keeps its queue as it is.
  if (Deleted) return;
  FinishQueuedActions();
  if (State) State->CancelDrag();
}

bool HOMItem::HasBlockingAction() const {
  // The queue is taken as it stands; whether an action has started or is done is not tested here.
  for (const HOMAction* action : ActionQueue)
    if (action->IsBlocking()) return true;
  return false;
}

bool HOMItem::CancelAlphaActions() {
  bool any = false;
  for (size_t i = ActionQueue.size(); i-- > 0;) {
    if (!ActionQueue[i]->AffectsAlpha()) continue;
    // Only flagged here: the next TickQueuedActions calls Finish and deletes it. The whole action
    // ends, including any scale or movement it also drives, and Alpha keeps its last value.
    ActionQueue[i]->SetDone();
    any = true;
  }
  return any;
}

void HOMItem::SetGlow(bool on, bool select, bool keepGlowActions, const std::string& effectName) {
  // Asking for the effect already in place, ignoring case, keeps the existing object. An empty
  // name removes the override.
  const bool sameEffect = OverrideGlow && !effectName.empty() && util::EqualsNoCase(OverrideGlow->name, effectName);
  if (!sameEffect && (OverrideGlow || !effectName.empty())) {
    // Worked out before the delete, because CurrentGlow may point at the object about to go.
    const bool wasCurrent = OverrideGlow && CurrentGlow == OverrideGlow;
    if (OverrideGlow) {
      OverrideGlow->SwitchOff();
      OverrideGlow->Detach();
      delete OverrideGlow;
      OverrideGlow = nullptr;
    }
    if (!effectName.empty()) {
      OverrideGlow = HOMItemGlowFactory::Instance().Create(effectName, this);
      // If the factory makes nothing, the item falls back to its ordinary glow.
      CurrentGlow = OverrideGlow ? OverrideGlow : Glow;
    } else if (wasCurrent) {
      CurrentGlow = Glow;
    }
  }
  ForcedGlow = on;
  if (on && !keepGlowActions) {
    for (size_t i = ActionQueue.size(); i-- > 0;) {
      if (i >= ActionQueue.size() || !ActionQueue[i]->IsGlowAction()) continue;
      HOMAction* action = ActionQueue[i];
      ActionQueue.erase(ActionQueue.begin() + static_cast<std::ptrdiff_t>(i));
      // Called after the erase, so Finish already sees a queue without this action.
      action->Finish();
      delete action;
    }
    // Set again because the Finish calls above may have changed it.
    ForcedGlow = true;
  }
  // Switching the glow on without select also clears an existing selection.
  SetSelected(on && select);
}

}  // namespace hom
