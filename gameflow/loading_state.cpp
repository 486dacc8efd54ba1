#include "gameflow/loading_state.h"

#include "app/game_application.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"

namespace gameflow {

LoadingState::LoadingState(camera::AbstractCamera* camera) : UIState(camera, "ui/loading.ui", "", "") {}

LoadingState::~LoadingState() = default;

bool LoadingState::Enter() {
  UIState::Enter();
  if (stage_ == 0) stage_ = 1;
  return true;
}

bool LoadingState::Tick(float frameDelta) {
  UIState::Tick(frameDelta);
  if (stage_ > 0 && stage_ < kStageFinished) {
    // No loading units yet: the loading is done as soon as it begins.
    stage_ = kStageFinished;
    OnLoadingFinished();
  }
  return true;
}

void LoadingState::OnLoadingFinished() {
  if (GameApp* app = GameApp::Instance()) app->ProcessAppWarnings();
}

bool LoadingState::RenderScene() {
  Graphics* g = Graphics::Instance();
  if (!g) return true;
  if (!imageTried_ && !centreImageName_.empty()) {
    imageTried_ = true;
    centreImage_.reset(g->LoadImage(centreImageName_));
  }
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, kBackgroundColour, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  if (centreImage_ && centreImage_->GetWidth() > 0) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const math::Vec2 size(2.0f * static_cast<float>(centreImage_->GetWidth()) * m.inverseWidth,
                          2.0f * static_cast<float>(centreImage_->GetHeight()) * m.inverseHeight);
    const math::Vec2 position(0.5f - size.x * 0.5f, 0.5f - size.y * 0.5f);
    g->SetTexture(0, centreImage_.get());
    BuildScreenQuad(position, size, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFFFFFFFFu, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
    g->SetTexture(0, nullptr);
  }
  return true;
}

}  // namespace gameflow
