#include "gameflow/game_flow_manager.h"

#include "app/game_application.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/window_handler.h"
#include "audio/audio.h"
#include "base/log.h"
#include "core/profiler.h"
#include "core/system_error.h"
#include "core/timer.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/theora_stream.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"

namespace gameflow {

GameFlowManager& GameFlowManager::Instance() {
  static GameFlowManager manager;
  return manager;
}

GameFlowManager::GameFlowManager() : num::NamedSet<GameState*>(true, true, false) {}

GameFlowManager::~GameFlowManager() = default;

GameState* GameFlowManager::RegisterState(const std::string& name, GameState* state) {
  if (Find(name)) {
    LOG(MSG_ERROR) << "Duplicating the same game name into the game flow manager: " << name;
    delete state;
    return nullptr;
  }
  if (!state) return nullptr;
  state->SetName(name);
  Insert(name, state);
  return state;
}

void GameFlowManager::EnterState(GameState* state) {
  if (!state) {
    LOG(MSG_WARNING) << "Trying to enter an invalid state into game flow manager";
    return;
  }
  if (current_) current_->Exit();
  previous_ = current_;
  current_ = state;
  pending_ = nullptr;
  toldInput_ = nullptr;
  state->PrepareEnter();
  state->Enter();
  // The time spent leaving and entering (loading) is not the next frame's step.
  util::Timer::Instance().Tick();
  util::Timer::Instance().Tick();
}

void GameFlowManager::JumpToState(const std::string& name) {
  GameState* state = Find(name);
  if (!state) {
    LOG(MSG_WARNING) << "Trying to jump to an invalid state";
    return;
  }
  EnterState(state);
}

void GameFlowManager::GoToState(const std::string& name, float delay) {
  GameState* state = Find(name);
  if (!state) {
    LOG(MSG_FATAL) << "Unable to go to state " << name;
    return;
  }
  pending_ = state;
  pendingDelay_ = delay;
}

void GameFlowManager::TransitionTo(const std::string& transition, const std::string& target,
                                   const std::string& command, GameTransition::EndCallback endCallback) {
  if (!current_ && !pending_) {
    JumpToState(target);
    return;
  }
  transitions_.Start(transition, target, command, std::move(endCallback));
}

bool GameFlowManager::IsSwitching() const { return pending_ != nullptr || transitions_.GetOut() != nullptr; }

std::string GameFlowManager::GetCurrentStateName() const { return current_ ? current_->GetName() : "unknown"; }
std::string GameFlowManager::GetPreviousStateName() const { return previous_ ? previous_->GetName() : "unknown"; }

bool GameFlowManager::ShouldRun() const {
  if (util::Timer::Instance().GetTotalTime() - resumeTime_ <= kResumeDelay) return false;
  const GameApp* app = GameApp::Instance();
  return !(app && app->GetHandler() && !app->GetHandler()->IsActive());
}

void GameFlowManager::Update() {
  const float dt = util::Timer::Instance().GetFrameDelta();
  const bool frozen = freezeWhenInactive_ && !ShouldRun();
  const float stateDt = frozen ? 0.0f : dt;
  if (current_) {
    if (util::SystemError::Instance().HasPending()) util::SystemError::Instance().Report();
    UIPopupManager::Instance().Update();
    {
      util::ProfilingScope scope("GameLoop");
      if (!transitions_.IsRunning()) {
        // Clicks reach a state only once no transition covers it: the log
        // says when, as a player may act from then on.
        if (toldInput_ != current_) {
          toldInput_ = current_;
          LOG(MSG_COMMENT) << "Game state " << current_->GetName() << " takes input";
        }
        current_->Tick(stateDt);
        input::Keyboard::Instance().Update(dt);
        input::Mouse::Instance().Dispatch(dt);
      } else {
        transitions_.Tick(stateDt);
        // The state under a transition runs only where the transition lets it.
        float t = 0.0f;
        if (!frozen) {
          GameTransition* out = transitions_.GetOut();
          GameTransition* left = (out && !out->IsFinished()) ? out : transitions_.GetIn();
          if (!left || left->KeepsStateRunning() || left->IsFinished()) t = dt;
        }
        if (current_) current_->TickInTransition(t);
        ui::UIManager::Instance().Tick(dt);
      }
    }
    if (current_ && GameApp::Instance()) {
      util::ProfilingScope scope("Render");
      Render();
    }
  }
  if (pending_) {
    pendingDelay_ -= dt;
    if (pendingDelay_ < 0.0f) EnterState(pending_);
  }
  audio::Audio::Instance().Update(dt);
  TheoraStream::TickVideoManager(stateDt);
}

bool GameFlowManager::Render() {
  if (!current_ || !current_->IsActive()) return true;
  GameApp* app = GameApp::Instance();
  if (app && app->SkipRenderWhileAsleep()) return false;
  if (current_->Render()) return true;
  if (app) app->RecoverAfterFailedRender();
  return false;
}

void GameFlowManager::OnLanguageChanged() {
  if (GameRMS* store = GameRMS::Instance()) ui::UIManager::Instance().SetLanguage(store->GetLanguage());
  for (GameState* state : *this) state->RefreshLocalizedContent();
  audio::StopBankLoops(audio::Audio::Instance());
}

void GameFlowManager::Reset() {
  transitions_.Clear();
  DeleteAll();
  current_ = previous_ = pending_ = nullptr;
  toldInput_ = nullptr;
  pendingDelay_ = 0.0f;
  resumeTime_ = 0.0f;
  freezeWhenInactive_ = true;
  }

void GameFlowManager::Shutdown() {
  if (current_) current_->Exit();
  current_ = previous_ = pending_ = nullptr;
  toldInput_ = nullptr;
  transitions_.Clear();
    DeleteAll();
}

}  // namespace gameflow
