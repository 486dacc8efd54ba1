#pragma once
// The framework's tutorial of an in-game state, in its least form: the
// engine's runner with the framework's answers around it. The running one
// is reached through HOMTutorial::Current (item interaction, tooltips and
// the logic tests ask it); it reports each step it reaches to the tutorial
// save data, so that a tutorial left half-way goes on after a reload, and
// an aborted tutorial leaves no record. It registers the framework's
// condition kinds "keyword" and "inventory", the step action "action"
// (actions run in the state's top room, on an item when one is named) and
// the message kinds "message" and "message_over" (shown in the framework's
// tutorial overlay, in the engine's message box when its panel is missing).
//
// HOMTutorialTrigger fires the steps whose "TriggerData" keyword
// expression holds, once per profile each (a keyword named after the step
// with "_tutorial_triggered" remembers it), starting them through its
// in-game state.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dialog/tutorial.h"
#include "dialog/tutorial_trigger.h"
#include "hom/core/hom_types.h"
#include "hom/progress/hom_hint_marker.h"

namespace hom {

class HOMTutorialTrigger;

class HOMTutorial : public tutorial::Tutorial {
 public:
  // The state owns the tutorial; its name keys the saved record.
  HOMTutorial(HOMGameState* state, std::string stateName);
  ~HOMTutorial() override;

  // The running framework tutorial, or null.
  static HOMTutorial* Current();
  // The framework's condition kinds, step action and message kinds (the
  // policy object's registration stage; a second call changes nothing).
  static void RegisterKinds();

  void Start(const std::string& name) override;
  // Whether the running step lets the named object through: its white list
  // when it has one, else its black list; side steps do not count.
  bool IsAllowed(std::string_view name) const;
  // The state's trigger drops what it waits for, the state's record goes,
  // and the chain stops.
  void Abort() override;
  std::string GetOwnerName() const override { return stateName_; }
  bool HasWaitingTriggers() const override;

  // Steps wait while the test answers true (the state is busy changing
  // rooms or states).
  void SetBusyTest(std::function<bool()> busy) { busy_ = std::move(busy); }
  void Tick(float dt) override;

  HOMGameState* GetState() const { return state_; }
  // The companion that points at what the tutorial's hints name: asked of
  // CreateCompanion when a start leaves the tutorial running without one;
  // the framework's tutorial makes none.
  virtual HOMHintMarker* CreateCompanion() { return nullptr; }
  HOMHintMarker* GetHintMarker() const { return companion_.get(); }
  // The state's trigger, or null; the state tells the tutorial.
  void SetTrigger(HOMTutorialTrigger* trigger) { trigger_ = trigger; }

 private:
  HOMGameState* state_;
  std::string stateName_;
  HOMTutorialTrigger* trigger_ = nullptr;
  std::function<bool()> busy_;
  std::unique_ptr<HOMHintMarker> companion_;
};

class HOMTutorialTrigger : public tutorial::TutorialTrigger {
 public:
  // Starts the named tutorial in the owning state.
  using Starter = std::function<void(const std::string& name)>;
  // Whether the owning state runs a tutorial, and the tutorial.
  using RunningTutorial = std::function<HOMTutorial*()>;

  HOMTutorialTrigger(std::string stateName, Starter starter, RunningTutorial running);

  bool IsBusy() override;
  bool AllowsBranch() override;
  bool Matches(tutorial::TutorialInfo* record) override;
  bool Fire(tutorial::TutorialInfo* record) override;
  bool WasFired(tutorial::TutorialInfo* record) override;

  static std::string FiredKeyword(const tutorial::TutorialInfo& record) { return record.Name + "_tutorial_triggered"; }

 private:
  Starter starter_;
  RunningTutorial running_;
};

}  // namespace hom
