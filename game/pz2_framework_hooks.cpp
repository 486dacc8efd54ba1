/*
 * Passes the framework core's calls on to the objects that do the work: the audio manager, the
 * popup manager and the application's settings. No state is kept here, so the methods depend only
 * on those objects being there when called.
 */
#include "game/pz2_framework_hooks.h"

#include "app/game_application.h"
#include "core/utf.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"

void PZ2FrameworkHooks::LoadSoundMap(const std::string& path) { hom::HOMAudioManager::Instance().Init(path, true); }

void PZ2FrameworkHooks::PrecacheDeferredSounds() { hom::HOMAudioManager::Instance().PrecacheDeferred(); }

void PZ2FrameworkHooks::ReleaseAudioSounds() { hom::HOMAudioManager::Instance().Shutdown(); }

void PZ2FrameworkHooks::ShowMessage(const std::string& titleKey, const std::string& textKey,
                                    const std::string& buttonKey, void (*onClose)()) {
  gameflow::UIPopupManager::Instance().ShowPrompt(
      util::ToWide(titleKey), util::ToWide(textKey), util::ToWide(buttonKey),
      [onClose](int32_t, ui::UIWidget*) {
        // onClose may be null. The prompt's own two arguments are dropped, because the callback
        // takes none.
        if (onClose) onClose();
      },
      false, true, true);
}

void PZ2FrameworkHooks::FocusCreateProfileBox(bool nameBox) {
  GameApp* app = GameApp::Instance();
  // Without an application, or with settings of another type, the call does nothing.
  if (auto* settings = app ? dynamic_cast<GameSettings*>(app->GetSettings()) : nullptr)
    settings->FocusCreateProfileBox(nameBox);
}
