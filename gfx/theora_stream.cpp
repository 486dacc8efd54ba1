#include "gfx/theora_stream.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "gfx/video_sound.h"
#include "platform/video/clip.h"
#include "platform/video/video_manager.h"

namespace pv = platform::video;

namespace {

pv::VideoManager* gManager = nullptr;

AudioInterfaceFac& AudioFactory() {
  static AudioInterfaceFac factory;
  return factory;
}

// Every live stream, so the video manager can close their clips before it
// goes.
std::vector<TheoraStream*>& LiveStreams() {
  static auto* streams = new std::vector<TheoraStream*>();
  return *streams;
}

// The file extension (after the last "." of the file name) is "oga", in
// any case: the frame carries an alpha matte in its right half.
bool HasAlphaExtension(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
  const std::string ext = path.substr(dot + 1);
  if (ext.size() != 3) return false;
  std::string lower = ext;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower == "oga";
}

}  // namespace

TheoraStream::TheoraStream() : alive_(std::make_shared<bool>(true)) {
  if (Graphics* g = Graphics::Instance()) g->RegisterVideoStream(this);
  LiveStreams().push_back(this);
}

TheoraStream::~TheoraStream() {
  if (Graphics* g = Graphics::Instance()) g->UnregisterVideoStream(this);
  std::vector<TheoraStream*>& live = LiveStreams();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  TheoraStream::Close();
  pendingName_.clear();
  *alive_ = false;
}

bool TheoraStream::Load(const std::string& name) {
  Graphics* g = Graphics::Instance();
  if (!g || !g->CanRender()) {
    // Opened by the first update once the renderer can draw again.
    pendingName_ = name;
    return !name.empty();
  }
  streamInfo_ = FindStream(name);
  name_ = streamInfo_ ? streamInfo_->path : name;
  reopen_ = false;
  Close();
  Open();
  reopen_ = true;
  return clip_ != nullptr;
}

bool TheoraStream::Bind(int32_t /*stage*/) { return true; }

void TheoraStream::Close() {
  pv::Clip* clip = clip_;
  clip_ = nullptr;
  framePixels_ = nullptr;
  if (!gManager) return;
  if (clip) gManager->DestroyClip(clip);
  Graphics* g = Graphics::Instance();
  if ((!g || g->CountPlayingVideoStreams() == 0) && gManager->WorkerThreads() > 1) gManager->SetWorkerThreads(1);
}

bool TheoraStream::Open() {
  if (clip_) Close();
  if (!streamInfo_) return false;
  if (!gManager) {
    gManager = new pv::VideoManager();
    // The player says why a clip cannot be opened and what damage it met.
    gManager->SetLogFunction([](const std::string& message) { LOG(MSG_WARNING) << message; });
    gManager->SetAudioSinkFactory(&AudioFactory());
    LOG(MSG_INIT) << "Theora video manager [" << pv::VideoManager::VersionText() << "] initialized!!";
  }
  // One decoding worker per playing stream, and one to spare.
  Graphics* g = Graphics::Instance();
  const int32_t playing = g ? g->CountPlayingVideoStreams() : 0;
  if (playing >= gManager->WorkerThreads()) {
    gManager->SetWorkerThreads(playing + 1);
    LOG(MSG_COMMENT) << "Increased video worker threads to " << (playing + 1) << " to handle multiple streams";
  }

  pv::ClipOptions options;
  options.mode = pv::OutputMode::kXrgb32;
  options.precachedFrames = 0;
  options.powerOfTwoStride = true;
  const std::string path = streamInfo_->path;
  clip_ = gManager->CreateClip(path, options);
  if (!clip_) return false;

  ++streamInfo_->openCount;
  alphaClip_ = HasAlphaExtension(path);
  width_ = clip_->Width();
  height_ = clip_->Height();
  duration_ = static_cast<float>(clip_->Duration());
  frameRate_ = static_cast<int32_t>(std::lround(clip_->Fps()));
  stride_ = static_cast<uint32_t>(clip_->Stride());
  openTime_ = util::Timer::GetTime();
  waitingForFirstFrame_ = true;
  endFired_ = false;
  aborted_ = false;
  // A new clip starts at its beginning; only a re-open continues.
  if (!reopen_) currentTime_ = 0.0f;
  CreateTexture();
  // A stream re-opened after a device re-creation continues where it was.
  if (reopen_ && currentTime_ > 0.0f) Seek(currentTime_);
  return true;
}

bool TheoraStream::Update() {
  Graphics* g = Graphics::Instance();
  if (!g || !g->CanRender()) return true;
  if (!pendingName_.empty()) {
    std::string name;
    name.swap(pendingName_);
    Load(name);
    return true;
  }
  if (!clip_) return true;

  // An aborted clip counts as done: nothing more of it is shown.
  if (!aborted_) {
    pv::Frame* frame = clip_->NextDueFrame();
    bool abortedNow = false;
    if (!frame && waitingForFirstFrame_) {
      // Jump to the first decoded frame, even on a paused clock.
      const bool paused = clip_->IsPaused();
      if (paused) clip_->Resume();
      const double wait = clip_->UpdateToNextFrame();
      if (paused) clip_->Pause();
      if (!(wait > 0.0) && util::Timer::GetTime() - openTime_ > kFirstFrameTimeout) {
        LOG(MSG_ERROR) << "Waited too long to start, aborting clip " << name_;
        aborted_ = true;
        abortedNow = true;
      } else {
        frame = clip_->NextDueFrame();
        waitingForFirstFrame_ = frame == nullptr;
      }
    } else {
      waitingForFirstFrame_ = false;
    }

    if (frame && !abortedNow) {
      if (clip_->Width() != width_ || clip_->Height() != height_ ||
          static_cast<uint32_t>(clip_->Stride()) != stride_) {
        LOG(MSG_WARNING) << "frame dimensions changed mid-frame!! recreating texture...";
        ReleaseTexture();
        width_ = clip_->Width();
        height_ = clip_->Height();
        stride_ = static_cast<uint32_t>(clip_->Stride());
        CreateTexture();
      }
      framePixels_ = frame->Pixels();
      UploadFrame();
      // Counted as displayed; its buffer goes back to the decoder.
      clip_->PopFrame();
    }
  }

  if (!CheckEnd()) return true;
  if (clip_) currentTime_ = static_cast<float>(clip_->Time());
  return true;
}

bool TheoraStream::CheckEnd() {
  if (!clip_) return true;
  const bool ended = aborted_ || (clip_->IsEof() && clip_->ReadyFrames() == 0);
  if (!ended) return true;
  // A clip that ends before it has shown a single frame would otherwise
  // start over every frame when looping.
  if (waitingForFirstFrame_ && !aborted_) {
    LOG(MSG_ERROR) << "Clip ended before its first frame, aborting clip " << name_;
    aborted_ = true;
  }
  waitingForFirstFrame_ = false;
  if (!endFired_) {
    endFired_ = true;
    const std::shared_ptr<bool> alive = alive_;
    endEvent_.Fire(this);
    if (!*alive) return false;
  }
  if (looping_ && !aborted_ && clip_) {
    endFired_ = false;
    clip_->Restart();
  }
  return true;
}

bool TheoraStream::IsDone() const {
  if (!clip_ || aborted_) return true;
  return clip_->IsEof() && clip_->ReadyFrames() == 0;
}

bool TheoraStream::Seek(float seconds) {
  if (!clip_) return false;
  seconds = std::clamp(seconds, 0.0f, std::max(duration_, 0.0f));
  const bool paused = clip_->IsPaused();
  if (paused) clip_->Resume();
  // Empties the queue and clears the end-of-file flag.
  clip_->Seek(seconds);
  if (paused) clip_->Pause();
  Update();
  return true;
}

bool TheoraStream::WaitForFrame(uint32_t milliseconds, int32_t tries) {
  if (!clip_) return false;
  if (clip_->NextDueFrame()) return true;
  const bool paused = clip_->IsPaused();
  if (paused) clip_->Resume();
  bool came = false;
  for (int32_t i = 0; i < tries; ++i) {
    if (pv::Frame* frame = clip_->PeekFrame()) {
      // Moves the clock on to the frame; one already due counts as well.
      const double ahead = frame->Time() - clip_->Time();
      if (ahead > 0.0) clip_->Advance(ahead);
      came = true;
      break;
    }
    util::Sleep(milliseconds);
  }
  if (paused) clip_->Pause();
  return came;
}

void TheoraStream::SetPaused(bool paused) {
  if (!clip_) return;
  if (paused)
    clip_->Pause();
  else
    clip_->Resume();
}

bool TheoraStream::IsPaused() const { return clip_ && clip_->IsPaused(); }

bool TheoraStream::IsReady() const { return framePixels_ != nullptr; }

math::Vec2 TheoraStream::GetSize() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return math::Vec2(static_cast<float>(width_) * m.inverseWidth, static_cast<float>(height_) * m.inverseHeight);
}

void TheoraStream::TickVideoManager(float seconds) {
  if (gManager) gManager->Tick(seconds);
}

void TheoraStream::DestroyVideoManager() {
  if (!gManager) return;
  // No stream may keep a clip of the manager that goes.
  const std::vector<TheoraStream*> live = LiveStreams();
  for (TheoraStream* stream : live)
    if (stream->clip_) stream->Close();
  delete gManager;
  gManager = nullptr;
}

pv::VideoManager* TheoraStream::GetVideoManager() { return gManager; }
