#include "audio/audio.h"

#include "audio/video_sound_output.h"

namespace audio {

namespace {
Audio* g_replacement = nullptr;
}  // namespace

Audio& Audio::Instance() {
  static Audio audio;
  // The video streams' sound follows the back end's device.
  [[maybe_unused]] static const bool videoSound = (InstallVideoSoundOutput(), true);
  return g_replacement ? *g_replacement : audio;
}

void Audio::Replace(Audio* audio) { g_replacement = audio; }

void Audio::Update(float /*frameSeconds*/) {}
void Audio::StopMusic() {}
void Audio::PauseAll() {}
void Audio::ResumeAll() {}
void Audio::ReleaseAll() {}

void StopBankLoops(Audio& /*audio*/) {}

}  // namespace audio
