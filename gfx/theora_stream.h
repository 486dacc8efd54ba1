#pragma once
// A video stream: an image whose picture is the current frame of a Theora
// clip. Everything that draws an image can draw a stream: it binds it as a
// texture and reads its size. TheoraStream adds the clip handling to Image;
// DX9Theora (dx9_theora.h) adds the device texture each new frame is copied
// into. The renderer makes streams with Graphics::NewVideoStream.
//
// Clips are decoded by the clip player of the platform layer (one shared
// video manager with decoding worker threads, one clip per open stream, a
// frame queue and a clock per clip). The clock moves only by
// TickVideoManager, once per frame with the frame time; each owner then
// calls Update, which shows the frame that is due.
//
// All of it runs on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "core/notify_event.h"
#include "core/vec.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/stream_info.h"

namespace platform::video {
class Clip;
class VideoManager;
}  // namespace platform::video

class TheoraStream : public Image, public RegisteredVideoStream {
 public:
  // A clip whose first frame has not come this long after the open is given up.
  static constexpr double kFirstFrameTimeout = 10.0;

  TheoraStream();
  ~TheoraStream() override;

  // Opens the clip of that name (a catalogue title or a path): true when a
  // clip is open, or, while the renderer cannot draw, when the name was kept
  // for the first update after it can.
  bool Load(const std::string& name) override;
  // Once per frame by the owner, after the video manager's tick: shows the
  // frame that is due, fires the end event when the clip has ended and
  // starts a looping clip again. Always true.
  bool Update() override;
  // A stream without a texture of its own binds nothing.
  bool Bind(int32_t stage) override;

  // Forgets the clip and its frame (the clip is destroyed).
  virtual void Close();
  // Opens the clip of the stream's catalogue record; true when a clip is
  // open. A stream opened again after a device re-creation continues at
  // the time it had reached.
  virtual bool Open();
  // A frame is present.
  virtual bool IsReady() const;
  // The picture's size in screen fractions.
  virtual math::Vec2 GetSize() const;
  // The texture of the stream's picture: made for the clip's size, filled
  // from the current frame, given up.
  virtual bool CreateTexture() = 0;
  virtual void UploadFrame() = 0;
  virtual void ReleaseTexture() = 0;

  // True without a clip or when aborted; otherwise true only when the clip
  // has reached the end of its file and no decoded frame is waiting.
  bool IsDone() const;
  // Moves the clip to the time (clamped to [0, duration]) and shows the
  // frame there; false without a clip.
  bool Seek(float seconds);
  // Waits up to tries times milliseconds for the clip's next frame and
  // moves the clip on to it; false without a clip or when none came.
  bool WaitForFrame(uint32_t milliseconds, int32_t tries);
  void SetLooping(bool looping) { looping_ = looping; }
  bool IsLooping() const { return looping_; }
  // Pauses or resumes the clip clock (picture and sound); nothing without a
  // clip.
  void SetPaused(bool paused);
  bool IsPaused() const;

  // Fired once when the clip ends, with the stream as the sender; a
  // looping stream fires it once per pass.
  num::NotifyEvent<TheoraStream>& EndEvent() { return endEvent_; }

  // --- The renderer's list of streams ---
  bool HasClip() const override { return clip_ != nullptr; }
  void CloseClip() override { Close(); }
  bool OpenClip() override { return Open(); }

  // --- State ---
  StreamInfo* GetStreamInfo() const { return streamInfo_; }
  platform::video::Clip* GetClip() const { return clip_; }
  float GetUExtent() const { return uExtent_; }
  float GetVExtent() const { return vExtent_; }
  uint32_t GetStride() const { return stride_; }
  bool IsAlphaClip() const { return alphaClip_; }
  int32_t GetFrameRate() const { return frameRate_; }
  float GetDuration() const { return duration_; }
  float GetCurrentTime() const { return currentTime_; }
  const std::string& GetPendingName() const { return pendingName_; }
  bool IsWaitingForFirstFrame() const { return waitingForFirstFrame_; }
  bool IsAborted() const { return aborted_; }

  // --- The shared video manager ---
  // Advances every clip by the frame time and hands their decoded sound to
  // the audio interfaces; nothing before the first open.
  static void TickVideoManager(float seconds);
  // Deletes the video manager; the clips of every live stream are closed
  // first. The renderer's Destroy calls it.
  static void DestroyVideoManager();
  // Null before the first open or after DestroyVideoManager.
  static platform::video::VideoManager* GetVideoManager();

  // --- The clip catalogue (stream_info.cpp) ---
  // The catalogue's record for a title or a path, or null (see the
  // catalogue's rules there).
  static StreamInfo* FindStream(const std::string& name);
  // The catalogue, built from the clip folders on first use.
  static StreamCatalogue& GetStreamCatalogue();
  // Lists the clip folders into the catalogue.
  static void ScanStreams(StreamCatalogue& catalogue);
  // Drops the catalogue, so that the next use lists the folders again. Only
  // while no stream holds a record (tests).
  static void ResetStreamCatalogue();

 protected:
  StreamInfo* streamInfo_ = nullptr;
  platform::video::Clip* clip_ = nullptr;
  // The pixels of the frame being uploaded; the frame belongs to the clip's
  // queue and is read only before it leaves it.
  const uint32_t* framePixels_ = nullptr;
  float uExtent_ = 1.0f;
  float vExtent_ = 1.0f;
  uint32_t stride_ = 0;
  bool alphaClip_ = false;
  bool looping_ = true;
  bool reopen_ = true;
  int32_t frameRate_ = 30;
  float duration_ = 0.0f;
  float currentTime_ = 0.0f;
  num::NotifyEvent<TheoraStream> endEvent_;
  std::string pendingName_;
  double openTime_ = 0.0;
  bool waitingForFirstFrame_ = false;
  bool endFired_ = false;
  bool aborted_ = false;

 private:
  // Step 6 of the update: the end of the clip. False when the stream went
  // away during the end event.
  bool CheckEnd();
  // Lets an end-event subscriber delete the stream during the update.
  std::shared_ptr<bool> alive_;
};
