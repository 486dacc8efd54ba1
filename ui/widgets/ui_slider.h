#pragma once
// Sliders: a value between 0 and 1 set by dragging an icon along the widget
// or by turning the mouse wheel over it; the settings screens use them for
// volumes. "slider" runs left (0) to right (1), "verslider" top (0) to
// bottom (1); the base holds all the behaviour.

#include <string>

#include "ui/ui_widget.h"

namespace ui {

class UISliderBase : public UIWidget {
 public:
  static constexpr int32_t kSlotIcon = 5;

  // Stores the value clamped to 0..1, without an event.
  void SetValue(float value);
  float GetValue() const { return value; }
  virtual bool IsVertical() const = 0;
  const math::Vec2& GetIconSize() const { return iconSize; }
  bool IsDragging() const { return dragging; }
  // The thumb's image, as "SliderIcon" sets it; its size follows.
  void SetIcon(const std::string& image);

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool OnMouseDrop(const math::Vec2& start, const math::Vec2& position, UIWidget* dragged) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  bool OnMouseClick(const math::Vec2& position, int32_t button) override;
  bool OnMouseWheel(int32_t delta, const math::Vec2& position) override;
  bool ContainsPoint(const math::Vec2& point) const override;
  void RenderOverlay() override;

  // Read directly by the screens and editors that own sliders.
  float value = 0.0f;
  math::Vec2 iconSize;
  bool dragging = false;
  bool followWhileDown = true;
  bool useMouseWheel = true;
  bool enableInput = true;
  float mouseWheelSpeed = 0.05f;
  bool hideDisabled = false;

 protected:
  UISliderBase(UIWidget* parent, std::string name, int32_t kind);
  // The base copy and the fields a clone takes.
  void CopySlider(UISliderBase* to) const;

 private:
  void SetValueFromPoint(const math::Vec2& point);
  float TrackLength() const;
  void TakeIconSize();
};

class UISlider : public UISliderBase {
 public:
  explicit UISlider(std::string name = {}) : UISlider(nullptr, std::move(name)) {}
  UISlider(UIWidget* parent, std::string name) : UISliderBase(parent, std::move(name), kKindSlider) {}
  bool IsVertical() const override { return false; }
  UIWidget* CreateInstance() override;
};

class UIVerSlider : public UISliderBase {
 public:
  explicit UIVerSlider(std::string name = {}) : UIVerSlider(nullptr, std::move(name)) {}
  UIVerSlider(UIWidget* parent, std::string name) : UISliderBase(parent, std::move(name), kKindVerSlider) {}
  bool IsVertical() const override { return true; }
  UIWidget* CreateInstance() override;
};

}  // namespace ui
