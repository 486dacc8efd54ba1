#pragma once
// hom::HOMOverlay: the base of every overlay screen of the framework, a
// screen-sized layer that the popup manager keeps in a stack above the
// current room, ticks, draws and feeds with input from the top down.
// Minigames, dialogs, story pages, the tutorial, chapter cards, interaction
// popups and full-screen videos are all overlays. The base owns the two
// decorations every overlay can have, an open or close animation and a
// background drawn behind it, both made by name ("name" or
// "name[parameter]"), and answers the questions the manager and the
// in-game state ask every frame through virtual queries with defaults.

#include <cstdint>
#include <string>

#include "app/input_keyboard.h"
#include "core/vec.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMOverlayAnim;
class HOMShadowBase;

class HOMOverlay {
 public:
  // Overlay types; the manager also tests them against a mask, one bit per type.
  enum Type : int32_t {
    kTypeNone = 0,
    kTypeMinigame = 1,
    kTypeDialog = 2,
    kTypeStory = 3,
    kTypeTutorial = 4,
    kTypeChapter = 5,
    kTypeVideo = 6,
    kTypeInteraction = 7,
  };
  // The animation state.
  enum AnimState : int32_t { kAnimNone = 0, kAnimOpening = 1, kAnimClosing = 2 };

  HOMOverlay(const std::string& name, ui::UIWidget* panel);
  virtual ~HOMOverlay();
  HOMOverlay(const HOMOverlay&) = delete;
  HOMOverlay& operator=(const HOMOverlay&) = delete;

  // --- The virtual operations, in their order --------------------------------
  // True: when not animating, nothing below needs drawing.
  virtual bool CoversScreen() { return false; }
  // The screen pixels (the end exclusive) the overlay's last frame covered
  // opaquely where it stands still, given once, over the room below; false
  // for none, and when what it drew is that room itself.
  virtual bool TakeOpaqueArea(const void* below, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
    (void)below;
    (void)x0;
    (void)y0;
    (void)x1;
    (void)y1;
    return false;
  }
  // False makes the manager skip drawing every overlay below, and the
  // in-game state skip drawing the room.
  virtual bool IsSeeThrough();
  virtual bool ClosesAllOthers() { return false; }
  virtual bool ClosesSameType() { return false; }
  virtual bool IsModal() { return true; }
  // Opened at once when added, even below others, and counted busy.
  virtual bool KeepsRunning() { return false; }
  virtual bool DeleteOnClose() { return true; }
  virtual bool CanClose() { return true; }
  virtual bool AllowsHUD() { return false; }
  virtual bool UpdatesUnderPopup() { return false; }
  virtual bool StaysOnTop() { return false; }
  virtual bool ShowsHUD() { return true; }
  virtual bool KeepsRoomActive() { return true; }
  virtual bool HoldsScripts() { return false; }
  // A non-null object receives the in-game state's clicks and moves directly.
  virtual void* GetInputTarget() { return nullptr; }
  virtual void Open(const std::string& openAnim, const std::string& background);
  virtual void Close(const std::string& closeAnim);
  virtual void CloseNow() { Close(""); }
  virtual void Tick(float dt);
  virtual void Refresh() { Tick(0.0f); }
  virtual void Render(const math::Vec2& position, const math::Vec2& scale) {
    (void)position;
    (void)scale;
  }
  virtual void RenderBackground(const math::Vec2& position, const math::Vec2& scale);
  // Drawn for the topmost overlay only, in the in-game state's foreground pass.
  virtual void RenderOverlay(const math::Vec2& position, const math::Vec2& scale) {
    (void)position;
    (void)scale;
  }
  virtual void RenderDebug(const math::Vec2& position, const math::Vec2& scale) {
    (void)position;
    (void)scale;
  }
  // The manager's topmost draw pass.
  virtual void RenderTop(const math::Vec2& position, const math::Vec2& scale) {
    (void)position;
    (void)scale;
  }
  virtual bool OnKey(const input::KeyState& key) {
    (void)key;
    return false;
  }
  // Releases: a touch pointer over the scene, a mouse click over the scene,
  // a press or release over a UI widget. True: consumed.
  virtual bool OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) {
    (void)index;
    (void)position;
    (void)secondary;
    return true;
  }
  virtual bool OnSceneClick(const math::Vec2& position, bool secondary) {
    (void)position;
    (void)secondary;
    return true;
  }
  virtual bool OnUIClick(const math::Vec2& position, bool secondary) {
    (void)position;
    (void)secondary;
    return true;
  }
  virtual bool OnMouseMove(float x, float y) {
    (void)x;
    (void)y;
    return true;
  }
  virtual bool HitTest(const math::Vec2& position) {
    (void)position;
    return true;
  }
  // 0 not claimed, 1 claimed, 3 the overlay takes all pointer input.
  virtual int32_t CursorState(const math::Vec2& position) { return HitTest(position) ? 1 : 0; }
  virtual bool OnCancel() { return true; }
  virtual void SkipAnim();
  // While an animation runs, the overlay is captured into its picture again every frame.
  virtual bool RecapturesDuringAnim() { return true; }
  virtual bool IsBusy() { return closeRequested || KeepsRunning() || animState != kAnimNone; }
  virtual std::string GetExtraText() { return ""; }
  virtual bool GetExtraFlag() { return false; }
  virtual void DebugPrint();
  // Hint requests: whether the overlay takes one, and its answer (0 nothing
  // done, 1 shown, 2 handled elsewhere, 3 refused as busy).
  virtual bool CanHint() { return true; }
  virtual int32_t OnHint(int32_t value) {
    (void)value;
    return CanHint() ? 1 : 0;
  }
  // Asked before the in-game state's periodic sparkle of hint targets.
  virtual bool OnSparkle() { return true; }

  // --- Non-virtual --------------------------------------------------------------
  // Replaces the running animation by one made by name.
  void StartAnimation(const std::string& name, bool opening);
  // Replaces the background by one made by name.
  void SetBackground(const std::string& name);
  std::string GetName() const { return name_; }
  // A kind named by what it shows (a dialog by its scene) takes that name.
  void SetName(const std::string& name) { name_ = name; }
  static const char* OverlayTypeName(int32_t type);

  HOMOverlayAnim* GetAnimation() const { return animation_; }
  HOMShadowBase* GetBackground() const { return background_; }
  bool IsAnimating() const { return animState != kAnimNone; }
  ui::UIWidget* GetPanel() const { return panel_; }

  int32_t type = kTypeNone;
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 scale{1.0f, 1.0f};
  int32_t animState = kAnimNone;
  bool opened = false;
  bool closeRequested = false;
  bool finished = false;
  // While false the manager neither ticks, draws nor routes input to it.
  bool drawn = true;

 protected:
  // A kind's Render calls this first: true when it drew the running
  // animation instead of itself (the animation is not capturing).
  bool RenderAnimation(const math::Vec2& position, const math::Vec2& scale);

 private:
  std::string name_;
  ui::UIWidget* panel_;
  HOMOverlayAnim* animation_ = nullptr;
  HOMShadowBase* background_ = nullptr;
};

}  // namespace hom
