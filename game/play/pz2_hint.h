#pragma once
// The hint's charge: after a hint the bar empties fast, then fills again
// over the difficulty's recharge time ("HO_TIMER" with the difficulty's
// suffix); only a full bar gives the next hint. The bar is the progress
// widget "hint_progress" of the game screen, when it has one.

#include <string>

#include "core/counter.h"

namespace ui {
class UIProgress;
class UIWidget;
}  // namespace ui

namespace pz2 {

class PZ2Hint {
 public:
  PZ2Hint() = default;
  virtual ~PZ2Hint() = default;
  PZ2Hint(const PZ2Hint&) = delete;
  PZ2Hint& operator=(const PZ2Hint&) = delete;

  // Finds the bar in the panel (a widget of that name that is no progress
  // bar is not taken), then starts charged.
  virtual void Attach(ui::UIWidget* panel);
  // Charged at once, with the recharge time of now.
  virtual void Reset();
  // A hint was given: the bar drains, then recharges.
  virtual void Use();
  virtual void Tick(float dt);
  virtual float GetRechargeTime();
  virtual std::string GetProgressWidgetName() { return "hint_progress"; }
  // How much faster than the recharge the bar drains.
  virtual float GetDrainSpeed() { return 15.0f; }
  virtual bool DrainsOnUse() { return true; }
  virtual void OnCharged() {}
  virtual void OnDrained() {}
  virtual void OnProgress(float shown) { (void)shown; }

  bool IsCharged() const { return enabled_ && !draining_ && counter_.IsExpired(); }
  // A whole recharge while off or draining; else the recharge time left.
  float GetSecondsToCharge() const;
  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled_; }
  bool IsDraining() const { return draining_; }
  void UpdateProgress();
  // What the bar shows now (0 empty, 1 full).
  float GetShown() const { return shown_; }

 private:
  ui::UIProgress* progress_ = nullptr;
  math::Counter counter_{0.0f, -1.0f};
  bool enabled_ = true;
  bool draining_ = false;
  float shown_ = 1.0f;
};

}  // namespace pz2
