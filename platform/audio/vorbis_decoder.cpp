#include "platform/audio/vorbis_decoder.h"

// Only the callbacks this file gives are used; the header's own static ones
// would sit unused in every translation unit.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

#include "platform/audio/sound_system.h"

namespace platform::audio {

namespace {

// ---- Byte sources for ov_open_callbacks ----------------------------------

struct VorbisBytes {
  const uint8_t* data;
  size_t size;
  size_t position;
};

size_t BytesRead(void* out, size_t size, size_t count, void* source) {
  VorbisBytes* b = static_cast<VorbisBytes*>(source);
  if (size == 0) return 0;
  const size_t left = b->size - b->position;
  const size_t n = count < left / size ? count : left / size;
  std::memcpy(out, b->data + b->position, n * size);
  b->position += n * size;
  return n;
}

int BytesSeek(void* source, ogg_int64_t offset, int whence) {
  VorbisBytes* b = static_cast<VorbisBytes*>(source);
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(b->position);
  if (whence == SEEK_END) to += static_cast<ogg_int64_t>(b->size);
  if (to < 0 || to > static_cast<ogg_int64_t>(b->size)) return -1;
  b->position = static_cast<size_t>(to);
  return 0;
}

long BytesTell(void* source) { return static_cast<long>(static_cast<VorbisBytes*>(source)->position); }

size_t FileRead(void* out, size_t size, size_t count, void* source) {
  return std::fread(out, size, count, static_cast<std::FILE*>(source));
}

int FileSeek(void* source, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<std::FILE*>(source), static_cast<off_t>(offset), whence);
}

int FileClose(void* source) { return std::fclose(static_cast<std::FILE*>(source)); }

long FileTell(void* source) { return static_cast<long>(ftello(static_cast<std::FILE*>(source))); }

// ---- Decoding --------------------------------------------------------------

// Float samples to 16-bit as ov_read makes them: scaled by 32768, rounded
// to nearest (even on a tie), clipped, NaN to the lowest value. Vorbis
// hands its channels apart, the layer wants left and right interleaved.
int16_t ToShort(float v) {
  v *= 32768.0f;
  if (!(v >= -32768.0f)) return -32768;
  if (v > 32767.0f) return 32767;
  return static_cast<int16_t>(std::lrint(v));
}

void ToStereo16(const float* left, const float* right, uint32_t frames, int16_t* out) {
  uint32_t f = 0;
#if defined(__SSE2__)
  // The rounding mode is the default one, to nearest; max before min sends
  // NaN to the lowest value as the scalar path does.
  const __m128 scale = _mm_set1_ps(32768.0f);
  const __m128 low = _mm_set1_ps(-32768.0f);
  const __m128 high = _mm_set1_ps(32767.0f);
  for (; f + 4 <= frames; f += 4) {
    const __m128 l = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(left + f), scale), low), high);
    const __m128 r = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(right + f), scale), low), high);
    const __m128i li = _mm_cvtps_epi32(l);
    const __m128i ri = _mm_cvtps_epi32(r);
    const __m128i mixed = _mm_packs_epi32(_mm_unpacklo_epi32(li, ri), _mm_unpackhi_epi32(li, ri));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * size_t{f}), mixed);
  }
#endif
  for (; f < frames; ++f) {
    out[2 * size_t{f}] = ToShort(left[f]);
    out[2 * size_t{f} + 1] = ToShort(right[f]);
  }
}

// Vorbis orders three channels and five to eight as left, centre, right,
// ...; two and four as left, right, ...
uint32_t RightChannel(uint32_t channels) {
  if (channels < 2) return 0;
  return channels == 3 || channels >= 5 ? 2 : 1;
}

// One Ogg Vorbis file, in memory or streamed from disk.
class VorbisFile : public StreamDecoder {
 public:
  VorbisFile() = default;
  ~VorbisFile() override {
    if (open_) ov_clear(&file_);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  // On failure ov_open_callbacks leaves the source to the caller; on success
  // ov_clear gives it to callbacks.close_func.
  bool Open(void* source, const ov_callbacks& callbacks) {
    if (ov_open_callbacks(source, &file_, nullptr, 0, callbacks) != 0) return false;
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info || info->channels <= 0 || info->rate <= 0 || info->rate > 384000) return false;
    rate_ = static_cast<uint32_t>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    length_ = total > 0 ? static_cast<uint64_t>(total) : 0;
    return true;
  }

  bool IsOpen() const { return open_; }
  uint32_t Rate() const override { return rate_; }
  uint64_t LengthFrames() const override { return length_; }

  uint32_t Read(std::vector<int16_t>& out, uint32_t frames) override {
    uint32_t got = 0;
    int holes = 0;
    while (got < frames) {
      float** pcm = nullptr;
      int link = 0;
      const long n = ov_read_float(&file_, &pcm, static_cast<int>(std::min<uint32_t>(frames - got, 1u << 20)), &link);
      if (n == OV_HOLE) {
        // Lost or damaged pages: the decoder picks up after them.
        if (++holes > 64) break;
        continue;
      }
      if (n <= 0) break;  // the end, or a link it cannot read
      // A chained file may change its channel count at a link; a read gives
      // samples of the one link it reports.
      const vorbis_info* info = ov_info(&file_, link);
      if (!info || info->channels <= 0) break;
      const uint32_t count = static_cast<uint32_t>(n);
      const size_t base = out.size();
      out.resize(base + size_t{count} * 2);
      ToStereo16(pcm[0], pcm[RightChannel(static_cast<uint32_t>(info->channels))], count, out.data() + base);
      got += count;
    }
    return got;
  }

  bool Seek(uint64_t frame) override {
    if (frame > static_cast<uint64_t>(INT64_MAX)) return false;
    return ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) == 0;
  }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
  uint32_t rate_ = 0;
  uint64_t length_ = 0;
};

}  // namespace

bool IsOggVorbis(const void* head, size_t length) {
  const uint8_t* b = static_cast<const uint8_t*>(head);
  // The first page: capture pattern, version 0, beginning of a stream.
  if (!b || length < 28 || std::memcmp(b, "OggS", 4) != 0 || b[4] != 0 || (b[5] & 0x02) == 0) return false;
  // Its first packet follows the segment table.
  const size_t packet = 27 + size_t{b[26]};
  return b[26] > 0 && length >= packet + 7 && std::memcmp(b + packet, "\x01vorbis", 7) == 0;
}

bool DecodeOggVorbis(const void* data, uint32_t length, Pcm& out, int32_t* error) {
  *error = kErrFileForm;
  if (!data || length == 0) return false;
  VorbisBytes bytes{static_cast<const uint8_t*>(data), length, 0};
  const ov_callbacks callbacks{BytesRead, BytesSeek, nullptr, BytesTell};
  VorbisFile file;
  if (!file.Open(&bytes, callbacks)) return false;
  out.rate = file.Rate();
  out.samples.clear();
  // The length comes from the last page's header: a damaged one may claim
  // far more than the bytes could hold, so the reservation stays within
  // what a very low bit rate would give.
  out.samples.reserve(std::min<uint64_t>(file.LengthFrames(), uint64_t{length} * 16) * 2);
  while (file.Read(out.samples, 16384) > 0) {
  }
  if (out.Frames() == 0) return false;
  *error = kOk;
  return true;
}

std::unique_ptr<StreamDecoder> OpenOggVorbis(std::FILE* source, int32_t* error) {
  *error = kErrFileForm;
  if (!source) {
    *error = kErrFileOpen;
    return nullptr;
  }
  const ov_callbacks callbacks{FileRead, FileSeek, FileClose, FileTell};
  auto file = std::make_unique<VorbisFile>();
  if (!file->Open(source, callbacks)) {
    if (!file->IsOpen()) std::fclose(source);
    return nullptr;
  }
  *error = kOk;
  return file;
}

}  // namespace platform::audio
