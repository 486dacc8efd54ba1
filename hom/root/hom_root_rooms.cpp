#include "hom/root/hom_root_rooms.h"

#include <string>

#include "hom/core/hom_sys_opt.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_puzzle.h"
#include "hom/state/hom_game_state.h"
#include "puzzle/room_items.h"

namespace hom {

HOMRoom* FrameworkRoomHooks::TopRoom() { return HOMRoomCache::Instance().GetTopRoom(nullptr); }

HOMItem* FrameworkRoomHooks::FindRoomItem(const HOMRoom* room, std::string_view name) {
  return room ? room->FindItem(std::string(name)) : nullptr;
}

HOMGameState* FrameworkStateServices::CurrentState() { return HOMGameState::Current(); }

HOMRoom* FrameworkStateServices::CurrentRoomOf(HOMGameState* state) { return state ? state->GetRoom() : nullptr; }

void PlugInRooms() {
  HOMSysOpt::Defaults().room = []() -> HOMRoom* { return new HOMRoom; };
  puzzle::SetTopRoomSource(&TopRoomForPuzzles);
}

void UnplugRooms() {
  puzzle::SetTopRoomSource(nullptr);
  ForgetPuzzleRooms();
  HOMRoomCache::Instance().DeleteFreeRooms();
  HOMSysOpt::Defaults().room = nullptr;
}

}  // namespace hom
