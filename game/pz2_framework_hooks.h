#pragma once
// The framework's core (the policy object's stages, the record store) calls
// its upper subsystems through one table of calls; this is the game's,
// answering for the subsystems it has: the framework audio (the sound map
// loaded and the audio started at post-initialisation, the deferred
// precaching when the content registers, the audio ended at shut-down), the
// stock message box and the name box of the create-profile popup (the
// store's name errors). Every other call keeps the core's answer for an
// absent subsystem. The game's policy object installs it for its lifetime.

#include "hom/core/hom_core_hooks.h"

class PZ2FrameworkHooks : public hom::HOMCoreHooks {
 public:
  void LoadSoundMap(const std::string& path) override;
  void PrecacheDeferredSounds() override;
  void ReleaseAudioSounds() override;
  void ShowMessage(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                   void (*onClose)()) override;
  void FocusCreateProfileBox(bool nameBox) override;
};
