/*
 * Plays a minigame overlay's picture through a row of keyframes in place of a single move. The
 * base class captures the picture and, during its Start, calls ParseParams, which fills the
 * keyframes from a named node set or from the parameter text. Keyframe 0 is the starting pose;
 * each later one carries the time and turns of the stretch that leads to it. Tick advances the
 * current keyframe's countdown beside the overall one, whose length is the sum of those stretches,
 * and Render draws the pose between the previous keyframe and the current one.
 */
#include "hom/minigame/hom_minigame_overlay_anim_seq.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "core/param_set.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"

namespace hom {

namespace {

// Values a file or a parameter gives, held within their range; a value
// that is no number takes the fallback.
float Within(float value, float low, float high, float fallback) {
  // Infinity takes the fallback too, not the nearer bound.
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// An unset coordinate of the node table.
bool IsUnset(float v) { return std::fabs(v - MinigameOverlayAnimNode::kNoPosition) < 0.00001f; }

template <bool Opening>
HOMOverlayAnim* MakeSequence(HOMOverlay* overlay) {
  return new HOMMinigameOverlayAnimSequence(overlay, Opening);
}

}  // namespace

HOMMinigameOverlayAnimSequence::HOMMinigameOverlayAnimSequence(HOMOverlay* overlay, bool isOpening)
    : HOMMinigameOverlayAnim(overlay, isOpening) {}

void HOMMinigameOverlayAnimSequence::Start() {
  // Must come first: the base calls ParseParams, which fills the keyframes tested below.
  HOMMinigameOverlayAnim::Start();
  current_ = 1;
  // With no keyframe after the starting one there is nothing to move to, so the animation is over
  // at once.
  if (!keys_[1].used) countdown.remaining = -1.0f;
}

void HOMMinigameOverlayAnimSequence::Tick(float dt) {
  // Ended (or never started): the base still finishes a closing overlay.
  if (countdown.remaining < 0.0f) {
    HOMMinigameOverlayAnim::Tick(dt);
    return;
  }
  if (current_ >= 1 && current_ < kKeyframes) {
    Keyframe& key = keys_[static_cast<size_t>(current_)];
    // Hurried by the same skip speed as the overall countdown. A Tick moves on by one keyframe at
    // most, even when the next stretch has no length.
    key.countdown.Tick(skip ? dt * GetSkipSpeed() : dt);
    if (key.countdown.IsExpired() && current_ < kKeyframes - 1) ++current_;
  }
  HOMMinigameOverlayAnim::Tick(dt);
}

bool HOMMinigameOverlayAnimSequence::CurrentPose(math::Vec2& centre, math::Vec2& size, float& alpha,
                                                 float& angle) const {
  if (current_ <= 0 || current_ >= kKeyframes) return false;
  const Keyframe& to = keys_[static_cast<size_t>(current_)];
  const Keyframe& from = keys_[static_cast<size_t>(current_ - 1)];
  if (!to.used) return false;
  const float t = to.countdown.GetProgress();
  alpha = from.alpha + (to.alpha - from.alpha) * t;
  centre = from.position + (to.position - from.position) * t;
  const math::Vec2 scale = from.scale + (to.scale - from.scale) * t;
  size = {areaSize.x * scale.x, areaSize.y * scale.y};
  angle = 0.0f;
  if (to.turns != 0) {
    // Each stretch starts again from angle 0 and uses the target's turns. One backward turn at t
    // 0.25 gives 90, mirrored to 270; at t 0 it gives 360, which Render treats as unrotated.
    angle = std::fmod(static_cast<float>(std::abs(to.turns)) * 360.0f * t, 360.0f);
    if (to.turns < 0) angle = 360.0f - angle;
  }
  return true;
}

void HOMMinigameOverlayAnimSequence::Render(const math::Vec2& position, const math::Vec2& scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !image || !IsCaptured()) return;
  math::Vec2 centre, size;
  float alpha = 0.0f, angle = 0.0f;
  if (!CurrentPose(centre, size, alpha, angle) || !(alpha > 0.0f)) return;
  // Both axes of the scale count here, where the base's Render uses the horizontal one alone.
  size = {size.x * scale.x, size.y * scale.y};
  if (size.x == 0.0f || size.y == 0.0f) return;
  const math::Vec2 at = centre - position;
  math::Vec2 uv0, uv1;
  image->MapUV(uv0, uvOrigin);
  image->MapUV(uv1, uvOrigin + uvScale);
  ScreenVertex* v = Graphics::GetScratchVertices();
  const uint32_t colour = WhiteWithAlpha(std::min(alpha, 1.0f));
  if (angle == 0.0f || angle == 360.0f) BuildScreenQuad(at - size * 0.5f, size, uv0, uv1, colour, v);
  else BuildRotatedScreenQuad(at, size, angle, uv0, uv1, colour, v);
  image->Bind(0);
  graphics->DrawArray(v, 6, Graphics::kTriangleList);
  graphics->SetTexture(0, nullptr);
}

void HOMMinigameOverlayAnimSequence::ParseParams(const std::string& text) {
  keys_ = {};
  std::vector<std::string> pieces;
  util::Tokenize(pieces, text, "|", true, "[]");
  // A single piece is taken as the name of a node set, so inline keyframes need at least two
  // pieces.
  if (pieces.size() == 1) ReadNodeSet(pieces[0]);
  else ReadInline(pieces);
  float total = 0.0f;
  // Starts at 1 because keyframe 0's own time is not played: times of 0.5, 0.3 and 0.4 give a
  // total of 0.7.
  for (int32_t k = 1; k < kKeyframes; ++k)
    if (keys_[static_cast<size_t>(k)].used) total += keys_[static_cast<size_t>(k)].countdown.start;
  countdown.Start(total);
}

math::Vec2 HOMMinigameOverlayAnimSequence::ItemCentre(const std::string& name, const math::Vec2& fallback) const {
  for (HOMItem* item : HOMItemRegistry::Instance().GetLiveItems())
    if (item && util::EqualsNoCase(item->Name, name) && item->IsVisible())
      return item->GetWorldPosition(true) + item->Size * 0.5f;
  LOG(MSG_ERROR) << "Overlay anim could not find item " << name << " !";
  return fallback;
}

void HOMMinigameOverlayAnimSequence::ReadNodeSet(const std::string& name) {
  MinigameOverlayAnimData* table = MinigameOverlayAnimData::Instance();
  const MinigameOverlayAnimNodeSet* set = table ? table->Find(name) : nullptr;
  // No keyframe gets marked as used, so Start ends the animation.
  if (!set) {
    LOG(MSG_ERROR) << "minigame overlay anim cannot find parameter set: " << name;
    return;
  }
  // Nodes beyond the last keyframe slot are dropped.
  const size_t count = std::min(set->nodes.size(), static_cast<size_t>(kKeyframes));
  for (size_t i = 0; i < count; ++i) {
    const MinigameOverlayAnimNode& node = set->nodes[i];
    Keyframe& key = keys_[i];
    key.alpha = Within(node.alpha, 0.0f, 1.0f, 1.0f);
    key.scale = {Within(node.scaleX, 0.0f, kMaxScale, 1.0f), Within(node.scaleY, 0.0f, kMaxScale, 1.0f)};
    key.turns = node.rotateC;
    key.countdown.Start(Within(node.duration, 0.0f, kMaxKeyTime, 0.5f));
    key.position = centre;
    // An item goes before the coordinates, which count only when both are set. An item that is not
    // found gives the centre, even if the node has coordinates.
    if (!node.item.empty()) key.position = ItemCentre(node.item, centre);
    else if (!IsUnset(node.posX) && !IsUnset(node.posY)) key.position = {node.posX, node.posY};
    key.position += {std::isfinite(node.offsetX) ? node.offsetX : 0.0f,
                     std::isfinite(node.offsetY) ? node.offsetY : 0.0f};
    key.used = true;
  }
}

void HOMMinigameOverlayAnimSequence::ReadInline(const std::vector<std::string>& pieces) {
  const size_t count = std::min(pieces.size(), static_cast<size_t>(kKeyframes));
  for (size_t i = 0; i < count; ++i) {
    const num::ParamSet params(pieces[i]);
    Keyframe& key = keys_[i];
    key.alpha = Within(params.GetFloat("alpha", 1.0f), 0.0f, 1.0f, 1.0f);
    // A single scale sets both axes, and scale_x and scale_y are then not read.
    if (params.Has("scale")) {
      const float s = Within(params.GetFloat("scale", 1.0f), 0.0f, kMaxScale, 1.0f);
      key.scale = {s, s};
    } else {
      key.scale = {Within(params.GetFloat("scale_x", 1.0f), 0.0f, kMaxScale, 1.0f),
                   Within(params.GetFloat("scale_y", 1.0f), 0.0f, kMaxScale, 1.0f)};
    }
    key.turns = params.GetInt("rotate", 0);
    key.countdown.Start(Within(params.GetFloat("time", 0.5f), 0.0f, kMaxKeyTime, 0.5f));
    key.position = centre;
    float x = 0.0f, y = 0.0f;
    // Here pos goes before item, the reverse of a node set. A pos that cannot be read still lets
    // item decide, and with neither the keyframe stays at the centre.
    if (params.Has("pos") && params.GetPair("pos", x, y) && std::isfinite(x) && std::isfinite(y))
      key.position = {x, y};
    else if (params.Has("item"))
      key.position = ItemCentre(params.GetString("item"), centre);
    // The offset is added to whichever position was chosen: pos 0.2, 0.3 with offset 0.1, 0 gives
    // 0.3, 0.3.
    if (params.Has("offset") && params.GetPair("offset", x, y) && std::isfinite(x) && std::isfinite(y))
      key.position += {x, y};
    key.used = true;
  }
}

void RegisterMinigameOverlayAnimSequences() {
  HOMOverlayAnimFactory& factory = HOMOverlayAnimFactory::Instance();
  factory.Add("gamestart_seq", &MakeSequence<true>);
  factory.Add("gameend_seq", &MakeSequence<false>);
}

}  // namespace hom
