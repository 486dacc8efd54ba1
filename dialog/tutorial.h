#pragma once
// The data-driven tutorial. "infos/tutorial.lua" (global "Tutorial") lists
// steps: each has a kind, a message, conditions that make it happen, an
// action it runs, conditions that end it and the step that follows.
// tutorial::Tutorial runs one tutorial: it walks the chain of steps along
// their "Next" names, keeps at most one main step running, lets side steps
// be triggered on top of it, answers the game's questions about what the
// running step allows (pause, disabled game or interface, blocked
// navigation, white and black lists of names) and announces starts and ends
// through four events shared by every tutorial. The step kinds, condition
// tests, step actions and automatic triggers live in tutorial_event.h and
// tutorial_trigger.h; the framework derives its own tutorial from this one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/notify_event.h"
#include "core/param_set.h"
#include "core/state_data.h"

namespace tutorial {

class Tutorial;
class TutorialEvent;

// A condition: a registered test's name and its data.
struct TutorialCondition {
  std::string type;
  std::string data;
  bool operator==(const TutorialCondition&) const = default;
};

struct TutorialInfo {
  std::string Name;
  std::string Type;
  std::string Next;
  std::string Start;
  std::string Message;
  std::string Image;
  std::string MessagePos;
  float MessageX = -1.0f;
  float MessageY = -1.0f;
  std::string CustomData;
  std::string TriggerData;
  std::string TriggerState;
  std::vector<TutorialCondition> Prerequisites;
  std::vector<TutorialCondition> Conditions;
  std::vector<TutorialCondition> EndConditions;
  float PollInterval = 0.0f;
  std::string Repeat;
  float RepeatInterval = 0.0f;
  std::string ActionData;
  std::string ActionType;
  std::string ActionTarget;
  std::vector<std::string> WhiteList;
  std::vector<std::string> BlackList;
  num::ParamSet Params;
  num::ParamSet TriggerParams;
  int32_t UILevel = -1;
  bool PauseGame = false;
  bool DisableGame = false;
  bool DisableUI = false;
  bool BlockNavigation = false;
  bool DisableAbort = false;
  bool TriggerBranch = false;

  // An empty white list lets every name through; otherwise it must hold the
  // name (without regard to case).
  bool MatchesWhiteList(std::string_view name) const;
  bool InBlackList(std::string_view name) const;
};

// Parses a condition set: items split at "+" "," ";" "|" (brackets of any of
// the three kinds protect what they hold), each a type followed by its data
// in square brackets; an item without a type or data is dropped.
std::vector<TutorialCondition> ParseConditions(std::string_view text);

class TutorialData : public script::StateDataAbstract<TutorialInfo> {
 public:
  static constexpr const char* kFile = "infos/tutorial.lua";
  static constexpr const char* kTable = "Tutorial";

  // Built and loaded on first use; the Lua state is closed afterwards.
  static TutorialData& Instance();
  // Drops the loaded table (tests; the next Instance reads the file again).
  static void Destroy();
  // Reads the file again, records, list and flags cleared first.
  void Reload();

  void ReadEntry(const script::LuaObject& entry) override;

  // The record of that name; a record with a start name yields the record
  // its start name names instead (null when that is absent).
  TutorialInfo* FindStart(std::string_view name) const;
  // The file's first record, following its start name unless raw; null for
  // an empty file.
  TutorialInfo* GetFirst(bool raw) const;
  const std::vector<TutorialInfo*>& GetOrdered() const { return ordered_; }
  // Some step has a "UILevel" of 0 or more.
  bool UsesUILevels() const { return usesUILevels_; }
  // Some step has "TriggerData".
  bool UsesTriggers() const { return usesTriggers_; }

 private:
  void Clear();
  std::vector<TutorialInfo*> ordered_;
  bool usesUILevels_ = false;
  bool usesTriggers_ = false;
};

// Where a running tutorial is told to report each step it moves on to, and
// its end (a null step); the framework's save data implements it.
class TutorialSaveData {
 public:
  virtual void SaveEvent(Tutorial* runner, TutorialEvent* event) = 0;
  virtual ~TutorialSaveData() = default;
};

// The four events every tutorial fires, each with (tutorial, step record).
struct TutorialEvents {
  using Event = num::NotifyEventEx<Tutorial, TutorialInfo>;
  // The first step's record.
  Event TutorialStarted;
  // A null record.
  Event TutorialEnded;
  Event StepStarted;
  Event StepTriggered;
};

// The step object for a record, made through the step-kind registry; with
// checkPrerequisites a step whose prerequisites fail is skipped with a log
// line and its "Next" tried instead (a chain that comes back to a step it
// passed ends there, with a line). Null when no usable step is found.
std::unique_ptr<TutorialEvent> CreateStep(bool checkPrerequisites, TutorialInfo* record, Tutorial* tutorial);

class Tutorial {
 public:
  Tutorial();
  virtual ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  static TutorialEvents& GetEvents();

  // Deletes every triggered step and the current step.
  virtual void Clear();
  // Starts at the named step (its start redirect followed), or at the
  // file's first step for an empty name.
  virtual void Start(const std::string& name);
  virtual void Advance();
  virtual void Stop();
  virtual void Tick(float dt);
  virtual void ApplyUILevel();
  // Starts a side step on top of the running one; false when refused.
  virtual bool Trigger(const std::string& name);
  virtual void OnStarterAccepted() {}
  // The chain no longer advances; the current step keeps ticking.
  virtual void Abort() { stopped_ = true; }
  virtual void Finish() { Stop(); }
  virtual void OnInput(int32_t value);
  virtual void OnInput(float value);
  virtual void DebugDump();
  virtual bool IsGamePaused() const;
  virtual bool IsGameDisabled() const;
  virtual bool IsUIDisabled() const;
  virtual bool IsNavigationBlocked() const;
  virtual bool AcceptsTrigger() const;
  virtual void OnStepStarted(TutorialEvent* step) { (void)step; }
  virtual void OnStepDone(TutorialEvent* step) { (void)step; }
  virtual void OnStepTriggered(TutorialEvent* step) { (void)step; }
  // What the save data records with a step: the name of the owner the
  // tutorial runs for, and whether the owner's trigger still waits for
  // steps to fire. The framework's tutorial answers both.
  virtual std::string GetOwnerName() const { return {}; }
  virtual bool HasWaitingTriggers() const { return false; }

  // The running steps' white lists let the name through and their black
  // lists do not hold it.
  bool IsAllowed(std::string_view name) const;

  TutorialEvent* GetCurrent() const { return current_.get(); }
  // The last triggered step, the one that runs; null without one.
  TutorialEvent* GetTopTriggered() const { return triggered_.empty() ? nullptr : triggered_.back().get(); }
  size_t GetTriggeredCount() const { return triggered_.size(); }
  const std::string& GetNextStep() const { return next_; }
  void SetNextStep(const std::string& name) { next_ = name; }
  bool IsStopped() const { return stopped_; }
  void RequestFinish() { finishRequested_ = true; }
  bool IsFinishRequested() const { return finishRequested_; }
  void SetListener(TutorialSaveData* listener) { listener_ = listener; }
  TutorialSaveData* GetListener() const { return listener_; }

 protected:
  // The record whose flag the flag queries read: the top triggered step's,
  // else the current step's; null without either.
  const TutorialInfo* FlagRecord() const;
  void TellListener(TutorialEvent* step) {
    if (listener_) listener_->SaveEvent(this, step);
  }

 private:
  // Starts the step when it is due; ticks it; true when it is done.
  bool TickStep(TutorialEvent* step, float dt);
  void TickSteps(float dt);
  // Deletes a step, or keeps it until the tick ends while one runs.
  void Retire(std::unique_ptr<TutorialEvent> step);
  void Retire(std::vector<std::unique_ptr<TutorialEvent>> steps);

  std::unique_ptr<TutorialEvent> current_;
  std::vector<std::unique_ptr<TutorialEvent>> triggered_;
  std::string next_;
  bool stopped_ = false;
  bool finishRequested_ = false;
  TutorialSaveData* listener_ = nullptr;
  bool ticking_ = false;
  std::vector<std::unique_ptr<TutorialEvent>> retired_;
};

}  // namespace tutorial
