#pragma once
// The splash: a new picture revealed over an old one through growing blobs.
// Each frame the old picture is drawn, and the new one shows wherever a blob
// ("primitive") covers the screen; ink blobs spawn smaller blobs around
// themselves, so an ink splash spreads over a few seconds. The ink-blot room
// transition and the ink-blot minigame items give a splash its two pictures
// and its primitives (by kind name), then Update and Render it every frame.
//
// VFXSplash draws the blobs into an alpha mask in a render target and shows
// the new picture through it (pixel-exact shapes). VFXSplashNoRT needs no
// target: it draws the new picture whole and the old one over it through an
// alpha grid (one cell per 32 pixels) with a hole under each blob.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class ImageCache;

namespace vfx {

class VFXSplash;
class VFXAlphaGrid;
struct VFXAlphaBrush;

// The image of "circle" and "inkblot" blobs, "img/circle.png"; the game
// layer may point it elsewhere.
std::string& SplashDefaultImage();

// One blob: it grows from its start scale to its end scale and moves from
// its from position to its to position over its timer.
class VFXSplashPrimitive {
 public:
  explicit VFXSplashPrimitive(VFXSplash* splash) : owner(splash) {}
  virtual ~VFXSplashPrimitive();
  VFXSplashPrimitive(const VFXSplashPrimitive&) = delete;
  VFXSplashPrimitive& operator=(const VFXSplashPrimitive&) = delete;

  virtual void Update(float dt) { timer.Tick(dt); }
  virtual void Render(const math::Vec2& origin, float scale) = 0;
  virtual void SetImage(const std::string& image) = 0;
  virtual void Setup(float start, float end, float duration);
  virtual void SetPath(const math::Vec2& fromPoint, const math::Vec2& toPoint);
  virtual void SetPosition(const math::Vec2& point);
  virtual float GetScale() const;
  virtual math::Vec2 GetPosition() const;
  virtual bool HitTest(const math::Vec2& point) = 0;
  virtual void GetBounds(math::Vec2& min, math::Vec2& max) = 0;

  VFXSplash* owner;
  float startScale = 1.0f;
  float endScale = 1.0f;
  math::Counter timer{1.0f, 1.0f};
  math::Vec2 from;
  math::Vec2 to;
  // Clear: Render only lays the sprite out.
  bool drawSprite = true;
};

// A blob drawn as a sprite whose top-left corner sits at the position.
class VFXSplashSprite : public VFXSplashPrimitive {
 public:
  using VFXSplashPrimitive::VFXSplashPrimitive;
  void Update(float dt) override;
  void Render(const math::Vec2& origin, float scale) override;
  void SetImage(const std::string& image) override;
  bool HitTest(const math::Vec2& point) override;
  void GetBounds(math::Vec2& min, math::Vec2& max) override;

  ui::UISprite sprite;
};

// A blob that spawns children around itself, one random interval apart,
// each smaller and quicker than itself and with one child fewer to spawn.
class VFXSplashInkBlob : public VFXSplashSprite {
 public:
  VFXSplashInkBlob(VFXSplash* splash, int32_t children);
  void Update(float dt) override;

  float angleMin = 0.0f;
  float angleMax = 360.0f;
  float spread = 30.0f;  // degrees either side a child's children may go
  int32_t childrenLeft;
  math::Counter spawnTimer;
  float intervalMax = 2.0f;
  float intervalMin = 0.3f;

 private:
  // A new interval drawn between the bounds.
  void DrawInterval();
};

// The blob kinds by name: "sprite", "circle", "inkblot", "inkblot2".
class VFXSplashPrimitiveFactory : public num::MetaFactory1<VFXSplashPrimitive, VFXSplash*> {
 public:
  static VFXSplashPrimitiveFactory& Instance();

 private:
  VFXSplashPrimitiveFactory();
};

class VFXSplash {
 public:
  // The screen size in pixels; the mask target is the next powers of two.
  VFXSplash(int32_t screenWidth, int32_t screenHeight);
  virtual ~VFXSplash();
  VFXSplash(const VFXSplash&) = delete;
  VFXSplash& operator=(const VFXSplash&) = delete;

  virtual void Render(const math::Vec2& origin, float scale);
  virtual void Update(float dt);
  // Both pictures and the mask present.
  virtual bool IsReady() const;
  virtual void DrawFromImage();
  virtual void DrawToImage();
  // Owners react to every new blob, children included (the ink-blot
  // minigame plays a sound).
  virtual void OnPrimitiveAdded(VFXSplashPrimitive* /*primitive*/) {}
  virtual void OnPrimitiveRemoved(VFXSplashPrimitive* /*primitive*/) {}

  // The old and the new picture, placed and tinted by the owner; not owned.
  void SetImages(ui::UISprite* fromSprite, ui::UISprite* toSprite);
  // A new blob of the kind, for the caller to configure; null for an
  // unknown kind.
  VFXSplashPrimitive* AddPrimitive(std::string_view kind);
  // Takes a blob made elsewhere (an ink blob's child) into the list.
  VFXSplashPrimitive* AppendPrimitive(std::unique_ptr<VFXSplashPrimitive> primitive);
  // A blob of this splash is removed and destroyed.
  void RemovePrimitive(VFXSplashPrimitive* primitive);
  bool HitTest(const math::Vec2& point);

  const std::vector<std::unique_ptr<VFXSplashPrimitive>>& Primitives() const { return primitives; }
  ImageCache* GetMaskTarget() const { return maskTarget; }

  // The new picture's opacity where no blob is: 1 hides it there, 0 shows it
  // everywhere; owners lower it to fade the whole picture in.
  float maskStrength = 1.0f;

 protected:
  // withMask clear: no target is made (the splash without render target).
  VFXSplash(int32_t screenWidth, int32_t screenHeight, bool withMask);

  std::vector<std::unique_ptr<VFXSplashPrimitive>> primitives;
  ui::UISprite* fromImage = nullptr;
  ui::UISprite* toImage = nullptr;
  ImageCache* maskTarget = nullptr;
  // The mask's size as asked for: the next powers of two of the screen's.
  uint32_t maskWidth = 0;
  uint32_t maskHeight = 0;
  math::Vec2 origin;
  float scale = 1.0f;
  int32_t width;
  int32_t height;
};

class VFXSplashNoRT : public VFXSplash {
 public:
  VFXSplashNoRT(int32_t screenWidth, int32_t screenHeight);
  ~VFXSplashNoRT() override;

  void Render(const math::Vec2& origin, float scale) override;
  void Update(float dt) override;
  // Both pictures and the grid present.
  bool IsReady() const override;
  void OnPrimitiveAdded(VFXSplashPrimitive* primitive) override;
  void OnPrimitiveRemoved(VFXSplashPrimitive* primitive) override;

  VFXAlphaGrid* GetGrid() const { return grid_.get(); }

  struct SplashBrushLink {
    VFXSplashPrimitive* primitive;
    VFXAlphaBrush* brush;
    float lastScale;
  };
  const std::vector<SplashBrushLink>& Links() const { return links_; }

 private:
  // Makes the grid once the old picture is known, with a brush for every
  // blob added before.
  void EnsureGrid();
  void Link(VFXSplashPrimitive* primitive);

  std::vector<SplashBrushLink> links_;
  std::unique_ptr<VFXAlphaGrid> grid_;
};

}  // namespace vfx
