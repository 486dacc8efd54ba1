#pragma once
// The single state machine every screen of the program runs in: the named
// states (owned, found without regard to case), the current, previous and
// pending state, the screen-transition runner, and the per-frame update
// that ticks the popups, the current state or the running transition and
// the input hubs, renders the frame, enters a pending state whose delay ran
// out, and advances the audio and the video decoders.

#include <string>
#include <vector>

#include "core/named_set.h"
#include "gameflow/game_state.h"
#include "gameflow/transition.h"

namespace gameflow {

class GameFlowManager : public num::NamedSet<GameState*> {
 public:
  // Seconds after regaining focus before time runs again.
  static constexpr float kResumeDelay = 0.3f;

  static GameFlowManager& Instance();

  // Ownership passes to the manager; null (the state deleted) when the name
  // is taken.
  GameState* RegisterState(const std::string& name, GameState* state);
  void JumpToState(const std::string& name);
  // The named state becomes pending, replacing a pending one.
  void GoToState(const std::string& name, float delay);
  // Through a pair of screen transitions (an empty name: a random kind); at
  // once when no state is current or pending.
  void TransitionTo(const std::string& transition, const std::string& target, const std::string& command,
                    GameTransition::EndCallback endCallback);
  // The switch itself: Exit, PrepareEnter, Enter.
  void EnterState(GameState* state);
  // A pending state waits or an out-transition runs.
  bool IsSwitching() const;
  std::string GetCurrentStateName() const;
  std::string GetPreviousStateName() const;
  // Whether the application may let time run this frame.
  bool ShouldRun() const;
  // One frame; called once per frame by the application.
  void Update();
  bool Render();
  // The record store's language into the UI, the states' texts, the
  // sound banks' loops stopped.
  void OnLanguageChanged();
  // Forgets every state (the application's teardown before a reload).
  void Reset();
  // Exits the current state and deletes every state.
  void Shutdown();

  GameState* GetCurrentState() const { return current_; }
  GameState* GetPreviousState() const { return previous_; }
  GameState* GetPendingState() const { return pending_; }
  float GetPendingDelay() const { return pendingDelay_; }
  void SetResumeTime(float time) { resumeTime_ = time; }
  float GetResumeTime() const { return resumeTime_; }
  void SetFreezeWhenInactive(bool on) { freezeWhenInactive_ = on; }
  bool GetFreezeWhenInactive() const { return freezeWhenInactive_; }
  TransitionManager& GetTransitions() { return transitions_; }

 private:
  GameFlowManager();
  ~GameFlowManager();

  GameState* current_ = nullptr;
  GameState* previous_ = nullptr;
  GameState* pending_ = nullptr;
  // The state the log was last told takes input; entering a state clears it.
  const GameState* toldInput_ = nullptr;
  float pendingDelay_ = 0.0f;
  bool freezeWhenInactive_ = true;
  float resumeTime_ = 0.0f;
  TransitionManager transitions_;
};

}  // namespace gameflow
