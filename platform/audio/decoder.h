#pragma once
// A source of PCM that a streaming channel pulls from as it plays: a sound
// file on disk (libvorbisfile for Ogg Vorbis, libsndfile for the rest) or a
// tracker module (libopenmpt). Decoders run under the sound system's lock,
// on whichever thread feeds the streams.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"

namespace platform::audio {

class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  virtual uint32_t Rate() const = 0;
  // Length in frames; 0 when unknown.
  virtual uint64_t LengthFrames() const = 0;
  // Appends up to frames stereo frames; answers how many (0 at the end).
  virtual uint32_t Read(std::vector<int16_t>& out, uint32_t frames) = 0;
  // False when the frame cannot be reached.
  virtual bool Seek(uint64_t frame) = 0;
};

// A sound file in memory decoded whole; false (with *error set) when it is
// no sound file the layer reads or holds no frame.
bool DecodeSoundFile(const void* data, uint32_t length, Pcm& out, int32_t* error);

// A sound file on disk streamed; null (with *error set) when it cannot be
// opened or decoded.
std::unique_ptr<StreamDecoder> OpenSoundFile(const std::string& path, int32_t* error);

// A tracker module in memory rendered at rate; null when libopenmpt cannot
// read it. The bytes are copied.
std::unique_ptr<StreamDecoder> OpenModule(const void* data, uint32_t length, uint32_t rate, int32_t* error);

// A tracker module in memory rendered whole at the module rate, at most
// kLongestModuleSound seconds of it; false (with *error set) when libopenmpt
// cannot read it.
inline constexpr uint32_t kModuleSoundRate = 44100;
inline constexpr uint32_t kLongestModuleSound = 60;
bool DecodeModule(const void* data, uint32_t length, Pcm& out, int32_t* error);

// A tracker module on disk streamed; null (with *error set) when it cannot
// be read or is no module.
std::unique_ptr<StreamDecoder> OpenModuleFile(const std::string& path, int32_t* error);

}  // namespace platform::audio
