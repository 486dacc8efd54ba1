#pragma once
// The map screen's preview of the area under the pointer: a picture, a
// frame and a title, each a widget the preview places into the map panel's
// "map_preview", "map_preview_frame" and "map_preview_title". A new area
// cross-fades in at once (0.25 s); leaving every area keeps the last one
// for a second before it fades out, so sweeping the pointer across the gap
// between two areas does not flash the preview empty.

#include <memory>
#include <string>
#include <utility>

#include "core/counter.h"
#include "hom/play/item/hom_item_registry.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

class Font;

namespace hom {
class HOMMapObj;
}

namespace pz2 {

class PZ2MapPreview;

// What the three preview widgets share: the timers, the value waiting to be
// shown and following the map room's view.
class PZ2MapPreviewHelper : public ui::UIWidget {
 public:
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kEmptyDelay = 1.0f;
  // A pending value beginning with this stands for showing nothing.
  static constexpr char kNothing = '#';

  // What a widget shares with the preview attached to it: the preview
  // empties it when it lets go, and a widget going first tells the preview,
  // so panel and preview may go in either order.
  struct Link {
    hom::HOMMapObj* owner = nullptr;
    PZ2MapPreview* preview = nullptr;
  };
  using OwnerCell = std::shared_ptr<Link>;

  PZ2MapPreviewHelper(ui::UIWidget* parent, std::string name, OwnerCell owner);

  // An empty value starts the grace before the shown value goes (unless
  // nothing is already on its way); any other replaces what waits.
  void SetTarget(const std::string& value);

  ~PZ2MapPreviewHelper() override;
  void SetOwner(OwnerCell owner) { owner_ = std::move(owner); }
  hom::HOMMapObj* GetOwner() const { return owner_ ? owner_->owner : nullptr; }
  const std::string& GetPending() const { return pending_; }
  const math::Counter& GetFade() const { return fade_; }
  const math::Counter& GetDelay() const { return delay_; }
  bool IsFading() const { return fade_.remaining >= 0.0f; }

  bool Tick(float dt) override;
  void RenderUnderlay() override;
  void RenderOverlay() override {}

 protected:
  // The fade has ended: the next value becomes the current one.
  virtual void SwapValues() = 0;
  // The pending value (empty for nothing) becomes the next one.
  virtual void SetNext(const std::string& value) = 0;
  virtual void TickValues(float dt) { (void)dt; }
  // Screen position of a point of the panel, through the map's view.
  math::Vec2 ToScreen(const math::Vec2& point) const { return (point - viewOffset_) * viewScale_; }
  float GetViewScale() const { return viewScale_; }

 private:
  OwnerCell owner_;
  math::Counter fade_{kFadeTime, -1.0f};
  math::Counter delay_{kEmptyDelay, -1.0f};
  std::string pending_;
  math::Vec2 viewOffset_{0.0f, 0.0f};
  float viewScale_ = 1.0f;
};

class PZ2MapPreviewImage : public PZ2MapPreviewHelper {
 public:
  using PZ2MapPreviewHelper::PZ2MapPreviewHelper;
  void RenderOverlay() override;
  ui::UISprite& GetCurrent() { return current_; }
  ui::UISprite& GetNext() { return next_; }

 protected:
  void SwapValues() override;
  void SetNext(const std::string& value) override;
  void TickValues(float dt) override;

 private:
  void DrawSprite(ui::UISprite& sprite, float alpha);

  ui::UISprite current_;
  ui::UISprite next_;
};

class PZ2MapPreviewFrame : public PZ2MapPreviewHelper {
 public:
  using PZ2MapPreviewHelper::PZ2MapPreviewHelper;
  // Shows or hides the frame (its parent) by the parent's alpha.
  void RenderUnderlay() override;
  const std::string& GetCurrent() const { return current_; }
  const std::string& GetNext() const { return next_; }
  // The alpha the frame is drawn with now.
  float GetAlpha() const;

 protected:
  void SwapValues() override { std::swap(current_, next_); }
  void SetNext(const std::string& value) override { next_ = value; }

 private:
  std::string current_;
  std::string next_;
};

class PZ2MapPreviewText : public PZ2MapPreviewHelper {
 public:
  PZ2MapPreviewText(ui::UIWidget* parent, std::string name, OwnerCell owner);
  void RenderOverlay() override;
  const std::string& GetCurrent() const { return current_; }
  const std::string& GetNext() const { return next_; }

 protected:
  void SwapValues() override { std::swap(current_, next_); }
  void SetNext(const std::string& value) override { next_ = value; }

 private:
  void DrawLine(const std::string& key, float alpha);

  std::string current_;
  std::string next_;
  Font* font_ = nullptr;
  bool fontLooked_ = false;
};

class PZ2MapPreview : public hom::HOMMapPreview {
 public:
  static constexpr const char* kImageWidget = "map_preview";
  static constexpr const char* kFrameWidget = "map_preview_frame";
  static constexpr const char* kTitleWidget = "map_preview_title";
  static constexpr const char* kHelperPrefix = "MapPreviewHelper_";
  static constexpr const char* kLockedTitle = "MAP_LOCKED_TITLE";

  explicit PZ2MapPreview(hom::HOMMapObj* map);
  ~PZ2MapPreview() override;

  void Attach(ui::UIWidget* panel) override;
  void Detach() override;
  void Refresh() override;

  // The preview widget of that kind ("Image", "Frame", "Text", any case)
  // under the widget: the one there, or a new one; null for another kind.
  static PZ2MapPreviewHelper* MakeWidget(ui::UIWidget* under, const std::string& kind,
                                        const PZ2MapPreviewHelper::OwnerCell& owner);

  // A widget of this preview is being deleted.
  void Forget(const PZ2MapPreviewHelper* widget);

  PZ2MapPreviewImage* GetImage() const { return image_; }
  PZ2MapPreviewFrame* GetFrame() const { return frame_; }
  PZ2MapPreviewText* GetTitle() const { return title_; }

 private:
  hom::HOMMapObj* map_ = nullptr;
  PZ2MapPreviewHelper::OwnerCell owner_;
  // Known only while attached; a widget deleted meanwhile is forgotten.
  PZ2MapPreviewImage* image_ = nullptr;
  PZ2MapPreviewFrame* frame_ = nullptr;
  PZ2MapPreviewText* title_ = nullptr;
};

}  // namespace pz2
