#include "cutscene/cutscene_effect_source.h"

#include "cutscene/ui_cutscene.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"

namespace cutscene {

namespace {

// One acquired effect, driven by a widget.
class EntryEffect : public ui::UIEffect {
 public:
  explicit EntryEffect(VFXEntry* entry) : entry(entry), name(entry->path) {}

  const std::string& GetName() const override { return name; }
  void SetLooping(bool on) override { entry->looping = on; }
  int32_t GetFrameCount() const override { return entry->frameCount; }
  float GetTime() const override { return entry->time; }
  float GetFrameTime() const override { return entry->frameTime; }
  void Tick(float dt, bool advance) override { entry->Tick(dt, advance); }
  void Render(const math::Vec2& offset, float scale) override { entry->Render(offset, scale); }
  void SetTime(float seconds) override { entry->SetTime(seconds); }
  void Play() override { entry->Restart(); }
  void ReleaseImages() override { entry->ReleaseImages(); }
  void Prepare() override { entry->Activate(); }

  VFXEntry* entry;
  std::string name;
};

}  // namespace

CutsceneEffectSource& CutsceneEffectSource::Instance() {
  static CutsceneEffectSource source;
  return source;
}

ui::UIEffect* CutsceneEffectSource::Acquire(std::string_view type, const std::string& name) {
  VFXEntry* entry = VFXEntryCache::Instance().Acquire(type, name);
  return entry ? new EntryEffect(entry) : nullptr;
}

void CutsceneEffectSource::Release(ui::UIEffect* effect) {
  if (!effect) return;
  VFXEntryCache::Instance().Release(static_cast<EntryEffect*>(effect)->entry);
  delete effect;
}

bool CutsceneEffectSource::GetHidePanel() const { return HideCapturedPanels::Value(); }

void CutsceneEffectSource::SetHidePanel(bool on) { HideCapturedPanels::Value() = on; }

VFXEntry* CutsceneEffectSource::EntryOf(ui::UIEffect* effect) {
  return effect ? static_cast<EntryEffect*>(effect)->entry : nullptr;
}

}  // namespace cutscene
