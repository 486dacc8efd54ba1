/*
 * Reads the panel-to-layer table and answers lookups by panel name. Loading runs inside the
 * construction of the static instance, so nothing it calls may go through Instance().
 */
#include "ui/ui_panel_layer.h"

#include <strings.h>

namespace ui {

namespace {

// The index is the layer number, so the order matters, and kLayerCount has to follow the list.
constexpr const char* kLayerNames[] = {"room", "game_ui", "game_overlay", "game_message",
                                       "menu", "menu_message", "system"};
constexpr int32_t kLayerCount = 7;

// Lengths are compared first because a string_view need not end in a null character.
bool SameNoCase(std::string_view a, const char* b) {
  const size_t n = std::char_traits<char>::length(b);
  return a.size() == n && strncasecmp(a.data(), b, n) == 0;
}

}  // namespace

UIPanelLayer& UIPanelLayer::Instance() {
  static UIPanelLayer table;
  return table;
}

UIPanelLayer::UIPanelLayer() { Load(); }

void UIPanelLayer::Load() {
  inUse_ = false;
  LoadFile(kFileName, "UILayer", true);
  CloseState();
  inUse_ = Count() > 0;
}

// An entry without a panel name is dropped; one with an unknown layer name is kept as kUnlisted.
void UIPanelLayer::ReadEntry(const script::LuaObject& entry) {
  auto* info = new UIPanelLayerInfo();
  info->name = script::ReadString(entry, "Panel", "");
  info->layer = LayerFromName(script::ReadString(entry, "Layer", ""));
  if (info->name.empty()) {
    delete info;
    return;
  }
  AddRecord(info->name, info);
}

int32_t UIPanelLayer::GetLayer(std::string_view panelName) const {
  if (!inUse_) return kUnlisted;
  const UIPanelLayerInfo* info = Find(panelName);
  return info ? info->layer : kUnlisted;
}

int32_t UIPanelLayer::LayerFromName(std::string_view name) {
  if (name.empty()) return kUnlisted;
  for (int32_t i = 0; i < kLayerCount; ++i)
    if (SameNoCase(name, kLayerNames[i])) return i;
  return kUnlisted;
}

std::string UIPanelLayer::LayerName(int32_t layer) {
  return layer >= 0 && layer < kLayerCount ? kLayerNames[layer] : "";
}

}  // namespace ui
