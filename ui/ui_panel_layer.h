#pragma once
// The panel layers: named panels assigned to seven ordered layers, so that
// raising a panel (UIManager::BringToFront) never lifts it above a shown
// panel of a higher layer, say a room's interface above an open message box.
// Panels the table does not list are not constrained. The table is the
// "UILayer" table of "infos/ui_layer.lua", read the first time it is asked.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/state_data.h"

namespace ui {

struct UIPanelLayerInfo {
  std::string name;
  int32_t layer = 8;
};

class UIPanelLayer : public script::StateDataAbstract<UIPanelLayerInfo> {
 public:
  static constexpr const char* kFileName = "infos/ui_layer.lua";
  // The number of an unlisted panel.
  static constexpr int32_t kUnlisted = 8;

  static UIPanelLayer& Instance();

  // The layer of the panel while the table is in use; kUnlisted otherwise.
  int32_t GetLayer(std::string_view panelName) const;
  // 0..6 for the layer names (without regard to case); kUnlisted for any
  // other name or none.
  static int32_t LayerFromName(std::string_view name);
  // The name of 0..6; empty for any other number.
  static std::string LayerName(int32_t layer);
  // The file gave at least one record.
  bool IsInUse() const { return inUse_; }

  // Empties the table and reads the file again.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  UIPanelLayer();
  bool inUse_ = false;
};

}  // namespace ui
