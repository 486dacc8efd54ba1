/*
 * Collects sprite draws as entries and turns them into as few textured triangle batches as the
 * entry order allows. The Add methods store the sprite pointer and its placement, while Flush
 * reads image, size and colour from the sprite itself. A queued sprite must therefore stay alive
 * until the flush, and later changes to those fields show. Flush and DrawPending share pending_,
 * the count of vertices built but not yet drawn.
 */
#include "ui/widgets/ui_objedge_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace ui {

namespace {

Image* ShownImage(const UISprite* s) { return s ? s->GetShownImage() : nullptr; }

// An entry without an image gets 0, so a sorted queue has such entries at the front, where Flush
// skips them.
uintptr_t TextureId(const UIObjEdgeQueue::ENTRY& e) {
  const Image* image = ShownImage(e.sprite);
  return image ? reinterpret_cast<uintptr_t>(image->GetTexture()) : 0;
}

}  // namespace

bool UIObjEdgeQueue::Add(UISprite* sprite, float angle) {
  // Testing for a full queue before writing the angle leaves a refused sprite's angle unchanged.
  if (count_ >= kCapacity) return false;
  if (!sprite) return true;
  sprite->angle = angle;
  return AddAt(sprite, sprite->pos);
}

bool UIObjEdgeQueue::AddAt(UISprite* sprite, const math::Vec2& position) {
  if (count_ > kCapacity - 1) return false;
  if (!sprite) return true;
  ENTRY& e = entries_[count_++];
  // Slots are reused after a flush, so this reset clears flags such as clipped that an earlier
  // entry left behind.
  e = ENTRY();
  e.sprite = sprite;
  e.position = position;
  e.angle = sprite->angle;
  e.rotated = std::fabs(sprite->angle) > 0.1f ? 1 : 0;
  return true;
}

bool UIObjEdgeQueue::AddWithUV(UISprite* sprite, const math::Vec2& uvTopLeft, const math::Vec2& uvBottomRight) {
  if (count_ > kCapacity - 1) return false;
  if (!sprite) return true;
  ENTRY& e = entries_[count_++];
  e = ENTRY();
  e.sprite = sprite;
  e.position = sprite->pos;
  e.uvFlag = 1;
  e.uvTopLeft = uvTopLeft;
  e.uvBottomRight = uvBottomRight;
  return true;
}

bool UIObjEdgeQueue::AddClipped(UISprite* sprite, const math::Vec2& position, const math::Vec2& clipMin,
                                const math::Vec2& clipMax) {
  if (count_ > kCapacity - 1) return false;
  if (!sprite) return true;
  // The comparisons are strict: a sprite starting at x 0.5 against a clip edge at 0.5 only touches
  // it and is still queued.
  if (position.x > clipMax.x || position.y > clipMax.y || position.x + sprite->size.x < clipMin.x ||
      position.y + sprite->size.y < clipMin.y)
    return true;
  ENTRY& e = entries_[count_++];
  e = ENTRY();
  e.sprite = sprite;
  e.position = position;
  e.clipped = 1;
  e.clipMin = clipMin;
  e.clipMax = clipMax;
  return true;
}

void UIObjEdgeQueue::DrawPending(Graphics* graphics, ScreenVertex* vertices) {
  if (pending_ > 0 && graphics) graphics->DrawArray(vertices, pending_, Graphics::kTriangleList);
  pending_ = 0;
}

void UIObjEdgeQueue::Flush(const math::Vec2& offset, float scale, bool sort) {
  if (count_ == 0) return;
  // std::sort is not stable, so sprites of one texture may change their draw order; overlapping
  // sprites that rely on queue order need sort off.
  if (sort)
    std::sort(entries_, entries_ + count_, [](const ENTRY& a, const ENTRY& b) { return TextureId(a) < TextureId(b); });
  Graphics* g = Graphics::Instance();
  if (!g) {
    // Dropping the entries keeps the queue from filling up while there is no renderer.
    count_ = 0;
    return;
  }
  ScreenVertex* v = GetScratchVertices();
  pending_ = 0;
  Image* current = ShownImage(entries_[0].sprite);
  uintptr_t currentId = TextureId(entries_[0]);
  g->SetTexture(0, current);
  for (int32_t i = 0; i < count_; ++i) {
    ENTRY& e = entries_[i];
    Image* image = ShownImage(e.sprite);
    if (!image) continue;
    const uintptr_t id = TextureId(e);
    if (id != currentId) {
      // The pending vertices belong to the old texture, so they must be drawn before the new one
      // is bound.
      DrawPending(g, v);
      current = image;
      currentId = id;
      g->SetTexture(0, current);
    } else if (pending_ + 6 > Graphics::kScratchVertexCount) {
      DrawPending(g, v);
      g->SetTexture(0, current);
    }
    UISprite& s = *e.sprite;
    // Computed after the draws above, because DrawPending resets pending_ and the quad then goes
    // to the start of the buffer.
    ScreenVertex* out = v + pending_;
    if (e.uvFlag) {
      s.pos = (e.position - offset) * e.scale;
      const math::Vec2 savedA = s.uv1, savedB = s.uv2;
      s.uv1 = e.uvTopLeft;
      s.uv2 = e.uvBottomRight;
      s.BuildQuad(s.pos, s.pos + s.size, out);
      s.uv1 = savedA;
      s.uv2 = savedB;
    } else if (e.clipped) {
      // The same sprite may be queued again, so its fields are put back after the quad is built.
      // At scale 2 a size of 0.1 becomes 0.2; without the restore, a second entry would get 0.4.
      const math::Vec2 savedPos = s.pos, savedSize = s.size;
      s.pos = (e.position - offset) * scale;
      s.size = s.size * scale;
      s.BuildQuad((e.clipMin - offset) * scale, (e.clipMax - offset) * scale, out);
      s.pos = savedPos;
      s.size = savedSize;
    } else {
      const math::Vec2 p = (e.position - offset) * scale;
      const math::Vec2 size = s.size * scale;
      math::Vec2 a, b;
      s.GetUVRect(a, b);
      if (e.rotated) BuildRotatedScreenQuad(p, size, e.angle, a, b, s.colour, out);
      else if (s.orientation == UISprite::kOrientClockwise || s.orientation == UISprite::kOrientCounterClockwise)
        BuildOrientedScreenQuad(static_cast<int>(s.orientation), p, size, a, b, s.colour, out);
      else
        BuildScreenQuad(p, size, a, b, s.colour, out);
    }
    pending_ += 6;
  }
  DrawPending(g, v);
  count_ = 0;
}

}  // namespace ui
