/*
 * Feeds game events to the checkpoint system and acts on the checkpoints they reach. PostEvent
 * handles one event at a time, remembering the item and room it came from; events that arrive
 * meanwhile, or are marked for queueing, wait in pending_, from which Update takes one per call. A
 * reached checkpoint runs its actions in that item or room and raises two flags: one makes Update
 * refresh goals and the global hint, the other makes GetCurrentCheckpoint search again. Nothing is
 * posted until Init has succeeded.
 */
#include "hom/progress/hom_checkpoint_manager.h"

#include <algorithm>

#include "app/debug_menu.h"
#include "base/log.h"
#include "core/vec.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/play/action/hom_checkpoint_hint.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_goal_manager.h"
#include "ui/fonts/font_manager.h"

namespace hom {

HOMCheckpointManager& HOMCheckpointManager::Instance() {
  static HOMCheckpointManager manager;
  return manager;
}

HOMCheckpointManager::HOMCheckpointManager() {
  checkpoint::CheckpointEventManager& events = checkpoint::CheckpointEventManager::Instance();
  for (const char* kind : {"minigame_start", "minigame_end", "room", "invitem"})
    events.Register(kind, nullptr, nullptr, true);
  // Keywords get a matcher that asks the record store, so a checkpoint depends on what holds now
  // and not on the name posted.
  events.Register("keyword", &MatchKeyword, nullptr, true);
}

bool HOMCheckpointManager::MatchKeyword(const std::string& value, const std::string&, void*) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !value.empty() && store && store->TestKeywords(value, false, nullptr);
}

void HOMCheckpointManager::Init() {
  // With an empty checkpoint table nothing is connected and initialised_ stays false, so a later
  // call can still succeed once the table is filled.
  if (initialised_ || checkpoint::CheckpointData::Instance().GetCheckpointCount() == 0) return;
  checkpoint::CheckpointEventManager::Instance().Attach(this);
  HOMRoomCache::Instance().released.Subscribe(this, &OnRoomReleased);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &OnItemDestroyed);
  HOMChapterManager::Instance().OverlayFinished.Subscribe(
      this, [](HOMChapterOverlay*, ChapterInfo*, void* self, intptr_t) {
        // The current checkpoint is looked up in the current chapter's group, so it is searched
        // for again after a chapter card.
        static_cast<HOMCheckpointManager*>(self)->MarkCurrentDirty();
      });
  initialised_ = true;
}

// Rooms are held as plain pointers. A released one is cleared here, also in waiting events, which
// stay queued and fall back to their item's room or the top room.
void HOMCheckpointManager::OnRoomReleased(HOMRoom* room, void* self, intptr_t) {
  auto* manager = static_cast<HOMCheckpointManager*>(self);
  if (manager->activeRoom_ == room) manager->activeRoom_ = nullptr;
  for (PendingCheckpointEvent& event : manager->pending_)
    if (event.room == room) event.room = nullptr;
}

// Clears the item in the event being handled too, so a checkpoint reached later in that event runs
// its actions in the room instead.
void HOMCheckpointManager::OnItemDestroyed(HOMItem* item, void* self, intptr_t) {
  auto* manager = static_cast<HOMCheckpointManager*>(self);
  if (manager->activeItem_ == item) manager->activeItem_ = nullptr;
  for (PendingCheckpointEvent& event : manager->pending_)
    if (event.item == item) event.item = nullptr;
}

void HOMCheckpointManager::Shutdown() {
  HOMRoomCache::Instance().released.Unsubscribe(this);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  HOMChapterManager::Instance().OverlayFinished.Unsubscribe(this);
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
  // Comes last, because the entries and the hint were given pointers to this table's checkpoints
  // and have to let go of them first.
  checkpoint::CheckpointData::Destroy();
}

void HOMCheckpointManager::PostEvent(const std::string& kind, const std::string& value, HOMItem* item, HOMRoom* room,
                                     bool queue) {
  if (!initialised_) return;
  // Actions run by a checkpoint may post events themselves. Handling those at once would overwrite
  // the active item and room of the outer event, so they are queued.
  if (busy_ || queue) {
    pending_.push_back({kind, value, room, item});
    return;
  }
  busy_ = true;
  activeItem_ = item;
  // A room passed in wins over the item's own room; with neither, the top room is used.
  activeRoom_ = room ? room : item ? item->Room : nullptr;
  if (!activeRoom_) activeRoom_ = HOMRoomHooks::Get().TopRoom();
  checkpoint::CheckpointEventManager::Instance().Post(kind, value);
  activeItem_ = nullptr;
  activeRoom_ = nullptr;
  busy_ = false;
}

void HOMCheckpointManager::Update(float) {
  if (initialised_ && !pending_.empty()) {
    // Copied out and removed before posting, because handling it may add to the queue. Events
    // added that way wait for a later Update.
    PendingCheckpointEvent event = pending_.front();
    pending_.erase(pending_.begin());
    PostEvent(event.kind, event.value, event.item, event.room, false);
  }
  // Checked after the queue, so a checkpoint reached just above is dealt with in the same call,
  // and several reached since the last Update cost one refresh.
  if (!reachedSinceUpdate_) return;
  reachedSinceUpdate_ = false;
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) goals->Update();
  HOMStateServices& states = HOMStateServices::Get();
  if (HOMGameState* state = states.CurrentState()) states.PickGlobalHint(state);
}

void HOMCheckpointManager::OnReached(checkpoint::CheckpointInfo* checkpoint) {
  if (!checkpoint->Actions.empty()) {
    // The item takes precedence over the room. With neither, the actions are logged and dropped,
    // but the checkpoint still counts as reached below.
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
  // Cleared before the search, so a result of none is remembered as well and not searched for on
  // each call.
  dirty_ = false;
  ChapterData* chapters = ChapterData::Instance();
  ChapterInfo* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
  if (!chapter) return nullptr;
  checkpoint::CheckpointGroup* group = checkpoint::CheckpointData::Instance().FindGroup(chapter->name);
  if (!group) return nullptr;
  // The first available checkpoint in group order is the current one.
  for (checkpoint::CheckpointInfo* c : group->checkpoints) {
    if (IsAvailable(c, true, false)) {
      current_ = c;
      break;
    }
  }
  return current_;
}

void HOMCheckpointManager::OnBuildBegin() {
  bonusBoundary_ = -1;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->HasBonusContent()) return;
  ChapterData* chapters = ChapterData::Instance();
  if (!chapters) return;
  const std::vector<checkpoint::CheckpointGroup*>& groups = checkpoint::CheckpointData::Instance().GetGroups();
  // Walks back from the last group over the bonus chapters at the end and stops at the first
  // ordinary one. If the trailing bonus groups begin at indexes 9 and 12, the boundary becomes 11
  // and then 8. Groups without a chapter are passed over.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    const ChapterInfo* chapter = chapters->Find((*it)->name);
    if (!chapter) continue;
    if (!chapter->isCE) break;
    if (!(*it)->checkpoints.empty()) bonusBoundary_ = (*it)->checkpoints.front()->index - 1;
  }
}

void HOMCheckpointManager::OnEntryBuilt(Entry& entry) {
  // A boundary of 0 still leaves the checkpoints after the first out of
  // play: -1 alone means there is no bonus chapter to hide.
  if (bonusBoundary_ >= 0) {
    entry.enabled = entry.info->index <= bonusBoundary_;
    // A checkpoint that is out of play is not offered to the hint either.
    if (!entry.enabled) return;
  }
  HOMCheckpointHint::Instance().AddCheckpoint(entry.info);
}

std::vector<HOMCheckpointManager::DebugRow> HOMCheckpointManager::GetDebugRows() {
  std::vector<DebugRow> rows;
  if (GetEntryCount() == 0) return rows;
  checkpoint::CheckpointInfo* current = GetCurrentCheckpoint();
  if (!current || !current->group) return rows;
  const std::vector<checkpoint::CheckpointInfo*>& members = current->group->checkpoints;
  const int32_t n = static_cast<int32_t>(members.size());
  const int32_t p = current->indexInGroup;
  // The window holds up to five rows around the current checkpoint. Among ten, position 5 shows 3
  // to 7, while position 1 shows 0 to 4, so the list keeps its length near the start.
  const int32_t first = std::max(p - 2, 0);
  const int32_t last = std::min(p < 2 ? 4 : p + 2, n - 1);
  for (int32_t i = first; i <= last; ++i) {
    checkpoint::CheckpointInfo* c = members[static_cast<size_t>(i)];
    DebugRow row;
    row.reached = IsReached(c->Name, false, false);
    row.current = c == current;
    const char* sign = row.reached ? "[x]" : "[o]";
    row.text = row.current ? std::string(sign) + " (" + c->Name + ")" : std::string(sign) + "  " + c->Name;
    rows.push_back(std::move(row));
  }
  return rows;
}

void HOMCheckpointManager::RenderDebug(void*, float) {
  if (!renderInfo_) return;
  float y = 0.2f;
  for (const DebugRow& row : GetDebugRows()) {
    // The current row is yellow even if it is also reached; other reached rows are a faint grey
    // and the rest white.
    const math::Vec4 colour = row.current   ? math::Vec4{1.0f, 1.0f, 0.0f, 1.0f}
                              : row.reached ? math::Vec4{0.5f, 0.5f, 0.5f, 0.5f}
                                            : math::Vec4{1.0f, 1.0f, 1.0f, 160.0f / 255.0f};
    FontManager::PrintfColor({0.6f, y}, math::PackColor(colour), "%s", row.text.c_str());
    y += 0.05f;
  }
}

void HOMCheckpointManager::AddDebugMenuEntries(const std::string& groupName, int32_t& index, bool show) {
  if (!show) return;
  // The entry's index is used and then advanced for whoever adds the next one; when entries are
  // not shown it stays unchanged. The menu callback captures nothing and gets the manager through
  // its first argument.
  dd::DebugMenu::Instance().AddEntry(
      "Toggle Rendering Info", groupName, index++, true,
      [](void* self, int32_t) -> uint8_t {
        auto* manager = static_cast<HOMCheckpointManager*>(self);
        manager->renderInfo_ = !manager->renderInfo_;
        return 0;
      },
      this);
}

}  // namespace hom
