#include "audio/video_sound_output.h"

#include "audio/audio.h"

namespace audio {

bool VideoSoundOutput::DeviceReady() { return Audio::Instance().IsInitialised(); }

uint32_t VideoSoundOutput::CreateStream(int32_t frequency, int32_t channels) {
  return gfx::DefaultVideoSoundOutput().CreateStream(frequency, channels);
}

void VideoSoundOutput::PutData(uint32_t stream, const float* samples, uint32_t bytes) {
  gfx::DefaultVideoSoundOutput().PutData(stream, samples, bytes);
}

void VideoSoundOutput::SetVolume(uint32_t stream, float volume) {
  gfx::DefaultVideoSoundOutput().SetVolume(stream, volume);
}

void VideoSoundOutput::Play(uint32_t stream) { gfx::DefaultVideoSoundOutput().Play(stream); }

void VideoSoundOutput::FreeStream(uint32_t stream) { gfx::DefaultVideoSoundOutput().FreeStream(stream); }

void InstallVideoSoundOutput() {
  // Never destroyed: a stream released late in the shut-down still finds it.
  static VideoSoundOutput* output = new VideoSoundOutput();
  gfx::SetVideoSoundOutput(output);
}

}  // namespace audio
