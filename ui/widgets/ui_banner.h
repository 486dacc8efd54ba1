#pragma once
// ui::UIBannerWidget ("banner"): a slide show of images over the widget's
// rectangle, moving on every 5 seconds (wrapping) with a fade picked from
// the named fades.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "ui/ui_widget.h"

namespace ui {

class UIFade;
class UISprite;

class UIBannerWidget : public UIWidget {
 public:
  struct ImageEntry {
    std::string image;
    std::string fade = "Random";
  };
  struct Slide {
    std::unique_ptr<UISprite> sprite;
    math::Counter counter;
    std::unique_ptr<UIFade> fade;
    Slide();
    ~Slide();
    Slide(Slide&&) noexcept;
    Slide& operator=(Slide&&) noexcept;
  };

  explicit UIBannerWidget(std::string name = {});
  UIBannerWidget(UIWidget* parent, std::string name);
  ~UIBannerWidget() override;

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  void RenderHighlight() override;
  UIWidget* CreateInstance() override;

  void SetImages(const std::vector<ImageEntry>& entries);
  int32_t ShowImage(int32_t index, bool immediate, const std::string& fadeName);
  // A fade of the name, else a random one; null when no fade is registered.
  UIFade* CreateFade(const std::string& name) const;
  void DrawSlides();

  int32_t GetCurrent() const { return current_; }
  const std::deque<Slide>& GetSlides() const { return slides_; }
  bool IsForceOnTop() const { return forceOnTop_; }

 private:
  bool forceOnTop_ = false;
  std::vector<ImageEntry> images_;
  int32_t current_ = 0;
  std::deque<Slide> slides_;
  int32_t fadeColumns_ = 8;
  int32_t fadeRows_ = 6;
  float slideTime_ = 1.0f;
  bool autoAdvance_ = true;
  math::Counter advance_{5.0f, 5.0f};
};

}  // namespace ui
