/*
 * Carries the sound of video clips to the sound layer of the audio back end. The layer is looked
 * up at the time of each call and not kept here, so a call made while there is none does nothing,
 * and CreateStream then returns 0.
 */
#include "audio/video_sound_output.h"

#include "audio/audio.h"
#include "platform/audio/sound_system.h"

namespace audio {

namespace {
platform::audio::SoundSystem* Layer() { return Audio::Instance().GetSoundSystem(); }
}  // namespace

bool VideoSoundOutput::DeviceReady() { return Audio::Instance().IsInitialised(); }

uint32_t VideoSoundOutput::CreateStream(int32_t frequency, int32_t channels) {
  platform::audio::SoundSystem* layer = Layer();
  // 0 stands for no stream. The signs are tested before the casts below, where a frequency of -1
  // would turn into 4294967295.
  if (!layer || frequency <= 0 || channels <= 0) return 0;
  return layer->StreamCreatePush(static_cast<uint32_t>(frequency), static_cast<uint32_t>(channels),
                                 platform::audio::kSampleFloat);
}

void VideoSoundOutput::PutData(uint32_t stream, const float* samples, uint32_t bytes) {
  if (platform::audio::SoundSystem* layer = Layer()) layer->StreamPutData(stream, samples, bytes);
}

void VideoSoundOutput::SetVolume(uint32_t stream, float volume) {
  if (platform::audio::SoundSystem* layer = Layer())
    layer->ChannelSetAttribute(stream, platform::audio::kAttribVol, volume);
}

void VideoSoundOutput::Play(uint32_t stream) {
  if (platform::audio::SoundSystem* layer = Layer()) layer->ChannelPlay(stream, false);
}

void VideoSoundOutput::FreeStream(uint32_t stream) {
  if (platform::audio::SoundSystem* layer = Layer()) layer->StreamFree(stream);
}

// Further calls hand gfx the same object again, since the static is built once.
void InstallVideoSoundOutput() {
  // Never destroyed: a stream released late in the shut-down still finds it.
  static VideoSoundOutput* output = new VideoSoundOutput();
  gfx::SetVideoSoundOutput(output);
}

}  // namespace audio
