/*
 * Owns one OpenAL device with its context, either a real output or a loopback device whose mix the
 * caller pulls through Render. Open builds both or neither, and Close releases them and may be
 * called at any time.
 */
#include "platform/audio/al_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

namespace platform::audio {

bool AlDevice::Open(const std::string& name, bool loopback, uint32_t freq) {
  // Reopening releases the previous pair first, so it cannot leak.
  Close();
  if (loopback) {
    // Loopback is an OpenAL Soft extension, so its functions are looked up at run time; if either
    // is absent, Open fails before a device exists.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!open || !render_) return false;
    device_ = open(nullptr);
  } else {
    // A null name asks OpenAL for the default output.
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  }
  if (!device_) return false;
  // No head-related filtering and no output limiter: the mix is the plain
  // sum of the channels, so what a test reads back is exact.
  const ALCint attributes[] = {ALC_FREQUENCY,
                               static_cast<ALCint>(freq),
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               0};
  // A real output gets no channel or sample format, since the device settles that itself.
  const ALCint deviceAttributes[] = {ALC_FREQUENCY, static_cast<ALCint>(freq), ALC_HRTF_SOFT, ALC_FALSE, 0};
  context_ = alcCreateContext(device_, loopback ? attributes : deviceAttributes);
  if (!context_) {
    // Without a context the device is of no use, and closing it here keeps device_ null after a
    // failure.
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  loopback_ = loopback;
  freq_ = freq;
  if (loopback) {
    name_ = "Loopback";
  } else {
    // Falls back to the basic specifier, and to an empty name, because a std::string must not be
    // built from null.
    const ALCchar* spec = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!spec) spec = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = spec ? spec : "";
  }
  MakeCurrent();
  return true;
}

void AlDevice::Close() {
  if (context_) {
    // A context should not be destroyed while current, and its device can be closed only once the
    // context is gone.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
  loopback_ = false;
}

void AlDevice::MakeCurrent() {
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// A frame is one sample for each channel: with stereo floats, 480 frames fill 960 floats in out.
void AlDevice::Render(float* out, uint32_t frames) {
  if (!loopback_ || !device_ || frames == 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device_, out, static_cast<ALCsizei>(frames));
}

std::vector<std::string> AlDevice::ListOutputs(std::string* defaultName) {
  std::vector<std::string> names;
  // The extended list is used where available; the default name below is taken from the same kind,
  // so it can be matched against the list.
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
  const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
  // A list of zero-terminated names ending with an empty one.
  for (const ALCchar* p = list; p && *p; p += std::strlen(p) + 1) names.emplace_back(p);
  if (defaultName) {
    const ALCchar* d = alcGetString(nullptr, all ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
    *defaultName = d ? d : "";
  }
  return names;
}

}  // namespace platform::audio
