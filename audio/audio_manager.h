#pragma once
// Minimal stand-in of the engine's audio manager (music by name, sound
// events, voice-over): made on first use and destroyed by the application's
// shut-down only when it was made. It plays nothing yet; the audio subsystem
// replaces the bodies.

namespace audio {

class AudioManager {
 public:
  // The manager, made on first use.
  static AudioManager& Instance();
  // Whether it has been made.
  static bool Exists();
  // Deletes it when it was made.
  static void Destroy();

  virtual ~AudioManager() = default;
  virtual void Update(float frameSeconds);

 protected:
  AudioManager() = default;
};

}  // namespace audio
