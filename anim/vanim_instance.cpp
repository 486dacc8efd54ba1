/*
 * Plays one vertex animation: it binds an entry of the shared VAnimSet, advances a clock and turns
 * the packed vertices of the current frame into screen triangles. SetAnimation makes one part per
 * object, each pointing into the set's data. Update moves the time and reorders the parts, Render
 * walks them in that order, and HitTest reads the bounds Render leaves behind, so the calls belong
 * in that sequence. Vertices pass through TransformPoint and then ToView on their way to the
 * screen.
 */
#include "anim/vanim_instance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "anim/content_scale.h"
#include "base/hash.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "ui/fonts/font_manager.h"

namespace bones {

VAnimInstance::VAnimInstance() = default;

VAnimInstance::~VAnimInstance() = default;

// Parts hold raw pointers into the set's objects, which relies on the set staying unchanged once
// built. Rebuilding drops the per-part settings, so colours, overrides and suffixes must be set
// again afterwards.
bool VAnimInstance::SetAnimation(const std::string& name) {
  animation_ = VAnimSet::Instance().Find(name);
  animationName_ = name;
  time = 0.0f;
  parts_.clear();
  if (animation_) {
    for (const VAnimObject& object : animation_->objects) {
      auto part = std::make_unique<VAnimPart>();
      part->object = &object;
      parts_.push_back(std::move(part));
    }
    ComputeBounds();
  }
  // A step of zero leaves the time at 0 but copies the sort values of frame 0 and sorts the parts,
  // so Render has its order before the first real step.
  Update(0.0f);
  return animation_ != nullptr;
}

void VAnimInstance::SetRotation(float degrees) {
  rotation_ = degrees;
  cos_ = std::cos(degrees * 0.01745f);
  sin_ = std::sin(degrees * 0.01745f);
}

float VAnimInstance::GetDuration() const {
  return animation_ ? static_cast<float>(animation_->frameCount) * animation_->frameTime : 0.0f;
}

bool VAnimInstance::Update(float dt) {
  if (!animation_) {
    time = 0.0f;
    return false;
  }
  lastStep = speed * dt;
  time += lastStep;
  const float duration = GetDuration();
  const bool inside = time >= 0.0f && time <= duration;
  if (!inside) {
    // One duration is taken off per call: with a duration of 2, a time of 2.5 becomes 0.5, while
    // 4.5 becomes 2.5 and is clamped to 2. A time below 0 goes to 0 even when looping. The step
    // that wraps returns false too.
    if (loop && time >= duration) time -= duration;
    time = std::clamp(time, 0.0f, duration);
  }
  const int32_t frame = static_cast<int32_t>(time / animation_->frameTime);
  for (const auto& part : parts_)
    if (part->object && part->object->frameCount > frame && frame >= 0)
      part->sort = part->object->frames[static_cast<size_t>(frame)].sort;
  // Sorting moves the owning pointers and not the parts, so a VAnimPart pointer stays valid while
  // its index for GetPart may change.
  std::sort(parts_.begin(), parts_.end(),
            [](const std::unique_ptr<VAnimPart>& a, const std::unique_ptr<VAnimPart>& b) { return a->sort < b->sort; });
  return inside;
}

// Screen fractions have different units across and down, so the cross terms of the rotation are
// converted by the aspect ratios. At content scale 1 on a 1000 by 500 screen, (0, 0.2) lies 100
// pixels from the origin; turned by 90 degrees its x is -0.2 * 0.5 = -0.1, again 100 pixels.
math::Vec2 VAnimInstance::TransformPoint(const math::Vec2& point) const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 s = ContentScale();
  const float a = point.x / s.x, b = point.y / s.y;
  float x = a * cos_ - b * sin_ * m.heightOverWidth;
  float y = b * cos_ + a * sin_ * m.widthOverHeight;
  x *= scale.x;
  y *= scale.y;
  // Mirroring comes after rotation and scale but before the position is added, so the mesh flips
  // about its own origin.
  if (!unmirrored) x = -x;
  return {x + position.x, y + position.y};
}

math::Vec2 VAnimInstance::ToView(const math::Vec2& point, const math::Vec2& viewOrigin, float zoom) const {
  return (TransformPoint(point) - viewOrigin) * zoom;
}

void VAnimInstance::Render(const math::Vec2& viewOrigin, float zoom) {
  // An animation without frames (every object refused) has nothing to show.
  if (!animation_ || animation_->frameCount <= 0) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  if (additive) g->SetAdditiveBlending(true);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 s = ContentScale();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  // Tenths of a pixel become screen fractions: with a width of 1000 and content scale 1, a stored
  // x of 5000 gives 0.5.
  const float kx = 0.1f * s.x / W, ky = 0.1f * s.y / H;
  const float frameTime = animation_->frameTime;
  const int32_t whole = static_cast<int32_t>(time / frameTime);
  const int32_t frame = whole % animation_->frameCount;
  // The part of a frame the time is into; at the very end of the animation
  // this is 0, so the end shows frame 0 as it is rather than far beyond it.
  const float fraction = (time - static_cast<float>(whole) * frameTime) / frameTime;
  ScreenVertex* vertices = GetScratchVertices();
  uint16_t* indices = GetScratchIndices();
  for (const auto& partPtr : parts_) {
    VAnimPart& part = *partPtr;
    part.drawn = false;
    const VAnimObject* object = part.object;
    // The limits have to be tested before the index copy and the vertex loop, which write to the
    // scratch arrays without further checks.
    if (!object || object->indexCount >= kMaxIndices || object->vertexCount >= kMaxVertices) continue;
    // An object shorter than the animation shows nothing past its own end.
    if (frame >= object->frameCount || frame < 0) continue;
    int32_t next = frame + 1;
    if (next >= object->frameCount) next = loop ? 0 : frame;
    const VAnimFrame& current = object->frames[static_cast<size_t>(frame)];
    if (!part.enabled || !current.visible) continue;
    std::memcpy(indices, object->indices.data(), object->indices.size() * sizeof(uint16_t));
    if (!part.textureOverride.empty()) {
      if (!part.textureName.Matches(part.textureOverride)) {
        part.sprite.Load(part.textureOverride, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
        part.textureName.Assign(part.textureOverride);
      }
    } else {
      const std::string wanted =
          current.texture + (part.textureSuffix.empty() ? textureSuffix : part.textureSuffix);
      if (static_cast<int32_t>(util::HashNoCase(wanted)) != part.textureName.GetHash()) {
        part.sprite.Load(wanted, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
        part.textureName.Assign(wanted);
      } else {
        part.sprite.Tick(lastStep);
      }
    }
    if (!part.sprite.HasImage()) continue;
    math::Vec2 offset(0.0f, 0.0f), size(1.0f, 1.0f);
    // The mesh's 0..1 texture range is fitted into the image's own rectangle: with uv1.x = 0.5 and
    // uv2.x = 0.75, a u of 0.5 becomes 0.625.
    if (part.sprite.instance) {
      offset = part.sprite.uv1;
      size = part.sprite.uv2 - part.sprite.uv1;
    }
    float* b = part.drawnBounds;
    b[0] = b[1] = 1e11f;
    b[2] = b[3] = -1e11f;
    const VAnimFrame& following = object->frames[static_cast<size_t>(next)];
    for (int32_t v = 0; v < object->vertexCount; ++v) {
      const VAnimVertex& a = current.vertices[static_cast<size_t>(v)];
      math::Vec2 p(static_cast<float>(a.x) * kx, static_cast<float>(a.y) * ky);
      math::Vec2 t(static_cast<float>(a.u) / 4096.0f, static_cast<float>(a.v) / 4096.0f);
      if (interpolate) {
        const VAnimVertex& n = following.vertices[static_cast<size_t>(v)];
        const math::Vec2 pn(static_cast<float>(n.x) * kx, static_cast<float>(n.y) * ky);
        p = p + (pn - p) * fraction;
        // Texture coordinates blend only towards a later frame; on the wrap from the last frame to
        // frame 0 they hold still while the positions still move.
        if (next > frame) {
          const math::Vec2 tn(static_cast<float>(n.u) / 4096.0f, static_cast<float>(n.v) / 4096.0f);
          t = t + (tn - t) * fraction;
        }
      }
      t = {t.x * size.x + offset.x, t.y * size.y + offset.y};
      p = ToView(p, viewOrigin, zoom);
      b[0] = std::min(b[0], p.x);
      b[1] = std::min(b[1], p.y);
      b[2] = std::max(b[2], p.x);
      b[3] = std::max(b[3], p.y);
      ScreenVertex& out = vertices[v];
      out.x = p.x * W + static_cast<float>(m.offsetX);
      out.y = p.y * H + static_cast<float>(m.offsetY);
      out.z = 0.0f;
      out.rhw = 1.0f;
      out.colour = part.colour;
      out.u = t.x;
      out.v = t.y;
    }
    part.sprite.BindTexture();
    g->SetAddressMode(0, true, true);
    g->DrawIndexedArray(vertices, object->vertexCount, indices, object->indexCount, Graphics::kTriangleList);
    part.drawn = true;
    b[0] /= s.x;
    b[2] /= s.x;
    b[1] /= s.y;
    b[3] /= s.y;
  }
  if (additive) g->SetAdditiveBlending(false);
}

// Where parts overlap, the one drawn first, and so lowest, is returned. The test uses boxes with
// inclusive edges, not triangles, and a part that Render skipped is tested with the bounds of its
// last drawing.
VAnimPart* VAnimInstance::HitTest(const math::Vec2& point) {
  if (!animation_) return nullptr;
  for (const auto& part : parts_) {
    if (!part->object) continue;
    const float* b = part->drawnBounds;
    if (point.x >= b[0] && point.x <= b[2] && point.y >= b[1] && point.y <= b[3]) return part.get();
  }
  return nullptr;
}

void VAnimInstance::ComputeBounds() {
  if (parts_.empty() || !parts_.front()->object) return;
  bounds[0] = bounds[1] = 1e11f;
  bounds[2] = bounds[3] = -1e11f;
  for (const auto& part : parts_) {
    if (!part->object) continue;
    const float* o = part->object->bounds;
    bounds[0] = std::min(bounds[0], o[0]);
    bounds[1] = std::min(bounds[1], o[1]);
    bounds[2] = std::max(bounds[2], o[2]);
    bounds[3] = std::max(bounds[3], o[3]);
  }
}

void VAnimInstance::GetBounds(math::Vec2& minimum, math::Vec2& maximum) {
  ComputeBounds();
  minimum = {bounds[0], bounds[1]};
  maximum = {bounds[2], bounds[3]};
}

// Reaches the present parts only; those made by a later SetAnimation start at white again.
void VAnimInstance::SetColour(uint32_t argb) {
  for (const auto& part : parts_) part->colour = argb;
}

void VAnimInstance::ReloadImages() {
  for (const auto& part : parts_) part->sprite.ReloadImage();
}

void VAnimInstance::DebugDraw(const math::Vec2& viewOrigin, float zoom) {
  if (!animation_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 s = ContentScale();
  const float kx = 0.1f * s.x / static_cast<float>(m.width), ky = 0.1f * s.y / static_cast<float>(m.height);
  dd::DdMan& dd = dd::DdMan::Instance();
  for (const VAnimObject& object : animation_->objects) {
    if (object.frameCount <= 0 || object.indices.empty()) continue;
    int32_t frame = static_cast<int32_t>(time / animation_->frameTime);
    // At the very end of the animation the division can give the frame count itself; clamping then
    // shows the last frame, whereas Render returns to frame 0.
    frame = std::clamp(frame, 0, object.frameCount - 1);
    const VAnimFrame& f = object.frames[static_cast<size_t>(frame)];
    auto point = [&](uint16_t index) {
      const VAnimVertex& v = f.vertices[index];
      return ToView({static_cast<float>(v.x) * kx, static_cast<float>(v.y) * ky}, viewOrigin, zoom);
    };
    FontManager::Printf(point(object.indices[0]), "%s\nL: %f", f.texture.c_str(), static_cast<double>(f.sort));
    for (size_t i = 0; i + 2 < object.indices.size(); i += 3) {
      const math::Vec2 a = point(object.indices[i]), b = point(object.indices[i + 1]), c = point(object.indices[i + 2]);
      dd.AddBox2D({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})},
                  {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})}, 0xFFFFFF00u);
    }
  }
}

}  // namespace bones
