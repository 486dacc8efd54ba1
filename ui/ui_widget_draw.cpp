// Widget drawing and the per-frame tick: the mover queue, the state images
// with mirroring, tiling and the state cross-fade, the text, the children,
// the render offset and scale a parent hands down, and the render cache (a
// widget drawn into an image and shown through a rectangle of it).

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_manager.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_mover.h"
#include "ui/ui_picture_key.h"
#include "ui/ui_skin.h"
#include "ui/ui_widget.h"

namespace ui {

// ------------------------------------------------------------ movers

void UIWidget::AddMover(UIMover* mover) {
  // The queue owns its movers from here on: Tick deletes each one once it is done, and
  // DeleteMovers deletes whatever is left. A caller must not delete a mover it has added, nor add
  // the same one twice.
  if (!mover) return;
  movers_.push_back(mover);
  childrenUnclipped_ = true;
}

// Cancelled movers stay in the queue. Freeing them is left to the sweep in Tick, which takes only
// those that report done and have no script running.
void UIWidget::CancelMovers() {
  for (UIMover* m : movers_) m->Cancel();
}

// The list is emptied by the swap before the first delete, so code reached from a mover's
// destructor finds an empty queue and not pointers that are being freed.
void UIWidget::DeleteMovers() {
  std::vector<UIMover*> movers;
  movers.swap(movers_);
  for (UIMover* m : movers) delete m;
}

// A hidden widget counts as still even with movers queued, and its children are not asked.
bool UIWidget::IsAnimating() const {
  if (!visible_) return false;
  if (!movers_.empty()) return true;
  for (int32_t i = 0; i < children_.Count(); ++i)
    if (children_.GetAt(i)->IsAnimating()) return true;
  return false;
}

// The whole queue is asked, not just the running head, so a mover still waiting for its turn can
// block input too.
bool UIWidget::IsInputBlocked() const {
  for (UIMover* m : movers_)
    if (m->BlocksInput()) return true;
  return false;
}

// ------------------------------------------------------------ tick

bool UIWidget::Tick(float dt) {
  // Events, movers and child ticks can end up deleting this widget. The weak pointer lives on the
  // stack, so it can be tested afterwards without touching a member; once it has expired, the only
  // thing left to do is return.
  const std::weak_ptr<int> alive = alive_;
  if (!movers_.empty()) {
    // Walking from the back keeps an erase from shifting entries not yet visited. The index is
    // tested again because the list may have shrunk in the meantime.
    for (size_t i = movers_.size(); i-- > 0;) {
      if (i >= movers_.size()) continue;
      UIMover* m = movers_[i];
      // A mover that is done but still running its script is kept for a later tick, since deleting
      // it would pull the object out from under that script.
      if (m->IsDone() && !m->IsRunningScript()) {
        movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(i));
        delete m;
        if (UIManagerAlive) manager_->RequestHoverRefresh();
      }
    }
    // Reached only when the queue held something at the start of this tick, so the event fires
    // when the queue runs empty and not on every idle frame.
    if (movers_.empty()) {
      FireEvent(kEventMoversDone);
      if (alive.expired()) return false;
    }
  }
  // Movers run one after another: only the front one is updated. This comes before the visibility
  // test, so the movers of a hidden widget go on running.
  if (!movers_.empty() && !movers_.front()->IsDone()) {
    UIMover* head = movers_.front();
    head->Update(dt);
    if (alive.expired()) return false;
    // A head that finishes in this update stays queued until the sweep of the next tick, so the
    // one behind it starts no earlier than that.
    if (head->IsDone()) head->Cancel();
  }
  if (!cacheEnabled_ && cacheImage_) DropCacheImage();
  if (!visible_) {
    ResetRestTimer();
    return false;
  }
  stateFade_.Tick(dt);
  // These flags last until the next tick that finds the widget visible.
  entered_ = left_ = false;
  const int32_t slot = GetStateIndex(state_);
  if (SlotShows(slot)) sprites_[slot].Tick(dt);
  else sprites_[kSlotNormal].Tick(dt);
  textBlock_.TickAnimations(dt);
  // The count is read afresh on each pass because a child's tick may add or remove children.
  for (int32_t i = 0; i < children_.Count(); ++i) {
    if (UIWidget* c = children_.GetAt(i)) c->Tick(dt);
    if (alive.expired()) return false;
  }
  // The cache is renewed after the images, text and children have advanced, so it holds this
  // tick's picture. Render then only has to show it.
  if (cacheEnabled_ && cacheRectValid_) RefreshCache();
  RunRestTimer(dt);
  return true;
}

// ------------------------------------------------------------ drawing

bool UIWidget::RenderAt(const math::Vec2& offset, float scale, bool force) {
  // Both values stay set after the draw, so a later direct call to Render uses the last ones
  // handed down.
  renderOffset_ = offset;
  renderScale_ = scale;
  return Render(force);
}

// Shifts first, then scales. With offset (0.2, 0.1) and scale 2, the point (0.5, 0.4) becomes
// (0.6, 0.6).
void UIWidget::ToLocal(math::Vec2& a, math::Vec2& b) const {
  a = (a - renderOffset_) * renderScale_;
  b = (b - renderOffset_) * renderScale_;
}

void UIWidget::DrawSpriteScaled(UISprite& sprite, const math::Vec2& position, const math::Vec2& size,
                                float rotation, float scale, uint32_t colour) {
  // The scale argument enlarges the size only; the position follows the render scale alone.
  sprite.SetRect((position - renderOffset_) * renderScale_, size * renderScale_ * scale, rotation, colour);
  // The flip of a mirrored widget is kept in the sprite's corners and made
  // again after an animation frame reset them.
  if (sprite.frameFlagA != mirroredX_) {
    std::swap(sprite.uv1.x, sprite.uv2.x);
    sprite.frameFlagA = mirroredX_;
  }
  if (sprite.frameFlagB != mirroredY_) {
    std::swap(sprite.uv1.y, sprite.uv2.y);
    sprite.frameFlagB = mirroredY_;
  }
}

// Falls back to the normal slot when the current state has no image to show; -1 means there is
// nothing to draw.
int32_t UIWidget::DrawnSlot() const {
  const int32_t slot = GetStateIndex(state_);
  if (SlotShows(slot)) return slot;
  return SlotShows(kSlotNormal) ? kSlotNormal : -1;
}

// The position is in widget coordinates, but the clip corners must already have been through
// ToLocal. Clipping applies only when both corners are given.
void UIWidget::DrawSlot(int32_t slot, const math::Vec2& position, uint32_t colour, const math::Vec2* clipMin,
                        const math::Vec2* clipMax) {
  UISprite& s = sprites_[ClampSlot(slot)];
  if (!tiled_) {
    DrawSpriteScaled(s, position, size_, rotation_, 1.0f, colour);
    if (clipMin && clipMax) s.DrawClipped(*clipMin, *clipMax);
    else s.Draw();
    return;
  }
  math::Vec2 natural = s.size;
  s.GetImageSize(natural, 1.0f);
  // For tiling the sprite is set to the size of one tile, while the area to fill comes from the
  // widget's own size.
  DrawSpriteScaled(s, position, natural, rotation_, 1.0f, colour);
  math::Vec2 lo = (position - renderOffset_) * renderScale_;
  math::Vec2 hi = lo + size_ * renderScale_;
  if (clipMin && clipMax) {
    lo = {std::max(lo.x, clipMin->x), std::max(lo.y, clipMin->y)};
    hi = {std::min(hi.x, clipMax->x), std::min(hi.y, clipMax->y)};
  }
  s.DrawTiled(lo, hi);
}

// Draws only the state images, at a place the caller picks, so that a descendant can paint this
// widget as background into its own cache.
void UIWidget::DrawStateImage(const math::Vec2& position, const math::Vec2& clipMin, const math::Vec2& clipMax) {
  math::Vec2 lo = clipMin, hi = clipMax;
  ToLocal(lo, hi);
  const int32_t slot = DrawnSlot();
  if (slot < 0) return;
  DrawSlot(slot, position, colour_, &lo, &hi);
  // The new image is drawn first and the previous one over it, fading out: at progress 0.25 the
  // previous image has alpha 0.75. A negative remaining time means no fade is running.
  if (stateFade_.remaining >= 0.0f && SlotShows(previousSlot_)) {
    const float alpha = 1.0f - stateFade_.GetProgress();
    const uint32_t fade =
        math::PackColor(math::ColorRed(colour_), math::ColorGreen(colour_), math::ColorBlue(colour_), alpha);
    DrawSlot(previousSlot_, position, fade, &lo, &hi);
  }
}

bool UIWidget::Render(bool force) {
  // A dragged widget is left out of the normal pass; a forced draw shows it, and ignores
  // visibility as well.
  if (!force) {
    if (!visible_) return false;
    if (UIManagerAlive && manager_->dragWidget == this) return false;
  }
  if (UIManagerAlive) ++manager_->widgetsDrawn;
  if (cacheEnabled_) {
    // With caching on, an empty cache rectangle means the widget shows nothing at all.
    if (!cacheRectValid_) return false;
    // While the cache is being filled the widget must draw its real content, not the image it is
    // drawing into. Without a cache image yet, it is drawn directly.
    if (!drawingIntoCache_ && cacheImage_) {
      DrawCached();
      return true;
    }
  }
  UIMover* head = movers_.empty() ? nullptr : movers_.front();
  if (head) head->RenderBefore();
  // The head mover can hold back the images, or the text and children, and draw its own version in
  // RenderBefore or RenderAfter.
  if (!head || head->drawImages) {
    RenderUnderlay();
    // A skin takes the place of the state images, and the cross-fade is skipped with them.
    if (skin_) {
      skin_->Draw(state_, (position_ - renderOffset_) * renderScale_, size_ * renderScale_, colour_);
    } else {
      const int32_t slot = DrawnSlot();
      if (slot >= 0) {
        DrawSlot(slot, position_, colour_, nullptr, nullptr);
        if (stateFade_.remaining >= 0.0f && SlotShows(previousSlot_)) {
          const float alpha = 1.0f - stateFade_.GetProgress();
          const uint32_t fade =
              math::PackColor(math::ColorRed(colour_), math::ColorGreen(colour_), math::ColorBlue(colour_), alpha);
          DrawSlot(previousSlot_, position_, fade, nullptr, nullptr);
        }
      }
    }
    RenderOverlay();
  }
  if (!head || head->drawTextAndChildren) {
    textBlock_.Render(renderOffset_, renderScale_);
    for (int32_t i = 0; i < children_.Count(); ++i)
      if (UIWidget* c = children_.GetAt(i)) c->RenderAt(renderOffset_, renderScale_, force);
  }
  if (head) head->RenderAfter();
  return true;
}

// Nothing is drawn at this level; a hidden or inactive widget cuts off its whole subtree.
void UIWidget::RenderHighlight() {
  if (!visible_ || !active_) return;
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->RenderHighlight();
}

// ------------------------------------------------------------ render cache

void UIWidget::DropCacheImage() {
  if (cacheImage_) ReleaseImageCache(cacheImage_);
  cacheImage_ = nullptr;
  // The pool may hand the same image back holding another widget's picture.
  cachedPictureImage_ = nullptr;
}

// With free set, the image goes back to the pool; otherwise the widget keeps it and gives up only
// its GPU side. Either way the call goes down through all descendants.
void UIWidget::ReleaseCache(bool free) {
  if (cacheImage_) {
    if (free) {
      DropCacheImage();
    } else {
      cacheImage_->ReleaseGpu();
    }
  }
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->ReleaseCache(free);
}

// The corners are fractions of the widget's size. The maximum is clamped to no less than the
// minimum, so a reversed pair such as 0.6 and 0.4 becomes 0.6 and 0.6, which has no width and
// marks the rectangle invalid.
void UIWidget::SetRenderCache(const math::Vec2& minimum, const math::Vec2& maximum) {
  cacheRectValid_ = true;
  const float minX = std::clamp(minimum.x, 0.0f, 1.0f);
  const float minY = std::clamp(minimum.y, 0.0f, 1.0f);
  const float maxX = std::clamp(maximum.x, minX, 1.0f);
  const float maxY = std::clamp(maximum.y, minY, 1.0f);
  cacheRect_[0] = minX;
  cacheRect_[1] = minY;
  cacheRect_[2] = maxX;
  cacheRect_[3] = maxY;
  if (maxX - minX < 0.00001f || maxY - minY < 0.00001f) cacheRectValid_ = false;
}

bool UIWidget::HasVisibleText() const {
  if (!visible_) return false;
  if (!textBlock_.displayText.empty()) return true;
  for (int32_t i = 0; i < children_.Count(); ++i)
    if (children_.GetAt(i)->HasVisibleText()) return true;
  return false;
}

namespace {

// The smallest power of two from 2 up that holds n; 0 when none does.
uint32_t CacheSide(int64_t n) {
  // 300 gives 512, 256 stays 256, and 0 or 1 gives 2. The shift is done in 64 bits because the
  // largest side, 2 to the 31st, does not fit a signed 32-bit integer.
  for (int shift = 1; shift <= 31; ++shift)
    if ((int64_t{1} << shift) >= n) return static_cast<uint32_t>(int64_t{1} << shift);
  return 0;
}

}  // namespace

namespace {

// False for images whose pixels can change while the image stays the same
// (dynamic images, video streams): only plain loaded images are keyed.
bool AddSpriteKey(uint64_t& key, const UISprite& s) {
  const Image* shown = s.GetShownImage();
  if (shown && typeid(*shown) != typeid(Image)) return false;
  // The picture's number, not its address: a new image can take the
  // address of one just deleted.
  const uint64_t picture = shown ? shown->GetSerial() : 0;
  // The texture corners are part of the key, so an animation that moves to another part of the
  // same image changes it.
  PictureKeyAdd(key, picture, s.uv1.x, s.uv1.y, s.uv2.x, s.uv2.y, s.texelInset.x, s.texelInset.y);
  // Place, size, turn and colour come from the widget at each draw.
  PictureKeyAdd(key, s.additive, s.pointSampling, s.insetEnabled);
  PictureKeyAdd(key, s.mirrorU, s.frameFlagA, s.frameFlagB, s.orientation);
  return true;
}

}  // namespace

// False means the picture cannot be summed up in a key and has to be drawn anew; the key is then
// only partly built and must not be used.
bool UIWidget::AddPictureKey(uint64_t& key, const math::Vec2& origin) const {
  // Kinds that derive from the widget draw more than these fields say.
  if (typeid(*this) != typeid(UIWidget)) return false;
  PictureKeyAdd(key, visible_);
  if (!visible_) return true;
  // A mover or a running fade can change the picture from frame to frame.
  if (!movers_.empty() || stateFade_.remaining >= 0.0f) return false;
  // A dragged child is missing from the normal pass, so starting or ending a drag has to change
  // the key.
  const bool dragged = UIManagerAlive && manager_->dragWidget == this;
  // Places are taken relative to the cached widget, so moving the whole tree does not call for a
  // redraw. A child at (0.5, 0.35) in a widget at (0.4, 0.3) counts as (0.1, 0.05) wherever the
  // widget goes; a rounding difference costs one extra redraw at most.
  const math::Vec2 at = position_ - origin;
  PictureKeyAdd(key, dragged, at.x, at.y, size_.x, size_.y, rotation_, colour_, mirroredX_, mirroredY_, tiled_);
  // A skin element's images can be swapped under it.
  if (skin_) return false;
  PictureKeyAdd(key, state_);
  const int32_t slot = DrawnSlot();
  PictureKeyAdd(key, slot);
  if (slot >= 0 && !AddSpriteKey(key, sprites_[ClampSlot(slot)])) return false;
  if (!textBlock_.AddPictureKey(key, origin)) return false;
  PictureKeyAdd(key, children_.Count());
  for (int32_t i = 0; i < children_.Count(); ++i) {
    const UIWidget* c = children_.GetAt(i);
    PictureKeyAdd(key, c);
    // A child with a cache of its own shows that cache's picture.
    if (c && (c->cacheEnabled_ || !c->AddPictureKey(key, origin))) return false;
  }
  return true;
}

bool UIWidget::CachePictureKey(uint64_t& key) const {
  // Text on a parent's background brings the parent's picture in too.
  if (HasVisibleText() && !HasVisual()) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const Graphics* g = Graphics::Instance();
  // These change the pixels without any widget field changing.
  PictureKeyAdd(key, m.width, m.height, g ? g->pixelScale : 1.0f, FontManager::Instance().GetGeneration());
  return AddPictureKey(key, position_);
}

void UIWidget::RefreshCache() {
  uint64_t key = 0;
  const bool keyed = CachePictureKey(key);
  // The stored key counts only for the very image it was recorded with, and only while that image
  // still has content.
  if (keyed && cacheImage_ && cacheImage_ == cachedPictureImage_ && key == cachedPictureKey_ &&
      cacheImage_->hasContent)
    return;
  // Forgotten before drawing, so a failed or unkeyed draw leaves no old key to match; an unkeyed
  // widget is therefore redrawn on every visible tick.
  cachedPictureImage_ = nullptr;
  if (!RenderToCache() || !keyed) return;
  cachedPictureKey_ = key;
  cachedPictureImage_ = cacheImage_;
}

bool UIWidget::RenderToCache() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (!cacheImage_) {
    // Sizes are fractions of the screen: 0.25 of a width of 1920 is 480 pixels, which gets a 512
    // wide image.
    const auto pw = static_cast<int64_t>(size_.x * static_cast<float>(m.width));
    const auto ph = static_cast<int64_t>(size_.y * static_cast<float>(m.height));
    const uint32_t cw = CacheSide(pw), ch = CacheSide(ph);
    if (cw == 0 || ch == 0) return false;
    cacheImage_ = AllocateImageCache(cw, ch, 32, "ui_widget", "ui::UIWidget::RenderToCache", __LINE__);
    // A larger cache from the pool is set to the size wanted.
    if (cacheImage_ && (cacheImage_->width != cw || cacheImage_->height != ch) && !cacheImage_->Create(cw, ch, 32))
      DropCacheImage();
  }
  if (!cacheImage_ || !cacheImage_->BeginRender()) return false;
  // The cache holds the widget unshifted and at scale 1; DrawCached applies the parent's offset
  // and scale when it is shown.
  const math::Vec2 savedOffset = renderOffset_;
  const float savedScale = renderScale_;
  renderOffset_ = {0.0f, 0.0f};
  renderScale_ = 1.0f;
  cacheImage_->Clear(0x00FFFFFFu);
  if (HasVisibleText() && !HasVisual()) {
    // Text drawn into the cache lies on the background it has on screen.
    for (UIWidget* a = parent_; a; a = a->parent_)
      if (a->HasVisual()) {
        // The ancestor is shifted so that this widget's corner falls on the cache's corner: an
        // ancestor at (0.2, 0.2) behind a widget at (0.3, 0.25) is drawn at (-0.1, -0.05). Only
        // the nearest one with a visual is used.
        a->DrawStateImage(a->position_ - position_, {0.0f, 0.0f}, {1.0f, 1.0f});
        break;
      }
  }
  const math::Vec2 saved = position_;
  // Set before the move: the children follow (floating ones too) and no
  // hover state changes.
  drawingIntoCache_ = true;
  SetAbsPos({0.0f, 0.0f});
  Render(false);
  // Moved back while the flag is still set, so the return move is treated like the first.
  SetAbsPos(saved);
  drawingIntoCache_ = false;
  cacheImage_->EndRender();
  renderOffset_ = savedOffset;
  renderScale_ = savedScale;
  ++cacheRenders_;
  return true;
}

void UIWidget::DrawCached() {
  if (!cacheEnabled_ || !cacheImage_) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The widget fills only part of the power-of-two image: 480 of 512 pixels gives 0.9375.
  const float fu = size_.x * static_cast<float>(m.width) / static_cast<float>(cacheImage_->width);
  const float fv = size_.y * static_cast<float>(m.height) / static_cast<float>(cacheImage_->height);
  // The same fractions cut both the screen rectangle and the texture, so a partial cache rectangle
  // crops the picture without stretching it.
  math::Vec2 lo(position_.x + size_.x * cacheRect_[0], position_.y + size_.y * cacheRect_[1]);
  math::Vec2 hi(position_.x + size_.x * cacheRect_[2], position_.y + size_.y * cacheRect_[3]);
  ToLocal(lo, hi);
  math::Vec2 t1, t2;
  cacheImage_->MapUV(t1, {fu * cacheRect_[0], fv * cacheRect_[1]});
  cacheImage_->MapUV(t2, {fu * cacheRect_[2], fv * cacheRect_[3]});
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad(lo, hi - lo, t1, t2, 0xFFFFFFFFu, v);
  cacheImage_->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

}  // namespace ui
