#pragma once
// The game flow's scaled screen target. The renderer scales and letterboxes
// the virtual screen itself, so there is no target of its own to make:
// releasing, restoring and shutting down have nothing to do.
// The asset size it scales from (the screen size, in pixels, that assets
// such as background scene files were made for) is kept with the screen's
// metrics in core, where the layers below the game flow set and read it.

#include "core/screen_metrics.h"

namespace gameflow {

class ScreenScale {
 public:
  // Flags the target for re-creation.
  static void Release() {}
  // Makes the target again.
  static void Restore() {}
  // Releases it for good.
  static void Shutdown() {}

  // Sets the asset size.
  static void Init(float width, float height) { util::ScreenMetrics::Instance().SetAssetSize(width, height); }
  static float GetAssetWidth() { return util::ScreenMetrics::Instance().assetWidth; }
  static float GetAssetHeight() { return util::ScreenMetrics::Instance().assetHeight; }
};

}  // namespace gameflow
