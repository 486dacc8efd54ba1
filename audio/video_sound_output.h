#pragma once
// Where the video streams' sound goes (gfx/video_sound.h): the back end's
// push streams, made only while its device is ready. The mixer has no push
// streams yet, so the streams made are counted and play nothing; the
// device-ready flag is the back end's own.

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
