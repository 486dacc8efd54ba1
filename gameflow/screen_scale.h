#pragma once
// Minimal stand-in of the game flow's scaled screen target. The renderer
// scales and letterboxes the virtual screen itself, so no target is made
// yet and releasing, restoring and shutting down have nothing to do.
// It also holds the asset size: the screen size, in pixels, that assets
// such as background scene files were made for.

namespace gameflow {

class ScreenScale {
 public:
  // Flags the target for re-creation.
  static void Release() {}
  // Makes the target again.
  static void Restore() {}
  // Releases it for good.
  static void Shutdown() {}

  // Sets the asset size (every background scene sets it to the virtual
  // screen size when it is made).
  static void Init(float width, float height) {
    assetWidth_ = width;
    assetHeight_ = height;
  }
  static float GetAssetWidth() { return assetWidth_; }
  static float GetAssetHeight() { return assetHeight_; }

 private:
  static inline float assetWidth_ = 800.0f;
  static inline float assetHeight_ = 600.0f;
};

}  // namespace gameflow
