#pragma once
// A blurred, reduced copy of part of the screen, drawn back as one textured
// quad. The owner captures a scene into the blur's render target at a
// reduced scale (BeginCapture, its own drawing, EndCapture); the blur
// smooths the captured pixels with a box filter and draws the result every
// frame, usually with a fading alpha. The room's blur effect and the
// blurred background behind overlay screens use it.
//
// The box filter pass is also the pixel routine behind the image caches'
// own blur operation (PlugBoxFilterIntoImageCaches).

#include <cstdint>
#include <vector>

#include "core/vec.h"

class ImageCache;

namespace vfx {

// The block a box filter pass works on. The last column and row are
// clamped to the image, so -1 reaches the last one.
struct BoxFilterBlock {
  const int32_t* kernel = nullptr;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  // 0: the sum of the kernel's window entries.
  int32_t divisor = 0;
  int32_t firstColumn = 0;
  int32_t lastColumn = -1;
  int32_t firstRow = 0;
  int32_t lastRow = -1;
};

// Every pixel of the block becomes the sum of the window around it (clipped
// to the image), channel by channel, over the divisor. The kernel's entries
// only give the divisor: each sample counts once, so pixels near the image's
// edges sum fewer samples and darken (kept: owners rely on the look).
void BoxFilterPass(uint32_t* pixels, uint32_t width, uint32_t height, const BoxFilterBlock& block);

// The region of an image a filter is limited to.
struct BoxFilterRegion {
  int32_t firstColumn = 0;
  int32_t lastColumn = -1;
  int32_t firstRow = 0;
  int32_t lastRow = -1;
};

class VFXBlur {
 public:
  VFXBlur() = default;
  ~VFXBlur();
  VFXBlur(const VFXBlur&) = delete;
  VFXBlur& operator=(const VFXBlur&) = delete;

  // The target for a picture of width x height pixels captured at scale,
  // and a kernel of k x k ones (none below 2). Ignored while a target exists.
  void Init(int32_t captureAreaWidth, int32_t captureAreaHeight, int32_t bits, float scale, int32_t k);
  // Every setting and the picture of the other blur; ignored while this one
  // has a target or the other has none.
  void InitFrom(const VFXBlur& other);
  // The target cleared to the colour and made the render target; false
  // while capturing, without a target, or when the target refuses.
  bool BeginCapture(uint32_t clearColour);
  // Ends the capture and filters the captured block.
  void EndCapture();
  // The picture at (position - view) x scale, size x scale, in the colour.
  void Render(const math::Vec2& view, float scale);
  // The target's picture to memory and back (a lost device loses it); false
  // while capturing, without a target or while the renderer cannot render.
  bool SaveContents();
  bool RestoreContents();

  // Filters the cache's pixels (the region, or all of them) with a window of
  // windowWidth x windowHeight; nothing without a cache, a kernel or a
  // window.
  static void ApplyBoxFilter(const BoxFilterRegion* region, int32_t windowWidth, int32_t windowHeight,
                             const int32_t* kernel, ImageCache* cache, int32_t divisor);

  ImageCache* GetTarget() const { return target_; }
  bool IsCapturing() const { return capturing_; }
  bool IsContentLost() const { return contentLost_; }
  const std::vector<int32_t>& GetKernel() const { return kernel_; }
  int32_t GetKernelSize() const { return kernelSize_; }
  int32_t GetTargetWidth() const { return targetWidth_; }
  int32_t GetTargetHeight() const { return targetHeight_; }
  int32_t GetCaptureWidth() const { return captureWidth_; }
  int32_t GetCaptureHeight() const { return captureHeight_; }
  float GetCaptureScale() const { return captureScale_; }
  float GetExtentX() const { return extentX_; }
  float GetExtentY() const { return extentY_; }

  // Owners set these directly.
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 size{1.0f, 1.0f};
  uint32_t colour = 0xFFFFFFFFu;
  // Above 1, only the central 1 / zoom of the picture is drawn.
  float zoom = 1.0f;

 private:
  // A target of the target size from the pool (made again at that size when
  // the pool gave a smaller one); null when none can be had.
  ImageCache* AllocateTarget(int32_t bits);
  void Refresh();

  ImageCache* target_ = nullptr;
  float extentX_ = 1.0f;
  float extentY_ = 1.0f;
  int32_t targetWidth_ = 0;
  int32_t targetHeight_ = 0;
  int32_t captureWidth_ = 0;
  int32_t captureHeight_ = 0;
  float captureScale_ = 1.0f;
  int32_t kernelSize_ = 0;
  std::vector<int32_t> kernel_;
  bool capturing_ = false;
  bool contentLost_ = true;
};

// Makes the box filter pass the image caches' blur filter.
void PlugBoxFilterIntoImageCaches();

}  // namespace vfx
