#pragma once
// ui::UICoverflow ("coverflow"): a row of items laid out around a current
// item by a scroll-effect data object, kept in step with the touch scroll's
// scroll fraction. A click brings an item to the front, or reports a click
// on the front item; a listener hears when the current item changes.
//
// The row itself, its layout, motion and drawing, is the cover-flow image
// row (vfx::VFXScrollData); the owner fills its images.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widgets/ui_touch_scroll.h"
#include "ui/widgets/vfx_scroll_data.h"

namespace ui {

class UICoverflow : public UITouchScroll {
 public:
  using Hook = void (*)(UICoverflow* coverflow, int32_t item, intptr_t user);

  explicit UICoverflow(std::string name = {});
  UICoverflow(UIWidget* parent, std::string name);
  ~UICoverflow() override;

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  UIWidget* CreateInstance() override;

  vfx::VFXScrollData& GetScrollData() { return data_; }
  // The browse position as a fraction (x: 1 is the first item, 0 the last).
  math::Vec2 GetBrowseFraction();
  void SetItemClickedHook(Hook hook, intptr_t user) {
    clickedHook_ = hook;
    clickedUser_ = user;
  }
  void SetCurrentItemHook(Hook hook, intptr_t user) {
    currentHook_ = hook;
    currentUser_ = user;
  }
  bool HasPartialMovement() const { return partial_; }
  const std::string& GetSampleName() const { return sample_; }
  float GetStepSize() const { return stepSize_; }

 private:
  vfx::VFXScrollData data_;
  bool partial_ = true;
  bool samplePending_ = false;
  float clickRadius_;
  float stepSize_ = 0.0f;
  math::Vec2 reflectionOffset_;
  std::string sample_;
  math::Vec2 pressPoint_;
  // Kept by the coverflow itself while no scroll list moves the touch
  // scroll, so that a browsed item stays at the front.
  math::Vec2 browse_;
  Hook clickedHook_ = nullptr;
  intptr_t clickedUser_ = 0;
  Hook currentHook_ = nullptr;
  intptr_t currentUser_ = 0;
};

}  // namespace ui
