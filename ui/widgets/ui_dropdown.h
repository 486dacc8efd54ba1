#pragma once
// The drop-down ("dropdown"): closed, a widget showing the selected option's
// text with a drop button at its right end; a release on the button opens
// the list of options below it, a release on an option selects it, closes
// the list and fires "selected". While the list is open the UI manager
// offers the pointer to the drop-down before any panel.

#include <memory>
#include <string>
#include <vector>

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_text.h"

namespace ui {

// The point inside the rectangle, edges included.
bool PointInRect(const math::Vec2& position, const math::Vec2& point, const math::Vec2& size);

class UIDropDown : public UIWidget, public DropDownList {
 public:
  static constexpr int32_t kSlotButton = 5;
  static constexpr int32_t kSlotListBackground = 6;

  explicit UIDropDown(std::string name = {}) : UIDropDown(nullptr, std::move(name)) {}
  UIDropDown(UIWidget* parent, std::string name);
  ~UIDropDown() override;

  // Appends an option; the first becomes the selection and the widget's text.
  void AddOption(const std::string& text);
  // Selects the option (the index is kept whatever it is; one out of range
  // changes no text), closes the list and fires "selected".
  bool SelectOption(int32_t index);
  void SetDropButtonImage(const std::string& name);
  void SetDropBackgroundImage(const std::string& name);

  int32_t GetSelected() const { return selected_; }
  int32_t GetOptionCount() const { return static_cast<int32_t>(options_.size()); }
  UIText& GetOption(int32_t index) { return *options_[static_cast<size_t>(index)]; }
  // The option's text as set, UTF-8.
  std::string GetOptionText(int32_t index) const;
  bool IsOpen() const { return open_; }
  math::Vec2 GetButtonPos() const { return GetPosition() + buttonOffset_; }
  const math::Vec2& GetButtonSize() const { return buttonSize_; }
  const math::Vec2& GetListShift() const { return listShift_; }
  bool CoversCompletely() const { return coversCompletely_; }
  bool UsesOrigText() const { return useOrigText_; }
  bool HasLinkedSize() const { return linkedSize_; }

  // The list as the UI manager's routing sees it.
  UIWidget* GetDropDownWidget() override { return this; }
  bool IsListOpen() const override { return open_; }
  void CloseList() override { open_ = false; }

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  bool OnMouseClick(const math::Vec2& position, int32_t button) override;
  bool ContainsPoint(const math::Vec2& point) const override;
  bool HasVisual() const override;
  void SetText(const std::string& utf8) override;
  void SetTextW(std::u16string_view text) override;
  void RefreshText() override;
  void RefreshFont() override;
  UIWidget* CreateInstance() override;

 private:
  void Toggle();

  std::vector<std::unique_ptr<UIText>> options_;
  bool open_ = false;
  int32_t selected_ = -1;
  // The drop button's rectangle, its corner kept relative to the widget so
  // that it moves along with it.
  math::Vec2 buttonOffset_;
  math::Vec2 buttonSize_;
  bool coversCompletely_ = false;
  bool linkedSize_ = true;
  bool useOrigText_ = false;
  math::Vec2 listShift_;
};

}  // namespace ui
