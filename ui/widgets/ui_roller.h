#pragma once
// The roller ("roller"): one image of a circular list of entries, rolling
// like a slot-machine reel through the entries in between when told to show
// another one, one entry per step, faster the farther it has to go. The
// game's interface sets its entry.

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "ui/ui_widget.h"

namespace ui {

class UIRollerWidget : public UIWidget {
 public:
  struct Entry {
    std::string name;
    UISprite image;
  };

  explicit UIRollerWidget(std::string name = {}) : UIRollerWidget(nullptr, std::move(name)) {}
  UIRollerWidget(UIWidget* parent, std::string name);

  // Rolls to the entry (clamped to the list), or shows it at once.
  void SetCurrent(int32_t index, bool instant);
  // The steps from the current entry to the target; keepDirection follows a
  // roll under way, otherwise the shorter way is chosen (and recorded).
  int32_t GetDistance(int32_t target, bool keepDirection);
  // Appends an entry showing the image.
  void AddEntry(const std::string& imageName);

  int32_t GetCurrent() const { return current_; }
  int32_t GetTarget() const { return target_; }
  int32_t GetStepDirection() const { return stepDir_; }
  int32_t GetDirectionSetting() const { return dirSetting_; }
  const math::Counter& GetStepTimer() const { return stepTimer_; }
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  UIWidget* CreateInstance() override;

 private:
  void ChooseDirection();
  int32_t Wrap(int32_t index) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  int32_t current_ = -1;
  int32_t target_ = -1;
  int32_t dirSetting_ = 1;
  int32_t stepDir_ = 0;
  math::Counter stepTimer_{1.0f, 1.0f};
};

}  // namespace ui
