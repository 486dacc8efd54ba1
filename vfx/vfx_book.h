#pragma once
// The page turn: two pictures of one screen rectangle captured into two
// render-target images (page A and page B), and over a set duration the
// change from one to the other drawn as a curling book page or in one of
// four simpler styles (swipe, natural swipe, sweep, fade), made by name.
// What is captured comes from a page object; the one shipped here draws a UI
// panel or one widget of it, other subsystems bring their own (a room, the
// journal's pages).
//
// The turn draws over whatever the caller drew. Every style starts by
// covering the rectangle with the picture shown first and ends leaving
// uncovered what the caller's own scene is expected to fill.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"

class ImageCache;

namespace ui {
class UIWidget;
}

namespace vfx {

// What a page image is captured from.
class VFXBookObj {
 public:
  VFXBookObj() = default;
  virtual ~VFXBookObj();
  VFXBookObj(const VFXBookObj&) = delete;
  VFXBookObj& operator=(const VFXBookObj&) = delete;

  // Draws the content shifted so that the screen point offset lands at the
  // image's origin.
  virtual void Render(const math::Vec2& offset) const = 0;
  virtual math::Vec2 GetPos() const { return {0.0f, 0.0f}; }
  virtual math::Vec2 GetSize() const { return {1.0f, 1.0f}; }
};

// An open UI panel, or one named widget of it.
class VFXBookUIObj : public VFXBookObj {
 public:
  // A panel that is not open leaves the object empty.
  VFXBookUIObj(const std::string& widgetName, const std::string& panelName);
  void Render(const math::Vec2& offset) const override;
  math::Vec2 GetPos() const override;
  math::Vec2 GetSize() const override;

  ui::UIWidget* panel = nullptr;
  ui::UIWidget* widget = nullptr;
};

class VFXBook {
 public:
  VFXBook();
  virtual ~VFXBook();
  VFXBook(const VFXBook&) = delete;
  VFXBook& operator=(const VFXBook&) = delete;

  // Advances the turn (faster while hurried).
  virtual void Tick(float dt);
  // Draws the turn moved by the offset and scaled.
  virtual void Render(const math::Vec2& offset, float scale);
  virtual void Start(float duration, bool reverseTurn);
  virtual void Hurry() { hurry = true; }
  // The turn ends at the next Tick.
  virtual void Finish();
  virtual void SetupFrom(const VFXBookObj& page);
  // The rectangle (virtual-screen fractions) and two page images for it.
  virtual void Setup(const math::Vec2& rectPos, const math::Vec2& rectSize);
  virtual void CapturePageAFromUI(const std::string& panelName, const std::string& widgetName);
  // False when the page image is missing or cannot be drawn into.
  virtual bool CapturePageA(const VFXBookObj& page);
  virtual void CapturePageBFromUI(const std::string& panelName, const std::string& widgetName);
  virtual bool CapturePageB(const VFXBookObj& page);
  // The style's progress curve, 0..1.
  virtual float GetProgress(bool reverseTurn) const;
  // The style's drawing at the current progress.
  virtual void RenderPage(bool reverseTurn);
  virtual float GetMaxSpeed() const { return 5.0f; }
  virtual float GetAcceleration() const { return 15.0f; }
  virtual float GetDeceleration() const { return 10.0f; }

  // Where a point of the rectangle lies on a page image (in its used part,
  // before the image's own mapping), each coordinate clamped to 0..1.
  math::Vec2 PageUV(const math::Vec2& point) const;

  math::Counter clock{1.0f, -1.0f};
  float speed = 1.0f;
  bool running = false;
  bool reverse = false;
  bool hurry = false;
  ImageCache* pageA = nullptr;
  ImageCache* pageB = nullptr;
  math::Vec2 size{0.6f, 0.75f};
  math::Vec2 pos{0.1f, 0.1f};
  // The part of each image texture the rectangle fills.
  math::Vec2 uvScale{0.0f, 0.0f};
  uint32_t clearColour = 0x00FFFFFFu;

 protected:
  void ReleaseImages();
  bool Capture(ImageCache* image, const VFXBookObj& page);
  // The image's region (in its used part) over a screen rectangle, opaque
  // white unless a colour is given.
  void DrawRegion(ImageCache* image, const math::Vec2& at, const math::Vec2& extent, const math::Vec2& region0,
                  const math::Vec2& region1, uint32_t colour = 0xFFFFFFFFu) const;
};

// Page A slides out to the left as page B slides in from the right.
class VFXBookSwipe : public VFXBook {
 public:
  void RenderPage(bool reverseTurn) override;
};

// The swipe, starting and ending slowly.
class VFXBookNaturalSwipe : public VFXBookSwipe {
 public:
  float GetProgress(bool reverseTurn) const override;
};

// The top page's opacity sweeps across it, uncovering the other.
class VFXBookSweep : public VFXBook {
 public:
  void RenderPage(bool reverseTurn) override;
};

// The page shown first fades out.
class VFXBookFade : public VFXBook {
 public:
  void RenderPage(bool reverseTurn) override;
};

// The styles by name: "default" and "book" (the curl), "swipe",
// "natural_swipe", "sweep", "fade".
class VFXBookStyleFactory : public num::MetaFactory0<VFXBook> {
 public:
  static VFXBookStyleFactory& Instance();
  // The style of the name, else the "default" style, else a plain curl;
  // never null. The caller owns it.
  VFXBook* Create(std::string_view name) const;

 private:
  VFXBookStyleFactory();
};

// Draws the bottom image opaque over the rectangle, then the top image with
// its opacity swept across it (DrawWipeQuads); nothing unless both exist.
void DrawSweep(const math::Vec2& pos, ImageCache* bottom, ImageCache* top, int32_t direction, float progress,
               const math::Vec2& size, const math::Vec2& region0, const math::Vec2& region1);
// One image (bound by the caller) between two screen corners whose opacity
// sweeps across it: direction 0 vanishes from the right edge, 1 from the
// left; progress 0 opaque, 1 gone. Any other direction draws nothing.
void DrawWipeQuads(int32_t direction, float progress, const math::Vec2& topLeft, const math::Vec2& bottomRight,
                   const math::Vec2& uv0, const math::Vec2& uv1);

}  // namespace vfx
