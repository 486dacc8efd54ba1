#pragma once
// Minimal stand-in of the game flow's scaled screen target. The renderer
// scales and letterboxes the virtual screen itself, so no target is made
// yet and releasing, restoring and shutting down have nothing to do.

namespace gameflow {

class ScreenScale {
 public:
  // Flags the target for re-creation.
  static void Release() {}
  // Makes the target again.
  static void Restore() {}
  // Releases it for good.
  static void Shutdown() {}
};

}  // namespace gameflow
