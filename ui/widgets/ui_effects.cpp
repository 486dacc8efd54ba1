/*
 * Holds the one plugged-in effect source and the registry of named fades, and passes requests on
 * to them, answering null when there is nothing to ask.
 */
#include "ui/widgets/ui_effects.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/string_util.h"

namespace ui {

namespace {

UIEffectSource* g_source = nullptr;

std::vector<std::pair<std::string, FadeCreator>>& Fades() {
  // Built on first use, so fades can be registered even while other static objects are being
  // constructed.
  static std::vector<std::pair<std::string, FadeCreator>> fades;
  return fades;
}

}  // namespace

void SetEffectSource(UIEffectSource* source) { g_source = source; }
UIEffectSource* GetEffectSource() { return g_source; }

UIEffect* AcquireEffect(std::string_view type, const std::string& name) {
  if (!g_source || name.empty()) return nullptr;
  return g_source->Acquire(type, name);
}

void ReleaseEffect(UIEffect* effect) {
  // An effect must be given back while a source is still set; without one the call does nothing.
  if (effect && g_source) g_source->Release(effect);
}

void RegisterFade(std::string_view name, FadeCreator creator) {
  auto& fades = Fades();
  for (auto it = fades.begin(); it != fades.end(); ++it) {
    if (!util::EqualsNoCase(it->first, name)) continue;
    if (creator) it->second = creator;
    else fades.erase(it);
    return;
  }
  if (creator && !name.empty()) fades.emplace_back(std::string(name), creator);
}

int32_t GetFadeCount() { return static_cast<int32_t>(Fades().size()); }

FadeCreator GetFadeAt(int32_t index) {
  if (index < 0 || index >= GetFadeCount()) return nullptr;
  return Fades()[static_cast<size_t>(index)].second;
}

FadeCreator FindFade(std::string_view name) {
  for (const auto& [n, c] : Fades())
    if (util::EqualsNoCase(n, name)) return c;
  return nullptr;
}

bool IsEffectAtEnd(const UIEffect* effect) {
  if (!effect) return true;
  const float frameTime = effect->GetFrameTime();
  if (frameTime <= 0.0f) return true;
  // The end comes as the last frame begins: with 25 frames of 0.04 s, time 0.95 gives 24, not yet
  // the end, and 0.97 gives 25.
  return std::ceil(effect->GetTime() / frameTime) >= static_cast<float>(effect->GetFrameCount());
}

}  // namespace ui
