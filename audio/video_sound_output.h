#pragma once
// Where the video streams' sound goes (gfx/video_sound.h): push streams of
// 32-bit float samples on the back end's sound layer, made only while its
// device is up. The sound plays as the clip player pushes it, and waits
// silent whenever the clip has none ready.

#include "gfx/video_sound.h"

namespace audio {

class VideoSoundOutput : public gfx::VideoSoundOutput {
 public:
  bool DeviceReady() override;
  uint32_t CreateStream(int32_t frequency, int32_t channels) override;
  void PutData(uint32_t stream, const float* samples, uint32_t bytes) override;
  void SetVolume(uint32_t stream, float volume) override;
  void Play(uint32_t stream) override;
  void FreeStream(uint32_t stream) override;
};

// Installs the back end's output for the video streams (once; the back end
// does it when it is built).
void InstallVideoSoundOutput();

}  // namespace audio
