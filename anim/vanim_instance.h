#pragma once
// One vertex animation on screen: its own time, position, scale, rotation
// and flags, one drawing part per object of the animation, sorted by the
// current frame's sort values and drawn as textured triangle meshes. Owners
// (background elements, cutscene objects, room items) embed an instance, set
// its fields, call Update once a frame and Render when they draw.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/vanim_data.h"
#include "core/hashed_name.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace bones {

struct VAnimPart {
  std::string textureOverride;  // when set the part always shows this image
  bool enabled = true;
  bool drawn = false;  // by the last Render
  util::HashedName textureName;  // the image loaded into the sprite
  ui::UISprite sprite;
  uint32_t colour = 0xFFFFFFFFu;
  const VAnimObject* object = nullptr;
  float sort = 0.0f;
  std::string textureSuffix;  // overrides the instance's when set
  // Minimum and maximum corner as last drawn, divided by the content scale.
  float drawnBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class VAnimInstance {
 public:
  // The content scale's y (see anim/content_scale.h); the window handler
  // sets it when it fits the window to a small desktop.
  static inline float sizeScale = 1.0f;

  // Objects beyond the renderer's scratch arrays are not drawn.
  static constexpr int32_t kMaxIndices = 120000;
  static constexpr int32_t kMaxVertices = 20000;

  VAnimInstance();
  ~VAnimInstance();
  VAnimInstance(const VAnimInstance&) = delete;
  VAnimInstance& operator=(const VAnimInstance&) = delete;

  // Binds the animation of that name (without regard to case) from the set
  // and rebuilds the parts; false, and no parts, for an unknown name.
  bool SetAnimation(const std::string& name);
  // True while the time stayed within 0..duration.
  bool Update(float dt);
  void Render(const math::Vec2& viewOrigin, float zoom);
  // The first part, in drawing order, whose last drawn bounds hold the
  // point (screen fractions divided by the content scale).
  VAnimPart* HitTest(const math::Vec2& point);
  // Degrees, turned with 0.01745 radians a degree.
  void SetRotation(float degrees);
  float GetRotation() const { return rotation_; }
  float GetDuration() const;
  void GetBounds(math::Vec2& minimum, math::Vec2& maximum);
  void SetColour(uint32_t argb);
  void ReloadImages();
  void DebugDraw(const math::Vec2& viewOrigin, float zoom);

  math::Vec2 TransformPoint(const math::Vec2& point) const;
  math::Vec2 ToView(const math::Vec2& point, const math::Vec2& viewOrigin, float zoom) const;

  const VAnimData* GetAnimation() const { return animation_; }
  const std::string& GetAnimationName() const { return animationName_; }
  size_t GetPartCount() const { return parts_.size(); }
  VAnimPart* GetPart(size_t i) { return i < parts_.size() ? parts_[i].get() : nullptr; }

  math::Vec2 position;
  math::Vec2 scale{1.0f, 1.0f};
  float time = 0.0f;
  float lastStep = 0.0f;
  float speed = 1.0f;
  bool additive = false;
  // False (the default) mirrors the mesh horizontally.
  bool unmirrored = false;
  bool loop = true;
  bool interpolate = false;
  float bounds[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  std::string textureSuffix;

 private:
  void ComputeBounds();

  const VAnimData* animation_ = nullptr;
  std::vector<std::unique_ptr<VAnimPart>> parts_;
  std::string animationName_;
  float rotation_ = 0.0f;
  float cos_ = 1.0f;
  float sin_ = 0.0f;
};

}  // namespace bones
