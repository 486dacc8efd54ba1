// Sound files through libsndfile: WAV, MP3, FLAC and the rest it reads, from
// memory (samples) or from disk (streams). Ogg Vorbis, told by its content,
// goes to the Vorbis decoder instead.

#include <sndfile.h>

#include <cstdio>
#include <cstring>

#include "platform/audio/decoder.h"
#include "platform/audio/sound_system.h"
#include "platform/audio/vorbis_decoder.h"

namespace platform::audio {

namespace {

// A read-only file in memory for sf_open_virtual.
struct MemoryFile {
  const uint8_t* data;
  sf_count_t size;
  sf_count_t position;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  MemoryFile* f = static_cast<MemoryFile*>(user);
  sf_count_t to = offset;
  if (whence == SEEK_CUR) to += f->position;
  if (whence == SEEK_END) to += f->size;
  if (to < 0 || to > f->size) return -1;
  f->position = to;
  return to;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  MemoryFile* f = static_cast<MemoryFile*>(user);
  const sf_count_t n = count < f->size - f->position ? count : f->size - f->position;
  if (n <= 0) return 0;
  std::memcpy(out, f->data + f->position, static_cast<size_t>(n));
  f->position += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// Float files are scaled into the 16-bit range instead of clipping.
void PrepareRead(SNDFILE* file) { sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE); }

uint32_t ReadStereo(SNDFILE* file, uint32_t channels, std::vector<int16_t>& out, uint32_t frames,
                    std::vector<int16_t>& scratch) {
  scratch.resize(size_t{frames} * channels);
  const sf_count_t got = sf_readf_short(file, scratch.data(), frames);
  if (got <= 0) return 0;
  AppendAsStereo(out, scratch.data(), static_cast<uint32_t>(got), channels);
  return static_cast<uint32_t>(got);
}

class SndfileStream : public StreamDecoder {
 public:
  SndfileStream(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
  ~SndfileStream() override { sf_close(file_); }
  uint32_t Rate() const override { return static_cast<uint32_t>(info_.samplerate); }
  uint64_t LengthFrames() const override { return info_.frames > 0 ? static_cast<uint64_t>(info_.frames) : 0; }
  uint32_t Read(std::vector<int16_t>& out, uint32_t frames) override {
    return ReadStereo(file_, static_cast<uint32_t>(info_.channels), out, frames, scratch_);
  }
  bool Seek(uint64_t frame) override {
    return sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) == static_cast<sf_count_t>(frame);
  }

 private:
  SNDFILE* file_;
  SF_INFO info_;
  std::vector<int16_t> scratch_;
};

bool Usable(const SF_INFO& info) {
  return info.channels > 0 && info.samplerate > 0 && info.samplerate <= 384000;
}

}  // namespace

bool DecodeSoundFile(const void* data, uint32_t length, Pcm& out, int32_t* error) {
  *error = kErrFileForm;
  if (!data || length == 0) return false;
  if (IsOggVorbis(data, length)) return DecodeOggVorbis(data, length, out, error);
  MemoryFile mem{static_cast<const uint8_t*>(data), static_cast<sf_count_t>(length), 0};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
  // A tracker module is a sound file too, wherever data names one.
  if (!file) return DecodeModule(data, length, out, error);
  if (!Usable(info)) {
    sf_close(file);
    return false;
  }
  PrepareRead(file);
  out.rate = static_cast<uint32_t>(info.samplerate);
  out.samples.clear();
  if (info.frames > 0 && info.frames < (sf_count_t{1} << 31)) out.samples.reserve(static_cast<size_t>(info.frames) * 2);
  std::vector<int16_t> scratch;
  while (ReadStereo(file, static_cast<uint32_t>(info.channels), out.samples, 16384, scratch) > 0) {
  }
  sf_close(file);
  if (out.Frames() == 0) return false;
  *error = kOk;
  return true;
}

std::unique_ptr<StreamDecoder> OpenSoundFile(const std::string& path, int32_t* error) {
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (!probe) {
    *error = kErrFileOpen;
    return nullptr;
  }
  // Enough for an Ogg page header with a full segment table and the start
  // of its first packet.
  uint8_t head[300];
  const size_t got = std::fread(head, 1, sizeof head, probe);
  if (IsOggVorbis(head, got) && std::fseek(probe, 0, SEEK_SET) == 0) return OpenOggVorbis(probe, error);
  std::fclose(probe);
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // The file is there (it opened above): a tracker module streams too;
    // anything else is unreadable as sound.
    return OpenModuleFile(path, error);
  }
  if (!Usable(info)) {
    sf_close(file);
    *error = kErrFileForm;
    return nullptr;
  }
  PrepareRead(file);
  *error = kOk;
  return std::make_unique<SndfileStream>(file, info);
}

}  // namespace platform::audio
