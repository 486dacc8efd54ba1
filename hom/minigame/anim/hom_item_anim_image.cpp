/*
 * Draws short transitions between a piece's old picture and its new one. ChangeImage gives the
 * item the new image, hides it through TempInvisible and adds a record with both sprites, the
 * place and a timer. Render hands the records to DrawChange, where the kinds differ, and Tick
 * advances the timers, shows the item again at the end and erases the record. The list of records
 * is the shared state and also answers whether the animation or an item is busy. PrepareChange
 * runs once a record has joined the list, ReleaseChange before it is erased.
 */
#include "hom/minigame/anim/hom_item_anim_image.h"

#include <cmath>

#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_fades.h"

namespace hom {

namespace {

// Multiplied by a progress of 0 to 1, this takes the sine from 0 up to 1 at the middle and back to
// 0.
constexpr float kHalfTurnRadians = 3.14159f;

void Place(ui::UISprite& sprite, const math::Vec2& pos, const math::Vec2& size, uint32_t colour) {
  sprite.pos = pos;
  sprite.size = size;
  sprite.colour = colour;
}

// The clamped alpha is rounded into the top byte over white: 0.5 gives 127.5 + 0.5 = 128, so
// 0x80FFFFFF. Without the clamp a progress slightly outside 0 to 1 would spoil the byte.
uint32_t White(float alpha) {
  const float a = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
  return (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

// The sprite's image size, or the item's for a picture that did not load
// (the sprite's own size is rewritten by every drawing).
math::Vec2 SizeOf(const ui::UISprite& sprite, const HOMItem* item, float scale) {
  // This size stands when the sprite has no image, so a missing picture still takes up the piece's
  // rectangle.
  math::Vec2 size = item ? item->Size * scale : math::Vec2();
  if (sprite.HasImage()) sprite.GetImageSize(size, scale);
  return size;
}

}  // namespace

HOMMinigameItemAnimChangeImage::ImageChangeRecord::ImageChangeRecord() = default;
// Defined here and not in the header, because destroying the unique_ptr needs the full Fade type,
// which the header only declares.
HOMMinigameItemAnimChangeImage::ImageChangeRecord::~ImageChangeRecord() = default;

HOMMinigameItemAnimChangeImage::HOMMinigameItemAnimChangeImage(HOMMinigameBase* owner) : HOMMinigameItemAnim(owner) {}

HOMMinigameItemAnimChangeImage::~HOMMinigameItemAnimChangeImage() {
  for (auto& record : records) ReleaseChange(*record);
}

void HOMMinigameItemAnimChangeImage::LoadItemSprite(ui::UISprite& sprite, HOMItem* item, const std::string& name) {
  // A name without a dot is loaded as it stands and keeps the full texture range.
  if (name.find('.') == std::string::npos) {
    sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  } else {
    // Only a bare file name goes through the item's folder lookup; one that already has a slash,
    // or comes without an item, is used unchanged.
    const std::string path = name.find('/') == std::string::npos && item ? item->ResolveImagePath(name) : name;
    sprite.Load(path, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    math::Vec2 size;
    sprite.GetImageSize(size, 1.0f);
    // The texture range is cut to the item's share of the image: an item 100 wide with an image
    // 128 wide gets uv2.x = 0.78. The size checks keep the division away from zero.
    if (item && sprite.HasImage() && size.x > 0.0f && size.y > 0.0f)
      sprite.uv2 = {item->Size.x / size.x, item->Size.y / size.y};
  }
  sprite.Tick(0.0f);
}

void HOMMinigameItemAnimChangeImage::PlaceSprite(ui::UISprite& sprite, const ImageChangeRecord& record,
                                                 const math::Vec2& offset, float scale) {
  // The offset is taken off before scaling: a piece at 120 with offset 20 and scale 2 is drawn at
  // 200. The colour is passed through, so callers set it themselves.
  Place(sprite, (record.itemPos - offset) * scale, SizeOf(sprite, record.item, scale), sprite.colour);
}

void HOMMinigameItemAnimChangeImage::DrawSprite(ui::UISprite& sprite) { sprite.Draw(); }
void HOMMinigameItemAnimChangeImage::DrawSpriteClipped(ui::UISprite& sprite, const math::Vec2& clipMin,
                                                       const math::Vec2& clipMax) {
  sprite.DrawClipped(clipMin, clipMax);
}

// Returns false only for a null item. A change that needs no transition still counts as taken.
bool HOMMinigameItemAnimChangeImage::ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void*) {
  if (!item) return false;
  // The old name has to be read before SetImage below replaces it, or both sprites would show the
  // new picture.
  std::string oldName = item->GetDisplayImage(false);
  if (oldName.empty()) oldName = item->Image;
  // The shown path carries the room's folder; the item's own name is the
  // same picture too.
  if (util::EqualsNoCase(oldName, image) || util::EqualsNoCase(item->Image, image)) return true;
  item->SetImage(image);
  // Before the start the new image simply appears, with no record and no hiding.
  if (!started) return true;
  // The running transition keeps the two pictures it was loaded with; the latest image shows when
  // the item becomes visible again.
  if (IsItemBusy(item, 0)) return true;
  auto record = std::make_unique<ImageChangeRecord>();
  record->item = item;
  // The place is taken once, so the transition stays there even if the item moves meanwhile.
  record->itemPos = item->GetWorldPosition(true);
  record->playEffect = flag ? 1 : 0;
  record->grow = 0;
  record->timer.Start(GetDuration());
  LoadItemSprite(record->oldSprite, item, oldName);
  LoadItemSprite(record->newSprite, item, image);
  // The record lives on the heap, so this reference stays good after its pointer has moved into
  // the list.
  ImageChangeRecord& made = *record;
  records.push_back(std::move(record));
  item->TempInvisible = true;
  item->UpdateVisibility(true);
  // Called last so that an override finds the record complete; the scaling kind replaces the grow
  // value of 0 here and the fade kind creates its fade.
  PrepareChange(made);
  return true;
}

bool HOMMinigameItemAnimChangeImage::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& record : records)
    if (record->item == item) return true;
  return false;
}

void HOMMinigameItemAnimChangeImage::Tick(float dt) {
  // Walking from the back lets a finished record be erased without shifting those still to be
  // visited.
  for (size_t i = records.size(); i-- > 0;) {
    ImageChangeRecord& record = *records[i];
    record.timer.Tick(dt);
    TickChange(record, dt);
    if (!record.timer.IsExpired()) continue;
    if (HOMItem* item = record.item) {
      // The item is shown before the end effect is created on it and before its record goes.
      item->TempInvisible = false;
      item->UpdateVisibility(true);
      if (record.playEffect && !params.empty() && item->Room) item->Room->CreateItemEffect(params, item, item, 0);
    }
    ReleaseChange(record);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameItemAnimChangeImage::Flush() {
  // The timers are set to run out, and the zero-length tick then ends each change in the normal
  // way, end effects included.
  for (auto& record : records) record->timer.remaining = -1.0f;
  Tick(0.0f);
}

void HOMMinigameItemAnimChangeImage::Stop() {
  // Only the pieces are shown again; the records stay in the list and no end effect is played.
  for (auto& record : records)
    if (record->item) {
      record->item->TempInvisible = false;
      record->item->UpdateVisibility(true);
    }
}

void HOMMinigameItemAnimChangeImage::Render(const math::Vec2& offset, float scale) {
  for (auto& record : records) DrawChange(*record, offset, scale);
}

void HOMMinigameItemAnimChangeImage::ForgetItem(HOMItem* item, int32_t) {
  // The item itself is not touched here: it is neither shown again nor given an end effect, only
  // its record is dropped.
  for (size_t i = records.size(); i-- > 0;)
    if (records[i]->item == item) {
      ReleaseChange(*records[i]);
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---------------------------------------------------------------- the kinds

void HOMMinigameItemAnimSwapImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  const float p = record.timer.GetProgress();
  const float c = std::sin(p * kHalfTurnRadians);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The shadow's distance follows the same sine as the parting, up to eight times the inverse
  // screen size at scale 1, so it vanishes at both ends.
  const math::Vec2 shadow{8.0f * c * scale * m.inverseWidth, 8.0f * c * scale * m.inverseHeight};
  auto drawOne = [&](ui::UISprite& sprite, float sign) {
    const math::Vec2 size = SizeOf(sprite, record.item, scale);
    // Divided by the scale because the sum below is multiplied by it again. At the middle each
    // picture is a quarter of its width and a tenth of its height from its place, in opposite
    // directions.
    const math::Vec2 part{0.25f * c * size.x / scale, 0.1f * c * size.y / scale};
    const math::Vec2 at = (record.itemPos + part * sign - offset) * scale;
    // The same sprite is drawn twice, first in half-transparent black as its own shadow, then in
    // full colour.
    Place(sprite, at + shadow, size, 0x80000000u);
    DrawSprite(sprite);
    Place(sprite, at, size, 0xFFFFFFFFu);
    DrawSprite(sprite);
  };
  // The picture drawn last lies on top. The order changes at the middle, when the two are furthest
  // apart, so the new one comes forward where the overlap is smallest.
  if (p < 0.5f) {
    drawOne(record.newSprite, 1.0f);
    drawOne(record.oldSprite, -1.0f);
  } else {
    drawOne(record.oldSprite, -1.0f);
    drawOne(record.newSprite, 1.0f);
  }
}

void HOMMinigameItemAnimFadeImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  const float p = record.timer.GetProgress();
  PlaceSprite(record.oldSprite, record, offset, scale);
  // The two alphas add up to one: at p = 0.25 the old picture has 191 of 255 and the new one 64.
  record.oldSprite.colour = White(1.0f - p);
  DrawSprite(record.oldSprite);
  PlaceSprite(record.newSprite, record, offset, scale);
  record.newSprite.colour = White(p);
  DrawSprite(record.newSprite);
}

void HOMMinigameItemAnimFlipImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  const float p = record.timer.GetProgress();
  ui::UISprite& sprite = p < 0.5f ? record.oldSprite : record.newSprite;
  // The factor falls from 1 to 0 on the old picture, then rises from 0 to 1 on the new one, so the
  // pictures change over when nothing is left to see. Both p = 0.25 and p = 0.75 give 0.5.
  const float f = p < 0.5f ? 1.0f - 2.0f * p : 2.0f * (p - 0.5f);
  const math::Vec2 full = SizeOf(sprite, record.item, 1.0f);
  math::Vec2 size = full * scale;
  math::Vec2 at = (record.itemPos - offset) * scale;
  if (vertical) {
    size.y *= f;
    at.y += (1.0f - f) * scale * 0.5f * full.y;
  } else {
    size.x *= f;
    // Half of the lost width is added to the position to keep the centre still: a picture 100 wide
    // at f = 0.5 and scale 1 is 50 wide and starts 25 further on.
    at.x += (1.0f - f) * scale * 0.5f * full.x;
  }
  Place(sprite, at, size, 0xFFFFFFFFu);
  DrawSprite(sprite);
}

void HOMMinigameItemAnimScaleImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  const float p = record.timer.GetProgress();
  // The lower picture stays at full size and only the upper one is resized: the new one over the
  // old normally, the old one over the new when grow is set.
  ui::UISprite& under = record.grow ? record.newSprite : record.oldSprite;
  ui::UISprite& over = record.grow ? record.oldSprite : record.newSprite;
  float b;
  if (!record.grow) b = p <= 0.75f ? p / 0.75f : 1.0f + 0.4f * (1.0f - p);
  else b = p < 0.25f ? 1.1f - 4.0f * p : 1.0f - (p - 0.25f) / 0.75f;
  // Growing back past its size before settling: b rises to 1.1 as p leaves
  // 0.75 (1 + 0.4 x 0.25).
  PlaceSprite(under, record, offset, scale);
  under.colour = 0xFFFFFFFFu;
  DrawSprite(under);
  const math::Vec2 full = SizeOf(over, record.item, 1.0f);
  // The shift keeps the centre in place and turns negative above full size: 100 wide at b = 1.1
  // and scale 1 is drawn 110 wide, starting 5 earlier.
  Place(over, (record.itemPos - offset) * scale + full * ((1.0f - b) * scale * 0.5f), full * (scale * b),
        0xFFFFFFFFu);
  DrawSprite(over);
}

bool HOMMinigameItemAnimScaleImage::ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag,
                                               void* extra) {
  const uint8_t saved = grow;
  // ChangeImage calls PrepareChange before it returns, and that copies this member into the new
  // record. The member can therefore be put back at once without affecting the running change.
  grow = on ? 1 : 0;
  const bool taken = ChangeImage(item, image, flag, extra);
  grow = saved;
  return taken;
}

void HOMMinigameItemAnimRollImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  const float p = record.timer.GetProgress();
  const math::Vec2 at = (record.itemPos - offset) * scale;
  const float sign = negative ? -1.0f : 1.0f;
  auto drawOne = [&](ui::UISprite& sprite, float shift) {
    const math::Vec2 size = SizeOf(sprite, record.item, scale);
    math::Vec2 pos = at;
    if (vertical) pos.y += shift * size.y * sign;
    else pos.x += shift * size.x * sign;
    Place(sprite, pos, size, 0xFFFFFFFFu);
    // Both pictures are cut to the resting rectangle, so the piece seems to roll inside a window.
    DrawSpriteClipped(sprite, at, at + size);
  };
  // The new picture follows one full size behind the old: at p = 0.25 and 100 wide they stand at
  // 25 and -75, or at -25 and 75 when negative is set.
  drawOne(record.oldSprite, p);
  drawOne(record.newSprite, p - 1.0f);
}

void HOMMinigameItemAnimSweepImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  const float p = record.timer.GetProgress();
  const math::Vec2 at = (record.itemPos - offset) * scale;
  const math::Vec2 size = SizeOf(record.oldSprite, record.item, scale);
  Place(record.newSprite, at, size, 0xFFFFFFFFu);
  DrawSprite(record.newSprite);
  // With no old picture there is nothing to wipe away, and the new one already drawn stands alone.
  if (!record.oldSprite.HasImage()) return;
  // DrawWipe receives only coordinates, so the texture has to be bound before it.
  record.oldSprite.BindTexture();
  DrawWipe(sweep ? 0 : 1, p, at, at + size, record.oldSprite.uv1, record.newSprite.uv2);
}

void HOMMinigameItemAnimSweepImage::DrawWipe(int32_t direction, float progress, const math::Vec2& topLeft,
                                             const math::Vec2& bottomRight, const math::Vec2& uv0,
                                             const math::Vec2& uv1) {
  vfx::DrawWipeQuads(direction, progress, topLeft, bottomRight, uv0, uv1);
}

void HOMMinigameItemAnimFadeFXImage::Init() {
  // Empty parameters leave fadeName empty, which PrepareChange takes as a random fade.
  if (params.empty()) return;
  std::string name;
  std::string inner;
  util::SplitBracket(params, name, inner, '[', ']');
  fadeName = name;
  // From here on params holds only the end effect, which is what Tick passes to CreateItemEffect.
  params = inner;
}

void HOMMinigameItemAnimFadeFXImage::PrepareChange(ImageChangeRecord& record) {
  vfx::FadeFactory& fades = vfx::FadeFactory::Instance();
  if (fadeName.empty() || util::EqualsNoCase(fadeName, "random")) record.fade.reset(fades.CreateRandom(8, 6));
  else record.fade.reset(fades.Create(fadeName, 8, 6));
}

void HOMMinigameItemAnimFadeFXImage::ReleaseChange(ImageChangeRecord& record) { record.fade.reset(); }

void HOMMinigameItemAnimFadeFXImage::DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) {
  // Without a fade neither picture is drawn, and the piece is seen again when the timer runs out.
  if (!record.fade) return;
  const float p = record.timer.GetProgress();
  PlaceSprite(record.oldSprite, record, offset, scale);
  record.oldSprite.colour = 0xFFFFFFFFu;
  DrawSprite(record.oldSprite);
  if (!record.newSprite.HasImage()) return;
  record.newSprite.BindTexture();
  // The new picture is drawn into the old sprite's rectangle, so PlaceSprite must have run on the
  // old one first.
  record.fade->Draw(p, record.oldSprite.pos, record.oldSprite.size, record.newSprite.uv1, record.newSprite.uv2);
}

// -------------------------------------------------------------- the creators

namespace item_anim_image {
HOMMinigameItemAnim* CreateSwap(HOMMinigameBase* m) { return new HOMMinigameItemAnimSwapImage(m); }
HOMMinigameItemAnim* CreateFade(HOMMinigameBase* m) { return new HOMMinigameItemAnimFadeImage(m); }
HOMMinigameItemAnim* CreateFlipV(HOMMinigameBase* m) { return new HOMMinigameItemAnimFlipImage(m, true); }
HOMMinigameItemAnim* CreateFlipH(HOMMinigameBase* m) { return new HOMMinigameItemAnimFlipImage(m, false); }
HOMMinigameItemAnim* CreateScale(HOMMinigameBase* m) { return new HOMMinigameItemAnimScaleImage(m); }
// The first flag picks the vertical axis, the second turns the movement towards smaller
// coordinates.
HOMMinigameItemAnim* CreateRollVU(HOMMinigameBase* m) { return new HOMMinigameItemAnimRollImage(m, true, true); }
HOMMinigameItemAnim* CreateRollVD(HOMMinigameBase* m) { return new HOMMinigameItemAnimRollImage(m, true, false); }
HOMMinigameItemAnim* CreateRollHL(HOMMinigameBase* m) { return new HOMMinigameItemAnimRollImage(m, false, true); }
HOMMinigameItemAnim* CreateRollHR(HOMMinigameBase* m) { return new HOMMinigameItemAnimRollImage(m, false, false); }
HOMMinigameItemAnim* CreateSweepL(HOMMinigameBase* m) { return new HOMMinigameItemAnimSweepImage(m, true); }
HOMMinigameItemAnim* CreateSweepR(HOMMinigameBase* m) { return new HOMMinigameItemAnimSweepImage(m, false); }
HOMMinigameItemAnim* CreateFadeFX(HOMMinigameBase* m) { return new HOMMinigameItemAnimFadeFXImage(m); }
}  // namespace item_anim_image

}  // namespace hom
