#pragma once
// One open Theora clip: its picture facts, its clock, and the queue of
// frames its worker has decoded ahead. Clips are made and destroyed by the
// video manager (video_manager.h); every operation here runs on the main
// thread, while decoding happens on the manager's worker threads.
//
// The clock starts at 0 and moves only when the clip is advanced (the
// manager's tick does this by the frame time), never while paused. A frame
// is due once the clock has reached its display time; a due frame more than
// 0.1 seconds late is dropped, except the first frame after opening, a seek
// or a restart. A looping clip starts over seamlessly at its end, its clock
// going back by the duration as the first frame of the next pass comes up.
//
// Frames are 32-bit pixels 0xFFRRGGBB, blue in the low byte, in rows of
// Stride() pixels; pixels of a row beyond Width() are 0. A frame handed out
// stays as it is until PopFrame, Seek, Restart or SetLooping(false), after
// which the decoder may reuse its buffer. A clip whose name
// ends in ".oga" carries an alpha matte: the frame is twice as wide as the
// picture, the right half holding in its low byte the alpha of the pixel at
// the same place in the left half.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/yuv.h"

namespace platform::video {

class AudioSink;
class VideoManager;
struct ClipState;

class Frame {
 public:
  // Display time in seconds on the clip's clock.
  double Time() const { return time_; }
  // Index of the frame in the clip, from 0.
  int Number() const { return number_; }
  const uint32_t* Pixels() const { return pixels_.data(); }

 private:
  friend class Clip;
  friend class VideoManager;
  std::vector<uint32_t> pixels_;
  double time_ = 0.0;
  int number_ = 0;
  int pass_ = 0;
  bool landing_ = false;
};

// The pixel layout a clip is decoded to; only the 32-bit one exists.
enum class OutputMode {
  kXrgb32 = 5,
};

struct ClipOptions {
  OutputMode mode = OutputMode::kXrgb32;
  // Frames decoded ahead; 0 takes the manager's setting.
  int precachedFrames = 0;
  // Rows padded to the next power of two pixels, as textures want them.
  bool powerOfTwoStride = true;
};

class Clip {
 public:
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // The path, or the name given with the bytes.
  const std::string& Name() const { return name_; }
  int Width() const { return width_; }    // frame width (picture and matte for an alpha clip)
  int Height() const { return height_; }
  int Stride() const { return stride_; }  // pixels per row of the frame buffers
  double Duration() const { return duration_; }
  double Fps() const { return fps_; }
  int FrameCount() const { return frameCount_; }
  ChromaLayout Layout() const { return layout_; }
  // The name ends in ".oga" (any case).
  bool HasAlphaMatte() const { return alphaMatte_; }

  bool HasAudio() const { return audioChannels_ > 0; }
  int AudioChannels() const { return audioChannels_; }
  int AudioRate() const { return audioRate_; }
  // The sink the clip's sound goes to; null without sound or factory.
  AudioSink* Sink() const { return sink_.get(); }
  // Samples are scaled by the gain when it is below 1.
  void SetAudioGain(float gain);
  float AudioGain() const;

  // The decoder has read the last frame of the file (not set while
  // looping). Cleared by a seek or a restart.
  bool IsEof() const;
  // Damage found in the data, or a decoding failure; Error() tells which.
  // A failure to decode a frame also ends the clip (IsEof() true).
  bool HasError() const;
  std::string Error() const;

  // The clock.
  double Time() const;
  void Advance(double seconds);
  void Pause();
  void Resume();
  bool IsPaused() const;

  // The first decoded frame, due or not; null when none is decoded.
  Frame* PeekFrame();
  // The first frame whose time has come, after dropping those more than
  // 0.1 s late; null when none is due. It stays first until PopFrame.
  Frame* NextDueFrame();
  // Seconds from the clock to the first decoded frame; when that is above 0
  // the clip is advanced by it. 0 when nothing is decoded.
  double UpdateToNextFrame();
  // Removes the first frame and counts it as displayed.
  void PopFrame();
  int ReadyFrames() const;
  int QueueCapacity() const;
  int DisplayedFrames() const;
  int DroppedFrames() const;

  // Asks for the frame at the time (clamped to [0, duration]); the clock is
  // set to it, the queue emptied and the end-of-file flag cleared.
  void Seek(double seconds);
  // Back to the start: clock 0, queue emptied, end-of-file flag cleared.
  void Restart();
  void SetLooping(bool looping);
  bool IsLooping() const;

  // Waits (at most timeoutMs) until at least count frames are decoded or the
  // decoder can give no more for now; true when count frames are there.
  bool WaitForFrames(int count, int timeoutMs);
  // Waits (at most timeoutMs) until the worker has done all it can for the
  // clip at the present clock; false on timeout.
  bool WaitUntilIdle(int timeoutMs);

 private:
  friend class VideoManager;
  Clip();

  // Moves the clock into the next pass when the front frame belongs to it;
  // called with the manager's lock held.
  void SyncPassLocked();

  std::string name_;
  int width_ = 0, height_ = 0, stride_ = 0, frameCount_ = 0;
  double duration_ = 0.0, fps_ = 0.0;
  ChromaLayout layout_ = ChromaLayout::k420;
  bool alphaMatte_ = false;
  int audioChannels_ = 0, audioRate_ = 0;
  std::unique_ptr<AudioSink> sink_;
  std::unique_ptr<ClipState> state_;
};

}  // namespace platform::video
