#pragma once
// Minimal stand-in of the audio back end: the one process-wide back end with
// the operations the application shell and the game flow call. No sound
// device is opened yet, so the back end never becomes initialised and every
// operation does nothing, as the real one does without a device. The audio
// subsystem replaces the bodies (over the mixer of the platform layer).

namespace audio {

class Audio {
 public:
  // The back end, built on first use.
  static Audio& Instance();
  // Puts another back end in the built-in one's place (tests record what is
  // asked of it); null puts the built-in one back.
  static void Replace(Audio* audio);

  virtual ~Audio() = default;

  // The device is up; set by a successful start and cleared at shut-down.
  bool IsInitialised() const { return initialised_; }

  virtual void Update(float frameSeconds);
  // Stops the current and the cross-fading music when initialised.
  virtual void StopMusic();
  virtual void PauseAll();
  virtual void ResumeAll();
  // Releases every sample and frees the sound library.
  virtual void ReleaseAll();

 protected:
  Audio() = default;
  bool initialised_ = false;
};

// Stops every playing channel of the sound banks' looping samples (a
// language change); no bank exists yet.
void StopBankLoops(Audio& audio);

}  // namespace audio
