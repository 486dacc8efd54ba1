#pragma once
// tutorial::TutorialTrigger: starts tutorial steps automatically. It
// collects once the records of the tutorial table that carry "TriggerData"
// (restricted by "TriggerState" to an owner of that name, and leaving out
// the ones already fired) and, each time its owner asks, fires the first
// pending record whose state the game has reached: while the trigger is
// idle, or, for records marked "TriggerBranch", while a branch is allowed.
// The framework supplies what a trigger's data means and how a step fires.

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/tutorial.h"

namespace tutorial {

class TutorialTrigger {
 public:
  // The owner's name restricts records with a "TriggerState".
  explicit TutorialTrigger(std::string ownerName = {});
  virtual ~TutorialTrigger();
  TutorialTrigger(const TutorialTrigger&) = delete;
  TutorialTrigger& operator=(const TutorialTrigger&) = delete;

  // Appends the records due to fire (the list is not emptied first).
  virtual void Collect();
  virtual void Spare() {}
  // Fires at most one record; true when one fired.
  virtual bool Check();
  virtual bool IsIdle() { return !IsBusy(); }
  virtual bool AllowsBranch() { return false; }
  virtual void DebugDump();
  virtual bool IsBusy() = 0;
  // The game is now in the state the record's "TriggerData" describes.
  virtual bool Matches(TutorialInfo* record) = 0;
  // Starts the step; false when it did not start.
  virtual bool Fire(TutorialInfo* record) = 0;
  virtual bool WasFired(TutorialInfo* record) = 0;
  // A step started by other means leaves the list, with a warning.
  virtual void OnStepStarted(TutorialInfo* record);

  const std::vector<TutorialInfo*>& GetPending() const { return pending_; }
  int32_t GetBranchCount() const { return branchCount_; }
  const std::string& GetOwnerName() const { return ownerName_; }
  // Drops every pending record.
  void ClearPending();

 private:
  void CountBranches();

  std::string ownerName_;
  std::vector<TutorialInfo*> pending_;
  int32_t branchCount_ = 0;
  TutorialInfo* firing_ = nullptr;
};

}  // namespace tutorial
