#pragma once
// hom::HOMInteractionUI: the interaction popup. A small panel over the room
// presents one interactive scene of the design data ("infos/
// interactive_scenes.lua"): a title, a text, an image and a row of option
// buttons, with the scene's voice-over. The player picks an option by its
// button or by clicking the room item the option names; the option runs its
// actions and leads to the next scene, set up in the same popup, or ends
// the interaction. Closed from outside before it ended, it runs the abort
// actions of every scene it showed, the newest first.
//
// It is an overlay of type 7 that is not modal: the room stays visible and,
// when the scene lets clicks through, clickable (within the scene's white
// and black lists). While interaction popups are open, they decide together
// whether a room item may be clicked and whether navigation is blocked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/vo_helper.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_overlay.h"

namespace ui {
class UIWidget;
}

namespace hom {

struct InteractiveSceneInfo;
struct InteractiveSceneOption;

class HOMInteractionUI : public HOMOverlay {
 public:
  static constexpr const char* kOverlayName = "interaction";
  // How a choice was made.
  enum Mode : int32_t { kModeButton = 0, kModeOutside = 1, kModeItem = 2 };

  struct Slot {
    ui::UIWidget* widget = nullptr;
    const InteractiveSceneOption* option = nullptr;
  };

  explicit HOMInteractionUI(HOMRoom* owner);
  ~HOMInteractionUI() override;

  // The scene of the name; false (logged, the popup finished) without one.
  bool Init(const std::string& scene);

  bool IsSeeThrough() override { return true; }
  bool ClosesSameType() override { return true; }
  bool IsModal() override { return false; }
  bool AllowsHUD() override { return true; }
  bool HoldsScripts() override { return true; }
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnim) override;
  void Tick(float dt) override;
  bool OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) override;
  bool OnSceneClick(const math::Vec2& position, bool secondary) override;
  bool OnUIClick(const math::Vec2& position, bool secondary) override;
  int32_t OnHint(int32_t value) override;

  // While a choice waits or the panel animates.
  virtual bool IsInputLocked();
  virtual bool CanApplyChoice() { return true; }
  // A click at the point; true when the popup took it.
  virtual bool OnClickAt(const math::Vec2& point);
  virtual void Choose(const InteractiveSceneOption* option, int32_t mode, void* source);
  virtual void ApplyChoice(const InteractiveSceneOption* option);
  // The option's first next scene whose condition holds; "" for none.
  virtual std::string GetNextScene(const InteractiveSceneOption* option);
  virtual bool IsOptionItemUsable(const InteractiveSceneOption* option);
  virtual bool Setup();
  virtual void SetPanel(const std::string& name);
  virtual void BindButtons(bool bind, bool clear);
  virtual void PlayVoice();
  // mode 0 text, 1 title, 2 option, 3 image (by the widget's kind).
  virtual void SetWidgetContent(ui::UIWidget* widget, const std::string& text, int32_t mode);

  // Over every open interaction popup: whether the room item may be
  // clicked (a null item always may).
  static bool AllowsItemClick(const HOMItem* item);
  static bool BlocksNavigation();
  static const std::vector<HOMInteractionUI*>& OpenList();

  HOMRoom* GetOwnerRoom() const { return owner_; }
  const InteractiveSceneInfo* GetScene() const { return scene_; }
  ui::UIWidget* GetPanelWidget() const { return panel_; }
  ui::UIWidget* GetCloseButton() const { return closeButton_; }
  const std::vector<Slot>& GetSlots() const { return slots_; }
  const std::vector<std::string>& GetAbortActions() const { return abortActions_; }
  bool IsCompleted() const { return completed_; }
  bool IsChoicePending() const { return choicePending_; }
  const InteractiveSceneOption* GetChosen() const { return chosen_; }

 private:
  void ClearChoice();
  void StopVoice();
  void OnOptionButton(ui::UIWidget* widget);
  void OnCloseButton();
  bool PanelAnimating() const;
  static void OnItemClicked(HOMItem* item, void* owner, intptr_t value);
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);
  static void OnRoomReleased(HOMRoom* room, void* owner, intptr_t value);

  HOMRoom* owner_;
  const InteractiveSceneInfo* scene_ = nullptr;
  const InteractiveSceneOption* chosen_ = nullptr;
  bool choicePending_ = false;
  bool hidesOnChoice_ = false;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* closeButton_ = nullptr;
  std::vector<Slot> slots_;
  audio::VOHelper voice_;
  HOMItem* voiceItem_ = nullptr;
  std::vector<std::string> abortActions_;
  bool completed_ = false;
  const ItemInfo* clickedRecord_ = nullptr;
};

}  // namespace hom
