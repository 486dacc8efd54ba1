#pragma once
// The single state machine every screen of the program runs in: the named
// states, the current, previous and pending state, and the per-frame update
// that ticks the current state and the input hubs, renders the frame and
// enters a pending state. Minimal stand-in: no screen transitions, popups
// or video decoders yet; the game flow fills those in.

#include <string>

#include "core/named_set.h"
#include "gameflow/game_state.h"

namespace gameflow {

class GameFlowManager : public num::NamedSet<GameState*> {
 public:
  static GameFlowManager& Instance();

  // Ownership passes to the manager; null (the state deleted) when the name
  // is taken.
  GameState* RegisterState(const std::string& name, GameState* state);
  void JumpToState(const std::string& name);
  void GoToState(const std::string& name, float delay);
  void EnterState(GameState* state);
  bool IsSwitching() const { return pending_ != nullptr; }
  std::string GetCurrentStateName() const;
  std::string GetPreviousStateName() const;
  // Whether the application may let time run this frame.
  bool ShouldRun() const;
  // One frame; called once per frame by the application.
  void Update();
  bool Render();
  // Forgets every state (the application's teardown before a reload).
  void Reset();
  // Exits the current state and deletes every state.
  void Shutdown();

  GameState* GetCurrentState() const { return current_; }
  GameState* GetPreviousState() const { return previous_; }
  GameState* GetPendingState() const { return pending_; }
  void SetResumeTime(float time) { resumeTime_ = time; }
  float GetResumeTime() const { return resumeTime_; }
  void SetFreezeWhenInactive(bool on) { freezeWhenInactive_ = on; }

 private:
  GameFlowManager();

  GameState* current_ = nullptr;
  GameState* previous_ = nullptr;
  GameState* pending_ = nullptr;
  float pendingDelay_ = 0.0f;
  bool freezeWhenInactive_ = true;
  float resumeTime_ = 0.0f;
};

}  // namespace gameflow
