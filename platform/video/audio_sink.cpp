/*
 * Measures sound instead of playing it: each created sink writes into a record that its factory
 * also keeps, adding up frames and pushes and raising the peak.
 */
#include "platform/video/audio_sink.h"

#include <cmath>

namespace platform::video {

void CountingAudioSink::Push(const float* interleaved, int frames) {
  if (frames <= 0) return;
  counts_->frames += frames;
  ++counts_->pushes;
  // Widened before multiplying so that a large block of many channels cannot overflow an int.
  const int64_t values = int64_t(frames) * counts_->channels;
  for (int64_t i = 0; i < values; ++i) counts_->peak = std::max(counts_->peak, std::fabs(interleaved[i]));
}

void CountingAudioSink::Release() { counts_->released = true; }

std::unique_ptr<AudioSink> CountingAudioSinkFactory::Create(const Clip&, int channels, int rate) {
  auto counts = std::make_shared<AudioCounts>();
  counts->channels = channels;
  counts->rate = rate;
  // The mutex guards the list only, not the counts inside the records.
  std::lock_guard<std::mutex> lock(mutex_);
  made_.push_back(counts);
  return std::make_unique<CountingAudioSink>(counts);
}

std::vector<std::shared_ptr<AudioCounts>> CountingAudioSinkFactory::Made() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return made_;
}

}  // namespace platform::video
