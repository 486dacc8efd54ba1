#pragma once
// Where a clip's sound goes. The clip player decodes the clip's Vorbis
// stream on its worker threads and, during the video manager's tick on the
// main thread, hands every decoded block to the clip's sink as interleaved
// float samples (sample 0 of every channel, then sample 1, ...). The mixer
// side implements the sink as a push stream; until then the counting sink
// below stands in.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::video {

class Clip;

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // frames * channels values, channels and rate as given at creation.
  virtual void Push(const float* interleaved, int frames) = 0;
  // The clip is going away: nothing is pushed after this.
  virtual void Release() {}
};

// Asked once per opened clip that has sound; null means the clip plays
// without it (and its sound is not decoded at all).
class AudioSinkFactory {
 public:
  virtual ~AudioSinkFactory() = default;
  virtual std::unique_ptr<AudioSink> Create(const Clip& clip, int channels, int rate) = 0;
};

// What a counting sink saw; kept by its factory so it outlives the sink.
struct AudioCounts {
  int channels = 0;
  int rate = 0;
  int64_t frames = 0;  // sample frames pushed (one value per channel each)
  int pushes = 0;
  float peak = 0.0f;   // largest magnitude pushed
  bool released = false;
};

// A sink that plays nothing and counts what it is handed.
class CountingAudioSink : public AudioSink {
 public:
  explicit CountingAudioSink(std::shared_ptr<AudioCounts> counts) : counts_(std::move(counts)) {}
  void Push(const float* interleaved, int frames) override;
  void Release() override;

 private:
  std::shared_ptr<AudioCounts> counts_;
};

class CountingAudioSinkFactory : public AudioSinkFactory {
 public:
  std::unique_ptr<AudioSink> Create(const Clip& clip, int channels, int rate) override;
  // One record per sink made, in order of creation.
  std::vector<std::shared_ptr<AudioCounts>> Made() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<AudioCounts>> made_;
};

}  // namespace platform::video
