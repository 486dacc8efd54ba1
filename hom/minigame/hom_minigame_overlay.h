#pragma once
// hom::HOMMinigameOverlay: the overlay a minigame is shown in, above the
// room the player was in. It owns one minigame holder (made by the policy
// object for that room) and hands it what the popup manager gives the
// overlay: opening and closing with the holder's animations and the
// minigame's background, the ticks, the drawing, the keys, clicks, pointer
// moves and hint requests. Whoever opens a minigame makes the overlay,
// opens the minigame in it and, when that works, adds it to the popup
// manager; when it does not, the overlay is deleted.
//
// hom::HOMMinigameItem and hom::HOMGameItem: the short-lived wrappers
// through which the holder hands a clicked or hovered room item (or a UI
// widget) to a minigame kind, which reads it and never keeps it.

#include <cstdint>
#include <string>

#include "hom/core/hom_types.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/overlay/hom_overlay.h"

namespace hom {

class HOMMinigameOverlay : public HOMOverlay {
 public:
  // developer: opened by a developer tool, which ignores completion.
  HOMMinigameOverlay(HOMRoom* parent, bool developer);
  ~HOMMinigameOverlay() override;

  // The holder's OpenMinigame; on success the overlay takes the minigame's
  // area. openEditor: the minigame opens its editor as it starts.
  bool OpenMinigame(const std::string& name, bool openEditor);
  HOMMinigameHolder* GetHolder() const { return holder_; }
  // The minigame room changed its items or layers this frame.
  bool IsRoomChanged() const;
  // A full-screen minigame: nothing below it needs drawing.
  bool IsSuspended();
  // The overlay opens at once when added and counts as busy: the minigame
  // is closing or over, or a room above the minigame room lets the pointer
  // through.
  bool OpensAtOnce();

  // ---- HOMOverlay
  bool CoversScreen() override { return IsSuspended(); }
  // What the minigame's room laid opaquely, once the overlay stands open.
  bool TakeOpaqueArea(const void* below, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) override;
  bool IsModal() override;
  bool KeepsRunning() override { return OpensAtOnce(); }
  bool DeleteOnClose() override;
  bool AllowsHUD() override;
  void* GetInputTarget() override { return nullptr; }
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnimName) override;
  void Tick(float dt) override;
  // A darkening behind a minigame that covers the screen is left out once
  // the overlay stands still: nothing below it is drawn, so it would only
  // darken the cleared frame.
  void RenderBackground(const math::Vec2& offset, const math::Vec2& scale) override;
  void Render(const math::Vec2& offset, const math::Vec2& scale) override;
  void RenderOverlay(const math::Vec2& offset, const math::Vec2& scale) override;
  void RenderTop(const math::Vec2& offset, const math::Vec2& scale) override;
  bool OnKey(const input::KeyState& key) override;
  bool OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) override;
  bool OnSceneClick(const math::Vec2& position, bool secondary) override;
  bool OnUIClick(const math::Vec2& position, bool secondary) override;
  bool OnMouseMove(float x, float y) override;
  // The holder's Hint; TryHint asks the same.
  int32_t OnHint(int32_t value) override;
  bool TryHint(int32_t value) { return OnHint(value) != 0; }
  bool OnSparkle() override;
  bool IsBusy() override;
  void DebugPrint() override;

 private:
  HOMMinigameHolder* holder_ = nullptr;
};

}  // namespace hom
