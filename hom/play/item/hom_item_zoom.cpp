/*
 * Runs a lens that draws its room a second time, enlarged, and shows that picture inside the
 * item's rectangle. Init finds the design record and builds the effect; activation of the room
 * then fills the item lists by name, and registry events keep them in step with items that come
 * and go. A Tick with a capture puts the listed items in their lens state, renders the room and
 * puts them back, while Draw only shows the finished picture and its frame. The rendering flag
 * links the two: it keeps the lens out of its own picture and tells ShowLensView to hide the other
 * lenses.
 */
#include "hom/play/item/hom_item_zoom.h"

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "vfx/vfx_vert_grid.h"

namespace hom {

namespace {

// The lens's wobble: the grid's texture coordinates bent by the record's
// distortion.
class LensGrid : public vfx::VFXVertGrid {
 public:
  explicit LensGrid(float distortion) {
    // The hook keeps using the parameters after this constructor returns, so they live on the heap
    // and travel with the deleter that frees them.
    auto* params = new vfx::LensWarpParams;
    params->strength = distortion;
    SetVertexHook(&vfx::VFXZoom::LensWarpHook, params,
                  [](void* user) { delete static_cast<vfx::LensWarpParams*>(user); });
  }
};

void RemoveFirst(std::vector<HOMItem*>& list, const HOMItem* item, bool* removed) {
  if (*removed) return;
  auto at = std::find(list.begin(), list.end(), item);
  if (at == list.end()) return;
  list.erase(at);
  *removed = true;
}

}  // namespace

HOMItemZoom::HOMItemZoom(HOMRoom* room) : HOMItem(room) {
  Graphics* g = Graphics::Instance();
  // Read once, so a lens keeps the mode it was made with; without a Graphics instance it uses the
  // pointer fallback.
  renderTargets = g && g->RenderTargetsEnabled();
  // Each subscription is keyed by this, which the static handlers cast back to the lens. The
  // destructor has to drop all three, or a later event would call into a deleted object.
  HOMRoomCache::Instance().activated.Subscribe(this, &RoomActivated);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kInitialised).Subscribe(this, &ItemInitialised);
  registry.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &ItemDestroyed);
}

HOMItemZoom::~HOMItemZoom() {
  HOMRoomCache::Instance().activated.Unsubscribe(this);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kInitialised).Unsubscribe(this);
  registry.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  zoom.reset();
  frameSprite.Release();
}

void HOMItemZoom::RoomActivated(HOMRoom* room, void* owner, intptr_t) {
  static_cast<HOMItemZoom*>(owner)->OnRoomActivated(room);
}
void HOMItemZoom::ItemInitialised(HOMItem* item, void* owner, intptr_t) {
  static_cast<HOMItemZoom*>(owner)->OnItemInitialised(item);
}
void HOMItemZoom::ItemDestroyed(HOMItem* item, void* owner, intptr_t) {
  static_cast<HOMItemZoom*>(owner)->OnItemDestroyed(item);
}

math::Vec2 HOMItemZoom::GetCapturedSize() const {
  if (!record) return Size;
  return {Size.x / record->scale.x, Size.y / record->scale.y};
}

void HOMItemZoom::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  if (!Room) return;
  std::string fullImage;
  if (!image.empty()) {
    fullImage = Room->GetSceneFolder() + "/" + image;
    frameSprite.Load(fullImage, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  }
  // The parameter names the record and the item's own name is the fallback. Leaving here or at the
  // failed lookup means no effect is made, and Tick and Draw do no lens work without one.
  const std::string& key = !param.empty() ? param : name;
  if (key.empty()) return;
  record = ZoomData::Instance()->Find(key);
  if (!record) {
    LOG(MSG_BADDATA) << key << " entry doesn't exist in infos/zoom.lua";
    return;
  }
  zoom = std::make_unique<vfx::VFXZoom>();
  zoom->Setup({0.0f, 0.0f}, GetCapturedSize(), Position, Size, record->mask);
  // The mask covers the lens; MoveLens may centre it elsewhere.
  if (zoom->Mask().HasImage()) zoom->Mask().SetRect({0.0f, 0.0f}, Size, 0.0f, 0xFFFFFFFFu);
  // A distortion of 0.00001 or less in either direction counts as none and gets no warp grid.
  if (std::fabs(record->distortion) > 0.00001f) zoom->SetGrid(new LensGrid(record->distortion), true, true, 5, 5);
  // The item's own picture wins; the record's is tried when none was given or it failed to load.
  if (!frameSprite.HasImage() && !record->image.empty())
    frameSprite.Load(record->image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // Tested after the fallback, so a failed item picture is logged only when the record's picture
  // did not take its place.
  if (!image.empty() && !frameSprite.HasImage())
    LOG(MSG_BADDATA) << record->name << ": Cannot load zoom image " << fullImage;
  if (!record->image.empty() && !frameSprite.HasImage())
    LOG(MSG_BADDATA) << record->name << ": Cannot load zoom image " << record->image;
  if (image.empty() && record->image.empty()) LOG(MSG_WARNING) << record->name << ": no zoom image set.";
  noRender = record->useNoRender;
  // In this mode items are switched through ExternallyDrawn, so Tick must not mark them Borrowed.
  if (noRender) firstTick = false;
}

void HOMItemZoom::MoveLens(const math::Vec2& point) {
  if (zoom) zoom->CentreMask(point);
}

// Searches from the back, so among items sharing a name, ignoring case, the last in the room's
// list is taken. Returns null when there is none.
HOMItem* HOMItemZoom::FindRoomItem(const std::string& name) const {
  std::vector<HOMItem*>& items = Room->GetItems().items;
  for (size_t i = items.size(); i-- > 0;)
    if (items[i] && util::EqualsNoCase(items[i]->Name, name)) return items[i];
  return nullptr;
}

void HOMItemZoom::OnRoomActivated(HOMRoom* room) {
  if (!Room || room != Room) return;
  for (HOMItem* item : Room->GetItems().items)
    if (item && item != this && item->GetTypeName() == "zoom") otherZooms.push_back(item);
  hiddenItems.clear();
  if (record) {
    for (const std::string& name : record->hiddenItems) {
      if (HOMItem* item = FindRoomItem(name)) {
        hiddenItems.push_back(item);
      } else {
        // An item hidden for the lens may be created later, so its name is kept for
        // OnItemInitialised. A missing name in the hideItems list is only logged.
        pendingHidden.push_back(name);
        LOG(MSG_COMMENT) << "Hidden item named '" << name << "' not found in room now, added to pending list";
      }
    }
    for (const std::string& name : record->hideItems) {
      if (HOMItem* item = FindRoomItem(name))
        hideItems.push_back(item);
      else
        LOG(MSG_BADDATA) << "Item named '" << name << "' was not found in room! Item will not hide.";
    }
    // Puts the listed items in their normal state at once, without waiting for the first capture.
    ShowLensView(false);
  }
  // Until now OnItemInitialised ignored new items, since the search above finds those that already
  // exist.
  resolved = true;
}

void HOMItemZoom::OnItemInitialised(HOMItem* item) {
  if (!item || item == this || item->Room != Room || !resolved || pendingHidden.empty()) return;
  // An item already in the list is left alone, so a repeated event cannot enter it twice.
  if (std::find(hiddenItems.begin(), hiddenItems.end(), item) != hiddenItems.end()) return;
  for (const std::string& name : pendingHidden) {
    if (!util::EqualsNoCase(item->Name, name)) continue;
    hiddenItems.push_back(item);
    // The late item gets here what the others got from ShowLensView at activation and from the
    // first tick, both of which may already be over.
    if (noRender) {
      item->ExternallyDrawn = true;
    } else {
      item->TempInvisible = true;
      item->UpdateVisibility(true);
      item->Borrowed = true;
    }
    return;
  }
}

// The lists hold plain pointers that are not owned, so an item has to leave them before its memory
// goes.
void HOMItemZoom::OnItemDestroyed(HOMItem* item) {
  if (!item || item == this || item->Room != Room) return;
  bool removed = false;
  RemoveFirst(hiddenItems, item, &removed);
  RemoveFirst(hideItems, item, &removed);
  RemoveFirst(otherZooms, item, &removed);
  // An item can go while a capture is running; left in here, it would be written to when the
  // lenses are restored.
  lensesHeld_.erase(std::remove_if(lensesHeld_.begin(), lensesHeld_.end(),
                                   [item](const std::pair<HOMItem*, bool>& held) { return held.first == item; }),
                    lensesHeld_.end());
}

void HOMItemZoom::SetItemShown(HOMItem* item, bool shown) {
  if (noRender) {
    item->ExternallyDrawn = !shown;
    return;
  }
  item->TempInvisible = !shown;
  item->UpdateVisibility(true);
}

// Outside noRender mode the item is made visible first, so that it is tested as a shown item. It
// stays that way afterwards, so the caller must set the final state, as ShowLensView does with
// SetItemShown.
bool HOMItemZoom::MouseHits(HOMItem* item) {
  if (!noRender) {
    item->TempInvisible = false;
    item->UpdateVisibility(true);
  }
  return item->HitTest(input::Mouse::Instance().GetPosition(0));
}

void HOMItemZoom::ShowLensView(bool inLens) {
  for (HOMItem* item : hiddenItems) {
    if (inLens)
      SetItemShown(item, true);
    else
      SetItemShown(item, !renderTargets && MouseHits(item));
  }
  for (HOMItem* item : hideItems) {
    if (!inLens)
      SetItemShown(item, true);
    else
      SetItemShown(item, !renderTargets && !MouseHits(item));
  }
  // Calls from activation and from the pointer fallback come outside a capture and must leave the
  // other lenses alone.
  if (!rendering) return;
  // The other lenses stay out of this one's picture and come back as they
  // were.
  if (inLens) {
    lensesHeld_.clear();
    for (HOMItem* lens : otherZooms) {
      lensesHeld_.emplace_back(lens, lens->TempInvisible);
      lens->TempInvisible = true;
      lens->UpdateVisibility(true);
    }
  } else {
    for (const auto& [lens, was] : lensesHeld_) {
      lens->TempInvisible = was;
      lens->UpdateVisibility(true);
    }
    lensesHeld_.clear();
  }
}

void HOMItemZoom::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!Room || !zoom) return;
  // Covers the items listed by the first tick that has an effect; later arrivals are marked as
  // they are added.
  if (firstTick) {
    for (HOMItem* item : hiddenItems) item->Borrowed = true;
    firstTick = false;
  }
  const math::Vec2 world = GetWorldPosition(true);
  if (ImageCache* capture = zoom->GetCapture()) {
    // The glass shows only with its room; a hidden room's view waits for
    // the tick of the frame that draws it again.
    if (Room->IsInSight() && capture->BeginRender()) {
      // Only the part the glass samples, and a pixel either side.
      capture->ClearTopLeft(0, static_cast<uint32_t>(zoom->GetCaptureWidth() + 2),
                            static_cast<uint32_t>(zoom->GetCaptureHeight() + 2));
      // Must be set before the first ShowLensView and cleared after the second, or the other
      // lenses would not be hidden and restored. It also makes this lens skip its own Draw during
      // the room's render.
      rendering = true;
      ShowLensView(true);
      // The part of the picture the glass shows, and a pixel either side
      // that its filtering may reach.
      Room->SetLensCapture(true, zoom->GetCaptureWidth() + 2, zoom->GetCaptureHeight() + 2);
      // The offset centres the captured region on the lens. At x 0.4 with width 0.3 and scale 2,
      // the region is 0.15 wide and starts at 0.4 + (0.3 - 0.15) * 0.5 = 0.475, so it shares the
      // lens's centre at 0.55.
      Room->Render(GetCaptureOffset(), 1.0f);
      Room->SetLensCapture(false);
      ShowLensView(false);
      rendering = false;
      capture->EndRender();
      // The capture placed the room's pictures where the glass shows them;
      // until the next frame is drawn they are hit where the screen shows
      // them (the water's press test runs in between).
      for (HOMItem* item : Room->GetItems().items)
        if (item && item != this && item->IsVisible())
          item->PreDraw(Room->GetLastDrawOffset(), Room->GetLastDrawScale());
    }
    // Done even when no capture was taken this tick, so the glass keeps following the item.
    zoom->SetDestination(world);
    zoom->Update(dt);
  } else if (!renderTargets) {
    // Repeated every tick because the result depends on where the pointer is now.
    ShowLensView(false);
  }
}

void HOMItemZoom::Draw(const math::Vec2& /*drawPos*/, const math::Vec2& offset, float zoomFactor) {
  if (rendering || !zoom) return;
  zoom->Render(offset, zoomFactor);
  // Drawn after the glass so that the frame lies over its edge.
  if (frameSprite.HasImage()) {
    frameSprite.SetRect(GetWorldPosition(true), Size, 0.0f, 0xFFFFFFFFu);
    frameSprite.Draw();
  }
}

}  // namespace hom
