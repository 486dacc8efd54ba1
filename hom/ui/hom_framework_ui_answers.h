#pragma once
// The framework UI's answers to the calls of the framework's lower layers:
// the play layer's services (the dialog, interaction and reward screens the
// actions open) and the core's hooks (whether open interaction popups let a
// room item be clicked, or block navigation); and the framework's own
// makers of the dialog overlay and the interaction popup, which the policy
// object's factories fall back on. The framework's composition root
// installs them.

#include <cstdint>
#include <string>

#include "hom/core/hom_framework_ui_hooks.h"
#include "hom/play/hom_framework_ui_services.h"

namespace hom {

class HOMFrameworkUIAnswers : public HOMFrameworkUIServices {
 public:
  HOMOverlay* CreateDialog(HOMRoom* room, const std::string& argument, const std::string& name,
                           HOMItem* hideItem) override;
  HOMOverlay* CreateInteraction(HOMRoom* room, const std::string& scene) override;
  bool ShowReward(const std::string& item, const std::string& text, int32_t count, HOMRoom* room) override;
  HOMRoomFrame* CreateRoomFrame(HOMRoom* room, const std::string& name) override;
  void DeleteRoomFrame(HOMRoomFrame* frame) override;
  HOMItem* GetFrameExitItem(HOMRoomFrame* frame) override;
  void ComputeFrameBounds(HOMRoomFrame* frame) override;
  bool GetFrameBounds(HOMRoomFrame* frame, math::Vec2& min, math::Vec2& max) override;
  void ResetTouchScroll() override;
  void InterruptTouchScroll() override;
  bool ShowJournal(const std::string& entry, int32_t pageIndex) override;
};

class HOMFrameworkUIHookAnswers : public HOMFrameworkUIHooks {
 public:
  bool InteractionPopupRefuses(const HOMItem* item) override;
  bool InteractionBlocksNavigation() override;
  bool TouchScrollingOn() override;
  void SetTouchScrolling(bool on) override;
};

// The framework's dialog overlay and interaction popup for the policy
// object's default makers.
HOMDialog* MakeFrameworkDialog(HOMRoom* room, const std::string& endActions);
HOMInteractionUI* MakeFrameworkInteractionUI(HOMRoom* room);

}  // namespace hom
