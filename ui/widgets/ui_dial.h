#pragma once
// The dial ("dial"): a value from 0 to 1 shown as the turn of an image, like
// a gauge's needle or a knob. The values span an arc of MaxAngle degrees
// centred on the image's rest position, and the shown angle follows the set
// one at a fixed angular speed, the short way round. Item indicators use it
// in place of progress bars and sliders.

#include <string>

#include "core/angle_follower.h"
#include "ui/ui_widget.h"

namespace ui {

class UIDialWidget : public UIWidget {
 public:
  static constexpr int32_t kSlotDial = 5;

  explicit UIDialWidget(std::string name = {}) : UIDialWidget(nullptr, std::move(name)) {}
  UIDialWidget(UIWidget* parent, std::string name);

  // The target turns to the value's angle; instant turns the dial there too.
  void SetValue(float value, bool instant);
  // The value of the target angle (target) or of the shown one.
  float GetValue(bool target) const;
  // Ignored unless above 0.
  void SetSpeed(float degreesPerSecond);

  // The angle of a value, in [0, 360), and back.
  float ValueToAngle(float value) const;
  float AngleToValue(float angle) const;

  float GetShownAngle() const { return follower_.current; }
  float GetTargetAngle() const { return follower_.target; }
  float GetSpeed() const { return follower_.speed; }
  float GetMaxAngle() const { return maxAngle_; }
  float GetAngleOffset() const { return angleOffset_; }
  bool IsReversed() const { return reversed_; }
  const math::Vec2& GetDialOffset() const { return dialOffset_; }
  const math::Vec2& GetDialAxis() const { return dialAxis_; }
  // Where the image's centre is drawn, and the angle it is turned by.
  math::Vec2 GetDrawCentre(float* angle) const;

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  UIWidget* CreateInstance() override;

 private:
  math::AngleFollower follower_{180.0f, 0.0f};
  float angleOffset_ = 0.0f;
  float maxAngle_ = 180.0f;
  math::Vec2 dialOffset_;
  math::Vec2 dialAxis_;
  bool reversed_ = false;
};

}  // namespace ui
