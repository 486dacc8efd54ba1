#pragma once
// ui::UICoverflow ("coverflow"): a row of items laid out around a current
// item by a scroll-effect data object, kept in step with the touch scroll's
// scroll fraction. A click brings an item to the front, or reports a click
// on the front item; a listener hears when the current item changes.
//
// ui::UIScrollData is the least of the visual effects' scroll data that the
// coverflow needs: image items in a row, the current one at the middle of
// the widget, the shown position easing toward the target. The owner fills
// the items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widgets/ui_touch_scroll.h"

namespace ui {

class UISprite;

class UIScrollData {
 public:
  UIScrollData();
  ~UIScrollData();
  UIScrollData(const UIScrollData&) = delete;
  UIScrollData& operator=(const UIScrollData&) = delete;

  void AddItem(const std::string& imageName);
  void Clear();
  int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }
  // The item flagged current; -1 without items.
  int32_t GetCurrentItem() const { return current_; }
  // The current item tested first, then every item in order; -1 for none.
  int32_t ItemAtPoint(const math::Vec2& p) const;
  void SetTarget(float target);
  float GetTarget() const { return target_; }
  float GetShown() const { return shown_; }
  void SetPartialMovement(bool on) { partial_ = on; }
  bool HasPartialMovement() const { return partial_; }
  float step;
  math::Vec2 itemSize;
  // Where the current item's centre is placed.
  math::Vec2 centre{0.5f, 0.5f};
  // Items per second the shown position moves at most.
  float speed = 8.0f;
  void Tick(float dt);
  void Draw(const math::Vec2& offset, float alpha);
  // The rectangle of an item at the shown position.
  void GetItemRect(int32_t i, math::Vec2& position, math::Vec2& size) const;

 private:
  std::vector<std::unique_ptr<UISprite>> items_;
  int32_t current_ = -1;
  float target_ = 0.0f;
  float shown_ = 0.0f;
  bool partial_ = false;
};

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

  UIScrollData& GetScrollData() { return data_; }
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
  float TargetFor(float item) const;

  UIScrollData data_;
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
