/*
 * Implements the actions that steer items, rooms and minigames, and registers their keywords with
 * the factory. Most of them finish inside Run: they set done first, check the row's values, log
 * bad data and make one call on their target. HOMActionTriggerItem instead queues an interaction,
 * subscribes to the registry's clicked event and stays open until OnClicked or Update completes
 * it, and then runs one of two lists.
 */
#include "hom/play/action/hom_action_control.h"

#include "base/log.h"
#include "hom/data/prerequisite_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_video.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_scroll.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace hom {

void HOMActionItemState::Run() {
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Set state requires a valid item!!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Set state requires at least Var1 set!!";
    return;
  }
  item->SetState(Var1(), 0);
}

void HOMActionSendStateSignal::Run() {
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Send state signal requires a valid item!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Set state signal requires at least Var1 set!";
    return;
  }
  // An item need not have a state machine, so the pointer is checked before the signal is sent
  // through it.
  if (!item->State) {
    LOG(MSG_BADDATA) << RowName() << " Set state signal cannot send a signal to " << item->Name
                     << " because it doesn't have state!";
    return;
  }
  item->State->SendSignal(Var1());
}

void HOMActionScroll::Run() {
  done = true;
  // The type name is what justifies the static_cast below, so "scroll" must be reported by
  // HOMItemScroll items alone.
  if (!item || item->GetTypeName() != "scroll") {
    LOG(MSG_BADDATA) << RowName() << " Need valid scroll item!";
    return;
  }
  ScrollLayer* layer = static_cast<HOMItemScroll*>(item)->layer.get();
  // A scroll item may have no layer; the action then ends quietly.
  if (!layer) return;
  switch (mode) {
    case kStart: layer->Start(); break;
    case kStop: layer->Finish(); break;
    case kReset: layer->Reset(); break;
    default: break;
  }
}

namespace {

// The room named by the action's row, or the action's own room; null after
// the row's messages.
HOMRoom* OverrideRoom(HOMAction& action, const std::string& roomName, const char* what) {
  HOMRoom* target = action.room;
  // A name in the row overrides the action's own room. If the lookup fails there is no fallback to
  // that room: target stays null and both messages are logged.
  if (!roomName.empty()) {
    target = HOMRoomCache::Instance().FindRoomByName(roomName);
    if (!target) LOG(MSG_BADDATA) << "Could not find active room '" << roomName << "' !!";
  }
  if (!target) LOG(MSG_BADDATA) << action.RowName() << " Set " << what << " needs a valid room!!";
  return target;
}

// The ambient and environment kinds share their steps; only the word in
// the messages and the room call differ.
template <class Apply>
void RunOverride(HOMAction& action, bool clear, const char* what, Apply apply) {
  action.done = true;
  if (!clear && action.Var1().empty()) {
    LOG(MSG_BADDATA) << action.RowName() << " Set " << what << " needs at least Var1 set!!";
    return;
  }
  // The columns shift with the mode. SET_AMBIENT with "rain" and "attic" sets "rain" on the room
  // attic, while CLEAR_AMBIENT takes the room from its first column and applies an empty value. In
  // either mode a missing room name means the action's own room.
  HOMRoom* target = OverrideRoom(action, clear ? action.Var1() : action.Var2(), what);
  if (!target) return;
  apply(*target, clear ? std::string() : action.Var1());
}

}  // namespace

void HOMActionSetAmbient::Run() {
  RunOverride(*this, clear, "Ambient", [](HOMRoom& r, const std::string& v) { r.SetAmbientOverride(v); });
}

void HOMActionSetEnvironment::Run() {
  RunOverride(*this, clear, "Environment", [](HOMRoom& r, const std::string& v) { r.SetEnvironmentOverride(v); });
}

void HOMActionMinigameSignal::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Minigame signal needs at least Var1 set!!";
    return;
  }
  // Needed even when Var3 names the minigame, because this check comes before the lookup. The
  // message for a failed lookup by room also reads the room's name.
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Minigame signal needs a valid room!!";
    return;
  }
  MinigameSignalTarget* open = MinigameSignalTarget::Get();
  HOMMinigameBase* minigame = nullptr;
  if (open) minigame = !Var3().empty() ? open->FindByName(Var3()) : open->FindByRoom(room);
  if (!minigame) {
    if (!Var3().empty()) LOG(MSG_BADDATA) << "Minigame not currently active: " << Var3();
    else LOG(MSG_BADDATA) << "Room does not have an active minigame: " << room->GetName();
    return;
  }
  // A minigame can only have come from open, so open is not null here.
  open->OnWidgetCommand(minigame, Var1(), Var2(), item);
}

HOMActionTriggerItem::~HOMActionTriggerItem() {
  // The registry holds this object as the owner to call back. An action deleted while still
  // waiting has to withdraw, or a later click would reach freed memory. Complete clears the flag,
  // so a finished action does not unsubscribe twice.
  if (subscribed_) HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Unsubscribe(this);
}

// On success done stays false and the action waits. The failures here set done and log, but they
// do not run the Var3 list: that one is for an interaction that was queued and then ended without
// the click.
void HOMActionTriggerItem::Run() {
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " trigger_item action requires at least Var1 set!";
    done = true;
    return;
  }
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " needs a valid room!";
    done = true;
    return;
  }
  clicked = room->FindItem(Var1());
  if (!clicked) {
    LOG(MSG_BADDATA) << "Could not find item '" << Var1() << "' in room '" << room->GetName() << "' !!";
    done = true;
    return;
  }
  const PrerequisiteData* rules = PrerequisiteData::Instance();
  // Without prerequisite data the rule check is skipped, and visibility and the active flag decide
  // alone.
  if (!clicked->IsVisible() || !clicked->Active || (rules && !rules->CheckItem(clicked))) {
    LOG(MSG_BADDATA) << RowName() << " cannot trigger item '" << Var1() << "', item is not clickable!!";
    done = true;
    return;
  }
  HOMInteractionQueue& queue = HOMInteractionQueue::Instance();
  bool queued = false;
  // An item that is already queued leaves queued false and the action fails, so it waits only for
  // an interaction it has queued itself.
  if (!queue.IsQueued(clicked)) {
    MinigameSignalTarget* open = MinigameSignalTarget::Get();
    HOMMinigameBase* minigame = open ? open->FindByRoom(room) : nullptr;
    HOMMinigameHolder* holder = minigame ? open->HolderOf(minigame) : nullptr;
    const math::Vec2 centre = clicked->GetCenter(true);
    // When the room has an open minigame with a holder, the interaction is queued for that holder;
    // otherwise it takes the ordinary path of a clicked item.
    queued = holder ? queue.Enqueue(clicked, holder, centre, 0, false, true)
                    : queue.OnItemClicked(clicked, centre, 0, true);
  }
  if (!queued) {
    LOG(MSG_BADDATA) << "Failed to properly setup trigger_item action for item '" << Var1() << "' !!";
    done = true;
    return;
  }
  // Comes after queueing has succeeded, so the failure paths above have no subscription to undo.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Subscribe(this, &OnClicked);
  subscribed_ = true;
}

void HOMActionTriggerItem::OnClicked(HOMItem* sender, void* owner, intptr_t) {
  auto* self = static_cast<HOMActionTriggerItem*>(owner);
  // The event is not specific to one item, so clicks whose sender is not the awaited item are
  // ignored.
  if (sender && sender == self->clicked) self->Complete(true);
}

void HOMActionTriggerItem::Update(float) {
  // Watches for the item leaving the queue without its click having arrived, which counts as
  // failure. If OnClicked came first, done is already set and this does nothing.
  if (!done && started && clicked && !HOMInteractionQueue::Instance().IsQueued(clicked)) Complete(false);
}

void HOMActionTriggerItem::Complete(bool success) {
  // Both OnClicked and Update can end the action; the first one wins, so just one list runs, once.
  if (done) return;
  done = true;
  // Unsubscribing comes before the list runs, so clicks caused by the list's own actions no longer
  // reach this object.
  if (subscribed_) {
    HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kClicked).Unsubscribe(this);
    subscribed_ = false;
  }
  RunList(success ? Var2() : Var3());
}

void HOMActionTriggerItem::RunList(const std::string& list) {
  if (list.empty()) return;
  // The item takes the list if there is one, otherwise the room does.
  if (item) item->RunActions(list);
  else if (room) room->RunActions(list, std::string(), false);
}

void RegisterControlActions(HOMActionFactory& factory) {
  using Creator = HOMAction* (*)(HOMItem*, ActionInfo*, HOMRoom*);
  // The creators are plain function pointers, so the lambdas cannot capture anything. That is why
  // each scroll mode and each set or clear variant has its own lambda with the constant written
  // in.
  const std::pair<const char*, Creator> kinds[] = {
      {"SET_STATE", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionItemState(t, r, m); }},
      {"SEND_STATE_SIGNAL",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSendStateSignal(t, r, m); }},
      {"PLAY_VIDEO", &CreatePlayVideo},
      {"SYNC_TO_VIDEO", &CreateSyncToVideo},
      {"TRIGGER_ITEM",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionTriggerItem(t, r, m); }},
      {"START_SCROLL",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* {
         return new HOMActionScroll(t, r, m, HOMActionScroll::kStart);
       }},
      {"STOP_SCROLL",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* {
         return new HOMActionScroll(t, r, m, HOMActionScroll::kStop);
       }},
      {"RESET_SCROLL",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* {
         return new HOMActionScroll(t, r, m, HOMActionScroll::kReset);
       }},
      {"SET_AMBIENT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetAmbient(t, r, m, false); }},
      {"CLEAR_AMBIENT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetAmbient(t, r, m, true); }},
      {"SET_ENVIRONMENT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetEnvironment(t, r, m, false); }},
      {"CLEAR_ENVIRONMENT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetEnvironment(t, r, m, true); }},
      {"MINIGAME_SIGNAL",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionMinigameSignal(t, r, m); }},
  };
  for (const auto& [keyword, create] : kinds) factory.Register(keyword, create, false);
}

}  // namespace hom
