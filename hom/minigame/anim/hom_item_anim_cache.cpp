/*
 * Shows a still picture in place of a piece for the length of a countdown. CreateCache takes the
 * picture and adds an entry, Tick runs the countdowns and drops entries that have run out, and
 * Render draws those that remain. Subclasses steer this through hooks: the fade sets the alpha in
 * UpdateEntry and brings the real piece back in OnEntryDone. Entries hold their pictures by raw
 * pointer from a pool, so whatever removes an entry must release its picture first.
 */
#include "hom/minigame/anim/hom_item_anim_cache.h"

#include <cmath>

#include "base/log.h"
#include "core/math_util.h"
#include "core/param_set.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/play/item/hom_item.h"

namespace hom {

// Shared by every instance: while one of them renders a piece into a picture, CreateCache does
// nothing in all of them, so a capture cannot start inside another.
bool HOMMinigameImageCacheAnim::capturing_ = false;

HOMMinigameImageCacheAnim::~HOMMinigameImageCacheAnim() {
  // OnEntryDone is not called here, since a subclass's override is already gone during base
  // destruction; only Stop and Tick run it.
  for (auto& entry : entries)
    if (entry->image) ReleaseImageCache(entry->image);
}

void HOMMinigameImageCacheAnim::Init() {
  const num::ParamSet set(params);
  time = set.GetFloat("time", 1.0f);
}

ImageCache* HOMMinigameImageCacheAnim::Allocate(uint32_t width, uint32_t height) {
  ImageCache* image = AllocateImageCache(width, height, 32, "hom_minigame_imagecacheanim",
                                         "hom::HOMMinigameImageCacheAnim::CreateCache", __LINE__);
  // A larger cache from the pool is made the size wanted.
  if (image && (image->width != width || image->height != height) && !image->Create(width, height, 32)) {
    // textureWindow is worked out from the size asked for, so a picture of another size is given
    // back rather than used.
    ReleaseImageCache(image);
    image = nullptr;
  }
  return image;
}

void HOMMinigameImageCacheAnim::Release(ImageCache* image) {
  if (image) ReleaseImageCache(image);
}

bool HOMMinigameImageCacheAnim::CanCapture() {
  Graphics* graphics = Graphics::Instance();
  return graphics && graphics->CanRender();
}

bool HOMMinigameImageCacheAnim::Capture(Entry& entry, bool withChildren) {
  if (!entry.image || !CanCapture() || !entry.image->BeginRender()) return false;
  entry.image->Clear(0);
  capturing_ = true;
  // A piece already hidden behind an earlier picture of it is still what
  // this picture shows.
  const bool hidden = entry.item->TempInvisible;
  entry.item->TempInvisible = false;
  // The piece's world position serves as the render offset, which puts the piece at the picture's
  // origin, where the texture window starts.
  entry.item->Render(entry.startPos, 1.0f);
  entry.item->TempInvisible = hidden;
  if (withChildren)
    for (HOMItem* child : entry.item->Children)
      if (child && child->IsVisible()) child->Render(entry.startPos, 1.0f);
  entry.image->EndRender();
  capturing_ = false;
  return true;
}

void HOMMinigameImageCacheAnim::CreateCache(HOMItem* item, int32_t direction, bool withChildren) {
  if (!item || !item->Room || capturing_) return;
  auto entry = std::make_unique<Entry>();
  entry->item = item;
  // Start and end are equal, so the picture stays in place at its size unless a hook changes one
  // of them.
  entry->startPos = entry->endPos = item->GetWorldPosition(true);
  entry->startSize = entry->endSize = item->Size;
  entry->countdown.Start(time);
  entry->direction = direction;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float sw = static_cast<float>(m.width), sh = static_cast<float>(m.height);
  // A piece under a pixel on an axis has nothing to picture (the power of
  // two above one pixel would still be two).
  const auto pixelsX = static_cast<int64_t>(std::ceil(item->Size.x * sw));
  const auto pixelsY = static_cast<int64_t>(std::ceil(item->Size.y * sh));
  if (pixelsX <= 1 || pixelsY <= 1) return;
  // The picture has power-of-two sides and the piece fills only part of it. A width of 0.25 on a
  // 1200 pixel screen is 300 pixels, the picture is 512 wide, and textureWindow.x becomes 300 /
  // 512, about 0.586.
  const uint32_t w = math::NextPowerOfTwo(pixelsX);
  const uint32_t h = math::NextPowerOfTwo(pixelsY);
  entry->image = Allocate(w, h);
  if (!entry->image) {
    LOG(MSG_FATAL) << "Error creating ImageCache!!!";
    return;
  }
  entry->textureWindow = {item->Size.x * sw / static_cast<float>(w), item->Size.y * sh / static_cast<float>(h)};
  // The reference stays valid through the move and later growth of the vector, because the entry
  // itself stays on the heap.
  Entry& made = *entry;
  entries.push_back(std::move(entry));
  OnEntryCreated(made);
  made.captured = Capture(made, withChildren);
  OnEntryCaptured(made);
}

bool HOMMinigameImageCacheAnim::IsItemBusy(HOMItem* item, int32_t) {
  for (const auto& entry : entries)
    if (entry->item == item) return true;
  return false;
}

void HOMMinigameImageCacheAnim::Tick(float dt) {
  // Backwards, so that erasing an entry does not shift one still to be visited.
  for (size_t i = entries.size(); i-- > 0;) {
    Entry& entry = *entries[i];
    entry.countdown.Tick(dt);
    if (entry.countdown.remaining < 0.0f) {
      OnEntryDone(entry);
      Release(entry.image);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      UpdateEntry(entry, dt);
    }
  }
}

void HOMMinigameImageCacheAnim::Render(const math::Vec2& offset, float scale) {
  for (auto& entry : entries) RenderEntry(*entry, offset, scale);
}

void HOMMinigameImageCacheAnim::RenderEntry(Entry& entry, const math::Vec2& offset, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!entry.captured || !entry.image || !graphics) return;
  const float p = entry.countdown.GetProgress();
  const math::Vec2 size = (entry.startSize + (entry.endSize - entry.startSize) * p) * scale;
  const math::Vec2 pos = (entry.startPos + (entry.endPos - entry.startPos) * p - offset) * scale;
  const float angle = std::fmod(entry.rotation, 360.0f);
  math::Vec2 uv0, uv1;
  entry.image->MapUV(uv0, {0.0f, 0.0f});
  entry.image->MapUV(uv1, entry.textureWindow);
  const float a = entry.alpha < 0.0f ? 0.0f : (entry.alpha > 1.0f ? 1.0f : entry.alpha);
  // White with the alpha in the top byte: 0.5 gives 127.5 + 0.5 = 128, so the colour is
  // 0x80FFFFFF.
  const uint32_t colour = (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
  entry.image->Bind(0);
  ScreenVertex* v = GetScratchVertices();
  const int count = std::fabs(angle) <= 0.00001f
                        ? BuildScreenQuad(pos, size, uv0, uv1, colour, v)
                        : BuildRotatedScreenQuad(pos + size * 0.5f, size, angle, uv0, uv1, colour, v);
  graphics->DrawArray(v, count, Graphics::kTriangleList);
}

void HOMMinigameImageCacheAnim::Stop() {
  for (auto& entry : entries) {
    entry->countdown.remaining = -1.0f;
    OnEntryDone(*entry);
    Release(entry->image);
  }
  entries.clear();
}

void HOMMinigameImageCacheAnim::ForgetItem(HOMItem* item, int32_t) {
  // The item is only compared, not touched, and OnEntryDone is left out, so its TempInvisible
  // stays as it is.
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i]->item == item) {
      Release(entries[i]->image);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---------------------------------------------------------------- cache_fade

bool HOMMinigameFadeCacheAnim::ShowItem(HOMItem* item, int32_t) {
  if (!item) return true;
  if (!item->Visible) {
    item->SetVisible(true);
    item->UpdateVisibility(true);
  }
  const size_t before = entries.size();
  CreateCache(item, 1, true);
  // Hidden only while a picture stands in for it: an item whose picture
  // could not be made is shown at once rather than lost.
  if (entries.size() > before) {
    item->TempInvisible = true;
    item->UpdateVisibility(true);
  }
  return true;
}

bool HOMMinigameFadeCacheAnim::HideItem(HOMItem* item, int32_t) {
  if (!item) return true;
  // The picture is taken first, while the piece can still be drawn; the piece itself then
  // disappears at once.
  CreateCache(item, -1, true);
  if (item->Visible) {
    item->SetVisible(false);
    item->UpdateVisibility(true);
  }
  return true;
}

void HOMMinigameFadeCacheAnim::UpdateEntry(Entry& entry, float) {
  const float p = entry.countdown.GetProgress();
  // At a progress of 0.25 an appearing piece has alpha 0.25 and a disappearing one 0.75.
  entry.alpha = entry.direction > 0 ? p : 1.0f - p;
}

void HOMMinigameFadeCacheAnim::OnEntryDone(Entry& entry) {
  // Only ShowItem hides the piece through TempInvisible, so an entry for a hide has nothing to
  // undo.
  if (entry.direction > 0 && entry.item) {
    entry.item->TempInvisible = false;
    entry.item->UpdateVisibility(true);
  }
}

namespace item_anim_cache {
HOMMinigameItemAnim* CreateFade(HOMMinigameBase* m) { return new HOMMinigameFadeCacheAnim(m); }
}  // namespace item_anim_cache

}  // namespace hom
