#pragma once
// What the framework's core asks of the framework audio (hom/audio), which
// ranks above it: the policy object's stages start it, register its sound
// events, preload its banks and end it. See hom_hooks.h.

#include <string>

#include "hom/core/hom_hooks.h"

namespace hom {

class HOMAudioHooks : public HOMHooks<HOMAudioHooks> {
 public:
  // The framework audio manager loads its sound map and starts the audio.
  virtual void LoadSoundMap(const std::string& path) { (void)path; }
  // The audio manager's sound events (a built-in kind of the registration).
  virtual void RegisterSoundEvents() {}
  // The framework audio manager preloads the sound banks when its
  // description defers its precaching to the content's registration.
  virtual void PrecacheDeferredSounds() {}
  // The framework audio manager lets its description go and frees the
  // device.
  virtual void ReleaseAudioSounds() {}
};

}  // namespace hom
