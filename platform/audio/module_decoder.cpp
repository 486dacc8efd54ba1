// Tracker modules through libopenmpt, rendered as 16-bit stereo.

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/decoder.h"
#include "platform/audio/sound_system.h"

namespace platform::audio {

namespace {

class ModuleStream : public StreamDecoder {
 public:
  // Takes over the module, which the destructor destroys. The length comes from the reported
  // duration: 2.5 s at 44100 Hz is 110250 frames.
  ModuleStream(openmpt_module* module, uint32_t rate) : module_(module), rate_(rate) {
    const double seconds = openmpt_module_get_duration_seconds(module_);
    length_ = seconds > 0.0 ? static_cast<uint64_t>(std::llround(seconds * rate_)) : 0;
  }
  ~ModuleStream() override { openmpt_module_destroy(module_); }
  uint32_t Rate() const override { return rate_; }
  uint64_t LengthFrames() const override { return length_; }
  uint32_t Read(std::vector<int16_t>& out, uint32_t frames) override {
    const size_t base = out.size();
    // The vector grows by the full request so libopenmpt can write straight into it, then shrinks
    // to what came. Asked for 4096 frames and given 1000, it keeps 2000 new samples after those
    // already there.
    out.resize(base + size_t{frames} * 2);
    const size_t got = openmpt_module_read_interleaved_stereo(module_, static_cast<int32_t>(rate_), frames,
                                                              out.data() + base);
    out.resize(base + got * 2);
    return static_cast<uint32_t>(got);
  }
  bool Seek(uint64_t frame) override {
    // libopenmpt seeks by time, so frame 22050 at 44100 Hz becomes 0.5 s.
    openmpt_module_set_position_seconds(module_, static_cast<double>(frame) / rate_);
    return true;
  }

 private:
  openmpt_module* module_;
  uint32_t rate_;
  uint64_t length_ = 0;
};

}  // namespace

std::unique_ptr<StreamDecoder> OpenModule(const void* data, uint32_t length, uint32_t rate, int32_t* error) {
  *error = kErrFileForm;
  // error already holds the format code for these early returns. A zero rate must not get through,
  // because Seek divides by it.
  if (!data || length == 0 || rate == 0) return nullptr;
  int err = 0;
  // libopenmpt's own messages stay out of the program's output.
  openmpt_module* module = openmpt_module_create_from_memory2(data, length, openmpt_log_func_silent, nullptr,
                                                              openmpt_error_func_ignore, nullptr, &err, nullptr,
                                                              nullptr);
  if (!module) return nullptr;
  // The channel's loop flag repeats the piece; the module itself plays once.
  openmpt_module_set_repeat_count(module, 0);
  *error = kOk;
  // From here the stream owns the module, and nothing else destroys it.
  return std::make_unique<ModuleStream>(module, rate);
}

bool DecodeModule(const void* data, uint32_t length, Pcm& out, int32_t* error) {
  std::unique_ptr<StreamDecoder> module = OpenModule(data, length, kModuleSoundRate, error);
  if (!module) return false;
  out.rate = kModuleSoundRate;
  out.samples.clear();
  // A sound is held whole in memory: a long piece is cut, not refused.
  const uint32_t limit = kModuleSoundRate * kLongestModuleSound;
  // The limit is 2646000 frames, about 10.6 MB of 16-bit stereo. A longer piece takes 161 reads of
  // 16384 frames and a last one of 8176; a shorter one stops at the first read that gives nothing.
  while (out.Frames() < limit && module->Read(out.samples, std::min<uint32_t>(16384, limit - out.Frames())) > 0) {
  }
  // A module that opens but renders no frame counts as a bad file, so success means at least one
  // frame.
  if (out.Frames() == 0) {
    *error = kErrFileForm;
    return false;
  }
  *error = kOk;
  return true;
}

std::unique_ptr<StreamDecoder> OpenModuleFile(const std::string& path, int32_t* error) {
  *error = kErrFileForm;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = kErrFileOpen;
    return nullptr;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // OpenModule takes a 32-bit length, so a larger file is turned down instead of having its size
  // cut short. Both cases keep the format error set at the top.
  if (bytes.empty() || bytes.size() > UINT32_MAX) return nullptr;
  // The bytes vector dies on return, which is fine because OpenModule keeps a copy of its own.
  return OpenModule(bytes.data(), static_cast<uint32_t>(bytes.size()), kModuleSoundRate, error);
}

}  // namespace platform::audio
