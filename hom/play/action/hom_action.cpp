/*
 * Carries actions from construction to deletion and gives their holders the shared steps for
 * driving them. The constructor enters an action in the registry and the destructor removes it, so
 * waiting and finished actions count as live too. TickActionList advances, starts and finishes
 * actions, then deletes the done ones. Start goes through the registry, which runs the action or
 * refuses it at the limit.
 */
#include "hom/play/action/hom_action.h"

#include <algorithm>

#include "base/log.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/action_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

HOMAction::HOMAction(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom)
    : item(target), room(actionRoom), info(row) {
  // Watchers are called from the base constructor: virtual calls still reach the HOMAction
  // versions, and groupName and typeName are empty.
  HOMActionRegistry::Instance().Add(this);
}

HOMAction::~HOMAction() {
  // Removed before the row is deleted, so watchers can still read an owned row.
  HOMActionRegistry::Instance().Remove(this);
  if (ownsInfo) delete info;
}

const std::string& HOMAction::RowName() const { return info ? info->name : Empty(); }
const std::string& HOMAction::ItemID() const { return info ? info->itemID : Empty(); }
const std::string& HOMAction::Var1() const { return info ? info->var1 : Empty(); }
const std::string& HOMAction::Var2() const { return info ? info->var2 : Empty(); }
const std::string& HOMAction::Var3() const { return info ? info->var3 : Empty(); }

std::string HOMAction::RowSource() const { return ActionSource(info, item, room); }

std::string ActionSource(const ActionInfo* row, const HOMItem* item, const HOMRoom* room) {
  if (row && !row->source.empty()) return " (" + row->source + ")";
  std::string where;
  if (item) where = "item '" + item->Name + "'";
  if (room && !room->GetName().empty()) where += (where.empty() ? "room '" : " in room '") + room->GetName() + "'";
  return where.empty() ? std::string() : " (run by " + where + ")";
}

bool HOMAction::Start() {
  started = true;
  if (HOMActionRegistry::Instance().StartAction(this)) return true;
  // Lets the holder finish and delete a refused action instead of keeping it until its timer runs
  // out.
  done = true;
  return false;
}

void HOMAction::ForceComplete(int32_t flag) {
  (void)flag;
  if (!IsDone()) Finish();
}

void HOMAction::Update(float dt) {
  if (delay.remaining >= 0.0f) delay.remaining -= dt;
  else timer.remaining -= dt;
}

void HOMAction::Advance(float dt) {
  if (!started && !done && delay.remaining >= 0.0f) {
    // The delay ends only below zero: 0.5 with frames of 0.25 gives 0.25, 0, then -0.25, so the
    // action is due in the third frame.
    delay.remaining -= dt;
    return;
  }
  Update(dt);
}

void TickActionList(std::vector<HOMAction*>& actions, float dt) {
  // The size is read again each round, so actions appended by a Start or Finish are handled in the
  // same pass.
  for (size_t i = 0; i < actions.size(); ++i) {
    HOMAction* action = actions[i];
    action->Advance(dt);
    if (action->IsDue()) action->Start();
    if (action->IsDone()) action->Finish();
  }
  for (size_t i = actions.size(); i-- > 0;) {
    if (i >= actions.size() || !actions[i]->IsDone()) continue;
    HOMAction* action = actions[i];
    // Erased before deletion, because the destructor fires OnActionRemoved and watchers should not
    // find a dying action in this list.
    actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
    delete action;
  }
}

bool StartHandedAction(HOMAction* action) {
  if (!action) return false;
  if (action->IsDue()) {
    action->Start();
    if (action->IsDone()) {
      action->Finish();
      delete action;
      return false;
    }
  }
  return true;
}

void CompleteAtOnce(HOMAction* action) {
  if (!action) return;
  // A room out of play has no frames left to spend a delay in: what waits
  // runs now, or its work would be lost.
  if (action->IsDue() || action->IsWaiting()) action->Start();
  action->Advance(0.0f);
  // Finish does not wait for IsDone, so a timed action ends here with time still on its timer.
  action->Finish();
  delete action;
}

// ---------------------------------------------------------------- registry

bool HOMActionRegistry::trace = false;

HOMActionRegistry& HOMActionRegistry::Instance() {
  static HOMActionRegistry registry;
  return registry;
}

void HOMActionRegistry::Add(HOMAction* action) {
  live_.push_back(action);
  OnActionAdded.Fire(action);
}

void HOMActionRegistry::Remove(HOMAction* action) {
  for (size_t i = live_.size(); i-- > 0;) {
    if (live_[i] != action) continue;
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  OnActionRemoved.Fire(action);
  if (trace)
    LOG_TO_FILE(MSG_COMMENT) << "   * Action: " << action->groupName << " (" << action->typeName << ") [STOPPED]";
}

bool HOMActionRegistry::IsAtLimit() {
  if (!limitRead_) {
    limitRead_ = true;
    HOMSysOpt* policy = HOMSysOpt::Instance();
    limit_ = policy ? policy->GetLiveActionLimit() : 500;
  }
  // The action being started is already in the list: a limit of 500 allows it as the 499th and
  // refuses it as the 500th. A limit of zero or less switches the check off.
  if (limit_ > 0 && static_cast<int32_t>(live_.size()) >= limit_) {
    LOG(MSG_BADDATA) << "More than " << limit_ << " actions added! Check your data for possible recursions.";
    return true;
  }
  return false;
}

bool HOMActionRegistry::StartAction(HOMAction* action) {
  if (IsAtLimit()) return false;
  if (trace)
    LOG_TO_FILE(MSG_COMMENT) << "   * Action: " << action->groupName << " (" << action->typeName << ") [STARTED]";
  action->Run();
  return true;
}

}  // namespace hom
