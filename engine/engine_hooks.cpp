/*
 * Carries calls from the shell's window, scripts and cursors and from the widgets to the shared
 * objects of the audio, the UI and the game flow. The hooks keep no state here: the current game
 * state, for one, is looked up afresh at each call. Losing the focus and starting to move or size
 * the window both pause all audio, and both ways back go through one helper that asks the current
 * state first.
 */
#include "engine/engine_hooks.h"

#include "anim/biped_instance.h"
#include "anim/vanim_instance.h"
#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "audio/vo_helper.h"
#include "core/timer.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_link.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace engine {

namespace {

// The callers take null to mean that no state is current.
gameflow::GameState* CurrentState() { return gameflow::GameFlowManager::Instance().GetCurrentState(); }

// The audio comes back unless the current state keeps it paused.
void ResumeAudioUnlessTheStateKeepsItPaused() {
  gameflow::GameState* state = CurrentState();
  // With no current state nothing holds the audio back, so it resumes.
  if (!state || state->ResumesAudioOnFocus()) audio::Audio::Instance().ResumeAll();
}

}  // namespace

// ---- Window handler ----

void EngineWindowHooks::OnFocusGained() {
  gameflow::GameFlowManager::Instance().SetResumeTime(util::Timer::Instance().GetTotalTime());
  ResumeAudioUnlessTheStateKeepsItPaused();
  // The state hears of the focus last, after the resume time is set and the audio has resumed, so
  // its handler has the final word on both.
  if (gameflow::GameState* state = CurrentState()) state->OnFocusGained();
}

void EngineWindowHooks::OnFocusLost() {
  // The voice-over keeps its place to go on from when the window comes back.
  if (audio::VOHelper* voice = audio::VOHelper::Current()) voice->Pause(true);
  audio::Audio::Instance().PauseAll();
  if (gameflow::GameState* state = CurrentState()) state->OnFocusLost();
}

// Unlike a loss of focus, this leaves the state and the voice-over helper uninformed.
void EngineWindowHooks::OnSizeMoveStarted() { audio::Audio::Instance().PauseAll(); }
void EngineWindowHooks::OnSizeMoveEnded() { ResumeAudioUnlessTheStateKeepsItPaused(); }

void EngineWindowHooks::OnWindowFitted(float scaleX, float scaleY) {
  bones::BipedInstance::sizeScale = scaleX;
  bones::VAnimInstance::sizeScale = scaleY;
}

// ---- Script services ----

void EngineScriptHooks::FindPlatformFile(std::string& fileName) { ui::UIManager::Instance().FindPlatformFile(fileName); }
void EngineScriptHooks::SetUILanguageName(const std::string& name) { ui::UIManager::Instance().SetLanguage(name); }
void EngineScriptHooks::OnUILanguageChanged() { ui::UIManager::Instance().OnLanguageChanged(); }
void EngineScriptHooks::ReloadUIFonts() { ui::UIManager::Instance().ReloadFonts(); }
void EngineScriptHooks::SetEastAsianText(bool on) { ui::UIManager::Instance().SetEastAsianText(on); }

void EngineScriptHooks::ShowPrompt(const std::string& titleKey, const std::string& textKey,
                                   const std::string& buttonKey) {
  gameflow::UIPopupManager::Instance().ShowPrompt(titleKey, textKey, buttonKey, nullptr);
}

void EngineScriptHooks::StopBankLoops() { audio::StopBankLoops(audio::Audio::Instance()); }

// ---- Cursors ----

void EngineCursorHooks::LoadSpriteSet(const std::string& path) { ui::SpriteSet::Instance().Load(path, true); }

// ---- UI services ----

void EngineUIServices::OnPanelLoaded(ui::UIWidget* panel) { gameflow::UIGameLink::Instance().OnPanelLoaded(panel); }

void EngineUIServices::PlaySound(const std::string& name) {
  // The manager is reached only if it exists already. A name it has is played there and the call
  // ends; an unknown name, or any name while there is no manager, falls through to the back end
  // under the same name at 1.0f.
  if (audio::AudioManager::Exists()) {
    audio::AudioManager& manager = audio::AudioManager::Instance();
    if (manager.HasSound(name)) {
      manager.PlaySound(name, false);
      return;
    }
  }
  audio::Audio::Instance().PlaySound(name, 1.0f);
}

}  // namespace engine
