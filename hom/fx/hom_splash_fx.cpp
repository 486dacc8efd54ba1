/*
 * Both overrides run the base class's handler first and then start the sound through the shared
 * audio manager, so blobs added in one go each start it anew.
 */
#include "hom/fx/hom_splash_fx.h"

#include "hom/audio/hom_audio_manager.h"
#include "vfx/vfx_water.h"

namespace hom {

void HOMSplashFX::OnPrimitiveAdded(vfx::VFXSplashPrimitive* primitive) {
  VFXSplash::OnPrimitiveAdded(primitive);
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
}

void HOMAltSplashFX::OnPrimitiveAdded(vfx::VFXSplashPrimitive* primitive) {
  VFXSplashNoRT::OnPrimitiveAdded(primitive);
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
}

bool SplashSupportsTargets() { return vfx::VFXWater::IsSupported(); }

}  // namespace hom
