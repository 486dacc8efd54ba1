#pragma once
// The cover-flow image row: the current image flat and full size in the
// middle of a centre rectangle, the images before it narrowed and slanted
// on the right, those after it on the left, each with a darkened mirror
// image beneath it. Scrolling moves a fractional scroll position toward a
// target; every image's four corners glide toward their new places, so the
// shapes morph smoothly. The coverflow widget owns one and drives it.
//
// It is one of the visual effects, but lives with the widget that owns it:
// the widgets stand below the effects' folder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

class VFXScrollData;

// One entry of the row. Corners and targets run top-left, bottom-left,
// bottom-right, top-right.
class VFXScrollEntry {
 public:
  // Where an entry stands against the current one.
  static constexpr int32_t kLeft = 0;
  static constexpr int32_t kRight = 1;
  static constexpr int32_t kCurrent = 2;

  explicit VFXScrollEntry(VFXScrollData* owner);
  virtual ~VFXScrollEntry();
  VFXScrollEntry(const VFXScrollEntry&) = delete;
  VFXScrollEntry& operator=(const VFXScrollEntry&) = delete;

  // An outline of the entry and its mirror image through the debug drawer.
  virtual void Render(const math::Vec2& view, float scale);
  // Every corner moves toward its target at the row's corner speed.
  virtual void Update(float dt);
  virtual void SetIndex(int32_t i);
  virtual void SetPosition(float p);
  // The targets and the placement for the position and index.
  virtual void ComputeTargets();

  // The mirror image's corners below the entry, in corner order.
  void ReflectionQuad(math::Vec2 out[4]) const;
  // Whether any corner lies on the screen for the view, or the entry spans
  // the screen's left edge.
  bool IsOnScreen(const math::Vec2& view, float scale) const;

  VFXScrollData* owner = nullptr;
  math::Vec2 corners[4];
  math::Vec2 targets[4];
  math::Vec2 reflectionGap;
  int32_t index = 0;
  float position = 0.0f;
  int32_t placement = kLeft;
};

class VFXScrollImageEntry : public VFXScrollEntry {
 public:
  // Vertices and indices of one drawn grid: 10 rows of 4 columns.
  static constexpr int32_t kGridRows = 10;
  static constexpr int32_t kGridColumns = 4;
  static constexpr int32_t kGridVertices = kGridRows * kGridColumns;
  static constexpr int32_t kGridIndices = (kGridRows - 1) * (kGridColumns - 1) * 6;

  using VFXScrollEntry::VFXScrollEntry;

  // The image over its corners, then its mirror image fading down from the
  // far edge.
  void Render(const math::Vec2& view, float scale) override;
  void Update(float dt) override;
  virtual bool HasImage() const;
  virtual void BindTexture();

  std::string imageName;
  ui::UISprite sprite;
};

class VFXScrollData {
 public:
  VFXScrollData();
  virtual ~VFXScrollData();
  VFXScrollData(const VFXScrollData&) = delete;
  VFXScrollData& operator=(const VFXScrollData&) = delete;

  virtual void Clear();
  // Farthest side entries first, the current entry last, on top.
  virtual void Render(const math::Vec2& view, float scale);
  // The position toward the target, then every entry follows it.
  virtual void Update(float dt);
  // The row takes the entry and gives it the next index.
  virtual void AddEntry(VFXScrollEntry* entry);
  virtual void AddImage(const std::string& imageName);

  // Whole entries only unless partial movement is set.
  void SetTarget(float x);
  // The entry placed current; -1 for none.
  int32_t FindCurrent() const;
  // The current entry tried first, then every entry in order; -1 for none.
  int32_t HitTest(const math::Vec2& point) const;

  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
  VFXScrollEntry* GetEntry(int32_t i) const {
    return i >= 0 && i < GetEntryCount() ? entries_[static_cast<size_t>(i)].get() : nullptr;
  }
  float GetPosition() const { return position_; }
  float GetTarget() const { return target_; }

  // Horizontal step between side entries.
  float spacing;
  // A side entry is sideWidth x the entry width wide, its short edge
  // sideHeight x the entry height tall.
  float sideWidth = 0.5f;
  float sideHeight = 0.5f;
  // Screen fractions a second each corner moves.
  float cornerSpeed = 5.0f;
  // Entries a second the position moves.
  float scrollSpeed = 5.0f;
  // The centre rectangle: x0, y0, x1, y1.
  float centre[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  // The current entry's width and height.
  math::Vec2 entrySize;
  bool partialMovement = false;

 private:
  std::vector<std::unique_ptr<VFXScrollEntry>> entries_;
  float position_ = 0.0f;
  float target_ = 0.0f;
};

}  // namespace vfx
