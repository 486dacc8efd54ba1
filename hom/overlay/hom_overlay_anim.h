#pragma once
// Overlay animations: an overlay opens and closes through an animation made
// by name ("zoomfadein", "fadein[0.3]", "crossfadeout", "zoomto[...]", ...).
// hom::HOMOverlayAnim is the base, hom::HOMOverlayAnimFactory the registry
// of names, and the four plain kinds live here. Most kinds render the
// overlay, or the scene behind it, into a render-target picture and draw
// that picture with a changing alpha, size or texture window while the
// overlay itself is not drawn.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/vec.h"

class ImageCache;

namespace hom {

class HOMOverlay;

class HOMOverlayAnim {
 public:
  explicit HOMOverlayAnim(HOMOverlay* overlay) : overlay_(overlay) {}
  virtual ~HOMOverlayAnim() = default;
  HOMOverlayAnim(const HOMOverlayAnim&) = delete;
  HOMOverlayAnim& operator=(const HOMOverlayAnim&) = delete;

  virtual void Start() {}
  // Once the countdown has run out.
  virtual void OnFinish() {}
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& position, const math::Vec2& scale) {
    (void)position;
    (void)scale;
  }
  virtual float GetSkipSpeed() { return 3.0f; }
  virtual std::string GetName() { return ""; }
  virtual int32_t GetExtraValue() { return 0; }

  HOMOverlay* GetOverlay() const { return overlay_; }

  std::string parameter;
  math::Counter countdown{1.0f, 1.0f};
  // True while the animation renders something into its picture.
  bool capturing = false;
  bool skip = false;

 protected:
  // A render-target picture of the next powers of two of the virtual
  // screen, or null.
  ImageCache* AllocatePicture(const char* tag, int line);
  // Renders the overlay into the picture; false when no capture could begin.
  bool CaptureOverlay(ImageCache* picture);
  // Renders the scene behind the overlay (and the UI panels when asked);
  // false when no capture could begin.
  bool CaptureScene(ImageCache* picture, bool withOverlay, bool withUI);
  // The picture's texture window for the screen.
  static math::Vec2 WindowOf(const ImageCache* picture);

  HOMOverlay* overlay_;
};

// Zooms and/or fades the overlay's picture between two values.
class HOMOverlayZoomFade : public HOMOverlayAnim {
 public:
  HOMOverlayZoomFade(HOMOverlay* overlay, float from, float to, bool noZoom, bool noFade, bool finishes);
  ~HOMOverlayZoomFade() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void OnFinish() override;

  const ImageCache* GetPicture() const { return picture_; }
  // The alpha and size the next Render draws with (scale 1).
  float CurrentAlpha() const;
  float CurrentSize(float scale) const;

 private:
  float from_, to_;
  bool noZoom_, noFade_, finishes_;
  ImageCache* picture_ = nullptr;
  bool captured_ = false;
};

// Fades a captured picture of the whole state (scene, overlay and UI).
class HOMOverlayStateFade : public HOMOverlayAnim {
 public:
  HOMOverlayStateFade(HOMOverlay* overlay, float from, float to);
  ~HOMOverlayStateFade() override;
  void Start() override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void OnFinish() override;

 private:
  float from_, to_;
  ImageCache* picture_ = nullptr;
};

// In: the overlay fades in over a picture of the scene. Out: the overlay
// keeps drawing itself and is finished one tick later.
class HOMOverlayCrossfade : public HOMOverlayAnim {
 public:
  HOMOverlayCrossfade(HOMOverlay* overlay, bool in, float duration);
  ~HOMOverlayCrossfade() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void OnFinish() override;

 private:
  bool in_;
  ImageCache* scene_ = nullptr;
  ImageCache* picture_ = nullptr;
  bool pictureCaptured_ = false;
};

// Zooms onto a point of the room (forward) or back from it (reverse),
// switching between the scene and the overlay half-way through a black dip.
class HOMOverlayZoomTo : public HOMOverlayAnim {
 public:
  HOMOverlayZoomTo(HOMOverlay* overlay, bool reverse);
  ~HOMOverlayZoomTo() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void OnFinish() override;
  virtual void CaptureSceneNow();
  virtual void CaptureOverlayNow();

  float GetZoom() const { return zoom_; }
  const math::Vec2& GetTarget() const { return target_; }

 private:
  math::Vec2 target_{0.5f, 0.5f};
  float minZoom_ = 1.0f;
  float zoom_ = 2.0f;
  math::Vec2 windowStart_{0.0f, 0.0f};
  math::Vec2 windowEnd_{0.0f, 0.0f};
  math::Vec2 window_{1.0f, 1.0f};
  bool switched_ = false;
  bool capturingScene_ = false;
  bool reverse_;
  ImageCache* picture_ = nullptr;
  bool captured_ = false;
};

class HOMOverlayAnimFactory {
 public:
  using Creator = HOMOverlayAnim* (*)(HOMOverlay* overlay);
  struct ANIM_CREATE {
    std::string name;
    Creator creator = nullptr;
  };

  static HOMOverlayAnimFactory& Instance();
  HOMOverlayAnimFactory();
  HOMOverlayAnimFactory(const HOMOverlayAnimFactory&) = delete;
  HOMOverlayAnimFactory& operator=(const HOMOverlayAnimFactory&) = delete;

  // Ignores an empty name and a name already present.
  void Add(const std::string& name, Creator creator);
  // "name" or "name[parameter]"; null for an unknown or empty name.
  HOMOverlayAnim* Create(const std::string& text, HOMOverlay* overlay) const;
  bool Has(const std::string& name) const { return set_.Contains(name); }

 private:
  num::NamedSet<ANIM_CREATE*> set_{true, true, false};
};

}  // namespace hom
