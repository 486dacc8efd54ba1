#pragma once
// The framework's core (the policy object's stages, the record store) calls
// its upper subsystems through one table of calls; this is the game's,
// answering for the subsystems it has. For now that is the framework audio:
// the sound map loaded and the audio started at post-initialisation, the
// deferred precaching when the content registers, the audio ended at
// shut-down. Every other call keeps the core's answer for an absent
// subsystem. The game's policy object installs it for its lifetime.

#include "hom/core/hom_core_hooks.h"

class PZ2FrameworkHooks : public hom::HOMCoreHooks {
 public:
  void LoadSoundMap(const std::string& path) override;
  void PrecacheDeferredSounds() override;
  void ReleaseAudioSounds() override;
};
