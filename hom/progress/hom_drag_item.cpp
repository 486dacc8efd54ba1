/*
 * Carries one inventory item on the pointer and finds the room item beneath it. PickUp loads the
 * item's picture as a video, a biped or a sprite, and Release either drops it or has
 * ReturnToInventory start a flight back to its slot. Flights live in returns_ apart from the held
 * item, so a new item can be held while earlier ones are still travelling; Tick advances them and
 * OnReturnDone shows them in the inventory again. The hit tests ask the interaction queue before
 * they look at the room, and an area test lets several points vote.
 */
#include "hom/progress/hom_drag_item.h"

#include <algorithm>
#include <cmath>

#include "anim/biped_instance.h"
#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "cutscene/video.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_hit_size.h"

namespace hom {

namespace {

// The first nearest-edge distance: larger than any on the screen.
constexpr float kFarAway = 9999.0f;
// The touch retry widens the smallest hit size this much.
constexpr int32_t kTouchHitFactor = 3;

// Empty until Instance makes the object and again after Destroy; IfMade reads it without making
// one.
std::unique_ptr<HOMDragItem>& TheDragItem() {
  static std::unique_ptr<HOMDragItem> item;
  return item;
}

math::Vec2 Pointer() { return input::Mouse::Instance().GetPosition(0); }

// Projects p on the line and clamps t to stay between the ends. For p (3,4), a (0,0) and b (2,0),
// t is 1.5, clamped to 1, so the distance is measured to (2,0) and is about 4.12. A segment of no
// length gives the distance to a.
float SegmentDistance(const math::Vec2& p, const math::Vec2& a, const math::Vec2& b) {
  const math::Vec2 ab = b - a;
  const float length = ab.x * ab.x + ab.y * ab.y;
  float t = length > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const math::Vec2 nearest(a.x + ab.x * t, a.y + ab.y * t);
  return std::sqrt((p.x - nearest.x) * (p.x - nearest.x) + (p.y - nearest.y) * (p.y - nearest.y));
}

// The distance from a room point to the nearest edge of the item's
// rectangle.
float EdgeDistance(const math::Vec2& p, const HOMItem* item) {
  // The corners come from Position and Size, so p must be in the same room coordinates. A point
  // inside the rectangle gets its distance to the closest edge, not 0.
  const math::Vec2 a = item->Position, c = item->Position + item->Size;
  const math::Vec2 b(c.x, a.y), d(a.x, c.y);
  return std::min(
      {SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, d), SegmentDistance(p, d, a)});
}

struct SpriteReturn : HOMDragItem::RETURN_ITEM {
  ui::UISprite sprite;
  void Render(const math::Vec2&, float, const math::Vec2& position, float rotation, float scale,
              uint32_t colour) override {
    // The position passed in is the corner of the scaled picture, while the sprite is placed by
    // its centre here.
    const math::Vec2 drawn = size * scale;
    sprite.size = drawn;
    sprite.pos = position + drawn * 0.5f;
    sprite.angle = rotation;
    sprite.colour = colour;
    sprite.DrawRotated();
  }
};

struct BipedReturn : HOMDragItem::RETURN_ITEM {
  bones::BipedInstance biped;
  void Render(const math::Vec2& offset, float, const math::Vec2& position, float, float scale,
              uint32_t colour) override {
    biped.position = position + size * 0.5f;
    biped.scale = scale;
    biped.colour = colour;
    biped.Render(offset);
  }
};

// Owns its video and hands it back to the provider when the record goes. Rotation and colour are
// ignored, so a returning video neither spins nor fades.
struct VideoReturn : HOMDragItem::RETURN_ITEM {
  cutscene::Video* video = nullptr;
  ~VideoReturn() override {
    if (video) cutscene::VideoProvider::Instance().Release(video);
  }
  void Render(const math::Vec2&, float uiScale, const math::Vec2& position, float, float scale, uint32_t) override {
    if (video) video->Render(math::Vec2(-position.x, -position.y), uiScale * scale);
  }
};

// The half added rounds to the nearest step: alpha 0.5 gives 127.5 + 0.5 = 128, so the colour is
// 0x80FFFFFF.
uint32_t WhiteWithAlpha(float alpha) {
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  return (a << 24) | 0x00FFFFFFu;
}

}  // namespace

// ---------------------------------------------------------- area tester

void HOMAreaHitTesterDefault::Begin(HOMItem* draggedItem, int32_t pointCount) {
  candidates_.clear();
  // A negative count is raised to 0, since the cast to size_t would turn it into a huge
  // reservation.
  candidates_.reserve(static_cast<size_t>(std::max(pointCount, 0)));
  preferred_ = nullptr;
  preferredIndex_ = -1;
  dragged_ = draggedItem;
}

// Each call is one vote from one sampled point. The preferred item is the one with the lowest
// Layer so far; on equal layers the earlier one stays.
void HOMAreaHitTesterDefault::Add(HOMItem* item) {
  if (!item) return;
  if (!preferred_ || item->Layer < preferred_->Layer) preferred_ = item;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (candidates_[i].item != item) continue;
    candidates_[i].votes += 1.0f;
    if (item == preferred_) preferredIndex_ = static_cast<int32_t>(i);
    return;
  }
  candidates_.push_back({item, 1.0f});
}

// The most votes win after weighting: the candidate at preferredIndex_ counts double, and one that
// passes the combination test with the dragged item counts one and a half times. Two votes with
// both bonuses become 6 and beat 5 plain ones. On a tie the candidate added first stays.
HOMItem* HOMAreaHitTesterDefault::Pick() {
  if (candidates_.empty()) return nullptr;
  if (candidates_.size() == 1) return candidates_.front().item;
  HOMItem* best = nullptr;
  float bestVotes = -1.0f;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    float votes = candidates_[i].votes;
    if (static_cast<int32_t>(i) == preferredIndex_) votes *= 2.0f;
    HOMItem* item = candidates_[i].item;
    if (dragged_ && TryCombineItems(dragged_, item, item->Room, kCombineTest)) votes *= 1.5f;
    if (votes > bestVotes) {
      bestVotes = votes;
      best = item;
    }
  }
  (void)owner_;
  return best;
}

// ------------------------------------------------------------ lifetime

HOMDragItem::HOMDragItem() = default;

HOMDragItem::~HOMDragItem() {
  ClearReturns();
  ClearVisuals();
}

// The policy may supply its own drag item; without one the plain class is used. The object is
// stored before Init runs, so a call to Instance from there finds it instead of making another.
HOMDragItem* HOMDragItem::Instance() {
  std::unique_ptr<HOMDragItem>& item = TheDragItem();
  if (!item) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    HOMDragItem* made = policy ? policy->NewDragItem() : nullptr;
    item.reset(made ? made : new HOMDragItem);
    item->Init();
  }
  return item.get();
}

HOMDragItem* HOMDragItem::IfMade() { return TheDragItem().get(); }

void HOMDragItem::Destroy() { TheDragItem().reset(); }

void HOMDragItem::Init() { hitTester_.reset(CreateHitTester()); }

HOMAreaHitTester* HOMDragItem::CreateHitTester() { return new HOMAreaHitTesterDefault(this); }

// A video belongs to its provider and is released there. ReturnToInventory may have moved it into
// a flight already, and then video_ is null and nothing is released here.
void HOMDragItem::ClearVisuals() {
  sprite_.LoadImage(std::string());
  biped_.reset();
  if (video_) cutscene::VideoProvider::Instance().Release(video_);
  video_ = nullptr;
  visualSize_ = math::Vec2(0.0f, 0.0f);
}

// Ends the flights where they are, but still runs OnReturnDone for each, so their items are shown
// in the inventory again.
void HOMDragItem::ClearReturns() {
  for (const auto& record : returns_) OnReturnDone(record.get());
  returns_.clear();
  locked = false;
}

// The numbers are 3 for a video, 2 for a biped, 1 for a sprite and 0 for no picture;
// ReturnToInventory chooses its record by them.
int32_t HOMDragItem::GetVisualKind() const {
  if (video_) return 3;
  if (biped_) return 2;
  if (sprite_.HasImage()) return 1;
  return 0;
}

bool HOMDragItem::IsReturning(const ItemInfo* item) const {
  return std::any_of(returns_.begin(), returns_.end(), [item](const auto& r) { return r->item == item; });
}

math::Vec2 HOMDragItem::GetGrabOffset() const {
  if (anchorMode == 2) return math::Vec2(-grabDistance, -grabDistance);
  if (anchorMode == 3) return math::Vec2(grabDistance, -grabDistance);
  return math::Vec2(0.0f, 0.0f);
}

// Scales the icon's own offset to screen units: with an inverseWidth of 0.001, an iconOffsetX of
// 20 becomes 0.02.
math::Vec2 HOMDragItem::GetItemOffset(const ItemInfo* item) {
  if (!item) return math::Vec2(0.0f, 0.0f);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  return math::Vec2(item->iconOffsetX * screen.inverseWidth, item->iconOffsetY * screen.inverseHeight);
}

// Mode 1 puts the corner at the position and the others centre on it: position (0.5, 0.5) and size
// (0.2, 0.1) give (0.4, 0.45) in mode 0. GetGrabOffset reads anchorMode itself, so mode should be
// that same value, as the callers here pass it.
void HOMDragItem::GetDrawPos(math::Vec2& out, const math::Vec2& position, const math::Vec2& size, int32_t mode) {
  if (mode == 1) {
    out = position;
    return;
  }
  out = position - size * 0.5f;
  if (mode == 2 || mode == 3) out += GetGrabOffset();
}

// ------------------------------------------------------------- holding

void HOMDragItem::PickUp(const ItemInfo* item) {
  HOMInventory* inventory = HOMInventory::Instance();
  if (!inventory || !item || item == held_) return;
  // The lock must go first: a locked Release may return early, and the old item would then be
  // overwritten without going back to the inventory.
  locked = false;
  Release(true, true);
  held_ = item;
  ClearVisuals();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string icon = policy ? policy->GetLargeIconName(item->name) : "icon_" + item->name + "_lg";
  if (item->iconType == ItemInfo::kIconVideo) {
    video_ = cutscene::VideoProvider::Instance().Acquire(icon);
    // If no video is available the size stays zero and GetVisualKind gives 0, so the item can
    // still be held and later goes back without a flight.
    if (video_) {
      video_->Tick(0.0f, false);
      math::Vec2 low, high;
      video_->ComputeBounds(low, high);
      visualSize_ = high - low;
    }
  } else if (item->iconType == ItemInfo::kIconBiped) {
    biped_ = std::make_unique<bones::BipedInstance>();
    biped_->SetAnimation(icon);
    biped_->LoadBoneImages();
    biped_->loop = true;
    math::Vec2 low, high;
    biped_->GetBounds(low, high);
    visualSize_ = high - low;
  } else {
    sprite_.LoadImage(icon);
    sprite_.pos = math::Vec2(0.0f, 0.0f);
    sprite_.GetImageSize(visualSize_, 1.0f);
  }
  // The inventory is told and the event fired last, when held_ and the picture already describe
  // the new item.
  inventory->SetHeld(item, true);
  OnPickedUp();
  events[kPickedUp].Fire(item);
}

// A locked item stays held as long as the inventory still has it; once it is gone from there, the
// lock is dropped and the release goes on. held_ is cleared after the event, so listeners can
// still ask what was held.
void HOMDragItem::Release(bool returnToInventory, bool flag) {
  if (!held_) return;
  if (locked) {
    HOMInventory* inventory = HOMInventory::Instance();
    if (inventory && inventory->HasItem(held_->name, true, true)) return;
    locked = false;
  }
  const ItemInfo* item = held_;
  if (returnToInventory) {
    ReturnToInventory(flag);
    events[flag ? kReturnedFlagged : kReturned].Fire(item);
  } else {
    events[flag ? kReleasedFlagged : kReleased].Fire(item);
  }
  held_ = nullptr;
  ClearVisuals();
}

void HOMDragItem::ReturnToInventory(bool flag) {
  HOMInventory* inventory = HOMInventory::Instance();
  if (!inventory || !held_) return;
  const int32_t kind = GetVisualKind();
  // With no picture there is nothing to fly, so the sound and the slot are handled at once, as
  // OnReturnDone does at the end of a flight.
  if (kind == 0) {
    HOMAudioManager::Instance().PlayItemDataEvent(held_, kItemSoundToInventory);
    inventory->ShowItem(held_->name);
    return;
  }
  std::unique_ptr<RETURN_ITEM> record;
  if (kind == 3) {
    auto video = std::make_unique<VideoReturn>();
    video->video = video_;
    // The record now owns the video; clearing video_ keeps ClearVisuals, which Release calls next,
    // from releasing it under the flight. A biped or sprite is loaded again by name instead.
    video_ = nullptr;
    record = std::move(video);
  } else if (kind == 2) {
    auto biped = std::make_unique<BipedReturn>();
    biped->biped.SetAnimation(biped_->GetAnimationName());
    biped->biped.LoadBoneImages();
    biped->biped.loop = true;
    record = std::move(biped);
  } else {
    auto sprite = std::make_unique<SpriteReturn>();
    sprite->sprite.LoadImage(sprite_.name);
    sprite->sprite.pos = math::Vec2(0.0f, 0.0f);
    record = std::move(sprite);
  }
  record->item = held_;
  record->size = visualSize_;
  record->spin = ReturnSpin();
  math::Vec2 slotCentre, slotSize;
  const bool slotFound = inventory->GetSlotRectForItem(slotCentre, held_, true, &slotSize);
  const math::Vec2 offset = GetItemOffset(held_);
  // Start and end are worked out with their own scales, so a picture that changes size is still
  // anchored correctly at both ends.
  GetDrawPos(record->start, Pointer() + offset, visualSize_ * record->startScale, anchorMode);
  GetDrawPos(record->end, slotCentre + offset, visualSize_ * record->endScale, anchorMode);
  record->counter.Start(ReturnTime());
  RETURN_ITEM* started = record.get();
  returns_.push_back(std::move(record));
  const math::Vec2 way = started->end - started->start;
  const float distance = std::sqrt(way.x * way.x + way.y * way.y);
  // A flight needs a slot and a way of at least half the picture's width: for width 0.1, anything
  // under 0.05 is too short. Otherwise the counter is put below zero, which is what TickReturns
  // takes as finished.
  if (slotFound && distance >= visualSize_.x * 0.5f) OnReturnStarted(started, flag);
  else started->counter.remaining = -1.0f;
}

void HOMDragItem::OnReturnDone(RETURN_ITEM* record) {
  if (!record) return;
  HOMAudioManager::Instance().PlayItemDataEvent(record->item, kItemSoundToInventory);
  if (HOMInventory* inventory = HOMInventory::Instance()) inventory->ShowItem(record->item->name);
}

// --------------------------------------------------------------- frames

void HOMDragItem::TickReturn(RETURN_ITEM* record, float dt) { record->counter.Tick(dt); }

void HOMDragItem::TickReturns(float dt) {
  // Runs backwards so that erasing a finished record does not shift one that is still to be
  // ticked. A counter at exactly 0 counts as still running.
  for (size_t i = returns_.size(); i-- > 0;) {
    RETURN_ITEM* record = returns_[i].get();
    TickReturn(record, dt);
    if (record->counter.remaining >= 0.0f) continue;
    OnReturnDone(record);
    returns_.erase(returns_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMDragItem::Tick(float dt) {
  TickReturns(dt);
  if (video_) video_->Tick(dt, false);
  else if (biped_) biped_->Update(dt);
  else if (sprite_.HasImage()) sprite_.Tick(dt);
  // A lock has meaning only for a held item, so it must not carry over to the next one.
  if (!held_) locked = false;
}

// Moves in a straight line: from x 0.2 to 0.6 with t 0.25 it is at 0.3. The clamp keeps a counter
// that has run out from carrying the picture past its slot.
math::Vec2 HOMDragItem::GetReturnPosition(const RETURN_ITEM* record) const {
  const float t = std::clamp(record->counter.GetProgress(), 0.0f, 1.0f);
  return record->start + (record->end - record->start) * t;
}

void HOMDragItem::DrawReturn(RETURN_ITEM* record, const math::Vec2& offset, float uiScale) {
  const float t = std::clamp(record->counter.GetProgress(), 0.0f, 1.0f);
  const math::Vec2 position = GetReturnPosition(record);
  const float rotation = t * ReturnSpin() * record->spinFactor;
  const float alpha = record->startAlpha + (record->endAlpha - record->startAlpha) * t;
  const float scale = record->startScale + (record->endScale - record->startScale) * t;
  record->Render(offset, uiScale, position, rotation, scale, WhiteWithAlpha(alpha));
}

void HOMDragItem::DrawReturns(const math::Vec2& offset, float uiScale) {
  for (const auto& record : returns_) DrawReturn(record.get(), offset, uiScale);
}

void HOMDragItem::Render(const math::Vec2& offset, float uiScale) {
  // Flights are drawn first, so the held item lies over them.
  DrawReturns(offset, uiScale);
  if (!held_) return;
  math::Vec2 at;
  GetDrawPos(at, Pointer(), visualSize_, anchorMode);
  at += GetItemOffset(held_);
  if (video_) {
    // The video is drawn enlarged by uiScale, so its position is divided by it. Centred modes
    // convert the centre and step back to the corner: corner 0.4, size 0.2 and uiScale 2 give 0.5
    // / 2 - 0.1 = 0.15. Mode 1 converts the corner itself, to 0.2.
    if (uiScale > 1.0f) {
      if (anchorMode == 0 || anchorMode == 2 || anchorMode == 3)
        at = (at + visualSize_ * 0.5f) * (1.0f / uiScale) - visualSize_ * 0.5f;
      else at = at * (1.0f / uiScale);
    }
    video_->Render(math::Vec2(-at.x, -at.y), uiScale);
  } else if (biped_) {
    biped_->position = at + visualSize_ * 0.5f;
    biped_->Render(offset);
  } else if (sprite_.HasImage()) {
    sprite_.pos = at;
    sprite_.size = visualSize_;
    sprite_.Draw();
  }
}

// ------------------------------------------------------------ hit tests

const ItemInfo* HOMDragItem::GetSlotItemAt(const math::Vec2& point, InventoryEntry** outEntry) {
  HOMInventory* inventory = HOMInventory::Instance();
  InventoryEntry* entry = inventory ? inventory->GetItemAt(point) : nullptr;
  if (!entry || !entry->item || entry->count <= 0) return nullptr;
  // A single copy that is already on the pointer cannot be taken again, but a second one can.
  if (entry->held && entry->count <= 1) return nullptr;
  // Copies still arriving do not count: 3 with 2 arriving leaves one to take, 2 with 2 leaves
  // none. While a flight of this item is under way, none can be taken.
  if (entry->count <= entry->arriving || IsReturning(entry->item)) return nullptr;
  if (outEntry) *outEntry = entry;
  return entry->item;
}

HOMItem* HOMDragItem::HitTest(const math::Vec2& point, HOMRoom* room, bool forClick, bool useGrabOffset) {
  // DoHitTest reads the setting from the member, so the old value is put back afterwards for any
  // outer call.
  const bool saved = grabOffsetInUse_;
  grabOffsetInUse_ = useGrabOffset;
  HOMItem* hit = DoHitTest(point, room, forClick);
  grabOffsetInUse_ = saved;
  return hit;
}

HOMItem* HOMDragItem::WalkRoom(const math::Vec2& point, HOMRoom* room) {
  HOMRoom::ItemList& items = room->GetItems();
  // Walks from the end of the list, so where items overlap the later one is hit.
  for (size_t i = items.Size(); i-- > 0;) {
    HOMItem* item = items.At(i);
    // Only active items with a record take part.
    if (!item || item->Deleted || !item->Info || !item->Active) continue;
    if (item->HitTest(point)) return item;
  }
  return nullptr;
}

HOMItem* HOMDragItem::DoHitTest(const math::Vec2& point, HOMRoom* room, bool forClick) {
  // A queued item answers for the pointer, even when there is no room.
  if (HOMItem* queued = HOMInteractionQueue::Instance().TakeCurrentItem(forClick)) return queued;
  if (!room) return nullptr;
  const math::Vec2 at = grabOffsetInUse_ ? point + GetGrabOffset() : point;
  HOMItem* hit = WalkRoom(at, room);
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // A touch click that hit nothing is tried again with a larger smallest size, for example 30
  // instead of 10. That size is shared by other hit tests, so it is restored straight after the
  // walk.
  if (!hit && forClick && toleranceAllowed_ && policy && policy->IsTouchInput() && ui::minHitSize > 0) {
    const int32_t size = ui::minHitSize;
    ui::minHitSize = size * kTouchHitFactor;
    hit = WalkRoom(at, room);
    ui::minHitSize = size;
  }
  return forClick ? ResolveLinkedHit(at, hit) : hit;
}

// Passes a click on an item with connections to one of its linked items. The first linked item
// under the point wins at once; otherwise the one with the nearest edge is taken, so 0.1 beats
// 0.3. Inactive or hidden ones are left out, and if none remains the item itself is returned.
HOMItem* HOMDragItem::ResolveLinkedHit(const math::Vec2& point, HOMItem* item) {
  if (!item || !item->Info || item->Info->connections.empty() || !item->Room) return item;
  HOMRoom* room = item->Room;
  // EdgeDistance needs room coordinates, while HitTest is given the point as it came.
  const math::Vec2 roomPoint = HOMItemRoomCalls::Get().ToRoomPoint(room, point);
  HOMItem* nearest = nullptr;
  float nearestDistance = kFarAway;
  for (const std::string& name : item->Info->connections) {
    HOMItem* linked = room->FindItem(name);
    if (!linked || !linked->Active || !linked->IsVisible()) continue;
    if (linked->HitTest(point)) return linked;
    const float distance = EdgeDistance(roomPoint, linked);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = linked;
    }
  }
  return nearest ? nearest : item;
}

// Tests the points one by one without the grab offset and lets the tester choose among the hits.
// The touch retry is off meanwhile, so near misses do not vote, and its setting is restored after
// the choice.
HOMItem* HOMDragItem::HitTestArea(const std::vector<math::Vec2>& points, HOMRoom* room, HOMItem* draggedItem,
                                  bool forClick) {
  if (HOMItem* queued = HOMInteractionQueue::Instance().TakeCurrentItem(forClick)) return queued;
  if (!hitTester_) return nullptr;
  const bool saved = toleranceAllowed_;
  toleranceAllowed_ = false;
  hitTester_->Begin(draggedItem, static_cast<int32_t>(points.size()));
  for (const math::Vec2& point : points) {
    if (HOMItem* hit = HitTest(point, room, forClick, false)) hitTester_->Add(hit);
    if (hitTester_->IsDone()) break;
  }
  HOMItem* picked = hitTester_->Pick();
  toleranceAllowed_ = saved;
  return picked;
}

}  // namespace hom
