#pragma once
// hom::HOMAction: one script command of the framework ("show this item",
// "go to that room"), made by the action factory from a row of an action
// list or an inline action, aimed at a target item of a room, and driven
// frame by frame by whoever holds it: an item's action queue, the room's own
// list, a sequence. Most kinds work the moment they start and end in the
// same frame; timed kinds run a timer (fades, glows) and waiting kinds stay
// until something they wait for happens.
//
// Every holder drives its actions the same way each frame: Update with the
// frame time, Start when due, Finish once IsDone answers true; afterwards
// the done ones are deleted from the last to the first.
//
// hom::HOMActionRegistry knows every action from construction to deletion:
// it refuses starts once too many exist (data that runs itself without
// end), tells watchers about actions coming and going, and writes the
// developer's action trace.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

struct ActionInfo;

class HOMAction {
 public:
  HOMAction(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom);
  virtual ~HOMAction();
  HOMAction(const HOMAction&) = delete;
  HOMAction& operator=(const HOMAction&) = delete;

  // Sets started; the registry runs the kind's work unless it is full, in
  // which case the action is done without having run.
  virtual bool Start();
  virtual void Finish() { OnFinish(); }
  // Finish unless already done, so that a flush never applies the end state
  // twice.
  virtual void ForceComplete(int32_t flag);
  virtual void Run() {}
  virtual void OnFinish() {}
  // Spends dt on the delay while it runs, else on the timer.
  virtual void Update(float dt);
  // The holders' step: the start delay is spent here and the kind's Update
  // sees only the frames after it, so no kind can wait for good by an Update
  // of its own that leaves the delay alone.
  void Advance(float dt);
  virtual bool AffectsAlpha() const { return false; }
  virtual float GetAlpha() const { return alpha; }
  virtual bool AffectsRotation() const { return false; }
  virtual float GetRotation() const { return rotation; }
  virtual bool AffectsScale() const { return false; }
  virtual float GetScale() const { return scale; }
  // An action that affects position answers an absolute position.
  virtual bool AffectsPosition() const { return false; }
  virtual math::Vec2 GetOffset() const { return math::Vec2(0.0f, 0.0f); }
  virtual bool IsGlowAction() const { return false; }
  virtual bool IsBlocking() const { return true; }
  virtual bool IsPersistent() const { return false; }
  virtual bool IsWidgetHint() const { return false; }
  // The kind said so, or the run time is over.
  virtual bool IsDone() const { return done || timer.remaining < 0.0f; }
  virtual void SetDone() { done = true; }
  // Whether an early completion is allowed (a room's FinishAllActions).
  virtual bool CanCompleteEarly() const { return false; }

  // Neither started nor done, and the delay has run out.
  bool IsDue() const { return !started && !done && delay.remaining < 0.0f; }
  // Neither started nor done, and the delay still runs.
  bool IsWaiting() const { return !started && !done && delay.remaining >= 0.0f; }
  // The row's fields, empty without a row.
  const std::string& RowName() const;
  const std::string& ItemID() const;
  const std::string& Var1() const;
  const std::string& Var2() const;
  const std::string& Var3() const;
  // ActionSource of the row, the target item and the room.
  std::string RowSource() const;

  HOMItem* item = nullptr;
  HOMRoom* room = nullptr;
  float alpha = 1.0f;
  float scale = 1.0f;
  float rotation = 0.0f;
  math::Counter timer{4.0f, 4.0f};
  math::Counter delay{0.0f, -1.0f};
  std::string groupName;
  std::string typeName;
  bool done = false;
  bool started = false;
  ActionInfo* info = nullptr;
  bool ownsInfo = false;
};

// Where an action's row comes from, as the end of a line about its data
// error: " (infos/actions.lua, row 7)" for a row of the action
// table; for an inline action (an item's OnUse, a script line) the item and
// room that run it, " (run by item 'door' in room 'hall')"; empty when
// nothing is known.
std::string ActionSource(const ActionInfo* row, const HOMItem* item, const HOMRoom* room);

// The holder's frame for a list of actions: Advance, Start when due, Finish
// when done; then the done ones are deleted, newest first.
void TickActionList(std::vector<HOMAction*>& actions, float dt);
// An action handed to a holder: started when due; when it is then done it is
// finished and deleted and the answer is false (nothing to keep).
bool StartHandedAction(HOMAction* action);
// Runs an action out at once (a room that is not in play): Start, also when
// its delay has not run out (nothing is left to wait in), Advance with 0,
// Finish, delete.
void CompleteAtOnce(HOMAction* action);

class HOMActionRegistry {
 public:
  static HOMActionRegistry& Instance();

  void Add(HOMAction* action);
  void Remove(HOMAction* action);
  bool StartAction(HOMAction* action);
  bool IsAtLimit();

  int32_t Count() const { return static_cast<int32_t>(live_.size()); }
  const std::vector<HOMAction*>& GetLiveActions() const { return live_; }

  num::NotifyEvent<HOMAction> OnActionAdded;
  num::NotifyEvent<HOMAction> OnActionRemoved;

  // The developer's action trace, toggled by the console's "debug action".
  static bool trace;

 private:
  HOMActionRegistry() = default;
  std::vector<HOMAction*> live_;
  // Read from the policy object at the first start, then kept.
  int32_t limit_ = 0;
  bool limitRead_ = false;
};

}  // namespace hom
