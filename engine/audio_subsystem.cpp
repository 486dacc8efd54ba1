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

// The device goes last, once nothing can play on it.
void AudioSubsystem::Shutdown() { audio::Audio::Instance().Shutdown(); }

// The bank loops stop, and localised samples are loaded again in the new
// language when next played.
void AudioSubsystem::LanguageChanged() {
  audio::Audio& back = audio::Audio::Instance();
  audio::StopBankLoops(back);
  back.ResetLocalizedSamples();
}

}  // namespace engine
