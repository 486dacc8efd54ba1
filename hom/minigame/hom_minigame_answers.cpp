/*
 * Forwards what the lower layers ask about minigames to the registry of open minigames, the popup
 * manager and the drag session registry, and keeps no state of its own. Opening builds an overlay,
 * loads the minigame into it and only then hands the overlay to the popup manager. Closing is a
 * request: the code sets closing on the minigame, and in some cases closeRequested on its overlay,
 * and deletes neither. The drag calls pass straight through to the session registry.
 */
#include "hom/minigame/hom_minigame_answers.h"

#include <string>
#include <vector>

#include "core/string_util.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"

namespace hom {

// Returns false only when the minigame does not open. Without a transition, next goes to the new
// minigame's holder, while sourceItem goes to the holder that was already open.
bool HOMMinigameAnswers::StartMinigame(HOMRoom* room, const std::string& name, const std::string& next,
                                       const std::string& sourceItem) {
  auto* overlay = new HOMMinigameOverlay(room, false);
  if (!overlay->OpenMinigame(name, false)) {
    // Until AddOverlay the overlay belongs to this function, so a failed opening has to delete it
    // here.
    delete overlay;
    return false;
  }
  HOMPopupManager& popups = HOMPopupManager::Instance();
  HOMMinigameHolder* holder = overlay->GetHolder();
  // When no other minigame overlay is found, openHolder stays null: ApplyTransition still runs
  // with it, next can still be set on the new holder, and the source item is skipped.
  auto* open = dynamic_cast<HOMMinigameOverlay*>(popups.FindOverlay(std::string(), HOMOverlay::kTypeMinigame, overlay));
  HOMMinigameHolder* openHolder = open ? open->GetHolder() : nullptr;
  // A transition row between the open minigame and the new one decides;
  // otherwise the action's next game and source item do.
  if (!HOMMinigameHolder::ApplyTransition(openHolder, holder)) {
    if (!next.empty()) holder->SetNextGame(next);
    if (!sourceItem.empty() && openHolder) {
      openHolder->SetSourceItem(sourceItem);
      // A minigame already won gets the source item but is not asked to leave.
      if (HOMMinigameBase* minigame = openHolder->GetMinigame(); minigame && !minigame->won) minigame->RequestLeave();
    }
  }
  popups.AddOverlay(overlay, true, std::string(), std::string(), std::string());
  return true;
}

namespace {

// A minigame that lets the player go is closed as its own leave button
// would close it.
bool CloseIfLeaving(HOMMinigameBase* minigame) {
  // Null counts as not closed, so a lookup that found nothing can be passed in directly.
  if (!minigame || !minigame->CanLeave(true)) return false;
  if (HOMMinigameUIBase* ui = minigame->GetUI()) ui->OnLeave();
  minigame->closing = true;
  return true;
}

}  // namespace

// The text holds a name and an optional group tag: "Safe[desk]" gives the name Safe and the tag
// desk. True means the call was handled, which covers opening the minigame, closing the one
// already open, and opening nothing because a group member refused to leave. False means there was
// no name or the minigame did not open.
bool HOMMinigameAnswers::OpenInteraction(HOMRoom* room, const std::string& minigame) {
  std::string name;
  std::string tag;
  util::SplitBracket(minigame, name, tag, '[', ']');
  if (name.empty()) return false;
  MinigameRegistry& registry = MinigameRegistry::Instance();
  // The same interaction again puts the minigame it opened away.
  if (CloseIfLeaving(registry.FindByName(name))) return true;
  if (!tag.empty()) {
    std::vector<HOMMinigameBase*> tagged;
    registry.CollectByTag(tag, tagged);
    bool refused = false;
    // CloseIfLeaving stands left of the || so that it runs for every tagged minigame. If the
    // second of three refuses, the first and third can still be closed, but the new minigame is
    // not opened.
    for (HOMMinigameBase* other : tagged) refused = !CloseIfLeaving(other) || refused;
    if (refused) return true;
  }
  auto* overlay = new HOMMinigameOverlay(room, false);
  if (!overlay->OpenMinigame(name, false)) {
    delete overlay;
    return false;
  }
  if (!tag.empty()) {
    HOMMinigameHolder* holder = overlay->GetHolder();
    holder->SetSourceItem(tag);
    // Set before the overlay activates the minigame: its start reads it.
    if (HOMMinigameBase* opened = holder->GetMinigame()) opened->groupTag = tag;
  }
  HOMPopupManager::Instance().AddOverlay(overlay, true, std::string(), std::string(), std::string());
  return true;
}

// With a name, only the overlay found under it counts. Without one, the item's room is tried
// first, then the given room, then the minigame on top. True means a minigame was found, even if
// it refused to leave and stays open.
bool HOMMinigameAnswers::CloseMinigame(HOMRoom* room, HOMItem* item, const std::string& name, bool force) {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  HOMMinigameBase* minigame = nullptr;
  HOMMinigameOverlay* overlay = nullptr;
  if (!name.empty()) {
    overlay = dynamic_cast<HOMMinigameOverlay*>(popups.FindOverlay(name, HOMOverlay::kTypeMinigame));
    minigame = overlay && overlay->GetHolder() ? overlay->GetHolder()->GetMinigame() : nullptr;
  } else {
    MinigameRegistry& registry = MinigameRegistry::Instance();
    if (item && item->Room) minigame = registry.FindByRoom(item->Room, -1, nullptr);
    if (!minigame && room) minigame = registry.FindByRoom(room, -1, nullptr);
    HOMOverlay* top = popups.TopOpenOverlay();
    auto* shown = top && top->type == HOMOverlay::kTypeMinigame ? dynamic_cast<HOMMinigameOverlay*>(top) : nullptr;
    HOMMinigameBase* topMinigame = shown && shown->GetHolder() ? shown->GetHolder()->GetMinigame() : nullptr;
    if (!minigame) minigame = topMinigame;
    // The overlay is asked to close only when it shows the chosen minigame; otherwise it stays
    // null and only the minigame's closing flag is set.
    if (topMinigame && topMinigame == minigame) overlay = shown;
  }
  if (!minigame) return false;
  if (force || minigame->CanLeave(true)) {
    minigame->closing = true;
    if (overlay) overlay->closeRequested = true;
  }
  return true;
}

void ReplayHolderClick(HOMMinigameHolder* holder, const HOMInteractionQueue::Entry& entry) {
  if (!holder) return;
  if (entry.secondary) holder->OnAltClick(entry.pointerIndex, entry.point, false);
  else holder->OnClick(entry.point, false);
}

// The new holder is returned as a raw pointer, so the caller has to take ownership.
HOMMinigameHolder* MakeMinigameHolder(HOMRoom* parentRoom) { return new HOMMinigameHolder(parentRoom); }

HOMRoom* HOMMinigameAnswers::MinigameRoom(HOMMinigameBase* minigame) {
  return minigame ? minigame->GetRoom() : nullptr;
}

// Climbs from the room's minigame to the room its holder stands in, and on until a room has no
// minigame. One refusal ends the walk with false; a room without a minigame gives true at once.
// With commit false nothing is marked closing, so a caller can ask first and commit afterwards.
bool HOMMinigameAnswers::LeaveMinigamesFrom(HOMRoom* room, bool commit) {
  // Minigames stand on each other a few deep at most; the bound keeps a
  // room that is its own parent from holding the walk.
  constexpr int kMaxDepth = 32;
  for (int depth = 0; room && depth < kMaxDepth; ++depth) {
    HOMMinigameBase* minigame = MinigameRegistry::Instance().FindByRoom(room, -1, nullptr);
    if (!minigame) break;
    if (!minigame->CanLeave(commit)) return false;
    if (commit) minigame->closing = true;
    HOMMinigameHolder* holder = minigame->GetHolder();
    // A minigame without a holder ends the climb, since a null room stops the loop.
    room = holder ? holder->GetParentRoom() : nullptr;
  }
  return true;
}

const MinigameInfo* HOMMinigameAnswers::TopMinigameRecord() {
  HOMMinigameBase* top = MinigameRegistry::Instance().GetTop();
  return top ? top->GetRecord() : nullptr;
}

void HOMMinigameAnswers::RefreshMinigameUI(HOMMinigameBase* minigame) {
  if (minigame) minigame->UpdateUI();
}

// The gone callback serves both Ended and Closed, so it cannot tell which of them called it.
// UnwatchMinigames needs the same owner pointer to undo all three subscriptions.
void HOMMinigameAnswers::WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.Activated.Subscribe(owner, activated);
  registry.Ended.Subscribe(owner, gone);
  registry.Closed.Subscribe(owner, gone);
}

void HOMMinigameAnswers::UnwatchMinigames(void* owner) {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.Activated.Unsubscribe(owner);
  registry.Ended.Unsubscribe(owner);
  registry.Closed.Unsubscribe(owner);
}

// The caller has to keep the id, because updating and removing the session both go by it.
int32_t HOMMinigameAnswers::StartItemDragSession(HOMItem* item) {
  return DragSessionRegistry::Instance().StartItemSession(item, false);
}

bool HOMMinigameAnswers::AnyDragSessionActive() { return DragSessionRegistry::Instance().IsAnyActive(); }

void HOMMinigameAnswers::RemoveDragSession(int32_t id) { DragSessionRegistry::Instance().Remove(id); }

// Passes neither a pick filter nor a minigame, so callers of this route cannot refuse a piece.
int32_t HOMMinigameAnswers::UpdateDragSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                                              int32_t pointer) {
  return DragSessionRegistry::Instance().UpdateSession(id, position, item, flags, nullptr, nullptr, pointer);
}

bool HOMMinigameAnswers::DragDelta(const HOMItem* item, math::Vec2& out) {
  return DragSessionRegistry::Instance().GetDragDelta(item, out);
}

HOMLayout* HOMMinigameAnswers::MinigameLayout(HOMRoom* room) {
  HOMMinigameBase* minigame = room ? MinigameRegistry::Instance().FindByRoom(room, -1, nullptr) : nullptr;
  return minigame ? minigame->GetLayout() : nullptr;
}

void HOMMinigameHookAnswers::PrepareDragSessions() { DragSessionRegistry::Instance().Subscribe(); }

void HOMMinigameHookAnswers::ReleaseDragSessions() { DragSessionRegistry::Instance().Unsubscribe(); }

// On false, room and text keep what the caller had in them.
bool HOMMinigameHookAnswers::MinigameInstruction(HOMMinigameBase* minigame, HOMRoom*& room, std::string& text) {
  const MinigameInfo* info = minigame ? minigame->GetRecord() : nullptr;
  if (!info || info->hintID.empty() || !minigame->GetRoom()) return false;
  room = minigame->GetRoom();
  text = info->hintID;
  return true;
}

HOMMinigameBase* HOMMinigameSignalAnswers::FindByName(const std::string& name) {
  return MinigameRegistry::Instance().FindByName(name);
}

HOMMinigameBase* HOMMinigameSignalAnswers::FindByRoom(HOMRoom* room) {
  return MinigameRegistry::Instance().FindByRoom(room, -1, nullptr);
}

HOMMinigameHolder* HOMMinigameSignalAnswers::HolderOf(HOMMinigameBase* minigame) {
  return minigame ? minigame->GetHolder() : nullptr;
}

void HOMMinigameSignalAnswers::OnWidgetCommand(HOMMinigameBase* minigame, const std::string& command,
                                               const std::string& argument, HOMItem* target) {
  if (minigame) minigame->OnWidgetCommand(command, argument, target);
}

}  // namespace hom
