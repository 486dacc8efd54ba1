#include "hom/progress/hom_checkpoint_manager.h"

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/data/chapter_data.h"
#include "hom/play/action/hom_checkpoint_hint.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMCheckpointManager& HOMCheckpointManager::Instance() {
  static HOMCheckpointManager manager;
  return manager;
}

HOMCheckpointManager::HOMCheckpointManager() {
  checkpoint::CheckpointEventManager& events = checkpoint::CheckpointEventManager::Instance();
  for (const char* kind : {"minigame_start", "minigame_end", "room", "invitem"})
    events.Register(kind, nullptr, nullptr, true);
  events.Register("keyword", &MatchKeyword, nullptr, true);
}

bool HOMCheckpointManager::MatchKeyword(const std::string& value, const std::string&, void*) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !value.empty() && store && store->TestKeywords(value, false, nullptr);
}

void HOMCheckpointManager::Init() {
  if (initialised_ || checkpoint::CheckpointData::Instance().GetCheckpointCount() == 0) return;
  checkpoint::CheckpointEventManager::Instance().Attach(this);
  initialised_ = true;
}

void HOMCheckpointManager::Shutdown() {
  if (checkpoint::CheckpointEventManager::Instance().GetManager() == this)
    checkpoint::CheckpointEventManager::Instance().Attach(nullptr);
  pending_.clear();
  activeItem_ = nullptr;
  activeRoom_ = nullptr;
  initialised_ = false;
  // The next start reads the table again and builds its entries anew.
  Unbuild();
  ResetProfiles();
  current_ = nullptr;
  dirty_ = true;
  HOMCheckpointHint::Instance().Clear();
  checkpoint::CheckpointData::Destroy();
}

void HOMCheckpointManager::PostEvent(const std::string& kind, const std::string& value, HOMItem* item, HOMRoom* room,
                                     bool queue) {
  if (!initialised_) return;
  if (busy_ || queue) {
    pending_.push_back({kind, value, room, item});
    return;
  }
  busy_ = true;
  activeItem_ = item;
  activeRoom_ = room ? room : HOMRoomHooks::Get().TopRoom();
  checkpoint::CheckpointEventManager::Instance().Post(kind, value);
  activeItem_ = nullptr;
  activeRoom_ = nullptr;
  busy_ = false;
}

void HOMCheckpointManager::Update(float) {
  if (initialised_ && !pending_.empty()) {
    PendingCheckpointEvent event = pending_.front();
    pending_.erase(pending_.begin());
    PostEvent(event.kind, event.value, event.item, event.room, false);
  }
  reachedSinceUpdate_ = false;
}

void HOMCheckpointManager::OnReached(checkpoint::CheckpointInfo* checkpoint) {
  if (!checkpoint->Actions.empty()) {
    if (activeItem_) activeItem_->RunActions(checkpoint->Actions);
    else if (activeRoom_) activeRoom_->RunActions(checkpoint->Actions, std::string(), false);
    else
      LOG(MSG_BADDATA) << "Checkpoint not completed from active item or room, unable to run action: "
                       << checkpoint->Actions;
  }
  dirty_ = true;
  reachedSinceUpdate_ = true;
}

void HOMCheckpointManager::OnRefreshed(bool) {
  current_ = nullptr;
  dirty_ = true;
}

checkpoint::CheckpointInfo* HOMCheckpointManager::GetCurrentCheckpoint() {
  if (!dirty_) return current_;
  current_ = nullptr;
  dirty_ = false;
  ChapterData* chapters = ChapterData::Instance();
  ChapterInfo* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
  if (!chapter) return nullptr;
  checkpoint::CheckpointGroup* group = checkpoint::CheckpointData::Instance().FindGroup(chapter->name);
  if (!group) return nullptr;
  for (checkpoint::CheckpointInfo* c : group->checkpoints) {
    if (IsAvailable(c, true, false)) {
      current_ = c;
      break;
    }
  }
  return current_;
}

void HOMCheckpointManager::OnEntryBuilt(Entry& entry) { HOMCheckpointHint::Instance().AddCheckpoint(entry.info); }

}  // namespace hom
