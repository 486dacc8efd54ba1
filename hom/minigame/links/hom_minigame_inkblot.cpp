/*
 * Joins a FROM and a TO sprite in one picture item, opens it with blobs where the player draws,
 * and decides when enough of it is open. BuildItems makes blotItem, and LoadLineTexture lays a
 * grid of samples over the room. From then on OnPointAdded turns a drawn point into a blob of the
 * item's splash, and IsComplete removes the samples under the blobs and weighs the rest against
 * sampleTotal. Points and samples are in room space but blobs are relative to the item, so
 * Position is subtracted between the two. StartReveal then lets Tick fade the FROM picture.
 */
#include "hom/minigame/links/hom_minigame_inkblot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/window_handler.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_splash_fx.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"

namespace hom {

// ============================================================ picture item

HOMMinigameInkBlotItem::~HOMMinigameInkBlotItem() {
  delete splash;
  splash = nullptr;
}

// Makes this item stand in for both pictures. Name and layer are taken from FROM before it is
// marked deleted at the end. If either picture is null, nothing changes.
void HOMMinigameInkBlotItem::Setup(HOMItem* from, HOMItem* to) {
  if (!from || !to) return;
  const math::Vec2 position(std::min(from->Position.x, to->Position.x), std::min(from->Position.y, to->Position.y));
  const math::Vec2 size(std::max(from->Size.x, to->Size.x), std::max(from->Size.y, to->Size.y));
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Rounded up so that part of a pixel still gets a whole one: a width of 0.3 on a screen 1024
  // wide is 307.2 and gives 308.
  const auto w = static_cast<int32_t>(std::ceil(size.x * static_cast<float>(screen.width)));
  const auto h = static_cast<int32_t>(std::ceil(size.y * static_cast<float>(screen.height)));
  // A second Setup replaces the transition, so the earlier one is released first.
  delete splash;
  if (SplashSupportsTargets()) {
    auto* made = new HOMSplashFX(static_cast<int32_t>(screen.width), static_cast<int32_t>(screen.height));
    made->sound = splashSound;
    splash = made;
  } else {
    auto* made = new HOMAltSplashFX(static_cast<int32_t>(screen.width), static_cast<int32_t>(screen.height));
    made->sound = splashSound;
    splash = made;
  }
  if (auto* s = dynamic_cast<HOMItemSprite*>(from)) fromSprite.CopyFrom(s->sprite);
  if (auto* s = dynamic_cast<HOMItemSprite*>(to)) toSprite.CopyFrom(s->sprite);
  splash->SetImages(&fromSprite, &toSprite);
  Init(from->Name + "_splashfx", std::string(), static_cast<int32_t>(position.x * static_cast<float>(screen.width)),
       static_cast<int32_t>(position.y * static_cast<float>(screen.height)), w, h, from->Layer, std::string());
  Position = position;
  Size = size;
  // With FROM at x 0.2 and TO at x 0.3 the item stands at 0.2 and the offsets are 0 and 0.1. Draw
  // adds them to Position again, so the pictures keep their distance from each other.
  fromOffset = from->Position - position;
  toOffset = to->Position - position;
  fromSize = from->Size;
  toSize = to->Size;
  from->SetDeleted(true);
  from->UpdateVisibility(true);
}

// May be called before or after Setup: the stored name goes into a splash made later, and a splash
// that already exists gets it here. With a null splash both casts give null.
void HOMMinigameInkBlotItem::SetSplashSound(const std::string& name) {
  splashSound = name;
  if (auto* s = dynamic_cast<HOMSplashFX*>(splash)) s->sound = name;
  if (auto* s = dynamic_cast<HOMAltSplashFX*>(splash)) s->sound = name;
}

// IsComplete calls this whenever it finds the board done. Without the early return a repeated call
// would restart the timer and hold the fade at its beginning.
void HOMMinigameInkBlotItem::StartReveal() {
  if (revealing) return;
  revealing = true;
  revealTimer.Restart();
}

void HOMMinigameInkBlotItem::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!splash) return;
  float alpha = 1.0f;
  if (revealing) {
    revealTimer.Tick(dt);
    alpha = 1.0f - revealTimer.GetProgress();
  }
  // Alpha goes into the top byte over white: an alpha of 0.5 gives 127.5, cut to 127, and so the
  // colour 0x7FFFFFFF. The clamp keeps the value within one byte.
  fromSprite.colour = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0x00FFFFFFu;
  splash->Update(dt);
}

void HOMMinigameInkBlotItem::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (!splash) return;
  // The pictures and the blobs are laid out in the item's own space.
  fromSprite.pos = (Position + fromOffset - offset) * zoom;
  fromSprite.size = fromSize * zoom;
  toSprite.pos = (Position + toOffset - offset) * zoom;
  toSprite.size = toSize * zoom;
  // Blob positions already have Position taken off, so it is taken off the offset too: local -
  // (offset - Position) equals the room position less the offset, the same sum that places the
  // pictures above.
  splash->Render(offset - Position, zoom);
}

// Tells whether ink has opened a point of the room, not whether the point lies on the picture.
// CanDrawAt and IsComplete both rest on this answer. Without a splash nothing counts as open.
bool HOMMinigameInkBlotItem::HitTest(const math::Vec2& point) {
  if (!splash) return false;
  const math::Vec2 local = point - Position;
  for (const auto& owned : splash->Primitives()) {
    vfx::VFXSplashPrimitive* p = owned.get();
    if (auto* sprite = dynamic_cast<vfx::VFXSplashSprite*>(p)) {
      // From the blob's own growth, not from its last drawing, so the
      // coverage holds before the first frame is drawn.
      math::Vec2 size;
      sprite->sprite.GetImageSize(size, p->GetScale());
      // A sprite blob covers the rectangle to the right of and below its position: at x 0.2 with a
      // width of 0.1 it spans 0.2 to 0.3, edges included.
      const math::Vec2 at = p->GetPosition();
      if (local.x >= at.x && local.y >= at.y && local.x <= at.x + size.x && local.y <= at.y + size.y) return true;
    } else if (p->HitTest(local)) {
      return true;
    }
  }
  return false;
}

// ============================================================ the ink blot

void HOMMinigameInkBlot::ReadOptions() {
  HOMMinigameDrawBase::ReadOptions();
  minTime = GetParamFloat("MinTime", 0.5f);
  maxTime = GetParamFloat("MaxTime", 1.0f);
  minScale = GetParamFloat("MinScale", 1.0f);
  maxScale = GetParamFloat("MaxScale", 2.0f);
  scaleVariance = GetParamFloat("ScaleVariance", 0.1f);
  correctRatio = GetParamFloat("CorrectRatio", 0.8f);
  proximityFactor = GetParamFloat("ProximityFactor", 1.0f);
  enableSound = GetParamFloat("EnableSound", -1.0f) > 0.0f;
  // Each minimum is settled before its maximum is raised to it, so the random ranges do not run
  // backwards: MinTime 2 with MaxTime 1 gives 2 for both.
  minTime = std::max(minTime, 0.01f);
  maxTime = std::max(maxTime, minTime);
  minScale = std::max(minScale, 0.01f);
  maxScale = std::max(maxScale, minScale);
  // With 0.9 as the upper end, 1 - scaleVariance stays near 0.1 or above, so the scales picked in
  // OnPointAdded remain greater than zero.
  scaleVariance = std::clamp(scaleVariance, 0.0f, 0.9f);
  proximityFactor = std::clamp(proximityFactor, 0.1f, 1.0f);
}

// A bad entry is logged and passed over without ending the search. If FROM or TO is still missing
// afterwards, blotItem is not made, and the methods that use it test for null.
void HOMMinigameInkBlot::BuildItems() {
  if (!itemList || itemList->entries.size() < 2) {
    LOG(MSG_BADDATA) << "Error: Inkblot minigame " << GetName()
                     << " requires valid ItemList with at least 2 items to specify sprites!!";
    return;
  }
  HOMItem* from = nullptr;
  HOMItem* to = nullptr;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (IsColorEntry(entry)) continue;
    const std::string& name = entry->item;
    if (entry->customData.empty()) {
      LOG(MSG_BADDATA) << "Item in list " << name << " does not have any CustomData for inkblot!!";
      continue;
    }
    HOMItem* item = room ? room->GetItems().FindByName(name) : nullptr;
    if (!item) {
      LOG(MSG_BADDATA) << "Could not find item " << name << " in room!!";
      continue;
    }
    auto* sprite = dynamic_cast<HOMItemSprite*>(item);
    if (!util::EqualsNoCase(item->GetTypeName(), "sprite") || !sprite) {
      LOG(MSG_BADDATA) << "Invalid item specified, expecting item " << name << " to be a sprite!!";
      continue;
    }
    // If two valid entries claim the same role, the later one in the list takes it.
    const bool isFrom = util::EqualsNoCase(entry->customData, "from");
    if (!isFrom && !util::EqualsNoCase(entry->customData, "to")) {
      LOG(MSG_BADDATA) << "Unrecognized CustomData " << entry->customData << ", expecting either 'from' or 'to' !!";
      continue;
    }
    // The data test loads rooms without their pictures' pixels: there the
    // sprite need only name its picture.
    if (RoomTestSwitches::imageData ? sprite->Image.empty() : !sprite->sprite.HasImage()) {
      LOG(MSG_BADDATA) << "Item " << name << " does not have a valid sprite loaded!!";
      continue;
    }
    (isFrom ? from : to) = item;
  }
  if (!from || !to) {
    LOG(MSG_BADDATA) << "Error: Could not find a complete FROM and/or TO image to use for inkblot game!!";
    return;
  }
  // FROM is hidden behind the picture item: saved as deleted, it would be
  // gone when the room is loaded again before the picture is uncovered.
  for (HOMItem* item : {from, to}) {
    item->SavesState = false;
    item->RestoresState = false;
  }
  // Both items can be found through room alone, so room is not null from here on.
  blotItem = new HOMMinigameInkBlotItem(room);
  blotItem->SavesState = false;
  blotItem->RestoresState = false;
  blotItem->Setup(from, to);
  if (enableSound) blotItem->SetSplashSound(GetName() + "_splash");
  room->GetItems().Add(blotItem);
  // The new item carries FROM's layer from Setup, and the sort brings it to the place that layer
  // calls for.
  room->SortItemsByLayer(false);
}

void HOMMinigameInkBlot::LoadLineTexture() {
  HOMMinigameDrawBase::LoadLineTexture();
  // Cleared before the texture is tested, so that no grid of an earlier texture remains when there
  // is no image.
  samples.clear();
  sampleTotal = 0;
  if (!lineSprite.HasImage()) return;
  math::Vec2 size;
  lineSprite.GetImageSize(size, 1.0f);
  BuildSampleGrid(size);
}

// Samples stand half a blot apart. On a screen 1024 wide, a texture of 0.125 by 0.125 gives a
// blotSize of 0.25 * 0.25 * 1024 = 64 pixels and a step of 32 pixels. That is also the smallest
// step: a smaller texture is treated as a blot of 64.
void HOMMinigameInkBlot::BuildSampleGrid(const math::Vec2& textureSize) {
  samples.clear();
  sampleTotal = 0;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  blotSize = (textureSize.x + textureSize.y) * 0.25f * static_cast<float>(screen.width);
  float step = 0.5f * blotSize * PixelX();
  if (step < 32.0f * PixelX()) {
    LOG(MSG_BADDATA) << "Warning!! Grid size too small -- please use a larger inkblot texture!!";
    step = 32.0f * PixelX();
    blotSize = 64.0f;
  }
  if (!room) return;
  math::Vec2 min, max;
  room->GetScrollBounds(min, max);
  const auto columns = static_cast<int32_t>(std::ceil((max.x - min.x) / step));
  const auto rows = static_cast<int32_t>(std::ceil((max.y - min.y) / step));
  // A room far larger than the screen is still sampled in bounded time.
  if (columns <= 0 || rows <= 0 || static_cast<int64_t>(columns) * rows > 1000000) return;
  const bool volumes = layout && !layout->GetVolumeRecords().empty();
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) {
      const math::Vec2 p = min + math::Vec2(static_cast<float>(j) * step, static_cast<float>(i) * step);
      // Where the layout has volumes, points outside them are left out, since CanDrawAt lets no
      // ink start there and they would count as ground still to cover.
      if (!volumes || layout->IsInVolume(p, -1)) samples.push_back(p);
    }
  // Stays fixed as the whole that IsComplete measures against, while samples shrinks.
  sampleTotal = static_cast<int32_t>(samples.size());
}

// Volumes decide alone where the layout has them, even over places that are already open.
// Otherwise ink is accepted just where no blob has opened the picture yet, and not at all without
// a picture item.
bool HOMMinigameInkBlot::CanDrawAt(const math::Vec2& position) {
  if (layout && !layout->GetVolumeRecords().empty()) return layout->IsInVolume(position, -1);
  return blotItem && !blotItem->HitTest(position);
}

void HOMMinigameInkBlot::OnPointAdded(DRAW_POINT& point) {
  if (!blotItem || !lineSprite.HasImage() || !blotItem->GetSplash()) return;
  vfx::VFXSplashPrimitive* primitive = blotItem->GetSplash()->AddPrimitive(GetSplashKind());
  if (!primitive) return;
  primitive->SetImage(lineSprite.GetImageName());
  // HitTest and Draw expect blobs relative to the item, so the room position is converted here.
  primitive->SetPosition(math::Vec2(point.x, point.y) - blotItem->Position);
  num::Random& random = num::Random::Global();
  const float time = random.RangeFloat(minTime, maxTime);
  // The variance spreads both scales around their options: with MaxScale 2 and a variance of 0.1
  // the end scale falls between 1.8 and 2.2, and with MinScale 1 the first one falls between 0.9
  // and 1.1.
  const float end = random.RangeFloat((1.0f - scaleVariance) * maxScale, (1.0f + scaleVariance) * maxScale);
  const float begin = random.RangeFloat((1.0f - scaleVariance) * minScale, (1.0f + scaleVariance) * minScale);
  primitive->Setup(begin, end, time);
}

float HOMMinigameInkBlot::GetCompletionFactor() {
  if (layout && !layout->GetVolumeRecords().empty()) return 1.0f;
  const WindowHandler* window = WindowHandler::Current();
  if (!window || !window->IsFullscreen()) return 1.0f;
  const int32_t w = window->GetClientWidth(), h = window->GetClientHeight();
  const bool native = w > 0 && w == window->GetDesktopWidth() && h == window->GetDesktopHeight();
  const float ratio = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
  // A window of 1280 by 1024 has a ratio of 1.25 and may be eased; 1920 by 1080 has 1.78 and is
  // not. The zero height test above prevents a division by zero.
  const bool oddShape = ratio > 1.5f || ratio < 0.7f;
  return native && !oddShape ? 0.75f : 1.0f;
}

// Changes state as well as answering: covered samples are removed for good, and the first success
// starts the fade.
bool HOMMinigameInkBlot::IsComplete() {
  const float factor = GetCompletionFactor();
  // Walked from the back, because an erase moves the later elements down and a forward walk would
  // step over one.
  if (blotItem)
    for (size_t i = samples.size(); i-- > 0;)
      if (blotItem->HitTest(samples[i])) samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(i));
  // A little slack: 1 - 0.8 in floats is just below 0.2, and 20 samples of
  // 100 left must still complete.
  const double limit = (1.0 - static_cast<double>(correctRatio)) * sampleTotal / factor + 1e-4;
  const bool done = static_cast<double>(samples.size()) <= limit;
  if (done && blotItem) blotItem->StartReveal();
  return done;
}

void HOMMinigameInkBlot::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameDrawBase::RenderAnimOverlay(origin, value);
  // A developer's aid: only with the item debug view.
  HOMStateServices& state = HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  const float px = PixelX();
  // One pixel wide marks for the samples still covered; they vanish as IsComplete removes them.
  for (const math::Vec2& s : samples)
    dd::DdMan::Instance().AddLine2D((s - origin) * value, (s + math::Vec2(px, 0.0f) - origin) * value, 0x7FFF0000u);
}

// ============================================================ straight strokes

void HOMMinigameInkBlotDir::BeginStroke(const math::Vec2& position) {
  HOMMinigameInkBlot::BeginStroke(position);
  // ClampPoint holds the whole stroke to this point's row or column.
  start = position;
}

// A stroke begun at (0.3, 0.4) with the pointer at (0.5, 0.45) gives (0.5, 0.4) when level and
// (0.3, 0.45) when vertical. The straightened point then passes through the base clamp.
math::Vec2 HOMMinigameInkBlotDir::ClampPoint(const math::Vec2& position) {
  math::Vec2 p = position;
  if (vertical) p.x = start.x;
  else p.y = start.y;
  return HOMMinigameInkBlot::ClampPoint(p);
}

}  // namespace hom
