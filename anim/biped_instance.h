#pragma once
// One biped animation on screen: a time in frames, one bone instance per
// bone holding the bone's sprite and per-bone adjustments (offsets, colour,
// suffix, an attached child instance), the bones sorted into drawing order
// and drawn as rotated image quads hanging from their pivots, and hit tests
// by bone rectangle, by pixel and by bone segment. Bone instances survive a
// change of animation: they are matched to the new bones by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/biped_data.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace bones {

class BipedInstance;

struct BipedBoneInstance {
  static constexpr uint32_t kNoColour = 0xFFFFFFFFu;

  uint32_t nameHash = 0;
  std::string name;
  std::string suffix;  // overrides the instance's suffix for this bone
  ui::UISprite sprite;
  float sortLeft = 0.0f;
  float sortRight = 0.0f;
  bool additive = false;
  bool enabled = true;
  const BipedBone* bone = nullptr;  // null when the animation has no bone of this name
  BipedInstance* child = nullptr;   // drawn attached at this bone; not owned
  math::Vec2 childOffset;
  uint32_t colour = kNoColour;  // multiplied into the instance colour
  math::Vec2 positionOffset;
  float rotationOffset = 0.0f;  // degrees
  float scale = 1.0f;
};

// Each channel (a / 255 x b / 255) x 255, truncated.
uint32_t MultiplyColours(uint32_t a, uint32_t b);

class BipedInstance {
 public:
  // The content scale's x (see anim/content_scale.h); the window handler
  // sets it when it fits the window to a small desktop.
  static inline float sizeScale = 1.0f;
  // The developer overlay of pivots, bone lines and origins ("debug biped").
  static inline bool debugBones = false;

  using LoopCallback = void (*)(BipedInstance* instance, const BipedAnimation* animation, void* user);

  BipedInstance();
  ~BipedInstance();
  BipedInstance(const BipedInstance&) = delete;
  BipedInstance& operator=(const BipedInstance&) = delete;

  // Binds the animation named by the name's file title; the same name in
  // any case changes nothing unless forced. Images are loaded by
  // LoadBoneImages.
  bool SetAnimation(const std::string& name, bool force = false);
  // True when more than 2 images loaded, or every bone's did.
  bool LoadBoneImages();
  // False when the frame number went back (a wrap).
  bool Update(float dt);
  void Render(const math::Vec2& viewOrigin);
  void SetMirrored(bool on);
  bool IsMirrored() const { return mirrored_; }
  void SetPixelHitTest(bool on, bool force);
  bool IsPixelHitTest() const { return pixelHitTest_; }
  BipedBoneInstance* PickBone(const math::Vec2& point, float tolerance);
  BipedBoneInstance* FindBoneAt(const math::Vec2& point);
  BipedBoneInstance* FindBone(const std::string& name);
  BipedBoneInstance* FindBoneByHash(uint32_t hash);
  // The box of the drawn bones relative to the position; without a loaded
  // image the animation's stored box, and false.
  bool GetBounds(math::Vec2& minimum, math::Vec2& maximum);
  void GetFrameBounds(math::Vec2& minimum, math::Vec2& maximum) const;
  float GetLength() const;
  int32_t GetFrameCount() const;
  void Rewind();
  void Clear();
  void ReloadImages();
  void ReleaseImages();
  void CollectImageNames(std::vector<std::string>& out) const;
  bool GetBonePose(const BipedBoneInstance& bone, math::Vec2& position, math::Vec2& direction) const;
  bool IsBoneVisible(const BipedBoneInstance& bone) const;
  void SetLoopCallback(LoopCallback callback, void* user) {
    loopCallback_ = callback;
    loopUser_ = user;
  }
  void SortBones();

  const BipedAnimation* GetAnimation() const { return animation_; }
  const std::string& GetAnimationName() const { return animationName_; }
  size_t GetSlotCount() const { return slots_.size(); }
  BipedBoneInstance* GetSlot(size_t i) { return i < slots_.size() ? slots_[i].get() : nullptr; }

  float drawnBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool trackBounds = false;
  math::Vec2 position{0.5f, 0.9f};
  int32_t frame = 0;
  float time = 0.0f;  // frames; grows without wrapping
  std::string suffix;
  bool invertChildren = false;
  bool loop = true;
  float scale = 1.0f;
  float speed = 30.0f;  // frames per second
  std::string imageFolder;
  uint32_t colour = 0xFFFFFFFFu;
  bool additive = false;

 private:
  void BuildBones();
  BipedBoneInstance* AddBoneSlot();
  void CompactBones();
  void RenderBone(BipedBoneInstance& bone, const math::Vec2& viewOrigin, const math::Vec2& parentScale);

  std::vector<std::unique_ptr<BipedBoneInstance>> slots_;
  const BipedAnimation* animation_ = nullptr;
  std::string animationName_;
  bool mirrored_ = false;
  bool needsSort_ = false;
  bool pixelHitTest_ = false;
  bool rendering_ = false;
  LoopCallback loopCallback_ = nullptr;
  void* loopUser_ = nullptr;
};

}  // namespace bones
