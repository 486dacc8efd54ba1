#pragma once
// The clip player: opens Theora clips (with their Vorbis sound) from files
// or memory and decodes them ahead of time on its worker threads. The owner
// ticks it once per frame on the main thread with the frame time: every
// clip's clock moves on and the decoded sound goes to the clips' sinks.
//
// Nothing here logs by itself: messages (open failures, damage found while
// decoding) go to the log function, which discards them unless the owner
// installs one; it is called on the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/clip.h"

namespace platform::video {

class AudioSinkFactory;
class DataSource;
struct VideoShared;

struct VideoSettings {
  int workerThreads = 1;
  // Frames each clip decodes ahead unless it asks for another number.
  int precachedFrames = 8;
  // How far ahead of the clock sound may be decoded once the pictures ended.
  double audioLeadSeconds = 1.0;
};

using LogFunction = std::function<void(const std::string& message)>;

class VideoManager {
 public:
  explicit VideoManager(const VideoSettings& settings = VideoSettings());
  // Destroys the remaining clips and joins the workers.
  ~VideoManager();
  VideoManager(const VideoManager&) = delete;
  VideoManager& operator=(const VideoManager&) = delete;

  // Names the player and the codec libraries under it.
  static std::string VersionText();

  int WorkerThreads() const;
  // At least 1; extra workers finish what they are doing and are joined.
  void SetWorkerThreads(int count);

  void SetLogFunction(LogFunction log);
  // Not owned; null plays clips without sound. Applies to clips opened later.
  void SetAudioSinkFactory(AudioSinkFactory* factory);

  // Null when the file cannot be opened or holds no playable Theora video;
  // the reason is logged and written to error when given.
  Clip* CreateClip(const std::string& path, const ClipOptions& options = ClipOptions(),
                   std::string* error = nullptr);
  Clip* CreateClipFromMemory(const std::string& name, std::vector<uint8_t> bytes,
                             const ClipOptions& options = ClipOptions(),
                             std::string* error = nullptr);
  // Waits for a worker busy with the clip, then frees it; the sink is
  // released first. Null or an unknown clip does nothing.
  void DestroyClip(Clip* clip);

  // Frame buffers of destroyed clips (up to 32 MB) are kept for clips of
  // the same size opened later; this frees them.
  void ReleaseSpareFrames();

  int ClipCount() const;
  Clip* ClipAt(int index) const;

  // Once per frame: every clip is advanced by the time; then each clip with
  // a sink and a running clock hands it the sound decoded so far.
  void Tick(double seconds);

 private:
  friend class Clip;
  Clip* Register(std::unique_ptr<Clip> clip);
  Clip* Open(const std::string& name, std::unique_ptr<DataSource> source,
             const ClipOptions& options, std::string* error);
  void WorkerLoop(int index);
  // One step of work for the clip: a frame, or sound after the pictures,
  // or the rewind of a looping clip. Entered and left with the lock held.
  static void Step(Clip& clip, std::unique_lock<std::mutex>& lock);
  void PushSound(Clip& clip);
  void Log(const std::string& message);

  VideoSettings settings_;
  LogFunction log_;
  AudioSinkFactory* sinkFactory_ = nullptr;
  std::shared_ptr<VideoShared> shared_;
  std::vector<std::thread> workers_;
  std::vector<float> scaled_;  // sound scaled by a clip's gain, reused
  // A frame buffer of a destroyed clip: rows of stride pixels, every pixel
  // from column clearFrom on still 0 (no picture was ever written there).
  struct SpareFrame {
    std::vector<uint32_t> pixels;
    int stride = 0;
    int clearFrom = 0;
  };
  std::vector<SpareFrame> spareFrames_;
  size_t spareBytes_ = 0;
};

}  // namespace platform::video
