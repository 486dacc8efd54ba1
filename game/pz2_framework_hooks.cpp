#include "game/pz2_framework_hooks.h"

#include "hom/audio/hom_audio_manager.h"

void PZ2FrameworkHooks::LoadSoundMap(const std::string& path) { hom::HOMAudioManager::Instance().Init(path, true); }

void PZ2FrameworkHooks::PrecacheDeferredSounds() { hom::HOMAudioManager::Instance().PrecacheDeferred(); }

void PZ2FrameworkHooks::ReleaseAudioSounds() { hom::HOMAudioManager::Instance().Shutdown(); }
