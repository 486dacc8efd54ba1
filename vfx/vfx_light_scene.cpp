/*
 * Darkens the screen and lets lights through it in one of two ways, a multiplied layer or a black
 * picture with holes, behind the same scene interface. CreateLightScene picks the kind, Init
 * prepares its layer or grid, and AddLight makes the real light or brush there and wraps it in an
 * object the scene keeps in lights_. The default kind redraws its layer in Update with the view
 * stored by the last Render, while the alpha-grid kind marks its grid dirty when a light changes.
 * Light objects belong to the scene, so a pointer to one ends with RemoveLight or with the scene.
 */
#include "vfx/vfx_light_scene.h"

#include <algorithm>

#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "vfx/sfx_set.h"

namespace vfx {

namespace {

// -1 until the automatic kind is first asked for.
int32_t g_automaticKind = -1;

}  // namespace

VFXLightObj::~VFXLightObj() = default;

// The derived scene's layer or grid is already gone when lights_ is destroyed, so a light object's
// destructor must not touch its handle.
VFXLightScene::~VFXLightScene() = default;

bool VFXLightScene::DeleteLightObj(VFXLightObj* light) {
  const auto it = std::find_if(lights_.begin(), lights_.end(), [light](const auto& l) { return l.get() == light; });
  if (it == lights_.end()) return false;
  lights_.erase(it);
  return true;
}

}  // namespace vfx

// ------------------------------------------------------------------ the default kind

void VFXLightSceneDefault::Init(const std::string& /*name*/) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  layer_.Init(static_cast<int32_t>(vfx::PowerOfTwoAtLeast(m.width)), static_cast<int32_t>(vfx::PowerOfTwoAtLeast(m.height)),
              16);
}

void VFXLightSceneDefault::Update(float /*dt*/) {
  // At darkness 0.25 the layer is cleared to a 0.75 grey and the glows get a quarter of their
  // alpha; at 0 it is white with unseen glows, which leaves the screen about as it was.
  const float light = 1.0f - darkness;
  layer_.darkColour = math::PackColor(light, light, light, 1.0f);
  layer_.SetIntensity(darkness);
  layer_.DrawLights(view_, viewScale_);
}

void VFXLightSceneDefault::Render(const math::Vec2& view, float scale) {
  view_ = view;
  viewScale_ = scale;
  layer_.Present();
}

vfx::VFXLightObj* VFXLightSceneDefault::AddLight(const std::string& imageName, const math::Vec2& position,
                                            uint32_t colour) {
  vfx::SceneLight* light = layer_.AddLight(imageName, position, colour);
  if (!light) return nullptr;
  lights_.push_back(std::make_unique<VFXLightObjDefault>(this, light));
  return lights_.back().get();
}

void VFXLightSceneDefault::RemoveLight(vfx::VFXLightObj* light) {
  if (!light) return;
  // A light of another scene is no light of this layer: both lookups miss.
  layer_.RemoveLight(static_cast<vfx::SceneLight*>(light->GetHandle()));
  DeleteLightObj(light);
}

// ------------------------------------------------------------------ the alpha-grid kind

void VFXLightObjAlphaZone::SetPosition(const math::Vec2& position) {
  brush_->position = position;
  scene->OnLightChanged(this);
}

void VFXLightObjAlphaZone::SetScale(float scale) {
  brush_->scale = scale;
  scene->OnLightChanged(this);
}

void VFXLightObjAlphaZone::SetVisible(bool visible) {
  brush_->active = visible;
  scene->OnLightChanged(this);
}

void VFXLightSceneAlphaGrid::Init(const std::string& /*name*/) {
  grid_.SetResolution(kGridCells, kGridCells);
  background_.Load("ui_img/black_bg.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

void VFXLightSceneAlphaGrid::Update(float dt) { grid_.Update(dt); }

void VFXLightSceneAlphaGrid::Render(const math::Vec2& view, float scale) {
  grid_.alpha = darkness;
  grid_.SetTextureFromSprite(&background_, background_.uv1, background_.uv2);
  grid_.Render(view, scale);
}

vfx::VFXLightObj* VFXLightSceneAlphaGrid::AddLight(const std::string& imageName, const math::Vec2& position,
                                              uint32_t /*colour*/) {
  ui::UISprite probe;
  probe.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!probe.HasImage()) return nullptr;
  math::Vec2 size;
  probe.GetImageSize(size, 1.0f);
  // The radius is half the average side: an image of 0.2 by 0.1 gives 0.3 x 0.25 = 0.075.
  vfx::VFXAlphaBrush* brush = grid_.AddBrush(position, (size.x + size.y) * 0.25f, kFalloff);
  if (!brush) return nullptr;
  lights_.push_back(std::make_unique<VFXLightObjAlphaZone>(this, brush));
  return lights_.back().get();
}

void VFXLightSceneAlphaGrid::RemoveLight(vfx::VFXLightObj* light) {
  if (!light) return;
  grid_.RemoveBrush(static_cast<vfx::VFXAlphaBrush*>(light->GetHandle()));
  DeleteLightObj(light);
  grid_.dirty = true;
}

void VFXLightSceneAlphaGrid::OnLightChanged(vfx::VFXLightObj* /*light*/) { grid_.dirty = true; }

// ------------------------------------------------------------------ the factory

namespace vfx {

int32_t GetAutomaticLightSceneKind() {
  // The answer is kept, so a first call made before the pool exists settles on the alpha grid for
  // later automatic scenes too.
  if (g_automaticKind < 0) g_automaticKind = HasImageCachePool() ? VFXLightScene::kDefault : VFXLightScene::kAlphaGrid;
  return g_automaticKind;
}

VFXLightScene* CreateLightScene(int32_t kind) {
  if (kind == VFXLightScene::kAutomatic) kind = GetAutomaticLightSceneKind();
  if (kind == VFXLightScene::kAlphaGrid) return new VFXLightSceneAlphaGrid();
  // Any other number, such as 7, also ends here, so the result is never null.
  return new VFXLightSceneDefault();
}

}  // namespace vfx
