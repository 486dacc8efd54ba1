#pragma once
// The OpenAL Soft device and context of the sound system: the system's
// default output, or a loopback device whose mix the program renders into
// memory (tests, benchmarks). Only the layer's own files see OpenAL.

#include <cstdint>
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform::audio {

class AlDevice {
 public:
  AlDevice() = default;
  ~AlDevice() { Close(); }
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  // Opens the named output (empty: the default) or, with loopback, a
  // loopback device rendering 32-bit float stereo; freq is the mixing rate.
  // False when no device or context can be made.
  bool Open(const std::string& name, bool loopback, uint32_t freq);
  void Close();
  bool IsOpen() const { return context_ != nullptr; }
  bool IsLoopback() const { return loopback_; }
  uint32_t Freq() const { return freq_; }
  const std::string& Name() const { return name_; }

  // Makes the context current for this thread's OpenAL calls.
  void MakeCurrent();
  // Loopback only: frames of interleaved stereo floats.
  void Render(float* out, uint32_t frames);

  // The system's output devices (default one first when known); for a
  // loopback layer one device, "Loopback".
  static std::vector<std::string> ListOutputs(std::string* defaultName);

 private:
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  bool loopback_ = false;
  uint32_t freq_ = 0;
  std::string name_;
  void* render_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace platform::audio
