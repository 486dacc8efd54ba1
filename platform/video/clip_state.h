#pragma once
// What the main thread and the worker threads share about a clip, all of it
// guarded by the manager's one mutex, except the decoder, which belongs to
// the worker that has set busy.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/video/decoder.h"

namespace platform::video {

class Clip;
class Frame;

struct VideoShared {
  std::mutex mutex;
  std::condition_variable work;      // a clip may need decoding
  std::condition_variable progress;  // a worker finished a step
  std::vector<std::unique_ptr<Clip>> clips;
  int targetWorkers = 1;
  bool stopping = false;
};

// Decoded sound waiting for the tick; time on the clip's running timeline
// (passes of a looping clip follow each other).
struct SoundBlock {
  double time = 0.0;
  int frames = 0;
  std::vector<float> samples;
};

struct ClipState {
  VideoShared* shared = nullptr;
  std::unique_ptr<ClipDecoder> decoder;
  double duration = 0.0;
  double frameTime = 0.0;
  double soundLead = 1.0;

  std::vector<std::unique_ptr<Frame>> pool;
  std::deque<Frame*> ready;  // decoded, in display order
  std::vector<Frame*> free;
  std::deque<SoundBlock> sound;
  std::deque<SoundBlock> pushing;  // the main thread's, on the way to the sink
  std::vector<std::vector<float>> spareSound;
  std::vector<SoundChunk> workerSound;             // the busy worker's scratch
  std::vector<std::vector<float>> workerSpare;     // the same

  // Requests from the main thread.
  uint64_t generation = 0;
  bool seekPending = false;
  double seekTarget = 0.0;
  bool looping = false;
  bool dying = false;

  // The worker's findings.
  bool busy = false;
  bool picturesDone = false;
  bool dataDone = false;
  bool eof = false;
  bool fatal = false;
  int decodePass = 0;
  int passFrames = 0;
  double soundUntil = 0.0;
  std::string error;
  bool errorFresh = false;

  // The clock; moved by the main thread.
  double time = 0.0;
  bool paused = false;
  int clockPass = 0;

  int displayed = 0;
  int dropped = 0;
  float gain = 1.0f;

  // Whether a worker has something to do for the clip now.
  bool NeedsWork() const {
    if (dying || busy || fatal) return false;
    if (seekPending) return true;
    if (!picturesDone) return !free.empty();
    if (!dataDone) return soundUntil < clockPass * duration + time + soundLead;
    return looping && passFrames > 0 && !free.empty();
  }
};

}  // namespace platform::video
