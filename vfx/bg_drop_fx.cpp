#include "vfx/bg_drop_fx.h"

#include <memory>

#include "anim/bg_scene_cache.h"
#include "vfx/bg_weather_fx.h"
#include "vfx/sfx_softbody.h"
#include "vfx/vfx_blur.h"
#include "vfx/vfx_fades.h"

namespace background {

BGDropFX::BGDropFX(BGScene* owner) : BGElement(owner) {}

void BGDropFX::Render(const math::Vec2& /*view*/, float /*scale*/) {}

BGElement* BGDropFX::Create(BGScene* scene) { return new BGDropFX(scene); }

}  // namespace background

namespace vfx {

namespace {

// The drops brush: none until the visual effects bring their drops editor.
editor::EditorBrush* CreateDropBrush(editor::EditorMain& /*editor*/) { return nullptr; }

std::unique_ptr<background::SoftbodyResource> MakeSoftbody() { return std::make_unique<SFXSoftbody>(1); }

}  // namespace

void RegisterBackgroundKinds() {
  CustomComponentFactory::Instance().Register(background::BGDropFX::kTypeName, background::BGDropFX::kHotKey,
                                              &background::BGDropFX::Create, &CreateDropBrush);
  RegisterWeatherKinds();
  background::BGSoftbody::SetSoftbodyMaker(&MakeSoftbody);
  RegisterFadesWithToolkit();
  PlugBoxFilterIntoImageCaches();
}

}  // namespace vfx
