/*
 * Each Run here sets done before anything else, so a return on bad data still ends the action. It
 * then checks its Var arguments, logs what is missing, and passes the work on: to the action's own
 * room or item, to the minigame services, to a room found in the cache, or to the action buffer.
 * RegisterRoomActions ties the command names to creators that build the matching action from item,
 * row and room.
 */
#include "hom/play/action/hom_action_room.h"

#include <cstdlib>

#include "base/log.h"
#include "core/random.h"
#include "hom/data/action_data.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action_buffer.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace hom {

namespace {

// Looks at the first character alone: "", "0" and "0.5" give false, "1" and "no" give true.
bool SetAndNotZero(const std::string& var) { return !var.empty() && var[0] != '0'; }

}  // namespace

void HOMActionGoRoom::Run() {
  done = true;
  if (!room) {
    LOG(MSG_ERROR) << "No valid room passed to Go_room " << Var1();
    return;
  }
  if (Var1().empty()) return;
  // The state's change of room loads the room by its record: a name the
  // room table does not hold would leave the player nowhere.
  RoomData* rooms = RoomData::Instance();
  if (!rooms || !rooms->Find(Var1())) {
    LOG(MSG_BADDATA) << RowName() << " Go_room to '" << Var1() << "', a room the room table does not hold"
                     << RowSource();
    return;
  }
  // Who asked, for the log when the room cannot be entered.
  std::string source = "action '" + RowName() + "'";
  if (item) source += " of item '" + item->Name + "'";
  source += " in room '" + room->GetName() + "'";
  // This only files a request with the current room, so the rest of the running action list still
  // has its room.
  room->SetRequestedRoom(Var1(), source);
}

void HOMActionStartMinigame::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Minigames need at least Var1 set!";
    return;
  }
  if (!HOMMinigameServices::Get().StartMinigame(room, Var1(), Var2(), Var3()))
    LOG(MSG_COMMENT) << RowName() << " Start minigame failed -- bad data, could have been completed or empty?";
}

void HOMActionCloseMinigame::Run() {
  done = true;
  // atoi gives 0 for empty text and for text that is no number, so force stays off unless Var2
  // starts with a nonzero number.
  const bool force = std::atoi(Var2().c_str()) != 0;
  if (!HOMMinigameServices::Get().CloseMinigame(room, item, Var1(), force))
    LOG(MSG_BADDATA) << "Could not find minigame '" << Var1() << "' to close!!";
}

void HOMActionRandom::Run() {
  done = true;
  if (Var1().empty() || Var2().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Random action needs at least VAR1 and VAR2 to work!";
    return;
  }
  if (!item && !room) {
    LOG(MSG_BADDATA) << RowName() << " Random action needs a valid item or room to work!";
    return;
  }
  const std::string* candidates[] = {&Var1(), &Var2(), &Var3()};
  // Var3 is optional. Without it the remainder is 0 or 1 and Var3 cannot be drawn; with it a
  // random value of 7 gives 7 % 3 = 1, which picks Var2.
  const int count = Var3().empty() ? 2 : 3;
  const std::string& chosen = *candidates[num::CRandom::Next() % count];
  // The item goes first when both are present; the room runs the list only for an action without
  // an item.
  if (item) item->RunActions(chosen);
  else room->RunActions(chosen, std::string(), false);
}

void HOMActionRoomAction::Run() {
  done = true;
  if (Var1().empty() || Var2().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Room action need at Var1 and Var2 set!";
    return;
  }
  // A room found in the cache runs the list at once, with Var3 as its last argument. Var3 plays no
  // part in the buffered case below.
  if (HOMRoom* target = HOMRoomCache::Instance().FindRoomByName(Var1())) {
    target->RunActions(Var2(), ItemID(), SetAndNotZero(Var3()));
    return;
  }
  HOMActionBuffer::Instance().Add(Var1(), Var2(), ItemID(), true);
}

void RegisterRoomActions(HOMActionFactory& factory) {
  factory.Register(
      "GO_ROOM", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionGoRoom(t, r, m); },
      false);
  factory.Register(
      "START_MINIGAME",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartMinigame(t, r, m); }, false);
  factory.Register(
      "CLOSE_MINIGAME",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionCloseMinigame(t, r, m); }, false);
  factory.Register(
      "RANDOM_ACTION",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionRandom(t, r, m); }, false);
  factory.Register(
      "ROOM_ACTION",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionRoomAction(t, r, m); }, false);
}

}  // namespace hom
