#pragma once
// The decoding side of one clip: the Ogg demultiplexer, the Theora picture
// decoder and the Vorbis sound decoder over a data source. Opening reads the
// stream headers and the clip's length; after that the object belongs to
// whichever worker thread holds the clip, one at a time.
//
// Every loop here ends at the end of the data: a damaged or truncated file
// can end a clip early, never keep a worker in it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/data_source.h"
#include "platform/video/yuv.h"

namespace platform::video {

struct StreamFacts {
  int pictureWidth = 0, pictureHeight = 0;
  uint32_t fpsNumerator = 0, fpsDenominator = 1;
  int frameCount = 0;
  ChromaLayout layout = ChromaLayout::k420;
  int audioChannels = 0, audioRate = 0;  // 0 without sound
};

// Decoded sound: sample frames from start (in samples of the clip's sound
// from its beginning), interleaved.
struct SoundChunk {
  int64_t start = 0;
  int frames = 0;
  std::vector<float> samples;
};

class ClipDecoder {
 public:
  ~ClipDecoder();

  // Null when the data holds no playable Theora stream; the reason in error.
  static std::unique_ptr<ClipDecoder> Open(std::unique_ptr<DataSource> source, std::string* error);

  const StreamFacts& Facts() const { return facts_; }
  // Sound is decoded only after this; without it sound pages are skipped.
  void EnableSound();
  bool SoundEnabled() const;

  // The next frame is the one shown at the time: decoding restarts at the
  // keyframe before it and the frames before it are not output.
  void Reposition(double seconds);

  enum class Result { kFrame, kEnd, kFailed };
  // Decodes the next frame into rows of stride pixels (the picture only).
  // Sound met on the way is added to sound. landing tells the frame is the
  // first after opening or a reposition.
  Result NextFrame(uint32_t* pixels, int stride, int* number, bool* landing,
                   std::vector<SoundChunk>* sound);
  // After the pictures: reads on until some sound is decoded or the data
  // ends (everything is skipped without sound).
  void ReadSoundTail(std::vector<SoundChunk>* sound);

  bool PicturesDone() const;  // no frame follows
  bool DataDone() const;      // the data is read to its end
  // Damage found since the last call ("" when none); the caller keeps it.
  std::string TakeDamage();
  // A sample buffer handed back after its sound was pushed, for reuse.
  void GiveSpare(std::vector<float> buffer);

 private:
  struct Codec;
  ClipDecoder();
  std::unique_ptr<Codec> codec_;
  StreamFacts facts_;
};

}  // namespace platform::video
