/*
 * Plays a bone animation as flat sprites, one per bone, with `time` as the shared clock: Update
 * advances it, and drawing, picking and bounds sample the bound animation at that moment through
 * GetBonePose. SetAnimation comes first and ties the animation's bones to slots by name hash.
 * LoadBoneImages then fills the sprites and sort values and puts the slots into the order Render
 * follows. The slot list may hold empty entries, so code walking it must allow for null.
 */
#include "anim/biped_instance.h"

#include <cmath>

#include "anim/content_scale.h"
#include "anim/vanim_instance.h"
#include "base/hash.h"
#include "core/math_util.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/alpha_mask.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "ui/fonts/font_manager.h"

namespace bones {

math::Vec2 ContentScale() { return {BipedInstance::sizeScale, VAnimInstance::sizeScale}; }

// Works on all four bytes alike, the top one included. For a byte of 128 in both colours: 0.502 x
// 0.502 x 255 = 64.25, stored as 64.
uint32_t MultiplyColours(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float x = static_cast<float>((a >> shift) & 0xFFu) / 255.0f;
    const float y = static_cast<float>((b >> shift) & 0xFFu) / 255.0f;
    out |= (static_cast<uint32_t>(x * y * 255.0f) & 0xFFu) << shift;
  }
  return out;
}

namespace {

// The key number of a time in frames, never negative.
int32_t KeyOf(float time, int32_t count) {
  // The cast drops the fraction toward zero and % keeps the sign, so time -1.5 with 10 keys gives
  // -1, then 9. The count must not be zero; both callers check that first.
  int32_t k = static_cast<int32_t>(time) % count;
  return k < 0 ? k + count : k;
}

}  // namespace

BipedInstance::BipedInstance() = default;

BipedInstance::~BipedInstance() { Clear(); }

// False means either that the name was already set or that no animation was found. The name is
// stored in both found and not found cases, so repeating a failed name without force does not
// search again.
bool BipedInstance::SetAnimation(const std::string& name, bool force) {
  if (!force && util::EqualsNoCase(name, animationName_)) return false;
  animation_ = BipedAnimSet::Instance().Find(util::GetFileTitle(name));
  animationName_ = name;
  frame = 0;
  time = 0.0f;
  if (animation_) BuildBones();
  return animation_ != nullptr;
}

// Fills the first gap before growing the list. Each instance is allocated on its own, so pointers
// to it stay valid when the list grows or is sorted.
BipedBoneInstance* BipedInstance::AddBoneSlot() {
  for (auto& slot : slots_)
    if (!slot) {
      slot = std::make_unique<BipedBoneInstance>();
      return slot.get();
    }
  slots_.push_back(std::make_unique<BipedBoneInstance>());
  return slots_.back().get();
}

void BipedInstance::BuildBones() {
  if (!animation_) {
    slots_.clear();
    return;
  }
  // Unbinds every slot but keeps it, so a bone's offsets, colour and child survive a change of
  // animation. Slots that find no partner below stay with a null bone and are not posed or drawn.
  for (auto& slot : slots_)
    if (slot) slot->bone = nullptr;
  pixelHitTest_ = false;
  // Growing the list adds null slots, which AddBoneSlot fills one by one in the loop.
  if (slots_.size() < animation_->bones.size()) slots_.resize(animation_->bones.size());
  for (const BipedBone& bone : animation_->bones) {
    // Two bones with the same hash share one slot, and the later one is the one bound.
    BipedBoneInstance* b = FindBoneByHash(bone.nameHash);
    if (!b) b = AddBoneSlot();
    if (!bone.name.empty()) b->name = bone.name;
    b->nameHash = bone.nameHash;
    // Points into the animation's own bone list, so the animation data must outlive this binding.
    b->bone = &bone;
    needsSort_ = true;
  }
}

bool BipedInstance::LoadBoneImages() {
  if (ui::UISprite::SkipImageLoading) return false;
  // Every image goes first, including those of slots the new animation does not use, so no picture
  // of the previous animation lingers.
  for (auto& slot : slots_)
    if (slot) slot->sprite.Release();
  int loaded = 0, bones = 0;
  for (auto& slot : slots_) {
    if (!slot) continue;
    ++bones;
    if (!slot->bone) continue;
    if (!slot->bone->defaultImage.empty()) {
      // A bone's own suffix replaces the instance's suffix rather than adding to it.
      const std::string image =
          imageFolder + slot->bone->defaultImage + (slot->suffix.empty() ? suffix : slot->suffix);
      slot->sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      if (slot->sprite.HasImage()) ++loaded;
    }
    // Sort values reach the slots here and not in BuildBones, so this copy has to come before
    // SortBones reads them.
    slot->sortLeft = slot->bone->sortLeft;
    slot->sortRight = slot->bone->sortRight;
  }
  time = 0.0f;
  if (needsSort_) SortBones();
  // Slots without a bone count in `bones` too, so up to two images are enough only when they cover
  // every slot. With no slots at all, 0 == 0 gives true.
  return loaded > 2 || loaded == bones;
}

// Moves the filled slots to the front in their present order, leaving the gaps at the end.
void BipedInstance::CompactBones() {
  size_t to = 0;
  for (size_t from = 0; from < slots_.size(); ++from)
    if (slots_[from]) {
      if (from != to) slots_[to] = std::move(slots_[from]);
      ++to;
    }
}

void BipedInstance::SortBones() {
  if (!needsSort_) return;
  CompactBones();
  size_t count = 0;
  while (count < slots_.size() && slots_[count]) ++count;
  // Sort values less than 1 apart count as equal, which no strict ordering
  // allows: an insertion sort stays within bounds whatever the comparison.
  const bool right = mirrored_;
  auto before = [right](const BipedBoneInstance& a, const BipedBoneInstance& b) {
    const float d = right ? a.sortRight - b.sortRight : a.sortLeft - b.sortLeft;
    // The cast makes differences under 1 equal: 3.2 against 3.9 gives -0.7, cut to 0, and the two
    // keep their order. 2.0 against 3.5 gives -1.5, cut to -1, and the first moves ahead.
    return static_cast<int32_t>(d) < 0;
  };
  for (size_t i = 1; i < count; ++i) {
    // The instance is held outside the list while larger ones shift up, so slots_[j] is the empty
    // place at every step and slots_[j - 1] is never null.
    std::unique_ptr<BipedBoneInstance> moving = std::move(slots_[i]);
    size_t j = i;
    while (j > 0 && before(*moving, *slots_[j - 1])) {
      slots_[j] = std::move(slots_[j - 1]);
      --j;
    }
    slots_[j] = std::move(moving);
  }
  needsSort_ = false;
}

void BipedInstance::SetMirrored(bool on) {
  if (on == mirrored_) return;
  mirrored_ = on;
  // Left and right views have separate sort values, so turning round changes the drawing order
  // too.
  needsSort_ = true;
  SortBones();
}

bool BipedInstance::Update(float dt) {
  if (!animation_) return true;
  const int32_t n = animation_->frameCount;
  if (n <= 0) {
    // No frames to count by: the time runs, nothing wraps.
    time += speed * dt;
    return true;
  }
  // Loops are counted from the unwrapped time. With 20 frames, time 19.5, speed 30 and dt 0.1,
  // time becomes 22.5: the loop number goes from 0 to 1 and the frame from 19 to 2.
  const int32_t oldLoop = static_cast<int32_t>(time / static_cast<float>(n));
  const int32_t oldFrame = KeyOf(time, n);
  time += speed * dt;
  frame = KeyOf(time, n);
  const int32_t newLoop = static_cast<int32_t>(time / static_cast<float>(n));
  for (auto& slot : slots_)
    if (slot) slot->sprite.Tick(dt);
  // Called at most once per update, however many loops the step covered. The callback must not
  // destroy the instance, since `frame` is read again after it returns.
  if (newLoop != oldLoop && loopCallback_) loopCallback_(this, animation_, loopUser_);
  return frame >= oldFrame;
}

bool BipedInstance::GetBonePose(const BipedBoneInstance& b, math::Vec2& p, math::Vec2& d) const {
  // Sample gets the unwrapped time together with the loop flag. Only the pivot is scaled here;
  // callers multiply the direction by the length they need.
  if (!b.bone || !b.bone->Sample(time, loop, p, d)) return false;
  p = p * (scale * ContentScale().y);
  if (mirrored_) {
    p.x = -p.x;
    d.x = -d.x;
  }
  return true;
}

bool BipedInstance::IsBoneVisible(const BipedBoneInstance& b) const {
  if (!b.bone || b.bone->keyCount <= 0 || b.bone->keys.empty()) return false;
  // Wraps by the bone's own key count, whatever the loop flag says: at time 25 a bone with 10 keys
  // uses key 5.
  return (b.bone->keys[static_cast<size_t>(KeyOf(time, b.bone->keyCount))].flags & BipedKey::kVisible) != 0;
}

void BipedInstance::Render(const math::Vec2& viewOrigin) {
  // The rendering_ flag ends the recursion if a chain of children leads back to this instance.
  if (!animation_ || rendering_) return;
  rendering_ = true;
  if (trackBounds) {
    // The box starts inside out so that the first vertex sets all sides. If nothing is drawn, the
    // minimum stays above the maximum.
    drawnBounds[0] = drawnBounds[1] = 1e11f;
    drawnBounds[2] = drawnBounds[3] = -1e11f;
  }
  for (auto& slot : slots_)
    if (slot) RenderBone(*slot, viewOrigin, {1.0f, 1.0f});
  if (debugBones) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const math::Vec2 e(5.0f * m.inverseWidth, 5.0f * m.inverseHeight);
    dd::DdMan::Instance().AddBox2D(position - e, position + e, 0xFFFF0000u);
  }
  rendering_ = false;
}

void BipedInstance::RenderBone(BipedBoneInstance& b, const math::Vec2& viewOrigin, const math::Vec2& parentScale) {
  // A bone without an image still goes on when it carries a child, since the child needs its
  // pivot.
  if (!b.enabled || !b.bone || (!b.sprite.HasImage() && !b.child)) return;
  if (!IsBoneVisible(b)) return;
  math::Vec2 p, d;
  if (!GetBonePose(b, p, d)) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  const float sy = ContentScale().y;
  p.x = p.x * m.widthOverHeight + b.positionOffset.x;
  p.y = p.y + b.positionOffset.y;
  d = {d.x * parentScale.x, d.y * parentScale.y};
  // 0.01745 turns degrees into radians: 90 becomes about 1.57.
  if (std::fabs(b.rotationOffset) > 0.00001f) RotateScreenVector(d, b.rotationOffset * 0.01745f);
  p = {p.x * parentScale.x, p.y * parentScale.y};
  // The child is drawn before this bone's own image, so the image covers it. Its position and
  // mirroring are overwritten on every draw, so values set on the child elsewhere do not last.
  if (b.child) {
    b.child->position = position + p + b.childOffset;
    b.child->SetMirrored(invertChildren ? !mirrored_ : mirrored_);
    b.child->Render(viewOrigin);
  }
  const math::Vec2 pivot = position - viewOrigin + p;
  if (debugBones) {
    dd::DdMan::Instance().AddLine2D(pivot, pivot + d * (b.bone->height * scale * sy / H), 0xFFFFFF00u);
    FontManager::Printf(pivot, "%0.2f", static_cast<double>(math::VectorAngle(d)));
  }
  Graphics* g = Graphics::Instance();
  if (!g || !b.sprite.GetShownImage()) return;
  const bool add = additive || b.additive;
  if (add) g->SetAdditiveBlending(true);
  const uint32_t tint = b.colour == BipedBoneInstance::kNoColour ? colour : MultiplyColours(colour, b.colour);
  math::Vec2 natural = b.sprite.size;
  b.sprite.GetImageSize(natural, 1.0f);
  // The size is kept in the sprite because PickBone and GetBounds read it from there.
  b.sprite.size = natural;
  math::Vec2 u = d * (natural.y * scale * b.scale * sy);
  u.x *= m.heightOverWidth;
  const math::Vec2 far = pivot + u;
  math::Vec2 uvA, uvB;
  b.sprite.GetUVRect(uvA, uvB);
  // Swapping the horizontal texture ends flips the picture to match the pose, which GetBonePose
  // has already mirrored.
  if (mirrored_) std::swap(uvA.x, uvB.x);
  b.sprite.BindTexture();
  ScreenVertex* v = GetScratchVertices();
  BuildRotatedScreenQuad((pivot + far) * 0.5f, {natural.x * scale * b.scale, natural.y * scale * b.scale},
                         math::DirectionAngleScreen(pivot, far), uvA, uvB, tint, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  if (trackBounds) {
    for (int i = 0; i < 6; ++i) {
      // Back from pixels to screen fractions: a vertex at 410.6 with offset 10 on a width of 800
      // gives (410 - 10) / 800 = 0.5.
      const float x = (std::floor(v[i].x) - static_cast<float>(m.offsetX)) / W;
      const float y = (std::floor(v[i].y) - static_cast<float>(m.offsetY)) / H;
      drawnBounds[0] = std::min(drawnBounds[0], x);
      drawnBounds[1] = std::min(drawnBounds[1], y);
      drawnBounds[2] = std::max(drawnBounds[2], x);
      drawnBounds[3] = std::max(drawnBounds[3], y);
    }
  }
  // Blending is shared graphics state, so it is put back before the next bone draws.
  if (add) g->SetAdditiveBlending(false);
}

void BipedInstance::SetPixelHitTest(bool on, bool force) {
  // Force applies the setting again to the present images even when the flag already matches.
  // BuildBones clears the flag, so pixel testing must be switched on again after a new animation.
  if (!force && on == pixelHitTest_) return;
  pixelHitTest_ = on;
  for (auto& slot : slots_) {
    if (!slot || !slot->sprite.HasImage()) continue;
    if (on) slot->sprite.BuildMask();
    else slot->sprite.FreeMask();
  }
}

BipedBoneInstance* BipedInstance::PickBone(const math::Vec2& point, float tolerance) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float sy = ContentScale().y;
  const math::Vec2 local = point - position;
  // Walks the slots from the front, so where images overlap the bone earliest in the list is
  // returned.
  for (auto& slot : slots_) {
    if (!slot || !slot->sprite.HasImage()) continue;
    math::Vec2 p, d;
    if (!GetBonePose(*slot, p, d)) continue;
    d.x *= m.heightOverWidth;
    p.x *= m.widthOverHeight;
    const float f = slot->sprite.size.x * scale * sy;
    const float g = slot->sprite.size.y * scale * sy;
    const math::Vec2 side(d.y, -d.x);
    // With p at the origin, d = (0, 1), f = 2 and g = 4, side is (1, 0) and the corners are (1,
    // 0), (1, 4), (-1, 4) and (-1, 0).
    math::Vec2 quad[4];
    quad[0] = p + side * (f / 2.0f);
    quad[1] = quad[0] + d * g;
    quad[2] = quad[1] - side * f;
    quad[3] = quad[2] - d * g;
    if (!math::PointInQuad(quad, local)) continue;
    if (!pixelHitTest_) return slot.get();
    // Into the image: quad[1] is the far corner on the side's end; the
    // image's x runs against the side, its y against the bone.
    ui::UISprite& sprite = slot->sprite;
    if (!sprite.mask) sprite.BuildMask();
    sprite.RebuildMask();
    if (!sprite.mask || f == 0.0f || g == 0.0f) continue;
    const math::Vec2 rel = local - quad[1];
    const float sideLength2 = side.LengthSquared(), boneLength2 = d.LengthSquared();
    if (sideLength2 == 0.0f || boneLength2 == 0.0f) continue;
    // The edges are side x f and d x g with side and d not of unit length, hence the squared
    // lengths. In the example above the pivot gives rel = (-1, -4), across 0.5 and down 1: the
    // middle of the image's bottom edge.
    float across = -rel.Dot(side) / (sideLength2 * f);
    const float down = -rel.Dot(d) / (boneLength2 * g);
    if (mirrored_) across = 1.0f - across;
    // Maps into the sprite's part of the texture: across 0.25 between 0.5 and 1.0 gives u = 0.625,
    // which is column 160 of a mask 256 wide.
    const float u = sprite.uv1.x + (sprite.uv2.x - sprite.uv1.x) * across;
    const float v = sprite.uv1.y + (sprite.uv2.y - sprite.uv1.y) * down;
    const int32_t x = static_cast<int32_t>(u * static_cast<float>(sprite.mask->width));
    const int32_t y = static_cast<int32_t>(v * static_cast<float>(sprite.mask->height));
    if (sprite.MaskHitNear(x, y, tolerance)) return slot.get();
  }
  return nullptr;
}

BipedBoneInstance* BipedInstance::FindBoneAt(const math::Vec2& point) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 local = point - position;
  math::Vec2 minimum, maximum;
  GetFrameBounds(minimum, maximum);
  // A cheap rejection by the animation's stored box before any bone is sampled.
  if (local.x < minimum.x || local.y < minimum.y || local.x > maximum.x || local.y > maximum.y) return nullptr;
  const float radius = 10.0f * m.inverseWidth;
  for (auto& slot : slots_) {
    if (!slot || !slot->bone) continue;
    math::Vec2 p, d;
    if (!GetBonePose(*slot, p, d)) continue;
    const math::Vec2 end = p + d * (slot->bone->height * m.inverseHeight);
    // The reach is twice the radius, 20 pixels as a fraction of the width: 0.025 at 800. No image
    // is needed, so bones that draw nothing can be found too.
    if (math::DistanceToSegment(p, end, local) <= radius + radius) return slot.get();
  }
  return nullptr;
}

BipedBoneInstance* BipedInstance::FindBone(const std::string& name) {
  if (slots_.empty()) return nullptr;
  return FindBoneByHash(util::HashNoCase(name));
}

BipedBoneInstance* BipedInstance::FindBoneByHash(uint32_t hash) {
  for (auto& slot : slots_)
    if (slot && slot->nameHash == hash) return slot.get();
  return nullptr;
}

bool BipedInstance::GetBounds(math::Vec2& minimum, math::Vec2& maximum) {
  const float sy = ContentScale().y;
  math::Vec2 lo(1000.0f, 1000.0f), hi(-1000.0f, -1000.0f);
  // lo and hi start inside out and mean nothing until a bone is counted, so this flag decides
  // which box is returned.
  bool counted = false;
  for (auto& slot : slots_) {
    if (!slot || !slot->sprite.HasImage()) continue;
    math::Vec2 p, d;
    if (!GetBonePose(*slot, p, d)) continue;
    const math::Vec2& size = slot->sprite.size;
    const math::Vec2 e = p + d * (size.y * scale * sy);
    const float margin = (size.x + size.y) * 0.25f;
    lo.x = std::min(lo.x, std::min(e.x - margin, p.x));
    lo.y = std::min(lo.y, std::min(e.y - margin, p.y));
    hi.x = std::max(hi.x, std::max(e.x + margin, p.x));
    hi.y = std::max(hi.y, std::max(e.y + margin, p.y));
    counted = true;
  }
  if (counted) {
    minimum = lo;
    maximum = hi;
    return true;
  }
  GetFrameBounds(minimum, maximum);
  return false;
}

void BipedInstance::GetFrameBounds(math::Vec2& minimum, math::Vec2& maximum) const {
  // Without an animation both outputs keep the caller's values, so callers should initialise them.
  if (!animation_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 s = ContentScale();
  const float* b = animation_->bounds;
  minimum = {b[0] * s.x * m.inverseWidth, b[1] * s.y * m.inverseHeight};
  maximum = {b[2] * s.x * m.inverseWidth, b[3] * s.y * m.inverseHeight};
}

// Without an animation the length reads 1, which keeps a division by it defined.
float BipedInstance::GetLength() const { return animation_ ? animation_->length : 1.0f; }

int32_t BipedInstance::GetFrameCount() const { return animation_ ? animation_->frameCount : 0; }

void BipedInstance::Rewind() {
  frame = 0;
  time = 0.0f;
}

// Destroys the bone instances, so pointers got from the find and pick methods end here. Attached
// children are not owned and stay alive.
void BipedInstance::Clear() {
  animationName_.clear();
  animation_ = nullptr;
  slots_.clear();
  needsSort_ = true;
}

void BipedInstance::ReloadImages() {
  for (auto& slot : slots_)
    if (slot) slot->sprite.ReloadImage();
}

void BipedInstance::ReleaseImages() {
  for (auto& slot : slots_)
    if (slot) slot->sprite.Release();
}

// Appends to the list without emptying it, and an image used by two bones is listed twice.
void BipedInstance::CollectImageNames(std::vector<std::string>& out) const {
  for (const auto& slot : slots_) {
    if (!slot) continue;
    const std::string name = slot->sprite.GetImageName();
    if (!name.empty()) out.push_back(name);
  }
}

}  // namespace bones
