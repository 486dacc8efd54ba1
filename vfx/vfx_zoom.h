#pragma once
// The magnifier: a magnified piece of the scene inside a shaped lens. The
// owner renders a small region of the scene into the zoom's capture target
// at normal scale; the zoom stretches that picture to the lens's full size
// inside a second target whose alpha comes from a mask image (the lens's
// shape), optionally through a vertex grid whose texture coordinates a
// lens-warp hook bends, and draws the result at the lens's place. A room's
// magnifying-glass item owns one.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_sprite.h"

class ImageCache;

namespace vfx {

class VFXVertGrid;

// The user value of the lens-warp hook.
struct LensWarpParams {
  float strength = 0.0f;
};

class VFXZoom {
 public:
  VFXZoom() = default;
  virtual ~VFXZoom();
  VFXZoom(const VFXZoom&) = delete;
  VFXZoom& operator=(const VFXZoom&) = delete;

  // Draws the lens at the destination, in screen coordinates: the view and
  // scale are not applied.
  virtual void Render(const math::Vec2& view, float scale);
  // Composes the lens picture from what the owner captured.
  virtual void Update(float dt);

  // The lens's sizes and mask; the targets are made anew for them (none
  // without an image-cache pool: the lens then shows nothing).
  void Setup(const math::Vec2& placement, const math::Vec2& captureSize, const math::Vec2& destinationPosition,
             const math::Vec2& destinationSize, const std::string& maskImage);
  // An owned previous grid is deleted; the new one must not be it.
  void SetGrid(VFXVertGrid* grid, bool owns, bool resize, int32_t columns, int32_t rows);
  void SetDestination(const math::Vec2& position) { destinationPosition_ = position; }
  // The mask's top-left corner at point - mask size / 2.
  void CentreMask(const math::Vec2& point);

  // Bends a grid's texture coordinates toward the centre of their box,
  // d' = g d^3 + d - g for the distance d from the centre over the box's
  // half diagonal; the corners stay where they are.
  static void LensWarpHook(ScreenVertex* vertices, int32_t count, int32_t unused, void* params);

  // The owner renders the scene region into it each frame before Update.
  ImageCache* GetCapture() const { return capture_; }
  ImageCache* GetResult() const { return result_; }
  VFXVertGrid* GetGrid() const { return grid_; }
  ui::UISprite& Mask() { return mask_; }
  const math::Vec2& GetPlacement() const { return placement_; }
  const math::Vec2& GetCaptureSize() const { return captureSize_; }
  const math::Vec2& GetDestinationPosition() const { return destinationPosition_; }
  const math::Vec2& GetDestinationSize() const { return destinationSize_; }
  const math::Vec2& GetResultExtent() const { return resultExtent_; }
  const math::Vec2& GetCaptureExtent() const { return captureExtent_; }
  int32_t GetCaptureWidth() const { return captureWidth_; }
  int32_t GetCaptureHeight() const { return captureHeight_; }
  int32_t GetDestinationWidth() const { return destinationWidth_; }
  int32_t GetDestinationHeight() const { return destinationHeight_; }
  bool OwnsGrid() const { return ownsGrid_; }

 private:
  void ReleaseTargets();

  ui::UISprite mask_;
  VFXVertGrid* grid_ = nullptr;
  ImageCache* capture_ = nullptr;
  ImageCache* result_ = nullptr;
  math::Vec2 placement_;
  math::Vec2 captureSize_;
  math::Vec2 destinationPosition_;
  math::Vec2 destinationSize_;
  math::Vec2 resultExtent_;
  math::Vec2 captureExtent_;
  int32_t captureWidth_ = 0;
  int32_t captureHeight_ = 0;
  int32_t destinationWidth_ = 0;
  int32_t destinationHeight_ = 0;
  bool ownsGrid_ = false;
};

}  // namespace vfx
