#include "engine/audio_subsystem.h"

#include "audio/audio.h"
#include "audio/audio_manager.h"

namespace engine {

void AudioManagerSubsystem::Shutdown() {
  audio::Audio::Instance().StopMusic();
  if (audio::AudioManager::Exists()) audio::AudioManager::Destroy();
}

void AudioSubsystem::LoadingFrame(float delta) { audio::Audio::Instance().Update(delta); }

// Everything the back end holds goes, and the sound library is freed.
void AudioSubsystem::Teardown() { audio::Audio::Instance().ReleaseAll(); }

void AudioSubsystem::LanguageChanged() { audio::StopBankLoops(audio::Audio::Instance()); }

}  // namespace engine
