/*
 * Captures a minigame overlay into an off-screen image on each tick and draws that image as a
 * four-cornered face that swings open or shut. Start measures the minigame's area, gets the image
 * and looks for a turn to follow; Tick refreshes the image, and Render draws nothing until a first
 * capture has succeeded. Two turns of opposite direction can be linked through partner_ and
 * follower_, the later one taking the geometry and timing of the earlier. Both sides of the link
 * must be cut together, because each is a plain pointer to an object the other does not own.
 */
#include "hom/minigame/hom_cuberot_overlay_anim.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"

namespace hom {

namespace {

// Areas thinner than this are no area at all.
constexpr float kMinCubeSide = 0.00001f;
// Slightly short of pi, so at progress 1 the sine is a few millionths rather than zero and the
// bulge ends practically flat.
constexpr float kCubePi = 3.14159f;
// How far the fixed edge leans back, against the bulge of the moving one.
constexpr float kCubeLean = 0.35f;

// Side and direction are template arguments so that each of the four variants is a plain function
// whose address the factory can store.
template <bool Right, bool Opening>
HOMOverlayAnim* MakeCube(HOMOverlay* overlay) {
  return new HOMCubeRotOverlayAnim(overlay, Right, Opening);
}

}  // namespace

HOMCubeRotOverlayAnim::HOMCubeRotOverlayAnim(HOMOverlay* overlay, bool right, bool opening)
    : HOMOverlayAnim(overlay), right_(right), opening_(opening), finishes_(!opening) {
  countdown.Start(kDefaultTime);
}

// The links go first, so that a turn still running is not left with a pointer to this one.
HOMCubeRotOverlayAnim::~HOMCubeRotOverlayAnim() {
  Unlink();
  if (image_) ReleaseImageCache(image_);
}

void HOMCubeRotOverlayAnim::Unlink() {
  if (partner_ && partner_->follower_ == this) partner_->follower_ = nullptr;
  if (follower_ && follower_->partner_ == this) follower_->partner_ = nullptr;
  partner_ = follower_ = nullptr;
}

// Each failure ends the turn through EndNow and leaves no image, so Tick and Render then have
// nothing to do.
void HOMCubeRotOverlayAnim::Start() {
  auto* owner =
      overlay_ && overlay_->type == HOMOverlay::kTypeMinigame ? dynamic_cast<HOMMinigameOverlay*>(overlay_) : nullptr;
  if (!owner) {
    LOG(MSG_WARNING) << "Overlay is not the correct type!!! Expecting minigame overlay!!!";
    return EndNow();
  }
  minigame_ = owner->GetHolder() ? owner->GetHolder()->GetMinigame() : nullptr;
  if (!minigame_) {
    LOG(MSG_WARNING) << "Could not get minigame from overlay!!!";
    return EndNow();
  }
  math::Vec2 min, max;
  minigame_->GetDisplayArea(min, max);
  const math::Vec2 size = max - min;
  // Written as a negated comparison so that a NaN size is refused as well as a zero or negative
  // one.
  if (!(size.x >= kMinCubeSide) || !(size.y >= kMinCubeSide)) {
    LOG(MSG_WARNING) << "Invalid minigame size!!!";
    return EndNow();
  }
  areaPos_ = min;
  areaSize_ = size;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float sw = static_cast<float>(m.width), sh = static_cast<float>(m.height);
  // Area fractions become pixels, then powers of two for the image. An area 0.5 wide on a 1280
  // pixel screen needs 640 pixels, gets an image 1024 wide, and uvExtent_.x becomes 640 / 1024 =
  // 0.625, so the unused part is not drawn.
  imageWidth_ = static_cast<int32_t>(std::ceil(areaSize_.x * sw));
  imageHeight_ = static_cast<int32_t>(std::ceil(areaSize_.y * sh));
  const uint32_t w = std::max<uint32_t>(2, math::NextPowerOfTwo(imageWidth_));
  const uint32_t h = std::max<uint32_t>(2, math::NextPowerOfTwo(imageHeight_));
  image_ = AllocateImageCache(w, h, 32, "hom_cuberot_overlayanim", "hom::HOMCubeRotOverlayAnim::Start", __LINE__);
  // A larger cache from the pool is made the size wanted.
  if (image_ && (image_->width != w || image_->height != h) && !image_->Create(w, h, 32)) {
    ReleaseImageCache(image_);
    image_ = nullptr;
  }
  if (!image_) {
    LOG(MSG_FATAL) << "Error creating ImageCache!!!";
    return EndNow();
  }
  uvOrigin_ = {0.0f, 0.0f};
  uvExtent_ = {areaSize_.x * sw / static_cast<float>(w), areaSize_.y * sh / static_cast<float>(h)};
  Pair();
}

// Only a cube turn that is still running, goes the opposite way and has no link yet is followed.
// The turn already running leads, whichever direction it has.
void HOMCubeRotOverlayAnim::Pair() {
  if (partner_ || follower_) return;
  HOMOverlay* other = HOMPopupManager::Instance().FindOverlay(std::string(), HOMOverlay::kTypeMinigame, overlay_);
  HOMOverlayAnim* anim = other ? other->GetAnimation() : nullptr;
  if (!anim || anim->countdown.remaining < 0.0f || anim->GetName() != GetName()) return;
  auto* lead = dynamic_cast<HOMCubeRotOverlayAnim*>(anim);
  if (!lead || lead->opening_ == opening_ || lead->partner_ || lead->follower_) return;
  partner_ = lead;
  lead->follower_ = this;
  areaPos_ = lead->areaPos_;
  areaSize_ = lead->areaSize_;
  depth_ = lead->depth_;
  right_ = lead->right_;
  // The start value is copied along with the remaining time, since progress depends on both.
  countdown.start = lead->countdown.start;
  countdown.remaining = lead->countdown.remaining;
}

// A negative remaining time marks a countdown as over, which is how the follower is made to end
// together with this turn.
void HOMCubeRotOverlayAnim::OnFinish() {
  if (follower_) {
    follower_->countdown.remaining = -1.0f;
    Unlink();
  }
  if (finishes_ && overlay_) overlay_->finished = true;
}

void HOMCubeRotOverlayAnim::Tick(float dt) {
  HOMOverlayAnim::Tick(dt);
  if (countdown.remaining < 0.0f || !image_) return;
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !graphics->CanRender() || !image_->BeginRender()) return;
  // The flag is up only while the overlay draws into the image, which tells that drawing apart
  // from the one to the screen.
  capturing = true;
  image_->Clear(0);
  overlay_->Render(areaPos_, math::Vec2{1.0f, 1.0f});
  image_->EndRender();
  capturing = false;
  captured_ = true;
}

float HOMCubeRotOverlayAnim::DrawnProgress() const {
  return partner_ ? partner_->countdown.GetProgress() : countdown.GetProgress();
}

// The moving edge depends only on side and progress, so two linked turns share it while their
// fixed edges lie on opposite sides. With area (0,0) to (1,1), depth 0.2, right side and progress
// 0.5, the bulge is about 0.2: the moving edge stands at x 0.5 from y -0.2 to 1.2, the opening
// face's fixed edge at x 0.07 and the closing one's at x 0.93.
void HOMCubeRotOverlayAnim::Corners(math::Vec2 out[4]) const {
  const float p = DrawnProgress();
  const float b = std::sin(p * kCubePi) * depth_;
  const float k = b * kCubeLean;
  const math::Vec2 o{areaSize_.x * k, areaSize_.y * k};
  const math::Vec2& P = areaPos_;
  const math::Vec2& S = areaSize_;
  const float top = P.y - b * S.y, bottom = P.y + S.y + b * S.y;
  enum { kTL = 0, kTR = 1, kBR = 2, kBL = 3 };
  // The fixed edge is the one the face turns about; the other sweeps across.
  const bool fixedLeft = right_ == opening_;
  const float moving = right_ ? P.x + S.x * p : P.x + S.x * (1.0f - p);
  if (fixedLeft) {
    out[kTL] = P + o;
    out[kBL] = P + math::Vec2{0.0f, S.y} + o;
    out[kTR] = {moving, top};
    out[kBR] = {moving, bottom};
  } else {
    out[kTR] = P + math::Vec2{S.x, 0.0f} - o;
    out[kBR] = P + S - o;
    out[kTL] = {moving, top};
    out[kBL] = {moving, bottom};
  }
}

void HOMCubeRotOverlayAnim::Render(const math::Vec2& position, const math::Vec2& scale) {
  Graphics* graphics = Graphics::Instance();
  if (!image_ || !captured_ || !graphics) return;
  math::Vec2 c[4];
  Corners(c);
  for (math::Vec2& corner : c) corner = {(corner.x - position.x) * scale.x, (corner.y - position.y) * scale.y};
  math::Vec2 uv0, uv1;
  image_->MapUV(uv0, uvOrigin_);
  image_->MapUV(uv1, uvOrigin_ + uvExtent_);
  // The builder takes top-left, bottom-left, top-right, bottom-right.
  const math::Vec2 corners[4] = {c[0], c[3], c[1], c[2]};
  // The texture corners follow the same order as the positions above; a mismatch would twist the
  // picture.
  const math::Vec2 uvs[4] = {uv0, {uv0.x, uv1.y}, {uv1.x, uv0.y}, uv1};
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuadFromCorners(v, uvs, corners, nullptr);
  image_->Bind(0);
  graphics->DrawArray(v, 6, Graphics::kTriangleList);
  // The image must not stay bound as a texture, since the next Tick renders into it again.
  graphics->SetTexture(0, nullptr);
}

void RegisterCubeRotOverlayAnims() {
  HOMOverlayAnimFactory& factory = HOMOverlayAnimFactory::Instance();
  factory.Add("cubestart_l", &MakeCube<false, true>);
  factory.Add("cubeend_l", &MakeCube<false, false>);
  factory.Add("cubestart_r", &MakeCube<true, true>);
  factory.Add("cubeend_r", &MakeCube<true, false>);
}

}  // namespace hom
