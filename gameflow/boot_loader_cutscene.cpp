#include "gameflow/boot_loader_cutscene.h"

#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace gameflow {

BootLoaderCutscene::~BootLoaderCutscene() { cutscene::VFXEntryCache::Instance().Release(effect_); }

bool BootLoaderCutscene::Load(const std::string& name) {
  BootLoaderState::Load(name);
  effect_ = cutscene::VFXEntryCache::Instance().Acquire(type_, name);
  if (!effect_) return false;
  // A splash plays once from its first frame and holds its last.
  effect_->looping = false;
  effect_->SetTime(0.0f);
  effect_->Activate();
  stay.Start(effect_->GetPlayLength());
  return true;
}

void BootLoaderCutscene::Tick(float dt) {
  BootLoaderState::Tick(dt);
  if (!effect_) return;
  const bool waiting = !fadeIn.IsExpired() && !playDuringFadeIn;
  effect_->Tick(waiting || stay.IsExpired() ? 0.0f : dt, true);
  if (effect_->IsAtEnd() && !stay.IsExpired()) stay.remaining = -1.0f;
}

void BootLoaderCutscene::Render() {
  // The effects draw only their pictures: the page is black beneath them.
  if (Graphics* g = Graphics::Instance()) {
    ScreenVertex* v = GetScratchVertices();
    g->SetTexture(0, nullptr);
    BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF000000u, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
  }
  if (effect_) effect_->Render({0.0f, 0.0f}, 1.0f);
  if (!fadeIn.IsExpired() || stay.IsExpired()) DrawFade();
}

}  // namespace gameflow
