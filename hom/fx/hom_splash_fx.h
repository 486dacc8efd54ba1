#pragma once
// The splash transitions of the ink-blot minigames: hom::HOMSplashFX draws
// through a render-target mask, hom::HOMAltSplashFX through an alpha grid
// where the renderer has no targets. Each plays its sound, when it has one,
// for every blob added (a blob's children too).

#include <string>

#include "vfx/vfx_splash.h"

namespace hom {

class HOMSplashFX : public vfx::VFXSplash {
 public:
  HOMSplashFX(int32_t screenWidth, int32_t screenHeight) : VFXSplash(screenWidth, screenHeight) {}
  void OnPrimitiveAdded(vfx::VFXSplashPrimitive* primitive) override;
  std::string sound;
};

class HOMAltSplashFX : public vfx::VFXSplashNoRT {
 public:
  HOMAltSplashFX(int32_t screenWidth, int32_t screenHeight) : VFXSplashNoRT(screenWidth, screenHeight) {}
  void OnPrimitiveAdded(vfx::VFXSplashPrimitive* primitive) override;
  std::string sound;
};

// Whether the renderer can draw the splash through a render target.
bool SplashSupportsTargets();

}  // namespace hom
