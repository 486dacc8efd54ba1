#pragma once
// A magnifying layer of the minigame's room that follows the pointer. The
// room holds items of the kind "zoom": those whose state is interactive
// stay where they are and are switched on; the first of the others is the
// mouse layer, which glides after the pointer inside the minigame's area at
// a steady 3 units a second. HOMZoomUIObj does the work and rides along a
// UI as a second base: HOMZoomUI (kind "ui_zoom") is the plain minigame UI
// with it, HOMZoomHOUI (kind "ui_ho_zoom") the hidden-object list UI.

#include <vector>

#include "core/vec.h"
#include "hom/minigame/ui/hom_minigame_houi.h"

namespace hom {

class HOMZoomUIObj {
 public:
  HOMZoomUIObj() = default;
  virtual ~HOMZoomUIObj() = default;
  HOMZoomUIObj(const HOMZoomUIObj&) = delete;
  HOMZoomUIObj& operator=(const HOMZoomUIObj&) = delete;

  // Collects the room's zoom items and picks the mouse layer.
  virtual void Init(HOMMinigameUIBase* owner);
  // Moves the mouse layer towards the pointer.
  virtual void Tick(float dt);

  HOMMinigameUIBase* ui = nullptr;
  math::Vec2 target{0.0f, 0.0f};
  bool started = false;
  std::vector<HOMItem*> zoomItems;
  HOMItem* mouseLayer = nullptr;
};

class HOMZoomUI : public HOMGenUI, public HOMZoomUIObj {
 public:
  using HOMGenUI::HOMGenUI;
  void Activate() override;
  void Tick(float dt) override;
  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

class HOMZoomHOUI : public HOMHOUI, public HOMZoomUIObj {
 public:
  using HOMHOUI::HOMHOUI;
  void Activate() override;
  void Tick(float dt) override;
  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

}  // namespace hom
