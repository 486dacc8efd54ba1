#include "audio/audio.h"

namespace audio {

Audio& Audio::Instance() {
  static Audio audio;
  return audio;
}

void Audio::Update(float /*frameSeconds*/) {}
void Audio::StopMusic() {}
void Audio::PauseAll() {}
void Audio::ResumeAll() {}
void Audio::ReleaseAll() {}

}  // namespace audio
