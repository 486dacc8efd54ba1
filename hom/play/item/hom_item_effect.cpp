/*
 * Runs an item whose content is one visual effect, optionally tied to another item that it
 * watches. SetImage creates and starts the effect, Tick advances it, and PreDraw and Draw place it
 * where the item is. Subscribed event handlers only set a flag or stop the effect, while the end
 * of the item's life is handled in Tick. Once the effect reports finished, Tick unsubscribes,
 * notifies the callback, frees the effect, marks the item deleted and saves. Effect may be null at
 * any time, so the methods test it before use.
 */
#include "hom/play/item/hom_item_effect.h"

#include "base/log.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The item events that count as the player touching the watched item.
constexpr HOMItemRegistry::Event kTouchEvents[] = {HOMItemRegistry::kClicked, HOMItemRegistry::kDragStart,
                                                   HOMItemRegistry::kCombined};

}  // namespace

HOMItemEffect::~HOMItemEffect() {
  // The registry and popup manager hold this object's raw pointer as their subscriber, so it must
  // be withdrawn before the object goes away.
  SetSubscribed(false);
  DeleteEffect();
}

void HOMItemEffect::DeleteEffect() {
  delete Effect;
  // Clearing the pointer makes a second call harmless, as when the destructor runs after Tick has
  // already freed a finished effect.
  Effect = nullptr;
}

void HOMItemEffect::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                         int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // During a room test no effect is created; Effect stays null and ticking and drawing skip it.
  if (ItemRooms().RoomTestRunning()) return;
  SetImage(!param.empty() ? param : (!image.empty() ? image : name));
}

void HOMItemEffect::SetImage(const std::string& effectName) {
  DeleteEffect();
  Effect = HOMFxServices::Get().CreateItemEffect(effectName, GetWorldPosition(true), Size, Layer, EffectOwner);
  if (!Effect) {
    LOG(MSG_WARNING) << "Unable to create item effect " << effectName << " !!!";
    return;
  }
  Effect->layer = Layer;
  Effect->Start();
}

void HOMItemEffect::SetWatchedItem(HOMItem* item) {
  WatchedItem = item;
  // Remembers that the item was already temporarily hidden, though otherwise visible, when
  // watching began. WatchGoesOn then doesn't take that hiding for the item leaving play.
  WatchedTempHidden = item && item->TempInvisible && item->Visible;
}

void HOMItemEffect::SetSubscribed(bool on) {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  if (on) {
    if (Subscribed || !WatchedItem || !Room) return;
    for (HOMItemRegistry::Event event : kTouchEvents) registry.GetEvent(event).Subscribe(this, &OnItemEvent);
    HOMPopupManager& popups = HOMPopupManager::Instance();
    popups.OnOverlayOpened.Subscribe(this, &OnOverlayEvent);
    popups.OnOverlayClosed.Subscribe(this, &OnOverlayEvent);
    Subscribed = true;
    return;
  }
  // Depends on the flag alone, not on WatchedItem, because StopEffect may have cleared the watched
  // item while the subscriptions are still active.
  if (!Subscribed) return;
  for (HOMItemRegistry::Event event : kTouchEvents) registry.GetEvent(event).Unsubscribe(this);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnOverlayOpened.Unsubscribe(this);
  popups.OnOverlayClosed.Unsubscribe(this);
  Subscribed = false;
}

void HOMItemEffect::OnItemEvent(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMItemEffect*>(owner);
  // The event arrives for whichever item was touched, so it is compared with the watched one. The
  // null test keeps a null item from matching a cleared WatchedItem.
  if (item && item == self->WatchedItem) self->WatchedTouched = true;
}

void HOMItemEffect::OnOverlayEvent(HOMOverlay* overlay, void* owner, intptr_t value) {
  (void)overlay;
  (void)value;
  auto* self = static_cast<HOMItemEffect*>(owner);
  // A popup opened or closed over a touched item: the effect has served.
  if (self->WatchedTouched && self->Effect) self->Effect->Stop(true);
}

bool HOMItemEffect::WatchGoesOn() const {
  if (!Room || !WatchedItem || WatchedTouched) return false;
  if (!Room->GetItems().Contains(WatchedItem) || WatchedItem->Deleted) return false;
  // Example: an item with Visible and TempInvisible both true at the start keeps the watch going
  // while both stay true; if Visible turns false and IsVisible() is false too, the watch ends.
  return WatchedItem->IsVisible() ||
         (WatchedTempHidden && WatchedItem->TempInvisible && WatchedItem->Visible);
}

void HOMItemEffect::Tick(float dt) {
  HOMItem::Tick(dt);
  if (Effect) {
    Effect->Tick(dt);
    if (Effect->finished) {
      // Unsubscribing comes before the callback, and the callback before DeleteEffect, so
      // OnFinished can still read Effect.
      SetSubscribed(false);
      if (OnFinished) OnFinished(this, OnFinishedUser);
      Effect->Stop(true);
      DeleteEffect();
      Deleted = true;
      OnDeletedChanged();
      SaveState();
      return;
    }
  }
  if (!WatchedItem || !Room) return;
  if (WatchGoesOn()) {
    if (FollowWatched) {
      if (Effect) Effect->hidden = false;
      // Copies the watched item's rectangle into this item; PreDraw later passes it on to the
      // effect.
      WatchedItem->GetPosition(&Position, &Size);
    }
    return;
  }
  SetSubscribed(false);
  // Stop(false) leaves the effect in place, and later ticks keep advancing it until it reports
  // finished and the branch above removes the item.
  if (Effect) Effect->Stop(false);
  WatchedItem = nullptr;
}

void HOMItemEffect::StopEffect(bool now) {
  if (Effect && (now || !Effect->finished)) Effect->Stop(now);
  WatchedItem = nullptr;
}

void HOMItemEffect::PreDraw(const math::Vec2& offset, float zoom) {
  (void)offset;
  (void)zoom;
  if (!Effect) return;
  Effect->position = GetWorldPosition(true);
  Effect->target = Size;
}

void HOMItemEffect::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!Effect) return;
  // The draw position applies to this one render only; the effect's own position is put back
  // afterwards.
  const math::Vec2 kept = Effect->position;
  Effect->position = drawPos;
  Effect->Render(offset, zoom);
  Effect->position = kept;
}

}  // namespace hom
