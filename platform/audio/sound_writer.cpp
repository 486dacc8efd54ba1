/*
 * Encodes interleaved 16-bit stereo samples through libsndfile, either straight into a named file
 * or into a string by way of a temporary file that is read back. Both entry points fill an SF_INFO
 * and pass the opened handle to one shared routine, which checks it, writes the frames and closes
 * it.
 */
#include "platform/audio/sound_writer.h"

#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::audio {

namespace {

int FormatOf(SoundFileKind kind) {
  switch (kind) {
    case SoundFileKind::kWav:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFileKind::kOggVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFileKind::kMp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case SoundFileKind::kFlac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  }
  return 0;
}

// Takes over the handle: a null one, from a failed open, is refused, and any other is closed even
// after a short write. The close stands first in the return expression because a false ok would
// otherwise skip it.
bool WriteTo(SNDFILE* file, const Pcm& pcm, bool mono) {
  if (!file) return false;
  bool ok;
  if (mono) {
    std::vector<int16_t> left(pcm.Frames());
    // Left samples sit at even indices, so frame 3 is taken from index 6.
    for (uint32_t i = 0; i < pcm.Frames(); ++i) left[i] = pcm.samples[2 * size_t{i}];
    ok = sf_writef_short(file, left.data(), static_cast<sf_count_t>(left.size())) ==
         static_cast<sf_count_t>(left.size());
  } else {
    ok = sf_writef_short(file, pcm.samples.data(), pcm.Frames()) == static_cast<sf_count_t>(pcm.Frames());
  }
  return sf_close(file) == 0 && ok;
}

}  // namespace

bool WriteSoundFile(const std::string& path, const Pcm& pcm, SoundFileKind kind, bool mono) {
  SF_INFO info{};
  info.samplerate = static_cast<int>(pcm.rate);
  info.channels = mono ? 1 : 2;
  info.format = FormatOf(kind);
  return WriteTo(sf_open(path.c_str(), SFM_WRITE, &info), pcm, mono);
}

bool WriteSoundBytes(std::string& out, const Pcm& pcm, SoundFileKind kind, bool mono) {
  // libsndfile's encoders want a seekable file; a temporary one serves.
  std::FILE* tmp = std::tmpfile();
  if (!tmp) return false;
  SF_INFO info{};
  info.samplerate = static_cast<int>(pcm.rate);
  info.channels = mono ? 1 : 2;
  info.format = FormatOf(kind);
  // SF_FALSE keeps the descriptor open after sf_close, since the encoded bytes are still to be
  // read back through tmp.
  const bool ok = WriteTo(sf_open_fd(fileno(tmp), SFM_WRITE, &info, SF_FALSE), pcm, mono);
  out.clear();
  if (ok) {
    std::fseek(tmp, 0, SEEK_END);
    const long size = std::ftell(tmp);
    std::fseek(tmp, 0, SEEK_SET);
    if (size > 0) {
      out.resize(static_cast<size_t>(size));
      if (std::fread(out.data(), 1, out.size(), tmp) != out.size()) out.clear();
    }
  }
  std::fclose(tmp);
  return ok && !out.empty();
}

}  // namespace platform::audio
