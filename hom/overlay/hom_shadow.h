#pragma once
// Overlay backgrounds: something drawn behind an overlay's own content and
// over the scene, made by name when the overlay opens and faded out when it
// closes: a drop-shadow picture, a frozen picture of the scene, a fade to
// black, blurred pictures of the scene and a particle effect along a
// widget's edge. hom::HOMShadowBase is the base, hom::HOMShadowFactory the
// registry of names (each with a substitute for renderers without render
// targets).

#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/vec.h"

class ImageCache;

namespace vfx {
class VFXBlur;
}

namespace hom {

class HOMOverlay;

class HOMShadowBase {
 public:
  explicit HOMShadowBase(HOMOverlay* overlay) : overlay_(overlay) {}
  virtual ~HOMShadowBase() = default;
  HOMShadowBase(const HOMShadowBase&) = delete;
  HOMShadowBase& operator=(const HOMShadowBase&) = delete;

  virtual void OnStart() {}
  // Kinds that fade out start fading instead.
  virtual void Stop() { done = true; }
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& position, const math::Vec2& scale) {
    (void)position;
    (void)scale;
  }
  virtual bool CoversWholeScreen() { return false; }
  // False: the background hides everything below it.
  virtual bool ShowsBelow() { return true; }
  virtual bool DrawsDuringAnim() { return false; }
  virtual bool IsSettled() { return true; }
  virtual bool IsReady() { return true; }

  HOMOverlay* GetOverlay() const { return overlay_; }

  std::string parameter;
  bool done = false;

 protected:
  HOMOverlay* overlay_;
};

// A picture (the parameter, else "ui_img/dropshadow.png") a little larger
// than the overlay, behind it.
class HOMDropShadow : public HOMShadowBase {
 public:
  explicit HOMDropShadow(HOMOverlay* overlay);
  ~HOMDropShadow() override;
  void OnStart() override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  bool IsReady() override;

 private:
  struct Sprite;
  std::unique_ptr<Sprite> sprite_;
};

// A frozen picture of the scene, captured once.
class HOMBackgroundCache : public HOMShadowBase {
 public:
  explicit HOMBackgroundCache(HOMOverlay* overlay) : HOMShadowBase(overlay) {}
  ~HOMBackgroundCache() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void Stop() override;
  bool CoversWholeScreen() override { return true; }
  bool ShowsBelow() override { return !captured_; }
  bool DrawsDuringAnim() override { return captured_; }
  bool IsReady() override { return captured_ && picture_; }

 private:
  ImageCache* picture_ = nullptr;
  bool captured_ = false;
};

// A black quad whose alpha rises to the target at 1 per second and falls
// three times as fast.
class HOMFadeToBlack : public HOMShadowBase {
 public:
  HOMFadeToBlack(HOMOverlay* overlay, float target) : HOMShadowBase(overlay), target_(target) {}
  void OnStart() override;
  void Stop() override { fadingIn_ = false; }
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  bool CoversWholeScreen() override { return true; }
  bool ShowsBelow() override { return alpha_ < 0.99f; }
  bool DrawsDuringAnim() override { return true; }
  bool IsSettled() override { return alpha_ > target_ - 0.00001f && alpha_ < target_ + 0.00001f; }
  bool IsReady() override { return true; }

  float GetAlpha() const { return alpha_; }
  float GetTarget() const { return target_; }

 private:
  float alpha_ = 0.0f;
  float target_;
  bool fadingIn_ = true;
  float rate_ = 1.0f;
};

// Blurred pictures of the scene, captured once at a reduced size (again
// when asked or when the picture is lost) and drawn tinted with a strength
// that fades in and out. The live blurs are listed process-wide in the order
// they were made: the newest draws, the older ones are suppressed (with the
// policy's stacking switch the one just below keeps drawing until the newest
// has settled). Without a picture the background is not ready: it draws
// nothing and does not hide the scene.
class HOMBackgroundBlur : public HOMShadowBase {
 public:
  HOMBackgroundBlur(HOMOverlay* overlay, float resolution, float strength, int32_t passes, float tintR, float tintG,
                    float tintB);
  ~HOMBackgroundBlur() override;
  void OnStart() override { restart_ = true; }
  void Stop() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  bool CoversWholeScreen() override { return true; }
  bool ShowsBelow() override;
  bool DrawsDuringAnim() override { return true; }
  bool IsSettled() override { return strength_ > target_ - 0.00001f; }
  bool IsReady() override;
  virtual float FadeInRate() { return 2.0f; }
  virtual float FadeOutRate() { return 3.0f; }

  void RequestRecapture() { recapture_ = true; }
  float GetStrength() const { return strength_; }
  float GetTargetStrength() const { return target_; }
  bool IsSuppressed() const { return suppressed_; }
  bool IsFadingOut() const { return fadingOut_; }
  const vfx::VFXBlur* GetEffect() const { return effect_.get(); }
  // Raised while a blur captures the scene: no blur draws then.
  static bool IsCaptureRunning();

 protected:
  // The live blurs next to this one (older, newer), or null.
  HOMBackgroundBlur* Below() const;
  HOMBackgroundBlur* Above() const;
  void Capture(bool forced);

  std::unique_ptr<vfx::VFXBlur> effect_;
  float tint_[3];
  float resolution_;
  float strength_ = 0.0f;
  float target_;
  int32_t passes_;
  bool fadingOut_ = false;
  bool suppressed_ = false;
  bool recapture_ = false;
  bool restart_ = false;
  bool stacking_ = false;
};

// A blurred background that also zooms in a little over a quarter second
// once it is at full strength, and back out when it closes (handing its zoom
// over to a blur opened above or below it).
class HOMBackgroundBlurZoom : public HOMBackgroundBlur {
 public:
  HOMBackgroundBlurZoom(HOMOverlay* overlay, float zoom, float resolution, float strength, int32_t passes, float tintR,
                        float tintG, float tintB);
  void OnStart() override;
  void Stop() override;
  void Tick(float dt) override;
  float FadeInRate() override { return 3.0f; }
  float FadeOutRate() override;

  float GetZoom() const { return zoom_; }

 private:
  bool zoomingIn_ = true;
  float startZoom_ = 1.0f;
  float targetZoom_;
  float highestZoom_ = 1.0f;
  float handedZoom_ = -1.0f;
  float zoom_ = 1.0f;
  bool zoomRestart_ = false;
  math::Counter countdown_{0.25f, 0.25f};
};

// A particle effect along the edge of a UI widget, named in its parameter.
// It checks what the parameter names (a missing widget or particle file is
// logged) and draws nothing: the edges of pictures are made by the effects,
// a layer above the overlays. It never finishes on its own; the overlay's
// closing ends it.
class HOMShadowPart2D : public HOMShadowBase {
 public:
  explicit HOMShadowPart2D(HOMOverlay* overlay) : HOMShadowBase(overlay) {}
  void OnStart() override;
};

class HOMShadowFactory {
 public:
  using Creator = HOMShadowBase* (*)(HOMOverlay* overlay);
  struct SHADOW_DATA {
    std::string name;
    Creator creator = nullptr;
    Creator substitute = nullptr;
  };

  static HOMShadowFactory& Instance();
  HOMShadowFactory();
  HOMShadowFactory(const HOMShadowFactory&) = delete;
  HOMShadowFactory& operator=(const HOMShadowFactory&) = delete;

  // Ignores an empty name. An existing name is replaced (or removed, when
  // both creators are null) only with the replace flag.
  void Add(const std::string& name, Creator creator, bool replace, Creator substitute);
  // "name" or "name[parameter]"; the substitute first when the renderer has
  // no render targets. Null when nothing was made.
  HOMShadowBase* Create(const std::string& text, HOMOverlay* overlay) const;
  bool Has(const std::string& name) const { return set_.Contains(name); }

 private:
  num::NamedSet<SHADOW_DATA*> set_{true, true, false};
};

}  // namespace hom
