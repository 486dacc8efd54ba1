/*
 * Ties the progress and image changes of pieces to video items in the room. The first class holds
 * one video back by its Paused flag: OnItemCorrect moves the target stop frame on, and the next
 * Tick lets the video run until it gets there. The second keeps a record for each changing piece,
 * which ChangeImage creates and Tick takes through hiding, video and showing. Both report
 * themselves busy from this state, so they depend on being ticked regularly.
 */
#include "hom/minigame/anim/hom_item_anim_video.h"

#include <cstdio>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/effect_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---------------------------------------------------------------- video

void HOMMinigameVideoAnim::Init() {
  // Each failure sets finished and returns before videoItem is assigned, and the other methods
  // test videoItem before they use the video.
  if (params.empty()) {
    LOG(MSG_BADDATA) << "Need video item name for video ItemAnim!";
    finished = 1;
    return;
  }
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room) {
    finished = 1;
    return;
  }
  VideoAnimData* table = VideoAnimData::Instance();
  record = table ? table->Find(params) : nullptr;
  if (!record) {
    LOG(MSG_BADDATA) << "Cannot find data entry " << params << " for video ItemAnim!";
    finished = 1;
    return;
  }
  HOMItem* item = room->FindItem(record->video);
  if (!item) {
    LOG(MSG_BADDATA) << "Cannot find video item " << record->video << " for video ItemAnim!";
    finished = 1;
    return;
  }
  auto* video = dynamic_cast<HOMItemVFXEntry*>(item);
  if (!video || !util::EqualsNoCase(item->GetTypeName(), "video")) {
    LOG(MSG_BADDATA) << "Item " << record->video << " should have video type!";
    finished = 1;
    return;
  }
  videoItem = video;
  // With stop frames 10, 25 and 40 and start set, the video runs to 10 at once and the first
  // correct piece sends it to 25; without start it waits, and that piece sends it to 10.
  stepIndex = record->start ? 0 : -1;
  if (!record->start) videoItem->Paused = true;
}

bool HOMMinigameVideoAnim::MayPlay() const {
  if (!videoItem || !record) return false;
  // Just the current target counts, so two pieces reported in quick succession carry the video
  // past the first stop without a halt. Beyond the last stop it stays paused.
  const auto count = static_cast<int32_t>(record->frames.size());
  return stepIndex >= 0 && stepIndex < count &&
         videoItem->CurrentFrame() < record->frames[static_cast<size_t>(stepIndex)];
}

void HOMMinigameVideoAnim::Tick(float) {
  if (!videoItem) return;
  const bool may = MayPlay();
  if (videoItem->Paused && may) videoItem->Paused = false;
  else if (!videoItem->Paused && !may) videoItem->Paused = true;
}

// Paused changes in Tick, so a piece just reported correct makes this true from the next tick on.
bool HOMMinigameVideoAnim::IsBusy() { return videoItem && !videoItem->Paused; }

bool HOMMinigameVideoAnim::IsItemBusy(HOMItem*, int32_t) {
  return record && record->isBlocking && videoItem && !videoItem->Paused;
}

bool HOMMinigameVideoAnim::OnItemCorrect(HOMItem* item, int32_t) {
  // A piece counts once, however often it is reported, so it cannot move the video on twice.
  if (!item || countedItems.Find(item->Name) == item) return false;
  countedItems.Insert(item->Name, item);
  ++stepIndex;
  if (started && videoItem && record && stepIndex >= 0 &&
      stepIndex < static_cast<int32_t>(record->frames.size()))
    videoItem->savedFrame = record->frames[static_cast<size_t>(stepIndex)];
  return false;
}

// ---------------------------------------------------------------- fade_video

void HOMMinigameItemAnimChangeVideo::ShowHideItem(HOMItem* item, bool show) {
  if (!item) return;
  char list[48];
  // Gives "show_item[0.20]" with the default time. The action goes through the item's queue, which
  // Tick watches to learn when the fade is over.
  std::snprintf(list, sizeof list, show ? "show_item[%.2f]" : "hide_item[%.2f]", static_cast<double>(GetShowTime()));
  item->RunActions(list);
}

bool HOMMinigameItemAnimChangeVideo::IsItemBusy(HOMItem* item, int32_t) {
  for (const auto& record : records)
    if (record->item == item) return true;
  return false;
}

bool HOMMinigameItemAnimChangeVideo::ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void*) {
  if (!item) return false;
  for (size_t i = 0; i < records.size(); ++i) {
    VideoChangeRecord& record = *records[i];
    if (record.item != item) continue;
    if (record.showing) {
      // Already showing its image: the new change is a turn of its own.
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    // A change while the item still turns becomes the image the turn ends
    // on: set at once instead, it would be overwritten by the running
    // change's image when its scene ends (a card closed mid-turn showing its
    // face while the minigame holds it face down). A scene not yet shown
    // follows the new image.
    record.imageName = image;
    record.flag = flag;
    if (!record.videoItem || !record.videoItem->Visible) record.videoItem = FindVideo(item, image);
    return true;
  }
  if (!started) {
    item->SetImage(image);
    return true;
  }
  // Must come after the search above: during a turn from a to b the item's image is still a, and a
  // request for a has to reach the record instead of counting as already met.
  if (util::EqualsNoCase(item->Image, image)) return true;
  auto record = std::make_unique<VideoChangeRecord>();
  record->item = item;
  record->imageName = image;
  record->flag = flag;
  record->videoItem = FindVideo(item, image);
  ShowHideItem(item, false);
  records.push_back(std::move(record));
  return true;
}

HOMItem* HOMMinigameItemAnimChangeVideo::FindVideo(HOMItem* item, const std::string& image) {
  HOMRoom* room = item ? item->Room : nullptr;
  HOMItem* video = room ? room->FindItem(image + "_anim") : nullptr;
  if (!video) return nullptr;
  if (util::EqualsNoCase(video->GetTypeName(), "video")) return video;
  LOG(MSG_BADDATA) << "Item " << image << "_anim must have 'video' type.";
  return nullptr;
}

void HOMMinigameItemAnimChangeVideo::Tick(float) {
  for (size_t i = records.size(); i-- > 0;) {
    VideoChangeRecord& record = *records[i];
    if (record.showing) {
      bool fading = false;
      // Other queued actions do not hold the record, just unfinished ones that affect alpha.
      for (const HOMAction* action : record.item->ActionQueue)
        if (action->AffectsAlpha() && !action->IsDone()) fading = true;
      if (!fading) records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The piece must have finished hiding before the video appears. Without a video the new image
    // follows directly.
    if (!record.item->ActionQueue.empty()) continue;
    if (HOMItem* video = record.videoItem) {
      if (!video->Visible) {
        video->SetVisible(true);
        // Leaves IsAnimated to the next tick, so the video is shown for at least one tick before
        // its end is tested.
        continue;
      }
      if (video->IsAnimated()) continue;
    }
    // The image is exchanged while the piece is hidden, so the change itself is not seen.
    record.item->SetImage(record.imageName);
    ShowHideItem(record.videoItem, false);
    ShowHideItem(record.item, true);
    record.showing = true;
  }
}

void HOMMinigameItemAnimChangeVideo::ForgetItem(HOMItem* item, int32_t) {
  for (size_t i = records.size(); i-- > 0;) {
    VideoChangeRecord& record = *records[i];
    if (record.item != item) continue;
    if (record.videoItem && record.videoItem->Visible) record.videoItem->SetVisible(false);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameItemAnimChangeVideo::EndAll() {
  for (auto& record : records) {
    // Uses SetVisible instead of the timed actions, because the records are dropped here and no
    // later Tick would follow a fade.
    if (record->videoItem && record->videoItem->Visible) record->videoItem->SetVisible(false);
    if (record->item && !record->item->Visible) record->item->SetVisible(true);
  }
  records.clear();
}

namespace item_anim_video {
HOMMinigameItemAnim* CreateVideo(HOMMinigameBase* m) { return new HOMMinigameVideoAnim(m); }
HOMMinigameItemAnim* CreateChangeVideo(HOMMinigameBase* m) { return new HOMMinigameItemAnimChangeVideo(m); }
}  // namespace item_anim_video

}  // namespace hom
