/*
 * Implements the concrete item transitions and registers them by name with the factory. Start
 * reads params and target, picks a picture, scene or path, and takes the item out of view where
 * the kind calls for it; Tick and Render then play it, and OnFinish does the work due on arrival.
 * Kinds that add to the inventory do so in Start and remember whether it was accepted, so that the
 * sound and found text follow only for what the player got. The flying kinds leave timing and
 * drawing to the shared sprite transition.
 */
#include "hom/fx/hom_item_transition_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "cutscene/video.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_fx_effects.h"
#include "hom/fx/hom_object_edge.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "vfx/vfx_shatter.h"

namespace hom {

namespace {

const ItemInfo* KindRecord(const std::string& name) {
  ItemData* items = ItemData::Instance();
  return items && !name.empty() ? items->Find(name) : nullptr;
}

bool KindHasInventory() { return HOMProgressServices::Get().HasInventory(); }

math::Vec2 KindMouse() { return input::Mouse::Instance().GetPosition(0); }

// The arrival of an inventory item: its sound, its entry shown and flagged
// new, and the room's found text.
void AnnounceArrival(const std::string& name, HOMRoom* owner) {
  // An empty name is how callers say that nothing was added.
  if (name.empty() || !KindHasInventory()) return;
  HOMAudioManager::Instance().PlayItemDataEvent(KindRecord(name), kItemSoundToInventory);
  if (HOMInventory* inventory = HOMInventory::Instance()) inventory->SetArrival(name, true, false);
  if (owner) owner->ShowFoundText(name);
}

// The screen position of the slot that shows the inventory entry.
bool SlotOf(const std::string& name, math::Vec2& out) {
  // The entry has to be in the inventory before its slot is asked for, so an item must be added
  // first. Without an entry, out is left untouched.
  HOMInventory* inventory = KindHasInventory() ? HOMInventory::Instance() : nullptr;
  if (!inventory || !inventory->FindEntry(name)) return false;
  return inventory->GetSlotRectForItem(out, KindRecord(name), true, nullptr);
}

// The extra template arguments become constructor arguments, so each combination is a plain
// function whose address fits the factory's creator pointer: the go_inv kinds with true and with
// false are two functions. The caller owns the new object.
template <class Kind, auto... Args>
HOMItemTransition* MakeForItem(HOMItem* item, HOMRoom* owner) {
  auto* t = new Kind(Args...);
  t->item = item;
  t->owner = owner;
  return t;
}

// Leaves item null, so a kind registered with this creator must cope without one, for example by
// starting its flight at the mouse.
template <class Kind, auto... Args>
HOMItemTransition* MakeForInfo(const ItemInfo* info, HOMRoom* owner) {
  auto* t = new Kind(Args...);
  t->info = info;
  t->owner = owner;
  return t;
}

HOMItemTransition* MakeEdgeUIForItem(HOMItem* item, HOMRoom* owner) {
  return MakeForItem<HOMItemTransitionFoundEdgeFXUI>(item, owner);
}

}  // namespace

// ------------------------------------------------------------------ go to the inventory

// The player keeps clicking while a picture flies: this game's policy never
// blocks input during inventory flights.
HOMItemTransitionGoInv::HOMItemTransitionGoInv(bool hides) : hidesItem(hides) {}

// Adds the item right away and flies its picture afterwards, so the inventory is already correct
// while the animation runs. Here params names the picture; when empty, GetSpriteName picks one.
void HOMItemTransitionGoInv::Start() {
  std::string image = params;
  const math::Vec2 start = item ? ItemCentre(item) : KindMouse();
  math::Vec2 end = kDefaultInventoryPoint;
  if (item && !info) info = item->Info;
  if (const ItemInfo* record = Record()) {
    addedName = InventoryNameOf(record);
    if (KindHasInventory()) {
      HOMInventory* inventory = HOMInventory::Instance();
      // A count below 1 still adds one. The result is kept in added for OnFinish, which runs after
      // the flight.
      added = inventory && inventory->AddItem(addedName, false, std::max(count, 1));
      math::Vec2 slot;
      // The flight follows the slot only if the inventory took the item and shows it; otherwise
      // the picture flies to the default point.
      if (added && SlotOf(addedName, slot)) {
        end = slot;
        tracksInventorySlot = true;
        inventoryName = addedName;
      }
    }
    if (item)
      if (HOMItemSaveData* save = HOMItemSaveData::Instance()) save->SetFlag(item, 1, 0);
    if (params.empty()) {
      bool usedIcon = false;
      image = GetSpriteName(&usedIcon);
      usesItemImage = !usedIcon;
    }
  }
  // The picture is set up before the hide action below, while the item is still in place.
  SetUp(image, start, end, 0.7f, 0.7f);
  if (item && hidesItem) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    // The item is hidden through an action, so the policy can choose how it leaves. Without a
    // policy the plain HIDE_ITEM action is used.
    item->RunActions(policy ? policy->GetHideItemAction() : std::string("HIDE_ITEM"));
  }
  HOMItemTransitionGenSprite::Start();
}

void HOMItemTransitionGoInv::OnFinish() {
  // An item the inventory refused is not announced: the player did not get
  // it.
  if (added) AnnounceArrival(addedName, owner);
  HOMItemTransitionGenSprite::OnFinish();
}

// Unlike the kind above, this does not add the item itself; it aims at the slot of an entry that
// is already there, looked up by the record's own name and not by addInventory.
void HOMItemTransitionGoInvHO::Start() {
  const math::Vec2 start = item ? ItemCentre(item) : KindMouse();
  math::Vec2 end = kDefaultInventoryPoint;
  if (item && !info) info = item->Info;
  if (const ItemInfo* record = Record()) {
    math::Vec2 slot;
    if (SlotOf(record->name, slot)) {
      end = slot;
      tracksInventorySlot = true;
      inventoryName = record->name;
    }
  }
  SetUp(GetSpriteName(nullptr), start, end, 0.7f, 0.7f);
  if (item && hidesItem) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    item->RunActions(policy ? policy->GetHideItemAction() : std::string("HIDE_ITEM"));
  }
  HOMItemTransitionGenSprite::Start();
}

void HOMItemTransitionGoInvHO::OnFinish() {
  // For this kind params is the entry that results, not a picture: go_inv_ho[lamp] on an item
  // named bulb turns bulb into lamp on arrival. With empty params nothing is replaced.
  if (Record() && !params.empty() && KindHasInventory()) {
    // The result takes the found item's place; when the found item never
    // went into the inventory (a list of names) the result is added, or it
    // would be lost.
    if (HOMInventory* inventory = HOMInventory::Instance())
      if (!inventory->ReplaceItem(Record()->name, params, 1)) inventory->AddItem(params, true, 1);
    if (owner) owner->ShowFoundText(params);
  }
  HOMItemTransitionGenSprite::OnFinish();
}

// ------------------------------------------------------------------ found in place and to the list

void HOMItemTransitionFound::Start() {
  std::string image = params;
  if (image.empty() && item) image = item->GetImagePath(nullptr);
  // A flight time of -1 means no flight, so the picture pops where the item was for 0.7 seconds
  // and the end point is not used for drawing.
  SetUp(image, ItemCentre(item), {0.5f, 0.5f}, 0.7f, -1.0f);
  HideItem();
}

// The order is params, then the item's own image if it is a sprite, then the record's large icon.
// An empty result leaves the transition without a picture, but it still runs its time.
std::string HOMItemTransitionFoundToUI::ImageName() const {
  if (!params.empty()) return params;
  if (item && util::EqualsNoCase(item->GetTypeName(), "sprite")) return item->GetImagePath(nullptr);
  const ItemInfo* record = Record();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!record) return std::string();
  if (!policy) return "icon_" + record->name + "_lg";
  return record->useIndexedIcon ? policy->GetItemIconLargeCounted(record, -1) : policy->GetLargeIconName(record->name);
}

// Tries the item's own name, then the first connection of its record: an item coin_3 connected to
// coins lands on the entry for coins when it has none of its own.
bool HOMItemTransitionFoundToUI::FindUITarget(math::Vec2& out) const {
  const ItemInfo* record = Record();
  const std::string name = item ? item->Name : (record ? record->name : std::string());
  if (HOMFxMinigameCalls::Get().FindEntryPosition(owner, name, out)) return true;
  if (record && !record->connections.empty())
    return HOMFxMinigameCalls::Get().FindEntryPosition(owner, record->connections.front(), out);
  return false;
}

void HOMItemTransitionFoundToUI::Start() {
  const math::Vec2 start = item ? ItemCentre(item) : KindMouse();
  math::Vec2 target;
  // With a list entry to fly to, the picture pops for 0.5 seconds and flies for 0.5; without one
  // it pops in place for 0.7.
  if (FindUITarget(target)) SetUp(ImageName(), start, target, 0.5f, 0.5f);
  else SetUp(ImageName(), start, {0.5f, 0.5f}, 0.7f, -1.0f);
  HideItem();
}

void HOMItemTransitionFoundUIShatter::OnFinish() {
  HOMItemTransitionFoundToUI::OnFinish();
  if (!sprite.HasImage()) return;
  const std::string spec = "shatter[image['" + sprite.name + "']]";
  // endPos is the picture's centre and the effect gets a corner and a size, so half the size is
  // taken off: a centre at 0.5 with a width of 0.2 starts at 0.4. The effect is started on the
  // room, so it can outlast this transition.
  HOMFxEffects::Get().StartRoomEffect(owner, spec, 1.0f, endPos - imageSize * 0.5f, imageSize);
}

// ------------------------------------------------------------------ edge particles

HOMItemTransitionFoundEdgeFX::~HOMItemTransitionFoundEdgeFX() {
  // The transition manager is a static object and may delete its transitions at exit after the
  // cache is gone, hence the check. After a hand-over in OnFinish the pointer is null and nothing
  // is released here.
  if (particles && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(particles);
}

void HOMItemTransitionFoundEdgeFX::Start() {
  if (!item) {
    // Setting finished directly skips the end work and the callback; the manager removes the
    // transition on its next pass.
    finished = true;
    return;
  }
  std::string image = params;
  if (image.empty()) image = item->GetDisplayImage(item->Glowing);
  const math::Vec2 start = ItemCentre(item);
  math::Vec2 target = start;
  float flight = -1.0f;
  const bool found = FindTarget(target, flight);
  // flight stays -1 unless FindTarget sets it, and start is passed explicitly because a failed
  // search may have written to target.
  SetUp(image, start, found ? target : start, GetPopTime(), flight);
  if (sprite.HasImage()) {
    particles = part2d::Part2DCache::Instance().Acquire("effects/fx_found_edge.p2d");
    // Without particles the picture still plays; Tick, Render and OnFinish test the pointer.
    if (!particles) {
      LOG(MSG_WARNING) << "FoundEdgeFX failed to load particle file: effects/fx_found_edge.p2d";
    } else {
      sprite.BuildMask();
      // With the sprite at the origin the edge points are relative to the picture's corner, and
      // EmitEdgeParticles adds the position later. Render overwrites these sprite values before it
      // draws.
      sprite.pos = {0.0f, 0.0f};
      sprite.size = imageSize;
      HOMObjectEdge edge;
      edge.BuildFromSprite(sprite, 4.0f, 0.0f, true, math::ObjectEdge::kRadial);
      edgePoints = edge.Points();
    }
  }
  HideItem();
}

// The base tick comes first and may end the transition, whose OnFinish can give the particles
// away; that is why the pointer is tested again in both steps below.
void HOMItemTransitionFoundEdgeFX::Tick(float dt) {
  HOMItemTransitionGenSprite::Tick(dt);
  EmitEdgeParticles(dt);
  if (particles) particles->Update(dt);
}

void HOMItemTransitionFoundEdgeFX::EmitEdgeParticles(float dt) {
  if (!particles || edgePoints.empty()) return;
  math::Vec2 p = startPos;
  if (!hasFlight) p = startPos + (endPos - startPos) * delayTimer.GetProgress();
  // Turns the centre into the corner from which the edge points are measured.
  p = p - imageSize * 0.5f;
  // Picks a random outline point. The list is not empty here, so n is at least 1, and the clamp
  // keeps the index valid whether or not the generator includes its upper bound.
  auto pick = [this]() {
    const int32_t n = static_cast<int32_t>(edgePoints.size());
    return edgePoints[static_cast<size_t>(std::clamp(num::Random::Global().RangeInt(0, n - 1), 0, n - 1))];
  };
  // Bounded: a system that keeps asking for more gets at most one point of
  // each outline point per frame.
  bool more = particles->Emit(dt, p + pick(), {0.0f, 0.0f}, false);
  // The frame's time went into the first Emit call; these pass 0 so that it is not counted again.
  for (size_t guard = 0; more && guard < edgePoints.size(); ++guard)
    more = particles->Emit(0.0f, p + pick(), {0.0f, 0.0f}, false);
}

// The particles are drawn over the picture, and also when the picture itself is not drawn.
void HOMItemTransitionFoundEdgeFX::Render(const math::Vec2& viewOffset, float scale) {
  HOMItemTransitionGenSprite::Render(viewOffset, scale);
  if (particles) particles->Render(viewOffset, scale);
}

// Without a flight the picture fades out during the pop: at a progress of 0.25 the alpha is 0.75,
// which gives 191 and the colour 0xBFFFFFFF. With a flight it stays opaque throughout.
uint32_t HOMItemTransitionFoundEdgeFX::GetTint() const {
  if (hasFlight) return 0xFFFFFFFFu;
  const float alpha = std::clamp(1.0f - delayTimer.GetProgress(), 0.0f, 1.0f);
  return (static_cast<uint32_t>(alpha * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

void HOMItemTransitionFoundEdgeFX::OnFinish() {
  // Live particles are handed to the effects system so they can die out after the picture is gone.
  // Clearing the pointer passes on ownership; if the hand-over is refused, the destructor releases
  // them.
  if (particles && particles->HasLiveParticles() && HOMFxEffects::Get().HandOverParticles(particles))
    particles = nullptr;
  HOMItemTransitionGenSprite::OnFinish();
}

// Writes flightTime only on success, so without a list entry the caller keeps its -1 and the
// picture stays in place.
bool HOMItemTransitionFoundEdgeFXUI::FindTarget(math::Vec2& target, float& flightTime) {
  const ItemInfo* record = Record();
  const std::string name = item ? item->Name : (record ? record->name : std::string());
  bool found = HOMFxMinigameCalls::Get().FindEntryPosition(owner, name, target);
  if (!found && record && !record->connections.empty())
    found = HOMFxMinigameCalls::Get().FindEntryPosition(owner, record->connections.front(), target);
  if (found) flightTime = GetFlightTime();
  return found;
}

// ------------------------------------------------------------------ shatter, drop, effect

HOMItemTransitionFoundShatter::HOMItemTransitionFoundShatter() = default;
HOMItemTransitionFoundShatter::~HOMItemTransitionFoundShatter() = default;

void HOMItemTransitionFoundShatter::Start() {
  // Started before the item is tested, so a transition without an item still ends after a second.
  timer.Start(1.0f);
  if (!item) return;
  if (HOMItem::LoadSprite(sprite, item, false)) {
    auto rect = std::make_unique<vfx::VFXShatterRectFX>(true);
    // The shatter uses the item's corner position, not its centre as the flying picture does.
    sprite.pos = item->GetWorldPosition(true);
    sprite.size = item->Size;
    rect->SetSprite(sprite, 5, 5);
    rect->position = sprite.pos;
    rect->Explode({0.25f, 0.5f}, {0.5f, 1.0f}, {90.0f, 360.0f}, {0.0f, 0.0f});
    // Set only when the sprite loaded; Tick and Render test it, and the item is hidden either way.
    shatter = std::move(rect);
  }
  HideItem();
}

// The second on the timer decides the end, not the state of the shards; they go when the
// transition is deleted.
void HOMItemTransitionFoundShatter::Tick(float dt) {
  HOMItemTransition::Tick(dt);
  if (shatter) shatter->Update(dt);
}

void HOMItemTransitionFoundShatter::Render(const math::Vec2& viewOffset, float scale) {
  if (shatter) shatter->Render(viewOffset, scale);
}

void HOMItemTransitionFoundDrop::Start() {
  if (item && HOMItem::LoadSprite(sprite, item, false)) {
    dropPos = ItemCentre(item);
    // A quarter of gravity, upwards: the picture rises for about 0.25 seconds and is back at its
    // starting height after about 0.5, whatever the value of gravity.
    if (jumps) fallSpeed = gravity * -0.25f;
    HideItem();
  } else {
    // With no picture to drop, the fall starts at the bottom edge, so Tick has just the margin
    // left to cover.
    dropPos.y = 1.0f;
  }
}

// Ends by position and does not use the timer. The speed is updated before the position, and fmod
// keeps the angle within one turn.
void HOMItemTransitionFoundDrop::Tick(float dt) {
  sprite.Tick(dt);
  angle = std::fmod(angle + dt * spinSpeed, 360.0f);
  fallSpeed += dt * gravity;
  dropPos.y += dt * fallSpeed;
  // The margin is the longer side because the picture spins: at 0.1 by 0.2 it ends past 1.2, while
  // half the diagonal is about 0.11, so it is out of sight at whatever angle it has.
  if (dropPos.y > 1.0f + std::max(sprite.size.x, sprite.size.y)) End();
}

void HOMItemTransitionFoundDrop::Render(const math::Vec2& viewOffset, float scale) {
  if (!sprite.HasImage()) return;
  math::Vec2 size;
  // The size is read from the image again at each draw; scaling sprite.size itself would compound
  // from frame to frame.
  sprite.GetImageSize(size, 1.0f);
  sprite.pos = (dropPos - viewOffset) * scale;
  sprite.size = size * scale;
  sprite.angle = angle;
  sprite.DrawRotated();
}

void HOMItemTransitionFoundEffect::Start() {
  if (item && item->Room && !params.empty()) {
    item->Room->CreateItemEffect(params, item, nullptr, -1);
    // The transition lasts as long as the item takes to fade; without an effect the timer is left
    // as it was.
    timer.Start(duration);
  }
  HideItem();
}

// Replaces the immediate hiding with a timed action as long as the transition. The number is
// padded to five characters, so 0.5 gives HIDE_ITEM[ 0.50].
void HOMItemTransitionFoundEffect::HideItem() {
  if (!item) return;
  char text[64];
  std::snprintf(text, sizeof(text), "HIDE_ITEM[%5.2f]", static_cast<double>(duration));
  item->RunActions(text);
}

// ------------------------------------------------------------------ keyframed scene

HOMItemTransitionVideo::~HOMItemTransitionVideo() {
  if (scene) cutscene::VideoProvider::Instance().Release(scene);
}

// The item is added even if the scene cannot be found; Tick then ends the transition at once and
// the arrival is still announced.
void HOMItemTransitionVideo::Start() {
  std::string name = params;
  const ItemInfo* record = Record();
  if (name.empty()) name = item ? item->Name : (record ? record->name : std::string());
  if (name.empty()) {
    LOG(MSG_WARNING) << "No video name, cannot start video transition!!";
  } else {
    // A bare name gets the folder and extension: drop becomes cutscenes/drop.lua, while
    // fx/drop.lua stays as it is. A dot anywhere in the name counts as an extension.
    if (name.find('/') == std::string::npos) name = "cutscenes/" + name;
    if (name.find('.') == std::string::npos) name += ".lua";
    sceneName = name;
    scene = cutscene::VideoProvider::Instance().Acquire(name);
    if (scene) scene->canSkip = false;
    else LOG(MSG_WARNING) << "Cannot find video '" << name << "' for video transition!!";
  }
  // For a record that is not an inventory item addedName stays empty, and OnFinish then announces
  // nothing.
  if (record && record->isInventory) addedName = InventoryNameOf(record);
  if (!addedName.empty() && KindHasInventory()) {
    HOMInventory* inventory = HOMInventory::Instance();
    // Only what the inventory took is announced on arrival.
    if (!inventory || !inventory->AddItem(addedName, false, 1)) addedName.clear();
  }
  HideItem();
}

// The scene's length decides the end, not the timer: with a frameCount of 60 it ends at the first
// tick that finds the current frame at 60 or beyond.
void HOMItemTransitionVideo::Tick(float dt) {
  if (scene) {
    scene->Tick(dt, false);
    if (scene->GetCurrentFrame() < scene->frameCount) return;
  }
  End();
}

void HOMItemTransitionVideo::Render(const math::Vec2& viewOffset, float scale) {
  if (scene) scene->Render(viewOffset, scale);
}

void HOMItemTransitionVideo::OnFinish() { AnnounceArrival(addedName, owner); }

// ------------------------------------------------------------------ walk to a waypoint

void HOMItemTransitionWaypoint::Start() {
  // target is an untyped pointer and the cast is not checked, so whoever starts this kind must
  // pass a WaypointInfo.
  auto* waypoint = static_cast<WaypointInfo*>(target);
  if (!waypoint || !item) {
    LOG(MSG_WARNING) << "HOMItemTransitionWaypoint needs a valid waypoint!!!";
    finished = true;
    return;
  }
  // Both ends of the walk are recorded once. Tick works from these fixed values, so rounding does
  // not add up and the waypoint is not read again.
  startPos = item->GetWorldPosition(true);
  endPos = AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), item->Size);
  layerFrom = item->Layer;
  layerTo = waypoint->Layer;
  angleFrom = item->Rotation;
  angleTo = waypoint->Rot;
}

void HOMItemTransitionWaypoint::Tick(float dt) {
  HOMItemTransition::Tick(dt);
  // When the timer runs out the base tick calls OnFinish, which puts the item on the waypoint;
  // going on would move it once more.
  if (finished || !item) return;
  const float t = timer.GetProgress();
  item->SetPosition(startPos + (endPos - startPos) * t, true);
  item->SetRotation(angleFrom + t * (angleTo - angleFrom), false);
  // The cast cuts off the fraction: from layer 2 to 5 the value at t = 0.5 is 3, and 5 is reached
  // only at t = 1.
  const int32_t layer = layerFrom + static_cast<int32_t>(t * static_cast<float>(layerTo - layerFrom));
  if (layer != item->Layer) {
    item->SetLayer(layer, false);
    // The room's list is sorted again only after a real layer change, not on each tick.
    if (item->Room) item->Room->SortItemsByLayer(true);
  }
}

// Also runs when the manager stops the walk early, so the item then jumps to the waypoint instead
// of staying halfway.
void HOMItemTransitionWaypoint::OnFinish() {
  if (!item) return;
  item->SetPosition(endPos, true);
  if (item->Layer != layerTo) {
    item->SetLayer(layerTo, false);
    if (item->Room) item->Room->SortItemsByLayer(true);
  }
}

// ------------------------------------------------------------------ the registry's kinds

void RegisterFrameworkTransitions(HOMTransitionFactory& factory) {
  // Unknown names end up at default, which behaves exactly like go_inv. With replace false, a name
  // that is already registered keeps its creators.
  factory.Add("default", &MakeForItem<HOMItemTransitionGoInv, true>, &MakeForInfo<HOMItemTransitionGoInv, true>, false);
  factory.Add("go_inv", &MakeForItem<HOMItemTransitionGoInv, true>, &MakeForInfo<HOMItemTransitionGoInv, true>, false);
  // The false reaches the constructor as hidesItem, so the picture flies while the item stays in
  // the scene.
  factory.Add("go_inv2", &MakeForItem<HOMItemTransitionGoInv, false>, &MakeForInfo<HOMItemTransitionGoInv, false>,
              false);
  factory.Add("go_inv_ho", &MakeForItem<HOMItemTransitionGoInvHO>, &MakeForInfo<HOMItemTransitionGoInvHO>, false);
  factory.Add("video", &MakeForItem<HOMItemTransitionVideo>, &MakeForInfo<HOMItemTransitionVideo>, false);
  // A null record creator marks a kind that needs a real item; a start by record then looks for a
  // visible item of that name in the room.
  factory.Add("found_item", &MakeForItem<HOMItemTransitionFound>, nullptr, false);
  factory.Add("found_item_ui", &MakeForItem<HOMItemTransitionFoundToUI>, &MakeForInfo<HOMItemTransitionFoundToUI>,
              false);
  factory.Add("found_ui_shatter", &MakeForItem<HOMItemTransitionFoundUIShatter>, nullptr, false);
  factory.Add("found_shatter", &MakeForItem<HOMItemTransitionFoundShatter>, nullptr, false);
  factory.Add("found_drop", &MakeForItem<HOMItemTransitionFoundDrop, false>, nullptr, false);
  factory.Add("found_drop_jump", &MakeForItem<HOMItemTransitionFoundDrop, true>, nullptr, false);
  factory.Add("found_effect", &MakeForItem<HOMItemTransitionFoundEffect>, nullptr, false);
  factory.Add("found_edgefx", &MakeForItem<HOMItemTransitionFoundEdgeFX>, nullptr, false);
  factory.Add("found_ui_edgefx", &MakeEdgeUIForItem, nullptr, false);
  factory.Add("go_waypoint", &MakeForItem<HOMItemTransitionWaypoint>, nullptr, false);
}

}  // namespace hom
