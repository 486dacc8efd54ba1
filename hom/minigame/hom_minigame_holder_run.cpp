// The minigame holder while its minigame is open: activation and
// deactivation, the tick with its rounds, finish check and completion
// watch, drawing, keys, clicks and hover, hints, and the special items.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/sound_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_shadow.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// The interaction lock class under which the holder requests no cursors.
constexpr int32_t kHolderCursorLock = 3;
// Round items are named with three digits for the round and the index.
constexpr int32_t kHolderMaxRoundNumber = 999;

// The held item's hit test mode: the drag offset is used while an item is
// held and the policy asks for it.
bool HolderHeldHitMode() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return HOMDragItem::Instance()->GetHeld() && policy && policy->HeldItemHitTestFlag();
}

// The inventory's entry of the held item as the kinds read it: none is
// handed on, and the kinds learn what is held from the held item itself.
const InventoryEntry* HolderHeldEntry() { return nullptr; }

std::string HolderRoundItemName(const std::string& base, int32_t round, int32_t index) {
  char number[16];
  std::snprintf(number, sizeof number, "_%.3d_%.3d", round, index);
  return base + number;
}

}  // namespace

bool HOMMinigameHolder::InputBlocked() {
  if (ui && ui->IsBusy()) return true;
  if (!room || !minigame) return true;
  if (room->IsBusy(true)) return true;
  return minigame->IsEditing();
}

// ---------------------------------------------------------------- activation

void HOMMinigameHolder::Activate() {
  HOMInteractionManager::Instance().RequestDefaultCursor(false, false);
  if (data) {
    HOMDragItem& held = *HOMDragItem::Instance();
    if (!data->lockMouseItem.empty()) {
      const ItemInfo* holding = held.GetHeld();
      if (!holding || !util::EqualsNoCase(holding->name, data->lockMouseItem)) {
        held.locked = false;
        if (holding) held.Release(true, true);
        if (HOMInventory* inventory = HOMInventory::Instance())
          if (InventoryEntry* entry = inventory->FindEntry(data->lockMouseItem); entry && entry->item)
            held.PickUp(entry->item);
      }
      // The minigame is built around the item: put back into its slot it
      // would leave the player stuck.
      if (held.GetHeld() && util::EqualsNoCase(held.GetHeld()->name, data->lockMouseItem)) held.locked = true;
    } else if (data->clearMouseItem && held.GetHeld()) {
      held.Release(true, false);
    }
    if (!data->onStart.empty()) pendingStartActions = data->onStart;
    HOMCheckpointManager::Instance().PostEvent("minigame_start", data->name, nullptr, room, false);
  }
  if (minigame) {
    HOMAudioManager::Instance().PlayMinigameEvent(minigame, kOnActivate);
    minigame->Start();
    MinigameRegistry::Instance().Activated.Fire(minigame, nullptr);
  }
  active = true;
  SetSpecialItemsVisible(true);
  UpdateStatusItem(true);
}

void HOMMinigameHolder::Deactivate() {
  active = false;
  HOMInteractionManager::Instance().RequestDefaultCursor(false, false);
  if (!endHandled && data) {
    if (IsCompleted(data->completionKeyword)) RunEndActions(data, true);
    // A minigame left half done is the player's work: it goes to disk now,
    // not only with the next room's save, which a crash may never reach.
    if (minigame && !HOMToolsServices::Get().IsRoomTestRunning() && minigame->SaveState(data) &&
        GetSaveLevel() >= 1) {
      GameApp* app = GameApp::Instance();
      if (HOMGameRMS* store = HOMGameRMS::Instance(); store && !(app && app->IsShuttingDown())) store->Save();
    }
    endHandled = true;
  }
  if (room && HOMRoomCache::Instance().GetRefCount(room) < 2) {
    room->SetPassesInput(false);
    room->Deactivate();
  }
  if (parentRoom && parentRoom != room) parentRoom->StartAmbient(true, true);
  if (minigame) {
    HOMAudioManager::Instance().PlayMinigameEvent(minigame, kOnDeactivate);
    minigame->Stop();
    MinigameRegistry::Instance().Deactivated.Fire(minigame, nullptr);
  }
  if (data && !data->lockMouseItem.empty()) {
    HOMDragItem& held = *HOMDragItem::Instance();
    held.locked = false;
    held.Release(true, false);
  }
  // A room change asked for inside the minigame is the parent room's to
  // perform.
  if (room && parentRoom && room != parentRoom && !room->GetRequestedRoom().empty()) {
    parentRoom->SetRequestedRoom(room->GetRequestedRoom(), room->GetRequestSource());
    room->ClearRequestedRoom();
  }
  if (data && !data->onClose.empty()) RunParentAction(data->onClose);
  if (data && room) room->ShowMessage(std::string(), kMessageSeconds, data->clearTooltip);
}

// ---------------------------------------------------------------- the tick

void HOMMinigameHolder::UpdateCursor(bool clickThrough) {
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  if (cursors.IsLocked(kHolderCursorLock) || (exitCursor.empty() && forceCursor.empty())) return;
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  if (ui::UIManagerAlive && ui::UIManager::Instance().IsPointerOverUI(pointer)) return;
  if (minigame->IsFullScreen() || minigame->HitTest(pointer)) {
    if (!forceCursor.empty()) cursors.RequestCursorByName(forceCursor, false, false);
    return;
  }
  if (clickThrough) {
    // The room below gets the pointer.
    if (room) room->SetPassesInput(true);
    return;
  }
  if (!exitCursor.empty() && minigame->CanLeave(false) && !(room && room->IsDragging()) &&
      !HOMDragItem::Instance()->GetHeld())
    cursors.RequestCursorByName(exitCursor, false, false);
}

void HOMMinigameHolder::Tick(float dt) {
  const bool running = dt > 0.0f;
  const bool clickThrough = running && minigame && minigame->IsClickThrough();
  if (running && !pendingStartActions.empty()) {
    const std::string actions = pendingStartActions;
    pendingStartActions.clear();
    if (room) room->RunActions(actions, std::string(), false);
  }
  if (room) {
    room->SetPassesInput(false);
    room->Tick(dt);
  }
  if (!running || (ui && ui->IsPausingMinigame())) {
    if (ui) ui->Tick(dt);
    if (minigame) minigame->TickPaused(dt);
    return;
  }
  if (minigame) {
    minigame->Tick(dt);
    if (minigame->IsEditing()) return;
    if (statusRefreshPending) UpdateStatusItem(true);
    UpdateCursor(clickThrough);
    if (room && !room->GetRequestedRoom().empty() && minigame->CanLeave(false)) {
      if (ui) ui->OnLeave();
      minigame->closing = true;
      closeRequested = true;
      return;
    }
  }
  if (room && room->IsBusy(false)) return;
  if (ui && ui->IsBusy()) return;

  bool toClosing = false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  MinigameRegistry& registry = MinigameRegistry::Instance();
  if (minigame && !(policy && policy->FinishesEveryOpenMinigame()) && registry.GetTop() != minigame) {
    if (!closeRequested && minigame->closing) {
      toClosing = true;
    } else {
      // A click-through minigame opened right after this one lets it go on.
      HOMMinigameBase* next = registry.FindAbove(minigame);
      if (!next || next != registry.GetTop() || !next->IsClickThrough()) return;
    }
  }

  bool endEffect = false;
  if (!toClosing) {
    if (!minigame || !active) return;
    endEffect = minigame->IsEndEffectRunning(true);
    if (ui && ui->IsBlockingFinish()) return;
    bool checked = false;
    bool ended = false;
    if (!triggerItem || triggerClicked || minigame->forced) {
      checked = true;
      if (minigame->AreItemsCorrect(true) && minigame->CheckFinished()) {
        const int32_t rounds = data ? data->rounds : 1;
        roundIndex = minigame->forced ? rounds : roundIndex + 1;
        if (roundIndex < rounds && minigame->StartRound(roundIndex)) {
          registry.RoundAdvanced.Fire(minigame, nullptr);
          triggerClicked = false;
          ShowRoundItems(roundIndex, false);
          SetSpecialItemsVisible(true);
          return;
        }
        SetSpecialItemsVisible(false);
        End(false, nullptr);
        ended = true;
      }
    }
    // The completion watch: the minigame was completed from outside. Item
    // transitions are not there yet, so none is waited for.
    if (!ended && !developerOpen && data && IsCompleted(data->completionKeyword)) {
      SetSpecialItemsVisible(false);
      End(true, nullptr);
    }
    if (checked && triggerItem && triggerClicked && minigame && !minigame->won &&
        !minigame->IsEndEffectRunning(false)) {
      minigame->OnTriggerFailed(triggerItem);
      triggerClicked = false;
    }
    if (closeRequested) return;
  }
  if (minigame && minigame->closing) {
    SetSpecialItemsVisible(false);
    closeRequested = true;
    return;
  }
  if (minigame && !endEffect && minigame->IsEndEffectRunning(false)) SetSpecialItemsVisible(false);
}

// ---------------------------------------------------------------- special items

void HOMMinigameHolder::SetSpecialItemsVisible(bool on) {
  if (triggerItem) triggerItem->SetActive(on);
  if (exitItem) exitItem->SetActive(on);
  for (const auto& record : resetItems)
    if (record->item) record->item->SetActive(on);
}

void HOMMinigameHolder::UpdateStatusItem(bool now) {
  if (!now) {
    statusRefreshPending = true;
    return;
  }
  statusRefreshPending = false;
  if (!statusItem || !minigame) return;
  int32_t bits = 0;
  minigame->GetStatusFlags(bits);
  std::string picture;
  if (bits & HOMMinigameBase::kStatusWin) picture = statusParams.GetString("win");
  else if (bits & HOMMinigameBase::kStatusStuck) picture = statusParams.GetString("stuck");
  else if (bits & HOMMinigameBase::kStatusWrong) picture = statusParams.GetString("wrong");
  if (picture.empty()) picture = statusParams.GetString("default");
  if (picture.empty()) picture = statusItem->InitialImage;
  if (picture.empty()) return;
  if (!util::EqualsNoCase(picture, statusItem->Image)) statusItem->SetImage(picture);
}

void HOMMinigameHolder::SetupRoundItems() {
  if (!data || !roundItems.empty() || data->bgItems.empty() || data->rounds < 2 || !room) return;
  int32_t rounds = data->rounds;
  if (rounds > kHolderMaxRoundNumber) {
    LOG(MSG_BADDATA) << "Minigame " << data->name << " has " << rounds
                     << " rounds; round items are looked for in the first " << kHolderMaxRoundNumber << " !!";
    rounds = kHolderMaxRoundNumber;
  }
  for (int32_t round = 1; round <= rounds; ++round) {
    for (int32_t index = 1; index <= kHolderMaxRoundNumber; ++index) {
      HOMItem* item = room->GetItems().FindByName(HolderRoundItemName(data->bgItems, round, index));
      if (!item) break;
      auto record = std::make_unique<RoundRecord>();
      record->item = item;
      record->round = round - 1;
      roundItems.push_back(std::move(record));
    }
  }
  ShowRoundItems(roundIndex, true);
}

int32_t HOMMinigameHolder::ShowRoundItems(int32_t round, bool instant) {
  for (const auto& record : roundItems) {
    HOMItem* item = record->item;
    if (!item) continue;
    if (record->round != round) {
      if (!item->IsVisible()) continue;
      if (instant) item->SetVisible(false);
      else item->RunActions("hide_item");
    } else if (!item->IsVisible()) {
      if (instant) {
        if (!item->Visible) item->SetVisible(true);
      } else {
        item->RunActions("show_item");
      }
    }
  }
  return static_cast<int32_t>(roundItems.size());
}

bool HOMMinigameHolder::IsLastRound() {
  if (!data || data->rounds <= 1 || roundIndex + 1 >= data->rounds) return true;
  if (!minigame) return false;
  return minigame->GetRound() >= data->rounds;
}

// ---------------------------------------------------------------- drawing

void HOMMinigameHolder::Render(const math::Vec2& offset, float scale, bool renderRoom, bool flag) {
  if (!minigame) return;
  const math::Vec2 origin = offset - minigame->renderOffset;
  minigame->endEffectDrawMode = flag;
  minigame->RenderBack(origin, scale);
  if (room && renderRoom) {
    room->Render(origin, scale);
    // Dragged items and the editor's notes of a room of its own.
    if (!room->GetLinkedRoomBelow()) room->RenderOverlay(origin, scale);
  }
  minigame->RenderMain(origin, scale);
  if (room) HOMItemTransitionManager::Instance().RenderWithOwner(room, origin, scale);
  minigame->endEffectDrawMode = false;
}

void HOMMinigameHolder::RenderRoom(const math::Vec2& offset, float scale) {
  // The room's developer text and outlines show only while the game's debug
  // drawing is on, never in a player's view.
  if (room && room->IsDebugDrawOn(~0u)) room->RenderRoomDebug(offset, scale);
}

// ---------------------------------------------------------------- input

bool HOMMinigameHolder::OnKey(const input::KeyState& key) {
  if (InputBlocked()) return true;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const auto code = static_cast<int32_t>(key.code);
  if (policy && minigame->HasEditor() && code == policy->GetMinigameEditorKey() && policy->IsEditingAllowed()) {
    minigame->OpenEditor(true);
  } else if (policy && minigame->CanForceWin() && code == policy->GetForceWinKey() && policy->AreCheatsAllowed()) {
    minigame->ForceComplete();
  } else if (!minigame->OnKey(key) && minigame->IsInteractive()) {
    // A key the minigame does not use is its room's (the developer's keys).
    room->OnKeyDown(code);
  }
  return true;
}

bool HOMMinigameHolder::OnClick(const math::Vec2& position, bool secondary) {
  return HandleClick(0, position, secondary, false);
}

bool HOMMinigameHolder::OnAltClick(int32_t pointer, const math::Vec2& position, bool secondary) {
  return HandleClick(pointer, position, secondary, true);
}

bool HOMMinigameHolder::OnUIClick(const math::Vec2& position, bool secondary) {
  if (InputBlocked()) return true;
  if (secondary) return true;
  // A release over the inventory: the minigame room takes the held item's
  // drop or the slot's item.
  if (minigame->IsInteractive()) room->OnMouseUpFromUI(0, position);
  return true;
}

bool HOMMinigameHolder::OnHover(int32_t pointer, const math::Vec2& position) {
  (void)pointer;
  if (InputBlocked()) return true;
  // The minigame room follows the pointer itself in its tick (its hover).
  if (minigame->HitTest(position) && !minigame->DefersClicksToRoom()) {
    HOMItem* item = HOMDragItem::Instance()->HitTest(position, room, true, HolderHeldHitMode());
    if (item && !item->HasBlockingAction()) {
      HOMGameItem wrapper(nullptr, item);
      minigame->OnItemHover(&wrapper, HolderHeldEntry());
    }
  }
  return true;
}

bool HOMMinigameHolder::HandleClick(int32_t pointer, const math::Vec2& position, bool secondary, bool fromPointer) {
  if (InputBlocked()) return true;
  if (HOMItemState::IsSlotBusy(room, pointer)) return true;
  math::Vec2 point = position;
  HOMStateServices& states = HOMStateServices::Get();
  if (HOMGameState* state = states.CurrentState(); state && states.IsCurrentScreen(state)) {
    math::Vec2 view{0.0f, 0.0f};
    float zoom = 1.0f;
    states.GetView(state, view, zoom);
    // A view that is not zoomed at all reads as unzoomed.
    if (!(zoom > 0.0f)) zoom = 1.0f;
    point = position * (1.0f / zoom) + view;
    // The held item's tip, not the pointer, is where the player aims.
    if (HolderHeldHitMode()) point += HOMDragItem::Instance()->GetGrabOffset();
  }
  if (!minigame->HitTest(point)) {
    if (room->IsDragging()) return true;
    HOMDragItem& held = *HOMDragItem::Instance();
    // An item locked on the cursor cannot be put down: the click asks to
    // leave as though nothing were held, or the player could never go.
    if (held.GetHeld() && !held.locked) {
      HOMSysOpt* policy = HOMSysOpt::Instance();
      if (policy && policy->ClickDropsHeldItem()) held.Release(true, true);
      return true;
    }
    minigame->RequestLeave();
    UpdateStatusItem(false);
    if (!minigame->IsClickThrough()) return true;
    HOMShadowBase* background = overlay ? overlay->GetBackground() : nullptr;
    return background && background->IsReady() && background->CoversWholeScreen() && background->IsSettled();
  }
  // The kind may take its pieces out of sight and out of the hit test
  // while the click is handled; they come back on every path.
  HOMMinigameBase* clicked = minigame;
  clicked->HideItems();
  const int32_t result = ClickInside(pointer, position, secondary, fromPointer);
  if (minigame == clicked) clicked->ShowItems();
  if (result == kClickConsumed || !minigame || !room) return true;
  UpdateStatusItem(false);
  if (result < 1 && minigame->IsInteractive()) room->ClickPrimary(position, secondary);
  return true;
}

int32_t HOMMinigameHolder::ClickInside(int32_t pointer, const math::Vec2& position, bool secondary, bool fromPointer) {
  if (minigame->DefersClicksToRoom()) return 0;
  HOMItem* item = HOMDragItem::Instance()->HitTest(position, room, secondary, HolderHeldHitMode());
  const auto emptyClick = [this] {
    minigame->OnEmptyClick();
    UpdateStatusItem(false);
    return kClickConsumed;
  };
  if (!item || HOMInteractionManager::Instance().IsInteractionBlocked(item, true)) return emptyClick();
  if (!secondary)
    if (HOMIntercept* intercept = HOMIntercept::Instance(); intercept && intercept->InterceptItemClick(item, 0))
      return kClickIntercepted;
  if (PrerequisiteData* table = PrerequisiteData::Instance()) {
    bool wrong = false;
    // Only an item the minigame asks for says why it cannot be used yet.
    if (!table->CheckItem(item, &wrong, minigame->IsItemWanted(item))) return minigame->OnInvalidClick(item, wrong);
  }
  if (item->HasBlockingAction()) return emptyClick();

  HOMGameItem wrapper(nullptr, item);
  const bool silent = item->Info && !item->Info->onUse.empty();
  if (!secondary) HOMItemRegistry::Instance().Fire(HOMItemRegistry::kClicked, item);
  if (!silent) HOMAudioManager::Instance().PlayItemEvent(item, kOnUse, false);
  if (secondary) return minigame->OnItemRelease(&wrapper);

  HOMInteractionQueue& queue = HOMInteractionQueue::Instance();
  const auto offer = [&] { return queue.Enqueue(item, this, position, pointer, fromPointer, false); };
  int32_t result = 0;
  // With an item held the drop is offered; the click goes on as for any
  // item only when the drop was refused while an item is locked on the
  // cursor.
  bool dropped = false;
  if (HOMDragItem::Instance()->GetHeld()) {
    result = minigame->OnItemDrop(&wrapper, HolderHeldEntry());
    dropped = !(result < 1 && data && !data->lockMouseItem.empty());
  }
  if (!dropped) {
    if (item == triggerItem) {
      if (offer()) return kClickConsumed;
      triggerClicked = true;
      if (silent) item->Click(position);
      return 1;
    }
    HOMRoomFrame* frame = room->GetFrame();
    if (item == exitItem || (frame && item == HOMFrameworkUIServices::Get().GetFrameExitItem(frame))) {
      if (offer()) return kClickConsumed;
      if (minigame->CanLeave(true)) {
        if (ui) ui->OnLeave();
        minigame->closing = true;
      }
      if (silent) item->Click(position);
      return 1;
    }
    if (FindResetRecord(item)) {
      if (offer()) return kClickConsumed;
      if (minigame->CanReset()) {
        if (ui) ui->OnReset();
        minigame->Reset(false);
      }
      if (silent) item->Click(position);
      return 1;
    }
    if (item == statusItem) {
      if (offer()) return kClickConsumed;
      if (silent) item->Click(position);
      return 1;
    }
    if (offer()) return kClickConsumed;
    result = fromPointer ? minigame->OnItemAltClick(pointer, &wrapper) : minigame->OnItemClick(&wrapper);
  }
  // The item may be gone by now.
  const std::vector<HOMItem*>& live = HOMItemRegistry::Instance().GetLiveItems();
  if (HOMItemRegistry::ContainsPointer(live, item)) {
    if (result >= 1 && room && item->Info && !item->Info->onMinigameClick.empty())
      item->RunActions(item->Info->onMinigameClick);
    if (item->State && item->State->info && item->State->info->allowMinigameClick) item->Click(position);
  }
  return result;
}

// ---------------------------------------------------------------- hints

bool HOMMinigameHolder::TryHint(int32_t pointer) { return Hint(pointer) != kHintNotHere; }

int32_t HOMMinigameHolder::RunHintAction(const std::string& actions) {
  if (room) room->RunActions(actions, std::string(), false);
  if (minigame && minigame->GetParamFloat("PassiveHint", -1.0f) > 0.0f) return kHintHandled;
  if (minigame) ++minigame->hintsUsed;
  return kHintCounted;
}

int32_t HOMMinigameHolder::Hint(int32_t pointer) {
  if ((ui && ui->IsBusy()) || !room || !minigame || room->IsBusy(true) || minigame->IsEditing() || !active ||
      minigame->over)
    return kHintHandled;
  MinigameRegistry::Instance().HintRequested.Fire(minigame, nullptr);
  const bool deferred = data && minigame->GetParamFloat("DeferredHint", -1.0f) > 0.0f;
  const std::string hintActions = deferred ? data->onHint : std::string();
  if (minigame->PlayHintVideo()) {
    ++minigame->hintsUsed;
    return kHintCounted;
  }
  if (data && !data->onHint.empty() && !deferred) return RunHintAction(data->onHint);
  // Asked as a query: a kind that names its hint's target leaves showing it
  // to the holder, which marks it as the room marks any hinted item.
  std::unique_ptr<HOMGameItem> target;
  if (const int32_t given = minigame->GiveHintTarget(0, &target); given >= 1) {
    if (given == kHintHandled) return kHintHandled;
    if (target && target->GetItem()) room->HintItems({target->GetItem()});
    ++minigame->hintsUsed;
    return kHintCounted;
  }
  const bool clickThrough = minigame->IsClickThrough();
  if (!minigame->IsInteractive()) {
    if (deferred) return RunHintAction(hintActions);
    room->HintItem(nullptr, 0);
    return clickThrough ? kHintNotHere : kHintHandled;
  }
  if (room->FindHint(pointer)) {
    ++minigame->hintsUsed;
    return kHintCounted;
  }
  if (deferred) return RunHintAction(hintActions);
  const bool first = minigame->HintToParentFirst();
  const bool parent = minigame->HintToParent();
  if (!first && !parent) return clickThrough ? kHintNotHere : kHintHandled;
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  if (!state || !states.IsCurrentScreen(state)) return kHintHandled;
  if (first && states.ShowCheckpointHint(state, pointer)) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    return policy && policy->CheckpointHintCountsAsHint() ? kHintCounted : kHintUncounted;
  }
  if (parent && states.ShowGlobalHint(state, pointer, room)) return kHintCounted;
  return kHintHandled;
}

bool HOMMinigameHolder::RoomHint() {
  if (InputBlocked()) return true;
  if (minigame->GetHintBacklog(0) >= 1) return true;
  if (minigame->IsInteractive()) room->SparkleRandomItem();
  return true;
}

}  // namespace hom
