/*
 * Runs the short on-screen animations of items that are found or picked up, from a text spec to
 * the object's deletion. The manager splits the spec into a name and params, the factory turns the
 * name into a new transition, and Launch fills it in, starts it and takes ownership. On a tick the
 * manager advances its list, fires the finished event and then deletes what has finished; drawing
 * is a separate pass over the same list. The flying picture divides its life into a pop in place
 * and a flight, with one timer for each phase.
 */
#include "hom/fx/hom_item_transition.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_item_transition_kinds.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

namespace {

// Slightly below pi, so the sine at t = 1 is a tiny positive number, not a negative one, and the
// pop settles at normal size.
constexpr float kPi = 3.14159f;

const ItemInfo* FindRecord(const std::string& name) {
  ItemData* items = ItemData::Instance();
  return items && !name.empty() ? items->Find(name) : nullptr;
}

bool HaveInventory() { return HOMProgressServices::Get().HasInventory(); }

}  // namespace

// A record named key_part whose addInventory is key gives key; a null record gives an empty
// string.
std::string InventoryNameOf(const ItemInfo* record) {
  if (!record) return std::string();
  return record->addInventory.empty() ? record->name : record->addInventory;
}

// A null item gives the origin, so a caller with a better fallback, such as the mouse position,
// has to test the item first.
math::Vec2 ItemCentre(const HOMItem* item) {
  if (!item) return {0.0f, 0.0f};
  return item->GetWorldPosition(true) + item->Size * 0.5f;
}

// ------------------------------------------------------------------ the base

HOMItemTransition::~HOMItemTransition() = default;

const ItemInfo* HOMItemTransition::Record() const { return info ? info : (item ? item->Info : nullptr); }

// The callback runs after the end work but before finished is set, so IsActiveFor still reports
// the transition as running at that moment. This must run once per transition; the manager's Tick
// keeps to that by skipping those already finished.
void HOMItemTransition::End() {
  OnFinish();
  if (doneCallback) doneCallback(this, doneUserData);
  finished = true;
}

void HOMItemTransition::Tick(float dt) {
  timer.Tick(dt);
  if (timer.IsExpired()) End();
}

// Forcing the timer to expired also stops the flying picture from being drawn, since ComputeFrame
// gives an invisible frame once it has run out.
void HOMItemTransition::Finish() {
  timer.remaining = -1.0f;
  End();
}

void HOMItemTransition::HideItem() {
  if (!item || !item->Visible) return;
  item->SetVisible(false);
}

// ------------------------------------------------------------------ the flying picture

HOMItemTransitionGenSprite::HOMItemTransitionGenSprite() = default;
HOMItemTransitionGenSprite::~HOMItemTransitionGenSprite() = default;

// The timers are set before the image is loaded, so a missing picture still lets the transition
// run its time and do its end work, merely unseen. Times of 0.7 and 0.7 last about 1.4 seconds;
// 0.7 and -1 give a pop that ends without a flight.
void HOMItemTransitionGenSprite::SetUp(const std::string& imageName, const math::Vec2& start, const math::Vec2& end,
                                       float popTime, float flightTime) {
  startPos = start;
  endPos = end;
  hasDelay = popTime > 0.0f;
  if (hasDelay) delayTimer.Start(popTime);
  hasFlight = flightTime > 0.0f;
  if (hasFlight) timer.Start(flightTime);
  if (FollowsRoomView() && item && item->Room) {
    zoom = item->Room->zoom;
    startPos = startPos - item->Room->position;
    // The test avoids dividing by a zoom of zero; ComputeFrame draws nothing at such a zoom
    // anyway.
    if (zoom > 0.00001f) endPos = endPos - item->Room->position / zoom;
  }
  sprite.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!sprite.HasImage()) {
    LOG(MSG_WARNING) << "Failed to create sprite '" << imageName << "' for transition fx!!";
    return;
  }
  sprite.GetImageSize(imageSize, 1.0f);
  // Shows just the item's part of a larger image: an item 0.1 wide in an image 0.4 wide gets uv2.x
  // = 0.25. The zero test protects the division, and imageSize becomes the item's size so that
  // later scaling starts from the cropped picture.
  if (item && CropsToItem() && imageSize.x > 0.0f && imageSize.y > 0.0f) {
    sprite.size = item->Size;
    sprite.uv1 = {0.0f, 0.0f};
    sprite.uv2 = {item->Size.x / imageSize.x, item->Size.y / imageSize.y};
    imageSize = item->Size;
  }
  // Keeps the whole picture on screen where it lands: with a width of 0.2, an end x of 0.98
  // becomes 0.9. For a picture wider than the screen the upper bound wins, because min is applied
  // last.
  if (ClampsToScreen() && zoom == 1.0f) {
    const math::Vec2 half = imageSize * 0.5f;
    endPos.x = std::min(std::max(endPos.x, half.x), 1.0f - half.x);
    endPos.y = std::min(std::max(endPos.y, half.y), 1.0f - half.y);
  }
}

// The tick that ends the pop does not touch the flight timer; the flight starts with the next
// tick. Without a flight that next tick forces the timer to expired and ends the transition.
void HOMItemTransitionGenSprite::Tick(float dt) {
  if (hasDelay && !delayTimer.IsExpired()) {
    delayTimer.Tick(dt);
    if (delayTimer.IsExpired()) OnDelayDone();
  } else {
    if (hasFlight) {
      // The target is looked up again while flying, so the picture still lands on the slot if the
      // slot moves.
      if (tracksInventorySlot && !inventoryName.empty()) UpdateInventoryTarget();
    } else {
      timer.remaining = -1.0f;
    }
    timer.Tick(dt);
    if (timer.IsExpired()) End();
  }
  // This runs even in the tick that called End, so neither End nor the done callback may delete
  // the transition; the manager does that later.
  if (sprite.HasImage()) sprite.Tick(dt);
}

// Changes no state, so it can be called repeatedly within a frame. The pop and the arc share one
// sine curve, zero at both ends of a phase and 1 in the middle.
TransitionSpriteFrame HOMItemTransitionGenSprite::ComputeFrame(const math::Vec2& viewOffset, float scale) const {
  TransitionSpriteFrame frame;
  // A pop without a flight leaves this timer at its initial second, so it does not read as expired
  // here until Tick forces it.
  if (timer.IsExpired() || zoom < 0.00001f) return frame;
  math::Vec2 position = startPos;
  math::Vec2 arc{0.0f, 0.0f};
  float s = 0.0f;
  float rotation = 0.0f;
  if (hasFlight && (!hasDelay || delayTimer.IsExpired())) {
    // A start time near zero would divide by zero, so t stays 0. With a flight of 0.7 and 0.175
    // left, t is 0.75.
    const float t = timer.start <= 0.00001f ? 0.0f : std::clamp(1.0f - timer.remaining / timer.start, 0.0f, 1.0f);
    position = startPos + (endPos - startPos) * t;
    s = std::sin(t * kPi);
    // The angle is in degrees and ends on whole turns, so the picture lands upright: a count of 2
    // gives 360 at t = 0.5 and 720 at the end.
    if (GetSpinCount() > 0) rotation = static_cast<float>(GetSpinCount()) * t * 360.0f;
    if (std::fabs(GetArcHeight()) > 0.001f) {
      const math::Vec2 d = endPos - startPos;
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      if (length > 0.0f) {
        // The unit normal of the flight line. The arc is proportional to the distance: flying 0.4
        // along +x with a height of 0.25 passes 0.1 towards +y of the line at the middle, as the
        // arc is subtracted below.
        const math::Vec2 n{d.y / length, -d.x / length};
        arc = n * (GetArcHeight() * length * s);
      }
    }
  } else {
    const float t = delayTimer.GetProgress();
    s = std::sin(t * kPi);
  }
  frame.visible = true;
  // The pop is added to the view scale, not multiplied by it: at the peak with a pop of 0.6 and a
  // base of 1, scale 1 gives 1.6 and scale 2 gives 2.6.
  frame.size = imageSize * (GetBaseScale() * (GetPopScale() * s + scale));
  frame.centre = (position - arc - viewOffset) * (zoom * scale);
  frame.angle = rotation;
  frame.colour = GetTint();
  return frame;
}

void HOMItemTransitionGenSprite::Render(const math::Vec2& viewOffset, float scale) {
  if (!sprite.HasImage()) return;
  const TransitionSpriteFrame frame = ComputeFrame(viewOffset, scale);
  if (!frame.visible) return;
  sprite.pos = frame.centre;
  sprite.size = frame.size;
  sprite.angle = frame.angle;
  sprite.colour = frame.colour;
  sprite.DrawRotated();
}

// Adds the item at the start of the animation, while OnFinish announces it on arrival.
// inventoryName links the two: when a test here fails it is not set, and OnFinish then has nothing
// to announce unless a derived kind filled it in.
void HOMItemTransitionGenSprite::Start() {
  if (!AddsToInventory()) return;
  const ItemInfo* record = Record();
  if (!record) return;
  if (!record->isInventory) {
    LOG(MSG_WARNING) << "Item " << record->name << " does not have IsInventory flag!! Not adding to inventory...";
    return;
  }
  if (!HaveInventory()) return;
  inventoryName = InventoryNameOf(record);
  if (HOMInventory* inventory = HOMInventory::Instance()) inventory->AddItem(inventoryName, false, GetInventoryCount());
}

void HOMItemTransitionGenSprite::OnFinish() {
  if (!AddsToInventory() || inventoryName.empty() || !HaveInventory()) return;
  HOMAudioManager::Instance().PlayItemDataEvent(FindRecord(inventoryName), kItemSoundToInventory);
  if (HOMInventory* inventory = HOMInventory::Instance()) inventory->SetArrival(inventoryName, true, false);
  if (owner) owner->ShowFoundText(inventoryName);
}

// If the record or slot cannot be found, endPos keeps its last value and the flight goes on to
// there.
void HOMItemTransitionGenSprite::UpdateInventoryTarget() {
  if (!HaveInventory()) return;
  const ItemInfo* record = FindRecord(inventoryName);
  HOMInventory* inventory = HOMInventory::Instance();
  if (!record || !inventory) return;
  math::Vec2 slot;
  if (inventory->GetSlotRectForItem(slot, record, true, nullptr)) endPos = slot;
}

// Picks the item's own image when there is a room, an item and a policy that allows it, otherwise
// a large icon. Without a policy, a record named key gives icon_key_lg. An empty result means
// there was no record.
std::string HOMItemTransitionGenSprite::GetSpriteName(bool* usedIcon) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool icons = !policy || policy->TransitionSpriteIgnoresItemImage();
  if (owner && item && !icons) {
    bool isImageName = false;
    const std::string path = item->GetImagePath(&isImageName);
    if (usedIcon) *usedIcon = isImageName;
    return path;
  }
  if (usedIcon) *usedIcon = true;
  const ItemInfo* record = info ? info : (item ? item->Info : nullptr);
  if (!record) return std::string();
  const bool baseIcon = !policy || policy->TransitionSpriteUsesCountedIcon();
  auto large = [policy](const ItemInfo* r, const std::string& name) {
    if (!policy) return "icon_" + name + "_lg";
    if (r && r->useIndexedIcon) return policy->GetItemIconLargeCounted(r, -1);
    return policy->GetLargeIconName(name);
  };
  // An item that counts towards another entry flies with that entry's icon. The base record may be
  // missing; the lambda then goes by name alone.
  if (!record->addInventory.empty() && baseIcon) {
    const ItemInfo* base = FindRecord(record->addInventory);
    return large(base, record->addInventory);
  }
  return large(record, record->name);
}

// ------------------------------------------------------------------ the registry

HOMTransitionFactory::HOMTransitionFactory() : kinds_(true, true, false) { RegisterFrameworkTransitions(*this); }

// The constructor hands itself to RegisterFrameworkTransitions, which must use that reference:
// calling Instance from there would re-enter the static's initialisation.
HOMTransitionFactory& HOMTransitionFactory::Instance() {
  static HOMTransitionFactory factory;
  return factory;
}

// Replacing changes the creators inside the existing entry, so there is one entry per name. A null
// creator is allowed and makes the Create methods try the other one.
void HOMTransitionFactory::Add(const std::string& name, ItemCreator itemCreator, InfoCreator infoCreator,
                               bool replace) {
  if (name.empty()) return;
  if (CreateActionCB* present = kinds_.Find(name)) {
    if (!replace) return;
    present->itemCreator = itemCreator;
    present->infoCreator = infoCreator;
    return;
  }
  kinds_.Insert(name, new CreateActionCB{name, itemCreator, infoCreator});
}

// An unknown name falls back to the default kind, and so does an empty one, which Add refuses to
// register.
const HOMTransitionFactory::CreateActionCB* HOMTransitionFactory::Lookup(const std::string& name) const {
  if (const CreateActionCB* kind = kinds_.Find(name)) return kind;
  return kinds_.Find("default");
}

// Falls back to the record creator when the kind has no item creator; such a transition knows the
// record but not the item. The caller owns the result.
HOMItemTransition* HOMTransitionFactory::CreateForItem(const std::string& name, HOMItem* item, HOMRoom* owner) const {
  if (!item) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  const CreateActionCB* kind = Lookup(name);
  if (!kind) return nullptr;
  if (kind->itemCreator) return kind->itemCreator(item, owner);
  if (kind->infoCreator && item->Info) return kind->infoCreator(item->Info, owner);
  return nullptr;
}

HOMItemTransition* HOMTransitionFactory::CreateForInfo(const std::string& name, const ItemInfo* info,
                                                       HOMRoom* owner) const {
  if (!info) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  const CreateActionCB* kind = Lookup(name);
  if (!kind) return nullptr;
  if (kind->infoCreator) return kind->infoCreator(info, owner);
  // For kinds that need a real item, the room is searched for one with the record's name. A hidden
  // one does not count, and the result is then null.
  if (kind->itemCreator && owner) {
    HOMItem* item = owner->FindItem(info->name);
    if (item && item->IsVisible()) return kind->itemCreator(item, owner);
  }
  return nullptr;
}

// ------------------------------------------------------------------ the manager

HOMItemTransitionManager::HOMItemTransitionManager() { running_.reserve(100); }

HOMItemTransitionManager::~HOMItemTransitionManager() {
  for (HOMItemTransition* t : running_) delete t;
  for (HOMItemTransition* t : pendingAdds_) delete t;
}

HOMItemTransitionManager& HOMItemTransitionManager::Instance() {
  static HOMItemTransitionManager manager;
  return manager;
}

// Takes ownership of the transition. A null one, from a kind that could not be made, passes
// through as null without an event.
HOMItemTransition* HOMItemTransitionManager::Launch(HOMItemTransition* transition, const std::string& params,
                                                    void* target, int32_t count) {
  if (!transition) return nullptr;
  transition->params = params;
  transition->target = target;
  transition->count = count;
  // Start reads the fields set above. It may set finished itself; the transition is still listed
  // and goes with the next RemoveFinished.
  transition->Start();
  (walking_ ? pendingAdds_ : running_).push_back(transition);
  // Fired after listing, so a subscriber that asks IsActiveFor gets the right answer.
  startedEvent.Fire(transition);
  return transition;
}

HOMItemTransition* HOMItemTransitionManager::StartForItem(const std::string& spec, HOMItem* item, HOMRoom* owner,
                                                          void* target) {
  std::string name, params;
  util::SplitBracket(spec, name, params, '[', ']');
  return Launch(HOMTransitionFactory::Instance().CreateForItem(name, item, owner), params, target, 1);
}

HOMItemTransition* HOMItemTransitionManager::Start(const ItemTransitionRequest& request) {
  std::string name, params;
  util::SplitBracket(request.spec, name, params, '[', ']');
  return Launch(HOMTransitionFactory::Instance().CreateForInfo(name, request.info, request.owner), params,
                request.target, request.count);
}

// Exists is tested first so that asking does not create the popup manager.
bool HOMItemTransitionManager::NothingCovers() {
  return !HOMPopupManager::Exists() || !HOMPopupManager::Instance().HasOverlayOfTypeMask(0xFFFFFFFFu, nullptr);
}

void HOMItemTransitionManager::Tick(float dt) {
  // Read once, so a popup opened by one transition does not pause the rest halfway through the
  // frame.
  const bool everyone = NothingCovers();
  // By index: a transition started meanwhile is ticked in this frame too.
  for (size_t i = 0; i < running_.size(); ++i) {
    HOMItemTransition* t = running_[i];
    if (!everyone && !t->runsUnderPopups) continue;
    if (t->finished) continue;
    t->Tick(dt);
    // Subscribers get the object while it is still alive; it is deleted below. A transition that
    // finished in its own Start was skipped above and fires no event.
    if (t->finished) finishedEvent.Fire(t);
  }
  RemoveFinished();
}

// Walks backwards so that erasing does not shift entries still to be visited. An entry leaves the
// list before its deletion, and transitions started by a destructor wait in pendingAdds_ until the
// walk is over.
void HOMItemTransitionManager::RemoveFinished() {
  walking_ = true;
  for (size_t i = running_.size(); i-- > 0;) {
    if (!running_[i]->finished) continue;
    HOMItemTransition* gone = running_[i];
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    delete gone;
  }
  walking_ = false;
  running_.insert(running_.end(), pendingAdds_.begin(), pendingAdds_.end());
  pendingAdds_.clear();
}

void HOMItemTransitionManager::Render(const math::Vec2& viewOffset, float scale) {
  const bool everyone = NothingCovers();
  for (size_t i = 0; i < running_.size(); ++i) {
    HOMItemTransition* t = running_[i];
    if (t->drawnWithOwner) continue;
    if (everyone || t->runsUnderPopups) t->Render(viewOffset, scale);
  }
}

void HOMItemTransitionManager::RenderWithOwner(const HOMRoom* room, const math::Vec2& viewOffset, float scale) {
  for (size_t i = 0; i < running_.size(); ++i) {
    HOMItemTransition* t = running_[i];
    if (t->drawnWithOwner && t->owner == room && !t->finished) t->Render(viewOffset, scale);
  }
}

// OnFinish still runs, so an item in flight is announced as arrived. The stopped objects are
// deleted before this returns, so pointers to them are dead afterwards.
void HOMItemTransitionManager::Stop(HOMRoom* room, HOMItem* item) {
  for (size_t i = 0; i < running_.size(); ++i) {
    HOMItemTransition* t = running_[i];
    if (t->finished || (room && t->owner != room) || (item && t->item != item)) continue;
    t->OnFinish();
    t->finished = true;
  }
  RemoveFinished();
}

bool HOMItemTransitionManager::IsBlockingInput() const {
  return std::any_of(running_.begin(), running_.end(), [](const HOMItemTransition* t) { return t->BlocksInput(); });
}

bool HOMItemTransitionManager::IsGoingToInventory() const {
  return std::any_of(running_.begin(), running_.end(), [](const HOMItemTransition* t) { return t->GoesToInventory(); });
}

// The pointer may be stale, so it is looked for in the list by address before finished is read
// through it.
bool HOMItemTransitionManager::IsActiveFor(const HOMItemTransition* transition) const {
  return transition && std::find(running_.begin(), running_.end(), transition) != running_.end() &&
         !transition->finished;
}

// With out null the first match is enough; otherwise the matches are appended and out is not
// cleared first.
bool HOMItemTransitionManager::FindActive(HOMItem* item, const ItemInfo* info, HOMItem* connectedItem,
                                          std::vector<HOMItemTransition*>* out) const {
  if (!item && !info && !connectedItem) return false;
  // Lets a part match its whole: a transition for key_part with addInventory key is found when
  // asking for the record of key.
  auto resolves = [info](const ItemInfo* record) {
    return record && !record->addInventory.empty() && FindRecord(record->addInventory) == info;
  };
  bool found = false;
  for (HOMItemTransition* t : running_) {
    bool match = false;
    // The null test on t->info keeps a transition without a record from matching an item without
    // one.
    if (item && (t->item == item || (t->info && t->info == item->Info))) match = true;
    if (!match && info) {
      const ItemInfo* own = t->item ? t->item->Info : nullptr;
      match = t->info == info || resolves(t->info) || (own && (own == info || resolves(own)));
    }
    if (!match && connectedItem) {
      if (t->item && t->item->Info)
        for (const std::string& c : t->item->Info->connections)
          if (util::EqualsNoCase(c, connectedItem->Name)) match = true;
      if (!match && t->info)
        for (const std::string& c : t->info->connections)
          if (util::EqualsNoCase(c, connectedItem->Name)) match = true;
    }
    if (!match) continue;
    if (!out) return true;
    out->push_back(t);
    found = true;
  }
  return found;
}

// A name match is tried first; when it fails the entry's kind still decides. Kind 2 matches
// transitions whose record lists the entry's item among its connections.
bool HOMItemTransitionManager::IsActiveForEntry(const std::string& entryName, int32_t entryKind,
                                                const ItemInfo* entryInfo, HOMItem* entryItem, bool byName) const {
  if (byName)
    for (const HOMItemTransition* t : running_) {
      if (t->info && util::EqualsNoCase(t->info->name, entryName)) return true;
      if (t->item && util::EqualsNoCase(t->item->Name, entryName)) return true;
    }
  if (entryKind == 1) return FindActive(nullptr, entryInfo, nullptr, nullptr);
  if (entryKind == 2) return FindActive(nullptr, nullptr, entryItem, nullptr);
  return false;
}

}  // namespace hom
