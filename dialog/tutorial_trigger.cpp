/*
 * Keeps a list of pending tutorial records and hands them to the subclass one at a time. Collect
 * fills the list, Check walks it and fires the first match, and the StepStarted subscription
 * strikes out records that get started some other way. firing_ tells those two paths apart, and
 * branchCount_ is brought up to date whenever the list changes, so Check asks AllowsBranch only
 * when a branch record is pending.
 */
#include "dialog/tutorial_trigger.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "ui/fonts/font_manager.h"

namespace tutorial {

namespace {

void StepStartedCallback(Tutorial*, TutorialInfo* record, void* owner, intptr_t) {
  if (record) static_cast<TutorialTrigger*>(owner)->OnStepStarted(record);
}

}  // namespace

TutorialTrigger::TutorialTrigger(std::string ownerName) : ownerName_(std::move(ownerName)) {
  Tutorial::GetEvents().StepStarted.Subscribe(this, &StepStartedCallback);
}

TutorialTrigger::~TutorialTrigger() { Tutorial::GetEvents().StepStarted.Unsubscribe(this); }

void TutorialTrigger::Collect() {
  for (TutorialInfo* record : TutorialData::Instance().GetOrdered()) {
    if (record->TriggerData.empty()) continue;
    // A record with a state is also skipped when this trigger has no owner name.
    if (!record->TriggerState.empty() && (ownerName_.empty() || !util::EqualsNoCase(ownerName_, record->TriggerState)))
      continue;
    if (WasFired(record)) continue;
    pending_.push_back(record);
  }
  CountBranches();
}

bool TutorialTrigger::Check() {
  if (pending_.empty()) return false;
  const bool idle = IsIdle();
  const bool branch = branchCount_ >= 1 && AllowsBranch();
  if (!idle && !branch) return false;
  for (TutorialInfo* record : pending_) {
    // A branch record needs the branch permission even when the trigger is idle, and an ordinary
    // record needs idleness even when a branch is allowed.
    const bool eligible = record->TriggerBranch ? branch : idle;
    if (!eligible || !Matches(record)) continue;
    // Set across Fire so that a StepStarted notice for this record does not erase it from the list
    // being walked.
    firing_ = record;
    // A refused record stays pending for a later Check, and the records after it are not tried
    // this time.
    if (!Fire(record)) {
      firing_ = nullptr;
      return false;
    }
    pending_.erase(std::find(pending_.begin(), pending_.end(), record));
    CountBranches();
    firing_ = nullptr;
    return true;
  }
  return false;
}

void TutorialTrigger::OnStepStarted(TutorialInfo* record) {
  auto at = std::find(pending_.begin(), pending_.end(), record);
  if (at == pending_.end() || record == firing_) return;
  LOG(MSG_WARNING) << "Tutorial event '" << record->Name << "' is being called outside of its trigger";
  pending_.erase(at);
  CountBranches();
}

void TutorialTrigger::ClearPending() {
  pending_.clear();
  branchCount_ = 0;
}

void TutorialTrigger::DebugDump() {
  FontManager::Printf({0.1f, 0.6f}, "TUTORIAL TRIGGER is active with");
  FontManager::Printf({0.1f, 0.65f}, "    %d remaining triggers", static_cast<int>(pending_.size()));
}

void TutorialTrigger::CountBranches() {
  branchCount_ = static_cast<int32_t>(
      std::count_if(pending_.begin(), pending_.end(), [](const TutorialInfo* r) { return r->TriggerBranch; }));
}

}  // namespace tutorial
