/*
 * Draws glows over a dark colour in an off-screen target and multiplies the result into the
 * screen. Init takes the target from the pool, AddLight fills the list of lights, DrawLights
 * rebuilds the target for a view and Present lays it over the screen. DrawLights must run before
 * Present for the lights' latest positions to show. Positions and sizes are fractions of the
 * screen, so once the view and scale are applied the visible area runs from 0 to 1 on both axes.
 */
#include "vfx/vfx_lighting.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"

namespace vfx {

// ------------------------------------------------------------------ the light

SceneLight::SceneLight(LightingScene* owner) : scene(owner) {
  flickerPhase = num::Random::Global().RangeFloat(0.0f, 20.0f);
}

bool SceneLight::IsOnScreen(const math::Vec2& view, float scale) const {
  if (!visible) return false;
  // Half sizes at the light's own scale: at x = -0.1 with a width of 0.3 the right edge is at
  // 0.05, so for a view at 0 the light still counts.
  const float hw = size.x * 0.5f * scaleX, hh = size.y * 0.5f * scaleY;
  if ((position.x + hw - view.x) * scale < 0.0f) return false;
  if ((position.y + hh - view.y) * scale < 0.0f) return false;
  if ((position.x - hw - view.x) * scale > 1.0f) return false;
  if ((position.y - hh - view.y) * scale > 1.0f) return false;
  return true;
}

void SceneLight::Draw(const math::Vec2& view, float scale) {
  if (!visible) return;
  math::Vec2 drawn = size * scale;
  if (flicker) {
    const float f = std::sin((flickerPhase + util::Timer::Instance().GetTotalTime()) * flickerSpeed);
    // With flickerAmount 0.2 the size swings between 0.8 and 1.2 of its normal value; drawn is a
    // local copy, so the swing does not build up from frame to frame.
    drawn = drawn * (1.0f + f * flickerAmount);
  }
  drawn = {drawn.x * scaleX, drawn.y * scaleY};
  const float a = static_cast<float>(colour >> 24) / 255.0f * intensity;
  const uint32_t c = math::PackColor(static_cast<float>((colour >> 16) & 0xFFu) / 255.0f,
                                     static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
                                     static_cast<float>(colour & 0xFFu) / 255.0f, a);
  const math::Vec2 topLeft = (position - view) * scale - drawn * 0.5f;
  sprite.SetRect(topLeft, drawn, sprite.angle, c);
  // Only a glow whose rectangle meets the screen is drawn.
  const math::Vec2 a0 = topLeft, a1 = topLeft + drawn;
  // A flickerAmount above 1 or a negative scale can turn the size negative and swap the corners,
  // hence the min and max.
  if (std::max(a0.x, a1.x) < 0.0f || std::min(a0.x, a1.x) > 1.0f || std::max(a0.y, a1.y) < 0.0f ||
      std::min(a0.y, a1.y) > 1.0f)
    return;
  sprite.Draw();
}

// ------------------------------------------------------------------ the layer

LightingScene::~LightingScene() {
  if (target_) ReleaseImageCache(target_);
  target_ = nullptr;
  lights_.clear();
}

void LightingScene::Init(int32_t width, int32_t height, int32_t bits) {
  targetWidth_ = width;
  targetHeight_ = height;
  bits_ = bits;
  if (target_) ReleaseImageCache(target_);
  target_ = AllocateImageCache(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)),
                               bits, __FILE__, "vfx::LightingScene::Init", __LINE__);
  if (target_ && target_->BeginRender()) {
    // With no lights DrawLights leaves the target alone, so a layer that has had none multiplies
    // the screen by this black.
    target_->Clear(0xFF000000u);
    target_->EndRender();
  }
}

SceneLight* LightingScene::AddLight(const std::string& imageName, const math::Vec2& position, uint32_t colour) {
  auto light = std::make_unique<SceneLight>(this);
  light->imageName = imageName;
  light->position = position;
  light->colour = colour;
  light->sprite.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  light->sprite.GetImageSize(light->size, 1.0f);
  // Growing the vector moves only the owning pointers, so the address handed out here stays good
  // until the light is removed or the layer is destroyed.
  lights_.push_back(std::move(light));
  return lights_.back().get();
}

void LightingScene::RemoveLight(SceneLight* light) {
  const auto it = std::find_if(lights_.begin(), lights_.end(), [light](const auto& l) { return l.get() == light; });
  if (it != lights_.end()) lights_.erase(it);
}

void LightingScene::SetIntensity(float intensity) {
  for (auto& l : lights_) l->intensity = intensity;
}

void LightingScene::DrawLights(const math::Vec2& view, float scale) {
  Graphics* g = Graphics::Instance();
  // BeginRender is asked last, so no early return leaves a started target without its EndRender.
  if (!g || !target_ || lights_.empty() || !target_->BeginRender()) return;
  target_->Clear(darkColour);
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendInvSrcAlpha);
  g->SetRenderStateKind(Graphics::kAlphaTest, 0);
  for (auto& l : lights_)
    if (l->IsOnScreen(view, scale)) l->Draw(view, scale);
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendInvSrcAlpha);
  target_->EndRender();
}

void LightingScene::Present() {
  Graphics* g = Graphics::Instance();
  if (!g || !target_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The target can be larger than the screen: 1280 x 720 on 2048 x 1024 uses only the part up to
  // 0.625 and about 0.703.
  const math::Vec2 extent(static_cast<float>(m.width) / static_cast<float>(std::max(targetWidth_, 1)),
                          static_cast<float>(m.height) / static_cast<float>(std::max(targetHeight_, 1)));
  math::Vec2 uv1, uv2;
  target_->MapUV(uv1, {0.0f, 0.0f});
  target_->MapUV(uv2, extent);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, uv1, uv2, kPresentColour, v);
  target_->Bind(0);
  g->SetStageState(0, Graphics::kColourOp, Graphics::kStageModulate);
  g->SetRenderStateKind(Graphics::kAlphaTest, 0);
  // A screen value of 200 under a layer of 0.5 becomes 2 x 200 x 0.5 x 128 / 255, about 100.
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendDestColour);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendSrcColour);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendInvSrcAlpha);
  g->SetRenderStateKind(Graphics::kAlphaTest, 1);
  g->SetStageState(0, Graphics::kColourOp, Graphics::kStageModulate);
}

}  // namespace vfx
