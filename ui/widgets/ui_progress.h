#pragma once
// The progress bar ("progress"): an empty image over the whole widget and a
// full image over the part the progress covers, clipped across or down or
// faded in by alpha. A set value can glide toward its target at a fixed
// speed. The loading screen, the hint and skip buttons, counters and the
// minigames drive their bars through SetProgress.

#include <cstdint>
#include <string>

#include "ui/ui_widget.h"

namespace ui {

class UIProgress : public UIWidget {
 public:
  enum Type : int32_t { kHorz = 0, kVert = 1, kFade = 2, kFadeHorz = 3, kFadeVert = 4 };
  static constexpr int32_t kSlotFull = 3;
  static constexpr int32_t kSlotEmpty = 4;

  explicit UIProgress(std::string name = {}) : UIProgress(nullptr, std::move(name)) {}
  UIProgress(UIWidget* parent, std::string name);

  // Clamped to 0..1. With a speed and not instant only the target moves
  // (the bar glides there); otherwise the bar shows the value at once.
  void SetProgress(float value, bool instant = false);
  // The value shown (displayed, or without a speed), else the target.
  float GetProgress(bool displayed = true) const;

  int32_t GetType() const { return type_; }
  void SetType(int32_t type) { type_ = type; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool IsFlipped() const { return flipped_; }
  uint32_t GetFullColor() const { return fullColour_; }
  uint32_t GetEmptyColor() const { return emptyColour_; }
  static const char* TypeName(int32_t type);
  static int32_t TypeFromName(const std::string& name);

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  void SetColor(float r, float g, float b, float a) override;
  UIWidget* CreateInstance() override;

 private:
  int32_t type_ = kHorz;
  float current_ = 0.0f;
  bool flipped_ = false;
  bool flipFade_ = false;
  uint32_t fullColour_ = 0xFFFFFFFFu;
  uint32_t emptyColour_ = 0xFFFFFFFFu;
  float speed_ = -1.0f;
  float target_ = 0.0f;
};

}  // namespace ui
