#include "gameflow/boot_loader_video.h"

#include "cutscene/video.h"

namespace gameflow {

BootLoaderVideo::~BootLoaderVideo() { cutscene::VideoProvider::Instance().Release(video_); }

bool BootLoaderVideo::Load(const std::string& name) {
  BootLoaderState::Load(name);
  video_ = cutscene::VideoProvider::Instance().Acquire(name);
  if (!video_) return false;
  // A splash plays once and holds its last frame.
  video_->looping = false;
  video_->Tick(0.0f, true);
  stay.Start(video_->GetPlayLength());
  return true;
}

void BootLoaderVideo::Tick(float dt) {
  BootLoaderState::Tick(dt);
  if (!video_) return;
  const bool waiting = !fadeIn.IsExpired() && !playDuringFadeIn;
  video_->Tick(waiting || stay.IsExpired() ? 0.0f : dt, false);
  if (video_->IsAtEnd() && !stay.IsExpired()) stay.remaining = -1.0f;
}

void BootLoaderVideo::Render() {
  if (video_) video_->Render({0.0f, 0.0f}, 1.0f);
  if (!fadeIn.IsExpired() || stay.IsExpired()) DrawFade();
}

}  // namespace gameflow
