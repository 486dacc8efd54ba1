#pragma once
// The interface of a sound description: the names of a game's music, stings,
// sound events and loops with their flags, the folders and extensions of its
// files, its fade times and how one music follows another. The audio
// manager plays what a description names.

#include <cstdint>
#include <string>

namespace audio {

class AudioData {
 public:
  virtual ~AudioData() = default;
  virtual int32_t GetDefaultMusic() { return 0; }
  virtual int32_t GetStartMusic() { return GetDefaultMusic(); }
  virtual std::string GetSoundFolder() { return "sounds/"; }
  virtual std::string GetMusicFolder() { return GetSoundFolder(); }
  virtual std::string GetExtraMusicFolder() { return {}; }
  virtual std::string GetVOFolder() { return "vo/"; }
  virtual std::string GetSoundBankFile() { return "soundbank.lua"; }
  virtual std::string GetExtension() { return ".ogg"; }
  virtual std::string GetVOExtension() { return GetExtension(); }
  virtual float GetFadeInTime() { return 2.0f; }
  virtual float GetFadeOutTime() { return 2.0f; }
  virtual bool IsMusicLooped(int32_t /*index*/) { return false; }
  virtual bool PrecacheMusic() { return false; }
  virtual bool ShouldPrecacheSFX() { return false; }
  virtual bool IsEventUnique(int32_t /*index*/) { return false; }
  virtual bool IsEventInterrupt(int32_t /*index*/) { return false; }
  virtual int32_t GetMusicCount() = 0;
  virtual int32_t GetStingCount() = 0;
  virtual int32_t GetEventCount() = 0;
  virtual int32_t GetLoopCount() = 0;
  // Empty out of range.
  virtual std::string GetMusicName(int32_t index) = 0;
  virtual std::string GetStingName(int32_t index) = 0;
  virtual std::string GetEventName(int32_t index) = 0;
  virtual std::string GetLoopName(int32_t index) = 0;
  // Chooses the music that follows when one ends.
  virtual void NextMusic(int32_t& /*index*/) {}
  // Told once when a sting has ended.
  virtual void OnStingEnded(int32_t& /*index*/) {}
  virtual bool IsPauseSting(int32_t /*index*/) { return false; }
  // Index or -1; letter case does not count.
  virtual int32_t FindMusic(const std::string& name);
  virtual int32_t FindSting(const std::string& name);
  virtual int32_t FindEvent(const std::string& name);
  virtual int32_t FindLoop(const std::string& name);
};

}  // namespace audio
