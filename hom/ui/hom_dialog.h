#pragma once
// hom::HOMDialog: a character dialog over the room. The engine's dialog
// runner (cutscene::Dialog) plays one scene of the dialog data with its
// characters, bubble, options and voice-over; this overlay gives it a place
// on the popup manager's stack, ticks and draws it, hides the room's own
// picture of the speaking character while it runs, runs the scene's
// "action" items on the room, and asks to close once the scene has ended
// and every character has gone, running its end actions once.
//
// hom::HOMDialogSubtitleCtrl is the text control the overlay gives the
// runner: the bubble shows the subtitle line of the scene's text name that
// matches the voice-over's position ("" between lines); a scene whose text
// names no subtitle shows its own text.

#include <cstdint>
#include <memory>
#include <string>

#include "dialog/dialog.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_overlay.h"

namespace cutscene {
class CutsceneSubtitle;
}

namespace hom {

class HOMDialogSubtitleCtrl : public cutscene::DialogTextCtrl {
 public:
  explicit HOMDialogSubtitleCtrl(cutscene::Dialog* dialog);
  ~HOMDialogSubtitleCtrl() override;

  // The subtitle of the name; none: done, so the runner shows the text.
  void SetText(const std::string& key) override;
  // Follows the voice-over's position, or the scene's own clock when no
  // voice sounds; true when the line changed.
  bool Tick(float dt) override;
  std::string GetText() override { return shown_; }

  cutscene::CutsceneSubtitle* GetSubtitle() const { return subtitle_.get(); }

 private:
  std::unique_ptr<cutscene::CutsceneSubtitle> subtitle_;
  std::string shown_;
  // Seconds of the scene, for lines whose voice does not sound.
  float clock_ = 0.0f;
};

class HOMDialog : public HOMOverlay {
 public:
  static constexpr const char* kOverlayName = "dialog";

  // The room the scene's actions run on, and the action list run once the
  // dialog has ended.
  HOMDialog(HOMRoom* owner, const std::string& endActions);
  ~HOMDialog() override;

  bool ClosesSameType() override { return true; }
  bool AllowsHUD() override { return true; }
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnim) override;
  void CloseNow() override;
  void Tick(float dt) override;
  // A tick of 0 that pauses the voice-over.
  void Refresh() override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void RenderOverlay(const math::Vec2& position, const math::Vec2& scale) override;
  int32_t OnHint(int32_t value) override {
    (void)value;
    return 3;
  }

  // The scene to play; it names the overlay as well.
  virtual bool SetScene(const std::string& name);
  // The room's picture of the speaker: shown again (the one before), then
  // kept, to hide while the dialog is open.
  void SetSpeaker(HOMItem* item);

  HOMRoom* GetOwnerRoom() const { return owner_; }
  HOMItem* GetSpeaker() const { return speaker_; }
  cutscene::Dialog* GetDialog() const { return dialog_.get(); }
  const std::string& GetScene() const { return scene_; }
  const std::string& GetEndActions() const { return endActions_; }

 private:
  void HideSpeaker(bool hidden, bool forget);
  void RunEndActions();
  void PlayOutRoomScenes();
  static void OnAction(const std::string& action, void* user);
  static void OnRoomReleased(HOMRoom* room, void* owner, intptr_t value);
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);

  HOMRoom* owner_;
  HOMItem* speaker_ = nullptr;
  std::unique_ptr<cutscene::Dialog> dialog_;
  std::string scene_;
  std::string endActions_;
  bool drawsInOverlayPass_ = false;
  bool waitsAfterViewerLeft_ = true;
  bool refreshOnly_ = false;
};

}  // namespace hom
