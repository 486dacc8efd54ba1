/*
 * Plays one full-screen video under a black veil, steered by two countdowns: fade_ lifts the veil
 * and play_ decides when the player is finished. Start arms both and calls the subclass's Load,
 * which puts the real length into play_. Each Tick runs the fade first and then the scene or clip,
 * and whichever ends first, the countdown or the picture itself, ends the playback. A remaining
 * time of -1 marks a counter as over, since IsFinished tests for a value below zero.
 */
#include "game/states/pz2_boot_loader.h"

#include "core/data_files.h"
#include "cutscene/video.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_moviewidget.h"

// The button's handler captures this player, so it has to be unbound before the player goes.
PZ2BootLoaderState::~PZ2BootLoaderState() { ShowSkipPanel(false); }

void PZ2BootLoaderState::Tick(float dt) {
  if (!fade_.IsExpired()) fade_.Tick(dt);
}

bool PZ2BootLoaderState::Start(const std::string& fileName, float fadeIn) {
  fade_.start = fade_.remaining = fadeIn;
  // Set before Load, which overwrites it; the other order would cut a video of any length to one
  // second.
  play_.start = play_.remaining = 1.0f;
  if (Load(fileName, false)) return true;
  fade_.remaining = -1.0f;
  play_.remaining = -1.0f;
  return false;
}

void PZ2BootLoaderState::Skip() {
  fade_.remaining = -1.0f;
  play_.remaining = -1.0f;
  ShowSkipPanel(false);
}

void PZ2BootLoaderState::ShowSkipPanel(bool show) {
  ui::UIManager& ui = ui::UIManager::Instance();
  if (!show) {
    if (!skipPanel_) return;
    skipPanel_->SetVisible(false);
    if (skipButton_) skipButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>());
    return;
  }
  if (!skipPanel_) {
    skipPanel_ = ui.LoadPanel(kSkipPanel);
    if (!skipPanel_) return;
    skipButton_ = skipPanel_->FindChild(kSkipButton);
  }
  ui.SetInputEnabled(true);
  skipPanel_->SetVisible(true);
  ui.BringToFront(skipPanel_);
  if (skipButton_)
    skipButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this] { Skip(); }));
}

void PZ2BootLoaderState::RenderFade() {
  if (fade_.IsExpired()) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  // The veil starts opaque and thins as the fade progresses: at half way alpha is 0.5, which
  // rounds to 128 (0.5 * 255 + 0.5) and goes into the top byte over a black colour.
  const float alpha = 1.0f - fade_.GetProgress();
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  const int n = BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                                static_cast<uint32_t>(alpha * 255.0f + 0.5f) << 24, v);
  g->DrawArray(v, n, Graphics::kTriangleList);
}

// ---- Keyframed video scenes ----

PZ2BootLoaderVideo::~PZ2BootLoaderVideo() {
  if (scene_) cutscene::VideoProvider::Instance().Release(scene_);
}

bool PZ2BootLoaderVideo::Load(const std::string& fileName, bool /*unused*/) {
  // A repeated Load gives back the scene held before, so that each Acquire is matched by one
  // Release.
  if (scene_) {
    cutscene::VideoProvider::Instance().Release(scene_);
    scene_ = nullptr;
  }
  // The videos are optional: a missing one is not worth the cache's error.
  if (!util::GetDataFiles().Exists(fileName)) return false;
  scene_ = cutscene::VideoProvider::Instance().Acquire(fileName);
  if (!scene_) return false;
  // The scene counts its frames from its objects' keyframes.
  if (!scene_->prepared) scene_->Refresh(false, false, false);
  play_.start = play_.remaining = scene_->GetPlayLength();
  return true;
}

bool PZ2BootLoaderVideo::CanSkip() { return !scene_ || scene_->canSkip; }

void PZ2BootLoaderVideo::Tick(float dt) {
  PZ2BootLoaderState::Tick(dt);
  if (!scene_) return;
  if (play_.IsExpired()) {
    scene_->Tick(0.0f, false);
    return;
  }
  play_.Tick(dt);
  scene_->Tick(dt, false);
  // Frames count from 0, so a scene of 100 frames is over at frame 99, even with play time left.
  if (scene_->GetCurrentFrame() >= scene_->frameCount - 1) play_.remaining = -1.0f;
  if (play_.IsExpired()) ShowSkipPanel(false);
}

void PZ2BootLoaderVideo::Render() {
  if (scene_) scene_->Render({0.0f, 0.0f}, 1.0f);
  RenderFade();
}

// ---- Theora clips ----

PZ2BootLoaderTheora::PZ2BootLoaderTheora() = default;
PZ2BootLoaderTheora::~PZ2BootLoaderTheora() = default;

bool PZ2BootLoaderTheora::Load(const std::string& fileName, bool /*unused*/) {
  stream_.reset();
  Graphics* g = Graphics::Instance();
  Image* image = g ? g->NewVideoStream(fileName) : nullptr;
  auto* stream = dynamic_cast<TheoraStream*>(image);
  // One branch covers no renderer, no stream and an image of another kind: the cast gives null for
  // each, and deleting a null image does nothing.
  if (!stream) {
    delete image;
    return false;
  }
  stream_.reset(stream);
  if (!stream_->HasClip()) {
    stream_.reset();
    return false;
  }
  play_.start = play_.remaining = stream_->GetDuration();
  stream_->SetLooping(false);
  stream_->Update();
  stream_->SetPaused(true);
  return true;
}

void PZ2BootLoaderTheora::Tick(float dt) {
  PZ2BootLoaderState::Tick(dt);
  if (!stream_) return;
  // The clip starts on the first tick, not when it was loaded.
  if (stream_->IsPaused()) stream_->SetPaused(false);
  // After the end the stream is no longer updated, but Render still draws it until the owner
  // deletes the player.
  if (play_.IsExpired()) return;
  play_.Tick(dt);
  stream_->Update();
  if (stream_->IsDone()) play_.remaining = -1.0f;
  if (play_.IsExpired()) ShowSkipPanel(false);
}

void PZ2BootLoaderTheora::Render() {
  if (stream_)
    ui::DrawVideoQuad(*stream_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                      {stream_->GetUExtent(), stream_->GetVExtent()}, 0xFFFFFFFFu);
  RenderFade();
}
