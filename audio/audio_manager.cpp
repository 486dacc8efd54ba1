#include "audio/audio_manager.h"

namespace audio {

namespace {
AudioManager* gManager = nullptr;
}

AudioManager& AudioManager::Instance() {
  if (!gManager) gManager = new AudioManager;
  return *gManager;
}

bool AudioManager::Exists() { return gManager != nullptr; }

void AudioManager::Destroy() {
  delete gManager;
  gManager = nullptr;
}

void AudioManager::Update(float /*frameSeconds*/) {}

}  // namespace audio
