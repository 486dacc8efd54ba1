#pragma once
// One live tutorial step (tutorial::TutorialEvent) for one record of the
// tutorial table: it waits until its conditions hold, polling at its
// interval, then triggers (runs its step action and shows its message or
// asks its question) and is done by its kind's rule or when its end
// conditions hold; a repeat interval restarts it, or jumps to its "Repeat"
// step, while its conditions do not hold. Kinds are made by name
// (TutorialEventFactory), conditions tested by name
// (TutorialConditionTester) and step actions run by name
// (TutorialActionHandler); the framework adds its own to each registry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "dialog/tutorial.h"

namespace tutorial {

class TutorialEvent {
 public:
  TutorialEvent(Tutorial* tutorial, TutorialInfo* record);
  virtual ~TutorialEvent();
  TutorialEvent(const TutorialEvent&) = delete;
  TutorialEvent& operator=(const TutorialEvent&) = delete;

  virtual bool TestPrerequisites();
  virtual bool TestConditions();
  // False without end conditions.
  virtual bool TestEndConditions();
  // While true the step is neither started nor tested.
  virtual bool IsBlocked() { return false; }
  // False refuses side steps while this step runs.
  virtual bool AllowsTrigger() { return true; }
  virtual void Tick(float dt);
  virtual void Start();
  // The step is deleted before it is done.
  virtual void OnLeave() {}
  virtual void Trigger();
  virtual void OnInput(int32_t value) { (void)value; }
  virtual void OnInput(float value) { (void)value; }
  virtual void DebugDump();

  Tutorial* GetTutorial() const { return tutorial_; }
  TutorialInfo* GetRecord() const { return record_; }
  const std::string& GetName() const { return record_->Name; }
  bool IsDone() const { return done_; }
  bool IsStarted() const { return started_; }
  bool IsTriggered() const { return triggered_; }
  const math::Counter& GetPollTimer() const { return poll_; }
  const math::Counter& GetRepeatTimer() const { return repeat_; }

 protected:
  Tutorial* tutorial_;
  TutorialInfo* record_;
  math::Counter poll_;
  math::Counter repeat_;
  bool done_ = false;
  bool started_ = false;
  bool triggered_ = false;
};

// "default": triggered, then done.
class TutorialEventDefault : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  void Trigger() override;
};

// "prompt": the engine's message box with the step's message; done when it
// is closed (at once without a message).
class TutorialPrompt : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  ~TutorialPrompt() override;
  void Trigger() override;

 private:
  // Told when the box is closed; the box may outlive the step.
  std::shared_ptr<TutorialPrompt*> alive_;
};

// "starter": asks in the engine's Yes/No box whether to take the tutorial.
// Yes runs the step's action and tells the tutorial; No aborts it.
class TutorialStarter : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  ~TutorialStarter() override;
  void Trigger() override;

 private:
  void Answer(bool yes);
  // The answers reach the step only while it lives.
  std::shared_ptr<TutorialStarter*> alive_;
};

// A step that shows something and waits for it to go: done once its message
// has been open and is closed again, or earlier by its end conditions.
class TutorialGenMessage : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  void Trigger() override;
  void Tick(float dt) override;
  virtual void ShowMessage(const std::string& textKey) = 0;
  virtual bool IsMessageOpen() = 0;

 protected:
  bool messageShown_ = false;
  bool messageSeenOpen_ = false;
};

// The step kinds by name (case-insensitive); the engine's four are there
// from the start.
class TutorialEventFactory {
 public:
  using Creator = TutorialEvent* (*)(Tutorial* tutorial, TutorialInfo* record);

  static TutorialEventFactory& Instance();
  // A name taken is refused (false) unless replace is set.
  bool Register(const std::string& name, Creator creator, bool replace = false);
  // Null for an unregistered kind.
  Creator Find(std::string_view name) const;

 private:
  TutorialEventFactory();
  struct Entry {
    Creator creator;
  };
  num::NamedSet<Entry*> kinds_{true, true, false};
};

class TutorialConditionTester {
 public:
  using TestFn = bool (*)(const std::string& data, TutorialEvent* step);
  struct CONDITION_TEST {
    std::string name;
    TestFn test = nullptr;
  };

  // What the engine's tests ask of the engine: replaceable so the tests can
  // be checked against stubs.
  struct EngineQueries {
    // The engine popup of that name exists (not loaded for the question)
    // and is visible or has movers running.
    bool (*popupOpen)(const std::string& name);
    // The panel exists, the widget inside it when one is named, and it is
    // visible together with all its parents.
    bool (*panelVisible)(const std::string& panel, const std::string& widget);
    bool (*transitionRunning)();
    std::string (*currentStateName)();
    bool (*versionHolds)(const std::string& conditions);
  };
  static EngineQueries& Queries();
  // The queries through the engine's own managers.
  static EngineQueries EngineDefaults();

  static TutorialConditionTester& Instance();
  bool Register(const std::string& name, TestFn test, bool replace = false);
  bool IsRegistered(std::string_view name) const { return tests_.Contains(name); }
  // With both a type and data and a test registered under the type, the
  // test's answer; otherwise the default.
  bool Test(const std::string& type, const std::string& data, TutorialEvent* step, bool defaultValue = true) const;
  // Every condition holds (true for none).
  bool TestAll(const std::vector<TutorialCondition>& conditions, TutorialEvent* step) const;

 private:
  TutorialConditionTester();
  num::NamedSet<CONDITION_TEST*> tests_{true, true, false};
};

class TutorialActionHandler {
 public:
  using Action = void (*)(const std::string& data, const std::string& target, TutorialEvent* step);
  struct TUTORIAL_ACTION {
    std::string name;
    Action action = nullptr;
  };

  static TutorialActionHandler& Instance();
  bool Register(const std::string& name, Action action, bool replace = false);
  // Runs the named action when it is registered; nothing otherwise.
  void Run(const std::string& name, const std::string& data, const std::string& target, TutorialEvent* step) const;

 private:
  TutorialActionHandler() = default;
  num::NamedSet<TUTORIAL_ACTION*> actions_{true, true, false};
};

}  // namespace tutorial
