/*
 * Copies position, rotation, scale and alpha from objects of a video's scene onto room items.
 * Setup stores the video and the rule set, and Build turns the names in the rules into links of
 * unowned pointers that Update walks on each call. While the room is still loading Setup only
 * marks itself as waiting, and the first Update after loading builds the links. Registry events
 * remove the links of an item that goes, and clear everything when it is the video itself.
 */
#include "hom/play/item/hom_video_sync.h"

#include <cstdint>

#include "core/string_util.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMVideoSync::~HOMVideoSync() {
  if (listening_) {
    HOMItemRegistry& items = HOMItemRegistry::Instance();
    items.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
    items.GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  }
  links_.clear();
}

bool HOMVideoSync::Setup(HOMItemVideo* video, const VideoSyncSet* set) {
  Clear();
  if (!video || !set || !video->GetVideo() || set->rules.empty()) return false;
  video_ = video;
  set_ = set;
  // The subscriptions outlive Clear, so calling Setup again does not add a second pair; the
  // destructor ends them.
  if (!listening_) {
    HOMItemRegistry& items = HOMItemRegistry::Instance();
    items.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &HOMVideoSync::ItemGone);
    items.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &HOMVideoSync::ItemGone);
    listening_ = true;
  }
  if (!video->Room) return false;
  if (video->Room->IsLoading()) {
    waiting_ = true;
    return true;
  }
  if (!Build()) {
    Clear();
    return false;
  }
  Update();
  return true;
}

bool HOMVideoSync::Build() {
  cutscene::Video* scene = video_ ? video_->GetVideo() : nullptr;
  if (!scene || !video_->Room) {
    Clear();
    return false;
  }
  links_.clear();
  const std::vector<HOMItem*>& items = video_->Room->GetItems().items;
  for (const auto& record : set_->rules) {
    HOMItem* target = nullptr;
    // Runs from the back, so the last item of a given name is the one that follows.
    for (size_t i = items.size(); i-- > 0 && !target;)
      if (items[i] && util::EqualsNoCase(items[i]->Name, record->target)) target = items[i];
    cutscene::VidObjBase* object = scene->FindObject(record->videoObj);
    // A rule missing its item or its object is skipped, so Build can succeed with no links at all.
    if (target && object) links_.push_back({object, target, record.get()});
  }
  return true;
}

void HOMVideoSync::Update() {
  if (!video_ || !set_) return;
  if (waiting_) {
    if (!video_->Room) {
      Clear();
      return;
    }
    if (video_->Room->IsLoading()) return;
    waiting_ = false;
    if (!Build()) {
      Clear();
      return;
    }
  }
  // Read once, so all rules are judged against the same frame.
  const int32_t frame = video_->CurrentFrame();
  for (const Link& link : links_) {
    const VideoSyncInfo& rule = *link.record;
    if (!rule.IsActive(frame) || !link.target->IsVisible()) continue;
    if (rule.syncPos)
      link.target->SetPosition(rule.SyncedPosition(link.object->GetScreenPos(), link.object->size, link.target->Size),
                               true);
    if (rule.syncRot) link.target->SetRotation(link.object->rotation, true);
    if (rule.syncScale) link.target->Scale = link.object->GetScreenScale().x;
    // Alpha is the top byte of the colour: 0x80FFFFFF gives 128 / 255, about 0.5.
    if (rule.syncAlpha) link.target->Alpha = static_cast<float>((link.object->colour >> 24) & 0xFFu) / 255.0f;
  }
}

void HOMVideoSync::Clear() {
  links_.clear();
  video_ = nullptr;
  set_ = nullptr;
  waiting_ = false;
}

void HOMVideoSync::OnItemGone(HOMItem* item) {
  if (!item) return;
  if (video_ && item == static_cast<HOMItem*>(video_)) {
    Clear();
    return;
  }
  // Several rules may drive one item, so the search goes on after a match; going backwards keeps
  // the remaining indices valid after an erase.
  for (size_t i = links_.size(); i-- > 0;)
    if (links_[i].target == item) links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
}

void HOMVideoSync::ItemGone(HOMItem* item, void* owner, intptr_t) { static_cast<HOMVideoSync*>(owner)->OnItemGone(item); }

}  // namespace hom
